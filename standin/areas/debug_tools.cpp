// What the developer tools of a non-release client ask: debug commands, and the development web-text service.

#include "base/json.h"
#include "net/packets/account.h"
#include "standin/server.h"

namespace zqd::standin {

namespace {

// An array whose first element carries the text, as the development service answers.
HttpResponse WebLocalize(Server&, const HttpRequest& request) {
    Json entry = Json::Object();
    entry.Set("text_key", request.Field("text_key"));
    entry.Set("language", request.Field("language"));
    entry.Set("text", "Welcome to the development world, " + request.Field("text_key"));
    Json answer = Json::Array();
    answer.Add(std::move(entry));
    return {answer.ToString(), "application/json"};
}

const Area kArea([](Routes& routes) {
    // A debug command changes nothing that the stand-in keeps, and has no reply.
    routes.Accept<C2G_SystemDebug>();
    routes.http["/Notice.svc/http/getWebLocalize"] = WebLocalize;
});

}  // namespace
}  // namespace zqd::standin
