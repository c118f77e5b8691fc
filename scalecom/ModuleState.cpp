#include "ModuleState.h"

#include <atomic>

namespace trevax {
namespace {
std::atomic<long> objects{0};
std::atomic<long> locks{0};
} // namespace

void objectCreated() { ++objects; }
void objectDestroyed() { --objects; }
void lockModule(bool lock) { lock ? ++locks : --locks; }
bool moduleInUse() { return objects.load() > 0 || locks.load() > 0; }

} // namespace trevax
