/*
 * Runs three checks that involve the player: syncing store purchases, answering another player's
 * PvP request, and offering to download resources that failed to load. Each goes on through
 * routines or popup callbacks after the first call has returned, so its progress sits in members
 * of GameMain. The flags tmpPvPReqeustWait and mIsRecoveryResourceOpened also keep a second
 * request or offer from opening over the first, and must be cleared on whichever path ends it.
 */
#include <filesystem>
#include "base/log.h"
#include "client/network.h"
#include "net/packets/pvp.h"
#include "platform/zqd_iap.h"
#include "player/player_data.h"
#include "shell/game_main.h"
#include "system/save/save_data.h"
#include "system/save/save_main_data.h"
#include "ui/alarm_manager.h"
#include "ui/framework/page_base.h"
#include "ui/framework/popup_manager.h"
#include "ui/framework/popup_message.h"
#include "ui/requests/pvp.h"
#include "ui/requests/title.h"
#include "ui/services/tutorial.h"

namespace zqd {

namespace {

constexpr int kRestoreSeconds = 60;
constexpr int kPingPauseSeconds = 300;

const List<std::string> INBATTLE_PAGES{"PAGE_Battle", "PAGE_RaidRoom"};
const List<std::string> INBATTLE_POPUPS{"POPUP_Progress", "POPUP_BattleResult"};

void AnswerPvPRequest(const G2C_PvPRequestNotify& request, ePvPRequestResult result) {
    C2G_PvPResponse response;
    response.result = result;
    response.pvp_type = request.pvp_type;
    response.req_account_idx = request.req_account_idx;
    response.req_nickname = request.req_nickname;
    Network::Instance().SendPacket(response);
}

}  // namespace

// Returns false, without calling finished, when there is nothing to restore and the caller does
// not force it. True says only that a restore has begun or, with showMessage, that the question
// has been put; the end comes later through finished, which carries no result.
bool GameMain::CheckIAPRestoreSilent(delCheckIAPRestoreFinishHandler finished, bool showMessage, bool isForced) {
    if (!isForced && !ZQDIAP::Instance().HasRestore()) return false;
    if (showMessage) {
        POPUP_Message::OpenPopup("Main_SyncPurchaseConfirm",
                                 Bind(this, [this, finished] { StartIAPRestore(finished); }));
    } else {
        StartIAPRestore(std::move(finished));
    }
    return true;
}

void GameMain::StartIAPRestore(delCheckIAPRestoreFinishHandler finished) {
    LockInput();
    Network::Instance().SetPingCheckEnable(false, kPingPauseSeconds);
    // The handler, deadline and flag are set before the routine and the store call start, because
    // CheckIAPTimeout reads the last two and the result callback ends by running the first.
    mRestoreIAPFinishedHandler = std::move(finished);
    mRestoreTimeoutTime = DateTime::Now().AddSeconds(kRestoreSeconds);
    mRestoreTimeoutCheck = true;
    // A watcher left from an earlier restore would read the new flag and deadline as well, so it
    // is stopped before the new one starts.
    StopRoutines("CheckIAPTimeout");
    StartRoutine(CheckIAPTimeout(), "CheckIAPTimeout");
    ZQDIAP::Instance().DoPurchaseRestore(Bind(this, &GameMain::OnIAPRestoreResult), [](int) {});
}

void GameMain::OnIAPRestoreResult(eInAppPurchaseResult result, const std::string& message) {
    LogWarning(Format("DoPurchaseRestore:{0}/{1}", result, message));
    const bool restored = result == eInAppPurchaseResult::RestroreSuccess;
    AlarmManager::Instance().Show(restored ? "Main_SyncPurchaseFinished" : "Main_SyncPurchaseEmpty");
    // Lets CheckIAPTimeout leave its loop at its next step, so that it does not end the same
    // restore again.
    mRestoreTimeoutCheck = false;
    EndIAPRestore();
}

void GameMain::EndIAPRestore() {
    Network::Instance().SetPingCheckEnable(true, 0);
    UnlockInput();
    mRestoreIAPFinishedHandler.Take()();
}

// Looks once per frame. A restore begun at 12:00:00 is given up on the first frame after 12:01:00,
// unless the store's answer has cleared the flag by then.
Routine GameMain::CheckIAPTimeout() {
    while (mRestoreTimeoutCheck) {
        if (DateTime::Now() > mRestoreTimeoutTime) {
            LogWarning("OnPurchaseSync:Timeout detected!");
            co_return EndIAPRestore();
        }
        co_await NextFrame();
    }
}

void GameMain::PvPRequestNotifyOpen(const G2C_PvPRequestNotify& request) {
    if (const std::optional<ePvPRequestResult> refusal = PvPRefusal()) return AnswerPvPRequest(request, *refusal);
    // Set before the routine starts, so a second request that arrives while the first still waits
    // for a page load is refused as OtherRequest. The request is copied into shared storage
    // because the routine and the popup's callbacks outlive this reference.
    tmpPvPReqeustWait = true;
    StartRoutine(OpenPvPRequest(MakeShared<G2C_PvPRequestNotify>(request)));
}

// Gives the refusal to send at once, or nullopt when the popup may open. The order decides the
// reason: a battle page, even one still loading, counts before a waiting request, so a player in
// PAGE_RaidRoom with another request pending answers InBattle and not OtherRequest.
std::optional<ePvPRequestResult> GameMain::PvPRefusal() const {
    const auto is_open = [](const std::string& name) { return PopupManager::Instance().IsAlreadyOpen(name); };
    if (PlayerData::Instance().NeedForcedDialogue(eFORCED_DIALOGUE_TYPE::BasicGuide) || Tutorial::Current().IsShow()) {
        return ePvPRequestResult::RejectTimeout;
    }
    if ((mCurrentPage && !mCurrentPage->PvPAvailable()) || INBATTLE_PAGES.Contains(CurrentPageName()) ||
        INBATTLE_PAGES.Contains(mLoadingPageName)) {
        return ePvPRequestResult::InBattle;
    }
    if (is_open("POPUP_PvPBattle") || tmpPvPReqeustWait) return ePvPRequestResult::OtherRequest;
    if (INBATTLE_POPUPS.Exists(is_open)) return ePvPRequestResult::InBattle;
    return std::nullopt;
}

Routine GameMain::OpenPvPRequest(Shared<G2C_PvPRequestNotify> request) {
    while (HasPendingPageLoad()) co_await NextFrame();

    // The popup answers the challenger once it has begun.
    const auto has_begun = MakeShared<bool>(false);
    // Runs both when the popup is answered and when it is discarded, and makes room for the next
    // request. A popup discarded before it was created has sent no answer, so the refusal goes out
    // from here.
    const Action end = Bind(this, [this, request, has_begun] {
        tmpPvPReqeustWait = false;
        if (!*has_begun) AnswerPvPRequest(*request, ePvPRequestResult::RejectTimeout);
    });
    const auto popup = MakeShared<PopupPvPBattleProperty>();
    popup->m_OpenType = PopupPvPBattleProperty::eOpenType::Response;
    popup->m_PvPType = request->pvp_type;
    popup->m_TargetAccountIdx = request->req_account_idx;
    popup->m_TargetNickname = request->req_nickname;
    popup->m_WaitTimeoutSeconds = request->wait_timeout_seconds;
    popup->m_CreatedCallback = Unowned([has_begun](Ref<PopupBase>) { *has_begun = true; });
    popup->m_DiscardCallback = end;
    popup->m_Callback = Bind(this, [this, end](int button) {
        end();
        if (button == kYes) LoadPage("PAGE_Battle");
    });
    PopupManager::Instance().OpenPopup(popup);
}

void GameMain::OnAssetbundleLoadFailed(const std::string& path) {
    // Noted before the checks, so the path is recorded even when no offer is made.
    SaveMainData::Instance().SetAssetbundleFailedList(path);
    if (!mRecoveryResourceEnabled || !SaveData::Instance().RecoveryResourceDirect() || mIsRecoveryResourceOpened)
        return;
    mIsRecoveryResourceOpened = true;
    const bool hidden = Tutorial::Current().IsShow();
    if (hidden) Tutorial::Current().HideCurrentDialogue();

    const auto on_answer = [this, hidden](int button) {
        if (button != kYes) {
            return OpenRecoveryPopup(POPUP_Message::CreatePropertyOk("POPUP_Download_ResourceRecoveryCancel"),
                                     Bind(this, [this, hidden] { EndRecovery(hidden, false); }));
        }
        const auto download = MakeShared<PopupDownloadProperty>();
        download->m_Recovery = true;
        download->m_PopupBlockAlpha = 0.5f;
        OpenRecoveryPopup(download, Bind(this, [this, hidden] { EndRecovery(hidden, true); }));
    };
    const auto offer = POPUP_Message::CreatePropertyCancelOk();
    // The player reads only the stem of the path: "ui/hero_01.bundle" is shown as "hero_01".
    offer->m_Message = GlobalData::GetLocalizeText("POPUP_Download_ResourceRecoveryConfirm",
                                                   std::filesystem::path(path).stem().string());
    OpenRecoveryPopup(offer, Bind(this, on_answer));
}

void GameMain::OpenRecoveryPopup(const Shared<PopupProperty>& request, delegatePopupCallback callback) {
    request->m_Callback = std::move(callback);
    // A discarded popup does not reach EndRecovery, so the flag is cleared here too; otherwise no
    // later failure would bring up an offer.
    request->m_DiscardCallback = Bind(this, [this] { mIsRecoveryResourceOpened = false; });
    PopupManager::Instance().OpenPopup(request);
}

void GameMain::EndRecovery(bool dialogueHidden, bool recovered) {
    mIsRecoveryResourceOpened = false;
    // Only a finished download on PAGE_Main reloads the page. After a refusal, or on another page,
    // just the flag and the hidden dialogue are put back.
    const bool reloads = recovered && CurrentPageName() == "PAGE_Main";
    if (dialogueHidden) Tutorial::Current().ReShowCurrentDialogue(reloads);
    if (reloads) LoadPage("PAGE_PageRelay", {"PAGE_Main"});
}

}  // namespace zqd
