/*
 * Connects the game to a distribution channel through a kit interface and one handler that listens
 * to it. A login, payment or exit dialog stores its callback and then calls the kit, which answers
 * through an `on...` method that takes the callback out and runs it. Each of these kinds has a
 * single slot, so a second request replaces a callback that is still waiting. Logout and account
 * switches have no callback.
 */
#pragma once

#include <optional>
#include <string>

#include "base/delegate.h"
#include "base/enum.h"
#include "base/shared.h"

namespace zqd {

class GVFQuickSDKHandler;

struct ChannelUser {
    std::string id, name, token;
};
struct ChannelOrder {
    std::string goods_id, goods_name, goods_description, quantifier, extra, callback_url, developer_order_id;
    double price = 0, amount = 0;
    int count = 0;
};
// In LocalChannel's results `developer_order_id` and `extra` repeat those of the order, while
// `order_id` is newly made.
struct ChannelPayResult {
    std::string order_id, developer_order_id, extra;
};
struct ChannelRole {
    std::string server_name, server_id, name, id, balance, vip_level, level, party_name, create_time, gender, power,
        party_id, profession_id, profession, party_role_id, party_role_name, friend_list;
};

// The kit of a distribution channel. It starts by itself and answers through its listener.
class ChannelKit {
public:
    virtual ~ChannelKit() = default;
    virtual void SetListener(Ref<GVFQuickSDKHandler> listener) = 0;
    virtual int ChannelType() const = 0;
    virtual std::string ConfigValue(const std::string& key) const = 0;
    virtual void Login() = 0;
    virtual void Logout() = 0;
    virtual void Pay(const ChannelOrder& order, const ChannelRole& role) = 0;
    virtual void ReportRole(const ChannelRole& role, bool is_new) = 0;
    virtual bool HasExitDialog() const = 0;
    virtual void ShowExitDialog() = 0;
    virtual void ExitGame() = 0;
};

// The game's one listener of the channel's kit. Each request is answered once.
class GVFQuickSDKHandler : public Trackable {
public:
    ZQD_NESTED_ENUM(ePayResult, int32_t, Success, Cancel, Failed);
    using delLoginCallback = Delegate<void(int channel_type, std::optional<ChannelUser>, const std::string& error)>;
    using delPayCallback = Delegate<void(ePayResult, const ChannelPayResult&)>;
    using delExitCallback = Action;

    explicit GVFQuickSDKHandler(Shared<ChannelKit> kit) : mKit(std::move(kit)) {}
    void Init();
    // False until the kit reports success, and again after it reports a failed start; Login
    // refuses while it is false.
    bool InitSuccess() const { return mInitSuccess; }
    std::string GetProductCode();
    const std::optional<ChannelUser>& AutoLoginInfo() const { return mAutoLoginInfo; }
    void Login(delLoginCallback callback);
    void Logout() { mKit->Logout(); }
    void Pay(const ChannelOrder& order, const ChannelRole& role, delPayCallback callback);
    void GameRoleInfoUpdate(bool create);
    // True when the channel shows an exit dialog of its own. Without a callback it ends the game.
    bool DoExit(delExitCallback callback);

    void onInitSuccess() { mInitSuccess = true; }
    void onInitFailed() { mInitSuccess = false; }
    // A success passes the kit's channel type with the user; a failure passes 0 and no user.
    void onLoginSuccess(const ChannelUser& user) { mLoginCallback.Take()(mKit->ChannelType(), user, ""); }
    void onSwitchAccountSuccess(const ChannelUser& user);
    void onLoginFailed(const std::string& error) { mLoginCallback.Take()(0, std::nullopt, error); }
    void onLogoutSuccess();
    void onPaySuccess(const ChannelPayResult& result) { mPayCallback.Take()(ePayResult::Success, result); }
    void onPayFailed(const ChannelPayResult& result) { mPayCallback.Take()(ePayResult::Failed, result); }
    void onPayCancel(const ChannelPayResult& result) { mPayCallback.Take()(ePayResult::Cancel, result); }
    void onExitSuccess() { mExitCallback.Take()(); }

private:
    Shared<ChannelKit> mKit;
    bool mInitSuccess = false;
    // No value means not read since Init; an empty text counts as read and is not asked for again.
    std::optional<std::string> mProductCode;
    // Set by an account switch only; an ordinary login leaves it as it was.
    std::optional<ChannelUser> mAutoLoginInfo;
    delLoginCallback mLoginCallback;
    delPayCallback mPayCallback;
    delExitCallback mExitCallback;
};

}  // namespace zqd
