/*
 * Lets the player choose how many of one item to take and hands that number to the callback given
 * at opening. OpenPopup packs the item and callback into a property, and Init reads it to load the
 * item widget, from which the owned count comes. The step buttons, the highest or lowest toggle
 * and the number pad all set the count through ValueUpdate, and OnClickedOK closes with it. The
 * chosen step outlives the popup in a static record, written on Close and read by the next Init.
 */
#include "screens/inventory/popup_pick_up_item.h"

#include "base/checked.h"
#include "engine/scene/describe.h"
#include "engine/toolkit/ui_label.h"
#include "player/player_data.h"
#include "shell/game_main.h"
#include "system/global_data.h"
#include "system/localize_text.h"
#include "ui/anim/sound_manager.h"
#include "ui/framework/popup_manager.h"
#include "ui/framework/popup_number_input.h"
#include "ui/services/tutorial.h"
#include "ui/widgets/ui_have_item_info.h"
#include "ui/widgets/ui_radio_button.h"

namespace zqd {

ZQD_DESCRIBE(POPUP_PickUpItem) {
    ZQD_FIELDS(m_UseItemInfo, m_PickCount, m_MaxMinButton, m_RadioButtonManager, m_Guide_MaxBtn, m_Guide_OkBtn);
    ZQD_HANDLERS(OnClickedIncrease, OnClickedDecrease, OnClickedMax, OnNumberClicked, OnClickedOK);
}

namespace {

void Sound(eSoundPreload sound) {
    SoundManager::Instance().PlayOneShot(sound);
}

}  // namespace

POPUP_PickUpItem::CPopupPickUpItemMemory& POPUP_PickUpItem::PopupPickUpItemMemory() {
    static CPopupPickUpItemMemory memory;
    return memory;
}

void POPUP_PickUpItem::OpenPopup(eSELLABLE_ITEM_TYPE kind, int item_idn, int expand_idn, bool start_at_max,
                                 delegatePopupCallback closed_callback) {
    const auto request = MakeShared<PopupPickUpItemProperty>();
    request->m_ItemType = kind;
    request->m_ItemIDN = item_idn;
    request->m_ExpandIDN = expand_idn;
    request->m_IsMax = start_at_max;
    request->m_Callback = std::move(closed_callback);
    PopupManager::Instance().OpenPopup(request);
}

void POPUP_PickUpItem::Init(int addedPanelDepth, const Shared<PopupProperty>& property) {
    PopupBase::Init(addedPanelDepth, property);
    m_UseItemInfo->Init(mProp->m_ItemType, false, 20, 50);
    // Must come before the count is set, since HaveCount reads the owned number from this widget.
    m_UseItemInfo->Setup(mProp->m_ItemIDN, mProp->m_ExpandIDN);
    if (mProp->m_IsMax) {
        ValueUpdate(HaveCount());
        // The toggle names the jump it will make next, so a popup that starts at the highest count
        // offers Min.
        UpdateButtonType(eButtonType::Min);
    } else {
        ValueUpdate(1);
        UpdateButtonType(eButtonType::Max);
    }
    m_RadioButtonManager->Init(Bind(this, &POPUP_PickUpItem::OnSetupRadioButtonSetupCallback));
    m_RadioButtonManager->ForceRadioButton(PopupPickUpItemMemory().LastPickCountKey);
}

void POPUP_PickUpItem::OnSetupRadioButtonSetupCallback(const List<Ref<UIRadioButton>>& buttons) {
    // Key i is also the index into mItemPickCounts. Fewer than three buttons are accepted, and any
    // beyond the third get no setup here.
    for (int i = 0; i < buttons.Count() && i < 3; ++i)
        buttons[i]->Setup(i, GlobalData::GetLocalizeText("POPUP_PickUpItem_ItemPick", mItemPickCounts[i]));
}

void POPUP_PickUpItem::Begin() {
    PopupBase::Begin();
    Tutorial::Current().CustomEvent("POPUP_PickUpItem_Begin", Ref<POPUP_PickUpItem>(this));
}

void POPUP_PickUpItem::Close() {
    // Read before the base call, so that a repeated Close does not store the step again.
    const bool first = !IsClosed();
    PopupBase::Close();
    if (first) PopupPickUpItemMemory().LastPickCountKey = m_RadioButtonManager->GetCurrentKey();
}

void POPUP_PickUpItem::UnInit() {
    PopupBase::UnInit();
    m_UseItemInfo->UnInit();
}

int POPUP_PickUpItem::HaveCount() const {
    return m_UseItemInfo->HaveCount();
}

int POPUP_PickUpItem::CurrentPickCount() const {
    const int key = m_RadioButtonManager->GetCurrentKey();
    // A key outside 0 to 2 falls back to the first step instead of reading past the array.
    return mItemPickCounts[key >= 0 && key < 3 ? key : 0];
}

void POPUP_PickUpItem::UpdateButtonType(eButtonType type) {
    mCurrentButtonType = type;
    // The enumerator's name is part of the text key, so renaming one also changes which text is
    // looked up.
    m_MaxMinButton->SetText("POPUP_PickUpItem_" + EnumName(type));
}

void POPUP_PickUpItem::ValueUpdate(int count) {
    mPickCount = count;
    m_PickCount->SetText(std::to_string(count));
}

void POPUP_PickUpItem::OnClickedIncrease() {
    Sound(eSoundPreload::UI_Button_A);
    const int have = HaveCount();
    // The sum saturates, so a huge count cannot wrap to a negative one before the cap applies.
    // With 25 owned and a step of 10, a count of 1 goes to 11, 21 and then 25, where the toggle
    // turns to Min.
    const int count = std::min(have, SaturatingAdd(mPickCount, CurrentPickCount()));
    ValueUpdate(count);
    if (count >= have) UpdateButtonType(eButtonType::Min);
}

void POPUP_PickUpItem::OnClickedDecrease() {
    Sound(eSoundPreload::UI_Button_A);
    // Stops at 1: with a step of 10, 15 goes to 5 and then 1. The toggle changes only on reaching
    // 1, so on the way down from the highest count it still offers Min.
    const int count = std::max(1, mPickCount - CurrentPickCount());
    ValueUpdate(count);
    if (count <= 1) UpdateButtonType(eButtonType::Max);
}

void POPUP_PickUpItem::OnClickedMax() {
    Sound(eSoundPreload::UI_Button_A);
    if (mCurrentButtonType == eButtonType::Min) {
        ValueUpdate(1);
        UpdateButtonType(eButtonType::Max);
    } else {
        ValueUpdate(HaveCount());
        UpdateButtonType(eButtonType::Min);
    }
}

void POPUP_PickUpItem::OnNumberClicked() {
    Sound(eSoundPreload::UI_Button_B);
    const int have = HaveCount();
    // The owned count is captured at opening, so the pad's upper limit and the later comparison
    // use the same number.
    POPUP_NumberInput::OpenPopup(mPickCount, 1, have, {}, Bind(this, [this, have](int button, const ValueList& params) {
                                     if (button != kYes) return;
                                     const int count = params.AtOr(0).GetOr<int>(mPickCount);
                                     ValueUpdate(count);
                                     // Tested first, so with a single item owned the toggle offers
                                     // Max. A count between the two ends leaves the toggle as it
                                     // was.
                                     if (count == 1) {
                                         UpdateButtonType(eButtonType::Max);
                                     } else if (count == have) {
                                         UpdateButtonType(eButtonType::Min);
                                     }
                                 }));
}

void POPUP_PickUpItem::OnClickedOK() {
    PlayerData& account = PlayerData::Instance();
    if (account.NeedForcedDialogue(eFORCED_DIALOGUE_TYPE::CardPieceGuide) &&
        account.GetForcedDialogueLastStep(eFORCED_DIALOGUE_TYPE::CardPieceGuide) > 0) {
        GameMain::LockInput(false, false);
    }
    Sound(eSoundPreload::UI_Button_B);
    // The button sound has just been played, so the default closing sound is turned off before
    // CloseWith runs.
    SetDefaultPlaySoundWhenClosed(false);
    CloseWith(kYes, {mPickCount});
}

}  // namespace zqd
