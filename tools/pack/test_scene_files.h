// The sample files that the developer's test scenes read from the documents folder.
#pragma once

#include <string>

namespace zqd::pack {

// Writes below `output`: a card picture bundle under "TestBundles" with a damaged copy beside it, and a font bundle
// under "TestFonts" made from the font file `font`. The picture is drawn here and stored without compression, so
// that the bundle, and its CRC, come out the same on every machine.
void WriteTestSceneFiles(const std::string& output, const std::string& font);

}  // namespace zqd::pack
