/*
 * Builds the filter panel's rows from the message types and options it is given, and edits a
 * private copy of the tab's two masks. Init must come first, since it makes the rows and keeps the
 * close callback; SetShow then loads the masks and draws the checks. A click on a row goes to the
 * panel, which flips the bit in its copy and has the row redraw itself. Close hands both masks to
 * the callback, while font size and transparency go straight to the chat window.
 */
#include "screens/chat/ui_chatting_filter.h"

#include <cmath>

#include "base/checked.h"
#include "base/format.h"
#include "engine/scene/describe.h"
#include "engine/toolkit/controls/ui_grid.h"
#include "engine/toolkit/controls/ui_progress_bar.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_panel.h"
#include "engine/toolkit/ui_sprite.h"
#include "net/packets/content_server.h"
#include "net/packets/social.h"
#include "screens/chat/ui_chatting.h"
#include "screens/chat/ui_chatting_filter_content.h"
#include "shell/chatting_manager.h"
#include "system/localize_text.h"
#include "system/save/save_data.h"
#include "system/save/save_user_data.h"
#include "ui/alarm_manager.h"
#include "ui/anim/sound_manager.h"
#include "ui/framework/popup_manager.h"
#include "ui/requests/chat.h"
#include "ui/services/chat_window.h"
#include "ui/ui_color.h"
#include "ui/widgets/ui_sprite_multi.h"

namespace zqd {

ZQD_DESCRIBE(UI_ChattingFilter) {
    ZQD_FIELDS(m_Root, m_ColliderWidgetOnScreen, m_FilterPanel, m_FilterWidget, m_FilterTemplateContent, m_GridFilter,
               m_OptionWidget, m_OptionTemplateContent, m_GridOption, m_OptionFontSize, m_OptionFontSizeBtnText,
               m_OptionTransparency, m_OptionTransparencySlider, m_OptionTransParencyText);
    ZQD_HANDLERS(OnTransparencyValueChanged, OnFontSizeClicked, OnBackGroundClicked);
}

ZQD_DESCRIBE(UI_ChattingFilterContent) {
    ZQD_FIELDS(m_Check, m_FilterName, m_FilterNameWidthByButton, m_OptionButton, m_OptionText);
    ZQD_HANDLERS(OnCheckBoxClicked, OnOptionButtonClicked);
}

namespace {

using Type = eCHATTING_MESSAGE_TYPE;
using Option = eCHATTING_OPTION_TYPE;

const Shared<CS_ChattingConfig>& Config() {
    return ChattingManager::Instance().ChattingConfig();
}

// "P0": a share as a whole percentage.
std::string Percent(float share) {
    // The share is scaled as a double and rounded to the nearest whole number, so 0.29 gives 29%
    // although the float lies slightly below it.
    return Format("{0}%", RoundToInt<int>(static_cast<double>(share) * 100));
}

}  // namespace

// --- A row ---

void UI_ChattingFilterContent::SetButton(const Ref<UI_ChattingFilter>& panel,
                                         const std::optional<std::string>& button_key) {
    mUIChattingFilter = panel;
    m_OptionButton->Object().SetActive(button_key.has_value());
    if (button_key) m_OptionText->SetText(*button_key);
    // The x width is for a row that shares its line with a button, the y width for one that has
    // the line to itself.
    m_FilterName->SetWidth(ToInt<int>(button_key ? m_FilterNameWidthByButton.x : m_FilterNameWidthByButton.y));
    // The label is built from the row's kind and type, so InitFilter and InitOption must set those
    // before they call SetButton.
    OnLocalizeUpdate();
    // The check stays invisible until SetupFilter or SetupOption gives the row its real state.
    m_Check->GetComponent<UIWidget>()->SetAlpha(0);
}

void UI_ChattingFilterContent::InitFilter(eCHATTING_MESSAGE_TYPE type, const Ref<UI_ChattingFilter>& panel,
                                          const std::optional<std::string>& button_key) {
    mIsOptionContents = false;
    mFilterType = type;
    SetButton(panel, button_key);
}

void UI_ChattingFilterContent::InitOption(eCHATTING_OPTION_TYPE option, const Ref<UI_ChattingFilter>& panel,
                                          const std::optional<std::string>& button_key) {
    mIsOptionContents = true;
    mOptionType = option;
    SetButton(panel, button_key);
}

void UI_ChattingFilterContent::OnLocalizeUpdate() {
    if (mIsOptionContents) {
        // The text key ends in the enumerator's name, so renaming an enumerator also changes the
        // key that is looked up.
        m_FilterName->SetText(GlobalData::GetLocalizeText("UI_Chatting_CheckBoxOption_" + EnumName(mOptionType)));
        return;
    }
    // The type's chat colour goes in front as a tag, and [-] ends it after the name.
    m_FilterName->SetText(Format("[{0}]{1}[-]", UIColor::GetChattingColor(mFilterType),
                                 GlobalData::GetLocalizeText("UI_Chatting_CheckBox_" + EnumName(mFilterType))));
}

// A filter row has three looks: picture 1 when this tab shows the type, picture 0 when the type is
// off here but set in the other mask, and no check at all when it is in neither.
void UI_ChattingFilterContent::SetupFilter(bool on, eCHATTING_MESSAGE_TYPE shown_elsewhere) {
    const bool visible = on || HasAnyFlag(shown_elsewhere, mFilterType);
    m_Check->GetComponent<UIWidget>()->SetAlpha(visible ? 1.0f : 0.0f);
    if (visible) m_Check->SetActiveIndex(on ? 1 : 0);
}

// An option does not belong to a tab, so its check has two looks only: picture 1 or hidden.
void UI_ChattingFilterContent::SetupOption(bool on) {
    m_Check->GetComponent<UIWidget>()->SetAlpha(on ? 1.0f : 0.0f);
    if (on) m_Check->SetActiveIndex(1);
}

void UI_ChattingFilterContent::OnCheckBoxClicked() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
    mUIChattingFilter->OnClickContent(this);
}

