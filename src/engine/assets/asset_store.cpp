/*
 * Loads assets by name and type from a store and shares those still in use. A request is resolved
 * to a stored file, by the wanted type or by the file's own, and then loaded through that type.
 * Loaded assets are remembered without being kept alive, so a repeated request gets the same
 * object only while someone holds it. The resource store at the top supplies the files for the
 * program-wide store.
 */
#include "engine/assets/asset_store.h"

#include "base/files.h"
#include "base/resources.h"
#include "engine/assets/asset_type.h"

namespace zqd {
namespace {

class ResourceStore : public AssetStore {
    std::optional<std::string> FindFile(std::string_view name) const override {
        std::optional<StoredFile> stored = FindStoredFile(name);
        return stored ? std::optional(std::move(stored->path)) : std::nullopt;
    }

    // A resource is a file of its own: the search that finds it gives both.
    std::optional<StoredFile> FindStoredFile(std::string_view name) const override {
        std::optional<std::string> file = Resources::Find(name);
        if (!file) return std::nullopt;
        // Joins the folder as asked for with the file name as found: asking for "ui/card" and
        // finding a file "card.png" gives "ui/card.png".
        const std::string folder = FolderOf(name);
        std::string path = folder.empty() ? FileNameOf(*file) : JoinPath(folder, FileNameOf(*file));
        return StoredFile{std::move(path), std::move(*file)};
    }

    Bytes ReadContent(const std::string& path) const override { return Resources::Load(path).value(); }
};

}  // namespace

Shared<Asset> AssetStore::Load(std::string_view name, const std::type_info& type) {
    const AssetType& asset_type = AssetType::Of(type);
    const std::optional<StoredFile> stored = FindFileOfType(name, asset_type);
    return stored ? LoadFile(*stored, asset_type) : nullptr;
}

std::optional<std::string> AssetStore::FileOf(std::string_view name, const std::type_info& type) const {
    std::optional<StoredFile> stored = FindFileOfType(name, AssetType::Of(type));
    return stored ? std::optional(std::move(stored->path)) : std::nullopt;
}

Shared<Asset> AssetStore::LoadAny(std::string_view name) {
    const std::optional<StoredFile> stored = FindStoredFile(name);
    return stored ? LoadFile(*stored, AssetType::OfFile(stored->path)) : nullptr;
}

List<Shared<Asset>> AssetStore::TakeLoaded() {
    List<Shared<Asset>> held;
    // The exchange empties the store's record while the living assets are handed over as owners,
    // so they last at least as long as the returned list.
    for (const auto& [key, asset] : std::exchange(loaded_, {})) {
        if (!asset.expired()) held.Add(asset.lock());
    }
    return held;
}

// Files of different types may share a name, so a name without an ending is tried with the type's own.
std::optional<AssetStore::StoredFile> AssetStore::FindFileOfType(std::string_view name, const AssetType& type) const {
    // The name as given has priority if the type claims the file it leads to.
    const std::optional<StoredFile> plain = FindStoredFile(name);
    if (plain && type.ClaimsFile(plain->path)) return plain;
    for (const std::string& ending : type.Endings()) {
        if (auto stored = FindStoredFile(std::string(name) + ending); stored && type.ClaimsFile(stored->path))
            return stored;
    }
    // A type that takes any file falls back to the plain match, and only after its own endings
    // have failed.
    return type.TakesAnyFile() ? plain : std::nullopt;
}

Shared<Asset> AssetStore::LoadFile(const StoredFile& stored, const AssetType& type) {
    const std::string& path = stored.path;
    // The type is part of the key, so one file loaded as two types gives two separate assets.
    const auto key = std::pair(&type, path);
    if (Shared<Asset> held = loaded_[key].lock()) return held;

    // A file of its own is read, or left for the type to read, without searching the store again.
    const bool own_file = !stored.disk_file.empty();
    const bool read_later = own_file && type.ReadsOnDisk();
    // Three cases: empty when the type reads the disk file itself, the disk file's bytes, or
    // content supplied by the store.
    Bytes content = read_later ? Bytes() : own_file ? ReadFile(stored.disk_file) : ReadContent(path);
    AssetFile file{path, std::move(content), *this, read_later ? stored.disk_file : std::string()};
    Shared<Asset> asset;
    try {
        asset = type.Load(file);
    } catch (const Error& failure) {
        // Adds the path, which the type's own message may lack.
        throw Error("Cannot load " + path + ": " + failure.what());
    }
    // A name that the type has set itself is kept.
    if (asset && asset->Name().empty()) asset->SetName(FileStemOf(path));
    loaded_[key] = asset.Pointer();
    return asset;
}

AssetStore& Assets::Store() {
    // Created at the first call and shared by all later ones.
    static ResourceStore store;
    return store;
}

}  // namespace zqd
