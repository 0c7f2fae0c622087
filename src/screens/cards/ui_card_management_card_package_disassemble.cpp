#include "screens/cards/ui_card_management_card_package_disassemble.h"

#include "app/global_data.h"
#include "base/format.h"
#include "engine/scene/describe.h"
#include "engine/toolkit/controls/ui_grid.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_sprite.h"
#include "net/packets/card.h"
#include "net/packets/card_data.h"
#include "player/player_card_data.h"
#include "screens/cards/ui_card_management_card_list.h"
#include "tables/card_info.h"
#include "tables/card_pair_data_info.h"
#include "ui/anim/sound_manager.h"
#include "ui/framework/popup_manager.h"
#include "ui/requests/card.h"
#include "ui/ui_color.h"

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

void UICardManagementCardPackageDisassemble::Init(Ref<UICardManagementCardList> list) {
    mCardManagementCardList = std::move(list);
    mSelectedGradeList.Clear();
    mIsShow = false;
    // The panel and its counters come when it is first shown, and are set up then.
    if (Object().IsBuilt()) SetUpCounters();
    // It takes room below the list only while it shows, so that the list reaches down to its frame.
    Object().SetActive(false);
}

void UICardManagementCardPackageDisassemble::SetUpCounters() {
    const int shown_grades = PlayerCardData::Instance().CardConfig()->card_max_view_grade;
    int grade = 0;
    for (const Ref<SceneObject>& child : m_SelectGrid->Object().Children()) {
        ++grade;
        const Ref<UICardManagementCardPackageDisassembleSelected> counter =
            child->GetComponent<UICardManagementCardPackageDisassembleSelected>();
        if (grade > shown_grades || !counter) {
            child->SetActive(false);
            continue;
        }
        counter->Init(grade);
        mSelectedGradeList.Add(counter);
    }
    m_SelectGrid->Reposition();
    m_Panel->SetAlpha(0);
}

void UICardManagementCardPackageDisassemble::SetShow(bool show) {
    mIsShow = show;
    const bool first_show = show && !Object().IsBuilt();
    Object().SetActive(show);
    if (first_show) SetUpCounters();
    if (m_Panel) m_Panel->SetAlpha(show ? 1.0f : 0.0f);
    if (show) {
        mCardManagementCardList->Refresh(false);
        Refresh();
        return;
    }
    mSelectedCardList.Clear();
    mCardManagementCardList->Refresh(true);
}

void UICardManagementCardPackageDisassemble::OnCardSelected(const Shared<CardPairDataInfo>& entry) {
    if (!entry->m_Card) return;
    const int card_idn = entry->m_Card->card_idn;
    if (!mSelectedCardList.Remove(card_idn)) mSelectedCardList.Add(card_idn);
    Refresh();
}

bool UICardManagementCardPackageDisassemble::IsContainSelectedCard(const CardPairDataInfo& entry) const {
    return entry.m_Card && mSelectedCardList.Contains(entry.m_Card->card_idn);
}

// In the KR edition the last counter also takes the grades above it; elsewhere those are counted nowhere.
void UICardManagementCardPackageDisassemble::Refresh() {
    const bool kr = GlobalData::IsGlobal(List<eGlobalType>{eGlobalType::KR});
    List<int> grades;
    for (const int card_idn : mSelectedCardList) {
        Shared<CardInfo> info;
        if (PlayerCardData::Instance().FindCard(card_idn, info)) grades.Add(info->Grade);
    }
    for (int i = 0; i < mSelectedGradeList.Count(); ++i) {
        const int grade = mSelectedGradeList[i]->Grade();
        const bool last = i == mSelectedGradeList.Count() - 1;
        int count = 0;
        for (const int each : grades) count += (each == grade || (kr && last && each > grade)) ? 1 : 0;
        mSelectedGradeList[i]->Setup(count);
    }
}

List<Shared<CS_CardData>> UICardManagementCardPackageDisassemble::EligibleSelection() const {
    List<Shared<CS_CardData>> chosen;
    for (const int card_idn : mSelectedCardList) {
        const Shared<CS_CardData> owned = PlayerCardData::Instance().GetCard(card_idn);
        if (owned && mCardManagementCardList->IsEnableDisassemble(*owned, false)) chosen.Add(owned);
    }
    return chosen;
}

void UICardManagementCardPackageDisassemble::OnPackageSellClicked() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_B);
    List<Shared<CS_CardData>> chosen = EligibleSelection();
    if (chosen.IsEmpty()) return SetShow(false);
    const auto request = MakeShared<PopupCardDisassembleProperty>();
    request->m_CardDatas = std::move(chosen);
    request->m_Callback = Bind(this, &UICardManagementCardPackageDisassemble::OnDisassembleClosed);
    PopupManager::Instance().OpenPopup(request);
}

void UICardManagementCardPackageDisassemble::OnDisassembleClosed(int button) {
    if (button == kYes) SetShow(false);
}

}  // namespace zqd
