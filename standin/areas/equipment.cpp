// Taking equipment off a card for its price, selling it for gold and dissolving it into materials.

#include "net/packets/equipment.h"
#include "base/checked.h"
#include "battle/game_calculator.h"
#include "net/packets/account_login.h"
#include "net/packets/card.h"
#include "net/packets/card_data.h"
#include "net/packets/currency.h"
#include "net/packets/lookup.h"
#include "net/packets/reward.h"
#include "standin/areas/equipment_items.h"
#include "standin/areas/quest_progress.h"
#include "standin/player.h"
#include "standin/server.h"
#include "tables/equipment_info.h"

namespace zqd::standin {

namespace {

// The stand-in grants no disassembly bonus, so the configured price is paid in full.
void UnEquip(Peer& peer, const C2G_EquipmentUnEquip& request) {
    Player player(peer);
    // With a card id below 1, FindItem looks among the items owned apart and returns no card, so
    // the next line refuses it. Both halves are tested because a known card may still lack the
    // item.
    const OwnedItem worn = FindItem(player, request.card_idn, request.expand_idn);
    if (!worn.card || !worn.item) Refuse("The card does not wear that item.");
    const Shared<EquipmentInfo> info = EquipmentRow(worn.item->equipment_idn);
    const Shared<CS_EquipmentConfig>& config = player.Config().equipment_config;
    // The price depends on the item's grade. A missing config, a grade without a rule and a rule
    // without a point price all end in the same refusal, while a price of 0 passes and skips the
    // payment below.
    const Shared<P_EquipmentUnEquipConfig> rule = config ? config->FindUnEquipConfig(info->Grade) : nullptr;
    if (!rule || !rule->unequip_point) Refuse("Taking that item off has no price.");
    G2C_EquipmentUnEquipAck reply;
    reply.reward_apply_data = MakeShared<CS_RewardApplyData>();
    const CS_RewardData cost{GameCalculator::Point2Reward(rule->unequip_point->point_type), 0,
                             rule->unequip_point->point};
    if (cost.reward_count > 0 && !player.Pay(cost, *reply.reward_apply_data, ePointMixDisableContents::EquipUnEquip)) {
        Refuse("Not enough to take the item off.");
    }
    // The item moves from the card to the list of items owned apart and keeps its expand id.
    // `worn` holds a share of it throughout, so it outlives its place on the card.
    worn.card->UpdateEquipmentExpand(worn.item, true);
    // Must run after the item has left the card and before fighting_power is read, or the reply
    // would carry the strength counted with the item still on.
    Player::RefreshCard(*worn.card);
    player.PostState().equipment_expand_list.Add(worn.item);
    reply.card_idn = worn.card->card_idn;
    reply.fighting_power = worn.card->fighting_power;
    reply.expand_idn = worn.item->expand_idn;
    peer.Send(reply);
}

// Takes `count` pieces of the stack, or the one item owned apart, out of the account.
void TakeOut(Player& player, int equipment_idn, int expand_idn, int count, CS_RewardApplyData& applied) {
    if (expand_idn < 0) {
        List<Shared<CS_EquipmentExpandData>>& apart = player.PostState().equipment_expand_list;
        const Shared<CS_EquipmentExpandData> item = FirstWith(apart, &CS_EquipmentExpandData::expand_idn, expand_idn);
        // The caller prices by the equipment id in the request, so the item found must be of that
        // very kind; otherwise a cheap item could be handed in under the id of a dear one. An item
        // owned apart is a single thing, hence a count of exactly 1.
        if (!item || item->equipment_idn != equipment_idn || count != 1) Refuse("The account has no such item.");
        apart.Remove(item);
        return;
    }
    // The count is tested first, so a zero or negative count is refused without this payment being
    // tried.
    if (count < 1 || !player.Pay({eREWARD_TYPE::EquipmentIDN, equipment_idn, count}, applied)) {
        Refuse("The account holds too few of that item.");
    }
}

void Sell(Peer& peer, const C2G_EquipmentSell& request) {
    Player player(peer);
    const Shared<EquipmentInfo> info = EquipmentRow(request.equipment_idn);
    if (!info->IsEnableSell()) Refuse("That item cannot be sold.");
    CS_RewardApplyData applied;
    // Comes before the grant, so a refusal here leaves the account without gold for pieces it did
    // not give up. With a GoldPrice of 250 and a count of 3, the line after it grants 750.
    TakeOut(player, request.equipment_idn, request.expand_idn, request.count, applied);
    player.Grant({eREWARD_TYPE::Gold, 0, SaturatingMul(info->GoldPrice, request.count)}, applied);
    G2C_EquipmentSellAck reply;
    reply.equipment_idn = request.equipment_idn;
    reply.expand_idn = request.expand_idn;
    // Counts the plain stack even when the item sold was owned apart, in which case the sale has
    // left this number as it was.
    reply.equipment_count = player.Count(eREWARD_TYPE::EquipmentIDN, request.equipment_idn);
    reply.update_gold = player.Point(ePOINT_TYPE::Gold);
    peer.Send(reply);
    CountDeed(peer, Deed::SellEquipment, request.count);
}

// Each piece gives the least of its range, so that a run repeats exactly.
void Dissolve(Peer& peer, const C2G_EquipmentDissolve& request) {
    Player player(peer);
    const Shared<EquipmentInfo> info = EquipmentRow(request.equipment_idn);
    const EquipmentDissolveInfo& dissolve = info->DissolveInfo;
    if (!info->IsEnableDissolve()) Refuse("That item cannot be dissolved.");
    G2C_EquipmentDissolveAck reply;
    reply.reward_apply_data = MakeShared<CS_RewardApplyData>();
    // The cost, the pieces taken and the materials gained are all recorded in this one object,
    // which the reply already holds.
    CS_RewardApplyData& applied = *reply.reward_apply_data;
    // A row with no cost type or a cost count of 0 dissolves for free. Otherwise the cost is per
    // piece: 20 each for 3 pieces asks for 60.
    if (dissolve.CostType != eREWARD_TYPE::None && dissolve.CostCount > 0 &&
        !player.Pay({dissolve.CostType, dissolve.CostValue, SaturatingMul(dissolve.CostCount, request.count)},
                    applied)) {
        Refuse("Not enough to dissolve that many.");
    }
    TakeOut(player, request.equipment_idn, request.expand_idn, request.count, applied);
    Player::Rewards rewards;
    // A least count below 1 is raised to 1, so each piece yields something: a minimum of 0 with 4
    // pieces gives 4, a minimum of 3 gives 12.
    rewards.Add(MakeShared<CS_RewardData>(dissolve.RewardType, dissolve.RewardValue,
                                          SaturatingMul(std::max(dissolve.RewardCountMin, 1), request.count)));
    reply.real_reward_list = player.Grant(rewards, applied);
    reply.equipment_idn = request.equipment_idn;
    reply.expand_idn = request.expand_idn;
    reply.equipment_count = player.Count(eREWARD_TYPE::EquipmentIDN, request.equipment_idn);
    peer.Send(reply);
}

const Area kArea([](Routes& routes) {
    routes.On(UnEquip);
    routes.On(Sell);
    routes.On(Dissolve);
});

}  // namespace

}  // namespace zqd::standin
