/*
 * Shows a card of the card book at a level and enchant the player picks. The popup holds the
 * record; the level buttons and enchant tabs ask it through Setup for the card at other values,
 * and Refresh writes the record to the labels. Init has to run before Show, because it fills the
 * tab list from the grid and gives each kept tab its enchant. Tabs report their clicks back to the
 * body, which keeps at most one of them lit.
 */
#include "screens/cards/ui_popup_card_book_detail_information.h"

#include "screens/cards/popup_card_discussion.h"

#include <algorithm>

#include "base/format.h"
#include "base/log.h"
#include "engine/scene/describe.h"
#include "engine/toolkit/controls/ui_grid.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_sprite.h"
#include "net/packets/card_data.h"
#include "player/player_card_data.h"
#include "screens/cards/popup_card_book_detail.h"
#include "system/global_data.h"
#include "system/localize_text.h"
#include "tables/card_info.h"
#include "ui/anim/sound_manager.h"
#include "ui/requests/equipment.h"
#include "ui/ui_color.h"
#include "ui/widgets/ui_have_item_info.h"

namespace zqd {

ZQD_DESCRIBE(UIPopupCardBookDetailEnchantTab) {
    ZQD_FIELDS(m_HighLight, m_CardEnchantTXT);
    ZQD_HANDLERS(OnClick);
}

ZQD_DESCRIBE(UIPopupCardBookDetailInformation) {
    ZQD_FIELDS(BigPlusLevel, m_CardPieceInfo, m_CurrentLevel, m_CardPower, m_CardHP, m_CardAttack, m_CardDefense,
               m_CardActiveTimeString, m_CardActiveTime, m_EnchantTabGrid);
    ZQD_HANDLERS(OnBigMinusLevelClicked, OnMinusLevelClicked, OnPlusLevelClicked, OnBigPlusLevelClicked,
                 OnCardDiscussionClicked, OnGainRootClick);
}

// An enchant tab

void UIPopupCardBookDetailEnchantTab::Init(Ref<UIPopupCardBookDetailInformation> body, int enchant_level) {
    mUIPopupCardBookDetailInformation = std::move(body);
    // Set before SetupOnOff, whose text contains the level.
    mEnchantLevel = enchant_level;
    SetupOnOff(false);
}

void UIPopupCardBookDetailEnchantTab::SetupOnOff(bool on) {
    mIsOn = on;
    m_HighLight->SetAlpha(on ? 1 : 0);
    // A lit tab names its enchant in a localized text, while an unlit one shows the bare number.
    m_CardEnchantTXT->SetText(on ? GlobalData::GetLocalizeText("POPUP_CardDetail_CardEnableEnchant", mEnchantLevel)
                                 : ToText(mEnchantLevel));
}

void UIPopupCardBookDetailEnchantTab::OnClick() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
    if (mUIPopupCardBookDetailInformation) mUIPopupCardBookDetailInformation->OnEnchantLevel(this);
}

// The body

void UIPopupCardBookDetailInformation::Init(Ref<CardDetailPopupLink> popup) {
    UIPopupCardBookDetailBodyBase::Init(std::move(popup));
    m_CardPieceInfo->Init(eSELLABLE_ITEM_TYPE::CardPiece, false, 20, 50);
    // List and choice are both reset, so a repeated Init neither lists a tab twice nor keeps an
    // old choice; the next Show then picks a tab by the card's enchant.
    mEnchantTabList.Clear();
    mCurrentEnchantTab = nullptr;
    const int max_enchant = POPUP_CardBookDetail::CardMaxEnchant();
    // Places count from 0 up to and including the maximum: with a maximum of 5, six tabs stay for
    // enchants 0 to 5 and a seventh is hidden.
    int place = 0;
    for (const Ref<SceneObject>& child : m_EnchantTabGrid->GetChildList()) {
        const Ref<UIPopupCardBookDetailEnchantTab> tab = child->GetComponent<UIPopupCardBookDetailEnchantTab>();
        // A child without the tab component takes no place, so the enchants run on without a gap.
        if (!tab) continue;
        if (place > max_enchant) {
            child->SetActive(false);
        } else {
            tab->Init(this, place);
            mEnchantTabList.Add(tab);
        }
        ++place;
    }
    m_EnchantTabGrid->Reposition();
}

void UIPopupCardBookDetailInformation::UnInit() {
    m_CardPieceInfo->UnInit();
}

void UIPopupCardBookDetailInformation::Show() {
    m_BaseWidget->SetAlpha(1);
    // Once a tab is chosen, only the values need drawing; Refresh moves the light itself if the
    // record's enchant differs.
    if (mCurrentEnchantTab) {
        Refresh();
        return;
    }
    const Shared<CS_CardData> card = mPopupBook ? mPopupBook->CurrentCardData() : nullptr;
    if (!card) return;
    const Ref<UIPopupCardBookDetailEnchantTab> tab = mEnchantTabList.Find(
        [&](const Ref<UIPopupCardBookDetailEnchantTab>& entry) { return entry->EnchantLevel() == card->enchant; });
    // The first choice goes through OnEnchantLevel, so the popup sets the card up at that enchant
    // before the values are drawn. If no tab matches, the record is drawn as it stands.
    if (tab) {
        OnEnchantLevel(tab);
    } else {
        Refresh();
    }
}

