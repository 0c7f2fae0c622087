#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <typeinfo>

#include "base/list.h"
#include "base/shared.h"
#include "engine/assets/asset_store.h"

namespace zqd {

// What a loader makes its asset from.
struct AssetFile {
    // Inside the store, with the ending.
    std::string path;
    Bytes content;
    // Where the files that this one names are found.
    AssetStore& store;
    // The file on disk, for a type that reads its content as it needs it; the content is then left empty.
    std::string disk_file = {};
};

// Makes a class of assets loadable. Its own source file defines one, for the whole run:
//
//     const AssetType kClipType({".wav"}, LoadClip);  // Shared<AudioClip> LoadClip(AssetFile&)
//
// A loader throws for damaged content.
class AssetType {
public:
    // Whether the store reads the whole file for the loader, or names the file on disk where there is one.
    enum class Content { Read, OnDisk };

    template <std::derived_from<Asset> T>
    AssetType(List<std::string> endings, Shared<T> (*loader)(AssetFile&), Content content = Content::Read)
        : AssetType(typeid(T), std::move(endings), loader, content) {}
    AssetType(const AssetType&) = delete;
    AssetType& operator=(const AssetType&) = delete;

    // Throws for a class that is not registered.
    static const AssetType& Of(const std::type_info& type);
    // By the file's ending; the type of text assets when no other claims it.
    static const AssetType& OfFile(std::string_view path);

    // In lower case, the preferred first.
    const List<std::string>& Endings() const { return endings_; }
    bool ClaimsFile(std::string_view path) const;
    bool TakesAnyFile() const { return type_ == typeid(TextAsset); }
    bool ReadsOnDisk() const { return content_ == Content::OnDisk; }
    Shared<Asset> Load(AssetFile& file) const { return loader_(file); }

private:
    using Loader = std::function<Shared<Asset>(AssetFile&)>;

    AssetType(const std::type_info& type, List<std::string> endings, Loader loader, Content content);

    const std::type_info& type_;
    List<std::string> endings_;
    Loader loader_;
    Content content_;
};

}  // namespace zqd
