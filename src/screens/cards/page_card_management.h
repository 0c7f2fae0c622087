#pragma once

#include "base/list.h"
#include "net/packets/battle_enums.h"
#include "screens/cards/card_management_page_link.h"
#include "ui/framework/page_base.h"

namespace zqd {

class UICardManagementCardList;
class UICardManagementDeckScroll;
class UICardManagementEquipCardAni;
class UIChangeCover;

// The page on which the player builds the decks of one battle mode: the owned cards in a sorted, filtered list beside
// the decks. Soul tower 2 edits one list kept in memory, the event dungeon the decks of the save file, and every other
// mode the server's decks, which change only when the server has answered.
class PAGE_CardManagement : public PageBase, public CardManagementPageLink {
    ZQD_COMPONENT(PAGE_CardManagement, PageBase);

public:
    Routine PostInit() override;
    void UnInit() override;
    void Refresh() override;
    void Begin() override;
    ValueList ConvertShortcutParams(const std::string& text) override;
    void OnReActive(const std::string& prevPopupName, bool hasInteraction) override;

    eBattleMode BattleMode() const override { return mBattleMode; }
    UICardDeckBase* DeckView() const override;
    void OnCardClicked(int card_idn) override;
    void EquipCardSlot(int card_idn, int slot_idx) override;
    void EquipCardEmptySlot(int card_idn) override;
    void UnEquipCard(int card_idn) override;
    void OnResetClicked() override;
    void OnListRefresh(uint8_t deck_idx) override;
    void OnPageGuideBookClicked();

    // What the card detail popup reports back.
    void OnChangedCardFromDetail(int card_idn);
    void CardDetailPopupClose(int button, const ValueList& params);
    // The slot the player chose in the deck change panel, 0 for none.
    void CardChangeFromDeckChangePanel(int position);

    // The client-side deck rules; each reports whether the deck may have changed.
    bool _EquipCardEmptySlotListBase(List<int>& list, int card_idn);
    bool _EquipCardSlotListBase(List<int>& list, int card_idn, int slot);

    int SavedIDNToChange() const { return mSavedIDNToChange; }

    Ref<UICardManagementDeckScroll> m_DeckScroll;
    Ref<UICardManagementCardList> m_ViewCardList;
    List<Ref<UICardManagementEquipCardAni>> m_CardEquipAnis;
    Ref<UIChangeCover> m_UIChangeCover;

private:
    bool IsClientDeck() const;
    // The list being edited for the client-side modes; none for the server's decks.
    List<int>* ClientDeck();
    void SaveClientDeck();
    void OpenCardDetail(int card_idn);
    void OpenChangePanel(int card_idn);
    void SendDeckSet(int position, int card_idn, bool is_set);
    void PlayEquipAnimation(uint8_t deck_idx, uint8_t position, int card_idn, bool is_set);
    void PlayAllUnEquipAnimation();

    eBattleMode mBattleMode = eBattleMode::WorldDungeon;
    int tmpCustomSelectCardIdn = 0;
    int mSavedIDNToChange = 0;
};

}  // namespace zqd
