// A card's own changes: its level bought with gold or EXP items, its equipment, and its lock, favourite and
// automatic skills.

#include <algorithm>

#include "base/checked.h"
#include "net/packets/account_login.h"
#include "net/packets/card.h"
#include "net/packets/card_enums.h"
#include "net/packets/currency.h"
#include "net/packets/equipment.h"
#include "net/packets/lookup.h"
#include "net/packets/reward.h"
#include "standin/accounts.h"
#include "standin/areas/collections.h"
#include "standin/areas/quest_progress.h"
#include "standin/client_numbers.h"
#include "standin/player.h"
#include "standin/server.h"
#include "tables/card_info.h"
#include "tables/card_level_exp_info.h"
#include "tables/equipment_info.h"
#include "tables/game_item_info.h"

namespace zqd::standin {

namespace {

// The callers dereference the result without testing it, so a card that is not found has to end
// the request here. The pointer leads to the account's own card, not to a copy: SetAttribute
// writes through it and does nothing more to keep the change.
Shared<CS_CardData> OwnedCard(const Player& player, int card_idn) {
    const Shared<CS_CardData> card = player.FindCard(card_idn);
    if (!card) Refuse("The account does not own that card.");
    return card;
}

// The price follows the same table as the client's; gems may make up for missing gold, as configured.
void LevelUp(Peer& peer, const C2G_CardLevelUpPoint& request) {
    Player player(peer);
    const Shared<CS_CardData> card = OwnedCard(player, request.card_idn);
    // When a request arrives twice, the first has already raised the level, so the second stops
    // here instead of buying further levels.
    if (card->level != request.current_level) Refuse("The card's level has changed meanwhile.");
    // The lower of the configured cap and the account's own level holds. With a cap of 60 and an
    // account at level 25, a card at level 22 may gain 3 levels. A card already at the limit
    // leaves the range 1 to 0, which no count fits.
    const int level_max = std::min<int>(player.Config().card_config->card_level_max, player.State().level);
    if (OutOfRange(request.levelup_count, 1, level_max - card->level, "The levels to gain"))
        Refuse("The card cannot reach that level.");
    const int target = card->level + request.levelup_count;

    const auto& config = *player.Config().card_config;
    const bool by_exp = HasAnyFlag(config.has_flags, eCARD_CONFIG_HAS_FLAGS::GoldLevelUpByExp);
    const int grade = CardInfoManager::Instance().GetCardGrade(card->card_idn);
    const int price =
        CardLevelExpInfoManager::Instance().CalcLevelUpByGold(grade, card->level, target, by_exp, card->exp);
    // Tested before Pay, which would otherwise be asked for a negative amount.
    if (price < 0) Refuse("The level table lacks those levels.");

    CS_RewardApplyData applied;
    // Payment comes before the first change to the card, so a refusal leaves its level and EXP as
    // they were.
    if (!player.Pay({eREWARD_TYPE::Gold, 0, price}, applied, ePointMixDisableContents::CardLevelUp)) {
        Refuse("Not enough gold for that level.");
    }
    card->level = Narrow<int16_t>(target);
    // The order matters: the level is set first, and level_prev_exp is read only after the
    // refresh. The larger value then wins: a card with 500 EXP whose level_prev_exp is now 800
    // goes to 800, while one with 900 keeps its 900.
    Player::RefreshCard(*card);
    // The gold bought what the card still lacked of those levels.
    card->exp = std::max(card->exp, card->level_prev_exp);

    // The reply carries only the gold: what the exchange took of other currencies goes out as notices.
    player.NotifyOtherPoints(peer, applied);
    G2C_CardLevelUpPointAck reply;
    reply.update_gold = player.Point(ePOINT_TYPE::Gold);
    reply.card_data = MakeShared<CS_CardData>(*card);
    peer.Send(reply);
    // One request counts towards both deeds, and the number of levels bought is not passed on.
    CountDeed(peer, Deed::CardLevelUp);
    CountDeed(peer, Deed::GoldLevelUp);
    CompleteCollections(peer, player);
}

// The items must be held and give card EXP; the card takes what fits under its cap.
void UseExpItems(Peer& peer, const C2G_CardExpGameItemUse& request) {
    Player player(peer);
    // Called only for its refusal; GainExp finds the card again by its number.
    OwnedCard(player, request.selected_card_idn);
    if (request.used_item_list.IsEmpty()) Refuse("No item was named.");
    // Summed as a float and converted once at the end, so fractions of separate entries add up
    // first: 10.5 and 10.5 give 21.
    float exp = 0;
    // This pass only checks and adds up. Nothing is taken until the second loop, so an entry
    // refused halfway down the list leaves the earlier ones unspent.
    for (const Shared<_P_CardExpGameItemUseData>& used : request.used_item_list) {
        const Shared<GameItemInfo> info = GameItemInfoManager::Instance().GetInfoByIntKey(used->item_idn);
        if (!info || info->OptionFunction != eGameItem_FunctionType::EXP_Card) Refuse("That item gives no card EXP.");
        // The lower bound is needed because a count of zero or less would pass the comparison with
        // what is held.
        if (used->used_count < 1 || player.Count(eREWARD_TYPE::GameItem, used->item_idn) < used->used_count) {
            Refuse("The account does not hold those items.");
        }
        exp += GameItemInfoManager::GetBuffValue(info, used->used_count);
    }
    CS_RewardApplyData applied;
    // All entries share one applied record, so the reply can report the changed stacks in a single
    // list.
    for (const Shared<_P_CardExpGameItemUseData>& used : request.used_item_list) {
        player.Pay({eREWARD_TYPE::GameItem, used->item_idn, used->used_count}, applied);
    }
    G2C_CardExpGameItemUseAck reply;
    reply.update_list = OrEmpty(applied.update_gameitem_list);
    reply.exp_data = player.GainExp(0, {request.selected_card_idn}, ToInt(exp));
    peer.Send(reply);
    CountDeed(peer, Deed::CardLevelUp);
    CompleteCollections(peer, player);
}

// An item owned apart goes on as it is; one from a stack becomes an item of its own with a new expand id. What the
// card wore in that socket goes back to the items owned apart.
void EquipItem(Peer& peer, const C2G_EquipmentEquip& request) {
    Player player(peer);
    const Shared<CS_CardData> card = OwnedCard(player, request.card_idn);
    const Shared<EquipmentInfo> info = EquipmentInfoManager::Instance().GetInfoByIntKey(request.equipment_idn);
    // The range test leans on the order of the enum: the sockets a card wears run from Weapon to
    // Accessary. A socket type added there has to be placed with this in mind.
    if (!info || info->SocketType < eEQUIP_SOCKET_TYPE::Weapon || info->SocketType > eEQUIP_SOCKET_TYPE::Accessary) {
        Refuse("That is no equipment a card wears.");
    }
    if (card->level < info->Level) Refuse("The card is below the item's level.");

    // A reference, so taking from it and adding to it below changes the account itself.
    List<Shared<CS_EquipmentExpandData>>& owned_apart = player.PostState().equipment_expand_list;
    G2C_EquipmentEquipAck reply;
    Shared<CS_EquipmentExpandData> item;
    // The sign of expand_idn picks the source. A negative id names one particular item owned
    // apart; zero or above means one piece off the stack of equipment_idn.
    if (request.expand_idn < 0) {
        const int place =
            owned_apart.IndexOf(FirstWith(owned_apart, &CS_EquipmentExpandData::expand_idn, request.expand_idn));
        // The test of place comes first so that a negative index is never read. The second half
        // matters because the socket and level were checked for the requested equipment_idn, which
        // must be the item's own.
        if (place < 0 || owned_apart[place]->equipment_idn != request.equipment_idn) {
            Refuse("The account does not own that item.");
        }
        item = owned_apart.TakeAt(place);
    } else {
        CS_RewardApplyData applied;
        if (!player.Pay({eREWARD_TYPE::EquipmentIDN, request.equipment_idn, 1}, applied)) {
            Refuse("The account holds none of that item.");
        }
        // Only the stack that was drawn from goes into the reply. For an item owned apart this
        // field stays unset.
        for (const Shared<CS_PossessedEquipData>& stack : OrEmpty(applied.update_equipment_list)) {
            if (stack->idn == request.equipment_idn) reply.update_equipment_data = stack;
        }
        // The new id is one below the lowest in use, and starting from 0 makes the first one -1.
        // With -1 owned apart and -4 worn, the next is -5. Worn items must be searched too, since
        // they are not in owned_apart and their ids could otherwise be given out again.
        int lowest = 0;
        for (const Shared<CS_EquipmentExpandData>& other : owned_apart) lowest = std::min(lowest, other->expand_idn);
        for (const Shared<CS_CardData>& holder : player.State().card_data_list) {
            for (const Shared<CS_EquipmentExpandData>& worn : OrEmpty(holder->equipment_list))
                lowest = std::min(lowest, worn->expand_idn);
        }
        item = MakeShared<CS_EquipmentExpandData>();
        item->expand_idn = lowest - 1;
        item->equipment_idn = request.equipment_idn;
    }
    item->socket_type = info->SocketType;
    // The old item has to be fetched before UpdateEquipmentExpand puts the new one in the same
    // socket.
    if (const Shared<CS_EquipmentExpandData> before = card->GetEquipmentExpandData(info->SocketType)) {
        owned_apart.Add(before);
    }
    card->UpdateEquipmentExpand(item, false);
    // Refreshed before the reply reads fighting_power, so that the figure takes in the new item.
    Player::RefreshCard(*card);

    reply.card_idn = card->card_idn;
    reply.fighting_power = card->fighting_power;
    reply.new_expand_equipment = MakeShared<CS_EquipmentExpandData>(*item);
    peer.Send(reply);
}

// No disassembly bonus runs on the stand-in; the client asks again after a day.
void DisassemblyBonuses(Peer& peer, const C2G_CardExtractionDropExpGet& /*request*/) {
    G2C_CardExtractionDropExpGetAck reply;
    reply.end_time = peer.GetServer().Now().AddDays(1);
    reply.drop_exp_info_list = ShareList<Shared<CS_CardExtractionDropExpInfo>>();
    reply.drop_unequip_cost_info_list = ShareList<Shared<CS_CardExtractionDropUnEquipCostInfo>>();
    peer.Send(reply);
}

// What disassembling the cards gives back: the pieces of each, less the configured loss, and the worn items that
// were chosen, for their unequip cost. The other worn items are lost with their card.
struct Disassembly {
    // One entry for each card, in the order of the request.
    List<Shared<P_CardExtractionPieceData>> pieces;
    // Starts as an empty list rather than null, so it can be filled and walked without a test.
    SharedList<Shared<CS_EquipmentExpandData>> kept = ShareList<Shared<CS_EquipmentExpandData>>();
    CS_RewardApplyData applied;
    int key_card_idn = 0;
};

// Works in three stages: check every card and add up the cost, pay once, then remove the cards.
// All refusals come before the first removal, so one bad card in a package leaves the others in
// place.
Disassembly Disassemble(Player& player, const List<int>& card_idns, const SharedList<int32_t>& unequip) {
    G2C_AccountLoginAck& state = player.State();
    const auto& config = *player.Config().card_config;
    if (card_idns.IsEmpty()) Refuse("No card was named.");
    // With 12 cards and a minimum of 5, up to 7 may be named; an eighth would leave 4 and is
    // refused.
    if (state.card_data_list.Count() - card_idns.Count() < config.min_has_card_count) {
        Refuse("The account would keep too few cards.");
    }
    // A null list means that nothing was chosen, so all worn items go with their cards.
    const List<int> chosen = unequip ? *unequip : List<int>();
    Disassembly result;
    List<Shared<CS_CardData>> cards;
    int cost = 0;
    for (const int card_idn : card_idns) {
        const Shared<CS_CardData> card = OwnedCard(player, card_idn);
        // A card named twice would have its chosen equipment handed back twice.
        if (cards.Contains(card)) Refuse("A card was named twice.");
        if (HasAnyFlag(card->attribute, eCARD_ATTRIBUTE_FLAG::Locked)) Refuse("A locked card is not disassembled.");
        for (const Shared<CS_CardDeckData>& deck : state.card_deck_list) {
            if (deck->card_idn_1 == card_idn || deck->card_idn_2 == card_idn || deck->card_idn_3 == card_idn) {
                Refuse("A card of a deck is not disassembled.");
            }
        }
        for (const Shared<CS_EquipmentExpandData>& worn : OrEmpty(card->equipment_list)) {
            if (!chosen.Contains(worn->expand_idn)) continue;
            result.kept->Add(worn);
            const Shared<EquipmentInfo> info = EquipmentInfoManager::Instance().GetInfoByIntKey(worn->equipment_idn);
            const auto& equipment_config = player.Config().equipment_config;
            // Without a rule for the item's grade, or with a price in something other than gold,
            // the item is kept and adds nothing to the cost.
            const auto rule = info && equipment_config ? equipment_config->FindUnEquipConfig(info->Grade) : nullptr;
            if (rule && rule->unequip_point && rule->unequip_point->point_type == ePOINT_TYPE::Gold) {
                cost = SaturatingAdd(cost, rule->unequip_point->point);
            }
        }
        cards.Add(card);
    }
    if (!player.Pay({eREWARD_TYPE::Gold, 0, cost}, result.applied, ePointMixDisableContents::EquipUnEquip)) {
        Refuse("Not enough gold to take the equipment off.");
    }
    for (const Shared<CS_CardData>& card : cards) {
        const Shared<CardInfo> info = CardInfoManager::Instance().GetInfoByIntKey(card->card_idn);
        const int made_of = info ? std::max(info->CPMake, 0) : 0;
        // With made_of 50, enchant_exp 10 and a loss rate of 0.25, 60 * 0.75 gives 45 pieces. Even
        // a total loss gives back one.
        const int count = std::max(
            1, ToInt(static_cast<float>(made_of + card->enchant_exp) * (1 - config.card_extraction_loss_rate)));
        const auto pieces = MakeShared<CS_CardPieceData>();
        pieces->card_idn = card->card_idn;
        pieces->piece_count = SaturatingAdd(card->card_piece, count);
        pieces->product_piece_count = made_of;
        // The new record already includes the pieces the card carried, so it replaces any earlier
        // record instead of standing beside it.
        state.card_piece_list.RemoveAll(
            [&](const Shared<CS_CardPieceData>& old) { return old->card_idn == card->card_idn; });
        state.card_piece_list.Add(pieces);
        const auto entry = MakeShared<P_CardExtractionPieceData>();
        entry->update_piece = MakeShared<CS_CardPieceData>(*pieces);
        entry->extraction_count = count;
        result.pieces.Add(entry);
        // The loop walks the separate list cards, which also keeps the card alive, so removing it
        // from the account here does not disturb the iteration.
        state.card_data_list.Remove(card);
    }
    // From here on, EquipItem can find these items by their expand id.
    for (const Shared<CS_EquipmentExpandData>& item : *result.kept) player.PostState().equipment_expand_list.Add(item);
    // Only when the key card itself was disassembled does the first remaining card take its place.
    if (!player.FindCard(state.key_card_idn) && !state.card_data_list.IsEmpty()) {
        state.key_card_idn = state.card_data_list.First()->card_idn;
    }
    result.key_card_idn = state.key_card_idn;
    return result;
}

void DisassembleCard(Peer& peer, const C2G_CardExtraction& request) {
    Player player(peer);
    Disassembly result = Disassemble(player, {request.card_idn}, request.unequip_equipment_list);
    G2C_CardExtractionAck reply;
    // First is valid because Disassemble refuses an empty list and adds an entry for each card.
    reply.piece_data = result.pieces.First()->update_piece;
    reply.extraction_piece_count = result.pieces.First()->extraction_count;
    reply.new_key_card_idn = result.key_card_idn;
    reply.reward_apply_data = MakeShared<CS_RewardApplyData>(std::move(result.applied));
    reply.add_unequip_equipment_expand_data_list = result.kept;
    peer.Send(reply);
}

void DisassemblePackage(Peer& peer, const C2G_CardExtractionPackage& request) {
    Player player(peer);
    Disassembly result = Disassemble(player, request.card_idn_list, request.unequip_equipment_list);
    G2C_CardExtractionPackageAck reply;
    reply.update_piece_list = std::move(result.pieces);
    reply.new_key_card_idn = result.key_card_idn;
    reply.reward_apply_data = MakeShared<CS_RewardApplyData>(std::move(result.applied));
    reply.add_unequip_equipment_expand_data_list = result.kept;
    peer.Send(reply);
}

// Kept without a reply, as the client expects.
void SetAttribute(Peer& peer, const C2G_CardAttributeSet& request) {
    Player player(peer);
    // The whole set of flags is replaced, so a flag absent from the request is cleared. This
    // includes Locked, which Disassemble tests.
    OwnedCard(player, request.card_idn)->attribute = request.update_attribute;
}

// A handler added above is reached only once it is listed here.
const Area kArea([](Routes& routes) {
    routes.On(LevelUp);
    routes.On(SetAttribute);
    routes.On(UseExpItems);
    routes.On(EquipItem);
    routes.On(DisassemblyBonuses);
    routes.On(DisassembleCard);
    routes.On(DisassemblePackage);
});

}  // namespace

}  // namespace zqd::standin
