/*
 * Declares the lobby page, whose work falls into two halves that share one set of fields: building
 * and drawing the page, and running the popups on arrival. The overrides of PageBase mark its
 * phases, from PostInit to UnInit. BeginForcedContents starts the arrival chain, and its later
 * steps are ordinary methods that hand on to one another directly, through popup callbacks or
 * through replies from the network. The private flags connect the halves, since a routine waits on
 * them frame by frame until a callback clears them.
 */
#pragma once

#include <string>

#include "base/shared.h"
#include "net/packets/account_login_enums.h"
#include "net/packets/config_enums.h"
#include "net/packets/fwd.h"
#include "player/record_lists.h"
#include "tables/main_contents_icon_info.h"
#include "ui/framework/page_base.h"
#include "ui/requests/popup_property.h"

namespace zqd {

// These types appear below only inside Ref, so a declaration is enough here; a source file that
// calls their members has to include their headers.
class ClickArea;
class QJUI_ImageLoader;
class UIIcon;
class UILabel;
class UIMainBackgroundScroll;
class UIMainContentsIconItem;
class UIMainUnlock;
class UIPageMainEvent;
class UIPageMainPackageGroup;
class UIPageMainSlidingBase;
class UIPageMainSlidingMenu;
class UIPageMainUEventGroup;
class UIPanel;
class UIProfile;
class UISprite;
class UIWidget;

// The lobby: a background that scrolls sideways with an entrance for each game mode on it, the profile, the shop and
// the other buttons that the server allows, and the trays of events and offers. On arrival it offers, one at a time,
// what waits for the player.
class PAGE_Main : public PageBase {
    ZQD_COMPONENT(PAGE_Main, PageBase);

public:
    // What the lobby keeps between visits, for the whole run.
    struct CPAGEMainMemory {
        // Both start as true, so the first arrival of a run opens both trays. Afterwards they hold
        // what the trays last reported through the callbacks given in PostInit.
        bool OpenShortCutUEvent = true;
        bool OpenShortCutRecommandPackage = true;
    };

    // Ties a button at the bottom to the server flag that shows it. The object may be empty, in
    // which case the entry is skipped.
    struct UIKeyPair {
        ZQD_SCENE_RECORD(UIKeyPair);
        eMainUI_Bottom key = eMainUI_Bottom::None;
        Ref<SceneObject> m_Object;
    };

    // The same for the other buttons, except that GooglePlay and Collection answer to further
    // conditions in PostInit.
    struct UIEtcKeyPair {
        ZQD_SCENE_RECORD(UIEtcKeyPair);
        eMainUI_EtcIconFlag m_Key = eMainUI_EtcIconFlag::None;
        Ref<SceneObject> m_Object;
    };

    // The day pair, which applies from 6 up to 18 when no configured background fits. The image
    // also stands in for one that is not cached.
    static constexpr char MAIN_BG_NAME[] = "main_3";
    static constexpr char MAIN_EFFECT_ID[] = "SC_LobbyMain3";
    static constexpr char MAIN_BG_NIGHT_NAME[] = "main_4";
    static constexpr char MAIN_EFFECT_NIGHT_ID[] = "SC_LobbyMainNight4";
    // The shop's default effect, played as long as mShopEffectName is empty.
    static constexpr char SHOP_EFFECT_ID[] = "UI_ShineGacha";

    static CPAGEMainMemory& PAGEMainMemory();

    // The lobby's own steps.
    bool AutoEnableCollectionNotification() override { return false; }
    Routine PostInit() override;
    void UnInit() override;
    void HidePage(const Shared<WaitEventDelegate>& wait) override;
    void ShowPage(const Shared<WaitEventDelegate>& wait, const Ref<SceneObject>& parent) override;
    void Begin() override;
    bool HandleBackKeyClicked() override;
    void OnScreenResized() override;

    void CheckShopIconAndEffect(bool is_begin);
    void SubMenuBlocked(bool bBlock);
    void OnSubMenuBlockClicked();
    void OnBackgroundDragStarted();
    void OnBackgroundStoppedMoving();
    // The entrances of the game modes, at which the tutorial points.
    const List<Ref<UIMainContentsIconItem>>& ContentItems() const { return mContentItemList; }

    // The background and effect chosen for a moment.
    struct Background {
        std::string image;
        std::string effect;
    };
    // Static and free of page state: the caller passes in the hour, the config and the time, so
    // any moment can be tried.
    static Background ChooseBackground(int local_hour, const Shared<CS_PageMainConfig>& config, DateTime now);

    // The arrival chain.
    Routine BeginForcedContents();
    // A null packet means that no update check was due; the chain goes on all the same.
    void G2C_CheckUpdateDataAckHandler(const G2C_CheckUpdateDataAck* packet);
    void OnNoticeAlertPopupClosed();
    void DoIAPRestoreCheck();
    void DoEventCheck();
    void DoPlayerEventRewardAutoViewCheck();
    void G2C_PlayerEventGetAckHandler_Auto(const G2C_PlayerEventGetAck& packet);
    Routine PlayerEventPopupRoutine();
    void OnEventAutoViewFinished();
    // The argument carries the daily-first flag, because OnEventAutoViewFinished has already
    // cleared the stored one.
    Routine DoCheckPackagePopup(bool is_daily_first);
    void DoWebViewCheck();
    void OnWebViewClosed();
    // Serves the arrival chain as well as a plain request for the notices; is_main_page_auto
    // decides whether the next arrival steps follow.
    void _OnNoticeClicked(bool check_hide_today, bool is_main_page_auto);
    // True means that a popup has taken over the chain, so the caller must not run the steps after
    // it.
    bool DoEquipChangeStandbyCheck();
    Routine _DoEquipChangeStandbyCheck(SharedRecords<CS_EquipChangeSkillStandByData> standby_list);
    bool DoUEventCheck();
    void PostPageMainAutoProcessFinished();

