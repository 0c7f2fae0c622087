/*
 * Runs the chat screen: it slides the frame in and out, fits it to the screen and the keyboard,
 * and keeps the message windows, the input mode and the filter in step with the selected tab. Init
 * prepares the widgets with a single input mode, and SetupAfterLogin replaces it with the modes
 * and filters of the configuration. The tab index is the key to the saved state: filter and input
 * type are read from the save data under it, so it has to be set before anything is refreshed.
 * Changes are written to the save data first, and RefreshUserChatting then redraws from there.
 */
#include "screens/chat/ui_chatting.h"

#include "base/checked.h"
#include "engine/scene/describe.h"
#include "engine/toolkit/controls/ui_grid.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_panel.h"
#include "engine/toolkit/ui_sprite.h"
#include "engine/tween/clip_player.h"
#include "engine/tween/ui_tweens.h"
#include "net/packets/social.h"
#include "player/player_data.h"
#include "screens/chat/ui_chatting_filter.h"
#include "screens/chat/ui_chatting_input.h"
#include "screens/chat/ui_chatting_notification.h"
#include "screens/chat/ui_chatting_tab.h"
#include "screens/chat/ui_chatting_tab_modify.h"
#include "screens/chat/ui_chatting_window.h"
#include "shell/chatting_manager.h"
#include "system/global_data.h"
#include "system/localize_text.h"
#include "system/save/save_data.h"
#include "system/save/save_user_data.h"
#include "ui/alarm_manager.h"
#include "ui/anim/sound_manager.h"
#include "ui/set_resolution.h"
#include "ui/tooltips/tooltip_dynamic_text_property.h"
#include "ui/tooltips/tooltip_manager.h"
#include "ui/widgets/ui_combo_box.h"
#include "ui/widgets/ui_sprite_multi.h"

