#pragma once

#include "player/player_duel2_data.h"
#include "ui/framework/page_base.h"

namespace zqd {

class UIPageDuel2PopupBattle;
class UIPageDuel2StepEnter;
class UIPageDuel2StepRound;

// The second duel: the entry of several decks, each card in one of them only, and then a series of rounds that the
// server reveals one by one, fought with those decks while their cards keep their wounds until the challenge is reset.
// The page shows the enter step or the round step, as the server's flags say, and the battle panel over the rounds.
class PAGE_Duel2 : public PageBase {
    ZQD_COMPONENT(PAGE_Duel2, PageBase);

public:
    // Outlives the page, so that a page entered again opens the slot and the card detail that were open when it was
    // left, and preselects the deck group of the last battle.
    struct CDuel2Memory {
        int EnterLastDeckIndex = 0;
        int EnterLastPosition = 0;
        int EnterLastCardIDN = 0;
        int BattleLastSelectedDeckGroupIndex = 1;

        bool IsOpenCardDetail() const { return EnterLastDeckIndex >= 1 && EnterLastPosition > 0; }
        void Clear() {
            EnterLastDeckIndex = 0;
            EnterLastPosition = 0;
            EnterLastCardIDN = 0;
        }
    };
    static CDuel2Memory& Duel2Memory();

    // "img_DeckNumber_03" for deck group 3.
    static std::string GetDeckIndexSpriteName(int deck_group_idx);

    bool ProcessWhenPageBack() override;
    bool AutoEnableCollectionNotification() override;
    Routine PostInit() override;
    void UnInit() override;
    void Refresh() override;
    void Begin() override;
    bool HandleBackKeyClicked() override;

    void GoToEnter();
    void GoToRound();
    void OpenPopupBattle(const Shared<PlayerDuel2Data::RoundContainer>& round);

    Ref<UIPageDuel2StepEnter> m_StepEnter;
    Ref<UIPageDuel2StepRound> m_StepRound;
    Ref<UIPageDuel2PopupBattle> m_PopupBattle;

private:
    bool CloseBattlePopup();
};

}  // namespace zqd
