/*
 * Posts records as JSON and turns each answer back into a record of the type the caller expects. A
 * request stays in the pending list from `Send` until a reply, an error, a timeout or a cancel
 * takes it out, and whichever comes first runs the callback. The list is keyed by id for the
 * transfers and by request type against duplicates.
 */
#include "client/http_post_manager.h"

#include "client/network_handler.h"
#include "engine/scene/describe.h"
#include "engine/scene/time.h"
#include "net/codec/record_json.h"
#include "qjlib/engine/qjx_www.h"
#include "system/scene_instance.h"

namespace zqd {
namespace {

Ref<HttpPostManager> _instance;

}  // namespace

ZQD_DESCRIBE(HttpPostManager) {}

Ref<HttpPostManager> HttpPostManager::Find() {
    return FindSceneInstance(_instance);
}

void HttpPostManager::OnCreated() {
    _instance = this;
}

void HttpPostManager::Init() {
    // The ids begin again, so an old transfer must not report under a new request's.
    for (const HttpSend& send : mSendList) send.m_WWW->Cancel();
    mSendList.Clear();
    mSendID = 0;
}

int HttpPostManager::Send(const std::string& url, float timeout, const VRL::Record& request,
                          const VRL::RecordType& reply_type, Callback callback) {
    const VRL::RecordType* send_type = &request.GetType();
    if (mSendList.Exists([&](const HttpSend& send) { return send.m_SendType == send_type; })) return kAlreadyPending;

    // Counts up before use, so the first id after `Init` is 1 and none equals `kAlreadyPending`.
    const int id = ++mSendID;
    const auto www = MakeShared<QJX_WWW>(id, url, Bind(this, &HttpPostManager::WWWCallBack));
    www->SetPost(ToBytes(VRL::ToJson(request).ToString()), {{"Content-Type", "text/json"}});
    // Listed before the transfer starts, or a failure at once would find no entry and the callback
    // would never run.
    mSendList.Add({send_type, &reply_type, id, www, std::move(callback), timeout});
    // Before the start, since a refused address fails at once.
    NetworkHandler::ShowIndicator(true);
    StartRoutine(www->Load());
    return id;
}

void HttpPostManager::WWWCallBack(int id, float, Shared<HttpRequest> www, const std::string& error) {
    // Neither a response nor an error means that the transfer is still under way.
    if (!www && error.empty()) return;
    NetworkHandler::ShowIndicator(false);
    const std::optional<HttpSend> send = Take(id);
    if (!send) return;

    Shared<VRL::Record> reply;
    std::string problem = error;
    if (problem.empty()) {
        try {
            const Shared<VRL::Record> decoded = send->m_ReplyType->Create();
            VRL::ReadJson(Json::Parse(www->Text()), *decoded, {.ignore_unknown_keys = true});
            // Set only after the whole text has been read, so a record that failed halfway never
            // reaches the callback.
            reply = decoded;
        } catch (const std::exception& failure) {
            problem = failure.what();
        }
    }
    if (!reply) LogWarning(problem);
    send->m_Callback(reply, problem);
}

void HttpPostManager::OnLateUpdate() {
    // Expired ids are gathered first, because `Abandon` removes entries and its callback may send
    // new requests, either of which would disturb the loop over the list.
    List<int> expired;
    for (HttpSend& send : mSendList) {
        send.m_TimeOut -= Time::UnscaledDelta();
        // A request whose time left is exactly 0 lives until the next frame.
        if (send.m_TimeOut < 0) expired.Add(send.m_ID);
    }
    for (const int id : expired) Abandon(id, "Request time is out");
}

void HttpPostManager::Cancel(int id) {
    Abandon(id, "Request cancel");
}

void HttpPostManager::AllCancel() {
    // Works on a copy of the ids, so a request sent by one of the callbacks is not cancelled with
    // the rest.
    List<int> pending;
    for (const HttpSend& send : mSendList) pending.Add(send.m_ID);
    NetworkHandler::ShowIndicator(false);
    for (const int id : pending) Cancel(id);
}

// A request leaves the list before its callback runs, which may cancel it or send the next of its class.
std::optional<HttpPostManager::HttpSend> HttpPostManager::Take(int id) {
    for (int i = 0; i < mSendList.Count(); ++i) {
        if (mSendList[i].m_ID != id) continue;
        HttpSend send = std::move(mSendList[i]);
        mSendList.RemoveAt(i);
        return send;
    }
    return std::nullopt;
}

void HttpPostManager::Abandon(int id, const char* reason) {
    // Whoever takes the entry first owns the callback; a later cancel or timeout for the same id
    // finds nothing and returns.
    const std::optional<HttpSend> send = Take(id);
    if (!send) return;
    send->m_WWW->Cancel();
    NetworkHandler::ShowIndicator(false);
    send->m_Callback(nullptr, reason);
}

}  // namespace zqd
