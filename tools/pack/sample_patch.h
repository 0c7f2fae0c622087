#pragma once

#include <string>

namespace zqd::pack {

struct SampleOptions {
    std::string output;
    // The generated art and sounds, and the source assets.
    std::string resources;
    std::string assets;
    int versions = 3;
};

// Writes the sample patch in each version to OUTPUT/v1, v2 ...: the lists, bundles, archives and deltas that
// the stand-in serves below "/patch/". Its addresses hold "$(http)" for the web port.
void WriteSamplePatch(const SampleOptions& options);

}  // namespace zqd::pack
