/*
 * Turns calls into text lines for a native module and brings its replies back through a locked
 * inbox. Init looks the module up by class name and hooks DeliverReplies into the frame loop, and
 * NativeCall joins name and parameters into one line. A reply waits in the inbox until the hook
 * passes it to the subclass's OnReceivedMessage, where ParseTo can read single fields. Direct
 * skips the inbox and returns its answer to the caller.
 */
#include "platform/qjn_native_base.h"

#include <mutex>

#include "base/log.h"
#include "base/parse.h"
#include "base/text.h"
#include "engine/scene/frame_loop.h"
#include "platform/device_services.h"
#include "system/global_data.h"

namespace zqd {

// Shared with the listener, which may outlive the bridge.
struct QJN_NativeBase::Inbox {
    std::mutex lock;
    std::vector<std::pair<bool, std::string>> replies;
};

void QJN_NativeBase::Init() {
    if (GlobalData::IsEditor()) return;
    const auto& modules = DeviceServices::Instance().native_modules;
    const auto found = modules.find(GetAndroidClassName());
    mModule = found == modules.end() ? nullptr : found->second;
    if (!mModule) return;

    LogWarning(Format("***** Android Native Module[{0}] Init! *****", GetAndroidClassName()));
    // NativeCall runs Init again while the module is missing; this test keeps one inbox and one
    // hook across those runs.
    if (!mInbox) {
        mInbox = std::make_shared<Inbox>();
        mHookOwner = MakeShared<HookOwner>();
        FrameLoop::AddHook(FramePhase::Services, Bind(&*mHookOwner, [this] { DeliverReplies(); }));
    }
    try {
        mModule->Init(CALL_SEPARATOR, RECV_SEPARATOR, [inbox = mInbox](bool is_success, const std::string& message) {
            const std::lock_guard guard(inbox->lock);
            inbox->replies.emplace_back(is_success, message);
        });
    } catch (const std::exception& failure) {
        LogError(Format("***** Android Native Call:{0}", failure));
        mModule = nullptr;
    }
}

void QJN_NativeBase::DeliverReplies() {
    // The list is swapped out and the lock released before the handlers run, so a handler whose
    // call brings a reply on this same thread does not wait for a mutex it already holds.
    std::unique_lock guard(mInbox->lock);
    const auto replies = std::exchange(mInbox->replies, {});
    guard.unlock();
    for (const auto& reply : replies) LogFailures([&] { OnReceivedMessage(reply.first, reply.second); });
}

void QJN_NativeBase::NativeCall(const std::string& callname, Params parms) {
    if (GlobalData::IsEditor()) return LogWarning("QJN_Native:" + callname);
    // Each pass without a module retries Init; once a second pass is needed, the call is dropped.
    for (int attempt = 0; !mModule; ++attempt) {
        LogWarning(Format("Invalid : NativeCall : {0}:{1}", GetReceiverName(), callname));
        Init();
        if (attempt == 1) return;
    }
    mModule->CallExecute(MakeCallMessage(callname, parms));
}

std::string QJN_NativeBase::Direct(const std::string& method, const List<std::string>& arguments) const {
    return mModule ? mModule->Direct(method, arguments) : std::string();
}

bool QJN_NativeBase::IsOneField(const std::string& callname, const std::string& text) {
    if (!Contains(text, CALL_SEPARATOR)) return true;
    LogWarning(Format("The native call {0} was dropped: a text holds the separator", callname));
    return false;
}

std::string QJN_NativeBase::MakeCallMessage(const std::string& callname, Params args) {
    // The name play with the parameters a and 3 gives play|a|3. Without parameters the line still
    // ends in the separator.
    return callname + std::string(CALL_SEPARATOR) + MakeParam(args);
}

std::string QJN_NativeBase::MakeParam(Params args) {
    List<std::string> texts;
    for (const FormatArg& arg : args) texts.Add(ToText(arg));
    return Join(CALL_SEPARATOR, texts);
}

void QJN_NativeBase::_NativeReceiveMessage(const std::string& message_with_result) {
    try {
        const List<std::string> fields = Split(message_with_result, RECV_SEPARATOR);
        // For 1[|$|]play[|$|]x the code is 1, a success, and the handler gets play[|$|]x[|$|], so
        // the name is field 0, where the subclasses look for it.
        const int code = Parse<int>(fields[0]);
        std::string message;
        for (int index = 1; index < fields.Count(); ++index) message.append(fields[index]).append(RECV_SEPARATOR);
        OnReceivedMessage(code == 1, message);
    } catch (const std::exception& failure) {
        LogWarning(Format("Native message(with result) parse(msg:{0}) exception:{1}", message_with_result, failure));
    }
}

template <class T>
T QJN_NativeBase::ParseTo(int index, const std::string& message, T defaultValue) {
    const List<std::string> fields = Split(message, RECV_SEPARATOR);
    try {
        // A reply with too few fields falls through to the default, as does a field that fails to
        // parse, after a warning of its own.
        if (index < fields.Count()) {
            if constexpr (std::same_as<T, std::string>) {
                return fields[index];
            } else {
                return Parse<T>(fields[index]);
            }
        }
    } catch (const Error& failure) {
        LogWarning(Format("Native message parse(msg:{0} idx:{1}) exception:{2}", message, index, failure));
    }
    LogWarning(
        Format("Native message parse(msg:{0} idx:{1}) failed. return defaultValue:{2}", message, index, defaultValue));
    return defaultValue;
}

// The template's body is in this source file, so each type that other files use needs an
// instantiation here, or linking fails.
template std::string QJN_NativeBase::ParseTo(int, const std::string&, std::string);
template bool QJN_NativeBase::ParseTo(int, const std::string&, bool);
template int QJN_NativeBase::ParseTo(int, const std::string&, int);
template int64_t QJN_NativeBase::ParseTo(int, const std::string&, int64_t);

}  // namespace zqd
