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

bool mCriticalBugIgnore = false;
List<std::string> mCriticalBugList;
List<std::string> mGameActionQueue;

}  // namespace

void GameMain::WatchLog() {
    // The report waits for the next frame, because the failure may come from the middle of anything.
    LogWritten() += Bind(this, [this](LogLevel level, const std::string& text) {
        if (level != LogLevel::Exception || mIsErrorReportOpen || !mLoggedException.empty()) return;
        mLoggedException = Format("C:{0} ST:{1}", text, CurrentPageName());
    });
}

void GameMain::UnHandledException(const std::string& text) {
    const std::string message = QJX_Text::EllipsisText(text, kLongestReport);
    LogWarning(message);
    if (std::exchange(mIsErrorReportOpen, true)) return;

    const auto request = POPUP_Message::CreatePropertyOk(PlayerText(message).ToString());
    request->m_CallbackParams = {message};
    request->m_DiscardCallback = Bind(this, [this] { mIsErrorReportOpen = false; });
    POPUP_Message::OpenPopupProperty(request, Bind(this, &GameMain::OnPopupException));
}

void GameMain::OnPopupException(int, const ValueList& params) {
    mIsErrorReportOpen = false;
    if (Network::Instance().IsGameConnected()) {
        Network::Instance().DisconnectAll(ErrorCode::ClientException, params[0].ToString() + ">>>" + BugToString(true));
    } else if (!mIsBattleTest) {
        GoToSplash(ErrorCode::ClientDisconnect);
    }
}

std::string GameMain::AddCriticalBug(std::string text) {
    if (!mCriticalBugIgnore) mCriticalBugList.Add(text);
    return text;
}

void GameMain::SetCriticalBugIgnore(bool ignore) {
    mCriticalBugIgnore = ignore;
}

std::string GameMain::BugToString(bool includeActionLog) {
    std::string report;
    for (const std::string& bug : std::exchange(mCriticalBugList, {})) report += bug + "\n";
    if (includeActionLog && !mGameActionQueue.IsEmpty())
        report += Join("->", std::exchange(mGameActionQueue, {})) + "->\n";
    return report;
}

void GameMain::AddGameActionLog(eGAME_ACTION_LOG_TYPE type, const List<std::string>& params) {
    if (mGameActionQueue.Count() > GAME_ACTION_LOG_MAX) mGameActionQueue.RemoveAt(0);
    const std::string entry = Format("[{0}][{1}]", type, HalvTime::REAL_TIME().ToString("mm:ss"));
    mGameActionQueue.Add(params.IsEmpty() ? entry : entry + ":" + Join(",", params));
}

}  // namespace zqd
