#pragma once

#include <functional>
#include <memory>
#include <string>

#include "base/delegate.h"
#include "base/format.h"
#include "base/list.h"
#include "base/shared.h"

namespace zqd {

// The far side of a bridge.
class NativeModule {
public:
    // May be called on any thread.
    using OnResponseListener = std::function<void(bool is_success, const std::string& message)>;

    virtual ~NativeModule() = default;
    virtual void Init(std::string_view call_separator, std::string_view reply_separator,
                      OnResponseListener listener) = 0;
    virtual void CallExecute(const std::string& line) = 0;
    // A method that answers at once.
    virtual std::string Direct(const std::string& method, const List<std::string>& arguments) = 0;
};

// Sends calls to a native module as lines of text, and hands its replies to the main thread.
class QJN_NativeBase {
public:
    using Params = std::initializer_list<FormatArg>;

    static constexpr std::string_view CALL_SEPARATOR = "|";
    static constexpr std::string_view RECV_SEPARATOR = "[|$|]";

    virtual ~QJN_NativeBase() = default;
    virtual std::string GetAndroidClassName() const = 0;
    virtual std::string GetReceiverName() const = 0;
    virtual void OnReceivedMessage(bool is_success, const std::string& message) = 0;

    void Init();
    void NativeCall(const std::string& callname, Params parms = {});
    void _NativeReceiveMessage(const std::string& message_with_result);

    static std::string MakeCallMessage(const std::string& callname, Params args);
    static std::string MakeParam(Params args);
    // For `std::string`, `bool`, `int` and `int64_t`.
    template <class T>
    static T ParseTo(int index, const std::string& message, T defaultValue);

protected:
    // Warns when the text would shift the fields after it.
    static bool IsOneField(const std::string& callname, const std::string& text);
    // Empty without a module.
    std::string Direct(const std::string& method, const List<std::string>& arguments = {}) const;
    bool HasModule() const { return static_cast<bool>(mModule); }

private:
    struct Inbox;
    struct HookOwner : Trackable {};

    void DeliverReplies();

    Shared<NativeModule> mModule;
    std::shared_ptr<Inbox> mInbox;
    Shared<HookOwner> mHookOwner;
};

}  // namespace zqd