namespace zqd {

ZQD_DESCRIBE(UI_Chatting) {
    ZQD_FIELDS(m_Root, m_BlackBG, m_ChatFrame, m_ChatFrameImage, m_TransparencyRoot, m_ChattingAni,
               m_ChatDeactivePosition, m_ChatActivePosition, m_BroadCastingWindow, m_ChattingWindow, m_ChattingFilter,
               m_MessageInput, m_InputComboBox, m_ChatNotification, m_TabModify, m_TabButtonGroup, m_TabButtonGrid,
               m_TabButtonArrow, m_Panel);
    ZQD_OPTIONAL_FIELDS(m_ChattingAniOpenTime, m_BroadCastingMinimumHeight, m_BroadCastingMaximumHeight);
    ZQD_HANDLERS(OnBackGroundClicked, OnFilterClicked, OnBroadCastingAdjusButtonClicked, OnHelpToolClicked,
                 OnDefaultTabCreateClicked);
}

namespace {

using Type = eCHATTING_MESSAGE_TYPE;
using Option = eCHATTING_OPTION_TYPE;

SaveUserData& Saved() {
    return SaveData::Instance();
}

const Shared<CS_ChattingConfig>& Config() {
    return ChattingManager::Instance().ChattingConfig();
}

constexpr float kKeyboardMoveSeconds = 0.2f;

}  // namespace

// --- Set-up ---

void UI_Chatting::Init() {
    // Comes before the windows are set up, because it works out mGapHeight, which the chat window
    // receives in its Init below.
    FitFrameToScreen();
    m_Root->SizeChanged() += Bind(this, &UI_Chatting::OnRootResized);

    mTabButtonList.Clear();
    for (const Ref<SceneObject>& child : m_TabButtonGrid->GetChildList()) {
        const Ref<UIChattingTab> tab = child->GetComponent<UIChattingTab>();
        if (!tab) continue;
        // The count before the Add is the tab's own position in the list. Children without a tab
        // component are skipped and use up no index.
        tab->Init(this, mTabButtonList.Count());
        mTabButtonList.Add(tab);
    }

    m_ChattingWindow->Init(this, mGapHeight);
    m_BroadCastingWindow->Init(this, 0);
    // Taken before a saved percentage is applied; UpdateFontSizePercent scales from this size each
    // time.
    mDefaultFontSize = m_ChattingWindow->FontSize();
    // The broadcasting lines and the tab bar stand in the frame's column, which keeps them at its top as it grows.

    m_MessageInput->Init(this);
    // A stand-by list with the general mode alone, until SetupAfterLogin supplies the configured
    // ones.
    UpdateInputMode({Type::General});
    m_ChatDeactivePosition->GetComponent<UIRect>()->UpdateAnchors();
    m_ChatActivePosition->GetComponent<UIRect>()->UpdateAnchors();

    m_ChatNotification->Init(this);
    m_ChatNotification->SetShow(false, true);
    m_TabModify->Init(this);

    mIsChattingShow = false;
    mIsPlayingAni = false;
    // No tab is selected yet. FilterClose stops at a negative index, and ForceInputChange replaces
    // it with the saved selection.
    mCurrentTabIndex = -1;
    mLastInputTime = DateTime::MinValue();

    // Inactive panels are included so that a part hidden now still moves with the others when
    // UpdateAddPanelDepth shifts the depths.
    mCachedChildPanels = m_Panel->GetComponentsInChildren<UIPanel>(Inactive::Include);
    for (const Ref<UIRect>& rect : m_ChatFrame->GetComponentsInChildren<UIRect>(Inactive::Include))
        rect->UpdateAnchors();
}

// The frame follows the screen's height; the template is drawn for the base resolution.
void UI_Chatting::FitFrameToScreen() {
    const int root_width = m_Root->Width();
    const int root_height = m_Root->Height();
    // Taking off the gap of the previous call gives back the template's height, so repeated calls
    // do not add up. With a template of 1000 on a root 1.25 times the base height, the frame
    // becomes 1250 and the gap 250; the next call starts again from 1250 - 250 = 1000.
    const int template_height = m_ChatFrame->Height() - mGapHeight;
    const int height = RoundToInt<int>(static_cast<double>(root_height) / SetResolution::BASE_RESOLUTION.y *
                                       static_cast<double>(template_height));
    mGapHeight = height - template_height;
    m_ChatFrame->SetDimensions(root_width - 2, height);
    // The frame's picture is not turned, so it takes the frame's own size.
    m_ChatFrameImage->SetDimensions(root_width - 2, height);
}

// A window that changes its size fits the frame again, with the broadcasting lines at their normal height.
void UI_Chatting::OnRootResized() {
    const bool was_full = mIsFullShowBroadCasting;
    // The expanded height contains mGapHeight, so it has to be taken off before FitFrameToScreen
    // changes the gap. If the gap went from 50 to 80 first, collapsing would remove 30 more than
    // expanding had added.
    BroadCastingTextHeightUpdate(false);
    FitFrameToScreen();
    BroadCastingTextHeightUpdate(was_full);
}

void UI_Chatting::UnInit() {
    m_InputComboBox->UnInit();
    m_ChattingFilter->UnInit();
    m_TabModify->UnInit();
}

void UI_Chatting::SetupAfterLogin() {
    const Shared<CS_ChattingConfig>& config = Config();
    List<Type> filter_types;
    List<Type> input_types;
    for (const auto& row : config->filter_list) {
        if (!row) continue;
        // The two flags are tested separately, so a type can be offered in the filter, in the
        // input list, in both or in neither.
        if (HasAnyFlag(row->show_flag, eChattingMessageTypeShowFlag::Filter)) filter_types.Add(row->filter_type);
        if (HasAnyFlag(row->show_flag, eChattingMessageTypeShowFlag::Input)) input_types.Add(row->filter_type);
    }
    m_ChattingFilter->Init(filter_types, config->option_flags, Bind(this, &UI_Chatting::FilterClose));
    m_ChattingWindow->SetupParagraphHistory(config->max_save_message);
    m_BroadCastingWindow->SetupParagraphHistory(config->max_save_message);
    // The two GM modes are added to the input list only, and at its end, so a configured mode
    // stays the first entry and with it the initial one.
    if (PlayerData::Instance().PlayerSecurityLevel() == ePlayerSecurityLevel::GM) {
        input_types.Add(Type::GMChat);
        input_types.Add(Type::GMNotice);
    }
    UpdateInputMode(input_types);
}

// --- Opening and closing ---

void UI_Chatting::ChatOpen(bool is_open, bool is_instant, int added_depth) {
    // A request with animation is dropped while another one plays. An instant request goes
    // through: it stops the clip and sets the end state itself.
    if (!is_instant && mIsPlayingAni) return;
    m_ChattingAni->Stop();
    mIsPlayingAni = false;
    // The keyboard tween moves the same frame, so left running it would pull against the position
    // set here or by the clip.
    if (mKeyboardOpenTween) mKeyboardOpenTween->SetEnabled(false);

    const float transparency = Saved().LastChatTransparencyValue();
    if (is_instant) {
        m_ChatFrame->SetAlpha(is_open ? 1.0f : 0.0f);
        m_TransparencyRoot->SetAlpha(is_open ? transparency : 0.0f);
        m_ChatFrame->Object().SetLocalPosition(
            (is_open ? m_ChatActivePosition : m_ChatDeactivePosition)->LocalPosition());
        UpdateAddPanelDepth(is_open, added_depth);
    } else {
        mIsPlayingAni = true;
        if (is_open) {
            // Opening raises the panels before the slide starts. Closing lowers them only in
            // OnAnimationFinished, so the frame keeps its depth while it slides out.
            UpdateAddPanelDepth(true, added_depth);
            m_ChatFrame->SetAlpha(1);
            TweenAlpha::Begin(&m_TransparencyRoot->Object(), m_ChattingAniOpenTime, transparency)->unscaled = true;
        }
        m_ChattingAni->Play(is_open ? "Show" : "Hide",
                            Bind(this, [this, is_open, added_depth] { OnAnimationFinished(is_open, added_depth); }));
    }
    m_BlackBG->SetAlpha(is_open ? 0.01f : 0.0f);
    m_BlackBG->Object().SetActive(is_open);

    if (is_open) {
        UpdateFontSizePercent(Saved().LastChatFontPercentSizeValue());
        // The default tabs have to exist before the index is checked below, since the check
        // compares it with the number of saved filters.
        if (Saved().ChattingFilterListCount() == 0) {
            CreateDefaultTabs();
            SyncChattingFilterWithServer();
        }
        const int selected = Saved().LastChatFilterSelectIndex();
        // A saved index can be out of range for the present list: with three filters, 0 to 2 are
        // valid and a saved 3 falls back to 0.
        if (selected < 0 || selected >= Saved().ChattingFilterListCount()) Saved().SetLastChatFilterSelectIndex(0);
        mCurrentTabIndex = Saved().LastChatFilterSelectIndex();
        UpdateTabbutton(Saved().LastConnectedChannel());
        AutoFocusInputMode();
        BroadCastingTextHeightUpdate(false);
        const Type broadcasting = Config()->broadcasting_type;
        m_BroadCastingWindow->Refresh(broadcasting, ChattingManager::Instance().GetBroadcastingMessage());
        // Broadcasting lines have a window of their own, so the main window is told to ignore
        // their type before RefreshUserChatting fills it.
        m_ChattingWindow->SetForceIgnoreMessageType(broadcasting);
        m_ChatNotification->SetShow(false, true);
        // Comes last, as it reads the tab index and the input mode settled above.
        RefreshUserChatting();
    } else {
        m_InputComboBox->Close();
        m_ChattingFilter->Close();
        m_MessageInput->Close();
        m_TabModify->Close();
    }
    // Changes at once, not at the end of the slide; mIsPlayingAni tells whether the frame is still
    // moving.
    mIsChattingShow = is_open;
}

void UI_Chatting::OnAnimationFinished(bool is_open, int added_depth) {
    mIsPlayingAni = false;
    if (is_open) {
        // The fade ends with the slide, whichever is quicker.
        m_TransparencyRoot->SetAlpha(Saved().LastChatTransparencyValue());
    } else {
        UpdateAddPanelDepth(false, added_depth);
    }
}

void UI_Chatting::UpdateAddPanelDepth(bool is_open, int added_depth) {
    if (mCachedChildPanels.IsEmpty()) return;
    // Only the difference to the depth already added is applied, so opening twice does not add up.
    // From 100, opening with 150 moves each panel by 50, and closing then moves it by -150, back
    // to its own depth. A second close changes nothing, because the added depth is 0.
    const int change = is_open ? added_depth - mAddedPanelDepth : -mAddedPanelDepth;
    for (const Ref<UIPanel>& panel : mCachedChildPanels) {
        if (panel) panel->SetDepth(panel->Depth() + change);
    }
    mAddedPanelDepth = is_open ? added_depth : 0;
}

// --- Messages ---

void UI_Chatting::PushMessageToChattingWindow(const Shared<Chatting_Message_Data>& entry, bool is_broadcasting) {
    (is_broadcasting ? m_BroadCastingWindow : m_ChattingWindow)->PushMessageToChattingWindow(entry, true);
}

void UI_Chatting::RecivedMessage(const Shared<Chatting_Message_Data>& entry) {
    m_ChatNotification->RecivedMessage(entry);
}

void UI_Chatting::SetNotificationPosition(Vector3 world) {
    m_ChatNotification->SetPosition(world);
}

void UI_Chatting::RefreshUserChatting() {
    ComboBoxUpdateByFilterChange(true);
    m_MessageInput->UpdateState(mCurrentComboBoxType);
    // The saved filter is a number made of type flags; the cast hands the whole combination to the
    // window, not one type.
    m_ChattingWindow->Refresh(static_cast<Type>(Saved().GetChattingFilterData(mCurrentTabIndex)),
                              ChattingManager::Instance().GetAllMessage());
}

// --- Input modes ---

void UI_Chatting::UpdateInputMode(const List<eCHATTING_MESSAGE_TYPE>& types) {
    // An empty list of types leaves the box without entries and mChatInputList empty, the state
    // ForceInputChange answers with an alarm.
    mChatInputList.Clear();
    m_InputComboBox->UnInit();
    if (types.IsEmpty()) return;
    UIComboBox::Entries entries;
    entries.keys = List<int>();
    for (const Type type : types) {
        // Keys and titles are filled side by side and have to stay in the same order. The key is
        // the type's number, which OnChangeInputComboBox casts back to the type.
        entries.keys->Add(ToNumber(type));
        entries.titles.Add("UI_Chatting_" + EnumName(type));
    }
    entries.dynamic = true;
    mChatInputList = types;
    m_InputComboBox->SetSounds(eSoundPreload::UI_Button_A);
    m_InputComboBox->Init(ToNumber(types[0]), entries, Bind(this, &UI_Chatting::OnChangeInputComboBox), {},
                          Bind(this, &UI_Chatting::OnOpenInputComboBox));
}

void UI_Chatting::OnChangeInputComboBox(int key_idx, bool is_force) {
    mCurrentComboBoxType = static_cast<Type>(key_idx);
    ComboBoxUpdateByFilterChange(true);
    m_MessageInput->UpdateState(mCurrentComboBoxType);
    // Only a choice that was not forced is saved here; for forced ones ForceInputChange decides
    // through is_input_save.
    if (!is_force) Saved().ChangeChattingInputMode(mCurrentTabIndex, mCurrentComboBoxType);
}

void UI_Chatting::OnOpenInputComboBox() {
    ComboBoxUpdateByFilterChange(false);
}

// Tints the entries white when the current tab's filter lets their type through and gray when it
// does not. A gray mode can still be chosen; the colour only shows that its messages are filtered
// out of this tab. The entries of the list are coloured when the box opens, the top item on each
// change of mode or filter.
void UI_Chatting::ComboBoxUpdateByFilterChange(bool top_only) {
    const auto colour = [this](const Ref<UIComboBoxItem>& item) {
        if (!item || !item->m_Text) return;
        const bool on = IsOnFilter(static_cast<Type>(item->Key));
        item->m_Text->GetComponent<UIWidget>()->SetTint(on ? Color::White() : Color::Gray());
    };
    colour(m_InputComboBox->m_TopItem);
    if (top_only) return;
    for (const Ref<UIComboBoxItem>& item : m_InputComboBox->ComboBoxItems()) colour(item);
}

void UI_Chatting::ForceInputChange(eCHATTING_MESSAGE_TYPE message_type, bool is_input_save) {
    if (!mChatInputList.Contains(message_type)) {
        if (mChatInputList.IsEmpty()) {
            AlarmManager::Instance().Show("UI_Chatting_ErrNotExistInputType");
            return;
        }
        // A type that is not offered gives way to the first one. This happens before the save
        // below, so the tab never stores the type that was turned down.
        message_type = mChatInputList[0];
    }
    if (mCurrentTabIndex < 0) mCurrentTabIndex = Saved().LastChatFilterSelectIndex();
    if (is_input_save) Saved().ChangeChattingInputMode(mCurrentTabIndex, message_type);
    m_InputComboBox->OnForceChange(ToNumber(message_type), true);
}

void UI_Chatting::AutoFocusInputMode() {
    // The type comes from the save data, so it is not written back.
    ForceInputChange(Saved().GetChattingInputType(mCurrentTabIndex), false);
}

void UI_Chatting::SetWhisper(const std::string& nick_name) {
    // The mode changes first, so that the input is already in its new state when it receives the
    // name. The change is saved as the tab's input mode.
    ForceInputChange(Type::Whisper, true);
    m_MessageInput->SetTargetName(nick_name);
}

bool UI_Chatting::IsOnFilter(eCHATTING_MESSAGE_TYPE message_type) const {
    // Each type is a bit of the filter: a filter of 5 contains the types 1 and 4 but not 2.
    return (Saved().GetChattingFilterData(mCurrentTabIndex) & ToNumber(message_type)) != 0;
}

// --- Filter panel ---

void UI_Chatting::OnFilterClicked() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
    SetShowFilter(!m_ChattingFilter->IsShow());
}

