/*
 * Applies volume, mute and frame rate as soon as they are touched, and stores them when the popup
 * saves. Working values sit in fields: Init fills them from SaveData, the click handlers change
 * them through the Update methods, and DoSave writes them back. The added rows work differently:
 * their toggles go straight to SaveData or PlayerFriendData, and DoSave reports changed point-mix
 * rows to the server. Show builds the page and its rows the first time, and UnInit destroys the
 * rows, so DoSave has to come before it.
 */
#include "screens/settings/ui_setting_game.h"

#include <algorithm>

#include "client/network.h"
#include "engine/scene/describe.h"
#include "engine/scene/time.h"
#include "engine/templates/layout_box.h"
#include "engine/toolkit/controls/ui_progress_bar.h"
#include "engine/toolkit/controls/ui_scroll_view.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_panel.h"
#include "engine/toolkit/ui_sprite.h"
#include "net/packets/config.h"
#include "net/packets/currency.h"
#include "net/packets/social.h"
#include "player/player_data.h"
#include "player/player_friend_data.h"
#include "qjlib/engine/qj_audio.h"
#include "screens/settings/ui_setting_added_checker.h"
#include "shell/game_main.h"
#include "system/global_data.h"
#include "system/halv_time.h"
#include "system/save/save_data.h"
#include "system/save/save_user_data.h"
#include "ui/anim/sound_manager.h"
#include "ui/framework/popup_content.h"
#include "ui/framework/popup_manager.h"

namespace zqd {

ZQD_DESCRIBE(UISettingGame) {
    ZQD_FIELDS(m_Scroll, m_Scrollbar, m_BGM_PrograssBar, m_EffectSound_PrograssBar, m_CheckBGMOff,
               m_CheckEffectSoundOff, m_CheckHighQuality, m_CheckVibration, m_AddedTable, m_AddedBGHighlightBegin,
               m_AddedCheckerSource, m_ScrollCollider);
    ZQD_HANDLERS(OnClickedBGM_Increase, OnClickedBGM_Decrease, OnClickedEffectSound_Increase,
                 OnClickedEffectSound_Decrease, OnClickedBGMOff, OnClickedEffectSoundOff, OnClickedLowQuality,
                 OnClickedVibration, OnLocalizeUpdate, OnBlockUserClicked);
}

namespace {

// A page not yet shown has no marks and bars yet; they take the values when it is first shown.
void ShowMark(const Ref<UIWidget>& mark, bool on) {
    if (mark) mark->SetAlpha(on ? 1.f : 0.f);
}

void ShowVolume(const Ref<UIProgressBar>& bar, float value) {
    if (bar) bar->SetValue(value);
}

// Volumes stay within 0 to 1: 0.95 with a step of 0.1 gives 1, and StepDown takes 0.05 with that
// step to 0.
float StepUp(float value, float step) {
    return std::min(1.f, value + step);
}
float StepDown(float value, float step) {
    return std::max(0.f, value - step);
}

}  // namespace

void UISettingGame::UpdateMusic(float value) {
    mMusicVolume = value;
    ShowVolume(m_BGM_PrograssBar, value);
    // Set before ForgetUnheardMusic, which asks QJ_Audio whether music is off; the other way round
    // it would judge by the former volume. UpdateBGMOff keeps the same order for the mute.
    QJ_Audio::SetMusicVolume(value);
    ForgetUnheardMusic();
}

void UISettingGame::UpdateSound(float value) {
    mSoundVolume = value;
    ShowVolume(m_EffectSound_PrograssBar, value);
    QJ_Audio::SetSoundVolume(value);
}

void UISettingGame::UpdateBGMOff(bool value) {
    mBGMOff = value;
    ShowMark(m_CheckBGMOff, value);
    QJ_Audio::MusicMute(value);
    ForgetUnheardMusic();
}

// A lobby music kept loaded for the way back from a battle would play unheard.
void UISettingGame::ForgetUnheardMusic() {
    if (QJ_Audio::IsMusicOff()) SoundManager::Instance().ForgetMainMusicClip();
}

void UISettingGame::UpdateEffectSoundOff(bool value) {
    mEffectSoundOff = value;
    ShowMark(m_CheckEffectSoundOff, value);
    QJ_Audio::SoundMute(value);
}

void UISettingGame::UpdateVibration(bool value) {
    mVibration = value;
    ShowMark(m_CheckVibration, value);
}

// The argument is the low-quality option, whatever the method and the mark are called: true lights
// the mark and selects kLowQualityFrameRate, false selects kDefaultFrameRate.
void UISettingGame::UpdateHighQuality(bool value) {
    mLowQuality = value;
    ShowMark(m_CheckHighQuality, value);
    Time::SetFrameRateLimit(value ? kLowQualityFrameRate : kDefaultFrameRate);
}

void UISettingGame::OnClickedBGM_Increase() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
    UpdateMusic(StepUp(mMusicVolume, mSoundChangingValue));
}

