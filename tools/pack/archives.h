#pragma once

#include <string>

#include "base/bytes.h"
#include "base/list.h"

namespace zqd::pack {

struct NamedBytes {
    std::string name;
    Bytes content;
};

// A deflated ZIP archive of the files, in their order.
Bytes WriteZip(const List<NamedBytes>& files);

}  // namespace zqd::pack
