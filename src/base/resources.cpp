#include "base/resources.h"

#include <map>
#include <mutex>
#include <set>

#include "base/folders.h"
#include "base/guards.h"

namespace zqd {
namespace {

// The roots that ship with the program never change, so their folders are listed only once.
class Roots {
public:
    static Roots& Instance() {
        static auto& roots = *new Roots();
        return roots;
    }

    void Add(const std::string& folder) {
        const std::scoped_lock lock(mutex_);
        added_.Insert(0, folder);
    }

    void Remove(const std::string& folder) {
        const std::scoped_lock lock(mutex_);
        added_.Remove(folder);
    }

    List<std::string> All() {
        const std::scoped_lock lock(mutex_);
        List<std::string> all = added_;
        all.AddRange(shipped_);
        return all;
    }

    // The first file that is named `stem` and one ending.
    std::optional<std::string> FindByStem(const std::string& root, const std::string& stem) {
        const std::scoped_lock lock(mutex_);
        const std::string folder = FolderOf(stem);
        auto [listing, is_new] = files_by_stem_.try_emplace(folder);
        if (is_new || !shipped_.Contains(root)) listing->second = ListByStem(folder);
        const auto found = listing->second.find(FileNameOf(stem));
        if (found == listing->second.end()) return std::nullopt;
        return found->second;
    }

private:
    using Listing = std::map<std::string, std::string>;

    Roots() {
        const std::string top = FolderOf(Folders::Program());
        shipped_ = {JoinPath(top, "assets"), JoinPath(top, "resources")};
    }

    static Listing ListByStem(const std::string& folder) {
        Listing listing;
        for (const std::string& file : ListFiles(folder)) listing.emplace(FileStemOf(file), file);
        return listing;
    }

    std::mutex mutex_;
    List<std::string> added_;
    List<std::string> shipped_;
    std::map<std::string, Listing> files_by_stem_;
};

std::optional<std::string> FindBelow(const std::string& root, std::string_view path, std::string_view ending) {
    std::optional<std::string> file = JoinInside(root, path);
    if (!file || (file->ends_with(ending) && FileExists(*file))) return file;
    if (ending.empty()) return Roots::Instance().FindByStem(root, *file);
    return FileExists(file->append(ending)) ? file : std::nullopt;
}

}  // namespace

std::optional<std::string> Resources::Find(std::string_view path, std::string_view ending) {
    for (const std::string& root : Roots::Instance().All()) {
        if (std::optional<std::string> file = FindBelow(root, path, ending)) return file;
    }
    return std::nullopt;
}

bool Resources::Exists(std::string_view path, std::string_view ending) {
    return Find(path, ending).has_value();
}

std::optional<Bytes> Resources::Load(std::string_view path, std::string_view ending) {
    const std::optional<std::string> file = Find(path, ending);
    return file ? std::optional(ReadFile(*file)) : std::nullopt;
}

std::optional<std::string> Resources::LoadText(std::string_view path, std::string_view ending) {
    const std::optional<std::string> file = Find(path, ending);
    return file ? std::optional(ReadTextFile(*file)) : std::nullopt;
}

List<std::string> Resources::ListFolder(std::string_view folder, Recursive recursive) {
    std::set<std::string> paths;
    for (const std::string& root : Roots::Instance().All()) {
        const std::optional<std::string> place = folder.empty() ? root : JoinInside(root, folder);
        if (!place) continue;
        const size_t root_length = JoinPath(root, "/").size();
        for (const std::string& file : ListFiles(*place, recursive)) paths.insert(file.substr(root_length));
    }
    return {paths.begin(), paths.end()};
}

void Resources::AddRoot(const std::string& folder) {
    Roots::Instance().Add(folder);
}

void Resources::RemoveRoot(const std::string& folder) {
    Roots::Instance().Remove(folder);
}

}  // namespace zqd