void UISettingGame::OnClickedBGM_Decrease() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
    UpdateMusic(StepDown(mMusicVolume, mSoundChangingValue));
}

void UISettingGame::OnClickedEffectSound_Increase() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
    UpdateSound(StepUp(mSoundVolume, mSoundChangingValue));
}

void UISettingGame::OnClickedEffectSound_Decrease() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
    UpdateSound(StepDown(mSoundVolume, mSoundChangingValue));
}

void UISettingGame::OnClickedBGMOff() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_B);
    UpdateBGMOff(!mBGMOff);
}

void UISettingGame::OnClickedEffectSoundOff() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_B);
    UpdateEffectSoundOff(!mEffectSoundOff);
}

void UISettingGame::OnClickedLowQuality() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_B);
    UpdateHighQuality(!mLowQuality);
}

void UISettingGame::OnClickedVibration() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_B);
    UpdateVibration(!mVibration);
}

// Copies the template row under the table. The row also goes into mAddedCheckerList, which DoSave
// searches for changed rows and UnInit uses to destroy the copies; a row made elsewhere would miss
// both.
Ref<UISettingAddedChecker> UISettingGame::CreateChecker() {
    const Ref<SceneObject> copy = m_AddedCheckerSource->Object().Clone(&m_AddedTable->Object());
    const Ref<UISettingAddedChecker> row = copy->GetComponent<UISettingAddedChecker>();
    mAddedCheckerList.Add(row);
    return row;
}

void UISettingGame::Init(const Ref<POPUP_Setting>& popup) {
    UISettingContent::Init(popup);
    const SaveUserData& settings = SaveData::Instance();
    // Going through the Update methods fills the working fields as well as setting the audio and
    // frame rate. DoSave writes those fields even if the page was not shown, so skipping one here
    // would overwrite its stored setting.
    UpdateMusic(settings.MusicVolume());
    UpdateSound(settings.SoundVolume());
    UpdateBGMOff(settings.BGMOff());
    UpdateEffectSoundOff(settings.EffectSoundOff());
    UpdateVibration(settings.Vibration());
    UpdateHighQuality(settings.LowQuality());
}