    // The buttons and the resumes.
    void OnClickedGachaPage();
    // The content whose level lock the summon button checks.
    static std::string GachaButtonContent();
    void OnFriendClicked();
    void OnAttendanceGroupClicked();
    void OnAttendanceClicked();
    void _OnAttendanceClicked(bool play_sound);
    void OnClickCardManagement();
    void OnClickEquipmentManagement();
    void OnClickCardPieceManagement();
    void OnClickAchievement();
    void OnClickQuest();
    void OnClickMission();
    void OnClickShop();
    void OnCafeClicked();
    void OnEventClicked();
    void OnUEventClicked();
    void OnPackageBtnClicked();
    void OnRecommandPackageClicked();
    void OnKeyCardSetClicked();
    void OnGuildClicked();
    void OnGooglePlayClicked();
    void OnGooglePlayAchievementClicked();
    void OnGooglePlayLeaderboardClicked();
    void OnNoticeClicked();
    void OnCSIconClicked();
    void OnGameGuideClicked();
    void OnCardBookClicked();
    void OnCollectionClicked();
    void OnQuestionnaireClicked();
    void OnQuestionnairePopup(int button);
    void OnMainContentsClicked(eMainContentsType type);
    void G2C_AttendanceRefreshAckHandler(const G2C_AttendanceRefreshAck& packet);
    void G2C_CustomerServiceConfigGetAckHandler(const G2C_CustomerServiceConfigGetAck& packet);
    // Null when the raid's config was already at hand and nothing had to be asked.
    void G2C_RaidInfoGetAckHandler(const G2C_RaidInfoGetAck* packet);
    void G2C_RaidRoomEnterAckHandler(const G2C_RaidRoomEnterAck& packet);
    void OnRaidRoomEntered(bool is_success, int error_code);
    void G2C_SoulTowerResumeAckHandler(const G2C_SoulTowerResumeAck& packet);

    Ref<UIProfile> m_Profile;
    Ref<UIPanel> m_Panel;
    Ref<UIPanel> m_UIEffectPanel;
    // Its width and height stand for the screen when the background is fitted and the room for
    // icons is worked out.
    Ref<UIWidget> m_Root;
    Ref<SceneObject> m_EffectParent;
    Ref<UIMainBackgroundScroll> m_BackgroundScroll;
    Ref<QJUI_ImageLoader> m_BackgroundImage;
    Ref<SceneObject> m_LobbyItemParent;
    // The icon placed in the scene, used for the first entry and cloned for the later ones.
    Ref<UIMainContentsIconItem> m_ContentIconSrc;
    // Faded out while the background is dragged and back in when it stops.
    Ref<UIWidget> m_IconParent;
    Ref<UIWidget> m_Grid_1_Widget;
    Ref<SceneObject> m_Grid_1;
    Ref<SceneObject> m_Grid_3;
    Ref<SceneObject> m_QuestionnaireIcon;
    Ref<UILabel> m_PackageRecommandNextRestTimeText;
    Ref<UIMainUnlock> m_Unlock;
    Ref<UIPageMainEvent> m_AttendanceEvent;
    Ref<UIPageMainUEventGroup> m_MainUEventGroup;
    Ref<UIPageMainPackageGroup> m_RecommandPackegeGroup;
    Ref<ClickArea> m_SubViewBlock;
    Ref<SceneObject> m_ShopBtn;
    // This and the custom icon below lie in the same button and are faded against each other, one
    // to 1 and the other to 0.
    Ref<UISprite> m_ShopDefaultIcon;
    Ref<UIIcon> m_ShopCustomIcon;
    Ref<UIPageMainSlidingMenu> m_GooglePlay;
    List<UIKeyPair> m_UIList;
    Ref<SceneObject> m_BottomUIGrid;
    List<UIEtcKeyPair> m_UIEtcList;

private:
    void OnLateUpdate() override;
    void LoadBackground();
    void PlaceOnBackground(float ratio);
    void PlayEffect(const std::string& id, const Ref<SceneObject>& at);
    // The trays in the order in which the blocker and the back key close them.
    List<Ref<UIPageMainSlidingBase>> Trays() const;
    void CloseTray(const Ref<UIPageMainSlidingBase>& tray);
    bool IsTrayOpen(const Ref<UIPageMainSlidingBase>& tray) const;
    Shared<CS_UrlConfig> LinkOf(eLinkURLType type) const;
    bool LevelLocked(const std::string& content) const;
    void OpenAttendance(delegatePopupCallback callback);
    void RestartArrival();

    // Empty while the default effect is in use; otherwise the effect to halt, replace or destroy.
    std::string mShopEffectName;
    std::string mShopIconName;
    std::string mCurrEffectID;
    List<Ref<UIMainContentsIconItem>> mContentItemList;
    // The button that closed the attendance popup, or -1 if it was not shown on this arrival.
    // Button 0 is a real answer, so tests use >= 0.
    int tmp_attendance_close_btn_idn = -1;
    float tmp_seconds = 0;
    // The three wait flags are set before a popup opens and cleared by its callback; a routine
    // polls them once a frame.
    bool mForcedContentsWait = false;
    bool mEventPopupWait = false;
    bool mStandbyWait = false;
    // The open trays all opened by themselves on arrival, and none at the player's touch.
    bool mTraysOnlyFromArrival = false;
    // True just while the arrival chain opens trays, which is how SubMenuBlocked tells its
    // openings from the player's.
    bool mOpeningOnArrival = false;
};

}  // namespace zqd
