#include "engine/assets/asset_store.h"

#include "base/files.h"
#include "base/resources.h"
#include "engine/assets/asset_type.h"

namespace zqd {
namespace {

class ResourceStore : public AssetStore {
    std::optional<std::string> FindFile(std::string_view name) const override {
        const std::optional<std::string> file = Resources::Find(name);
        if (!file) return std::nullopt;
        const std::string folder = FolderOf(name);
        return folder.empty() ? FileNameOf(*file) : JoinPath(folder, FileNameOf(*file));
    }

    Bytes ReadContent(const std::string& path) const override { return Resources::Load(path).value(); }
    std::optional<std::string> DiskFileOf(const std::string& path) const override { return Resources::Find(path); }
};

}  // namespace

Shared<Asset> AssetStore::Load(std::string_view name, const std::type_info& type) {
    const AssetType& asset_type = AssetType::Of(type);
    const std::optional<std::string> path = FindFileOfType(name, asset_type);
    return path ? LoadFile(*path, asset_type) : nullptr;
}

std::optional<std::string> AssetStore::FileOf(std::string_view name, const std::type_info& type) const {
    return FindFileOfType(name, AssetType::Of(type));
}

Shared<Asset> AssetStore::LoadAny(std::string_view name) {
    const std::optional<std::string> path = FindFile(name);
    return path ? LoadFile(*path, AssetType::OfFile(*path)) : nullptr;
}

List<Shared<Asset>> AssetStore::TakeLoaded() {
    List<Shared<Asset>> held;
    for (const auto& [key, asset] : std::exchange(loaded_, {})) {
        if (!asset.expired()) held.Add(asset.lock());
    }
    return held;
}

// Files of different types may share a name, so a name without an ending is tried with the type's own.
std::optional<std::string> AssetStore::FindFileOfType(std::string_view name, const AssetType& type) const {
    const std::optional<std::string> plain = FindFile(name);
    if (plain && type.ClaimsFile(*plain)) return plain;
    for (const std::string& ending : type.Endings()) {
        if (auto path = FindFile(std::string(name) + ending); path && type.ClaimsFile(*path)) return path;
    }
    return type.TakesAnyFile() ? plain : std::nullopt;
}

Shared<Asset> AssetStore::LoadFile(const std::string& path, const AssetType& type) {
    const auto key = std::pair(&type, path);
    if (Shared<Asset> held = loaded_[key].lock()) return held;

    std::optional<std::string> disk_file = type.ReadsOnDisk() ? DiskFileOf(path) : std::nullopt;
    AssetFile file{path, disk_file ? Bytes() : ReadContent(path), *this, disk_file.value_or(std::string())};
    Shared<Asset> asset;
    try {
        asset = type.Load(file);
    } catch (const Error& failure) {
        throw Error("Cannot load " + path + ": " + failure.what());
    }
    if (asset && asset->Name().empty()) asset->SetName(FileStemOf(path));
    loaded_[key] = asset.Pointer();
    return asset;
}

AssetStore& Assets::Store() {
    static ResourceStore store;
    return store;
}

}  // namespace zqd