// The highlight follows the record: a card turned to starts at the highest enchant, and its tab is then the one lit.
void UIPopupCardBookDetailInformation::Refresh() {
    const Shared<CS_CardData> card = mPopupBook ? mPopupBook->CurrentCardData() : nullptr;
    const Shared<CardInfo> info = mPopupBook ? mPopupBook->CurrentCardInfo() : nullptr;
    if (!card || !info) return;
    // Only the light moves here. Going through OnEnchantLevel instead would set the card up again
    // and call Refresh from within itself. If no tab has the record's enchant, none stays lit.
    if (mCurrentEnchantTab && mCurrentEnchantTab->EnchantLevel() != card->enchant) {
        Highlight(mEnchantTabList.Find(
            [&](const Ref<UIPopupCardBookDetailEnchantTab>& entry) { return entry->EnchantLevel() == card->enchant; }));
    }
    m_CardPieceInfo->SetupCard(info);
    m_CurrentLevel->SetText(ToText(card->level));
    m_CardPower->SetText("POPUP_CardDetail_Power",
                         {UIColor::GetPresetColorString("WhiteGra"), ToText(card->fighting_power)});
    m_CardHP->SetText(ToText(card->max_hp));
    m_CardAttack->SetText(ToText(card->attack_power));
    m_CardDefense->SetText(ToText(card->defense_power));
    m_CardActiveTimeString->SetText(PlayerCardData::ActiveTimeToString(card->active_time));
    m_CardActiveTime->SetText(UIColor::GetColorizePreSetString(
        Format("({0})", PlayerCardData::ActiveTimeDesc(card->active_time)), "BeigeStrong"));
}

void UIPopupCardBookDetailInformation::Highlight(const Ref<UIPopupCardBookDetailEnchantTab>& tab) {
    // The old tab goes dark before the new one lights up, so passing the current tab again still
    // leaves it lit. An empty reference leaves no tab chosen.
    if (mCurrentEnchantTab) mCurrentEnchantTab->SetupOnOff(false);
    mCurrentEnchantTab = tab;
    if (tab) tab->SetupOnOff(true);
}

void UIPopupCardBookDetailInformation::OnEnchantLevel(Ref<UIPopupCardBookDetailEnchantTab> tab) {
    // A tap on the lit tab ends here, which spares a needless setup of the same card.
    if (!tab || (mCurrentEnchantTab && mCurrentEnchantTab == tab)) return;
    Highlight(tab);
    const Shared<CS_CardData> card = mPopupBook ? mPopupBook->CurrentCardData() : nullptr;
    if (!card) return;
    // The level is carried over: at level 30 and enchant 2, a tap on the tab for 4 asks for level
    // 30 at enchant 4.
    mPopupBook->Setup(card->card_idn, mPopupBook->CardLevel(), tab->EnchantLevel());
    Refresh();
}

// Changes the level and keeps the enchant. The level is passed on unchecked, so the button
// handlers hold it between 1 and CardMaxLevel.
void UIPopupCardBookDetailInformation::StepLevel(int level) {
    const Shared<CS_CardData> card = mPopupBook ? mPopupBook->CurrentCardData() : nullptr;
    // The card can only have come from mPopupBook, so this check also covers the uses of the popup
    // below.
    if (!card) return;
    const int enchant = mCurrentEnchantTab ? mCurrentEnchantTab->EnchantLevel() : mPopupBook->CardEnchant();
    mPopupBook->Setup(card->card_idn, level, enchant);
}

void UIPopupCardBookDetailInformation::OnBigMinusLevelClicked() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
    if (!mPopupBook) return;
    const int level = mPopupBook->CardLevel();
    // Stops at level 1: with a step of 5, level 8 goes to 3 and level 3 goes to 1. At level 1
    // nothing changes and no setup is asked for.
    const int next = std::max(level - BigPlusLevel, 1);
    if (next != level) StepLevel(next);
}

void UIPopupCardBookDetailInformation::OnMinusLevelClicked() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
    if (!mPopupBook) return;
    const int level = mPopupBook->CardLevel();
    if (level >= 2) StepLevel(level - 1);
}

void UIPopupCardBookDetailInformation::OnPlusLevelClicked() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
    if (!mPopupBook) return;
    const int level = mPopupBook->CardLevel();
    if (level < POPUP_CardBookDetail::CardMaxLevel()) StepLevel(level + 1);
}

void UIPopupCardBookDetailInformation::OnBigPlusLevelClicked() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
    if (!mPopupBook) return;
    const int level = mPopupBook->CardLevel();
    // Stops at the maximum: if that were 50, a step of 5 would take level 48 to 50, and level 50
    // would stay without a setup.
    const int next = std::min(level + BigPlusLevel, POPUP_CardBookDetail::CardMaxLevel());
    if (next != level) StepLevel(next);
}

void UIPopupCardBookDetailInformation::OnGainRootClick() {
    if (mPopupBook) mPopupBook->OnGainRootClick();
}

void UIPopupCardBookDetailInformation::OnCardDiscussionClicked() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
    const Shared<CS_CardData> card = mPopupBook ? mPopupBook->CurrentCardData() : nullptr;
    if (card) POPUP_CardDiscussion::OpenPopup(card->card_idn);
}

}  // namespace zqd
