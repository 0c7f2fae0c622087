// The patch server: "/patch/..." answers from the sample patch that the build writes, in the version that the
// control port chose (the newest by default), with the web port put into the lists' addresses.
//
//   patch version N           serve version N of the sample
//   patch notice [TEXT]       add a notice to the patch list, or with no text remove it
//   patch update [off]        make the patch list ask for a newer client, or stop it
//   patch alert BYTES         the size from which the client asks before it downloads
//   patch corrupt PATH [N]    change one byte of the next N answers below /patch/PATH
//   patch cut PATH [N]        send only half of the next N answers below /patch/PATH
// An error status comes from "refuse /patch/PATH STATUS".

#include "base/files.h"
#include "base/folders.h"
#include "base/format.h"
#include "base/guards.h"
#include "base/parse.h"
#include "base/text.h"
#include "base/version.h"
#include "base/xml.h"
#include "standin/server.h"

namespace zqd::standin {
namespace {

constexpr const char* kPrefix = "/patch/";
constexpr const char* kStoreAddress = "https://store.zqd.example/app";

struct PatchFault {
    std::string prefix;
    int count = 0;
    bool cut = false;
};

struct PatchState {
    int version = 0;
    std::string notice;
    bool forced_update = false;
    std::optional<int64_t> alert;
    std::vector<PatchFault> faults;
};

std::string SampleFolder() {
    return JoinPath(FolderOf(Folders::Program()), "resources/patch");
}

int NewestVersion() {
    int newest = 0;
    for (const std::string& folder : ListFolders(SampleFolder())) {
        const std::string name = FileNameOf(folder);
        if (name.starts_with('v')) newest = std::max(newest, TryParse<int>(name.substr(1)).value_or(0));
    }
    return newest;
}

bool IsPatchList(const std::string& name) {
    return name.starts_with("zqdpatch") && !name.starts_with("zqdpatchcommon") && name.ends_with(".xml");
}

std::string Adjusted(const PatchState& state, const std::string& name, std::string text) {
    if (!IsPatchList(name) || (state.notice.empty() && !state.forced_update && !state.alert)) return text;
    const XmlDocument document = XmlDocument::Parse(text, name);
    const XmlNode root = document.Root();
    if (!state.notice.empty()) root.AppendChild("Notice").AppendChild("Message").SetInnerText(state.notice);
    if (state.alert) root.SetAttribute("Alert", ToText(*state.alert));
    if (state.forced_update) {
        root.SetAttribute("ClientVersion", "99.0");
        root.SetAttribute("ClientLink", kStoreAddress);
        root.SetAttribute("DownloadMessage", "A new version of the game is out.\\nPlease update it to play on.");
    }
    return document.ToString();
}

// A client asks for its list below a folder of its patch version and platform, which all share one sample.
std::string WithoutPlatformFolder(const std::string& name) {
    const List<std::string> parts = Split(name, '/');
    const bool has_folders = parts.Count() > 2 && Version::TryParse(parts[0]) &&
                             List<std::string>{"editor", "aos", "ios", "win"}.Contains(parts[1]);
    return has_folders ? name.substr(parts[0].size() + parts[1].size() + 2) : name;
}

HttpResponse Answer(Server& server, const HttpRequest& request) {
    PatchState& state = server.State<PatchState>();
    std::string name = request.path.substr(std::string(kPrefix).size());
    while (name.starts_with('/')) name.erase(0, 1);
    name = WithoutPlatformFolder(name);
    const int version = state.version > 0 ? state.version : NewestVersion();
    const std::optional<std::string> file = JoinInside(JoinPath(SampleFolder(), Format("v{0}/patch", version)), name);
    if (!file || !FileExists(*file)) return {"Not found", "text/plain", 404};

    HttpResponse response;
    response.content_type = name.ends_with(".xml") ? "text/xml; charset=utf-8" : "application/octet-stream";
    response.body = AsText(ReadFile(*file));
    if (name.ends_with(".xml")) {
        response.body = Adjusted(state, name, Replace(response.body, "$(http)", ToText(server.Http().Port())));
    }
    for (PatchFault& fault : state.faults) {
        if (fault.count <= 0 || !request.path.starts_with(fault.prefix)) continue;
        --fault.count;
        if (fault.cut) {
            response.cut_off = true;
        } else if (!response.body.empty()) {
            response.body[response.body.size() / 2] ^= 0x5A;
        }
        break;
    }
    return response;
}

std::string Command(Server& server, const std::string& line) {
    PatchState& state = server.State<PatchState>();
    List<std::string> words = Split(Trim(line), ' ', EmptyPieces::Drop);
    if (words.IsEmpty()) throw Error("patch takes version, notice, update, corrupt or cut");
    const std::string what = words[0];
    if (what == "version" && words.Count() == 2) {
        state.version = Parse<int>(words[1]);
        if (!FolderExists(JoinPath(SampleFolder(), Format("v{0}", state.version))))
            throw Error(Format("The sample patch has no version {0}", state.version));
    } else if (what == "notice") {
        state.notice = Trim(Trim(line).substr(what.size()));
    } else if (what == "alert" && words.Count() == 2) {
        state.alert = Parse<int64_t>(words[1]);
    } else if (what == "update") {
        state.forced_update = words.Count() == 1 || words[1] != "off";
    } else if ((what == "corrupt" || what == "cut") && (words.Count() == 2 || words.Count() == 3)) {
        std::string path = words[1];
        while (path.starts_with('/')) path.erase(0, 1);
        state.faults.push_back({kPrefix + path, words.Count() == 3 ? Parse<int>(words[2]) : 1, what == "cut"});
    } else {
        throw Error(
            "patch takes version N, notice [TEXT], update [off], alert BYTES, corrupt PATH [N] or cut PATH [N]");
    }
    return {};
}

const Area kArea([](Routes& routes) {
    routes.http_prefixes[kPrefix] = Answer;
    routes.commands["patch"] = Command;
});

}  // namespace
}  // namespace zqd::standin
