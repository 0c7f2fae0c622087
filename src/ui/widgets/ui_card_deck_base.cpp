/*
 * Keeps the selected deck and a cache of its card ids, from which slots are drawn, neighbouring
 * cards found and fighting power summed. The battle mode decides where a deck lives: arena and
 * event dungeon decks in the save data, the soul tower's choice in its player data, the others in
 * the server's deck records. OnRefresh ties this together by setting the selection and rebuilding
 * the cache, so the readers of the cache follow the last refresh. Renaming writes saved decks
 * directly, while a server deck keeps its name until the server has accepted the new one.
 */
#include "ui/widgets/ui_card_deck_base.h"

#include "base/format.h"
#include "client/network.h"
#include "engine/scene/describe.h"
#include "engine/toolkit/controls/click_area.h"
#include "engine/toolkit/controls/ui_input.h"
#include "engine/toolkit/ui_label.h"
#include "net/packets/arena.h"
#include "net/packets/card.h"
#include "net/packets/card_data.h"
#include "player/player_arena_data.h"
#include "player/player_card_data.h"
#include "player/player_event_dungeon_data.h"
#include "player/player_soul_tower_data.h"
#include "system/save/save_data.h"
#include "ui/anim/sound_manager.h"
#include "ui/framework/popup_message.h"
#include "ui/widgets/ui_card_deck_card_item.h"
#include "ui/widgets/ui_draggable_panel2.h"

