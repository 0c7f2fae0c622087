#pragma once

#include <cstdint>

#include "base/enum.h"
#include "net/packets/battle_enums.h"
#include "ui/framework/page_base.h"

namespace zqd {

class UIPageSupportCardDeckScroll;
class UIPageSupportSupporterList;

// The page on which the player prepares a battle of the world or zuriredir dungeon, an event dungeon, the second soul
// tower or the guild crack boss: the deck that will fight beside the supporters that may join it, and the start
// buttons. The supporter list sends the requests and starts the battle; the page keeps the mode, the saved deck, the
// choice between the normal and the loop start, and the card detail that was open.
class PAGE_Support : public PageBase {
    ZQD_COMPONENT(PAGE_Support, PageBase);

public:
    ZQD_NESTED_ENUM(eSound, int32_t, UI_StartGame);

    // What the page keeps while the application runs, across visits.
    struct CSupportMemory {
        // The card whose detail popup is open over the page; 0 for none.
        int OpenPopupCardDetailCardIDN = 0;
    };
    static CSupportMemory& SupportMemory();

    Routine PostInit() override;
    void UnInit() override;
    void Refresh() override;
    void Begin() override;
    void CheckMenu() override;
    ValueList ConvertShortcutParams(const std::string& text) override;

    eBattleMode BattleMode() const { return mBattleMode; }
    const Ref<UIPageSupportCardDeckScroll>& DeckView() const { return m_Deck; }

    // The deck view's deck-change callback.
    void OnListRefresh(uint8_t deck_idx);
    void OnCardClicked(int card_idn);
    void OpenPopupCardDetail(int card_idn);
    void CardDetailPopupClose(int button, const ValueList& params);
    void OnDeckEditClicked();
    void OnClickedChangeKeyCard();
    void OnClickedChangeUseItem();
    // The loop start only for a cleared dungeon stage without a supporter.
    void UpdateStartButtons();
    bool IsLoopBattleShown() const;

    Ref<UIPageSupportCardDeckScroll> m_Deck;
    Ref<UIPageSupportSupporterList> m_SupportList;
    // Also the guide anchor of every deck's edit.
    Ref<SceneObject> m_DeckEditButton;
    Ref<SceneObject> normalBattleContent;
    Ref<SceneObject> loopBattleContent;

private:
    bool CanLoopBattle() const;

    eBattleMode mBattleMode = eBattleMode::WorldDungeon;
};

}  // namespace zqd
