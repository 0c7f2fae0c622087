/*
 * Writes asset bundles and reads them back from memory. Opening one checks the header and the
 * checksum, then lists the entries and indexes their names; the base store's loading finds and
 * reads content through that index. Entries are views into the bundle's one block of bytes, so
 * they live only as long as it does.
 */
#include "engine/assets/asset_bundle.h"

#include <unordered_set>

#include "base/byte_stream.h"
#include "base/checked.h"
#include "base/digest.h"
#include "base/files.h"
#include "base/text.h"

namespace zqd {
namespace {

constexpr std::string_view kMagic = "VEXPAK";
constexpr uint16_t kFormatVersion = 1;

// "ui/card.png" becomes "ui/card".
std::string WithoutEnding(const std::string& path) {
    return path.substr(0, path.size() - FileEndingOf(path).size());
}

}  // namespace

Shared<AssetBundle> AssetBundle::FromFile(const std::string& path, uint32_t crc) {
    return FromBytes(ReadFile(path), crc);
}

Shared<AssetBundle> AssetBundle::FromBytes(Bytes bytes, uint32_t crc) {
    auto bundle = MakeShared<AssetBundle>(std::move(bytes));
    // The constructor has already compared the content with the checksum in its header; this
    // compares that checksum with the one the caller expects.
    if (crc != 0 && bundle->Crc() != crc) {
        throw Error("The bundle's CRC is " + std::to_string(bundle->Crc()) + ", not " + std::to_string(crc));
    }
    return bundle;
}

Bytes AssetBundle::Write(const List<File>& files) {
    ByteWriter body;
    body.Write(Narrow<uint32_t>(files.Count()));
    std::unordered_set<std::string> paths;
    for (const File& file : files) {
        // Compared in lower case, as lookups are: "A.png" and "a.PNG" count as the same path.
        if (file.path.empty() || !paths.insert(ToLower(file.path)).second) {
            throw Error("A bundle cannot hold the path \"" + file.path + "\": it is empty or given twice");
        }
        // Two bytes hold the length, so a path can have at most 65535 bytes.
        body.Write(Narrow<uint16_t>(file.path.size()));
        body.Append(AsBytes(file.path));
        body.Write(Narrow<uint32_t>(file.content.size()));
        body.Append(file.content);
    }
    const Bytes content = body.Take();

    ByteWriter bundle;
    bundle.Append(AsBytes(kMagic));
    bundle.Write(kFormatVersion);
    // The checksum covers the count and all entries but not the header, so the body is finished
    // first. One file "a.txt" of 3 bytes makes a body of 4+2+5+4+3 = 18 bytes after a header of
    // 12.
    bundle.Write(Crc32(content));
    bundle.Append(content);
    return bundle.Take();
}

AssetBundle::AssetBundle(Bytes bytes) : bytes_(std::move(bytes)) {
    if (!AsText(bytes_).starts_with(kMagic)) throw Error("The data is not a bundle");
    ByteReader reader(bytes_);
    reader.Skip(kMagic.size());
    if (reader.Read<uint16_t>() != kFormatVersion) throw Error("The bundle is of an unknown version");
    crc_ = reader.Read<uint32_t>();
    // Checked before the directory is read, so altered content is refused before its lengths are
    // used.
    if (Crc32(reader.Rest()) != crc_) throw Error("The bundle is damaged");
    ReadDirectory(reader.Rest());
    BuildIndex();
}

List<std::string> AssetBundle::AssetNames() const {
    List<std::string> names;
    for (const Entry& entry : entries_) names.Add(entry.path);
    return names;
}

void AssetBundle::Unload(bool unload_loaded_objects) {
    // The index and the entries go first, as they refer to the bytes freed next.
    index_.clear();
    entries_.Clear();
    bytes_ = Bytes();
    // The store forgets its loaded assets in either case; the flag only decides whether they lose
    // their content.
    for (const Shared<Asset>& asset : TakeLoaded()) {
        if (unload_loaded_objects) asset->DropContent();
    }
}

void AssetBundle::ReadDirectory(ByteSpan body) {
    ByteReader reader(body);
    for (auto count = reader.Read<uint32_t>(); count > 0; --count) {
        const std::string_view path = AsText(reader.Take(reader.Read<uint16_t>()));
        entries_.Add({std::string(path), reader.Take(reader.Read<uint32_t>())});
    }
    if (!reader.AtEnd()) throw Error("The bundle has data after its last asset");
}

// Whole paths go in first, so that no short name hides one.
void AssetBundle::BuildIndex() {
    for (int i = 0; i < entries_.Count(); ++i) index_.try_emplace(ToLower(entries_[i].path), i);
    for (int i = 0; i < entries_.Count(); ++i) {
        const std::string path = ToLower(entries_[i].path);
        // For "ui/card.png" these are "ui/card", "card.png" and "card". A name already present
        // keeps its earlier entry.
        for (const std::string& name : {WithoutEnding(path), FileNameOf(path), FileStemOf(path)})
            index_.try_emplace(name, i);
    }
}

std::optional<std::string> AssetBundle::FindFile(std::string_view name) const {
    const auto found = index_.find(ToLower(name));
    return found != index_.end() ? std::optional(entries_[found->second].path) : std::nullopt;
}

Bytes AssetBundle::ReadContent(const std::string& path) const {
    // Expects a path that FindFile returned; at() throws for an unknown one.
    const ByteSpan content = entries_[index_.at(ToLower(path))].content;
    return {content.begin(), content.end()};
}

}  // namespace zqd