namespace zqd {

namespace {

// SavedDeck and CardsPerSavedDeck treat whatever is not the arena as the event dungeon, so a mode
// added here needs a branch in both.
bool IsSavedMode(eBattleMode mode) {
    return mode == eBattleMode::Arena || mode == eBattleMode::EventDungeon;
}

// Ids that are no longer owned become 0 in the stored list; positions past its end give 0. Whether one changed.
bool CacheOwned(List<int>& stored, int count, List<int>& cache) {
    // The cache is only appended to, so it must come in empty. With a count of 3 and a stored list
    // of 5, 9 where 9 is no longer owned, the stored list becomes 5, 0 and the cache 5, 0, 0.
    const PlayerCardData& cards = PlayerCardData::Instance();
    bool changed = false;
    for (int i = 0; i < count; ++i) {
        if (i >= stored.Count()) {
            cache.Add(0);
            continue;
        }
        const int card_idn = stored[i];
        if (card_idn != 0 && !cards.IsExistCard(card_idn)) {
            stored[i] = 0;
            changed = true;
        }
        cache.Add(stored[i]);
    }
    return changed;
}

// The deck is shared with the save data: a change made through the pointer is what the next DoSave
// stores.
Shared<SaveUserData::DeckData> SavedDeck(eBattleMode mode, uint8_t deck_idx) {
    SaveUserData& save = SaveData::Instance();
    return mode == eBattleMode::Arena ? save.GetArenaDeck(deck_idx) : save.GetEventDungoneDeck(deck_idx);
}

int CardsPerSavedDeck(eBattleMode mode) {
    if (mode == eBattleMode::Arena) {
        const Shared<CS_ArenaConfig>& config = PlayerArenaData::Instance().ArenaConfig();
        // Without the arena settings the count is 0, which leaves the cache empty.
        return config ? config->deck_card_max : 0;
    }
    return PlayerCardData::Instance().CardConfig()->deck_card_max_count;
}

}  // namespace

ZQD_DESCRIBE(UICardDeckBase) {
    ZQD_FIELDS(m_DeckNameText);
    ZQD_OPTIONAL_FIELDS(m_DeckNameInput, m_FightingPower);
    ZQD_COPIED_FIELDS(mNowSelectDeck, mBattleMode);
    ZQD_HANDLERS(OnPrevDeckClicked, OnNextDeckClicked, OnDeckNameSelect, OnDeckNameDeSelect, OnDeckNameSubmit);
}

void UICardDeckBase::UnInit() {
    mCardIDNCached.Clear();
}

// Decks are numbered from 1 up to this count, and the previous and next buttons wrap round at its
// ends.
int UICardDeckBase::DeckCount() const {
    switch (mBattleMode) {
        case eBattleMode::Arena: {
            const Shared<CS_ArenaConfig>& config = PlayerArenaData::Instance().ArenaConfig();
            return config ? config->deck_max : 0;
        }
        case eBattleMode::EventDungeon: return PlayerEventDungeonData::Instance().EventDungeonDeckMaxCount();
        case eBattleMode::SoulTower2: return 1;
        default: return PlayerCardData::Instance().GetMaxDeckCount();
    }
}

void UICardDeckBase::OnRefresh(uint8_t deck_idx) {
    mNowSelectDeck = deck_idx;
    // The order matters: the cache is built for the deck selected above, and the power is summed
    // from the cache.
    UpdateDeckListCache();
    UpdateFightingPower();
}

Shared<CS_CardDeckData> UICardDeckBase::SelectServerDeck(uint8_t deck_idx) {
    const PlayerCardData& cards = PlayerCardData::Instance();
    SelectDeck(deck_idx);
    Shared<CS_CardDeckData> deck = cards.GetCardDeck(deck_idx);
    if (deck) return deck;
    // The fallback moves the selection as well, so that it agrees with the deck returned. The
    // result is still null if deck 1 is missing too.
    SelectDeck(1);
    return cards.GetCardDeck(1);
}

void UICardDeckBase::UpdateDeckListCache() {
    mCardIDNCached.Clear();
    if (IsSavedMode(mBattleMode)) {
        const Shared<SaveUserData::DeckData> deck = SavedDeck(mBattleMode, mNowSelectDeck);
        // Saves only when an id was struck out, so an ordinary refresh writes nothing.
        if (deck && CacheOwned(deck->card_idns, CardsPerSavedDeck(mBattleMode), mCardIDNCached))
            SaveData::Instance().DoSave();
        return;
    }
    if (mBattleMode == eBattleMode::SoulTower2) {
        const SharedList<int>& chosen = PlayerSoulTowerData::Instance().LAST_SELECTED_TOWER_2_CARDIDNS;
        List<int> none;
        // Ids that are no longer owned are struck from the chosen list itself, but nothing is
        // saved here. Without a choice the local empty list fills the cache with zeros.
        CacheOwned(chosen ? *chosen : none, PlayerCardData::Instance().CardConfig()->deck_card_max_count,
                   mCardIDNCached);
        return;
    }
    const Shared<CS_CardDeckData> deck = PlayerCardData::Instance().GetCardDeck(mNowSelectDeck);
    // A missing deck leaves the cache empty, not filled with zeros, and DrawSlots then draws its
    // slots as empty.
    if (!deck) return;
    mCardIDNCached = {deck->card_idn_1, deck->card_idn_2, deck->card_idn_3};
}

void UICardDeckBase::RefreshServerDeckSlots(UIDraggablePanel2& slots, uint8_t deck_idx) {
    const Shared<CS_CardDeckData> deck = SelectServerDeck(deck_idx);
    // Naming the base class keeps an override from running; one that calls this helper would
    // otherwise call itself without end. The selection is passed, not deck_idx, because it may
    // have fallen back to deck 1.
    UICardDeckBase::OnRefresh(NowSelectDeck());
    if (deck && m_DeckNameText) m_DeckNameText->SetText(deck->GetDeckName());
    const auto& config = PlayerCardData::Instance().CardConfig();
    // DrawSlots skips items that are not marked, so they are marked before the panel refreshes.
    // Without settings there are three slots, as many as the ids a server deck gives the cache.
    for (const auto& item : slots.GetList()) item->NeedRefresh = true;
    slots.Refresh(config ? config->deck_card_max_count : 3);
    slots.ResetPosition();
}

void UICardDeckBase::InitSlots(const SlotItems& items, const Delegate<void(int)>& clicked) {
    for (int i = 0; i < items.Count(); ++i) {
        // The number given to a slot starts at 1, while the cache and the item's index start at 0.
        if (const auto slot = items[i]->ItemComponent<UICardDeckCardItem>()) slot->Init(i + 1, clicked);
    }
}

void UICardDeckBase::RemoveSlots(const SlotItems& items) {
    for (const auto& item : items) {
        if (const auto slot = item->ItemComponent<UICardDeckCardItem>()) slot->Uninit();
    }
}

void UICardDeckBase::DrawSlots(const SlotItems& items) const {
    for (const auto& item : items) {
        if (!item->NeedRefresh) continue;
        const auto slot = item->ItemComponent<UICardDeckCardItem>();
        if (!slot) continue;
        if (item->Index() >= 0 && item->Index() < mCardIDNCached.Count()) {
            slot->Setup(mCardIDNCached[item->Index()]);
        } else {
            slot->SetupEmpty();
        }
    }
}

int UICardDeckBase::GetPrevCardIDN(int card_idn) const {
    return StepCard(card_idn, -1);
}

int UICardDeckBase::GetNextCardIDN(int card_idn) const {
    return StepCard(card_idn, 1);
}

// Walks round the slots from the card's own, past the empty ones.
int UICardDeckBase::StepCard(int card_idn, int step) const {
    const int count = mCardIDNCached.Count();
    if (card_idn <= 0 || count < 2) return card_idn;
    const int start = mCardIDNCached.IndexOf(card_idn);
    if (start < 0) return card_idn;
    // Adding count keeps the remainder from going below zero. With 11, 0, 33 a step of 1 from 11
    // passes the empty place 1 and gives 33; a step of -1 begins at (0 - 1 + 3) % 3 = 2 and gives
    // 33 too. Back at the start, no other card was found and the same id is returned.
    for (int place = (start + step + count) % count; place != start; place = (place + step + count) % count) {
        if (mCardIDNCached[place] > 0) return mCardIDNCached[place];
    }
    return card_idn;
}

void UICardDeckBase::UpdateFightingPower() {
    // Without the label nothing is summed, and mDeckPower keeps its earlier value.
    if (!m_FightingPower) return;
    const PlayerCardData& cards = PlayerCardData::Instance();
    int power = 0;
    for (const int card_idn : mCardIDNCached) {
        // Empty places and cards that the player data does not return add nothing.
        if (const Shared<CS_CardData> card = card_idn > 0 ? cards.GetCard(card_idn) : nullptr)
            power += card->fighting_power;
    }
    mDeckPower = power;
    m_FightingPower->SetText(ToText(power, "N0"));
}

void UICardDeckBase::NotifyDeckChanged() const {
    if (mOnDeckChangeCallBack) mOnDeckChangeCallBack(mNowSelectDeck);
}

void UICardDeckBase::OnPrevDeckClicked() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
    if (mBattleMode == eBattleMode::SoulTower2 && mNowSelectDeck <= 1) return;
    const int count = DeckCount();
    // Deck 1 wraps to the last one: with 5 decks, 1 goes to 5 and 3 goes to 2.
    const uint8_t deck = mNowSelectDeck <= 1 ? static_cast<uint8_t>(count) : static_cast<uint8_t>(mNowSelectDeck - 1);
    OnRefresh(deck);
    // Told after the refresh, so a listener already finds the new deck in the cache.
    NotifyDeckChanged();
}

