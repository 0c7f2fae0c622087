#include "standin/json_posts.h"

#include "base/files.h"
#include "base/guards.h"

namespace zqd::standin {

std::optional<Json> ReadStateFile(Server& server, const std::string& file_name) {
    if (server.StateFolder().empty()) return std::nullopt;
    const std::string path = JoinPath(server.StateFolder(), file_name);
    if (!FileExists(path)) return std::nullopt;
    try {
        const Bytes content = ReadFile(path);
        return Json::Parse(std::string(content.begin(), content.end()), path);
    } catch (const std::exception& error) {
        LogError("Stand-in: " + path + " is unreadable: " + error.what());
        return std::nullopt;
    }
}

void SaveStateFile(Server& server, const std::string& file_name, const VRL::Record& record) {
    if (server.StateFolder().empty()) return;
    WriteFileAtomically(JoinPath(server.StateFolder(), file_name), VRL::ToJson(record).ToString());
}

}  // namespace zqd::standin
