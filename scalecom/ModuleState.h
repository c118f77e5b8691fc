// Counts of live objects and server locks that decide whether the library may be unloaded.
#pragma once

namespace trevax {

void objectCreated();
void objectDestroyed();
void lockModule(bool lock);
bool moduleInUse();

} // namespace trevax