void UICardDeckBase::OnNextDeckClicked() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
    if (mBattleMode == eBattleMode::SoulTower2) return;
    // Kept as an int until it is compared with the count, so that 255 + 1 counts as 256 and not as
    // 0. With 5 decks, 5 goes back to 1.
    const int next = mNowSelectDeck + 1;
    OnRefresh(next > DeckCount() ? uint8_t{1} : static_cast<uint8_t>(next));
    NotifyDeckChanged();
}

void UICardDeckBase::SetDeckNameOnEnable(bool enable) {
    if (!m_DeckNameInput) return;
    m_DeckNameInput->SetEnabled(enable);
    if (const Ref<ClickArea> area = m_DeckNameInput->Object().GetComponent<ClickArea>()) area->SetEnabled(enable);
}

std::string UICardDeckBase::StoredDeckName() const {
    if (IsSavedMode(mBattleMode)) {
        const Shared<SaveUserData::DeckData> deck = SavedDeck(mBattleMode, mNowSelectDeck);
        return deck ? deck->deckname : std::string();
    }
    const Shared<CS_CardDeckData> deck = PlayerCardData::Instance().GetCardDeck(mNowSelectDeck);
    return deck ? deck->GetDeckName() : std::string();
}

void UICardDeckBase::ShowDeckNameInInput() {
    if (!m_DeckNameInput || mBattleMode == eBattleMode::SoulTower2) return;
    // A missing server deck leaves the field alone; a missing saved deck empties it, since
    // StoredDeckName then gives an empty string.
    if (!IsSavedMode(mBattleMode) && !PlayerCardData::Instance().GetCardDeck(mNowSelectDeck)) return;
    m_DeckNameInput->SetText(StoredDeckName());
}

