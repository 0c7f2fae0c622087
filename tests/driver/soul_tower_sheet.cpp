#include "engine/scene/describe.h"
#include "net/packets/soul_tower.h"
#include "screens/soul_tower/popup_soul_tower_floor_rank.h"
#include "tests/support/game/sample_records.h"

namespace zqd::driver {

// Buttons that open the floor rankings of both towers with a handful of climbers.
class SoulTowerSheet : public Component {
    ZQD_COMPONENT(SoulTowerSheet, Component);

private:
    void OnClickTower1() {
        const auto pair = MakeShared<FloorUserPairData>();
        pair->m_Floor = 12;
        pair->m_UserList = ShareList<Shared<P_SoulTowerFloorUserData>>();
        const char* names[] = {"Ashwyn", "Birchtail", "Cedric of the Vale", "Dune"};
        const float times[] = {61.2f, 61.2f, 75.0f, 80.5f};
        for (int i = 0; i < 4; ++i) {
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
    ZQD_HANDLERS(OnClickTower1, OnClickTower2);
}

}  // namespace zqd::driver
