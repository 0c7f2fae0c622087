/*
 * Shows what the season's card limit does to the current deck: how many copies of one card it
 * holds and the penalty for them, or how many points are left beside a price list of grades. Both
 * panels follow one path: `Init` shows the state of an empty deck, `Refresh` recomputes it from
 * the play data, and `UnInit` undoes what was added before it calls the base. The price rows are
 * clones made by `FillGradePointRows`, which the caller owns and must destroy.
 */
#include "screens/pvp/arena_lab/ui_page_arena_lab_modes.h"

#include <map>

#include "base/format.h"
#include "engine/scene/describe.h"
#include "engine/toolkit/controls/ui_grid.h"
#include "engine/toolkit/ui_label.h"
#include "net/packets/arena_lab.h"
#include "system/global_data.h"
#include "system/localize_text.h"
#include "tables/skill_info.h"
#include "ui/tooltips/tooltip_manager.h"
#include "ui/ui_color.h"
#include "ui/widgets/ui_url_click.h"

namespace zqd {

ZQD_DESCRIBE(UIPageArenaLabGradePoint) {
    ZQD_FIELDS(m_Table, m_Grade);
}

ZQD_DESCRIBE(UIPageArenaLabElementDupCard) {
    ZQD_FIELDS(m_DupCardInfo, m_DupCardDescription);
}

ZQD_DESCRIBE(UIPageArenaLabElementPointCard) {
    ZQD_FIELDS(m_PointTable, m_TemplateGradePoint, m_LeftPoitTable, m_LeftPointText);
}

namespace {

PlayerArenaData& Lab() {
    return PlayerArenaData::Instance();
}

}  // namespace

List<Ref<UIPageArenaLabGradePoint>> FillGradePointRows(const Ref<UIPageArenaLabGradePoint>& template_row,
                                                       const Ref<UIWidget>& table,
                                                       const List<Shared<CS_ArenaLabMode_PointCard_Data>>& rows) {
    List<Ref<UIPageArenaLabGradePoint>> copies;
    for (int i = 0; i < rows.Count(); ++i) {
        // Empty entries and those that price something other than a grade get no row.
        if (!rows[i] || rows[i]->card_type != eREWARD_TYPE::CardGrade) continue;
        Ref<UIPageArenaLabGradePoint> row = template_row;
        // Position 0 uses the template itself and later positions use clones under `table`. Three
        // grade entries therefore fill the template and return two copies; the template is not in
        // the returned list.
        if (i > 0) {
            row = CloneObjectOf(template_row, Ref<SceneObject>(&table->Object()));
            copies.Add(row);
        }
        row->Setup(rows[i]);
    }
    return copies;
}

void UIPageArenaLabGradePoint::Setup(const Shared<CS_ArenaLabMode_PointCard_Data>& data) {
    const std::string grade = GlobalData::GetLocalizeText(Format("COMMON_CardGrade_{0}", data->value));
    // The colour tag closes before the colon, so only the grade's name is coloured and the points
    // keep the label's own colour.
    m_Grade->SetText(Format("[{0}]{1}[-] : {2}", UIColor::GetCardGradeColorText(data->value), grade, data->point));
}

// Duplicates

int UIPageArenaLabElementDupCard::LargestDuplicate(const SharedList<Shared<CS_ArenaLabPlayCardData>>& cards) {
    // A running count per card id: ids 7, 7, 9 give 1, 2, 1, and the largest is 2. The deck group
    // is not looked at, so equal cards in different groups count together. A null or empty list
    // gives 0; the entries themselves must not be null.
    std::map<int, int> counts;
    int largest = 0;
    for (const auto& card : OrEmpty(cards)) largest = std::max(largest, ++counts[card->card_idn]);
    return largest;
}

void UIPageArenaLabElementDupCard::Init(const Ref<PAGE_ArenaLab>& page) {
    UIPageArenaLabModeBase::Init(page);
    UpdateDupCardCount(0);
}

void UIPageArenaLabElementDupCard::Refresh() {
    const auto& play = Lab().ArenaLab_play_data();
    UpdateDupCardCount(play ? LargestDuplicate(play->card_list) : 0);
}

void UIPageArenaLabElementDupCard::UpdateDupCardCount(int count) {
    m_DupCardInfo->SetText("PAGE_ArenaLab_Desc_DupCard",
                           {UIColor::GetColorizePreSetString(ToText(count), UIColor::eCOLOR_PRE_SET::Green)});
    const auto& season = Lab().ArenaLab_season_data();
    const auto& mode = season ? season->mode_dupcard_data : nullptr;
    Shared<SkillInfo> skill;
    // A penalty needs at least two copies and an entry for exactly that number: with 3 copies, an
    // entry for 2 is not taken. When any part is missing, `skill` stays null and the text for no
    // penalty is shown.
    if (mode && mode->penalty_once && count >= 2) {
        const auto entry = mode->data_list.Find([&](const auto& data) { return data && data->card_count == count; });
        if (entry) skill = SkillInfoManager::Instance().GetInfoByIntKey(entry->penalty_skill_idn);
    }
    if (!skill) {
        m_DupCardDescription->SetText(GlobalData::GetLocalizeText("PAGE_ArenaLab_NoPanelty"));
        return;
    }
    m_DupCardDescription->SetText(skill->GetDescription(true));
    // The skill's description can hold links: a click on one opens its tooltip, and a click
    // elsewhere on the text closes it.
    UIUrlClick::CHECK_URL_CLICK(m_DupCardDescription, false,
                                Bind(this, &UIPageArenaLabElementDupCard::OnTextURLClicked),
                                Bind(this, &UIPageArenaLabElementDupCard::OnTextNoneURLClicked), true);
}

void UIPageArenaLabElementDupCard::OnTextURLClicked(Ref<UILabel> label, const std::string& link, Vector3 touch) {
    TooltipManager::Instance().OpenFromText(link, label, touch, true, false);
}

void UIPageArenaLabElementDupCard::OnTextNoneURLClicked(Ref<UILabel>) {
    TooltipManager::Instance().Close();
}

void UIPageArenaLabElementDupCard::UnInit() {
    // Takes the link handling off the label before the base is closed, as the callbacks are bound
    // to this panel.
    UIUrlClick::CHECK_URL_CLICK(m_DupCardDescription, true);
    UIPageArenaLabModeBase::UnInit();
}

// Points

void UIPageArenaLabElementPointCard::Init(const Ref<PAGE_ArenaLab>& page) {
    UIPageArenaLabModeBase::Init(page);
    const auto& season = Lab().ArenaLab_season_data();
    if (season && season->mode_pointcard_data) {
        // The list is replaced, not extended, so `UnInit` must have destroyed the earlier clones
        // before the next `Init`; otherwise they would stay in the table with nothing to remove
        // them.
        mCopiedGradePointList =
            FillGradePointRows(m_TemplateGradePoint, m_PointTable, season->mode_pointcard_data->data_list);
    }
    UpdateLeftPoint(0);
}

void UIPageArenaLabElementPointCard::UpdateLeftPoint(int spent) {
    const auto& season = Lab().ArenaLab_season_data();
    const int max_point = season && season->mode_pointcard_data ? season->mode_pointcard_data->max_point : 0;
    // This can go below zero, as nothing here limits the spending: a maximum of 20 with 23 spent
    // gives -3, shown in red.
    const int left = max_point - spent;
    std::string text = ToText(left);
    if (left < 0) text = UIColor::GetColorizePreSetString(text, UIColor::eCOLOR_PRE_SET::RedGra);
    text = UIColor::GetColorizePreSetString(text, UIColor::eCOLOR_PRE_SET::White);
    m_LeftPointText->SetText("PAGE_ArenaLab_Desc_PointCard", {text});
}

void UIPageArenaLabElementPointCard::Refresh() {
    const auto& play = Lab().ArenaLab_play_data();
    UpdateLeftPoint(play ? play->mode_point : 0);
}

void UIPageArenaLabElementPointCard::UnInit() {
    // Only the clones are destroyed; the template stays for the next `Init`. Clearing the list
    // lets this run again, or without an earlier `Init`, without destroying a row twice.
    for (const auto& row : mCopiedGradePointList) {
        if (row) row->Object().Destroy();
    }
    mCopiedGradePointList.Clear();
    UIPageArenaLabModeBase::UnInit();
}

}  // namespace zqd
