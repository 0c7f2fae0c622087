/*
 * Carries out device requests in one of two ways. Reading the clipboard, network state and
 * notifications go through Direct and finish at once, while storage sizes, permissions and the
 * native log store a callback, send a NativeCall and are answered later in OnReceivedMessage. That
 * method picks the callback by field 0, the name of the call, so a name must stay the same in the
 * request and in the reply. Clipboard and network state fall back on the engine when there is no
 * module.
 */
#include "platform/qjn_system.h"

#include "base/parse.h"
#include "base/text.h"
#include "engine/device/device_facts.h"
#include "engine/window/window.h"
#include "platform/device_services.h"

namespace zqd {

// Without the module the window's own clipboard serves.
void QJN_System::SetClipboard(const std::string& text) {
    HasModule() ? NativeCall("setclipboard", {text}) : Window::SetClipboardText(text);
}

std::string QJN_System::GetClipboard() const {
    return HasModule() ? Direct("getclipboard") : Window::ClipboardText();
}

void QJN_System::GetDeviceMemorySize(Delegate<void(const QJN_DeviceMemorySize&)> callback) {
    mCallbackDeviceMemorySize = std::move(callback);
    NativeCall("getDeviceMemorySize");
}

void QJN_System::CheckPermission(bool req_only, const std::string& rationale_message,
                                 const List<std::string>& permissions, delegateCheckPermissions callback) {
    // One test covers all the texts: the separator is a single character, so gluing texts together
    // cannot create one. A rejected request keeps the earlier callback and never calls the new
    // one.
    if (!IsOneField("checkPermissions", rationale_message + Join("", permissions))) return;
    mCallbackCheckPermissions = std::move(callback);
    // Each permission becomes a field of its own: A and B after the rationale why give why|A|B.
    // The list comes last, so its length moves no other field.
    NativeCall("checkPermissions", {req_only, rationale_message, Join(CALL_SEPARATOR, permissions)});
}

bool QJN_System::IsNetworkConnected(eDeviceNetwrokStatus status) {
    return status == eDeviceNetwrokStatus::WifiConnected || status == eDeviceNetwrokStatus::MobileConnected;
}

QJN_System::eDeviceNetwrokStatus QJN_System::CheckNetwork() const {
    // The text 12 becomes WifiConnected; a text that is no number becomes -1, Unknown.
    if (HasModule()) return eDeviceNetwrokStatus{TryParse<int>(Direct("checkNetwork")).value_or(-1)};
    return StatusOfReachability();
}

QJN_System::eDeviceNetwrokStatus QJN_System::StatusOfReachability() {
    switch (DeviceFacts::Reachability()) {
        case NetworkReachability::NotReachable: return eDeviceNetwrokStatus::NotConnected;
        case NetworkReachability::CarrierDataNetwork: return eDeviceNetwrokStatus::MobileConnected;
        case NetworkReachability::LocalAreaNetwork: return eDeviceNetwrokStatus::WifiConnected;
    }
    return eDeviceNetwrokStatus::Unknown;
}

void QJN_System::ScheduleLocalNotification(const LocalNotification& notice) const {
    List<std::string> accent;
    if (notice.accent_argb) {
        // Scales a channel from the range 0 to 1 up to 255, so 1.0 gives 255.
        for (const float channel : notice.accent_argb.value()) accent.Add(ToText(channel * 255));
    }
    // The values carry no names, so their position alone tells the module which is which.
    Direct("ScheduleLocalNotification",
           {notice.title, notice.message, ToText(notice.seconds), ToText(notice.id), notice.icon_small, notice.sound,
            ToText(notice.vibrate), ToText(notice.show_in_foreground), ToText(notice.repeating),
            ToText(notice.repeat_delay), notice.icon_big, ToBase64(notice.big_picture_png), Join("|", accent),
            ToText(notice.wake_lock_time)});
}

void QJN_System::GetNativeLog(int last_count, const std::string& command_args, delegateGetNativeLogCallback callback) {
    mGetNativeLogCallback = std::move(callback);
    if (command_args.empty() || !IsOneField("getNativeLog", command_args)) return;
    NativeCall("getNativeLog", {last_count, command_args});
}

void QJN_System::OnReceivedMessage(bool /*is_success*/, const std::string& message) {
    const auto name = ParseTo<std::string>(0, message, "");
    if (name == "getDeviceMemorySize") {
        // A size that is missing or does not parse arrives as -1, which keeps it apart from a real
        // 0.
        const auto size = [&](int index) { return ParseTo<int64_t>(index, message, -1); };
        if (const auto callback = mCallbackDeviceMemorySize.Take()) callback({size(1), size(2), size(3), size(4)});
    } else if (name == "checkPermissions") {
        // An unreadable result counts as 2, Denied, so a bad reply does not pass for a grant.
        mCallbackCheckPermissions(eCheckPermissionResult{ParseTo(1, message, 2)});
    } else if (name == "checkNetwork") {
        mCallbackNetworkReceiver(eDeviceNetwrokStatus{ParseTo(1, message, -1)});
    } else if (name == "getNativeLog") {
        mGetNativeLogCallback("[NativeLog]:" + ParseTo<std::string>(1, message, ""));
    }
}

}  // namespace zqd
