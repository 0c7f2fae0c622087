// The deck button: what it offers for the card shown in each battle mode, and what a press does.

#include "client/network.h"
#include "net/packets/arena.h"
#include "net/packets/arena_lab.h"
#include "net/packets/card.h"
#include "net/packets/card_data.h"
#include "net/packets/duel.h"
#include "player/player_arena_data.h"
#include "player/player_card_data.h"
#include "player/player_duel_data.h"
#include "player/player_guild_data.h"
#include "player/player_soul_tower_data.h"
#include "screens/cards/deck_change_wait.h"
#include "screens/cards/popup_card_detail.h"
#include "shell/game_main.h"
#include "system/localize_text.h"
#include "system/save/save_data.h"
#include "ui/anim/sound_manager.h"
#include "ui/widgets/ui_disable.h"

namespace zqd {

// A card put into a deck sounds as it lands there, so the popup closes quietly.
void POPUP_CardDetail::CloseWithResult(eCLOSE_TYPE button, ValueList params) {
    if (button == eCLOSE_TYPE::Equip) SetDefaultPlaySoundWhenClosed(false);
    // The result must be in the property before Close, because the opener's callback is given it
    // from there.
    mProp->SetCallbackBtnID(static_cast<int>(button));
    mProp->SetCallbackParams(std::move(params));
    Close();
}

// The card's own presence is tested before fullness, so a card in a full list is offered for
// removal. With a maximum of 3, {5, 6, 7} gives unset for card 6 and change for card 9, while {5,
// 0, 7} gives set for card 9 because 0 marks a free place.
std::string POPUP_CardDetail::DeckEquipTextbyList(const List<int>* list, int card_idn, int max) {
    if (!list) return "POPUP_CardDetail_BtnDeckset";
    if (list->Contains(card_idn)) return "POPUP_CardDetail_BtnDeckunset";
    if (!list->Contains(0) && list->Count() >= max) return "POPUP_CardDetail_BtnDeckChange";
    return "POPUP_CardDetail_BtnDeckset";
}

namespace {

// The label of the player's own deck of that index.
std::string PlayerDeckText(uint8_t deck_idx, int card_idn) {
    // Without a deck at this index the label offers a selection, which matches RunCardChange
    // closing with Selected in that case.
    const Shared<CS_CardDeckData> deck = PlayerCardData::Instance().GetCardDeck(deck_idx);
    if (!deck) return "POPUP_CardDetail_BtnSelect";
    if (deck->card_idn_1 == card_idn || deck->card_idn_2 == card_idn || deck->card_idn_3 == card_idn) {
        return "POPUP_CardDetail_BtnDeckunset";
    }
    // All three places must hold an id of 1 or more for the deck to be full; a single 0 leads to
    // the set label.
    if (deck->card_idn_1 >= 1 && deck->card_idn_2 >= 1 && deck->card_idn_3 >= 1) {
        return "POPUP_CardDetail_BtnDeckChange";
    }
    return "POPUP_CardDetail_BtnDeckset";
}

// Gaps do not count, so {5, 0, 7} gives 2 although the list has three entries.
int FilledCount(const List<int>& ids) {
    int count = 0;
    for (const int id : ids) count += id > 0 ? 1 : 0;
    return count;
}

// Points into the selected deck itself, not at a separate list. It holds only while SaveData keeps
// that deck, so use it at once and do not store it. Null means no deck is selected.
List<int>* ArenaList() {
    const Shared<SaveUserData::DeckData> deck = SaveData::Instance().GetArenaSelected();
    return deck ? &deck->card_idns : nullptr;
}

// Borrowed from SaveData under the same terms as ArenaList.
List<int>* EventDungeonList() {
    const Shared<SaveUserData::DeckData> deck = SaveData::Instance().GetEventDungeonSelected();
    return deck ? &deck->card_idns : nullptr;
}

// Null until a list exists; a press on the deck button in this mode creates one.
List<int>* SoulTower2List() {
    SharedList<int>& list = PlayerSoulTowerData::Instance().LAST_SELECTED_TOWER_2_CARDIDNS;
    return list ? list.Get() : nullptr;
}

// Without a config this is 0, which matches neither known version: the deck label stays as it was,
// a press changes no deck, and no card counts as being in one.
int DuelVersion() {
    const Shared<CS_DuelConfig>& config = PlayerDuelData::Instance().DuelConfig();
    return config ? config->version : 0;
}

int DuelDeckMax() {
    const Shared<CS_DuelConfig>& config = PlayerDuelData::Instance().DuelConfig();
    return config ? config->deck_card_max : 0;
}

// The popup's deck index doubles as the duel deck type.
Shared<CS_DuelDeckData> DuelDeck(uint8_t deck_type) {
    return PlayerDuelData::Instance().GetDuelDeck(static_cast<eDuelDeckType>(deck_type));
}

// Without a config the maximum is 0, so a list with no gap, even an empty one, counts as full.
int ArenaMax() {
    const Shared<CS_ArenaConfig>& config = PlayerArenaData::Instance().ArenaConfig();
    return config ? config->deck_card_max : 0;
}

int CardDeckMax() {
    const Shared<CS_CardConfig> config = PlayerCardData::Instance().CardConfig();
    return config ? config->deck_card_max_count : 0;
}

}  // namespace

// The label has to promise what OnClickedEquipDeck will do, so the two switches must be changed
// together. Each mode picks a localization key, and the text is set once at the end.
void POPUP_CardDetail::UpdateDeckEquipButton() {
    const eBattleMode mode = DetailBattleMode();
    const int card_idn = mCurrentCardIDN;
    // A card lent as guild support cannot be moved, so this returns before any mode is looked at.
    // ArenaLab is exempt.
    if (mode != eBattleMode::ArenaLab && PlayerGuildData::Instance().IsUsingGuildSupport(card_idn)) {
        m_DeckEquipDisable->SetDisable(true);
        m_DeckEquipTxt->SetText("POPUP_CardDetail_BtnIsGuildSupport");
        return;
    }
    // The previous card may have left the button disabled, and the arrows change cards within the
    // same popup.
    m_DeckEquipDisable->SetDisable(false);
    const auto state = static_cast<eFORCE_DECK_STATE>(mProp->m_ForceDeckState);
    std::string text;
    switch (mode) {
        case eBattleMode::Duel: {
            const int version = DuelVersion();
            if (version == 2) {
                const Shared<CS_DuelDeckData> deck = DuelDeck(mProp->m_DeckIdx);
                if (deck && deck->card_idns.Contains(card_idn)) {
                    text = "POPUP_CardDetail_BtnDeckunset";
                } else if (!deck || FilledCount(deck->card_idns) < DuelDeckMax()) {
                    text = "POPUP_CardDetail_BtnDeckset";
                } else {
                    text = "POPUP_CardDetail_BtnDeckChange";
                }
            } else if (version == 1) {
                text = PlayerDeckText(mProp->m_DeckIdx, card_idn);
            }
            break;
        }
        case eBattleMode::Arena: text = DeckEquipTextbyList(ArenaList(), card_idn, ArenaMax()); break;
        // No raid deck is consulted; a press merely reports the card to the opener.
        case eBattleMode::Raid: text = "POPUP_CardDetail_BtnDeckset"; break;
        case eBattleMode::EventDungeon: text = DeckEquipTextbyList(EventDungeonList(), card_idn, CardDeckMax()); break;
        case eBattleMode::SoulTower2: text = DeckEquipTextbyList(SoulTower2List(), card_idn, CardDeckMax()); break;
        case eBattleMode::ArenaLab: {
            if (state == eFORCE_DECK_STATE::Close) {
                text = "POPUP_Close";
                break;
            }
            // A chained card is disabled by default; under SetDeck the arena data has the last
            // word on whether it may go on the deck.
            bool disable = mChain.IsActive();
            if (disable && state == eFORCE_DECK_STATE::SetDeck) {
                disable = !PlayerArenaData::Instance().IsEnablePutOnDeck(card_idn);
            }
            m_DeckEquipDisable->SetDisable(disable);
            text = "POPUP_CardDetail_BtnDeckset";
            const Shared<CS_ArenaLabSeasonData>& season = PlayerArenaData::Instance().ArenaLab_season_data();
            // With point card data, the played cards decide whether the card can be taken out.
            // With duplicate card data, the opener's forced state decides instead.
            if (season && season->mode_pointcard_data) {
                const Shared<CS_ArenaLabPlayData>& play = PlayerArenaData::Instance().ArenaLab_play_data();
                if (play && play->card_list) {
                    for (const auto& card : *play->card_list) {
                        if (card && card->card_idn == card_idn) text = "POPUP_CardDetail_BtnDeckunset";
                    }
                }
            } else if (season && season->mode_dupcard_data && state == eFORCE_DECK_STATE::UnSetDeck) {
                text = "POPUP_CardDetail_BtnDeckunset";
            }
            // The Close state leaves the switch above, so it does not reach this update.
            UpdateFightingPower();
            break;
        }
        case eBattleMode::Duel2:
            switch (state) {
                case eFORCE_DECK_STATE::Close: text = "POPUP_Close"; break;
                case eFORCE_DECK_STATE::UnSetDeck:
                    text = mChain.IsActive() ? "POPUP_Close" : "POPUP_CardDetail_BtnDeckunset";
                    break;
                case eFORCE_DECK_STATE::SetDeck: text = "POPUP_CardDetail_BtnDeckset"; break;
                default: break;
            }
            break;
        case eBattleMode::_None_: text = "POPUP_Close"; break;
        default: text = PlayerDeckText(mProp->m_DeckIdx, card_idn); break;
    }
    // An empty key means the mode had nothing to offer, as in Duel2 with state None, and the
    // button keeps its former text.
    if (!text.empty()) m_DeckEquipTxt->SetText(text);
}

// The deck that takes the card sounds as it lands there, so the popup closes quietly.
void POPUP_CardDetail::OnClickedEquipDeck() {
    SetDefaultPlaySoundWhenClosed(false);
    const int card_idn = mCurrentCardIDN;
    switch (DetailBattleMode()) {
        case eBattleMode::Duel: {
            const int version = DuelVersion();
            if (version == 1) {
                RunCardChange();
                return;
            }
            if (version != 2) return;
            const auto type = static_cast<eDuelDeckType>(mProp->m_DeckIdx);
            const Shared<CS_DuelDeckData> deck = DuelDeck(mProp->m_DeckIdx);
            // A missing deck is treated as an empty list. This list is only read; changes go
            // through DuelDeckUpdate.
            const List<int> ids = deck ? deck->card_idns : List<int>{};
            if (ids.Contains(card_idn)) {
                // Takes the card out by writing id 0 at its index, 0 being what the search for a
                // free place looks for.
                PlayerDuelData::Instance().DuelDeckUpdate(type, ids.IndexOf(card_idn), 0);
                CloseWithResult(eCLOSE_TYPE::Equip, {card_idn});
                return;
            }
            // Tested after removal, so a full deck can still give up a card. The deck stays as it
            // is, and the opener learns which card wants a place.
            if (FilledCount(ids) >= DuelDeckMax()) {
                CloseWithResult(eCLOSE_TYPE::EquipChange, {card_idn});
                return;
            }
            // A list without a gap grows at its end rather than overwriting its first card.
            const int place = ids.Contains(0) ? ids.IndexOf(0) : ids.Count();
            // The place counts from 0 here, unlike the positions in the other modes, which count
            // from 1: {5, 0, 7} gives 1 and {5, 7} gives 2.
            PlayerDuelData::Instance().DuelDeckUpdate(type, place, card_idn);
            SoundManager::Instance().PlayOneShot(eSoundPreload::UI_SetCard);
            CloseWithResult(eCLOSE_TYPE::Equip, {card_idn});
            return;
        }
        case eBattleMode::Arena: {
            const Shared<SaveUserData::DeckData> deck = SaveData::Instance().GetArenaSelected();
            if (!deck) return;
            if (DeckCardListUpdate(deck->card_idns, ArenaMax())) {
                SaveData::Instance().DoSave();
                SoundManager::Instance().PlayOneShot(eSoundPreload::UI_SetCard);
                // Plain Close, because DeckCardListUpdate has already stored the result and
                // CloseWithResult would overwrite it.
                Close();
            }
            return;
        }
        case eBattleMode::Raid: CloseWithResult(eCLOSE_TYPE::Selected, {card_idn}); return;
        case eBattleMode::EventDungeon: {
            const Shared<SaveUserData::DeckData> deck = SaveData::Instance().GetEventDungeonSelected();
            if (!deck) return;
            if (DeckCardListUpdate(deck->card_idns, CardDeckMax())) {
                SaveData::Instance().DoSave();
                GameMain::UnlockInput();
                Close();
            }
            return;
        }
        case eBattleMode::SoulTower2: {
            SharedList<int>& list = PlayerSoulTowerData::Instance().LAST_SELECTED_TOWER_2_CARDIDNS;
            // The reference makes the new list part of the player's tower data, so the card added
            // next is not lost with a local.
            if (!list) list = ShareList<int>();
            if (DeckCardListUpdate(*list, CardDeckMax())) {
                GameMain::UnlockInput();
                Close();
            }
            return;
        }
        // No deck is changed here; the opener gets the card and its data and acts on them.
        case eBattleMode::ArenaLab: CloseWithResult(eCLOSE_TYPE::Selected, {card_idn, mCurrentCardData}); return;
        case eBattleMode::Duel2:
            // The button id is Equip whatever the state, so the opener must read the first
            // parameter to tell setting, unsetting and closing apart.
            CloseWithResult(eCLOSE_TYPE::Equip, {static_cast<eFORCE_DECK_STATE>(mProp->m_ForceDeckState), card_idn});
            return;
        case eBattleMode::_None_: CloseWithResult(eCLOSE_TYPE::None, {card_idn, mCurrentCardData}); return;
        default: RunCardChange(); return;
    }
}

void POPUP_CardDetail::RunCardChange() {
    const int card_idn = mCurrentCardIDN;
    const Shared<CS_CardDeckData> deck = PlayerCardData::Instance().GetCardDeck(mProp->m_DeckIdx);
    if (!deck) {
        CloseWithResult(eCLOSE_TYPE::Selected, {card_idn});
        return;
    }
    // A press during an unanswered deck change is dropped, since a position worked out now could
    // be stale once the answer arrives.
    if (IsDeckChangeAwaited()) return;
    int position = 0;
    bool is_set = false;
    if (deck->card_idn_1 == card_idn) {
        position = 1;
    } else if (deck->card_idn_2 == card_idn) {
        position = 2;
    } else if (deck->card_idn_3 == card_idn) {
        position = 3;
    } else {
        is_set = true;
        // Takes the first free place, counted from 1: ids 5, 0, 0 give 2. With 5, 6, 7 the result
        // is 0, which stands for a full deck.
        position = deck->card_idn_1 == 0 ? 1 : deck->card_idn_2 == 0 ? 2 : deck->card_idn_3 == 0 ? 3 : 0;
        if (position == 0) {
            CloseWithResult(eCLOSE_TYPE::EquipChange, {card_idn});
            return;
        }
    }
    // For a removal the request carries the card's own position with is_set false, so the same
    // message serves both directions.
    C2G_CardDeckSet request;
    request.deck_idx = mProp->m_DeckIdx;
    request.position = Narrow<uint8_t>(position);
    request.card_idn = card_idn;
    request.is_set = is_set;
    // Nothing is closed until the answer comes. Deck, position and card are taken from the reply,
    // while is_set is remembered from the request.
    Network::Instance().Ask(
        request, Bind(this, [this, is_set](const G2C_CardDeckSetAck& reply) {
            CloseWithResult(eCLOSE_TYPE::Equip, {reply.deck_idx, reply.position, reply.card_idn, is_set});
        }));
}

// A list at or over its maximum without a gap is full, so a list that is already too long stops growing.
bool POPUP_CardDetail::DeckCardListUpdate(List<int>& list, int max) {
    const int card_idn = mCurrentCardIDN;
    int position = 0;
    bool put_in = false;
    // Ends at the last match, so if a card stood twice, as 9 does in {5, 9, 9}, only the later one
    // would be cleared, at position 3.
    int last = -1;
    for (int i = 0; i < list.Count(); ++i) {
        if (list[i] == card_idn) last = i;
    }
    if (last >= 0) {
        position = last + 1;
    } else if (!list.Contains(0) && list.Count() >= max) {
        // This closes the popup itself, so the caller must not save or close again after false.
        CloseWithResult(eCLOSE_TYPE::EquipChange, {card_idn});
        return false;
    } else {
        put_in = true;
        // Positions count from 1: the gap in {5, 0, 7} gives 2, and {5, 7} without a gap gives 3,
        // one past its end.
        position = list.Contains(0) ? list.IndexOf(0) + 1 : list.Count() + 1;
    }
    // Only a card being put in can lie past the end; a removal's position comes from an existing
    // index.
    if (position > list.Count()) {
        list.Add(card_idn);
    } else {
        // Removal writes 0 rather than shortening the list, so the other cards keep their places
        // and the gap is filled first next time.
        list[position - 1] = put_in ? card_idn : 0;
    }
    mProp->SetCallbackBtnID(static_cast<int>(eCLOSE_TYPE::Equip));
    // The leading 0 stands where RunCardChange sends the deck index, which keeps the parameter
    // order the same: deck, position, card, put in.
    mProp->SetCallbackParams({uint8_t{0}, Narrow<uint8_t>(position), card_idn, put_in});
    return true;
}

// Whether the card stands in the deck of the popup's mode, which keeps it from disassembly. In a raid and
// outside any mode every card counts as in one.
bool POPUP_CardDetail::IsInModeDeck(int card_idn) const {
    switch (DetailBattleMode()) {
        case eBattleMode::Duel: {
            const int version = DuelVersion();
            if (version == 2) {
                // Only the deck this popup edits is searched, so the card may still stand in
                // another duel deck.
                const Shared<CS_DuelDeckData> deck = DuelDeck(mProp->m_DeckIdx);
                return deck && deck->card_idns.Contains(card_idn);
            }
            return version == 1 && PlayerCardData::Instance().IsExistInDeck(card_idn);
        }
        // A missing list means the card is in no deck of this mode, so the null test has to come
        // first.
        case eBattleMode::Arena: return ArenaList() && ArenaList()->Contains(card_idn);
        case eBattleMode::EventDungeon: return EventDungeonList() && EventDungeonList()->Contains(card_idn);
        case eBattleMode::SoulTower2: return SoulTower2List() && SoulTower2List()->Contains(card_idn);
        case eBattleMode::Raid:
        case eBattleMode::_None_: return true;
        // ArenaLab and Duel2 have no case of their own here and are answered from the player's
        // card decks too.
        default: return PlayerCardData::Instance().IsExistInDeck(card_idn);
    }
}

}  // namespace zqd
