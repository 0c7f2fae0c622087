/*
 * Keeps the server's JSON state files, and does nothing when no state folder is set. Reads and
 * saves share one table of texts, held in the server's state by full path: a read records what the
 * file held, and a save compares its new text with that before it writes.
 */
#include "standin/json_posts.h"

#include <map>

#include "base/files.h"
#include "base/guards.h"
#include "base/parse.h"
#include "base/text.h"

namespace zqd::standin {
namespace {

// What each state file holds, as last read or written: a request that changes nothing rewrites nothing.
struct StateFileTexts {
    std::map<std::string, std::string> texts;
};

}  // namespace

std::optional<Json> ReadStateFile(Server& server, const std::string& file_name) {
    if (server.StateFolder().empty()) return std::nullopt;
    const std::string path = JoinPath(server.StateFolder(), file_name);
    if (!FileExists(path)) return std::nullopt;
    try {
        const Bytes content = ReadFile(path);
        std::string text(content.begin(), content.end());
        Json json = Json::Parse(text, path);
        // Recorded only once the text has parsed. Saves compare exact text, so a file spaced
        // differently from what ToString gives is rewritten at its first save, even with equal
        // values.
        server.State<StateFileTexts>().texts[path] = std::move(text);
        return json;
    } catch (const std::exception& error) {
        LogError("Stand-in: " + path + " is unreadable: " + error.what());
        return std::nullopt;
    }
}

void SaveStateFile(Server& server, const std::string& file_name, const VRL::Record& record) {
    if (server.StateFolder().empty()) return;
    const std::string path = JoinPath(server.StateFolder(), file_name);
    std::string text = VRL::ToJson(record).ToString();
    std::string& kept = server.State<StateFileTexts>().texts[path];
    if (text == kept) return;
    server.WriteStateFile(path, text);
    // Updated after the write, so that when the write throws, the old text stays and the next save
    // tries again.
    kept = std::move(text);
}

std::map<int64_t, Json> ReadNumberedStateFiles(Server& server, const std::string& prefix) {
    std::map<int64_t, Json> read;
    if (server.StateFolder().empty()) return read;
    for (const std::string& path : ListFiles(server.StateFolder())) {
        const std::string name = FileNameOf(path);
        if (!StartsWith(name, prefix) || !EndsWith(name, ".json")) continue;
        const std::string digits = name.substr(prefix.size(), name.size() - prefix.size() - 5);
        const std::optional<int64_t> number = TryParse<int64_t>(digits);
        // The number must give back the very name: with the prefix "run_", "run_7.json" is read
        // but "run_07.json" is passed over, so no two files claim one number.
        if (!number || NumberedStateFile(prefix, *number) != name) continue;
        if (std::optional<Json> json = ReadStateFile(server, name)) read.emplace(*number, std::move(*json));
    }
    return read;
}

std::string NumberedStateFile(const std::string& prefix, int64_t number) {
    return prefix + std::to_string(number) + ".json";
}

}  // namespace zqd::standin
