/*
 * Fills the general dialog from its request and reports which button was pressed. Init sets the
 * sub box, the reward rows and the buttons, PostInit fits the scroll area to the contents, and
 * Begin lets clicks through. A click writes the button's id into the request and then closes the
 * popup or runs the callback. The request stays shared with its opener, so OnUpdate can follow a
 * note that changes while the dialog is open.
 */
#include "ui/framework/popup_message.h"
#include "base/checked.h"
#include "base/log.h"
#include "engine/scene/describe.h"
#include "engine/templates/layout_box.h"
#include "engine/toolkit/controls/ui_scroll_view.h"
#include "engine/toolkit/ui_panel.h"
#include "engine/toolkit/ui_widget.h"
#include "system/localize_text.h"
#include "ui/widgets/ui_button_on_center_align.h"
#include "ui/widgets/ui_message_reward.h"

namespace zqd {

namespace {

// The dialog grows with its message up to here, and then scrolls.
constexpr int kViewHeight = 360;
// The lower limit, for a dialog that also shows a check box or a note.
constexpr int kViewHeightOverSubBox = 300;

}  // namespace

ZQD_DESCRIBE(POPUP_Message) {
    ZQD_FIELDS(m_Message, m_ButtonArrange, m_ScrollView, m_ScrollArea, m_ScrollContentsTable, m_RewardSource,
               m_SubBoxArea, m_CheckBoxBG, m_CheckBoxText, m_CheckBoxChecker, m_SubBoxText);
    ZQD_HANDLERS(OnCheckBoxCheck);
}

// mProp is read from the first lines on, so the request must be in place before Init is called.
void POPUP_Message::Init(int addedPanelDepth, const Shared<PopupProperty>& property) {
    mWebViewCheckIgnore = true;
    mPackagePopupCheckIgnore = true;
    mHasOnlyCloseButton = mProp->m_Btns.Count() <= 1;
    // These two replace whatever the opener put into the request, and are set before
    // PopupBase::Init so that it meets the final values.
    mProp->m_AnimationType = ePOPUP_ANIMATION_TYPE::Default;
    mProp->m_PopupBlockAlpha = 0.5f;
    PopupBase::Init(addedPanelDepth + mProp->m_AddedPanelDepth, property);

    ShowSubBox();
    ShowRewards();
    ShowButtons();
    m_Message->SetText(mProp->m_Message);
}

// A check box needs both a text and a handler, and it wins over a note. A request with a check box
// text, a note and no handler shows the note.
void POPUP_Message::ShowSubBox() {
    const bool has_check_box = !mProp->m_UseCheckBoxText.empty() && mProp->m_CheckboxHandler;
    const bool has_note = !has_check_box && !mProp->m_SubBoxText.empty();
    m_SubBoxArea->SetActive(has_check_box || has_note);
    m_CheckBoxBG->SetActive(has_check_box);
    m_SubBoxText->Object().SetActive(has_note);
    // The mark starts hidden; Begin asks the handler for its real state.
    m_CheckBoxChecker->SetAlpha(0);
    mShownNote = mProp->m_SubBoxText;
    if (has_note) m_SubBoxText->SetText(mShownNote);
    if (!has_check_box) return;
    m_CheckBoxText->SetText(mProp->m_UseCheckBoxText);
    mOnCheckBoxHandler = mProp->m_CheckboxHandler;
}

void POPUP_Message::ShowRewards() {
    for (const Shared<CS_RewardData>& reward : mProp->m_RewardList) {
        const Ref<UIMessageReward> row = CloneObjectOf(m_RewardSource, &m_ScrollContentsTable->Object());
        // Counting from 10 gives "10.", "11." and so on, names that keep the list's order when
        // sorted as text, up to 99.
        row->Object().SetName(Format("{0}.{1}", mMessageRewardList.Count() + 10, m_RewardSource->Object().Name()));
        row->Setup(reward, mProp->m_RewardTitleCustomKey);
        mMessageRewardList.Add(row);
    }
    m_RewardSource->UIActive(false);
}

// Turns on the first arrangement that has as many buttons as the request and turns off the rest.
// For two buttons and arrangements of one, two and three, the second is used. If none fits,
// mIsSettingButton stays false and Begin closes the popup.
void POPUP_Message::ShowButtons() {
    const Buttons& wanted = mProp->m_Btns;
    for (const Ref<SceneObject>& layout : m_ButtonArrange) {
        const auto buttons = layout->GetComponentsInChildren<UIButtonOnCenterAlign>(Inactive::Include);
        const bool is_used = !mIsSettingButton && buttons.Count() == wanted.Count();
        layout->SetActive(is_used);
        if (!is_used) continue;
        mIsSettingButton = true;
        mUIButtonCenterAlignList = buttons;
        for (int i = 0; i < buttons.Count(); ++i) {
            // The whole button entry travels with the click, and OnBtnClicked gets it back as its
            // value.
            buttons[i]->Init(wanted[i].buttonImgName, wanted[i].buttonName, wanted[i].delay_seconds,
                             Bind(this, &POPUP_Message::OnBtnClicked), Value::Of(wanted[i]));
        }
    }
    if (!mIsSettingButton) LogError(Format("not exist button count : {0} ", wanted.Count()));
}

void POPUP_Message::OnUpdate() {
    if (!m_SubBoxText->Object().ActiveSelf() || mProp->m_SubBoxText == mShownNote) return;
    mShownNote = mProp->m_SubBoxText;
    m_SubBoxText->SetText(mShownNote);
}

// The area is as high as its contents plus the soft edge at top and bottom, up to the limit.
// Contents of 200 with a softness of 5 give 210; contents of 400 give 360 without a sub box, and
// the rest scrolls.
void POPUP_Message::PostInit() {
    const int limit = m_SubBoxArea->ActiveSelf() ? kViewHeightOverSubBox : kViewHeight;
    const int soft_edges = CeilToInt(2 * m_ScrollView->Panel()->ClipSoftness().y);
    m_ScrollArea->SetHeight(std::min(m_ScrollContentsTable->Height() + soft_edges, limit));
    LayoutBox::Flush();
    m_ScrollView->ResetPosition();
}

void POPUP_Message::Begin() {
    mClickEnable = true;
    // Without a fitting arrangement there is no button to leave by, so the popup closes at once.
    if (!mIsSettingButton) return Close();
    AskCheckBox(true);
}

// The id goes into the request first, so that the callback can read it. A button that does not
// close runs the callback here and can be pressed again; the others leave the callback to the
// closing.
void POPUP_Message::OnBtnClicked(const Value& value) {
    if (!mClickEnable || IsClosed()) return;
    const auto button = value.Get<PopupMessageButton>();
    mProp->SetCallbackBtnID(button.buttonId);
    if (!button.closeWhenClicked) return mProp->ExecuteCallback();
    Close();
}

void POPUP_Message::OnCheckBoxCheck() {
    AskCheckBox(false);
}

// The handler decides whether the mark shows. It gets true when the popup begins, to ask for the
// starting state, and false for a press.
void POPUP_Message::AskCheckBox(bool first) {
    if (mOnCheckBoxHandler) m_CheckBoxChecker->SetAlpha(mOnCheckBoxHandler(first, *mProp) ? 1 : 0);
}

void POPUP_Message::HandleBackKeyClicked() {
    mProp->m_CloseWhenBackKey ? Close() : PopupBase::HandleBackKeyClicked();
}

void POPUP_Message::UnInit() {
    // The list is emptied before its rows are released, so a second call finds no rows.
    for (const Ref<UIMessageReward>& row : std::exchange(mMessageRewardList, {})) row->UnInit();
    for (const Ref<UIButtonOnCenterAlign>& button : mUIButtonCenterAlignList) button->UnInit();
    PopupBase::UnInit();
}

}  // namespace zqd
