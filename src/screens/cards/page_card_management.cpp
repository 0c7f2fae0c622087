/*
 * Routes the player's deck edits to one of two stores and shows the result. Each edit looks at the
 * battle mode first: a client-side deck is changed in place and animated at once, while a server
 * deck gets a request and is animated from its reply. Single-slot edits meet in
 * PlayEquipAnimation, which holds the input lock for as long as a card moves. The detail popup and
 * the deck change panel feed their results back into the same paths, with the card waiting for a
 * slot kept in mSavedIDNToChange. PostInit must have set the mode and begun the deck scroll before
 * the rest is used, because nearly every step asks the scroll which deck is selected.
 */
#include "screens/cards/page_card_management.h"

#include "base/log.h"
#include "base/text.h"
#include "client/network.h"
#include "engine/scene/describe.h"
#include "engine/toolkit/ui_widget.h"
#include "net/packets/card.h"
#include "net/packets/config_enums.h"
#include "player/player_card_data.h"
#include "player/player_data.h"
#include "player/player_soul_tower_data.h"
#include "qjlib/qjx_text.h"
#include "qjlib/qjx_util.h"
#include "screens/cards/deck_change_wait.h"
#include "screens/cards/popup_card_detail.h"
#include "screens/cards/ui_card_management_card_in_deck.h"
#include "screens/cards/ui_card_management_card_list.h"
#include "screens/cards/ui_card_management_deck.h"
#include "screens/cards/ui_card_management_deck_scroll.h"
#include "screens/cards/ui_card_management_equip_card_ani.h"
#include "shell/game_main.h"
#include "system/save/save_data.h"
#include "system/save/save_user_data.h"
#include "ui/anim/sound_manager.h"
#include "ui/services/tutorial.h"
#include "ui/widgets/ui_change_cover.h"

