/*
 * Lets the player mark at most one deck in a scrolling list, with an optional countdown that
 * closes the popup and hands over the mark. The popup owns the selection in mSelectedDeck; rows
 * toggle themselves on a click and report to OnSelectedDeck, which unmarks the others. Rows are
 * set up for whichever deck index the list gives them, so the marks are redrawn from
 * mSelectedDeck. OnLateUpdate runs the countdown and closes with that index.
 */
#include "screens/cards/popup_deck_select.h"

#include "engine/scene/describe.h"
#include "engine/toolkit/controls/ui_progress_bar.h"
#include "net/packets/card_data.h"
#include "player/player_card_data.h"
#include "system/localize_text.h"
#include "ui/anim/sound_manager.h"
#include "ui/framework/popup_manager.h"
#include "ui/framework/prefab_manager.h"
#include "ui/widgets/ui_card_middle.h"
#include "ui/widgets/ui_draggable_panel2.h"
#include "ui/widgets/ui_sprite_multi.h"

namespace zqd {

ZQD_DESCRIBE(UIPopupDeckSelectContent) {
    ZQD_FIELDS(m_SelectedFrame, m_CardParents, m_SelectedButton, m_SelectedIcon, m_SelectedText);
    ZQD_HANDLERS(OnClickedDeck);
}

ZQD_DESCRIBE(POPUP_DeckSelect) {
    ZQD_FIELDS(m_Title, m_CardListPanel, m_TopInformation, m_CenterInformation, m_ProgressBar);
}

// A row

void UIPopupDeckSelectContent::Init(const Ref<POPUP_DeckSelect>& popup) {
    mPopupDeckSelect = popup;
    for (const Ref<SceneObject>& holder : m_CardParents) {
        PooledUI<UI_CardMiddle> card = PrefabManager::Instance().TakeUI<UI_CardMiddle>(holder);
        card->AddWidgetsDepth(10, 50);
        mCardList.Add(std::move(card));
    }
}

void UIPopupDeckSelectContent::UnInit() {
    ResetAll(mCardList);
}

void UIPopupDeckSelectContent::Setup(int deck_index, const Shared<DeckSelectCardData>& deck, bool selected) {
    mDeckIndex = deck_index;
    mDeckCardData = deck;
    int shown = 0;
    // Cards that GetCard does not find leave no gap. With three ids and the second not found, the
    // first and third fill slots 0 and 1 and the rest are hidden. A null deck gives an empty list
    // and so hides all slots.
    for (const int card_idn : deck ? deck->card_idns : List<int>()) {
        if (shown >= mCardList.Count()) break;
        const Shared<CS_CardData> card = PlayerCardData::Instance().GetCard(card_idn);
        if (!card) continue;
        mCardList[shown]->SetShow(true);
        mCardList[shown]->Setup(card, false);
        ++shown;
    }
    for (int i = shown; i < mCardList.Count(); ++i) mCardList[i]->SetShow(false);
    SetSelected(selected);
}

void UIPopupDeckSelectContent::SetSelected(bool selected) {
    mSelected = selected;
    m_SelectedFrame->SetActive(selected);
    m_SelectedButton->SetActiveIndex(selected ? 1 : 0);
    m_SelectedIcon->SetActiveIndex(selected ? 1 : 0);
    m_SelectedText->SetText(selected ? "POPUP_DeckSelect_DeckUnSelected" : "POPUP_DeckSelect_DeckSelected");
}

void UIPopupDeckSelectContent::OnClickedDeck() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
    // The row changes first, because OnSelectedDeck takes the new state and leaves the clicked row
    // alone.
    SetSelected(!mSelected);
    mPopupDeckSelect->OnSelectedDeck(mDeckIndex, mSelected);
}

// The popup

