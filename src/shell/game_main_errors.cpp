/*
 * Turns an exception into a report that the player confirms, and then takes the game back to a
 * known state. WatchLog keeps the text of a logged exception in mLoggedException,
 * UnHandledException shows a report, and OnPopupException leaves the session once it is confirmed.
 * The last methods pass their calls on to BugReport.
 */
#include "base/guards.h"
#include "base/log.h"
#include "base/text.h"
#include "client/network.h"
#include "qjlib/qjx_text.h"
#include "shell/game_main.h"
#include "system/halv_time.h"
#include "ui/framework/popup_message.h"

namespace zqd {

namespace {

constexpr int kLongestReport = 2048;

}  // namespace

void GameMain::WatchLog() {
    // The report waits for the next frame, because the failure may come from the middle of anything.
    LogWritten() += Bind(this, [this](LogLevel level, const std::string& text) {
        // The first exception is the one kept: later ones are dropped while it waits or while a
        // report is open.
        if (level != LogLevel::Exception || mIsErrorReportOpen || !mLoggedException.empty()) return;
        mLoggedException = Format("C:{0} ST:{1}", text, CurrentPageName());
    });
}

void GameMain::UnHandledException(const std::string& text) {
    const std::string message = QJX_Text::EllipsisText(text, kLongestReport);
    LogWarning(message);
    // Sets the flag and reads its old value in one step, so a second exception is logged but opens
    // no second popup.
    if (std::exchange(mIsErrorReportOpen, true)) return;

    const auto request = POPUP_Message::CreatePropertyOk(PlayerText(message).ToString());
    // OnPopupException reads params[0] without a check, so this list must hold the message.
    request->m_CallbackParams = {message};
    request->m_DiscardCallback = Bind(this, [this] { mIsErrorReportOpen = false; });
    POPUP_Message::OpenPopupProperty(request, Bind(this, &GameMain::OnPopupException));
}

void GameMain::OnPopupException(int, const ValueList& params) {
    mIsErrorReportOpen = false;
    // With a game connection, the report goes out as the reason for the disconnect. Without one,
    // the game returns to the splash page, except in a battle test.
    if (Network::Instance().IsGameConnected()) {
        Network::Instance().DisconnectAll(ErrorCode::ClientException, params[0].ToString() + ">>>" + BugToString(true));
    } else if (!mIsBattleTest) {
        GoToSplash(ErrorCode::ClientDisconnect);
    }
}

std::string GameMain::AddCriticalBug(std::string text) {
    return BugReport::AddCriticalBug(std::move(text));
}

void GameMain::SetCriticalBugIgnore(bool ignore) {
    BugReport::SetCriticalBugIgnore(ignore);
}

std::string GameMain::BugToString(bool includeActionLog) {
    return BugReport::BugToString(includeActionLog);
}

void GameMain::AddGameActionLog(eGAME_ACTION_LOG_TYPE type, const List<std::string>& params) {
    BugReport::AddGameActionLog(type, params);
}

}  // namespace zqd
