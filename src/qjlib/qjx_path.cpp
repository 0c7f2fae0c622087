/*
 * Builds paths below the application's folders from names that may come from data. `Inside` does
 * the work for the folder getters: it joins a name that stays in the folder and flattens one that
 * does not into a single file name.
 */
#include "qjlib/qjx_path.h"

#include "base/files.h"
#include "base/folders.h"
#include "base/guards.h"
#include "base/resources.h"
#include "base/text.h"
#include "qjlib/qjx_file.h"

namespace zqd {
namespace {

constexpr std::string_view kStreamingAssets = "StreamingAssets";

// Any text as the name of one file.
std::string PlainName(std::string_view text) {
    const std::string name = Replace(QJX_File::ValidFileNameConvert(text, '_'), "\\", "_");
    // Flattening "../../a" gives ".._.._a". The names "." and ".." hold no separator and would
    // still mean a folder, so they get a prefix, as does an empty one.
    return name.empty() || name == "." || name == ".." ? "_" + name : name;
}

std::string Inside(const std::string& folder, std::string_view name) {
    if (name.empty()) {
        return folder;
    }
    if (auto path = JoinInside(folder, name)) {
        return *std::move(path);
    }
    return JoinPath(folder, PlainName(name));
}

}  // namespace

std::string QJX_Path::GetDocumentsFilePath(std::string_view fileName) {
    return Inside(Folders::Documents(), fileName);
}

std::string QJX_Path::GetTemporaryCachedPath(std::string_view filename) {
    return Inside(Folders::Cache(), filename);
}

std::string QJX_Path::GetApplicationPath(std::string_view filename) {
    return Inside(Folders::Program() + "/../", filename);
}

std::string QJX_Path::GetStreamingAssetsPath(std::string_view filename) {
    const std::string resource = Inside(std::string(kStreamingAssets), filename);
    // The fallback path is built even when the resource is found, because `value_or` evaluates its
    // argument first.
    return Resources::Find(resource).value_or(GetApplicationPath("resources/" + resource));
}

std::string QJX_Path::GetWWWFilePath(std::string_view path) {
    // Nothing is escaped; an absolute path supplies the third slash itself.
    return "file://" + std::string(path);
}

std::string QJX_Path::URLImage2FilePath(std::string_view base_path, std::string_view url) {
    const size_t slash = url.rfind('/');
    const std::string_view segment = slash == std::string_view::npos ? url : url.substr(slash + 1);
    // A query stays part of the name: "img/a.png?v=2" is kept as "a.png?v=2". An address ending in
    // a slash has an empty segment and becomes "_", so the result names a file and not the folder.
    return JoinPath(GetTemporaryCachedPath(base_path), PlainName(segment));
}

}  // namespace zqd
