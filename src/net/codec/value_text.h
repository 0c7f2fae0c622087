#pragma once

#include <string>

#include "net/codec/record_type.h"

namespace zqd::VRL {

// The ordinary text of a single value. Enumerations give their member's name.
std::string ValueText(const ValueType& type, const void* value);

}  // namespace zqd::VRL
