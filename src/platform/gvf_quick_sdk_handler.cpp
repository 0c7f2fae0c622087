#include "platform/gvf_quick_sdk_handler.h"

#include "base/checked.h"
#include "base/format.h"
#include "base/log.h"
#include "net/packets/guild.h"
#include "player/player_data.h"
#include "player/player_guild_data.h"
#include "shell/game_main.h"
#include "shell/zqd_login.h"
#include "ui/framework/popup_message.h"
#include "ui/services/tutorial.h"

namespace zqd {

namespace {

void ReturnToTitle() {
    GameMain::Instance().GoToTitle(VRL::DisconnectErrorCode::ClientDisconnect);
}

}  // namespace

void GVFQuickSDKHandler::Init() {
    mProductCode.reset();
    mKit->SetListener(this);
}

std::string GVFQuickSDKHandler::GetProductCode() {
    if (!mProductCode) {
        mProductCode = "";
        LogFailures([this] { mProductCode = mKit->ConfigValue("product_code"); });
    }
    return mProductCode.value();
}

void GVFQuickSDKHandler::Login(delLoginCallback callback) {
    if (!mInitSuccess) return callback(0, std::nullopt, "Init failed!");
    mLoginCallback = std::move(callback);
    mKit->Login();
}

void GVFQuickSDKHandler::onLogoutSuccess() {
    ReturnToTitle();
}

void GVFQuickSDKHandler::onSwitchAccountSuccess(const ChannelUser& user) {
    mAutoLoginInfo = user;
    if (Tutorial::Current().IsShow()) return ReturnToTitle();
    POPUP_Message::OpenPopup("POPUP_LOGIN_PlatformAccountSwitch", Delegate<void(int)>([](int) { ReturnToTitle(); }));
}

void GVFQuickSDKHandler::Pay(const ChannelOrder& order, const ChannelRole& role, delPayCallback callback) {
    mPayCallback = std::move(callback);
    mKit->Pay(order, role);
}

void GVFQuickSDKHandler::GameRoleInfoUpdate(bool create) {
    const PlayerData& player = PlayerData::Instance();
    const auto& guild = PlayerGuildData::Instance().GuildData();
    ChannelRole role;
    const ZQDLogin& login = ZQDLogin::Instance();
    role.server_id = ToText(login.CurrentWorldIDN());
    role.server_name = login.GetWorldName();
    role.name = player.AccountNickName();
    role.id = ToText(player.AccountPlayerIdx());
    role.level = ToText(player.AccountLevel());
    role.party_name = guild ? guild->guild_name : "0";
    role.party_id = guild ? ToText(guild->guild_idx) : "0";
    role.create_time = ToText(ToInt((player.AccountPlayerCreateTime() - DateTime(1970, 1, 1)).TotalSeconds()));
    role.balance = role.vip_level = role.gender = role.power = role.profession_id = role.profession =
        role.party_role_id = role.party_role_name = role.friend_list = "0";
    mKit->ReportRole(role, create);
}

bool GVFQuickSDKHandler::DoExit(delExitCallback callback) {
    if (!callback) {
        mKit->ExitGame();
        return false;
    }
    if (!mKit->HasExitDialog()) return false;
    mExitCallback = std::move(callback);
    mKit->ShowExitDialog();
    return true;
}

}  // namespace zqd
