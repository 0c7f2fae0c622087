/*
 * Offers device functions as a singleton whose constructor already connects to the native module.
 * A request that takes a callback keeps it in a member until the reply reaches OnReceivedMessage,
 * and there is one member for each kind of request, so a new request replaces a callback that is
 * still waiting. The network receiver is set apart from any request and stays in place from one
 * checkNetwork reply to the next.
 */
#pragma once

#include "core/singleton.h"
#include "platform/qjn_native_base.h"

namespace zqd {

// Taken only by reference in this header, so the declaration is enough.
struct LocalNotification;

// The bridge to the clipboard, storage sizes, permissions, network state, native log and notifications.
class QJN_System : public QJN_NativeBase, public VRL::Singleton<QJN_System> {
public:
    // A field of -1 marks a size that the reply did not give.
    struct QJN_DeviceMemorySize {
        int64_t internal_available, internal_total, external_available, external_total;
    };
    ZQD_NESTED_ENUM(eCheckPermissionResult, int32_t, Granted = 1, Denied, NeedRational);
    // Wifi states count from 10 and mobile states from 20, so WifiConnected is 12 and
    // MobileConnected 22, the two that IsNetworkConnected accepts. NotConnected is 0.
    ZQD_NESTED_ENUM(eDeviceNetwrokStatus, int32_t, Unknown = -1, NotConnected, WifiDisconnected = 10, WifiConnecting,
                    WifiConnected, MobileDisconnected = 20, MobileConnecting, MobileConnected);
    using delegateCheckPermissions = Delegate<void(eCheckPermissionResult)>;
    using delegateCheckNetworkReceiver = Delegate<void(eDeviceNetwrokStatus)>;
    using delegateGetNativeLogCallback = Delegate<void(const std::string&)>;

    // Init asks for the class name through a virtual method, so it runs here and not in the base
    // constructor, where this class's override is not yet reachable.
    QJN_System() { Init(); }
    static constexpr const char* kAndroidClassName = "com.Halvetro.qjn.system.QJN_System";
    std::string GetAndroidClassName() const final { return kAndroidClassName; }
    std::string GetReceiverName() const final { return "QJN_System"; }
    void OnReceivedMessage(bool is_success, const std::string& message) final;

    void SetClipboard(const std::string& text);
    std::string GetClipboard() const;
    void GetDeviceMemorySize(Delegate<void(const QJN_DeviceMemorySize&)> callback);
    void CheckPermission(bool req_only, const std::string& rationale_message, const List<std::string>& permissions,
                         delegateCheckPermissions callback);
    static bool IsNetworkConnected(eDeviceNetwrokStatus status);
    // What the engine's reachability stands for where no module tells.
    static eDeviceNetwrokStatus StatusOfReachability();
    void SetCallbackNetworkReceiver(delegateCheckNetworkReceiver callback) { mCallbackNetworkReceiver = callback; }
    eDeviceNetwrokStatus CheckNetwork() const;
    // Only the exact text True counts; without a module the answer is empty and so false.
    bool HasSoftNavigation() const { return Direct("hasSoftNavigation") == "True"; }
    std::string GetDeviceAdID() const { return Direct("getString", {"android_id"}); }
    void ScheduleLocalNotification(const LocalNotification& notification) const;
    void CancelLocalNotification(int id) const { Direct("cancelLocalNotification", {ToText(id)}); }
    void ClearAllLocalNotications() const { Direct("clearAllLocalNotications"); }
    void GetNativeLog(int last_count, const std::string& command_args, delegateGetNativeLogCallback callback);

private:
    Delegate<void(const QJN_DeviceMemorySize&)> mCallbackDeviceMemorySize;
    delegateCheckPermissions mCallbackCheckPermissions;
    delegateCheckNetworkReceiver mCallbackNetworkReceiver;
    delegateGetNativeLogCallback mGetNativeLogCallback;
};

}  // namespace zqd
