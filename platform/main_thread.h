#pragma once
// The toolkit, and the seams through which data code reaches it (platform/seams.h), belong to
// the program's main thread. Work done on threads of its own hands its results to the main
// thread, which shows them: the thread that started the work takes part in it and makes its
// progress steps between its own pieces, or waits for it and shows what it made. The thread
// checker cannot see a library built without it read our data, so this is checked where the
// data reaches the toolkit: the seams, a progress bar's step and the scene's draw.
namespace orva {

// Whether the calling thread is the process's main thread.
bool OnMainThread();
// In the test builds, ends the program with a message naming `what` when the calling thread
// is not the main thread; elsewhere nothing.
void ExpectMainThread(const char* what);

}
