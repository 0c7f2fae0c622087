/*
 * Keeps the equipment ticked for a bulk dissolve, tallies it by grade and sends it off in one
 * request. The tab passes taps to OnEquipmentClicked, which adds or removes an entry, and
 * MatchSelection carries the ticks over to a rebuilt list. SetShow opens and closes the panel, and
 * closing it empties the selection. The run button asks for a confirmation first; the request is
 * built after a yes, and its answer starts the reward routine, closes the panel and has the tab
 * refresh.
 */
#include "screens/inventory/ui_page_inventory_equipment_dissolve.h"

#include "client/network.h"
#include "engine/scene/describe.h"
#include "engine/toolkit/controls/ui_button.h"
#include "engine/toolkit/controls/ui_grid.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_sprite.h"
#include "net/packets/equipment.h"
#include "net/packets/reward.h"
#include "player/player_data.h"
#include "screens/inventory/ui_page_inventory_equipment.h"
#include "shell/game_main.h"
#include "system/global_data.h"
#include "system/localize_text.h"
#include "ui/anim/sound_manager.h"
#include "ui/framework/popup_message.h"
#include "ui/ui_color.h"
#include "ui/widgets/grade_counters.h"
#include "ui/widgets/ui_sprite_multi.h"

namespace zqd {

ZQD_DESCRIBE(UIPageInventoryEquipmentPackageDissolveSelected) {
    ZQD_FIELDS(m_BG, m_SelectedCount);
}

ZQD_DESCRIBE(UIPageInventoryEquipmentDissolve) {
    ZQD_FIELDS(m_Panel);
    ZQD_OPTIONAL_FIELDS(m_SelectGrid, m_PackageDissolveButton, m_PackageDissolveButtonText);
    ZQD_HANDLERS(OnRunPackageDissolveClicked);
}

namespace {

// An expand id decides alone as soon as either side has one; the table id counts only when both
// have none. Expand ids 7 and 0 therefore differ even with the same table row, while two entries
// with expand id 0 and table id 101 are the same item.
bool SameItem(const EquipmentPairDataInfo& a, const EquipmentPairDataInfo& b) {
    if (a.m_ExpandIDN != 0 || b.m_ExpandIDN != 0) return a.m_ExpandIDN == b.m_ExpandIDN;
    return a.m_Info && b.m_Info && a.m_Info->IDN == b.m_Info->IDN;
}

}  // namespace

// A grade counter

void UIPageInventoryEquipmentPackageDissolveSelected::Init(int grade) {
    mGrade = grade;
    m_BG->SetTint(UIColor::GetCardGradeColor(grade));
    Setup(0);
}

void UIPageInventoryEquipmentPackageDissolveSelected::Setup(int count) {
    m_SelectedCount->SetText(std::to_string(count));
}

// The panel

void UIPageInventoryEquipmentDissolve::Init(const Ref<UIPageInventoryEquipment>& tab) {
    mUIPageInventoryEquipment = tab;
    mSelectedGradeList.Clear();
    // A panel whose content waits for its first show has its counters set up then.
    if (m_Panel->Object().IsBuilt()) SetUpCounters();
    // Starting closed also empties the selection and gives the button its closed look; the tab is
    // not asked to refresh.
    SetShow(false, false);
}

// The content of a panel that waited for its first show (`content="@..."`): its grid and its button are found in it by
// name, as a template's content cannot reach this component.
void UIPageInventoryEquipmentDissolve::TakePanelContent() {
    SceneObject& panel = m_Panel->Object();
    // Lets the rest run once only. Without this return each opening would add the click handler
    // again, and one tap would then run the dissolve step several times.
    if (panel.IsBuilt()) return;
    panel.EnsureBuilt();
    if (const Ref<SceneObject> grid = panel.FindDescendant("SelectGrid")) m_SelectGrid = grid->GetComponent<UIGrid>();
    if (const Ref<SceneObject> button = panel.FindDescendant("DissolveChosen")) {
        button->GetComponent<UIButton>()->click +=
            Bind(this, &UIPageInventoryEquipmentDissolve::OnRunPackageDissolveClicked);
    }
    SetUpCounters();
}

void UIPageInventoryEquipmentDissolve::SetUpCounters() {
    // The grid is optional, and a panel without one gets no counters from here.
    if (!m_SelectGrid) return;
    GradeCounters::SetUp(*m_SelectGrid, EquipmentInfoManager::Instance().GetMaxGrade(eMANAGE_FILTER_FLAG::General),
                         mSelectedGradeList);
}

// The flag is set first because the button's look is drawn from it, and the tab's refresh at the
// end must already find the new state. On opening, the content is built before Refresh writes to
// the counters.
void UIPageInventoryEquipmentDissolve::SetShow(bool show, bool list_refresh) {
    mIsShow = show;
    if (show) {
        TakePanelContent();
        m_Panel->SetAlpha(1);
        Refresh();
    } else {
        m_Panel->SetAlpha(0);
        // Emptied before the tab refreshes, so that the list is redrawn with nothing ticked.
        mSelectedEquipmentList.Clear();
    }
    UpdatePackageButton();
    if (list_refresh && mUIPageInventoryEquipment) mUIPageInventoryEquipment->Refresh();
}

bool UIPageInventoryEquipmentDissolve::IsContain(const EquipmentPairDataInfo& entry) const {
    return mSelectedEquipmentList.Exists([&](const auto& held) { return SameItem(*held, entry); });
}

void UIPageInventoryEquipmentDissolve::OnEquipmentClicked(const Shared<EquipmentPairDataInfo>& entry) {
    // Compared by ids and not by pointer, so a tap still unticks an item whose entry object has
    // been replaced since it was ticked.
    const int index = mSelectedEquipmentList.FindIndex([&](const auto& held) { return SameItem(*held, *entry); });
    if (index >= 0) {
        mSelectedEquipmentList.RemoveAt(index);
    } else {
        mSelectedEquipmentList.Add(entry);
    }
    Refresh();
}

// A rebuilt list makes new entries: the selection follows them by their ids.
void UIPageInventoryEquipmentDissolve::MatchSelection(const List<Shared<EquipmentPairDataInfo>>& entries) {
    // The order of ticking is kept. With 5, 8 and 9 ticked and 8 gone from the new list, 5 and 9
    // remain, now pointing at the new entries.
    List<Shared<EquipmentPairDataInfo>> matched;
    for (const Shared<EquipmentPairDataInfo>& held : mSelectedEquipmentList) {
        const Shared<EquipmentPairDataInfo> now =
            entries.Find([&](const auto& entry) { return SameItem(*entry, *held); });
        if (now) matched.Add(now);
    }
    mSelectedEquipmentList = std::move(matched);
    Refresh();
}

void UIPageInventoryEquipmentDissolve::SetActiveButton(bool active) {
    if (m_PackageDissolveButton) m_PackageDissolveButton->Object().SetActive(active);
}

void UIPageInventoryEquipmentDissolve::Refresh() {
    // One grade for each ticked entry, repeats included: two entries of grade 3 and one of grade 5
    // give 3, 3, 5. An entry without a table row counts as grade 0.
    List<int> grades;
    for (const Shared<EquipmentPairDataInfo>& entry : mSelectedEquipmentList) {
        grades.Add(entry->m_Info ? entry->m_Info->Grade : 0);
    }
    GradeCounters::Show(mSelectedGradeList, grades);
}

void UIPageInventoryEquipmentDissolve::UpdatePackageButton() {
    if (m_PackageDissolveButton) m_PackageDissolveButton->SetActiveIndex(mIsShow ? 1 : 0);
    if (!m_PackageDissolveButtonText) return;
    m_PackageDissolveButtonText->SetText(mIsShow ? "PAGE_Inventory_EquipmentDissolveCancel"
                                                 : "PAGE_Inventory_EquipmentDissolve");
    m_PackageDissolveButtonText->SetColor(mIsShow ? UIColor::GetPresetColor(UIColor::eCOLOR_PRE_SET::BeigeStrong)
                                                  : Color(1, 1, 1, 1));
}

void UIPageInventoryEquipmentDissolve::OnRunPackageDissolveClicked() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_B);
    // With nothing ticked the button just closes the panel, with no question and no request.
    if (mSelectedEquipmentList.IsEmpty()) return SetShow(false, true);
    POPUP_Message::OpenNoYesPopup(true, GlobalData::GetLocalizeText("PAGE_Inventory_EquipmentDissolvePackageConfirm"),
                                  Bind(this, &UIPageInventoryEquipmentDissolve::OnConfirmed));
}