// The values act from the opening; the page's bars, marks and rows are made when it is first shown.
void UISettingGame::SetUpContent() {
    // Has to come first: ShowVolume and ShowMark quietly skip a missing control, so values given
    // before the build would not appear, and the row template and table below are used without a
    // check.
    BuildPopupContent(Object());
    ShowVolume(m_BGM_PrograssBar, mMusicVolume);
    ShowVolume(m_EffectSound_PrograssBar, mSoundVolume);
    ShowMark(m_CheckBGMOff, mBGMOff);
    ShowMark(m_CheckEffectSoundOff, mEffectSoundOff);
    ShowMark(m_CheckVibration, mVibration);
    ShowMark(m_CheckHighQuality, mLowQuality);

    const SaveUserData& settings = SaveData::Instance();
    m_AddedCheckerSource->Object().SetActive(false);
    bool highlight = m_AddedBGHighlightBegin;
    // Returns the present value and flips it for the next row, so from true the rows get true,
    // false, true. It is called just for rows really made, which keeps the stripes alternating
    // when some are left out.
    const auto next_highlight = [&] { return std::exchange(highlight, !highlight); };

    const Shared<CS_GameConfig> config = PlayerData::Instance().GameConfig();
    if (config) {
        for (const Shared<CS_PointMixConfig>& mix : OrEmpty(config->point_mix_config_list)) {
            if (mix->auto_use_enable) CreateChecker()->SetupPointMix(mix, next_highlight());
        }
    }
    // A missing config counts as PvP allowed. DoSave repeats this test, so the two must change
    // together.
    if (!config || !config->HasFlag(eGameConfigFlag::DisablePvPBattle)) {
        PlayerFriendData& friends = PlayerFriendData::Instance();
        AddRow(next_highlight(),
               {{}, "POPUP_Setting_PvP_RequestAutoRejectAll", {}, "POPUP_Setting_PvP_RequestAutoRejectAllBtn"},
               friends.PvPAutoReject(), Bind(this, &UISettingGame::OnPvPAutoRejectToggled),
               Bind(this, &UISettingGame::OnBlockUserClicked));
        const Shared<CS_FriendConfig> friend_config = friends.FriendConfig();
        const int timeout = friend_config ? friend_config->pvp_reject_timeout : 0;
        // The stored option says disable, the row says enable, hence the negation here and again
        // in OnPvPTimeoutToggled: with disable false the row starts checked, and unchecking it
        // passes true.
        AddRow(next_highlight(),
               {{},
                "POPUP_Setting_PvP_RequestAutoRejectTimeout",
                HalvTime::ParserShort(TimeSpan::FromSeconds(timeout), false),
                {}},
               !friends.PvPRejectTimeoutDisable(), Bind(this, &UISettingGame::OnPvPTimeoutToggled));
    }
    if (GameMain::Instance().RecoveryResourceEnabled()) {
        AddRow(next_highlight(), {{}, "POPUP_Setting_RecoveryResourceDirect", {}, {}},
               settings.RecoveryResourceDirect(), Bind(this, &UISettingGame::OnRecoveryToggled));
    }
    AddRow(next_highlight(), {{}, "POPUP_Setting_OpenPopupBeforeItemMix", {}, {}}, settings.OpenPopupBeforeItemMix(),
           Bind(this, &UISettingGame::OnItemMixToggled));

    LayoutBox::LayOutUnder(m_AddedTable->Object());
    // Grows by the table's height to cover the added rows: 600 with a table of 240 becomes 840. It
    // adds to the height it finds, so a second run would count the table twice; Show guards
    // against that with IsBuilt.
    m_ScrollCollider->SetHeight(m_ScrollCollider->Height() + m_AddedTable->Height());
}

// Keeps the text keys and argument beside the row, so OnLocalizeUpdate can look the texts up
// again. An empty button_key gives an empty button text, which makes SetupNormal hide the button.
Ref<UISettingAddedChecker> UISettingGame::AddRow(bool highlight, RowText text, bool is_checked,
                                                 UISettingAddedChecker::delToggle toggle, Action button_click) {
    const Ref<UISettingAddedChecker> row = CreateChecker();
    const std::string button = text.button_key.empty() ? std::string() : GlobalData::GetLocalizeText(text.button_key);
    row->SetupNormal(highlight, GlobalData::GetLocalizeText(text.key, text.argument), is_checked, button, {},
                     std::move(toggle), std::move(button_click));
    text.row = row;
    mRowTexts.Add(std::move(text));
    return row;
}

