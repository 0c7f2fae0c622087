/*
 * Holds the throwing functions of `OrderedMap`, outside its templates.
 */
#include "base/ordered_map.h"

#include "base/error.h"

namespace zqd::detail {

void ThrowDuplicateKey() {
    throw Error("The map already holds this key");
}

void ThrowMissingKey() {
    throw Error("The map does not hold this key");
}

}  // namespace zqd::detail