void UICardDeckBase::OnDeckNameSelect() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
    ShowDeckNameInInput();
}

void UICardDeckBase::OnDeckNameDeSelect() {
    // Puts the stored name back in the field, so text that was typed but not submitted is dropped.
    ShowDeckNameInInput();
}

void UICardDeckBase::OnDeckNameSubmit() {
    if (!m_DeckNameInput || mBattleMode == eBattleMode::SoulTower2) return;
    const std::string input = m_DeckNameInput->Text();
    if (IsSavedMode(mBattleMode)) {
        const Shared<SaveUserData::DeckData> deck = SavedDeck(mBattleMode, mNowSelectDeck);
        if (!deck) return;
        // An empty entry is not taken as a name: the field returns to the present one and nothing
        // is stored.
        if (input.empty()) return m_DeckNameInput->SetText(deck->deckname);
        if (input == deck->deckname) return;
        deck->deckname = input;
        SaveData::Instance().DoSave();
        return;
    }
    const Shared<CS_CardDeckData> deck = PlayerCardData::Instance().GetCardDeck(mNowSelectDeck);
    if (!deck) return;
    if (input.empty()) return m_DeckNameInput->SetText(deck->GetDeckName());
    if (input == deck->deck_name) return;
    // Both are kept for the answer, because the player may have moved to another deck before it
    // arrives.
    mUpdateDeckIdx = mNowSelectDeck;
    mUpdateCardDeckName = input;
    C2G_CardDeckNameChange request;
    request.deck_idx = mNowSelectDeck;
    request.deck_name = input;
    Network::Instance().Ask(request, Bind(this, &UICardDeckBase::G2C_CardDeckNameChangeAckHandler));
}

void UICardDeckBase::G2C_CardDeckNameChangeAckHandler(const G2C_CardDeckNameChangeAck& packet) {
    if (packet.error_message.empty()) {
        // The name goes to the deck that was asked about, which need not be the one selected now.
        PlayerCardData::Instance().UpdateCardDeckName(mUpdateDeckIdx, mUpdateCardDeckName);
        if (m_DeckNameInput) m_DeckNameInput->SetText(mUpdateCardDeckName);
        return;
    }
    // After a refusal the stored deck is unchanged, and the field returns to the name of the deck
    // selected now, if there is one.
    POPUP_Message::OpenPopup(packet.error_message);
    if (!m_DeckNameInput) return;
    if (const Shared<CS_CardDeckData> deck = PlayerCardData::Instance().GetCardDeck(mNowSelectDeck))
        m_DeckNameInput->SetText(deck->GetDeckName());
}

}  // namespace zqd