void UI_ChattingFilterContent::OnOptionButtonClicked() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
    mUIChattingFilter->OnClickContentkOptionBTN(this);
}

// --- The panel ---

Ref<UI_ChattingFilterContent> UI_ChattingFilter::MakeRow(const Ref<UI_ChattingFilterContent>& template_row,
                                                         const Ref<UIGrid>& grid, int index) {
    // The template itself serves as the first row and further rows are clones of it, named
    // 01.contents, 02.contents and so on. DestroyContents relies on this.
    if (index == 0) return template_row;
    const Ref<UI_ChattingFilterContent> row = CloneObjectOf(template_row, &grid->Object());
    row->Object().SetName(Format("{0:D2}.contents", index));
    return row;
}

void UI_ChattingFilter::Init(const List<eCHATTING_MESSAGE_TYPE>& types, eCHATTING_OPTION_TYPE option_flags,
                             delegateCloseCallback close_callback) {
    mCloseCallback = std::move(close_callback);
    // The heights and rows of an earlier Init are undone first, so that calling Init again neither
    // doubles the rows nor grows the backgrounds twice.
    RestoreBackgrounds();
    DestroyContents();

    for (int i = 0; i < types.Count(); ++i) {
        const Ref<UI_ChattingFilterContent> row = MakeRow(m_FilterTemplateContent, m_GridFilter, i);
        // The General row alone gets a button, which opens the channel popup.
        row->InitFilter(
            types[i], this,
            types[i] == Type::General ? std::optional<std::string>("UI_Chatting_ChageChannel") : std::nullopt);
        mFilterContents.Add(row);
    }
    // With an empty list no row takes over the template, so it has to be hidden here.
    m_FilterTemplateContent->Object().SetActive(!types.IsEmpty());

    const bool font_size = HasAnyFlag(option_flags, Option::FontSizeOn);
    const bool transparency = HasAnyFlag(option_flags, Option::TransparencyOn);
    m_OptionFontSize->SetActive(font_size);
    m_OptionTransparency->SetActive(transparency);
    // Font size and transparency have their own objects, so only the two check box options become
    // rows. Their order here is the order in which the rows are made.
    List<Option> options;
    if (HasAnyFlag(option_flags, Option::ChatBlock)) options.Add(Option::ChatBlock);
    if (HasAnyFlag(option_flags, Option::AbuseFilterOn)) options.Add(Option::AbuseFilterOn);
    for (int i = 0; i < options.Count(); ++i) {
        const Ref<UI_ChattingFilterContent> row = MakeRow(m_OptionTemplateContent, m_GridOption, i);
        row->InitOption(
            options[i], this,
            options[i] == Option::ChatBlock ? std::optional<std::string>("UI_Chatting_ChatBlockList") : std::nullopt);
        mOptionContents.Add(row);
    }
    m_OptionTemplateContent->Object().SetActive(!options.IsEmpty());

    // Each background holds one line as it was made, and grows by a line for each further one.
    m_GridFilter->Reposition();
    m_GridOption->Reposition();
    // With a made height of 60 and cells of 40, three types give 60 + 2 * 40 = 140.
    m_FilterWidget->SetHeight(mOriginalFilterHeight + (types.Count() - 1) * ToInt<int>(m_GridFilter->cell.y));
    // The font size and transparency lines stand on the same background as the option rows, so
    // they count towards its height although they are not in mOptionContents.
    const int option_lines = (font_size ? 1 : 0) + (transparency ? 1 : 0) + options.Count();
    m_OptionWidget->SetHeight(mOriginalOptionHeight + (option_lines - 1) * ToInt<int>(m_GridOption->cell.y));

    mIsShow = false;
    ShowPanel(false);
    // The next SetShow lays out the grids and the touch area anew.
    mInitCollider = false;
}

