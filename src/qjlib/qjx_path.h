#pragma once

#include <string>
#include <string_view>

namespace zqd {

// Full paths under the application's folders. An empty name gives the folder itself. A name may hold
// subfolders; one that would lead out of its folder is cleaned so that it stays inside.
class QJX_Path {
public:
    static std::string GetDocumentsFilePath(std::string_view fileName = {});
    static std::string GetTemporaryCachedPath(std::string_view filename = {});
    // The folder above the program's own.
    static std::string GetApplicationPath(std::string_view filename = {});
    // Read-only files that ship with the client: the resource folder "StreamingAssets".
    static std::string GetStreamingAssetsPath(std::string_view filename = {});

    static std::string GetWWWFilePath(std::string_view path);
    // Where the picture at `url` is kept: under its last segment, in `base_path` of the cache.
    static std::string URLImage2FilePath(std::string_view base_path, std::string_view url);
};

}  // namespace zqd
