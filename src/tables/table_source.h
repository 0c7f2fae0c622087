#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/bytes.h"

namespace zqd::VRL {

// Where one load of a table reads from. It points at the caller's data, and `bytes` come first.
struct TableSource {
    // XML text, or with `is_url` the path of an XML file.
    std::string_view xml_str_or_url;
    bool is_url = false;
    std::optional<ByteSpan> bytes;
    // The binary form's file, when there are no bytes.
    std::string filepath;
    // A table that does not accept the binary form reads the bytes as XML all the same.
    bool is_binary = false;
    // Empty for the plain binary form.
    std::string bin_encrypt_key;
};

}  // namespace zqd::VRL
