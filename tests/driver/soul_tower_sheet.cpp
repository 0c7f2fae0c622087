/*
 * Fills the tower widgets with made-up values, built anew at each click. One handler rebuilds the
 * side panels below a shared parent object. The other two build a list of ranking records and pass
 * it to the popup's opener for the first or the second tower, without touching that parent.
 */
#include "engine/scene/describe.h"
#include "engine/templates/template.h"
#include "engine/toolkit/ui_panel.h"
#include "net/packets/battle_enums.h"
#include "net/packets/soul_tower.h"
#include "screens/soul_tower/popup_soul_tower_floor_rank.h"
#include "screens/soul_tower/ui_soul_tower2_achievement.h"
#include "screens/soul_tower/ui_soul_tower2_defeat_buff_content.h"
#include "screens/soul_tower/ui_soul_tower2_limit.h"
#include "tables/achievement_info.h"
#include "tests/support/player/sample_records.h"

namespace zqd::driver {

// Buttons that open the floor rankings of both towers with a handful of climbers.
class SoulTowerSheet : public Component {
    ZQD_COMPONENT(SoulTowerSheet, Component);

public:
    // Parent of what OnClickPanels makes. Its children are destroyed at each of those clicks, so
    // nothing lasting belongs under it.
    Ref<SceneObject> m_Panels;

private:
    // The side panels of the second tower, filled as its page would.
    void OnClickPanels() {
        // Without this, a second click would add a second set beside the first.
        m_Panels->DestroyChildren();
        const auto achievement =
            Template::Get("UISoulTower2Achievement")->Instantiate<UISoulTower2Achievement>(m_Panels);
        // The list clips in a panel of its own, which must lie above the sheet's.
        for (const Ref<UIPanel>& panel : achievement->GetComponentsInChildren<UIPanel>())
            panel->SetDepth(panel->Depth() + 110);
        achievement->Init(eACHIEVE_GROUP_TYPE::SoulTower2_ClearStar);
        // One whole value and one with a fraction, so that the rows show both.
        const std::pair<eFUNCTION_TYPE, float> buffs[] = {{eFUNCTION_TYPE::AddAttackPower, 3},
                                                          {eFUNCTION_TYPE::RatioMaxHP, 12.5f}};
        for (const auto& [function, value] : buffs) {
            Template::Get("UISoulTower2DefeatBuffContent")
                ->Instantiate<UISoulTower2DefeatBuffContent>(m_Panels)
                ->Setup(function, value);
        }
        // This row passes false and the next true, which puts both cases of the flag on the sheet.
        Template::Get("UISoulTower2Limit")
            ->Instantiate<UISoulTower2Limit>(m_Panels)
            ->Setup(false, "icon_cardgrade_3", "Cards of grade 3 only");
        Template::Get("UISoulTower2Limit")
            ->Instantiate<UISoulTower2Limit>(m_Panels)
            ->Setup(true, "icon_racetype_Human", "Humans only");
    }
    void OnClickTower1() {
        const auto pair = MakeShared<FloorUserPairData>();
        pair->m_Floor = 12;
        pair->m_UserList = ShareList<Shared<P_SoulTowerFloorUserData>>();
        const char* names[] = {"Ashwyn", "Birchtail", "Cedric of the Vale", "Dune"};
        // The first two times are equal, so the ranking holds a tie.
        const float times[] = {61.2f, 61.2f, 75.0f, 80.5f};
        for (int i = 0; i < 4; ++i) {
            // Doubled braces come out of Format as the single braces of the JSON. The card number
            // runs 1, 2, 3 and starts over: the last climber, i = 3, is player 4 with card 3 % 3 +
            // 1 = 1.
            pair->m_UserList->Add(RecordOf<P_SoulTowerFloorUserData>(
                Format(R"({{"player_idx": {0}, "nickname": "{1}", "key_card_idn": {2}, "clear_time_seconds": {3}}})",
                       i + 1, names[i], i % 3 + 1, times[i])));
        }
        POPUP_SoulTowerFloorRank::OpenPopup(pair);
    }
    void OnClickTower2() {
        List<Shared<P_SoulTower2FloorRankData>> ranks;
        const char* names[] = {"Morrow", "Quill", "Sable"};
        for (int i = 0; i < 3; ++i) {
            // The first argument serves as player, rank and last digit of the day, so it must stay
            // below 10 for the date to keep its form. For i = 2 the record is rank 3, level 34, 1
            // star and card 3.
            ranks.Add(RecordOf<P_SoulTower2FloorRankData>(Format(
                R"({{"player_idx": {0}, "rank": {0}, "nickname": "{1}", "user_level": {2},
                    "first_clear_time": "2026-12-0{0}T08:30:00", "first_clear_star": {3},
                    "card_list": [{{"card_idn": {4}, "support_type": 0}}]}})",
                i + 1, names[i], 40 - i * 3, 3 - i, i + 1)));
        }
        POPUP_SoulTowerFloorRank::OpenPopupTower2(9, ranks);
    }
};

ZQD_DESCRIBE(SoulTowerSheet) {
    ZQD_FIELDS(m_Panels);
    ZQD_HANDLERS(OnClickPanels, OnClickTower1, OnClickTower2);
}

}  // namespace zqd::driver