namespace zqd {

ZQD_DESCRIBE(PAGE_CardManagement) {
    ZQD_FIELDS(m_DeckScroll, m_ViewCardList, m_CardEquipAnis, m_UIChangeCover);
    ZQD_HANDLERS(OnPageGuideBookClicked);
}

namespace {

void Sound(eSoundPreload sound) {
    SoundManager::Instance().PlayOneShot(sound);
}

}  // namespace

// Loading and showing

Routine PAGE_CardManagement::PostInit() {
    // The parameters come in the order ConvertShortcutParams returns them: the mode, then the card
    // to open.
    mBattleMode = QJX_Util::SafeCast<eBattleMode>(mParams, 0, eBattleMode::WorldDungeon);
    tmpCustomSelectCardIdn = QJX_Util::SafeCast<int>(mParams, 1, 0);
    if (mBattleMode == eBattleMode::WorldDungeon || mBattleMode == eBattleMode::ZuriredirDungeon) {
        SaveUserData& save = SaveData::Instance();
        const int last = save.LastSelectedCardDeckIdx();
        // Deck numbers start at 1 here, so a stored 0 or a number past the deck count falls back
        // to deck 1. With 5 decks a stored 6 becomes 1 and a stored 5 stays. While the basic
        // guide's dialogue is due, deck 1 is chosen whatever was stored.
        if (PlayerData::Instance().NeedForcedDialogue(eFORCED_DIALOGUE_TYPE::BasicGuide) || last == 0 ||
            last > PlayerCardData::Instance().CardDeckCount()) {
            save.SetLastSelectedCardDeckIdx(1);
        }
    }
    // Both halves talk to the page through this link, so that a click in either ends in the page's
    // own methods.
    const Ref<CardManagementPageLink> link(Ref<PAGE_CardManagement>(this));
    m_DeckScroll->Init(link, mBattleMode);
    m_ViewCardList->Init(link);
    m_UIChangeCover->Init();
    for (const Ref<UICardManagementEquipCardAni>& flight : m_CardEquipAnis) flight->Init();
    co_await NextFrame();
    // The scroll begins first because the list is begun with the deck that the scroll has
    // selected.
    m_DeckScroll->Begin();
    m_ViewCardList->Begin(m_DeckScroll->NowSelectDeck());
    co_await NextFrame();
}

void PAGE_CardManagement::Begin() {
    PageBase::Begin();
    CCardManagementMemory& memory = CardManagementMemory();
    // The remembered card serves a return to this page from elsewhere; entering from the main page
    // forgets it.
    if (GameMain::Instance().IsFromPageMain()) memory.OpenPopupCardDetailIDN = 0;
    // When a dialogue takes over, no popup is opened on top of it and the page is only redrawn.
    if (Tutorial::Current().CheckAllDialogue()) {
        memory.OpenPopupCardDetailIDN = 0;
        Refresh();
        return;
    }
    // A card asked for by the parameters goes before the remembered one. If 120 is asked for and
    // owned while 45 is remembered, 120 opens and 45 is forgotten; if 120 is not owned, 45 gets
    // its turn. The exchange zeroes the request, so a later Begin does not open it again.
    int chosen = 0;
    if (tmpCustomSelectCardIdn > 0 && PlayerCardData::Instance().IsExistCard(tmpCustomSelectCardIdn)) {
        chosen = std::exchange(tmpCustomSelectCardIdn, 0);
    } else if (memory.OpenPopupCardDetailIDN >= 1) {
        chosen = memory.OpenPopupCardDetailIDN;
    }
    memory.OpenPopupCardDetailIDN = 0;
    // The remembered card has not been checked yet and may no longer be owned, hence the test here
    // as well.
    if (chosen > 0 && PlayerCardData::Instance().IsExistCard(chosen)) OpenCardDetail(chosen);
}

void PAGE_CardManagement::UnInit() {
    PageBase::UnInit();
    m_DeckScroll->UnInit();
    m_ViewCardList->UnInit();
    m_UIChangeCover->UnInit();
    for (const Ref<UICardManagementEquipCardAni>& flight : m_CardEquipAnis) flight->UnInit();
}

void PAGE_CardManagement::Refresh() {
    PageBase::Refresh();
    m_DeckScroll->OnRefresh();
    // Going through OnListRefresh means that a refresh also stores the selected deck number,
    // besides redrawing the list.
    OnListRefresh(m_DeckScroll->NowSelectDeck());
}

void PAGE_CardManagement::OnReActive(const std::string& /*prevPopupName*/, bool /*hasInteraction*/) {
    m_ViewCardList->ReCreatePairCardDataByCardCount();
}

// "mode|card": the world dungeon without a card opens the defaults.
ValueList PAGE_CardManagement::ConvertShortcutParams(const std::string& text) {
    if (text.empty()) return {};
    const List<std::string> parts = Split(text, '|');
    const auto mode = QJX_Text::SafeParse<eBattleMode>(parts.AtOr(0), eBattleMode::WorldDungeon);
    const int card_idn = parts.Count() > 1 ? QJX_Text::SafeParse<int>(parts[1], 0) : 0;
    // An empty list leaves PostInit on its defaults, which are this same pair. World dungeon with
    // card 12 gives {WorldDungeon, 12}, and another mode without a card is still passed on, with
    // card 0.
    if (mode == eBattleMode::WorldDungeon && card_idn <= 0) return {};
    return {mode, card_idn};
}

UICardDeckBase* PAGE_CardManagement::DeckView() const {
    return m_DeckScroll.Get();
}

void PAGE_CardManagement::OnPageGuideBookClicked() {
    Sound(eSoundPreload::UI_Button_B);
    GameMain::Instance().LoadPage("PAGE_CardBook");
}

// The card detail popup

void PAGE_CardManagement::OnCardClicked(int card_idn) {
    Sound(eSoundPreload::UI_Button_A);
    if (card_idn < 1) return;
    // Remembered for as long as the popup is open, so that Begin can open it again if the page is
    // left and entered meanwhile; CardDetailPopupClose clears it.
    CardManagementMemory().OpenPopupCardDetailIDN = card_idn;
    OpenCardDetail(card_idn);
}

void PAGE_CardManagement::OpenCardDetail(int card_idn) {
    const Ref<UICardManagementCardList> list = m_ViewCardList;
    // Previous and next are asked of the card list itself, so the popup steps through the cards as
    // the list has them rather than by an order of its own.
    POPUP_CardDetail::OpenPopup(
        card_idn, mBattleMode, m_DeckScroll->NowSelectDeck(), Bind(this, &PAGE_CardManagement::Refresh),
        Bind(list, &UICardManagementCardList::GetPrevCardIDN), Bind(list, &UICardManagementCardList::GetNextCardIDN),
        Bind(this, &PAGE_CardManagement::OnChangedCardFromDetail),
        Bind(this, &PAGE_CardManagement::CardDetailPopupClose), POPUP_CardDetail::eFORCE_DECK_STATE::None);
}

void PAGE_CardManagement::OnChangedCardFromDetail(int card_idn) {
    // Stepping to another card inside the popup moves the remembered card along; a number of 0 or
    // less leaves the last one.
    if (card_idn > 0) CardManagementMemory().OpenPopupCardDetailIDN = card_idn;
}

// A close result of another shape than its button expects plays nothing and only refreshes the page.
void PAGE_CardManagement::CardDetailPopupClose(int button, const ValueList& params) {
    // Button 3 redraws only the list, button 1 carries a card that still needs a slot, and button
    // 0 carries a finished deck change as deck, position, card and set flag. So {2, 1, 120, true}
    // flies card 120 into slot 1 of deck 2. The types must match exactly: a deck number passed as
    // int instead of uint8_t ends in Refresh.
    switch (button) {
        case 3: m_ViewCardList->Refresh(m_DeckScroll->NowSelectDeck(), true); break;
        case 1:
            if (params.Count() >= 1 && params[0].Is<int>()) {
                OpenChangePanel(params[0].Get<int>());
            } else {
                Refresh();
            }
            break;
        case 0:
            if (params.Count() == 4 && params[0].Is<uint8_t>() && params[1].Is<uint8_t>() && params[2].Is<int>() &&
                params[3].Is<bool>()) {
                PlayEquipAnimation(params[0].Get<uint8_t>(), params[1].Get<uint8_t>(), params[2].Get<int>(),
                                   params[3].Get<bool>());
            } else {
                Refresh();
            }
            break;
        default: break;
    }
    CardManagementMemory().OpenPopupCardDetailIDN = 0;
}

// Deck storage

bool PAGE_CardManagement::IsClientDeck() const {
    return mBattleMode == eBattleMode::SoulTower2 || mBattleMode == eBattleMode::EventDungeon;
}

// Hands out the stored list itself, so writing through the pointer edits the deck. Fetch it anew
// for each edit: in the event dungeon it depends on the selected deck, and it is null if that deck
// does not exist. The tower's list is created on first use.
List<int>* PAGE_CardManagement::ClientDeck() {
    if (mBattleMode == eBattleMode::SoulTower2) {
        SharedList<int>& list = PlayerSoulTowerData::Instance().LAST_SELECTED_TOWER_2_CARDIDNS;
        if (!list) list = ShareList<int>();
        return list.Get();
    }
    if (mBattleMode == eBattleMode::EventDungeon) {
        const Shared<SaveUserData::DeckData> deck =
            SaveData::Instance().GetEventDungoneDeck(m_DeckScroll->NowSelectDeck());
        return deck ? &deck->card_idns : nullptr;
    }
    return nullptr;
}

void PAGE_CardManagement::SaveClientDeck() {
    // The tower's list lives in memory only, so there is nothing to write for it.
    if (mBattleMode == eBattleMode::EventDungeon) SaveData::Instance().DoSave();
}

void PAGE_CardManagement::SendDeckSet(int position, int card_idn, bool is_set) {
    C2G_CardDeckSet request;
    request.deck_idx = m_DeckScroll->NowSelectDeck();
    request.position = Narrow<uint8_t>(position);
    request.card_idn = card_idn;
    request.is_set = is_set;
    // The deck is not touched here; the animation takes its deck, position and card from the
    // reply. Only the set flag is carried over from the request.
    Network::Instance().Ask(request, Bind(this, [this, is_set](const G2C_CardDeckSetAck& reply) {
                                PlayEquipAnimation(reply.deck_idx, reply.position, reply.card_idn, is_set);
                            }));
}

// Fills the first gap, or else appends. {12, 0, 31} has its gap at index 1, so the card goes to
// position 2; {12, 31} with a maximum of 3 grows and the card gets position 3. False means that
// the card was already in the list; a full list returns true without a change or an animation.
bool PAGE_CardManagement::_EquipCardEmptySlotListBase(List<int>& list, int card_idn) {
    if (list.Contains(card_idn)) return false;
    int position = 0;
    if (const int gap = list.IndexOf(0); gap >= 0) {
        list[gap] = card_idn;
        position = gap + 1;
    } else {
        const Shared<CS_CardConfig> config = PlayerCardData::Instance().CardConfig();
        // Without a config the limit is 0, so nothing is appended, though a gap would still have
        // been filled above.
        if (list.Count() >= (config ? config->deck_card_max_count : 0)) return true;
        list.Add(card_idn);
        position = list.Count();
    }
    PlayEquipAnimation(m_DeckScroll->NowSelectDeck(), Narrow<uint8_t>(position), card_idn, true);
    return true;
}

// Puts the card into the given slot, replacing what is there. The slot counts from 1 and must not
// be lower, as it is used as slot - 1; EquipCardSlot checks the range beforehand. A short list is
// padded with zeros: slot 3 of an empty list gives {0, 0, card}.
bool PAGE_CardManagement::_EquipCardSlotListBase(List<int>& list, int card_idn, int slot) {
    if (list.Contains(card_idn)) return false;
    while (list.Count() < slot) list.Add(0);
    list[slot - 1] = card_idn;
    PlayEquipAnimation(m_DeckScroll->NowSelectDeck(), Narrow<uint8_t>(slot), card_idn, true);
    return true;
}

void PAGE_CardManagement::EquipCardEmptySlot(int card_idn) {
    if (m_DeckScroll->NowSelectDeck() == 0) return;
    if (IsClientDeck()) {
        if (List<int>* list = ClientDeck(); list && _EquipCardEmptySlotListBase(*list, card_idn)) SaveClientDeck();
        return;
    }
    const Shared<CS_CardDeckData> deck = PlayerCardData::Instance().GetCardDeck(m_DeckScroll->NowSelectDeck());
    // The server's deck stays as it was until the reply. Without the wait check two quick taps
    // would both see the same free slot and send two cards to it.
    if (!deck || deck->IsInDeck(card_idn) || IsDeckChangeAwaited()) return;
    // The first free slot counts: {12, 0, 0} gives 2. A full deck gives 0, and the player is asked
    // which card to replace.
    const int position = deck->card_idn_1 == 0 ? 1 : deck->card_idn_2 == 0 ? 2 : deck->card_idn_3 == 0 ? 3 : 0;
    if (position == 0) return OpenChangePanel(card_idn);
    SendDeckSet(position, card_idn, true);
}

void PAGE_CardManagement::EquipCardSlot(int card_idn, int slot_idx) {
    if (m_DeckScroll->NowSelectDeck() == 0 || slot_idx < 1 || slot_idx > 3) return;
    if (IsClientDeck()) {
        if (List<int>* list = ClientDeck(); list && _EquipCardSlotListBase(*list, card_idn, slot_idx)) {
            SaveClientDeck();
        }
        return;
    }
    const Shared<CS_CardDeckData> deck = PlayerCardData::Instance().GetCardDeck(m_DeckScroll->NowSelectDeck());
    if (!deck || deck->IsInDeck(card_idn) || IsDeckChangeAwaited()) return;
    // An occupied slot is no obstacle here: the request is sent for the slot the caller named.
    SendDeckSet(slot_idx, card_idn, true);
}

void PAGE_CardManagement::UnEquipCard(int card_idn) {
    if (m_DeckScroll->NowSelectDeck() == 0) return;
    if (IsClientDeck()) {
        const Ref<UICardManagementDeck> shown = m_DeckScroll->GetCurrentSelectGroup();
        if (!shown) return;
        // The animation needs the slot number, which is taken from the widget showing the card and
        // not from the list.
        const Ref<UICardManagementCardInDeck> slot =
            shown->m_Decks.Find([&](const auto& each) { return each->CardIDN() == card_idn; });
        List<int>* list = ClientDeck();
        if (!slot || !list) return;
        // The entry becomes 0 instead of being removed, so that the cards behind it keep their
        // slots: {12, 31, 45} without 31 is {12, 0, 45}, and the next card equipped to an empty
        // slot goes to position 2.
        if (const int index = list->IndexOf(card_idn); index >= 0) (*list)[index] = 0;
        SaveClientDeck();
        // Deck 0 is acceptable here because PlayEquipAnimation does not compare the deck in the
        // client-side modes.
        PlayEquipAnimation(0, Narrow<uint8_t>(slot->SlotIDX()), 0, false);
        return;
    }
    const Shared<CS_CardDeckData> deck = PlayerCardData::Instance().GetCardDeck(m_DeckScroll->NowSelectDeck());
    if (!deck || IsDeckChangeAwaited()) return;
    const int position = deck->card_idn_1 == card_idn   ? 1
                         : deck->card_idn_2 == card_idn ? 2
                         : deck->card_idn_3 == card_idn ? 3
                                                        : 0;
    if (position == 0) return;
    SendDeckSet(position, card_idn, false);
}

// The deck change panel

void PAGE_CardManagement::OpenChangePanel(int card_idn) {
    // Kept until the panel reports a slot, as the panel itself passes back only a position.
    mSavedIDNToChange = card_idn;
    const Ref<UICardManagementDeck> shown = m_DeckScroll->GetCurrentSelectGroup();
    if (!shown) return;
    List<Ref<UIWidget>> slots;
    // The widgets stand in slot order, so position p from the panel belongs to the widget at p -
    // 1, as in PlayEquipAnimation.
    for (const Ref<SceneObject>& widget : shown->GetDeckWidgets()) slots.Add(widget->GetComponent<UIWidget>());
    m_UIChangeCover->Setup(slots, Bind(this, &PAGE_CardManagement::CardChangeFromDeckChangePanel));
}

void PAGE_CardManagement::CardChangeFromDeckChangePanel(int position) {
    if (position == 0) {
        mSavedIDNToChange = 0;
        return;
    }
    Sound(eSoundPreload::UI_Button_A);
    // A short list is padded before the write, so {12} with position 3 becomes {12, 0, card}; a
    // card already in that slot is replaced.
    if (IsClientDeck()) {
        List<int>* list = ClientDeck();
        if (!list) return;
        while (list->Count() < position) list->Add(0);
        (*list)[position - 1] = mSavedIDNToChange;
        SaveClientDeck();
        // The card lands within the same tap and sounds as it does.
        SoundManager::Instance().AllowTapSequel(eSoundPreload::UI_SetCard);
        PlayEquipAnimation(m_DeckScroll->NowSelectDeck(), Narrow<uint8_t>(position), mSavedIDNToChange, true);
        return;
    }
    if (IsDeckChangeAwaited()) return;
    C2G_CardDeckSet request;
    request.deck_idx = m_DeckScroll->NowSelectDeck();
    request.position = Narrow<uint8_t>(position);
    request.card_idn = mSavedIDNToChange;
    request.is_set = true;
    // The position is captured with the request, while the card and the deck are read when the
    // reply comes.
    Network::Instance().Ask(request, Bind(this, [this, position](const G2C_CardDeckSetAck&) {
                                PlayEquipAnimation(m_DeckScroll->NowSelectDeck(), Narrow<uint8_t>(position),
                                                   mSavedIDNToChange, true);
                            }));
}

// Reset

void PAGE_CardManagement::OnResetClicked() {
    Sound(eSoundPreload::UI_Button_A);
    if (IsClientDeck()) {
        // The list is left with no entries rather than with zeros; the equip methods append or pad
        // it again from there.
        if (List<int>* list = ClientDeck()) list->Clear();
        SaveClientDeck();
        GameMain::UnlockInput();
        PlayAllUnEquipAnimation();
        return;
    }
    const Shared<CS_CardDeckData> deck = PlayerCardData::Instance().GetCardDeck(m_DeckScroll->NowSelectDeck());
    // An empty deck has nothing to reset, so no request is sent for it.
    if (!deck || deck->IsEmpty() || IsDeckChangeAwaited()) return;
    C2G_CardDeckReset request;
    request.deck_idx = m_DeckScroll->NowSelectDeck();
    Network::Instance().Ask(request, Bind(this, [this](const G2C_CardDeckResetAck&) { PlayAllUnEquipAnimation(); }));
}

// Animations

void PAGE_CardManagement::PlayEquipAnimation(uint8_t deck_idx, uint8_t position, int card_idn, bool is_set) {
    // A reply may arrive after the player has moved on: if deck 2 was changed and deck 3 is now
    // shown, nothing is played. This must come before the lock, as nothing would release it on
    // this way out. Client-side edits concern the shown deck and skip the test.
    if (!IsClientDeck() && deck_idx != m_DeckScroll->NowSelectDeck()) return;
    // From here on each way out has to release the input: the unequip callback, the early return
    // below or the end of the flight.
    GameMain::LockInput(false, false);
    if (!is_set) {
        m_DeckScroll->CardUnEquipAni(position, [] { GameMain::UnlockInput(); });
        return;
    }
    Sound(eSoundPreload::UI_SetCard);
    const Ref<UICardManagementDeck> shown = m_DeckScroll->GetCurrentSelectGroup();
    // With nowhere to fly to or nothing to fly, the input is released at once, and the scroll is
    // still told that equipping has ended.
    if (!shown || position < 1 || position > 3 || m_CardEquipAnis.IsEmpty()) {
        GameMain::UnlockInput();
        m_DeckScroll->EquipEndAni();
        return;
    }
    const Vector3 target = shown->GetDeckWidgets()[position - 1]->Position();
    // The card is put into its slot before the flight but kept transparent, and appears when the
    // flying card arrives.
    m_DeckScroll->SetCard(card_idn, position);
    m_DeckScroll->SetCardAlpha(card_idn, position, 0);
    m_CardEquipAnis.First()->Play(card_idn, target, Bind(this, [this, card_idn, position] {
                                      GameMain::UnlockInput();
                                      m_DeckScroll->SetCardAlpha(card_idn, position, 1);
                                      m_DeckScroll->EquipEndAni();
                                      Tutorial::Current().CustomEvent("PAGE_CardManagement_PlayEquipAnimation", this);
                                  }));
}

void PAGE_CardManagement::PlayAllUnEquipAnimation() {
    GameMain::LockInput(false, false);
    // One lock was taken, so only the third slot's callback releases it and redraws the decks; the
    // other two get none.
    m_DeckScroll->CardUnEquipAni(1, {});
    m_DeckScroll->CardUnEquipAni(2, {});
    m_DeckScroll->CardUnEquipAni(3, Bind(this, [this] {
                                     GameMain::UnlockInput();
                                     m_DeckScroll->OnRefresh();
                                 }));
}

void PAGE_CardManagement::OnListRefresh(uint8_t deck_idx) {
    // The event dungeon remembers its selected deck apart from the other modes. Soul tower 2 has a
    // single list and therefore no selection to store.
    if (mBattleMode == eBattleMode::EventDungeon) {
        SaveData::Instance().SetEventDungeonLastSelectedDeckIdx(deck_idx);
    } else if (mBattleMode != eBattleMode::SoulTower2) {
        SaveData::Instance().SetLastSelectedCardDeckIdx(deck_idx);
    }
    m_ViewCardList->Refresh(deck_idx, false);
}

}  // namespace zqd
