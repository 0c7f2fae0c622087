/*
 * Runs the package disassembly mode of the card list, from ticking cards to confirming the popup.
 * SetShow opens and closes the mode and refreshes the list both times; while it is open,
 * OnCardSelected changes the ticks and Refresh recounts them by grade. Only card ids are kept, so
 * each count and each sale looks the cards up again in PlayerCardData. The sale passes the cards
 * that still qualify to a popup, and a yes there closes the mode, which drops the ticks.
 */
#include "screens/cards/ui_card_management_card_package_disassemble.h"

#include "base/format.h"
#include "engine/scene/describe.h"
#include "engine/toolkit/controls/ui_grid.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_sprite.h"
#include "net/packets/card.h"
#include "net/packets/card_data.h"
#include "player/player_card_data.h"
#include "screens/cards/ui_card_management_card_list.h"
#include "system/global_data.h"
#include "tables/card_info.h"
#include "tables/card_pair_data_info.h"
#include "ui/anim/sound_manager.h"
#include "ui/framework/popup_manager.h"
#include "ui/requests/card.h"
#include "ui/ui_color.h"
#include "ui/widgets/grade_counters.h"

namespace zqd {

ZQD_DESCRIBE(UICardManagementCardPackageDisassembleSelected) {
    ZQD_FIELDS(m_BG, m_SelectedCount);
}

void UICardManagementCardPackageDisassembleSelected::Init(int grade) {
    mGrade = grade;
    m_BG->SetColor(UIColor::GetCardGradeColor(grade));
    m_SelectedCount->SetText("0");
}

void UICardManagementCardPackageDisassembleSelected::Setup(int count) {
    m_SelectedCount->SetText(ToText(count));
}

ZQD_DESCRIBE(UICardManagementCardPackageDisassemble) {
    ZQD_FIELDS(m_Panel, m_SelectGrid);
    ZQD_HANDLERS(OnPackageSellClicked);
}

// Leaves the panel switched off, with the counters set up only if the object is already built;
// otherwise SetShow does that on the first opening.
void UICardManagementCardPackageDisassemble::Init(Ref<UICardManagementCardList> list) {
    mCardManagementCardList = std::move(list);
    mSelectedGradeList.Clear();
    mIsShow = false;
    // The panel and its counters come when it is first shown, and are set up then.
    if (Object().IsBuilt()) SetUpCounters();
    // It takes room below the list only while it shows, so that the list reaches down to its frame.
    Object().SetActive(false);
}

// The number of counters follows the highest viewable grade in the card config. The panel ends up
// transparent, so whoever opens it must raise the alpha afterwards.
void UICardManagementCardPackageDisassemble::SetUpCounters() {
    GradeCounters::SetUp(*m_SelectGrid, PlayerCardData::Instance().CardConfig()->card_max_view_grade,
                         mSelectedGradeList);
    m_Panel->SetAlpha(0);
}

void UICardManagementCardPackageDisassemble::SetShow(bool show) {
    mIsShow = show;
    // Read before SetActive, because showing the object for the first time is what builds it;
    // asked afterwards, IsBuilt would hide that the counters still need setting up.
    const bool first_show = show && !Object().IsBuilt();
    Object().SetActive(show);
    if (first_show) SetUpCounters();
    // Comes after SetUpCounters, which sets the alpha to 0 and would otherwise leave the panel
    // invisible on its first opening. The check covers closing a panel that was never built.
    if (m_Panel) m_Panel->SetAlpha(show ? 1.0f : 0.0f);
    if (show) {
        mCardManagementCardList->Refresh(false);
        Refresh();
        return;
    }
    // Cleared before the list is refreshed, so that IsContainSelectedCard answers false for each
    // entry during that refresh.
    mSelectedCardList.Clear();
    mCardManagementCardList->Refresh(true);
}

void UICardManagementCardPackageDisassemble::OnCardSelected(const Shared<CardPairDataInfo>& entry) {
    if (!entry->m_Card) return;
    const int card_idn = entry->m_Card->card_idn;
    // Remove reports whether the id was there, which makes this a toggle. With 7 and 9 ticked, a
    // click on 7 leaves 9; another click gives 9, 7, with the new tick at the end.
    if (!mSelectedCardList.Remove(card_idn)) mSelectedCardList.Add(card_idn);
    Refresh();
}

bool UICardManagementCardPackageDisassemble::IsContainSelectedCard(const CardPairDataInfo& entry) const {
    return entry.m_Card && mSelectedCardList.Contains(entry.m_Card->card_idn);
}

void UICardManagementCardPackageDisassemble::Refresh() {
    List<int> grades;
    for (const int card_idn : mSelectedCardList) {
        Shared<CardInfo> info;
        // A ticked card that can't be found adds no grade, so the counters may add up to less than
        // the number of ticks. Grades repeat: cards of grades 5, 5 and 4 give a list of three.
        if (PlayerCardData::Instance().FindCard(card_idn, info)) grades.Add(info->Grade);
    }
    GradeCounters::Show(mSelectedGradeList, grades);
}

List<Shared<CS_CardData>> UICardManagementCardPackageDisassemble::EligibleSelection() const {
    List<Shared<CS_CardData>> chosen;
    for (const int card_idn : mSelectedCardList) {
        const Shared<CS_CardData> owned = PlayerCardData::Instance().GetCard(card_idn);
        // The false keeps the check from showing a toast for each card that is left out.
        if (owned && mCardManagementCardList->IsEnableDisassemble(*owned, false)) chosen.Add(owned);
    }
    return chosen;
}

void UICardManagementCardPackageDisassemble::OnPackageSellClicked() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_B);
    List<Shared<CS_CardData>> chosen = EligibleSelection();
    // With no ticks, or none that still qualify, the button simply closes the mode and no popup
    // opens.
    if (chosen.IsEmpty()) return SetShow(false);
    const auto request = MakeShared<PopupCardDisassembleProperty>();
    request->m_CardDatas = std::move(chosen);
    request->m_Callback = Bind(this, &UICardManagementCardPackageDisassemble::OnDisassembleClosed);
    PopupManager::Instance().OpenPopup(request);
}

void UICardManagementCardPackageDisassemble::OnDisassembleClosed(int button) {
    // After any other answer the mode stays open with its ticks, so the player can change the
    // selection and try again.
    if (button == kYes) SetShow(false);
}

}  // namespace zqd
