#pragma once

#include <concepts>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>

#include "base/shared.h"
#include "engine/assets/asset.h"

namespace zqd {

class AssetType;

// Files from which typed assets are made: the resources, or a bundle. An asset is made once and shared for as long
// as somebody holds it. Main thread only.
class AssetStore {
public:
    virtual ~AssetStore() = default;

    // The name may leave out the file's ending. Empty when there is no such file of that type; damaged content
    // throws.
    template <std::derived_from<Asset> T>
    Shared<T> Load(std::string_view name) {
        return As<T>(Load(name, typeid(T)));
    }
    Shared<Asset> Load(std::string_view name, const std::type_info& type);
    // As the type that the file's ending stands for.
    Shared<Asset> LoadAny(std::string_view name);
    bool Contains(std::string_view name) const { return FindFile(name).has_value(); }
    // The path in the store, with its ending, of the file that `Load<T>(name)` reads.
    template <std::derived_from<Asset> T>
    std::optional<std::string> FileOf(std::string_view name) const {
        return FileOf(name, typeid(T));
    }
    std::optional<std::string> FileOf(std::string_view name, const std::type_info& type) const;

protected:
    // A file that a name means: its full path, with its ending, and the file on disk that holds its content, where
    // it lies in a file of its own (empty where it does not).
    struct StoredFile {
        std::string path;
        std::string disk_file;
    };

    // The full path, with its ending, of the file that a name means.
    virtual std::optional<std::string> FindFile(std::string_view name) const = 0;
    // The same file with its file on disk, found in the same search.
    virtual std::optional<StoredFile> FindStoredFile(std::string_view name) const {
        std::optional<std::string> path = FindFile(name);
        return path ? std::optional(StoredFile{std::move(*path), {}}) : std::nullopt;
    }
    virtual Bytes ReadContent(const std::string& path) const = 0;

    // Forgets the assets made so far, and returns those that are still held.
    List<Shared<Asset>> TakeLoaded();

private:
    std::optional<StoredFile> FindFileOfType(std::string_view name, const AssetType& type) const;
    Shared<Asset> LoadFile(const StoredFile& stored, const AssetType& type);

    std::map<std::pair<const AssetType*, std::string>, std::weak_ptr<Asset>> loaded_;
};

// The assets that ship with the client, by their resource paths.
class Assets {
public:
    static AssetStore& Store();

    template <std::derived_from<Asset> T>
    static Shared<T> Load(std::string_view path) {
        return Store().Load<T>(path);
    }
};

}  // namespace zqd
