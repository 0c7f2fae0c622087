/*
 * Fills the popup from its request, follows the player's changes and hands the outcome to the
 * submit callback. `Init` shows the fields that the request's flags ask for, and the button
 * handlers then change `mNum` and `mChecked` through `SetNumber` and `SetChecked`, which keep the
 * display in step. `OnOkClicked` gathers everything, and the popup closes with `kYes` only if the
 * submit callback accepts it.
 */
#include "ui/framework/popup_input_text.h"
#include "base/checked.h"
#include "base/guards.h"
#include "base/text.h"
#include "engine/scene/describe.h"
#include "engine/toolkit/controls/click_area.h"
#include "engine/toolkit/controls/ui_input.h"
#include "engine/toolkit/ui_label.h"
#include "qjlib/qjx_text.h"
#include "system/global_data.h"
#include "system/localize_text.h"
#include "ui/anim/sound_manager.h"
#include "ui/framework/popup_manager.h"
#include "ui/framework/popup_number_input.h"
#include "ui/tooltips/tooltip_manager.h"
#include "ui/typed_text.h"
#include "ui/widgets/ui_radio_button.h"

namespace zqd {

ZQD_DESCRIBE(POPUP_InputText) {
    ZQD_FIELDS(m_Title, m_Desc, m_Input, m_TextField, m_NumField, m_NumFieldText, m_NumText, m_RadioBtnMgr,
               m_CheckField, m_CheckTitle, m_Checked, m_CheckHelp, m_BoolField, m_BoolFieldText,
               m_BoolField_RadioBtnMgr);
    ZQD_HANDLERS(OnOkClicked, AddButtonClick, SubButtonClick, OnNumberClicked, OnCheckedClicked,
                 OnCheckedHelpTooltipClicked);
}

void POPUP_InputText::OpenPopup(std::string title, std::string description, std::string defaultText, int maxLength,
                                delTextSubmitCallback submit, delegatePopupCallback callback) {
    const auto request = MakeShared<PopupInputTextProperty>();
    // This overload asks for the text field alone; number, check box and choice need the overload
    // that takes a request.
    request->m_PopupType = ePopupTypeFlag::InputField;
    request->m_Title = std::move(title);
    request->m_Desc = std::move(description);
    request->m_Text = std::move(defaultText);
    request->m_MaxLength = maxLength;
    request->m_SubmitCallback = std::move(submit);
    request->m_Callback = std::move(callback);
    OpenPopup(request);
}

void POPUP_InputText::OpenPopup(const Shared<PopupInputTextProperty>& request) {
    PopupManager::Instance().OpenPopup(request);
}

void POPUP_InputText::Init(int addedPanelDepth, const Shared<PopupProperty>& property) {
    // The manager's `Load` reads these two after `Begin`, so this popup sets off neither package
    // offers nor web notices.
    mWebViewCheckIgnore = true;
    mPackagePopupCheckIgnore = true;
    PopupBase::Init(addedPanelDepth, property);

    m_Title->SetText(mProp->m_Title);
    m_Desc->SetText(mProp->m_Desc);
    m_Desc->Object().SetActive(!mProp->m_Desc.empty());
    // The default is only a placeholder, not typed text. `OnOkClicked` puts it in when the entry
    // is empty.
    m_Input->SetPlaceholder(mProp->m_Text);
    m_Input->limit = mProp->m_MaxLength;
    m_Input->Object().GetOrAddComponent<ClickArea>()->SetEnabled(!mProp->m_DisableInteraction);
    ShowField(m_TextField, ePopupTypeFlag::InputField);

    // A hidden field is not set up, and the submit callback then gets `mNum` as it stands, 0 from
    // the start.
    if (ShowField(m_NumField, ePopupTypeFlag::NumField)) {
        m_NumFieldText->SetText(mProp->m_NumFieldString);
        SetNumber(mProp->m_DefaultNum);
        List<std::string> labels;
        for (const int step : mProp->m_Radio_num) {
            // A pattern that cannot be formatted falls back to the bare number, so a step of 10
            // still reads "10".
            labels.Add(TryFormat(mProp->m_RadioBtnString, step).value_or(ToText(step)));
        }
        SetUpChoices(m_RadioBtnMgr, labels, 0);
    }
    if (ShowField(m_CheckField, ePopupTypeFlag::CheckField)) {
        m_CheckTitle->SetText(mProp->m_CheckFieldString);
        m_CheckHelp->SetActive(!mProp->m_CheckHelpTooltip.empty());
        SetChecked(mProp->m_DefaultChecked);
    }
    if (ShowField(m_BoolField, ePopupTypeFlag::BoolField)) {
        m_BoolFieldText->SetText(mProp->m_BoolFieldString);
        // The first button stands for true: a default of true selects index 0, and `OnOkClicked`
        // reads key 0 as true again. The labels have to come in that order.
        SetUpChoices(m_BoolField_RadioBtnMgr, mProp->m_BoolField_RaidoBtnString, mProp->m_DefaultBool ? 0 : 1);
    }
}

bool POPUP_InputText::ShowField(const Ref<SceneObject>& field, ePopupTypeFlag flag) const {
    field->SetActive(HasFlag(mProp->m_PopupType, flag));
    return field->ActiveSelf();
}

void POPUP_InputText::SetUpChoices(const Ref<UIRadioButtonManager>& group, List<std::string> labels,
                                   int selected) const {
    group->Object().SetActive(!labels.IsEmpty());
    if (labels.IsEmpty()) return;
    const auto name_buttons = [labels](const List<Ref<UIRadioButton>>& buttons) {
        for (int i = 0; i < buttons.Count(); ++i) {
            // Buttons beyond the labels are hidden: with two labels and three buttons, 0 and 1
            // show and 2 does not.
            buttons[i]->Object().SetActive(labels.HasIndex(i));
            buttons[i]->Setup(i, labels.AtOr(i));
        }
    };
    group->Init(Unowned(name_buttons), mProp->m_DisableInteraction);
    group->ForceRadioButton(selected);
}

// Sets no limits itself; the callers keep the number within the request's range.
void POPUP_InputText::SetNumber(int number) {
    mNum = number;
    m_NumText->SetText(ToText(mNum));
}

void POPUP_InputText::SetChecked(bool checked) {
    mChecked = checked;
    m_Checked->SetAlpha(checked ? 1 : 0);
}

int POPUP_InputText::SelectedStep() const {
    // The step buttons were numbered in the order of `m_Radio_num`, so the selected key is an
    // index into it.
    return mProp->m_Radio_num.AtOr(m_RadioBtnMgr->GetCurrentKey());
}

void POPUP_InputText::OnOkClicked() {
    // A second tap while the closing animation plays must not submit again.
    if (IsClosed()) return;
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
    if (!mProp->m_SubmitCallback) return Close();

    // What the servers take no text with is removed: control characters, double quotes and backslashes. An apostrophe
    // is plain text, as in the suggested "Ann's room", and stays as typed.
    const std::string typed = WithoutLiteralMarks(m_Input->Text());
    const std::string cleaned = QJX_Text::CleanTypedText(typed);
    // An entry of nothing but removed characters, such as two double quotes, counts as empty and
    // submits the default.
    const std::string text = cleaned.empty() ? mProp->m_Text : cleaned;
    const bool choice = m_BoolField_RadioBtnMgr->GetCurrentKey() == 0;
    // A refusal leaves the popup open with the entry as typed, so the player can correct it.
    if (!mProp->m_SubmitCallback(text, mProp->m_Text, mNum, choice, mChecked)) return;
    TellTypedTextChanged(typed, cleaned);
    // The button's own sound has already played, so the closing one is left out.
    mDefaultPlaySoundWhenClosed = false;
    CloseWith(kYes, {text});
}

void POPUP_InputText::AddButtonClick() {
    if (mProp->m_DisableInteraction) return;
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
    // The sum saturates before the limit applies, so a number near the top of `int` cannot wrap
    // around. With 95, a step of 10 and a maximum of 99, the result is 99.
    SetNumber(std::min(SaturatingAdd(mNum, SelectedStep()), mProp->m_Max));
}

void POPUP_InputText::SubButtonClick() {
    if (mProp->m_DisableInteraction) return;
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
    SetNumber(std::max(SaturatingSub(mNum, SelectedStep()), mProp->m_Min));
}

void POPUP_InputText::OnNumberClicked() {
    if (mProp->m_DisableInteraction) return;
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_B);
    POPUP_NumberInput::OpenPopup(mNum, mProp->m_Min, mProp->m_Max, nullptr,
                                 Bind(this, [this](int button, const ValueList& params) {
                                     // Any other button leaves the number as it was.
                                     if (button == kYes) SetNumber(params[0].Get<int>());
                                 }));
}

void POPUP_InputText::OnCheckedClicked() {
    if (mProp->m_DisableInteraction) return;
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
    SetChecked(!mChecked);
}

void POPUP_InputText::OnCheckedHelpTooltipClicked() {
    // Help stays available when `m_DisableInteraction` blocks the other controls.
    if (mProp->m_CheckHelpTooltip.empty()) return;
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_ToolTip);
    TooltipManager::Instance().ShowHelpTooltip(GlobalData::GetLocalizeText(mProp->m_CheckHelpTooltip));
}

}  // namespace zqd
