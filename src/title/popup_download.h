#pragma once

#include <string>

#include "client/patch/patch_enums.h"
#include "ui/framework/popup_base.h"
#include "ui/requests/title.h"

namespace zqd {

class LocalizeText;
class QJUI_ImageLoader;
class UILabel;
class UIProgressBar;
class UIWidget;

// Makes the client ready to log in: releases the skins, sounds and bundles, runs the game's initialisation the first
// time, patches the data folder with its questions and failure popups, shows two bars and the list's waiting images,
// then loads the skins and sounds from the new bundles and closes. In recovery mode it repairs damaged files.
class POPUP_Download : public PopupOf<PopupDownloadProperty> {
    ZQD_COMPONENT(POPUP_Download, PopupBase);

public:
    static constexpr const char* PATCH_WAITING_PATH = "patchwait";

    static void OpenPopup(bool recovery, float block_alpha, delegatePopupCallback callback,
                          delegatePopupCallback init_callback);

    void Init(int addedPanelDepth, const Shared<PopupProperty>& property) override;
    void UnInit() override;
    void Open(const Shared<WaitEventDelegate>& wait, const Ref<SceneObject>& parent) override;
    void Begin() override;
    // The patch's report of its files.
    void OnPatchProgressCallback(int count, int total_count, float progress, int is_full_patch_idx,
                                 eZQDPatch_ApplyState state, int64_t total_download_size, int64_t downloaded_size,
                                 bool show_download_text);

private:
    Routine DoGameInit();
    void OnGameInitProgress(int percent);
    void CheckPermission();
    void ExternalPermissionChecked(int result);
    Routine AfterEndOfFrame(int result);
    void DoPatchBegin();
    Routine RunPatchList();
    void OnPatchInfoDownloadCallback(bool bComplete, float progress, const std::string& error);
    void OnMissingFileAnswer(int button);
    void StartPatchDownload(float progress);
    Routine RunPatchFiles();
    Routine RunRetry();
    void SetSteps();
    void OpenNoticeInfo();
    void CheckDownloadFileSize(int64_t size, bool show_alert);
    void OnSizeAnswer(int button);
    Routine DoPathWaitingImagePlay();
    void OnPatchCompleteCallback(const std::string& error, bool retry_require);
    void OnFailureAnswer(int button);
    void OnCancelWarningAnswer(int button);
    void DoFinish();
    void OnFinishFaded();
    void TakeUpReleased();
    void QuitApplication();
    void ShowPercent(LocalizeText& text, const std::string& key, float value, const std::string& suffix = {});

    Ref<UIWidget> m_Frame;
    Ref<LocalizeText> m_InfoText;
    Ref<UIProgressBar> m_PatchProgress;
    Ref<LocalizeText> m_ProgressText;
    Ref<UIProgressBar> m_PatchApplyProgress;
    Ref<UILabel> m_ApplyProgressText;
    Ref<UIWidget> m_WaitingImageFrame;
    Ref<QJUI_ImageLoader> m_WaitingImageLoader;
    float mStep0 = 0.1f;
    float mStep1 = 0.1f;
    float mStep2 = 0.1f;
    float mStep3 = 0.1f;
    float mStep4 = 0.1f;
    float mStep5 = 0.5f;
    int mDownloadRetryCount = 0;
    bool mWaitingPlaying = false;
    float _tmpWaitingTime = 0;
    bool mFinishing = false;
    // The skins and sounds were let go of and not taken up again.
    bool mReleased = false;
};

}  // namespace zqd
