#pragma once

#include <functional>
#include <optional>
#include <string>

#include "base/delegate.h"
#include "base/shared.h"
#include "engine/scene/component.h"
#include "net/codec/record_type.h"

namespace zqd {

class HttpRequest;
class QJX_WWW;

// Posts the requests of the boards and the support form as JSON. Each callback runs exactly once: with the reply and
// no error text, or without a reply and with one.
class HttpPostManager : public Component {
    ZQD_COMPONENT(HttpPostManager, Component);

public:
    template <class Reply>
    using DelegateOnReceiveHandler = Delegate<void(const Shared<Reply>&, const std::string& error)>;
    static constexpr int kAlreadyPending = -1;

    // Without a manager in the scene both warn; the first then gives none and the second throws.
    static Ref<HttpPostManager> Find();
    static HttpPostManager& Instance() { return *Find(); }

    // Forgets the pending requests without calling back.
    void Init();

    // The request's id, or `kAlreadyPending` and no callback while another of its class is under way.
    template <class Reply>
    int Send(const std::string& url, float timeout, const VRL::Record& request,
             const DelegateOnReceiveHandler<Reply>& callback) {
        return Send(url, timeout, request, Reply::kType,
                    [callback](const Shared<VRL::Record>& reply, const std::string& error) {
                        callback(As<Reply>(reply), error);
                    });
    }
    void Cancel(int id);
    void AllCancel();
    bool IsEmptySendingData() const { return mSendList.IsEmpty(); }

protected:
    void OnCreated() override;
    void OnLateUpdate() override;

private:
    using Callback = std::function<void(const Shared<VRL::Record>&, const std::string&)>;
    struct HttpSend {
        const VRL::RecordType* m_SendType;
        const VRL::RecordType* m_ReplyType;
        int m_ID;
        Shared<QJX_WWW> m_WWW;
        Callback m_Callback;
        float m_TimeOut;
    };

    int Send(const std::string& url, float timeout, const VRL::Record& request, const VRL::RecordType& reply_type,
             Callback callback);
    void WWWCallBack(int id, float progress, Shared<HttpRequest> www, const std::string& error);
    std::optional<HttpSend> Take(int id);
    void Abandon(int id, const char* reason);

    List<HttpSend> mSendList;
    int mSendID = 0;
};

}  // namespace zqd
