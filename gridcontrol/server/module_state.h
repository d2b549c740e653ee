#pragma once

namespace quadrel {

// Live objects and server locks of the library; it may be unloaded when both are zero.
void ObjectCreated();
void ObjectDestroyed();
void LockModule(bool lock);
bool ModuleIdle();

}  // namespace quadrel
