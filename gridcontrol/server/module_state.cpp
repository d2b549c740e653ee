/*
 * Keeps two process-wide atomic counters, one for live objects and one for lock requests, and
 * reports the module idle only when both are zero.
 */
#include "gridcontrol/server/module_state.h"

#include <atomic>

namespace quadrel {

namespace {
std::atomic<long> liveObjects{0};
std::atomic<long> locks{0};
}  // namespace

void ObjectCreated() { ++liveObjects; }
void ObjectDestroyed() { --liveObjects; }

void LockModule(bool lock) {
  if (lock)
    ++locks;
  else if (locks > 0)
    --locks;
}

bool ModuleIdle() { return liveObjects == 0 && locks == 0; }

}  // namespace quadrel
