#pragma once

#include <string>
#include "base/date_time.h"
#include "base/list.h"
#include "base/vector.h"
#include "shell/zqd_login.h"
#include "tables/edition.h"
#include "ui/framework/page_base.h"
#include "ui/services/page_roles.h"

namespace zqd {

class AssetBundle;
class AudioClip;
class ClickArea;
class GameTweenContainer;
class LocalizeText;
class QJUI_ImageLoader;
class UIDisable;
class UIGrid;
class UILabel;
class UIPanel;
class UISprite;
class UISpriteMulti;
class UIWidget;
enum class eGlobalType : int32_t;

// The page between the splash and the game. It shows the edition's title, has the download popup patch the client,
// signs the player in, has the terms agreed, and on a touch goes to the prologue or the lobby.
class PAGE_Title : public PageBase, public TitlePageRole {
    ZQD_COMPONENT(PAGE_Title, PageBase);

public:
    // The logo and title pictures of one region; raw encoded images.
    struct TitleGlobalData {
        ZQD_SCENE_RECORD(TitleGlobalData);
        eGlobalType m_GlobalType{3};
        std::string m_BIImageAsset;
        Vector3 m_BIImagePosition;
        bool m_BIImagePixelPerfect = false;
        std::string m_BITitleAsset;
        Vector3 m_BITitlePosition;
        bool m_BITitlePixelPerfect = false;
        bool m_IsCBT = false;
    };

    static constexpr const char* DEFAULT_BG_IMAGE_DAY = "TitleBackGround_p2";
    static constexpr const char* DEFAULT_BG_IMAGE_NIGHT = "TitleBackGround_p2_night";
    static constexpr const char* DEFAULT_BG_RESOURCE_PATH = "images/titlebackground_p2";

    bool AutoEnableCompleteNotification() override { return false; }
    bool AutoEnableCollectionNotification() override { return false; }
    bool GlobalNotifyIgnore() override { return true; }
    Routine PostInit() override;
    void UnInit() override;
    void Begin() override;

    // Reads the title settings of the edition's row. True when the effect or a background changed.
    bool SetupProperty();
    void RefreshTitltUI();
    // The background of the device's local hour: day from 6 to 17.
    std::string BackgroundImageFor(int local_hour) const;
    void DoLogin(LoginPlatform login_platform);
    void OnLoginHandler(bool success, eLoginProgress progress, VRL::DisconnectErrorCode error,
                        const std::string& error_msg);
    void OnLoginFinished(int button, const ValueList& params);
    void OnCloseTOSPopup(int button, const ValueList& params);
    void OnPlatformLoginFinished(LoginPlatform platform, const std::string& error_msg, const std::string& user_id,
                                 const std::string& access_token, const std::string& user_name,
                                 ZQDLogin::ePlatformLoginExtra extra, const std::string& added_msg);
    void OnGameServerReLoginConnected(VRL::ServerType type);
    // A touch counts only while the label shows.
    bool IsTouchToStartOffered() const;
    void GoOnAfterRelogin(eLoginProgress progress) override;
    int PartNumber() const { return mPartNum; }

private:
    bool IsClosedBeta() const;
    const TitleGlobalData* ChooseTitleData(bool closed_beta) const;
    void ShowTitleImages(const TitleGlobalData& data);
    void ShowLogoGroups();
    void LoadBackgroundImage(const Shared<WaitEventDelegate>& wait);
    Routine RefreshBackground(bool when_property_change);
    Routine LoadTitleEffect();
    void PlayTitleEffect();
    void PlayLogoAnimation(bool call_completed);
    void OnBIAnimCompleted();

    void OnGameInitCallback(int button, const ValueList& params);
    void OnDownloadFinished(int button, const ValueList& params);
    void CheckFirstLanguage();
    void ChooseSignIn();
    void ShowLoginButtons();
    void ForgetLastLogin();
    void UpdateLoggingText(const std::string& text);
    void UpdateLoggingText(const std::string& text, const ValueList& params);
    Routine OnPlatformLoginFinishedNextFrame(LoginPlatform platform, std::string error_msg, std::string user_id,
                                             std::string access_token, std::string user_name);
    Routine PlatformLoginHackWait();
    void BeginTouchToStart();
    void OnStartFinished();
    void HideTouchToStart();
    void OnWorldSelected(int button, const ValueList& params);
    void OnWorldLoginPost(const G2C_AccountLoginPostNotify& packet);
    void OnWorldFastLogin(const G2C_AccountFastLoginAck& packet);
    void EndWorldChange(bool finished);

    void OnTouchToStart();
    void OnGuestClicked();
    void OnIDPWClicked();
    void OnPlatformClicked();
    void OnPopupLoginPlatformSelected(int button, const ValueList& params);
    void OnSinglePlatformClicked();
    void LoginBtnParentEnabled();
    void OnPatchRecoveryClicked();
    void OnPatchRecoveryFinished(int button);
    void OnAccountSelectClicked();

    Ref<UIWidget> m_Root;
    Ref<UILabel> m_VersionText;
    Ref<ClickArea> m_BackgroundCollider;
    Ref<LocalizeText> m_LoggingInText;
    Ref<UILabel> m_TouchToStartText;
    Ref<GameTweenContainer> m_TouchToStartTween;
    Ref<QJUI_ImageLoader> m_BGImageLoader;
    Ref<UISpriteMulti> m_GameRating;
    Ref<UIWidget> m_LoginBtnParent;
    Ref<UIWidget> m_LoginMulti;
    Ref<UIGrid> m_LoginBtnGrid;
    Ref<UISprite> m_LoginPlatform;
    Ref<UISprite> m_LoginIDPW;
    Ref<UISprite> m_LoginGuest;
    Ref<UISpriteMulti> m_LoginSinglePlatform;
    Ref<UIPanel> m_EffectPanel;
    Ref<UIDisable> m_PatchRecovery;
    Ref<UIWidget> m_AccountSelect;
    Shared<AudioClip> m_TitleBGMClip;
    Ref<SceneObject> mTitleBGMObject;
    Ref<SceneObject> m_BIEffectParent;
    Ref<QJUI_ImageLoader> m_BIImage;
    Ref<QJUI_ImageLoader> m_BITitle;
    Ref<UISprite> m_BI_Part2;
    Ref<SceneObject> m_BINE;
    Ref<SceneObject> m_BICNCBT;
    Ref<SceneObject> m_BICN;
    List<TitleGlobalData> m_GlobalBIList;

    Shared<AssetBundle> mTitleBundle;
    int mLoginConnnectRetryCount = 2;
    DateTime mAppPropertyLoadTime = DateTime::Now();
    bool mFromLogout = false;
    // After a change of world, until that world's login has finished.
    bool mWorldChangePending = false;
    // The login manager reports to this page, rather than to the login popup.
    bool mSignInThroughLoginManager = false;
    // The download popup has closed, and the page has begun its sign-in; not during a repair of the patch.
    bool mDownloadFinished = false;
    std::string mTITLE_EFFECT;
    std::string mBG_IMAGE_DAY;
    std::string mBG_IMAGE_NIGHT;
    std::string mBG_RESOURCE_PATH;
    std::string mTITLE_EFFECT_RESOURCE;
    int mPartNum = 0;
};

}  // namespace zqd
