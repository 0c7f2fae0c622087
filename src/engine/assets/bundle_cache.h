#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/bytes.h"

namespace zqd {

// Downloaded bundles in the cache folder: one version for each address, whose query is disregarded.
class BundleCache {
public:
    // The file that holds this version, if it is cached.
    static std::optional<std::string> Find(std::string_view url, int version);
    // Replaces any other version. A failure is only a warning: the bundle is downloaded again next time.
    static void Store(std::string_view url, int version, ByteSpan bundle);
    static void Remove(std::string_view url);
};

}  // namespace zqd
