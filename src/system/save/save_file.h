#pragma once

#include <string>
#include <string_view>

#include "base/format.h"
#include "base/xml.h"

namespace zqd {

// What all local save files share: enciphered XML (plain in the editor) in the documents folder, replaced whole.
class SaveFile {
public:
    // The full path of a name, whose forbidden characters become "_".
    static std::string PathOf(std::string_view name);
    // What follows ".dat" in a name: "cn" in that region.
    static std::string RegionSuffix();

    // The root element of that name. Empty for a missing file and, with a warning, for a damaged one.
    static XmlNode Read(const std::string& path, std::string_view root_name);
    // A failure is a warning and leaves the old file.
    static void Write(const std::string& path, const XmlDocument& document);

    // Writes the value unchanged and in the same form on every device; `QJX_XML::ParseAttribute` reads it.
    static void Put(const XmlNode& node, std::string_view name, const FormatArg& value);
};

}  // namespace zqd