void UI_Chatting::SetShowFilter(bool show) {
    if (m_ChattingFilter->IsShow() == show) return;
    if (!show) return m_ChattingFilter->Close();
    m_ChattingFilter->SetShow(mCurrentTabIndex, static_cast<Type>(Saved().GetChattingFilterData(mCurrentTabIndex)),
                              static_cast<Option>(Saved().LastChatOption()));
}

// Receives the result of the filter panel, as the callback given to it in SetupAfterLogin. Filter
// and option are compared with the saved values, so closing the panel without a change neither
// syncs with the server nor refills the window.
void UI_Chatting::FilterClose(eCHATTING_MESSAGE_TYPE chatting_filter, eCHATTING_OPTION_TYPE option_filter) {
    // The transparency belongs to the whole chat and not to a tab, so it is saved even when no tab
    // is selected.
    if (Config()->HasOptionFlag(Option::TransparencyOn))
        Saved().SetLastChatTransparencyValue(m_ChattingFilter->TransparencyValue());
    if (mCurrentTabIndex < 0) return;
    const bool filter_changed = ToNumber(chatting_filter) != Saved().GetChattingFilterData(mCurrentTabIndex);
    if (filter_changed) {
        Saved().ChangeChattingFilterData(mCurrentTabIndex, chatting_filter);
        // Applies the tab's saved input mode again after its filter has changed.
        AutoFocusInputMode();
        SyncChattingFilterWithServer();
    }
    const bool option_changed = ToNumber(option_filter) != Saved().LastChatOption();
    if (option_changed) Saved().SetLastChatOption(ToNumber(option_filter));
    if (filter_changed || option_changed) RefreshUserChatting();
}

