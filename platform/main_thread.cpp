#include "platform/main_thread.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace orva {

bool OnMainThread()
{
    // The process's first thread has the process's id for its own.
    return gettid() == getpid();
}

void ExpectMainThread(const char* what)
{
#ifdef ORVA_THREAD_CHECKS
    if (OnMainThread())
        return;
    std::fprintf(stderr, "%s was used on a thread other than the main thread: only the main thread may hand data to "
                         "the toolkit.\n", what);
    std::abort();
#else
    (void)what;
#endif
}

}