// Covers the rows made by AddRow. Point-mix rows are not in mRowTexts and renew their own text.
void UISettingGame::OnLocalizeUpdate() {
    for (const RowText& text : mRowTexts) {
        if (!text.row) continue;
        text.row->m_Text->SetText(GlobalData::GetLocalizeText(text.key, text.argument));
        if (!text.button_key.empty()) text.row->m_ButtonText->SetText(GlobalData::GetLocalizeText(text.button_key));
    }
}

// Handed to PlayerFriendData at once; DoSave follows up with PvPOptionChangedCheck when the popup
// saves.
void UISettingGame::OnPvPAutoRejectToggled(const Ref<UISettingAddedChecker>& row) {
    PlayerFriendData::Instance().SetPvPAutoRejectChecked(row->IsChecked());
}

void UISettingGame::OnPvPTimeoutToggled(const Ref<UISettingAddedChecker>& row) {
    PlayerFriendData::Instance().SetPvPRejectTimeoutDisableChecked(!row->IsChecked());
}

void UISettingGame::OnRecoveryToggled(const Ref<UISettingAddedChecker>& row) {
    SaveData::Instance().SetRecoveryResourceDirect(row->IsChecked());
}

void UISettingGame::OnItemMixToggled(const Ref<UISettingAddedChecker>& row) {
    SaveData::Instance().SetOpenPopupBeforeItemMix(row->IsChecked());
}

void UISettingGame::OnBlockUserClicked() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
    PopupManager::Instance().OpenPopup("POPUP_PvPBlockUser", {});
}

void UISettingGame::Show(bool is_show) {
    // Hiding a page that has not been built must not build it; ShowScrolled returns early in that
    // case.
    if (is_show && !Object().IsBuilt()) SetUpContent();
    ShowScrolled(m_Scroll, m_Scrollbar, is_show);
}

bool UISettingGame::DoSave() {
    SaveUserData& settings = SaveData::Instance();
    settings.SetBGMOff(mBGMOff);
    settings.SetEffectSoundOff(mEffectSoundOff);
    settings.SetMusicVolume(mMusicVolume);
    settings.SetSoundVolume(mSoundVolume);
    settings.SetVibration(mVibration);
    settings.SetLowQuality(mLowQuality);

    Shared<C2G_PointMixCheckChanged> changed;
    for (const Ref<UISettingAddedChecker>& row : mAddedCheckerList) {
        if (!row || row->AddedType() != UISettingAddedChecker::eAddedType::PointMix) continue;
        // IsChanged compares with the state at set-up, so a row toggled twice is not sent. The
        // packet is made at the first changed row; with none it stays null and nothing goes out.
        if (!row->PointMixConfig() || !row->IsChanged()) continue;
        if (!changed) changed = MakeShared<C2G_PointMixCheckChanged>();
        const auto entry = MakeShared<_P_PointMixCheckData>();
        entry->source_type = row->PointMixConfig()->source_type;
        entry->is_checked = row->IsChecked();
        // The time comes from the saved record. A source without one is sent as unchecked with the
        // minimum time, whatever its row shows.
        if (const Shared<SaveUserData::PointMixSaveData> saved = settings.GetPointMixData(entry->source_type)) {
            entry->last_checked_time = saved->last_checked_time;
        } else {
            entry->is_checked = false;
            entry->last_checked_time = DateTime::MinValue();
        }
        changed->checked_list.Add(entry);
    }
    if (changed) Network::Instance().SendPacket(*changed);

    const Shared<CS_GameConfig> config = PlayerData::Instance().GameConfig();
    if (!config || !config->HasFlag(eGameConfigFlag::DisablePvPBattle))
        PlayerFriendData::Instance().PvPOptionChangedCheck();
    return false;
}

void UISettingGame::UnInit() {
    for (const Ref<UISettingAddedChecker>& row : mAddedCheckerList) {
        if (row) row->Object().Destroy();
    }
    // The entries of mRowTexts refer to the same rows, so both lists are emptied together.
    mAddedCheckerList.Clear();
    mRowTexts.Clear();
}

}  // namespace zqd
