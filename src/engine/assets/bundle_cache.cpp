/*
 * Gives each address a folder named by the SHA-256 of the part before its '?', and each version a
 * file in it, so removing the folder drops every version at once.
 */
#include "engine/assets/bundle_cache.h"

#include "base/digest.h"
#include "base/files.h"
#include "base/folders.h"
#include "base/guards.h"
#include "base/log.h"
#include "base/text.h"

namespace zqd {
namespace {

std::string FolderFor(std::string_view url) {
    // Without a '?', `find` gives npos and `substr` keeps the whole address.
    return Folders::Cache() + "/bundles/" + ToHex(Sha256(AsBytes(url.substr(0, url.find('?')))));
}

std::string FileFor(std::string_view url, int version) {
    return JoinPath(FolderFor(url), std::to_string(version) + ".vexpak");
}

}  // namespace

std::optional<std::string> BundleCache::Find(std::string_view url, int version) {
    const std::string path = FileFor(url, version);
    return FileExists(path) ? std::optional(path) : std::nullopt;
}

void BundleCache::Store(std::string_view url, int version, ByteSpan bundle) {
    // `Remove` handles its own `FileError`, so a folder that can't be removed doesn't stop the new
    // version from being written.
    Remove(url);
    try {
        WriteFileAtomically(FileFor(url, version), bundle);
    } catch (const FileError& failure) {
        LogWarning(failure.what());
    }
}

void BundleCache::Remove(std::string_view url) {
    try {
        RemoveFolder(FolderFor(url));
    } catch (const FileError& failure) {
        LogWarning(failure.what());
    }
}

}  // namespace zqd