void UIPageInventoryEquipmentDissolve::OnConfirmed(int button) {
    if (button != kYes) return;
    C2G_EquipmentDissolvePackage request;
    for (const Shared<EquipmentPairDataInfo>& entry : mSelectedEquipmentList) {
        // The same split as in SameItem: an entry with an expand id is sent by that id, any other
        // by its table id, and none goes into both lists.
        if (entry->m_ExpandIDN != 0) {
            request.expand_idn_list.Add(entry->m_ExpandIDN);
        } else if (entry->m_Info) {
            request.equipment_idn_list.Add(entry->m_Info->IDN);
        }
    }
    Network::Instance().Ask(request,
                            Bind(this, &UIPageInventoryEquipmentDissolve::G2C_EquipmentDissolvePackageAckHandler));
}

void UIPageInventoryEquipmentDissolve::G2C_EquipmentDissolvePackageAckHandler(
    const G2C_EquipmentDissolvePackageAck& packet) {
    StartRoutine(PlayerData::Instance().RealRewardProcess(packet.real_reward_list, packet.reward_apply_data, false,
                                                          eREWARD_EFFECT_ID::UI_GetItem));
    // Confirming leaves the panel open; it is this answer that closes it, clears the ticks and has
    // the tab refresh.
    SetShow(false, true);
}

}  // namespace zqd
