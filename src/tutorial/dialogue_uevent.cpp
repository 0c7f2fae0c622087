/*
 * Registers Dialogue_UEvent, which adds no fields or handlers of its own.
 */
#include "tutorial/dialogue_uevent.h"

#include "engine/scene/describe.h"

namespace zqd {

ZQD_DESCRIBE(Dialogue_UEvent) {}

}  // namespace zqd
