#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/bytes.h"
#include "base/files.h"
#include "base/list.h"

namespace zqd {

// The read-only files that ship with the client, by paths such as "Data/TBL_Card.xml". The file's
// last ending may be left out. The roots are "assets" (written by hand) and then "resources" (made
// by the build), both beside the program's folder. Safe on any thread.
class Resources {
public:
    // The file behind a resource path. `ending` (".png") chooses among files of the same name.
    static std::optional<std::string> Find(std::string_view path, std::string_view ending = {});
    static bool Exists(std::string_view path, std::string_view ending = {});

    // None for a missing resource. The text loses a leading byte-order mark.
    static std::optional<Bytes> Load(std::string_view path, std::string_view ending = {});
    static std::optional<std::string> LoadText(std::string_view path, std::string_view ending = {});

    // The sorted resource paths, with their endings, of the files in a folder of any root.
    static List<std::string> ListFolder(std::string_view folder, Recursive recursive = Recursive::No);

    // An added root is searched before the others. A changing one's folders are listed again when they have changed,
    // so that files written there later are found; a settled one stays as it is while it is added, as the shipped
    // roots do, so that each of its folders is listed once and a look-up asks the system nothing.
    enum class Root { Changing, Settled };
    static void AddRoot(const std::string& folder, Root kind = Root::Changing);
    static void RemoveRoot(const std::string& folder);
};

}  // namespace zqd
