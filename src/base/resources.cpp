#include "base/resources.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <set>

#include "base/folders.h"
#include "base/guards.h"
#include "base/kept_files.h"

namespace zqd {
namespace {

// What a folder held when it was last listed: each file by its name, and the first file of each stem.
struct Listing {
    std::set<std::string> names;
    std::map<std::string, std::string> files_by_stem;
};

// The roots that ship with the program, and added roots that are settled, never change, so their folders are listed
// only once. A changing added root's folder is listed again when it has changed, so that files written there later
// are found.
class Roots {
public:
    static Roots& Instance() {
        static auto& roots = *new Roots();
        return roots;
    }

    void Add(const std::string& folder, Resources::Root kind) {
        const std::scoped_lock lock(mutex_);
        added_.Insert(0, folder);
        if (kind == Resources::Root::Settled) settled_.Add(folder);
    }

    void Remove(const std::string& folder) {
        const std::scoped_lock lock(mutex_);
        added_.Remove(folder);
        if (!added_.Contains(folder)) settled_.Remove(folder);
        if (!added_.Contains(folder) && !shipped_.Contains(folder)) {
            const std::string below = JoinPath(folder, "/");
            std::erase_if(folders_,
                          [&](const auto& entry) { return entry.first == folder || entry.first.starts_with(below); });
        }
    }

    List<std::string> All() {
        const std::scoped_lock lock(mutex_);
        List<std::string> all = added_;
        all.AddRange(shipped_);
        return all;
    }

    // The first root's file at `path`, or with `ending`; without an ending, also the first file that
    // `path` is the stem of.
    std::optional<std::string> Find(std::string_view path, std::string_view ending) {
        // Checked and put in order once, as it does not depend on the root.
        const std::optional<std::string> inside = JoinInside("", path);
        if (!inside) return std::nullopt;
        const size_t slash = inside->rfind('/');
        const std::string_view below = slash == std::string::npos ? "" : std::string_view(*inside).substr(0, slash);
        const std::string name = inside->substr(slash + 1);
        const std::string with_ending = name + std::string(ending);

        const std::scoped_lock lock(mutex_);
        for (const List<std::string>* roots : {&added_, &shipped_}) {
            for (const std::string& root : *roots) {
                const bool listed_once = roots == &shipped_ || settled_.Contains(root);
                const Listing& listing = ListingOf(listed_once, below.empty() ? root : JoinPath(root, below));
                if (name.ends_with(ending) && listing.names.contains(name)) return JoinPath(root, *inside);
                if (!ending.empty()) {
                    if (listing.names.contains(with_ending)) return JoinPath(root, *inside).append(ending);
                    continue;
                }
                if (const auto found = listing.files_by_stem.find(name); found != listing.files_by_stem.end())
                    return found->second;
            }
        }
        return std::nullopt;
    }

private:
    struct Folder {
        Listing listing;
        std::optional<FileStamp> stamp;
        bool settled = false;
    };

    Roots() {
        const std::string top = FolderOf(Folders::Program());
        shipped_ = {JoinPath(top, "assets"), JoinPath(top, "resources")};
    }

    const Listing& ListingOf(bool listed_once, const std::string& path) {
        auto [entry, is_new] = folders_.try_emplace(path);
        Folder& folder = entry->second;
        if (listed_once) {
            if (is_new) folder.listing = ListNames(path);
            return folder.listing;
        }
        // Stamped before it is listed, so that a file added meanwhile makes the next look-up list it again.
        const std::optional<FileStamp> stamp = FileStamp::Of(path);
        if (is_new || !folder.settled || stamp != folder.stamp) {
            folder.listing = ListNames(path);
            folder.stamp = stamp;
            folder.settled = !stamp || stamp->IsSettled();
        }
        return folder.listing;
    }

    static Listing ListNames(const std::string& folder) {
        Listing listing;
        for (const std::string& file : ListFiles(folder)) {
            listing.names.insert(FileNameOf(file));
            listing.files_by_stem.emplace(FileStemOf(file), file);
        }
        return listing;
    }

    std::mutex mutex_;
    List<std::string> added_;
    List<std::string> settled_;
    List<std::string> shipped_;
    std::map<std::string, Folder> folders_;
};

}  // namespace

std::optional<std::string> Resources::Find(std::string_view path, std::string_view ending) {
    return Roots::Instance().Find(path, ending);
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

void Resources::AddRoot(const std::string& folder, Root kind) {
    Roots::Instance().Add(folder, kind);
}

void Resources::RemoveRoot(const std::string& folder) {
    Roots::Instance().Remove(folder);
}

}  // namespace zqd
