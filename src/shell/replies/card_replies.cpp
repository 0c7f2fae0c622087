// Cards, card pieces, items and collections.

#include "client/reply_table.h"
#include "net/packets/account.h"
#include "net/packets/card.h"
#include "net/packets/currency.h"
#include "net/packets/item.h"
#include "net/packets/reward.h"
#include "player/player_card_data.h"
#include "player/player_card_discussion.h"
#include "player/player_collection_data.h"
#include "player/player_data.h"
#include "player/player_equip_data.h"
#include "player/player_game_item_data.h"
#include "player/player_item_mix_data.h"
#include "player/player_use_item_data.h"
#include "ui/alarm_manager.h"
#include "ui/widgets/icon_alarm_manager.h"

namespace zqd {
namespace {

// Turns replies about cards, card pieces, items and collections into changes of the player's
// stored state. Each handler takes one packet and hands its fields to singleton stores such as
// PlayerCardData and PlayerData, so the stores are the only state the handlers share. Amounts are
// passed on as the reply gives them; no price or total is worked out here. Single and package card
// extraction share two helpers, so both go through the same steps for cards, pieces, rewards and
// equipment. AddRows ties each handler to the reply table, and kRows hands AddRows over during
// static initialization.
void G2C_CardListGetAckHandler(const G2C_CardListGetAck& packet) {
    PlayerCardData::Instance().UpdateCardList(packet.card_deck_list, packet.card_data_list, packet.card_piece_list,
                                              packet.card_maked_list);
    IconAlarmManager::Instance().AllUpdate();
}

void G2C_CardDeckSetAckHandler(const G2C_CardDeckSetAck& packet) {
    PlayerCardData::Instance().UpdateCardDeck(packet.deck_idx, packet.position, packet.card_idn);
}

void G2C_CardDeckResetAckHandler(const G2C_CardDeckResetAck& packet) {
    PlayerCardData::Instance().UpdateCardDeckReset(packet.deck_idx);
}

// The cost is not subtracted here: update_gold goes to the store as received, and the card record
// comes whole in the same reply. A change of the price rules therefore needs no change in this
// handler.
void G2C_CardLevelUpPointAckHandler(const G2C_CardLevelUpPointAck& packet) {
    PlayerData::Instance().UpdatePoint(ePOINT_TYPE::Gold, packet.update_gold);
    PlayerCardData::Instance().UpdateCard(packet.card_data);
}

void G2C_CardEnchantAckHandler(const G2C_CardEnchantAck& packet) {
    PlayerCardData::Instance().UpdateCard(packet.card_data);
}

// Has two outcomes, told apart by whether the reply carries a card record. Gold and pieces are
// updated in both, because the materials are reported either way.
void G2C_CardEnchantAdvanceAckHandler(const G2C_CardEnchantAdvanceAck& packet) {
    PlayerCardData& cards = PlayerCardData::Instance();
    // With a record the whole card is replaced by it. Without one only the enchant experience of
    // card_idn is written, so for a reply with card_idn 12 and update_enchant_exp 300 the call is
    // UpdateEnchantExp(12, 300) and the card's other values are not sent at all.
    if (packet.enchanted_card_data) {
        cards.UpdateCard(packet.enchanted_card_data);
    } else {
        cards.UpdateEnchantExp(packet.card_idn, packet.update_enchant_exp);
    }
    PlayerData::Instance().UpdatePoint(ePOINT_TYPE::Gold, packet.update_gold);
    for (const auto& piece : packet.update_piece_list) cards.UpdateCardPieceShort(piece);
}

void G2C_CardMakeAckHandler(const G2C_CardMakeAck& packet) {
    PlayerCardData::Instance().UpdateCard(packet.card_data);
}

// The key card is kept with the account in PlayerData, not with the cards in PlayerCardData, so
// extraction, which can also bring a new key card, has to update both stores.
void G2C_KeyCardChangeAckHandler(const G2C_KeyCardChangeAck& packet) {
    PlayerData::Instance().SetAccountKeyCardIDN(packet.changed_key_card_idn);
}

void G2C_CardDiscussionAckHandler(const G2C_CardDiscussionAck& packet) {
    PlayerCardDiscussion::Instance().SetCardDiscussionConfig(packet.carddiscussion_config);
}

// Swaps one card for its pieces: the record names both the card to remove, by card_idn, and the
// piece data to store. The piece must be present, since its card_idn is read at once. Both
// extraction handlers use this, so a card and its pieces cannot get out of step between them.
void TurnIntoPieces(const Shared<CS_CardPieceData>& piece) {
    PlayerCardData::Instance().RemoveCard(piece->card_idn);
    PlayerCardData::Instance().UpdateCardPiece(piece);
}

// Applies what an extracted card gives back besides pieces. It is a template because the single
// and package replies are separate types that merely use the same three field names; renaming one
// of those fields in either packet stops this from compiling.
template <class Extraction>
void ReturnBelongings(const Extraction& packet) {
    PlayerData::Instance().ApplyReward(packet.reward_apply_data);
    PlayerEquipData& equipment = PlayerEquipData::Instance();
    // Two kinds of equipment record arrive in separate lists and have separate update methods, so
    // an entry must stay in the loop that matches its type.
    for (const auto& stack : EntriesOf(packet.update_equipment_data_list)) equipment.UpdateEquipmentX(stack);
    for (const auto& item : EntriesOf(packet.add_unequip_equipment_expand_data_list)) {
        equipment.UpdateEquipmentExpandData(item);
    }
}

void G2C_CardExtractionAckHandler(const G2C_CardExtractionAck& packet) {
    PlayerData::Instance().SetAccountKeyCardIDN(packet.new_key_card_idn);
    TurnIntoPieces(packet.piece_data);
    ReturnBelongings(packet);
}

// Does for a list of cards what the single extraction does for one. Each entry wraps its piece
// record in update_piece, so three entries mean three calls of TurnIntoPieces, while the key card
// and the returned belongings are handled once for the whole package.
void G2C_CardExtractionPackageAckHandler(const G2C_CardExtractionPackageAck& packet) {
    for (const auto& entry : packet.update_piece_list) TurnIntoPieces(entry->update_piece);
    PlayerData::Instance().SetAccountKeyCardIDN(packet.new_key_card_idn);
    ReturnBelongings(packet);
}

void G2C_CardPieceSellAckHandler(const G2C_CardPieceSellAck& packet) {
    PlayerCardData::Instance().UpdateCardPieceShort(packet.cardpiece_data);
    PlayerData::Instance().UpdatePoint(ePOINT_TYPE::Gold, packet.update_gold);
}

// Differs from the single sale in the form of the data: there the reply holds the piece's new
// record, here only the idns of piece entries that are to be removed altogether. Gold is one
// figure for the whole package, not one for each entry.
void G2C_CardPieceSellPackageAckHandler(const G2C_CardPieceSellPackageAck& packet) {
    PlayerCardData::Instance().RemoveCardPieceAll(packet.removed_cardpiece_idn_list);
    PlayerData::Instance().UpdatePoint(ePOINT_TYPE::Gold, packet.update_gold);
}

// A refused extraction leaves the daily count, the rewards and the pieces as they were, because
// nothing is read from the packet before the success test.
void G2C_CardPieceExtractionAckHandler(const G2C_CardPieceExtractionAck& packet) {
    if (!packet.is_success) return;
    PlayerData::Instance().UpdateDailyCountCheckData(packet.daily_count_check_data);
    PlayerData::Instance().ApplyReward(packet.reward_apply_data);
    for (const auto& piece : EntriesOf(packet.update_piece_list))
        PlayerCardData::Instance().UpdateCardPieceShort(piece);
}

void G2C_CardPieceExtractionGuaranteeAckHandler(const G2C_CardPieceExtractionGuaranteeAck& packet) {
    PlayerCardData::Instance().UpdateCardExtractionList(packet.refresh_time, packet.refresh_count,
                                                        packet.cardpiece_extraction_guarantee_list);
    // The mileage is written only when the reply carries the MileageReset flag. Without this test
    // every guarantee reply would write mileage_data, including replies that do not announce a
    // reset. The refresh time, count and list above are updated in either case.
    if (HasAnyFlag(packet.flags, eCardPieceExtractionGuaranteeFlag::MileageReset)) {
        PlayerCardData::Instance().SetCardPieceExtractionMilageData(packet.mileage_data);
    }
}

// Feeds the same UpdateCardExtractionList as the guarantee reply, under different field names, so
// a refresh and a first request end in the same stored list.
void G2C_CardPieceExtractionRefreshAckHandler(const G2C_CardPieceExtractionRefreshAck& packet) {
    PlayerData::Instance().ApplyReward(packet.reward_apply_data);
    PlayerCardData::Instance().UpdateCardExtractionList(packet.update_refresh_time, packet.update_refresh_count,
                                                        packet.cpextraction_card_list);
}

void G2C_CardExtractionDropExpGetAckHandler(const G2C_CardExtractionDropExpGetAck& packet) {
    PlayerCardData::Instance().UpdateCardExtractionDropExpInfo(
        packet.is_reset, packet.end_time, packet.drop_exp_info_list, packet.drop_unequip_cost_info_list);
}

void G2C_UseItemSellAckHandler(const G2C_UseItemSellAck& packet) {
    PlayerUseItemData::Instance().UpdateUseItem(packet.useitem_idn, packet.useitem_count);
    PlayerData::Instance().UpdatePoint(ePOINT_TYPE::Gold, packet.update_gold);
}

void G2C_UseItemSellPackageAckHandler(const G2C_UseItemSellPackageAck& packet) {
    PlayerUseItemData::Instance().RemoveUseItemAll(packet.removed_useitem_idn_list);
    PlayerData::Instance().UpdatePoint(ePOINT_TYPE::Gold, packet.update_gold);
}

void G2C_UseItemBagPositionAckHandler(const G2C_UseItemBagPositionAck& packet) {
    PlayerUseItemData::Instance().UpdateBagPosition(packet.update_position, packet.useitem_idn);
}

// Reports only the item's count. Unlike the other item handlers here it is entered in the table
// with Consume, not Apply.
void G2C_UseItemUseAckHandler(const G2C_UseItemUseAck& packet) {
    PlayerUseItemData::Instance().UpdateUseItem(packet.useitem_idn, packet.update_count);
}

void G2C_GameItemSellAckHandler(const G2C_GameItemSellAck& packet) {
    PlayerGameItemData::Instance().UpdateItem(packet.item_idn, packet.item_count);
    PlayerData::Instance().UpdatePoint(ePOINT_TYPE::Gold, packet.update_gold);
}

void G2C_GameItemSellPackageAckHandler(const G2C_GameItemSellPackageAck& packet) {
    PlayerGameItemData::Instance().RemoveItemAll(packet.removed_item_idn_list);
    PlayerData::Instance().UpdatePoint(ePOINT_TYPE::Gold, packet.update_gold);
}

// Using an item can touch three things: its count, the records of used items and experience. They
// are independent, so an item that gives no experience still has its count and used records
// updated.
void G2C_GameItemUsedAckHandler(const G2C_GameItemUsedAck& packet) {
    PlayerGameItemData::Instance().UpdateItem(packet.item_idn, packet.update_count);
    for (const auto& used : EntriesOf(packet.used_data_list)) PlayerGameItemData::Instance().UpdateUsedItem(used);
    // Experience is optional in this reply, hence the null test. The last argument comes from
    // exp_card_only, the same place where the card experience reply below passes a fixed true.
    if (packet.exp_data) PlayerData::Instance().UpdateExpData(packet.exp_data, true, packet.exp_card_only);
}

void G2C_CardExpGameItemUseAckHandler(const G2C_CardExpGameItemUseAck& packet) {
    PlayerGameItemData::Instance().UpdateItemList(packet.update_list);
    PlayerData::Instance().UpdateExpData(packet.exp_data, true, true);
}

// One opening may change the counts of several items, so the counts come as a list; the contents
// follow as a single reward. An empty list changes no count but the reward is still applied.
void G2C_GameItemOpenAckHandler(const G2C_GameItemOpenAck& packet) {
    for (const auto& item : packet.update_list) {
        PlayerGameItemData::Instance().UpdateItem(item->item_idn, item->count);
    }
    PlayerData::Instance().ApplyReward(packet.reward_apply_data);
}

void G2C_GiftBoxRewardListGetAckHandler(const G2C_GiftBoxRewardListGetAck& packet) {
    PlayerData::Instance().UpdateServerGiftBoxReward(packet.gameitem_idn, packet.select_max,
                                                     packet.giftbox_reward_list);
}

// The chosen-reward variant of opening: one box, so one idn and one count take the place of the
// list used above.
void G2C_GiftBoxSelectOpenAckHandler(const G2C_GiftBoxSelectOpenAck& packet) {
    PlayerGameItemData::Instance().UpdateItem(packet.gameitem_idn, packet.update_count);
    PlayerData::Instance().ApplyReward(packet.reward_apply_data);
}

void G2C_ItemMixEventGetAckHandler(const G2C_ItemMixEventGetAck& packet) {
    PlayerItemMixData::Instance().SetShowRewardName(packet.show_reward_name);
    PlayerItemMixData::Instance().UpdateItemMixEventData(packet.is_reset, packet.event_list);
}

void G2C_ItemMixExecuteAckHandler(const G2C_ItemMixExecuteAck& packet) {
    PlayerData::Instance().ApplyReward(packet.reward_apply_data);
    PlayerItemMixData::Instance().UpdateItemMixedData(packet.update_mix_data);
}

// The same apply_data goes to three places: the reward is applied, the collection is marked
// complete, and the alarm is queued last, when both stores already hold the new state.
void G2C_CollectionCompleteNotifyHandler(const G2C_CollectionCompleteNotify& packet) {
    PlayerData::Instance().ApplyReward(packet.apply_data);
    PlayerCollectionData::Instance().UpdateCollectionComplete(packet.collection_complete_list, packet.apply_data);
    AlarmManager::Instance().AddCollectionComplete(packet.collection_complete_list, packet.apply_data);
}

// Apply and Consume get only the function, whose parameter type tells which packet it takes.
// PassOn and Drop have no function, so their packet types are named outright. The handlers are
// local to this file, so one without a row here is never called.
void AddRows(ReplyTable& table) {
    table.Apply(G2C_CardListGetAckHandler);
    table.Apply(G2C_CardDeckSetAckHandler);
    table.Apply(G2C_CardDeckResetAckHandler);
    table.Apply(G2C_CardLevelUpPointAckHandler);
    table.Apply(G2C_CardEnchantAckHandler);
    table.Apply(G2C_CardEnchantAdvanceAckHandler);
    table.Apply(G2C_CardMakeAckHandler);
    table.Apply(G2C_KeyCardChangeAckHandler);
    table.Apply(G2C_CardDiscussionAckHandler);
    table.Apply(G2C_CardExtractionAckHandler);
    table.Apply(G2C_CardExtractionPackageAckHandler);
    table.Apply(G2C_CardPieceSellAckHandler);
    table.Apply(G2C_CardPieceSellPackageAckHandler);
    table.Apply(G2C_CardPieceExtractionAckHandler);
    table.Apply(G2C_CardPieceExtractionGuaranteeAckHandler);
    table.Apply(G2C_CardPieceExtractionRefreshAckHandler);
    table.Apply(G2C_CardExtractionDropExpGetAckHandler);
    table.Apply(G2C_UseItemSellAckHandler);
    table.Apply(G2C_UseItemSellPackageAckHandler);
    table.Apply(G2C_UseItemBagPositionAckHandler);
    table.Consume(G2C_UseItemUseAckHandler);
    table.Apply(G2C_GameItemSellAckHandler);
    table.Apply(G2C_GameItemSellPackageAckHandler);
    table.Apply(G2C_GameItemUsedAckHandler);
    table.Apply(G2C_CardExpGameItemUseAckHandler);
    table.Apply(G2C_GameItemOpenAckHandler);
    table.Apply(G2C_GiftBoxRewardListGetAckHandler);
    table.Apply(G2C_GiftBoxSelectOpenAckHandler);
    table.Apply(G2C_ItemMixEventGetAckHandler);
    table.Apply(G2C_ItemMixExecuteAckHandler);
    table.Consume(G2C_CollectionCompleteNotifyHandler);
    table.PassOn<G2C_CardDeckNameChangeAck>();
    table.Drop<G2C_CardLevelUpGoldInfoGetAck, G2C_ExchangeRewardInfoGetAck, G2C_ExchangeRewardAck>();
}

// Its construction during static initialization is what hands AddRows over; nothing else in this
// file refers to it. Initialization order between source files is not fixed, so AddRows should
// rely on nothing but the table it is given.
const ReplyRows kRows(AddRows);

}  // namespace

}  // namespace zqd
