/*
 * Works out where the client's files go: a folder set by the program comes first, then the XDG
 * variable, then a place below the user's home. The set folders are shared by all threads under
 * one mutex. The getters for documents and cache make the folder before they return it, so they
 * can throw a `FileError`.
 */
#include "base/folders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <mutex>

#include "base/files.h"
#include "base/text.h"

namespace zqd {
namespace {

// The mutex guards both paths. An empty path means that none is set.
struct Overrides {
    std::mutex mutex;
    std::string documents;
    std::string cache;
};

// Never destroyed, since files are still written at exit.
Overrides& TheOverrides() {
    static auto& overrides = *new Overrides();
    return overrides;
}

// The XDG rules ignore a variable that is not an absolute path.
std::string AbsolutePathIn(const char* variable) {
    const char* value = std::getenv(variable);
    return value && value[0] == '/' ? value : "";
}

std::string Home() {
    if (std::string home = AbsolutePathIn("HOME"); !home.empty()) return home;
    // Without a usable HOME, the system's user entry decides.
    if (const passwd* user = getpwuid(getuid())) return user->pw_dir;
    throw Error("The user has no home folder");
}

std::string DefaultFolder(const char* variable, std::string_view below_home) {
    const std::string base = AbsolutePathIn(variable);
    // With XDG_DATA_HOME at "/data" this gives "/data/zqd"; unset, it gives ".local/share/zqd"
    // below the home folder.
    return JoinPath(base.empty() ? JoinPath(Home(), below_home) : base, "zqd");
}

std::string Made(std::string path) {
    MakeFolder(path);
    return path;
}

void SetOverride(std::string& folder, const std::string& path) {
    const std::scoped_lock lock(TheOverrides().mutex);
    // Made absolute now, so that a later change of the working directory does not move the folder.
    // Normalizing keeps a last "/", which is then trimmed.
    folder = path.empty() ? "" : TrimEnd(std::filesystem::absolute(path).lexically_normal().string(), "/");
}

}  // namespace

std::string Folders::Documents() {
    Overrides& overrides = TheOverrides();
    const std::scoped_lock lock(overrides.mutex);
    return Made(overrides.documents.empty() ? DefaultFolder("XDG_DATA_HOME", ".local/share") : overrides.documents);
}

std::string Folders::Cache() {
    Overrides& overrides = TheOverrides();
    const std::scoped_lock lock(overrides.mutex);
    if (!overrides.cache.empty()) return Made(overrides.cache);
    // Comes after the cache's own override and before the default, so a set documents folder also
    // draws the cache to it.
    if (!overrides.documents.empty()) return Made(JoinPath(overrides.documents, "cache"));
    return Made(DefaultFolder("XDG_CACHE_HOME", ".cache"));
}

std::string Folders::Program() {
    // The link leads to the running executable, whatever the working directory is.
    return std::filesystem::read_symlink("/proc/self/exe").parent_path();
}

void Folders::SetDocuments(const std::string& path) {
    SetOverride(TheOverrides().documents, path);
}

void Folders::SetCache(const std::string& path) {
    SetOverride(TheOverrides().cache, path);
}

std::string Folders::DocumentsSet() {
    Overrides& overrides = TheOverrides();
    // The copy is made while the lock is held.
    const std::scoped_lock lock(overrides.mutex);
    return overrides.documents;
}

}  // namespace zqd
