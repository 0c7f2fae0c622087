#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

#include "base/list.h"
#include "engine/assets/asset_store.h"

namespace zqd {

// A ".vexpak" file in memory (see docs/formats.md). An asset is found by its path, by its file name, or by either
// without the ending, in any letter case; of several that fit, the first counts.
class AssetBundle : public AssetStore {
public:
    struct File {
        std::string path;
        Bytes content;
    };

    // Both throw for a damaged bundle, and for one whose CRC is not `crc`, unless that is 0.
    static Shared<AssetBundle> FromFile(const std::string& path, uint32_t crc = 0);
    static Shared<AssetBundle> FromBytes(Bytes bytes, uint32_t crc = 0);
    // The bytes of a bundle of these files. Throws for a path that is empty or given twice.
    static Bytes Write(const List<File>& files);

    explicit AssetBundle(Bytes bytes);
    AssetBundle(const AssetBundle&) = delete;
    AssetBundle& operator=(const AssetBundle&) = delete;

    // Of the content; what a patch list states as the bundle's CRC.
    uint32_t Crc() const { return crc_; }
    List<std::string> AssetNames() const;

    // Frees the bundle's memory and leaves it empty. Assets taken from it stay usable, unless
    // `unload_loaded_objects` has them drop their content.
    void Unload(bool unload_loaded_objects);

private:
    struct Entry {
        std::string path;
        ByteSpan content;
    };

    void ReadDirectory(ByteSpan body);
    void BuildIndex();
    std::optional<std::string> FindFile(std::string_view name) const override;
    Bytes ReadContent(const std::string& path) const override;

    Bytes bytes_;
    uint32_t crc_ = 0;
    List<Entry> entries_;
    // From every accepted name, in lower case, to the entry's place.
    std::unordered_map<std::string, int> index_;
};

}  // namespace zqd
