/*
 * Forwards the game's sign-in, payment and exit requests to the channel's kit. Init comes first,
 * since it registers the handler as the kit's listener. Logout leads back to the title, and an
 * account switch is handed to the shell.
 */
#include "platform/gvf_quick_sdk_handler.h"

#include "base/checked.h"
#include "base/format.h"
#include "base/log.h"
#include "system/shell.h"

namespace zqd {

namespace {

void ReturnToTitle() {
    Shell::Current().GoToTitle(VRL::DisconnectErrorCode::ClientDisconnect);
}

}  // namespace

void GVFQuickSDKHandler::Init() {
    mProductCode.reset();
    mKit->SetListener(this);
}

std::string GVFQuickSDKHandler::GetProductCode() {
    if (!mProductCode) {
        // Set before the read, so a read that fails leaves an empty code cached until the next
        // Init.
        mProductCode = "";
        LogFailures([this] { mProductCode = mKit->ConfigValue("product_code"); });
    }
    return mProductCode.value();
}

void GVFQuickSDKHandler::Login(delLoginCallback callback) {
    if (!mInitSuccess) return callback(0, std::nullopt, "Init failed!");
    // Stored before the call, because a kit may answer inside Login, as LocalChannel does.
    mLoginCallback = std::move(callback);
    mKit->Login();
}

void GVFQuickSDKHandler::onLogoutSuccess() {
    ReturnToTitle();
}

void GVFQuickSDKHandler::onSwitchAccountSuccess(const ChannelUser& user) {
    mAutoLoginInfo = user;
    Shell::Current().ConfirmAccountSwitch();
}

void GVFQuickSDKHandler::Pay(const ChannelOrder& order, const ChannelRole& role, delPayCallback callback) {
    mPayCallback = std::move(callback);
    mKit->Pay(order, role);
}

bool GVFQuickSDKHandler::DoExit(delExitCallback callback) {
    if (!callback) {
        mKit->ExitGame();
        return false;
    }
    // The callback is dropped here; false leaves the exit to the caller.
    if (!mKit->HasExitDialog()) return false;
    mExitCallback = std::move(callback);
    mKit->ShowExitDialog();
    return true;
}

}  // namespace zqd
