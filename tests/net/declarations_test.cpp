#include <gmock/gmock.h>

#include <filesystem>
#include <map>
#include <set>

#include "base/files.h"
#include "base/folders.h"
#include "base/text.h"

namespace zqd {
namespace {

namespace fs = std::filesystem;

// The packet headers, found through the "assets" link beside the program's folder.
fs::path PacketHeaders() {
    return fs::canonical(fs::path(FolderOf(Folders::Program())) / "assets").parent_path() / "src/net/packets";
}

// The name after "struct " at the start of a line, when the line declares it (";") or defines it as a record, which
// derives from another (" :").
std::optional<std::string> StructOf(const std::string& line, bool declared) {
    const std::string code = Trim(line);
    if (!code.starts_with("struct ")) return std::nullopt;
    size_t end = 7;
    while (end < code.size() && (std::isalnum(static_cast<unsigned char>(code[end])) || code[end] == '_')) ++end;
    const std::string rest = code.substr(end);
    const bool matches = declared ? rest == ";" : rest.starts_with(" :") || rest.starts_with(" final :");
    return matches ? std::optional(code.substr(7, end - 7)) : std::nullopt;
}

// Each header's records and packets, by the header's file name.
using Structs = std::map<std::string, std::set<std::string>>;

Structs Declared() {
    Structs declared;
    std::string header;
    for (const std::string& line : SplitLines(ReadTextFile((PacketHeaders() / "fwd.h").string()))) {
        if (line.starts_with("// ") && line.ends_with(".h")) header = line.substr(3);
        if (const auto name = StructOf(line, true)) declared[header].insert(*name);
    }
    return declared;
}

Structs Defined() {
    Structs defined;
    for (const auto& entry : fs::directory_iterator(PacketHeaders())) {
        const std::string header = entry.path().filename().string();
        if (entry.path().extension() != ".h" || header == "fwd.h") continue;
        for (const std::string& line : SplitLines(ReadTextFile(entry.path().string()))) {
            if (const auto name = StructOf(line, false)) defined[header].insert(*name);
        }
    }
    return defined;
}

// fwd.h declares each record and packet under the header that defines it, and every one of them.
TEST(PacketDeclarations, MatchTheirHeaders) {
    const Structs declared = Declared();
    const Structs defined = Defined();
    EXPECT_GT(defined.size(), 30u);
    for (const auto& [header, names] : declared) {
        for (const std::string& name : names) {
            EXPECT_TRUE(defined.contains(header) && defined.at(header).contains(name))
                << "fwd.h declares " << name << " under " << header << ", which does not define it";
        }
    }
    for (const auto& [header, names] : defined) {
        for (const std::string& name : names) {
            EXPECT_TRUE(declared.contains(header) && declared.at(header).contains(name))
                << header << " defines " << name << ", which fwd.h does not declare under \"// " << header << "\"";
        }
    }
}

}  // namespace
}  // namespace zqd