void UI_ChattingFilter::ShowPanel(bool shown) {
    m_FilterPanel->SetAlpha(shown ? 1.0f : 0.0f);
    m_ColliderWidgetOnScreen->SetAlpha(shown ? 1.0f : 0.0f);
    // A hidden panel takes no touches either.
    m_FilterPanel->Object().SetActive(shown);
    m_ColliderWidgetOnScreen->Object().SetActive(shown);
}

void UI_ChattingFilter::SetShow(int tab_index, eCHATTING_MESSAGE_TYPE mask, eCHATTING_OPTION_TYPE options) {
    // Done at the first showing after each Init: the touch area takes the position and size that
    // the root has at that moment.
    if (!mInitCollider) {
        mInitCollider = true;
        m_GridFilter->Reposition();
        m_GridOption->Reposition();
        m_ColliderWidgetOnScreen->Object().SetPosition(m_Root->Object().Position());
        m_ColliderWidgetOnScreen->SetDimensions(m_Root->Width(), m_Root->Height());
    }
    mIsShow = true;
    ShowPanel(true);
    const SaveUserData& saved = SaveData::Instance();
    // This mask matters just for rows that are off in this tab, where it decides between a faint
    // state and no check. Clicks made later use mChattingFiltersWithOutThis instead.
    const auto all_tabs = static_cast<Type>(saved.GetChattingAllFilters(-1));
    for (const auto& row : mFilterContents) row->SetupFilter(HasAnyFlag(mask, row->FilterType()), all_tabs);
    for (const auto& row : mOptionContents) row->SetupOption(HasAnyFlag(options, row->OptionType()));
    // From here on clicks change these copies, and the caller learns of them through the close
    // callback.
    mChattingFilter = mask;
    mOptionFilter = options;
    mChattingFiltersWithOutThis = static_cast<Type>(saved.GetChattingAllFilters(tab_index));

    const Shared<CS_ChattingConfig>& config = Config();
    if (config->HasOptionFlag(Option::FontSizeOn)) UpdateOptionFontSize(saved.LastChatFontPercentSizeValue());
    if (config->HasOptionFlag(Option::TransparencyOn)) {
        // The config holds a percentage, so 20 becomes 0.2. It must not exceed 100, because
        // std::clamp needs its lower bound to be no greater than the upper one.
        mOptionTransparencyMin = static_cast<float>(config->option_transparency_min) * 0.01f;
        const float value = std::clamp(saved.LastChatTransparencyValue(), mOptionTransparencyMin, 1.0f);
        m_OptionTransparencySlider->SetValue(value, false);
        m_OptionTransParencyText->SetText(Percent(value));
    }
}

void UI_ChattingFilter::Close() {
    // The callback runs once for each showing. The flag is cleared before the call, so a Close
    // made from inside the callback returns here.
    if (!mIsShow) return;
    mIsShow = false;
    ShowPanel(false);
    if (mCloseCallback) mCloseCallback(mChattingFilter, mOptionFilter);
}

void UI_ChattingFilter::UnInit() {
    DestroyContents();
    RestoreBackgrounds();
}

void UI_ChattingFilter::RestoreBackgrounds() {
    // A negative height means that nothing has been measured yet. The first call must therefore
    // come before Init stretches the backgrounds, or the stretched heights would be kept as the
    // originals.
    if (mOriginalFilterHeight < 0) {
        mOriginalFilterHeight = m_FilterWidget->Height();
        mOriginalOptionHeight = m_OptionWidget->Height();
        return;
    }
    m_FilterWidget->SetHeight(mOriginalFilterHeight);
    m_OptionWidget->SetHeight(mOriginalOptionHeight);
}

void UI_ChattingFilter::DestroyContents() {
    for (const auto* rows : {&mFilterContents, &mOptionContents}) {
        // Starts at 1 because row 0 is the template, which the next Init needs again.
        for (int i = 1; i < rows->Count(); ++i) (*rows)[i]->Object().Destroy();
    }
    mFilterContents.Clear();
    mOptionContents.Clear();
}

