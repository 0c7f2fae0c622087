/*
 * Registers the component without fields or handlers of its own.
 */
#include "tutorial/dialogue_in_app_package.h"

#include "engine/scene/describe.h"

namespace zqd {

ZQD_DESCRIBE(Dialogue_InAppPackage) {}

}  // namespace zqd
