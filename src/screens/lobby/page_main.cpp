/*
 * Builds the lobby page, fits its background, icons and effects to the screen and the server's
 * settings, and takes it down again. PostInit fills the icons, trays and buttons and picks a
 * background by the hour; Begin settles the shop icon, starts the arrival chain unless a dialogue
 * takes over, and listens for drags of the background. A drag fades the icons and halts the shop
 * effect, and both return when the background stops. The scroll position passes between visits
 * through GlobalData, written in UnInit and applied in ShowPage. The stored effect and icon names
 * tell later calls what is showing and what to stop.
 */
#include "screens/lobby/page_main.h"

#include <algorithm>

#include "engine/scene/describe.h"
#include "engine/scene/time.h"
#include "engine/templates/layout_box.h"
#include "engine/toolkit/controls/click_area.h"
#include "engine/toolkit/controls/ui_camera.h"
#include "engine/toolkit/controls/ui_scroll_view.h"
#include "engine/toolkit/ui_geometry.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_panel.h"
#include "engine/toolkit/ui_sprite.h"
#include "engine/tween/ui_tweens.h"
#include "net/packets/card.h"
#include "net/packets/config.h"
#include "net/packets/shop.h"
#include "player/player_collection_data.h"
#include "player/player_data.h"
#include "player/player_package_data.h"
#include "player/player_shop_data.h"
#include "qjlib/engine/qjui_image_loader.h"
#include "screens/lobby/ui_main_background_scroll.h"
#include "screens/lobby/ui_main_contents_icon_item.h"
#include "screens/lobby/ui_main_unlock.h"
#include "screens/lobby/ui_page_main_event.h"
#include "screens/lobby/ui_page_main_package_group.h"
#include "screens/lobby/ui_page_main_uevent_group.h"
#include "screens/lobby/ui_profile.h"
#include "shell/game_main.h"
#include "system/global_data.h"
#include "system/halv_time.h"
#include "system/url_data.h"
#include "ui/anim/fx_particle_camera.h"
#include "ui/anim/sound_manager.h"
#include "ui/services/game_menu.h"
#include "ui/services/tutorial.h"
#include "ui/widgets/icon_alarm_manager.h"
#include "ui/widgets/ui_icon.h"