float UI_ChattingFilter::TransparencyValue() const {
    return m_OptionTransparencySlider->GetValue();
}

// The new state is the opposite of the bit in the panel's copy, not of what the check shows, since
// a filter row can show a check while it is off.
void UI_ChattingFilter::OnClickContent(const Ref<UI_ChattingFilterContent>& row) {
    if (row->IsOptionContents()) {
        const bool on = !IsOnOption(row->OptionType());
        SetOption(row->OptionType(), on);
        row->SetupOption(on);
        return;
    }
    const bool on = !IsOnFilter(row->FilterType());
    SetFilter(row->FilterType(), on);
    // A type just switched off keeps a check with picture 0 if this mask has it, and loses the
    // check otherwise.
    row->SetupFilter(on, mChattingFiltersWithOutThis);
}

// Both popups replace the panel: Close hands over the edits made so far. A button on a row of
// another kind would do nothing.
void UI_ChattingFilter::OnClickContentkOptionBTN(const Ref<UI_ChattingFilterContent>& row) {
    if (row->IsOptionContents() && row->OptionType() == Option::ChatBlock) {
        PopupManager::Instance().OpenPopup(MakeShared<PopupChatBlockUserProperty>());
        Close();
    } else if (!row->IsOptionContents() && row->FilterType() == Type::General) {
        PopupManager::Instance().OpenPopup(MakeShared<PopupChattingChannelProperty>());
        Close();
    }
}

bool UI_ChattingFilter::IsOnFilter(eCHATTING_MESSAGE_TYPE type) const {
    return HasAnyFlag(mChattingFilter, type);
}

void UI_ChattingFilter::SetFilter(eCHATTING_MESSAGE_TYPE type, bool on) {
    const int bits = ToNumber(type);
    // Other bits stay as they are: with a mask of 5, switching 2 on gives 7, and switching 4 off
    // then gives 3.
    mChattingFilter = static_cast<Type>(on ? ToNumber(mChattingFilter) | bits : ToNumber(mChattingFilter) & ~bits);
}

bool UI_ChattingFilter::IsOnOption(eCHATTING_OPTION_TYPE option) const {
    return HasAnyFlag(mOptionFilter, option);
}

void UI_ChattingFilter::SetOption(eCHATTING_OPTION_TYPE option, bool on) {
    const int bits = ToNumber(option);
    mOptionFilter = static_cast<Option>(on ? ToNumber(mOptionFilter) | bits : ToNumber(mOptionFilter) & ~bits);
}

void UI_ChattingFilter::OnTransparencyValueChanged() {
    const float value = std::clamp(m_OptionTransparencySlider->GetValue(), mOptionTransparencyMin, 1.0f);
    // The slider is written back only if the clamp moved the value, as when 0.1 is dragged under a
    // minimum of 0.2. A value already in range is left alone, so a change raised by this write
    // would not lead to another.
    if (value != m_OptionTransparencySlider->GetValue()) m_OptionTransparencySlider->SetValue(value, false);
    // The current chat window may be of another class; then the label changes and nothing else.
    if (const auto* window = dynamic_cast<UI_Chatting*>(&ChatWindow::Current()))
        window->m_TransparencyRoot->SetAlpha(value);
    m_OptionTransParencyText->SetText(Percent(value));
}

void UI_ChattingFilter::OnFontSizeClicked() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
    // The step is counted from the saved size, not from the text on the button.
    const int next = Config()->GetOptionFontPercentSizeNext(SaveData::Instance().LastChatFontPercentSizeValue());
    if (auto* window = dynamic_cast<UI_Chatting*>(&ChatWindow::Current())) window->UpdateFontSizePercent(next);
    UpdateOptionFontSize(next);
}

void UI_ChattingFilter::UpdateOptionFontSize(int percent) {
    const SharedList<uint8_t>& sizes = Config()->option_font_size_list;
    // The list holds bytes, so the percentage is limited before the cast; otherwise 356 would wrap
    // round to 100 and count as listed. A size that is not listed, or a missing list, shows as
    // 100%.
    const bool listed = sizes && sizes->Contains(static_cast<uint8_t>(Clamp(percent, 0, 255)));
    m_OptionFontSizeBtnText->SetText(Format("{0}%", listed ? percent : 100));
}

// A tap beside the panel also goes through Close, so it keeps the edits rather than cancelling
// them.
void UI_ChattingFilter::OnBackGroundClicked() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
    Close();
}

}  // namespace zqd
