/*
 * Runs the patch from start to finish behind a progress popup. Begin lets go of skins, sounds and
 * bundles, initialises the game if that is still to do, asks for storage permission on Android,
 * then fetches the patch list and the files through ZQDPatch. ZQDPatch answers through callbacks:
 * one for the list, one for progress, one for the download size and one for the end. Errors lead
 * to message popups whose answers retry, go on without the patch or quit. Whichever way the popup
 * ends, TakeUpReleased loads again what Begin released, once for each release.
 */
#include "title/popup_download.h"

#include <cmath>
#include <string_view>

#include <optional>

#include "base/format.h"
#include "client/patch/patch_notice_info.h"
#include "client/patch/patch_waiting_info.h"
#include "client/patch/zqd_patch.h"
#include "engine/device/device_facts.h"
#include "engine/scene/describe.h"
#include "engine/scene/time.h"
#include "engine/toolkit/controls/ui_progress_bar.h"
#include "engine/toolkit/ui_label.h"
#include "engine/tween/ui_tweens.h"
#include "platform/qjn_system.h"
#include "qjlib/engine/qjui_image_loader.h"
#include "qjlib/qjx_text.h"
#include "shell/game_main.h"
#include "system/app_settings.h"
#include "system/bundles/skin_manager.h"
#include "system/bundles/zqd_bundle_manager.h"
#include "system/global_data.h"
#include "system/localize_text.h"
#include "system/save/save_main_data.h"
#include "ui/alarm_manager.h"
#include "ui/anim/sound_manager.h"
#include "ui/anim/wait_event_delegate.h"
#include "ui/framework/popup_manager.h"
#include "ui/framework/popup_message.h"

