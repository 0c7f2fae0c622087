// The web text service: "/text?text_key=_wt_welcome&language=english", from web_texts.json.

#include "standin/server.h"

namespace zqd::standin {
namespace {

// An unknown key or language gives an empty array.
HttpResponse WebText(Server& server, const HttpRequest& request) {
    const Json& text = server.Data().Find("web_texts")[request.Field("text_key")][request.Field("language")];
    Json reply = Json::Array();
    if (text.IsString()) reply.Add(Json::Object()).Set("text", text);
    return {reply.ToString()};
}

const Area kArea([](Routes& routes) { routes.http["/text"] = WebText; });

}  // namespace
}  // namespace zqd::standin
