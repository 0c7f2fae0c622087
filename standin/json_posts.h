#pragma once

#include <cstdint>
#include <exception>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include "base/json.h"
#include "base/log.h"
#include "net/codec/record.h"
#include "net/codec/record_json.h"
#include "standin/http_host.h"
#include "standin/server.h"

// What the stand-in's JSON services share: the posted request, the answer, and the state they keep in a file.
namespace zqd::standin {

// The body of a posted JSON request as its record, or none when it is no post or cannot be read.
template <class Request>
std::optional<Request> ReadJsonPost(const HttpRequest& request) {
    const std::optional<Json> body = Json::TryParse(request.body);
    if (request.method != "POST" || !body || !body->IsObject()) return std::nullopt;
    Request read;
    try {
        VRL::ReadJson(*body, read, {.ignore_unknown_keys = true});
    } catch (const std::exception&) {
        return std::nullopt;
    }
    return read;
}

inline HttpResponse JsonAnswer(const VRL::Record& reply) {
    return {VRL::ToJson(reply).ToString()};
}

// A refusal as the JSON services send it: their reply with its error code and message, and nothing else.
template <class Reply>
HttpResponse JsonRefusal(int code, std::string message) {
    Reply reply;
    reply.ErrorCode = code;
    reply.ErrorMsg = std::move(message);
    return JsonAnswer(reply);
}

// The JSON of a file of the state folder, or none without one. A file that is no JSON is an error.
std::optional<Json> ReadStateFile(Server& server, const std::string& file_name);
void SaveStateFile(Server& server, const std::string& file_name, const VRL::Record& record);
// The JSON of each file of the state folder named `<prefix><number>.json`, by its number, as ReadStateFile reads them.
std::map<int64_t, Json> ReadNumberedStateFiles(Server& server, const std::string& prefix);
// The name of the numbered file.
std::string NumberedStateFile(const std::string& prefix, int64_t number);

// A record kept in a file of the state folder: read from there, or else begun from the sample data of that name (none
// for an empty name). A file that does not read as the record is an error, and the record begins anew.
template <class T>
void LoadStateFile(Server& server, const std::string& file_name, const std::string& sample, T& record) {
    if (const std::optional<Json> json = ReadStateFile(server, file_name)) {
        try {
            VRL::ReadJson(*json, record, {.ignore_unknown_keys = true});
            return;
        } catch (const std::exception& error) {
            LogError("Stand-in: " + file_name + " does not read: " + error.what());
            record = T();
        }
    }
    if (!sample.empty()) server.Data().Load(sample, record);
}

}  // namespace zqd::standin