void POPUP_DeckSelect::OpenPopup(std::string title, List<Shared<DeckCardData>> deck_list, std::string information,
                                 int timeout_seconds, delegatePopupCallback closed_callback) {
    const auto request = MakeShared<PopupDeckSelectProperty>();
    request->m_Callback = std::move(closed_callback);
    request->m_TimeOutSeconds = static_cast<float>(timeout_seconds);
    request->m_Title = std::move(title);
    request->m_DeckList = std::move(deck_list);
    request->m_Information = std::move(information);
    PopupManager::Instance().OpenPopup(request);
}

void POPUP_DeckSelect::Init(int addedPanelDepth, const Shared<PopupProperty>& property) {
    PopupBase::Init(addedPanelDepth, property);
    m_Title->SetText(mProp->m_Title);
    m_CardListPanel->Init(mProp->m_DeckList.Count(), Bind(this, &POPUP_DeckSelect::OnItemInit),
                          Bind(this, &POPUP_DeckSelect::OnItemRemove), Bind(this, &POPUP_DeckSelect::OnItemChanged));
    // A time of 0 or less means no countdown: the information goes to the centre label, and the
    // bar is hidden.
    const bool countdown = mProp->m_TimeOutSeconds > 0;
    m_TopInformation->Object().SetActive(countdown);
    m_CenterInformation->Object().SetActive(!countdown);
    (countdown ? m_TopInformation : m_CenterInformation)->SetText(mProp->m_Information);
    m_ProgressBar->Object().SetActive(countdown);
    if (countdown) m_ProgressBar->SetValue(0);
}

void POPUP_DeckSelect::Begin() {
    PopupBase::Begin();
    m_CardListPanel->Refresh(mProp->m_DeckList.Count());
    if (mProp->m_TimeOutSeconds > 0) mNumFloat.emplace(0.0f, 1.0f, mProp->m_TimeOutSeconds);
}

void POPUP_DeckSelect::OnLateUpdate() {
    if (!mNumFloat) return;
    const bool ended = mNumFloat->Update();
    // Drawn before the end test, so that the bar also gets the last value.
    m_ProgressBar->SetValue(mNumFloat->Value());
    if (!ended) return;
    // Cleared before closing, so that a later update returns at once and does not close twice.
    mNumFloat.reset();
    CloseWith(mSelectedDeck);
}

void POPUP_DeckSelect::UnInit() {
    mNumFloat.reset();
    m_CardListPanel->ItemDestroy();
    PopupBase::UnInit();
}

void POPUP_DeckSelect::OnItemInit(const Items& items) {
    for (const auto& item : items) item->ItemComponent<UIPopupDeckSelectContent>()->Init(this);
}

void POPUP_DeckSelect::OnItemRemove(const Items& items) {
    for (const auto& item : items) item->ItemComponent<UIPopupDeckSelectContent>()->UnInit();
}

void POPUP_DeckSelect::OnItemChanged(const Items& items) {
    for (const auto& item : items) {
        if (!item->NeedRefresh) continue;
        const int index = item->Index();
        if (!mProp->m_DeckList.HasIndex(index)) return;
        // Comparing with mSelectedDeck restores the mark on a row that scrolls back into view or
        // is reused for another deck.
        item->ItemComponent<UIPopupDeckSelectContent>()->Setup(index, mProp->m_DeckList[index], index == mSelectedDeck);
    }
}

void POPUP_DeckSelect::OnSelectedDeck(int deck_index, bool selected) {
    // -1 stands for no deck, and it is what the countdown then hands to CloseWith.
    mSelectedDeck = selected ? deck_index : -1;
    for (const auto& item : m_CardListPanel->GetList()) {
        const Ref<UIPopupDeckSelectContent> row = item->ItemComponent<UIPopupDeckSelectContent>();
        // With deck 2 marked and deck 4 clicked, row 4 has already marked itself and only row 2 is
        // cleared. SetSelected does not report back, so this does not call itself again.
        if (row->DeckIndex() != mSelectedDeck && row->IsSelected()) row->SetSelected(false);
    }
}

}  // namespace zqd