namespace zqd {

namespace {

constexpr float kFadeSeconds = 0.2f;
constexpr int kDayBegins = 6;
constexpr int kNightBegins = 18;

// The begin hour counts as inside and the end hour as outside, and a range may wrap past midnight:
// for 22 to 6, hour 23 passes the first half of the last test, hour 3 the second, and hour 6
// neither. Equal bounds also reach the last test, where every hour passes, so they mean the whole
// day.
bool InHours(int hour, int begin, int end) {
    if (begin < end) return begin <= hour && hour < end;
    return hour >= begin || hour < end;
}

// An earlier fade is switched off first, because a tween still in progress would go on writing its
// own alpha over the one set here.
void FadeTo(const Ref<SceneObject>& object, float alpha, bool at_once) {
    if (const Ref<TweenAlpha> fade = object->GetComponent<TweenAlpha>()) fade->SetEnabled(false);
    if (at_once) {
        if (const Ref<UIRect> rect = object->GetComponent<UIRect>()) rect->SetAlpha(alpha);
        return;
    }
    TweenAlpha::Begin(object, kFadeSeconds, alpha);
}

}  // namespace

ZQD_DESCRIBE(PAGE_Main::UIKeyPair) {
    ZQD_FIELDS(key, m_Object);
}

ZQD_DESCRIBE(PAGE_Main::UIEtcKeyPair) {
    ZQD_FIELDS(m_Key, m_Object);
}

ZQD_DESCRIBE(PAGE_Main) {
    ZQD_FIELDS(m_Profile, m_Panel, m_UIEffectPanel, m_Root, m_EffectParent, m_BackgroundScroll, m_BackgroundImage,
               m_LobbyItemParent, m_ContentIconSrc, m_IconParent, m_Grid_1_Widget, m_Grid_1, m_Grid_3,
               m_QuestionnaireIcon, m_PackageRecommandNextRestTimeText, m_Unlock, m_AttendanceEvent, m_MainUEventGroup,
               m_RecommandPackegeGroup, m_SubViewBlock, m_ShopBtn, m_ShopDefaultIcon, m_ShopCustomIcon, m_GooglePlay,
               m_UIList, m_BottomUIGrid, m_UIEtcList);
    ZQD_HANDLERS(OnSubMenuBlockClicked, OnClickedGachaPage, OnFriendClicked, OnAttendanceGroupClicked,
                 OnAttendanceClicked, OnClickCardManagement, OnClickEquipmentManagement, OnClickCardPieceManagement,
                 OnClickAchievement, OnClickQuest, OnClickMission, OnClickShop, OnCafeClicked, OnEventClicked,
                 OnUEventClicked, OnPackageBtnClicked, OnRecommandPackageClicked, OnKeyCardSetClicked, OnGuildClicked,
                 OnGooglePlayClicked, OnGooglePlayAchievementClicked, OnGooglePlayLeaderboardClicked, OnNoticeClicked,
                 OnCSIconClicked, OnGameGuideClicked, OnCardBookClicked, OnCollectionClicked, OnQuestionnaireClicked);
}

// The static is built on the first call and outlives the page objects, so what the tray callbacks
// store is still there when the lobby is next built.
PAGE_Main::CPAGEMainMemory& PAGE_Main::PAGEMainMemory() {
    static CPAGEMainMemory memory;
    return memory;
}

Routine PAGE_Main::PostInit() {
    mWebViewCheckIgnore = true;
    mPackagePopupCheckIgnore = true;
    m_Profile->Init();
    // LinkOf gives null when there is no app config at all, so the button stays hidden in that
    // case too.
    m_QuestionnaireIcon->SetActive(LinkOf(eLinkURLType::Questionnaire) != nullptr);

    // The icon in the scene serves both as the first entry's icon and as the model for the clones.
    // Entries of type None are passed over before the flag is touched, so they do not use it up:
    // with None, A and B, A takes the scene's icon and B gets a clone.
    bool first = true;
    for (const Shared<MainContentsIconInfo>& info : MainContentsIconInfoManager::Instance().GetList()) {
        if (info->MainContentsType == eMainContentsType::None) continue;
        if (std::exchange(first, false)) {
            m_ContentIconSrc->Setup(this, info);
            continue;
        }
        const Ref<SceneObject> copy = m_ContentIconSrc->Object().Clone(m_LobbyItemParent);
        const Ref<UIMainContentsIconItem> icon = copy->GetComponent<UIMainContentsIconItem>();
        icon->Setup(this, info);
        mContentItemList.Add(icon);
    }
    // The summon button's label names the content that its touch checks, which the edition decides.
    for (UIMainUnlock::UnlockInfo& entry : m_Unlock->m_UnlockList)
        if (entry.unlockName == "GachaShop") entry.unlockName = GachaButtonContent();
    // Comes after both loops, since it needs the filled icon list and the final unlock names.
    m_Unlock->Init(mContentItemList);
    co_await NextFrame();

    LoadBackground();
    // The callback stores whether the tray is open in PAGEMainMemory, which the arrival chain
    // reads to decide whether to open the tray by itself.
    m_MainUEventGroup->Init(this, Bind(this, [](bool open) { PAGEMainMemory().OpenShortCutUEvent = open; }));
    m_AttendanceEvent->Init(this, UIPageMainEvent::ePageMainEventType::Attendance);
    m_RecommandPackegeGroup->Init(this,
                                  Bind(this, [](bool open) { PAGEMainMemory().OpenShortCutRecommandPackage = open; }));

    PlayerData& account = PlayerData::Instance();
    const eMainUI_EtcIconFlag etc = account.MainUIEtcIconFlags();
    if (GlobalData::g_IsGooglePlaySupport() && HasAnyFlag(etc, eMainUI_EtcIconFlag::GooglePlay)) {
        m_GooglePlay->Object().SetActive(true);
        m_GooglePlay->Init(this, {});
        m_GooglePlay->SetEnable(0, true);
        m_GooglePlay->SetEnable(1, true);
    } else {
        m_GooglePlay->SetIsShow(false);
        m_GooglePlay->Object().SetActive(false);
    }

    const eMainUI_Bottom bottom = account.MainUIBottomFlags();
    for (const UIKeyPair& pair : m_UIList) {
        if (pair.m_Object) pair.m_Object->SetActive(HasAnyFlag(bottom, pair.key));
    }
    LayoutBox::LayOutUnder(*m_BottomUIGrid);

    bool uevent_button = false;
    for (const UIEtcKeyPair& pair : m_UIEtcList) {
        // GooglePlay was settled above, where platform support counts as well as the flag, so the
        // flag alone must not switch it here.
        if (!pair.m_Object || pair.m_Key == eMainUI_EtcIconFlag::GooglePlay) continue;
        bool active = HasAnyFlag(etc, pair.m_Key);
        // Collection needs an enabled config besides its flag; a missing config hides the button.
        if (pair.m_Key == eMainUI_EtcIconFlag::Collection) {
            const Shared<CS_CollectionConfig> config = PlayerCollectionData::Instance().CollectionConfig();
            active = active && config && config->enable;
        }
        pair.m_Object->SetActive(active);
        if (pair.m_Key == eMainUI_EtcIconFlag::Event) uevent_button = active;
    }
    // Without an event button the first grid takes the position of the U-event tray. Its anchor is
    // put on demand before the move, because an anchor that kept updating would pull the grid
    // back. A list with no Event entry counts as a hidden button too.
    if (!uevent_button) {
        m_Grid_1_Widget->SetAnchorUpdate(UIRect::AnchorUpdate::OnDemand);
        SceneObject& grid = m_Grid_1_Widget->Object();
        const Vector3 at = m_MainUEventGroup->Object().Position();
        grid.SetPosition(at);
    }
    // The layouts run after the buttons are switched and the grid is moved, so they work from the
    // final state.
    LayoutBox::LayOutUnder(*m_Grid_1);
    LayoutBox::LayOutUnder(*m_Grid_3);
    m_PackageRecommandNextRestTimeText->SetText("");
    co_await NextFrame();

    FxParticleCamera::Instance().LoadEffectImmediate(SHOP_EFFECT_ID, m_UIEffectPanel->StartingRenderQueue());
}

// The result depends on the arguments alone. The first entry that has a name, has not ended and
// covers the hour wins, so the order of the server's list is its priority; an entry whose end_time
// equals now has ended. If none fits, hours 6 to 17 give the day pair and the others the night
// pair: 17 is still day, 18 and 5 are night.
PAGE_Main::Background PAGE_Main::ChooseBackground(int local_hour, const Shared<CS_PageMainConfig>& config,
                                                  DateTime now) {
    if (config && config->main_bg_config_list) {
        for (const Shared<CS_PageMainBGConfigData>& entry : *config->main_bg_config_list) {
            if (!entry || entry->bg_name.empty() || !(entry->end_time > now)) continue;
            if (!InHours(local_hour, entry->begin_hourofday, entry->end_hourofday)) continue;
            return {entry->bg_name, entry->effect_name};
        }
    }
    if (local_hour >= kDayBegins && local_hour < kNightBegins) return {MAIN_BG_NAME, MAIN_EFFECT_ID};
    return {MAIN_BG_NIGHT_NAME, MAIN_EFFECT_NIGHT_ID};
}

// The hour comes from DateTime::Now, while the end of an entry is judged against
// HalvTime::REAL_TIME; the two clocks are not interchangeable here.
void PAGE_Main::LoadBackground() {
    const Background chosen =
        ChooseBackground(DateTime::Now().Hour(), PlayerData::Instance().PageMainConfig(), HalvTime::REAL_TIME());
    mCurrEffectID = chosen.effect;
    URLData::Image image = URLData::GetUIImage(chosen.image);
    // An image that is not cached yet is replaced by MAIN_BG_NAME instead of being waited for.
    if (!image.is_cached) image = URLData::GetUIImage(MAIN_BG_NAME);

    m_BackgroundImage->UnSet();
    m_BackgroundImage->SetMakeScreenPerfect(static_cast<float>(m_Root->Width()), static_cast<float>(m_Root->Height()));
    m_BackgroundImage->Setup(image.tag, image.url, image.file_path);
    // Read once the screen size and the image are both set, because the effect and the icons are
    // scaled by it.
    const float ratio = m_BackgroundImage->ScreenPerfectRatio();

    GameMenu::Current().LoadMainEffect(mCurrEffectID, m_Panel->StartingRenderQueue());
    FxParticleCamera::Instance().PlayEffectAll(mCurrEffectID, true, m_EffectParent, ratio);

    PlaceOnBackground(ratio);
}

// The icons keep their places on the background, unless a narrow screen would cut them off: then they draw
// together until they fit between the buttons at its edges.
void PAGE_Main::PlaceOnBackground(float ratio) {
    const Vector3 at = m_EffectParent->LocalPosition();
    m_EffectParent->SetLocalPosition({static_cast<float>(m_BackgroundImage->Width()) / 2, at.y, at.z});
    const float natural = RelativeWidgetBounds(*m_LobbyItemParent).size.x;
    const float room = m_BackgroundScroll->RoomForIcons(static_cast<float>(m_Root->Width()));
    // The smaller of the two scales wins. With a ratio of 1.2, icons 2000 wide and room for 1800,
    // the scale is min(1.2, 0.9) = 0.9; with room for 3000 it stays 1.2. The tests for zero avoid
    // a division by zero when there are no icons and a scale of zero when there is no room.
    const float scale = natural > 0 && room > 0 ? std::min(ratio, room / natural) : ratio;
    m_LobbyItemParent->SetLocalScale({scale, scale, 1});
}

// The background covers the new screen, the contents keep their places on it, and the world comes back within the
// reach of a drag on this screen.
void PAGE_Main::OnScreenResized() {
    // Pending layouts are settled first, so that the root's width and height read below belong to
    // the new screen.
    LayoutBox::Flush();
    m_BackgroundImage->RefitToScreen(static_cast<float>(m_Root->Width()), static_cast<float>(m_Root->Height()));
    // A ratio of zero would shrink the icons to nothing, so they are left as they are until there
    // is a real one.
    if (m_BackgroundImage->ScreenPerfectRatio() > 0) PlaceOnBackground(m_BackgroundImage->ScreenPerfectRatio());
    m_BackgroundScroll->RestrictWithinBounds(true);
}

void PAGE_Main::PlayEffect(const std::string& id, const Ref<SceneObject>& at) {
    FxParticleCamera::Instance().PlayEffectAll(id, true, at);
}

// Begin calls this with true, which sets the alphas at once; the update check calls it with false,
// which lets a change fade in. The stored names are compared with the server's, so a repeated call
// with the same data neither restarts the icon's fade nor reloads the effect. When the server
// names no icon or no effect, the stored name is cleared and the default returns; the two are
// decided separately.
void PAGE_Main::CheckShopIconAndEffect(bool is_begin) {
    const Shared<CS_ItemShopMainData> data = PlayerShopData::Instance().FindShopMainData();
    const Ref<SceneObject> custom_icon = &m_ShopCustomIcon->Object();
    const Ref<SceneObject> default_icon = &m_ShopDefaultIcon->Object();
    if (data && !data->main_icon_name.empty()) {
        if (data->main_icon_name != mShopIconName) {
            mShopIconName = data->main_icon_name;
            m_ShopCustomIcon->Setup(mShopIconName);
            m_ShopCustomIcon->MakePixelPerfect();
            FadeTo(custom_icon, 1, is_begin);
            FadeTo(default_icon, 0, is_begin);
            m_UIEffectPanel->Refresh();
        }
    } else {
        mShopIconName.clear();
        FadeTo(default_icon, 1, is_begin);
        FadeTo(custom_icon, 0, is_begin);
    }

    FxParticleCamera& effects = FxParticleCamera::Instance();
    const int queue = m_UIEffectPanel->StartingRenderQueue();
    if (data && !data->main_effect_name.empty()) {
        if (data->main_effect_name == mShopEffectName) return;
        // An empty stored name means that the default effect is on show. It is halted, since it is
        // played again once the server's effect goes away, whereas a replaced custom effect is
        // destroyed.
        if (mShopEffectName.empty()) {
            effects.HaltEffect(SHOP_EFFECT_ID);
        } else {
            effects.DestroyEffect(mShopEffectName);
        }
        mShopEffectName = data->main_effect_name;
        effects.LoadEffectImmediate(mShopEffectName, queue);
        FxParticleCamera::UpdateRenderQueue(mShopEffectName, queue);
        PlayEffect(mShopEffectName, m_ShopBtn);
        return;
    }
    effects.DestroyEffect(mShopEffectName);
    mShopEffectName.clear();
    FxParticleCamera::UpdateRenderQueue(SHOP_EFFECT_ID, queue);
    PlayEffect(SHOP_EFFECT_ID, m_ShopBtn);
}

// OnBackgroundStoppedMoving undoes this. It picks the effect by the stored name at that moment, so
// a shop effect that changed during the drag is the one that comes back.
void PAGE_Main::OnBackgroundDragStarted() {
    TweenAlpha::Begin(&m_IconParent->Object(), kFadeSeconds, 0.0f);
    FxParticleCamera& effects = FxParticleCamera::Instance();
    if (!mShopEffectName.empty()) effects.HaltEffect(mShopEffectName);
    effects.HaltEffect(SHOP_EFFECT_ID);
}

void PAGE_Main::OnBackgroundStoppedMoving() {
    TweenAlpha::Begin(&m_IconParent->Object(), kFadeSeconds, 1.0f);
    PlayEffect(mShopEffectName.empty() ? SHOP_EFFECT_ID : mShopEffectName, m_ShopBtn);
}

List<Ref<UIPageMainSlidingBase>> PAGE_Main::Trays() const {
    return {m_MainUEventGroup, m_AttendanceEvent, m_RecommandPackegeGroup, m_GooglePlay};
}

bool PAGE_Main::IsTrayOpen(const Ref<UIPageMainSlidingBase>& tray) const {
    return tray && tray->IsShow();
}

void PAGE_Main::CloseTray(const Ref<UIPageMainSlidingBase>& tray) {
    if (IsTrayOpen(tray)) tray->Close(false, true);
}

// Blocking notes whether it happens while the arrival chain is opening trays, so a tray that the
// player opens later clears the mark. The note is taken before the shortcut check, so it is up to
// date even when the blocker is left untouched.
void PAGE_Main::SubMenuBlocked(bool bBlock) {
    if (bBlock) mTraysOnlyFromArrival = mOpeningOnArrival;
    if (PlayerData::Instance().UseMainUIShortCutJump()) return;
    m_SubViewBlock->SetEnabled(bBlock);
}

void PAGE_Main::OnSubMenuBlockClicked() {
    // Read and cleared in one step, so that one touch at most is passed on for each arrival.
    const bool pass_on = std::exchange(mTraysOnlyFromArrival, false);
    if (!pass_on) SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
    for (const Ref<UIPageMainSlidingBase>& tray : Trays()) CloseTray(tray);
    if (!pass_on) return;
    // The player never asked for these trays, so the touch that closes them goes on to what it was meant for.
    const Ref<SceneObject> beneath = UICamera::Raycast(UICamera::CurrentPointer().position).object;
    // The blocker is ruled out as a target, or the click would come straight back to this handler.
    if (beneath != &m_SubViewBlock->Object()) UICamera::Notify(beneath, "OnClick");
}

// One press closes one tray, the first open one in the order of Trays, unlike the blocker, which
// closes them all. True tells the caller that the key has been used.
bool PAGE_Main::HandleBackKeyClicked() {
    if (PlayerData::Instance().UseMainUIShortCutJump()) return false;
    for (const Ref<UIPageMainSlidingBase>& tray : Trays()) {
        if (!IsTrayOpen(tray)) continue;
        tray->Close(false, true);
        return true;
    }
    return false;
}

// Unscaled time keeps the countdown running at its pace when the game's clock is slowed or paused.
// The text is renewed at most once a second; the counter restarts from zero, so what goes beyond a
// full second is dropped.
void PAGE_Main::OnLateUpdate() {
    tmp_seconds += Time::UnscaledDelta();
    if (tmp_seconds < 1) return;
    tmp_seconds = 0;
    const DateTime end = PlayerPackageData::Instance().GetRemainTimeExist();
    const DateTime now = HalvTime::REAL_TIME();
    // MinValue stands for no end time. Both that and an end already reached clear the text, so no
    // negative time is shown.
    if (end != DateTime::MinValue() && end > now) {
        m_PackageRecommandNextRestTimeText->SetText(HalvTime::Parser(end - now, false));
    } else {
        m_PackageRecommandNextRestTimeText->SetText("");
    }
}

void PAGE_Main::ShowPage(const Shared<WaitEventDelegate>& wait, const Ref<SceneObject>& parent) {
    // The saved value is a position but is applied as an offset, which fits a background that
    // still stands at its origin. The clamp then brings it within bounds, as the screen or the
    // image may differ from the last visit.
    m_BackgroundScroll->MoveRelative(GlobalData::Instance().PAGE_MAIN_LAST_BG_POSITION);
    m_BackgroundScroll->RestrictWithinBounds(true);
    PageBase::ShowPage(wait, parent);
}

void PAGE_Main::Begin() {
    PageBase::Begin();
    m_Profile->Begin();
    CheckShopIconAndEffect(true);
    // When CheckAllDialogue returns true the arrival chain is not started, so its popups do not
    // compete with a dialogue.
    if (!Tutorial::Current().CheckAllDialogue()) StartRoutine(BeginForcedContents(), "arrival");
    m_BackgroundScroll->on_drag_started += Bind(this, &PAGE_Main::OnBackgroundDragStarted);
    m_BackgroundScroll->on_stopped_moving += Bind(this, &PAGE_Main::OnBackgroundStoppedMoving);
    IconAlarmManager::Instance().AllUpdate();
}

void PAGE_Main::HidePage(const Shared<WaitEventDelegate>& wait) {
    FxParticleCamera::Instance().HaltEffect(mCurrEffectID);
    PageBase::HidePage(wait);
}

void PAGE_Main::UnInit() {
    // Routines stop first, so that no step of the arrival chain resumes while the trays and icons
    // it uses are being taken down.
    StopAllRoutines();
    m_Unlock->UnInit();
    // These icons are the clones that PostInit made, so this page has to destroy them.
    for (const Ref<UIMainContentsIconItem>& icon : mContentItemList) {
        if (icon) icon->Object().Destroy();
    }
    mContentItemList.Clear();
    m_MainUEventGroup->UnInit();
    m_AttendanceEvent->UnInit();
    m_RecommandPackegeGroup->UnInit();
    GlobalData::Instance().PAGE_MAIN_LAST_BG_POSITION = m_BackgroundScroll->Object().LocalPosition();
    m_BackgroundImage->UnSet();
    FxParticleCamera& effects = FxParticleCamera::Instance();
    effects.StopEffect(mCurrEffectID);
    effects.HaltEffect(SHOP_EFFECT_ID);
    if (!mShopEffectName.empty()) effects.DestroyEffect(mShopEffectName);
    m_Profile->UnInit();
    PageBase::UnInit();
}

Shared<CS_UrlConfig> PAGE_Main::LinkOf(eLinkURLType type) const {
    const Shared<CS_AppConfig> config = PlayerData::Instance().GetAppConfig();
    return config ? config->GetLinkUrl(type) : nullptr;
}

}  // namespace zqd
