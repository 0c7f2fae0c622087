#pragma once

#include <string>

namespace zqd {

// Where the client keeps its files. No path ends in "/".
class Folders {
public:
    // Save files and patches: "zqd" in $XDG_DATA_HOME or ~/.local/share. Made when asked for.
    static std::string Documents();
    // What can be fetched again: "zqd" in $XDG_CACHE_HOME or ~/.cache. Made when asked for.
    static std::string Cache();
    // The folder of the running program.
    static std::string Program();

    // An empty path restores the default. While only the documents folder is set, the cache is its
    // subfolder "cache", so that a run with its own folder touches nothing else.
    static void SetDocuments(const std::string& path);
    static void SetCache(const std::string& path);
    // The documents folder set, or an empty path while the default holds.
    static std::string DocumentsSet();
};

}  // namespace zqd
