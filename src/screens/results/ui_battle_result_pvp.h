#pragma once

#include "base/list.h"
#include "screens/results/battle_end_panel.h"
#include "screens/results/panel_widgets.h"

namespace zqd {

class Card;
class PlayerText;
class UIBattleResultUserDeck;

// The end of a friendly battle: both decks side by side, winner first, and the record between the two players. A
// draw shows both sides as winners.
class UI_BattleResult_PvP : public BattleEndPanel {
    ZQD_COMPONENT(UI_BattleResult_PvP, BattleEndPanel);

public:
    void Uninit() override;
    void SetShow(bool show) override;

    virtual void Setup(const List<Shared<Card>>& win_cards, const List<Shared<Card>>& defeat_cards,
                       const PlayerText& win_nickname, const PlayerText& defeat_nickname, int win_count,
                       int defeat_count, bool is_draw);

    void OnClickedOk();

    Ref<UIWidget> m_Root;
    Ref<UIBattleResultUserDeck> m_WinDeck;
    Ref<UIBattleResultUserDeck> m_DefeatDeck;
    Ref<LocalizeText> m_Description;
    Ref<LocalizeText> m_RecordText;
    Ref<UILabel> m_WinText;
    List<Ref<UISpriteMulti>> m_DefeatLeaf;
    Ref<LocalizeText> m_DefeatText;
};

}  // namespace zqd