namespace zqd {

ZQD_DESCRIBE(POPUP_Download) {
    ZQD_FIELDS(m_Frame, m_InfoText, m_PatchProgress, m_ProgressText, m_PatchApplyProgress, m_ApplyProgressText,
               m_WaitingImageFrame, m_WaitingImageLoader, mStep0, mStep1, mStep2, mStep3, mStep4, mStep5);
}

namespace {

constexpr float kFade = 0.2f;

// Sets the starting alpha at once, so that no frame shows the widget at its old alpha. The tween
// is returned so that the caller can hang its next step on on_finished_once.
Ref<TweenAlpha> Fade(const Ref<UIWidget>& widget, float from, float to) {
    widget->SetAlpha(from);
    return TweenAlpha::Begin(&widget->Object(), kFade, to);
}

// A whole percentage counts only what is done, so that it reads 100 once all is there and not a moment before.
std::string Percent(float value, const char* format = "P0") {
    // Other formats, such as the P1 of the apply bar, pass through without the rounding down.
    if (std::string_view(format) != "P0") return ToText(value, format);
    // Rounds down before formatting: 0.996 becomes 99.6, then 99, and is formatted from 0.99. The
    // 1e-6 lifts a float that lies just under its decimal: 0.29f times 100 is about 28.9999992 and
    // would otherwise read 28.
    return ToText(std::floor(static_cast<double>(value) * 100 + 1e-6) / 100, format);
}

}  // namespace

// Packs the arguments into the property that the popup later reads as mProp: m_Recovery goes to
// the patch's Begin and steers the question about missing files, and init_callback is called once
// DoGameInit is through.
void POPUP_Download::OpenPopup(bool recovery, float block_alpha, delegatePopupCallback callback,
                               delegatePopupCallback init_callback) {
    const auto request = MakeShared<PopupDownloadProperty>();
    request->m_Callback = std::move(callback);
    request->m_Recovery = recovery;
    request->m_PopupBlockAlpha = block_alpha;
    request->init_callback = std::move(init_callback);
    PopupManager::Instance().OpenPopup(request);
}

void POPUP_Download::Init(int addedPanelDepth, const Shared<PopupProperty>& property) {
    mPackagePopupCheckIgnore = true;
    mWebViewCheckIgnore = true;
    m_CloseWhenFrameOutside = false;
    PopupBase::Init(addedPanelDepth, property);
    // The frame stays invisible until Open fades it in.
    m_Frame->SetAlpha(0);
    m_InfoText->SetText("POPUP_Download_CheckPatch");
    m_ProgressText->SetText("POPUP_Download_Percent", {Percent(0)});
    m_PatchProgress->SetValue(0);
    m_PatchApplyProgress->SetValue(0);
    m_ApplyProgressText->SetText("");
    m_WaitingImageFrame->SetAlpha(0);
}

void POPUP_Download::UnInit() {
    // Ends the loop of DoPathWaitingImagePlay, which tests this flag once a frame.
    mWaitingPlaying = false;
    // No worker may outlive the entries that it writes into.
    ZQDPatch::Instance().StopAll();
    // Closed before the patch ended, as by a page change: the screens get back what the popup let go of, from the
    // bundles as they are. One that the patch had yet to fetch is missing, not damaged: it is noted for the next
    // patch, and no recovery is offered for it.
    {
        // The handler is static and so shared with the rest of the game. It is swapped only around
        // the reload and put back straight after; left in place, it would go on noting later load
        // failures instead of passing them to the usual handler.
        const ZQDBundleManager::OnLoadFailedDelegate handler =
            std::exchange(ZQDBundleManager::m_OnLoadFailedHandler,
                          [](const std::string& path) { SaveMainData::Instance().SetAssetbundleFailedList(path); });
        // After a normal finish this does nothing, because OnFinishFaded has already taken the
        // resources up and lowered mReleased.
        TakeUpReleased();
        ZQDBundleManager::m_OnLoadFailedHandler = handler;
    }
    m_WaitingImageLoader->UnSet();
    PopupBase::UnInit();
}

void POPUP_Download::Open(const Shared<WaitEventDelegate>& wait, const Ref<SceneObject>& parent) {
    PopupBase::Open(wait, parent);
    // Whoever waits on the opening is released when the fade ends, not when it starts.
    const Ref<TweenAlpha> fade = Fade(m_Frame, 0, 1);
    if (wait) fade->on_finished_once += wait->GetCallback();
    // Reset here and not in Begin, so a retry that starts over through Begin keeps the count.
    mDownloadRetryCount = 0;
}

// Also the way back for a retry after a failed patch list or a patch notice, so everything it does
// must bear being repeated: the bars return to zero and the bundles are released again.
void POPUP_Download::Begin() {
    PopupBase::Begin();
    m_ProgressText->SetText("POPUP_Download_Percent", {Percent(0)});
    m_PatchProgress->SetValue(0);
    m_PatchApplyProgress->SetValue(0);
    m_ApplyProgressText->SetText("");

    // Nothing may keep a bundle file open while the patch replaces it.
    if (const Ref<SkinManager> skins = SkinManager::Find()) skins->ClearSkin();
    if (const Ref<SoundManager> sounds = SoundManager::Find()) sounds->Clear();
    ZQDBundleManager::DestroyAll();
    // Tells TakeUpReleased that there is something to load again, both on a normal finish and on
    // an early UnInit.
    mReleased = true;

    // With the game already initialised, DoGameInit is skipped and init_callback is not called.
    if (GameMain::Instance().IsGameInit()) return CheckPermission();
    m_InfoText->SetText("POPUP_Download_GameInitProgress");
    StartRoutine(DoGameInit(), "DoGameInit");
}

Routine POPUP_Download::DoGameInit() {
    OnGameInitProgress(0);
    co_await NextFrame();
    // The initialisation is stepped by hand, one step a frame, so that the progress it reports can
    // be drawn between steps.
    const Routine init = GameMain::Instance().GameInit(Bind(this, &POPUP_Download::OnGameInitProgress), true);
    while (init.Step()) co_await NextFrame();
    OnGameInitProgress(100);
    // The opener hears of the finished initialisation before the permission check and the patch
    // begin.
    mProp->init_callback(0, {});
    CheckPermission();
}

// Takes a percentage from 0 to 100 and turns it into a share: 50 gives 0.5, which fills half of
// the main bar. The lower bar has nothing to report in this phase and stands full.
void POPUP_Download::OnGameInitProgress(int percent) {
    const float share = static_cast<float>(percent) * 0.01f;
    m_ProgressText->SetText("POPUP_Download_Percent", {Percent(share)});
    m_PatchProgress->SetValue(share);
    m_PatchApplyProgress->SetValue(1);
    m_ApplyProgressText->SetText("");
}

void POPUP_Download::CheckPermission() {
    m_InfoText->SetText("POPUP_Download_CheckPatch");
    // Other platforms have no such permission to ask for and go straight to the patch.
    if (AppSettings::Current().platform != RuntimePlatform::Android) return DoPatchBegin();
    QJN_System::Instance().CheckPermission(
        false, {}, {"android.permission.WRITE_EXTERNAL_STORAGE", "android.permission.READ_EXTERNAL_STORAGE"},
        Bind(this, [this](QJN_System::eCheckPermissionResult result) {
            ExternalPermissionChecked(static_cast<int>(result));
        }));
}

// Carries the answer out of the platform's callback into a routine of this popup. It serves the
// first request and the repeated one alike.
void POPUP_Download::ExternalPermissionChecked(int result) {
    StartRoutine(AfterEndOfFrame(result), "ExternalPermissionChecked");
}

// A denied permission never stops the patch.
Routine POPUP_Download::AfterEndOfFrame(int result) {
    co_await EndOfFrame();
    using Result = QJN_System::eCheckPermissionResult;
    if (result == static_cast<int>(Result::Denied)) {
        AlarmManager::Instance().Show("Main_PermissionDeny_EXTERNAL_SHORT");
        co_return DoPatchBegin();
    }
    // Any result but NeedRational goes on to the patch. NeedRational first explains the need: yes
    // asks the system again, and that answer comes back through ExternalPermissionChecked, so the
    // explanation can appear more than once; no shows the short notice and patches all the same.
    if (result != static_cast<int>(Result::NeedRational)) co_return DoPatchBegin();
    POPUP_Message::OpenNoYesPopup(
        "Main_PermissionRationale_EXTERNAL_SHORT", Bind(this, [this](int button) {
            if (button == kYes) {
                QJN_System::Instance().CheckPermission(
                    true, {}, {"android.permission.WRITE_EXTERNAL_STORAGE", "android.permission.READ_EXTERNAL_STORAGE"},
                    Bind(this, [this](QJN_System::eCheckPermissionResult again) {
                        ExternalPermissionChecked(static_cast<int>(again));
                    }));
                return;
            }
            AlarmManager::Instance().Show("Main_PermissionDeny_EXTERNAL_SHORT");
            DoPatchBegin();
        }));
}

void POPUP_Download::DoPatchBegin() {
    StartRoutine(RunPatchList(), "DoPatchBegin");
}

Routine POPUP_Download::RunPatchList() {
    // OnPatchInfoDownloadCallback is called with progress as well as with the outcome, and it is
    // that callback, not this routine, that starts the next step.
    co_await ZQDPatch::Instance().Begin(mProp->m_Recovery, Bind(this, &POPUP_Download::OnPatchInfoDownloadCallback));
}

void POPUP_Download::OnPatchInfoDownloadCallback(bool bComplete, float progress, const std::string& error) {
    // Three cases come through here: not complete without an error is progress, not complete with
    // an error is a failure, and complete goes on to the checks below.
    if (!bComplete && error.empty()) {
        m_InfoText->SetText("POPUP_Download_CheckPatch");
        // The list fills only the first share of the bar: with mStep0 at 0.1, a list half fetched
        // shows 5 %.
        m_PatchProgress->SetValue(progress * mStep0);
        m_ProgressText->SetText("POPUP_Download_Percent", {Percent(progress * mStep0)});
        return;
    }
    if (!bComplete) {
        std::string message = GlobalData::GetLocalizeText("POPUP_Download_DownloadError");
        // The technical error is added only while there is a network; without one, the general
        // message already says enough.
        if (DeviceFacts::Reachability() != NetworkReachability::NotReachable)
            message = Format("{0}\n({1})", message, error);
        // The list has no partial retry: the answer runs Begin again from the top.
        POPUP_Message::OpenPopup(false, message, {PopupMessageButton(0, "POPUP_Retry", true)},
                                 Bind(this, [this](int) { Begin(); }));
        return;
    }

    const ZQDPatch& patch = ZQDPatch::Instance();
    // A newer client stops the patch here. The popup's one button opens the link and quits, so the
    // files are not fetched for a client that must be replaced. Without a link the patch goes on.
    if (patch.ClientVersion() && *patch.ClientVersion() > GlobalData::VERSION() && !patch.ClientLink().empty()) {
        const std::string link = patch.ClientLink();
        POPUP_Message::OpenPopup(false, GlobalData::GetLocalizeText(patch.ClientDownloadMessage()),
                                 {PopupMessageButton(0, "ico_ok", "POPUP_Update", true)}, Bind(this, [this, link](int) {
                                     // Only a web address is opened, and never through a shell.
                                     DeviceFacts::OpenURL(link);
                                     QuitApplication();
                                 }));
        return;
    }
    // A recovery is itself the search for missing files, so it does not ask and goes straight to
    // the download.
    if (!mProp->m_Recovery && patch.CheckFileListNotExist()) {
        POPUP_Message::OpenPopup(
            false, "POPUP_Download_DownloadErrorNotFoundFile",
            {PopupMessageButton(kNo, "POPUP_Cancel", true), PopupMessageButton(kYes, "POPUP_OK", true)},
            Bind(this, &POPUP_Download::OnMissingFileAnswer));
        return;
    }
    StartPatchDownload(progress);
}

// Yes downloads, with 1 as the progress because the list is complete. No finishes as if the patch
// had succeeded, unless the patch is forced; then a second warning leaves the choice between
// downloading and quitting.
void POPUP_Download::OnMissingFileAnswer(int button) {
    if (button == kYes) return StartPatchDownload(1);
    if (!ZQDPatch::Instance().RequireForced()) return OnPatchCompleteCallback({}, false);
    POPUP_Message::OpenCancelOkPopup(false, "POPUP_Download_DownloadCancelWarning", Bind(this, [this](int answer) {
                                         if (answer == kYes) return StartPatchDownload(1);
                                         QuitApplication();
                                     }));
}

void POPUP_Download::StartPatchDownload(float progress) {
    // A notice takes the place of the download: its answers either start over through Begin or
    // open its page, and neither starts RunPatchFiles.
    if (ZQDPatch::Instance().GetNotice()) {
        OpenNoticeInfo();
    } else {
        StartRoutine(RunPatchFiles(), "StartPatchDownload");
    }
    SetSteps();
    // The 0.1 is the same share that SetSteps gives to mStep0, so a finished list leaves the bar
    // at 10 %, where the files' share begins.
    m_PatchProgress->SetValue(progress * 0.1f);
    m_ProgressText->SetText("POPUP_Download_Percent", {Percent(progress * 0.1f)});
}

Routine POPUP_Download::RunPatchFiles() {
    co_await ZQDPatch::Instance().CheckPatchInfo(Bind(this, &POPUP_Download::OnPatchProgressCallback),
                                                 Bind(this, &POPUP_Download::OnPatchCompleteCallback),
                                                 Bind(this, &POPUP_Download::CheckDownloadFileSize));
}

// Unlike RunPatchFiles, this passes no size callback, and it reports through the same progress and
// completion callbacks.
Routine POPUP_Download::RunRetry() {
    co_await ZQDPatch::Instance().RetryDownload(Bind(this, &POPUP_Download::OnPatchProgressCallback),
                                                Bind(this, &POPUP_Download::OnPatchCompleteCallback));
}

// Shares out the bar: mStep0 for the list, mStep1 and mStep2 for downloading and applying the
// first full patch, mStep3 and mStep4 for the second, mStep5 for the single files. Each case must
// add up to 1, or the bar would stop short or hit its end early: 0.1 + 4 × 0.15 + 0.3, 0.1 + 3 ×
// 0.3, and 0.1 + 0.9. Shares of full patches that do not take place are zero.
void POPUP_Download::SetSteps() {
    const ZQDPatch& patch = ZQDPatch::Instance();
    mStep0 = 0.1f;
    if (patch.IsFullPatch() && patch.IsCommonFullPatch()) {
        mStep1 = mStep2 = mStep3 = mStep4 = 0.15f;
        mStep5 = 0.3f;
    } else if (patch.IsCommonFullPatch()) {
        mStep1 = mStep2 = 0;
        mStep3 = mStep4 = mStep5 = 0.3f;
    } else {
        mStep1 = mStep2 = mStep3 = mStep4 = 0;
        mStep5 = 0.9f;
    }
}

void POPUP_Download::OpenNoticeInfo() {
    const Shared<PatchNoticeInfo> notice = ZQDPatch::Instance().GetNotice();
    POPUP_Message::Buttons buttons = {PopupMessageButton(0, "POPUP_Retry", true)};
    const std::string url = notice->Url();
    // The button to the notice's page is offered only if there is an address to open.
    if (!url.empty()) buttons.Add(PopupMessageButton(1, "POPUP_GoNotice", false));
    POPUP_Message::OpenPopup(false, notice->Message(), buttons, Bind(this, [this, url](int button) {
                                 if (button == 0) return Begin();
                                 GameMain::Instance().OpenURLText(url);
                             }));
}

void POPUP_Download::CheckDownloadFileSize(int64_t size, bool show_alert) {
    // Raised before the branches, since each of them ends in OnSizeAnswer, which lowers it again
    // when the download may go on.
    ZQDPatch::Instance().SetWaitDownload(true);
    if (!show_alert) return OnSizeAnswer(kYes);
    // After a retry the player is not asked about the size again. The 2 stands for going on
    // without a question, and unlike yes it does not start the waiting pictures.
    if (mDownloadRetryCount != 0) return OnSizeAnswer(2);
    POPUP_Message::OpenPopup(false,
                             GlobalData::GetLocalizeText("POPUP_Download_WifiWarning", QJX_Text::GetByteSize(size)),
                             {PopupMessageButton(kNo, "ico_cancel", "POPUP_Close", true),
                              PopupMessageButton(kYes, "ico_ok", "POPUP_OK", true)},
                             Bind(this, &POPUP_Download::OnSizeAnswer));
}

void POPUP_Download::OnSizeAnswer(int button) {
    if (button != kYes && button != 2) return QuitApplication();
    ZQDPatch::Instance().SetWaitDownload(false);
    // mWaitingPlaying keeps a second yes from starting another loop over the same pictures.
    if (button == kYes && ZQDPatch::Instance().GetWaitingInfo() && !mWaitingPlaying) {
        StartRoutine(DoPathWaitingImagePlay(), "DoPathWaitingImagePlay");
    }
}

// Shows the pictures in turn, each for its own ShowTime, and starts again with the first after the
// last. The loop runs until DoFinish or UnInit lowers mWaitingPlaying.
Routine POPUP_Download::DoPathWaitingImagePlay() {
    const Shared<PatchWaitingInfo> info = ZQDPatch::Instance().GetWaitingInfo();
    if (!info || info->ValueDataList().IsEmpty()) co_return;
    const List<PatchWaitingInfo::WaitValueData> items = info->ValueDataList();
    m_WaitingImageFrame->Object().SetActive(true);
    m_WaitingImageFrame->SetAlpha(1);
    // Set only after the list has proved not to be empty, so that DoFinish does not fade a frame
    // that was never shown.
    mWaitingPlaying = true;
    _tmpWaitingTime = 0;
    int index = 0;
    int current = -1;
    float show_time = 0;
    while (mWaitingPlaying) {
        // Unscaled time keeps the pictures changing whatever the game's time scale is.
        _tmpWaitingTime += Time::UnscaledDelta();
        // A current of -1 makes the first pass show a picture at once instead of waiting.
        if (current < 0 || _tmpWaitingTime >= show_time) {
            _tmpWaitingTime = 0;
            if (index >= items.Count()) index = 0;
            current = index++;
            show_time = items[current].ShowTime();
            const std::string url = items[current].GetURL();
            // A list with a single picture comes round to the same address each time; the test
            // spares it from being unloaded and set up again.
            if (m_WaitingImageLoader->ImageTag() != url) {
                m_WaitingImageLoader->UnSet();
                m_WaitingImageLoader->Setup(url, url, GlobalData::WebImageSavePath(PATCH_WAITING_PATH, url));
            }
        }
        co_await NextFrame();
    }
}

void POPUP_Download::ShowPercent(LocalizeText& text, const std::string& key, float value, const std::string& suffix) {
    text.SetText(key, {Percent(value), suffix});
}

// Draws both bars and their texts from one report. A full patch index of 1 or more means a full
// patch, 1 being the first and any higher one the second; otherwise the report is about a recovery
// check or single files. The main bar shows the whole patch, the lower bar only the progress of
// the current item.
void POPUP_Download::OnPatchProgressCallback(int count, int total_count, float progress, int is_full_patch_idx,
                                             eZQDPatch_ApplyState state, int64_t total_download_size,
                                             int64_t downloaded_size, bool show_download_text) {
    std::string suffix;
    // Beside the bytes, the percentage is that of the bytes, and the files' share of the bar follows them too: a
    // count of files would say 36 % of a download whose first file holds nearly all of its bytes, and the list's own
    // share of the bar would say 10 % before a byte has come.
    std::optional<float> bytes;
    if (state != eZQDPatch_ApplyState::RecoveryCheck && show_download_text) {
        suffix =
            Format(" ({0}/{1})", QJX_Text::GetByteSize(downloaded_size), QJX_Text::GetByteSize(total_download_size));
        // With a total of zero, bytes stays empty: nothing is divided by zero, and the texts and
        // the bar fall back on the counts. The division is done in double because large byte
        // counts do not fit a float exactly.
        if (total_download_size > 0) {
            bytes = std::clamp(
                static_cast<float>(static_cast<double>(downloaded_size) / static_cast<double>(total_download_size)),
                0.0f, 1.0f);
        }
    }
    const auto shown = [&](float value) { return bytes.value_or(value); };
    float overall = 0;
    if (is_full_patch_idx >= 1) {
        m_InfoText->SetText("POPUP_Download_FullPatch");
        const float ratio = total_count > 0 ? static_cast<float>(count) / static_cast<float>(total_count) : 0;
        // A count of files means that the full patch is being applied; without one it is still
        // downloading, and progress alone gives the share.
        if (total_count >= 1) {
            ShowPercent(*m_ProgressText, "POPUP_Download_Apply", shown(ratio), suffix);
            // The count is used whole here. With every full-patch step at 0.15, 3 of 4 files give
            // 0.1 + 0.15 + 0.75 × 0.15 = 0.3625 for the first patch and 0.55 + 0.1125 = 0.6625 for
            // the second.
            overall = is_full_patch_idx == 1 ? mStep0 + mStep1 + ratio * mStep2
                                             : mStep0 + mStep1 + mStep2 + mStep3 + ratio * mStep4;
        } else {
            overall =
                is_full_patch_idx == 1 ? mStep0 + mStep1 * progress : mStep0 + mStep1 + mStep2 + mStep3 * progress;
            ShowPercent(*m_ProgressText, "POPUP_Download_Downloading", shown(progress), suffix);
        }
    } else if (state == eZQDPatch_ApplyState::RecoveryCheck) {
        // The check has the whole bar to itself, without the steps. The count includes the item in
        // hand, hence the minus one: item 2 of 4, half done, gives (1 + 0.5) / 4 = 0.375 and reads
        // 37 %. With nothing to check the bar is full.
        overall = total_count > 0 ? (static_cast<float>(count - 1) + progress) / static_cast<float>(total_count) : 1;
        m_InfoText->SetText("POPUP_Download_CheckPatch");
        ShowPercent(*m_ProgressText, "POPUP_Download_Downloading", overall);
    } else {
        const float files =
            total_count >= 1 ? (static_cast<float>(count - 1) + progress) / static_cast<float>(total_count) : 1;
        // Bytes, where known, replace the files' share. With mStep5 at 0.9 and 90 of 100 bytes
        // loaded, the bar stands at 0.1 + 0.9 × 0.9 = 0.91 while the text reads 90 %, matching the
        // sizes beside it.
        overall = mStep0 + mStep1 + mStep2 + mStep3 + mStep4 + shown(std::clamp(files, 0.0f, 1.0f)) * mStep5;
        const bool applying = state == eZQDPatch_ApplyState::Apply || state == eZQDPatch_ApplyState::ApplyFinished;
        m_InfoText->SetText(applying ? "POPUP_Download_StateApply" : "POPUP_Download_StateUpdate");
        ShowPercent(*m_ProgressText, applying ? "POPUP_Download_Apply" : "POPUP_Download_Downloading", shown(overall),
                    suffix);
    }
    // Clamped because the steps are floats, whose sum may come out slightly above 1.
    m_PatchProgress->SetValue(std::clamp(overall, 0.0f, 1.0f));
    m_PatchApplyProgress->SetValue(progress);
    m_ApplyProgressText->SetText(state == eZQDPatch_ApplyState::RecoveryCheck ? std::string()
                                                                              : Percent(progress, "P1"));
}

// An empty error means success. A full disk is told by its prefix, which is cut off so that only
// the detail reaches the message, and it can only be answered by quitting, as a retry would meet
// the same full disk.
void POPUP_Download::OnPatchCompleteCallback(const std::string& error, bool retry_require) {
    if (error.empty()) return DoFinish();
    if (error.starts_with(ZQDPatch::DISKFULL_PREFIX)) {
        const std::string detail = error.substr(std::string_view(ZQDPatch::DISKFULL_PREFIX).size());
        POPUP_Message::OpenPopup(false, GlobalData::GetLocalizeText("POPUP_Download_DiskFullException", detail),
                                 {PopupMessageButton(0, "ico_ok", "POPUP_OK", true)},
                                 Bind(this, [this](int) { QuitApplication(); }));
        return;
    }
    // The button to give up appears only after at least one retry, and not when the patch insists
    // on one. A first failure offers Retry alone.
    if (mDownloadRetryCount != 0 && !retry_require) {
        POPUP_Message::OpenPopup(false, "POPUP_Download_DownloadErrorConfirm",
                                 {PopupMessageButton(1, "ico_cancel", "POPUP_Close", true),
                                  PopupMessageButton(0, "ico_ok", "POPUP_Retry", true)},
                                 Bind(this, &POPUP_Download::OnFailureAnswer));
        return;
    }
    POPUP_Message::OpenPopup(false, "POPUP_Download_DownloadError",
                             {PopupMessageButton(0, "ico_ok", "POPUP_Retry", true)},
                             Bind(this, &POPUP_Download::OnFailureAnswer));
}

void POPUP_Download::OnFailureAnswer(int button) {
    if (button == 0) {
        ++mDownloadRetryCount;
        StartRoutine(RunRetry(), "RetryDownload");
        return;
    }
    // A patch that is not forced may be given up: the failed file is deleted and the popup
    // finishes as usual. A forced one asks once more, and there the choice is to retry or to quit.
    if (!ZQDPatch::Instance().RequireForced()) {
        ZQDPatch::Instance().DeleteFailedFile();
        return DoFinish();
    }
    POPUP_Message::OpenCancelOkPopup(false, "POPUP_Download_DownloadCancelWarning",
                                     Bind(this, &POPUP_Download::OnCancelWarningAnswer));
}

void POPUP_Download::OnCancelWarningAnswer(int button) {
    if (button != kYes) return QuitApplication();
    // Counted like any other retry, so a further failure offers the way out again and the size
    // question stays away.
    ++mDownloadRetryCount;
    StartRoutine(RunRetry(), "RetryDownload");
}

void POPUP_Download::DoFinish() {
    // Several answers and callbacks can lead here. The flag lets only the first through, so that
    // the closing fade and its callback are set up once.
    if (mFinishing) return;
    mFinishing = true;
    if (mWaitingPlaying) {
        mWaitingPlaying = false;
        // Fades from the alpha the frame has now, so that it does not jump.
        Fade(m_WaitingImageFrame, m_WaitingImageFrame->Alpha(), 0);
    }
    ZQDPatch::Instance().Clear();
    m_PatchProgress->SetValue(1);
    m_ProgressText->SetText("POPUP_Download_Percent", {Percent(1)});
    m_PatchApplyProgress->SetValue(1);
    m_ApplyProgressText->SetText("");
    // The popup closes only when the fade is over; OnFinishFaded does the rest.
    Fade(m_Frame, 1, 0)->on_finished_once += Bind(this, &POPUP_Download::OnFinishFaded);
}

void POPUP_Download::OnFinishFaded() {
    SetDefaultPlaySoundWhenClosed(false);
    // Before the close, so that the reload comes after the patch has replaced the files, and the
    // UnInit that follows finds mReleased already lowered.
    TakeUpReleased();
    CloseWith(0);
}

void POPUP_Download::TakeUpReleased() {
    // Reads and lowers the flag in one step, so a second call, as from UnInit, returns at once
    // instead of loading everything twice.
    if (!std::exchange(mReleased, false)) return;
    // Either manager may not exist yet, or no longer, when this runs; then there is nothing to
    // load for it.
    if (const Ref<SkinManager> skins = SkinManager::Find()) skins->LoadAllSkinFromBundleManager();
    if (const Ref<SoundManager> sounds = SoundManager::Find()) sounds->PreloadFromAssetBundle();
}

void POPUP_Download::QuitApplication() {
    GameMain::Instance().ApplicationQuit(false);
}

}  // namespace zqd