// --- Layout ---

void UI_Chatting::UpdateFontSizePercent(int percent_size) {
    int size = mDefaultFontSize;
    if (Config()->HasOptionFlag(Option::FontSizeOn)) {
        // Scales from the default size and not the current one, so percentages do not multiply: a
        // default of 20 at 150 percent gives 30, and 100 percent gives 20 again.
        size = RoundToInt<int>(static_cast<double>(mDefaultFontSize) * percent_size * 0.01);
        Saved().SetLastChatFontPercentSizeValue(percent_size);
    } else {
        // With the option off the saved percentage is reset as well, so an earlier choice does not
        // return when the option comes back.
        Saved().SetLastChatFontPercentSizeValue(100);
    }
    m_ChattingWindow->SetFontSize(size);
    m_BroadCastingWindow->SetFontSize(size);
}

void UI_Chatting::BroadCastingTextHeightUpdate(bool is_full) {
    // The height is changed by a difference, so a repeated call with the same state must not get
    // past this line, or the lines would grow or shrink twice.
    if (mIsFullShowBroadCasting == is_full) return;
    mIsFullShowBroadCasting = is_full;
    // The tab bar and the main window below follow the broadcasting lines in the frame's column.
    const int change = m_BroadCastingMaximumHeight + mGapHeight - m_BroadCastingMinimumHeight;
    m_BroadCastingWindow->IncreasTextHeight(is_full ? change : -change);
    m_TabButtonArrow->SetActiveIndex(is_full ? 1 : 0);
}

