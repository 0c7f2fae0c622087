#pragma once

#include <cstdint>
#include <string>

#include "base/list.h"
#include "engine/scene/component.h"
#include "player/battle_data.h"

namespace zqd {

class UIGrid;
class UIPWDR_CardResult;

// One deck's row of three card results, the item of a result panel's card list.
class UIPWDR_CardResultGroup : public Component {
    ZQD_COMPONENT(UIPWDR_CardResultGroup, Component);

public:
    void Init();
    void UnInit();
    void Setup(uint8_t deck_idx, const Records<BattleData::PrevBattleCardData>& cards);
    // Only a card that the row shows is animated.
    void UpdateExpAndLevel(int card_idn, float update_exp_amount, int result_level, float counting_time,
                           const std::string& level_up_effect_id);
    void Reset();

    uint8_t DeckIdx() const { return mDeckIdx; }

    Ref<UIGrid> m_Grid;
    List<Ref<UIPWDR_CardResult>> m_CardResults;

private:
    uint8_t mDeckIdx = 0;
};

}  // namespace zqd