void UI_Chatting::OnBroadCastingAdjusButtonClicked() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
    BroadCastingTextHeightUpdate(!mIsFullShowBroadCasting);
}

void UI_Chatting::OnKeyboardOpen(bool is_open, int keyboard_height, int screen_height) {
    const Vector3 rest = m_ChatActivePosition->LocalPosition();
    const Vector3 here = m_ChatFrame->Object().LocalPosition();
    if (is_open) {
        const int root_height = m_Root->Height();
        // Converts the keyboard's height from screen to root units, multiplying first because a
        // whole-number division of the two heights would give 0. A screen height of 0 counts as no
        // keyboard.
        const int covered = screen_height > 0 ? keyboard_height * root_height / screen_height : 0;
        // Lifts the frame by the covered part, from half a root height below the centre. With a
        // root of 1200 and a keyboard of 800 on a screen of 2400, 400 is covered and the target is
        // 600 - 800 = -200; with nothing covered it is -600.
        const float target_y = static_cast<float>(root_height) * 0.5f - static_cast<float>(root_height - covered);
        if (here.y == target_y) return;
        mKeyboardOpenTween =
            TweenPosition::Begin(&m_ChatFrame->Object(), kKeyboardMoveSeconds, Vector3(rest.x, target_y, rest.z));
        mKeyboardOpenTween->ease = Ease::InSine;
    } else {
        // Already at rest, so no tween is started.
        if (here.y == rest.y) return;
        mKeyboardOpenTween = TweenPosition::Begin(&m_ChatFrame->Object(), kKeyboardMoveSeconds, rest);
        mKeyboardOpenTween->ease = Ease::OutSine;
    }
    mKeyboardOpenTween->unscaled = true;
}

void UI_Chatting::OnBackGroundClicked() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
    // Closing goes through the manager, not straight to ChatOpen.
    ChattingManager::Instance().Open(false, false, 0);
}

void UI_Chatting::OnHelpToolClicked() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_ToolTip);
    const auto property = TooltipProperty::POP<TooltipDynamicTextProperty>();
    property->Setup(nullptr, {GlobalData::GetLocalizeText("UI_Chatting_HelpTooltip")});
    property->SetCharacterSpacing(0, 17);
    property->SetFontSizes({28});
    TooltipManager::Instance().Open(property);
}

}  // namespace zqd
