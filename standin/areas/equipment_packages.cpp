// Many equipment items sold or dissolved at once, and equipment made from its recipe. A plain stack is named by its id
// and goes whole; an item owned apart is named by its expand id. Making pays the gold of the product and of every
// missing material that owned equipment can make on the way, and those materials are made first. The product of an
// even count of makes comes out critical, so that a run repeats exactly.

#include <set>

#include "base/checked.h"
#include "base/shared_list.h"
#include "net/codec/record_json.h"
#include "net/packets/account_login.h"
#include "net/packets/card_data.h"
#include "net/packets/equipment.h"
#include "net/packets/lookup.h"
#include "net/packets/reward.h"
#include "standin/areas/equipment_items.h"
#include "standin/areas/quest_progress.h"
#include "standin/player.h"
#include "standin/server.h"
#include "tables/equipment_info.h"

namespace zqd::standin {

namespace {

// Takes every owned piece of a stack, or the item owned apart; answers the removed id for the reply's list.
int TakeWhole(Player& player, int equipment_idn, int expand_idn, CS_RewardApplyData& applied, int& taken) {
    if (expand_idn < 0) {
        List<Shared<CS_EquipmentExpandData>>& apart = player.PostState().equipment_expand_list;
        const auto item = FirstWith(apart, &CS_EquipmentExpandData::expand_idn, expand_idn);
        if (!item) Refuse("The account has no such item.");
        apart.Remove(item);
        taken = 1;
        return expand_idn;
    }
    taken = player.Count(eREWARD_TYPE::EquipmentIDN, equipment_idn);
    if (taken < 1 || !player.Pay({eREWARD_TYPE::EquipmentIDN, equipment_idn, taken}, applied))
        Refuse("The account holds none of that item.");
    return equipment_idn;
}

int RowOfApart(const Player& player, int expand_idn) {
    const auto item =
        FirstWith(player.PostState().equipment_expand_list, &CS_EquipmentExpandData::expand_idn, expand_idn);
    if (!item) Refuse("The account has no such item.");
    return item->equipment_idn;
}

// A list goes whole or not at all: every item of it is owned, may go so and is named once, or nothing goes.
template <class Request, class Allowed>
void CheckList(const Player& player, const Request& request, Allowed allowed, const char* refusal) {
    std::set<int> named;
    for (const int idn : request.equipment_idn_list) {
        if (!named.insert(idn).second || player.Count(eREWARD_TYPE::EquipmentIDN, idn) < 1)
            Refuse("The account holds none of that item.");
        if (!allowed(*EquipmentRow(idn))) Refuse(refusal);
    }
    for (const int expand_idn : request.expand_idn_list) {
        if (!named.insert(expand_idn).second) Refuse("The account has no such item.");
        if (!allowed(*EquipmentRow(RowOfApart(player, expand_idn)))) Refuse(refusal);
    }
}

void SellMany(Peer& peer, const C2G_EquipmentSellPackage& request) {
    Player player(peer);
    CheckList(
        player, request, [](const EquipmentInfo& info) { return info.IsEnableSell() && !info.IsEnableDissolve(); },
        "That item is not sold in bulk.");
    G2C_EquipmentSellPackageAck reply;
    CS_RewardApplyData applied;
    int64_t gold = 0;
    const auto sell = [&](int equipment_idn, int expand_idn) {
        const Shared<EquipmentInfo> info = EquipmentRow(equipment_idn);
        if (!info->IsEnableSell() || info->IsEnableDissolve()) Refuse("That item is not sold in bulk.");
        int taken = 0;
        reply.removed_equipment_idnx_list.Add(TakeWhole(player, equipment_idn, expand_idn, applied, taken));
        gold += int64_t{info->GoldPrice} * taken;
    };
    for (const int idn : request.equipment_idn_list) sell(idn, 0);
    for (const int expand_idn : request.expand_idn_list) sell(RowOfApart(player, expand_idn), expand_idn);
    CountDeed(peer, Deed::SellEquipment, reply.removed_equipment_idnx_list.Count());
    player.Grant({eREWARD_TYPE::Gold, 0, Narrow<int>(std::min<int64_t>(gold, INT32_MAX))}, applied);
    reply.update_gold = player.Point(ePOINT_TYPE::Gold);
    peer.Send(reply);
}

// Each piece gives the least of its range.
void DissolveMany(Peer& peer, const C2G_EquipmentDissolvePackage& request) {
    Player player(peer);
    CheckList(
        player, request, [](const EquipmentInfo& info) { return info.IsEnableDissolve(); },
        "That item cannot be dissolved.");
    G2C_EquipmentDissolvePackageAck reply;
    reply.reward_apply_data = MakeShared<CS_RewardApplyData>();
    CS_RewardApplyData& applied = *reply.reward_apply_data;
    Player::Rewards rewards;
    const auto dissolve = [&](int equipment_idn, int expand_idn) {
        const Shared<EquipmentInfo> info = EquipmentRow(equipment_idn);
        if (!info->IsEnableDissolve()) Refuse("That item cannot be dissolved.");
        int taken = 0;
        reply.removed_equipment_idnx_list.Add(TakeWhole(player, equipment_idn, expand_idn, applied, taken));
        const EquipmentDissolveInfo& rule = info->DissolveInfo;
        rewards.Add(MakeShared<CS_RewardData>(rule.RewardType, rule.RewardValue,
                                              SaturatingMul(std::max(rule.RewardCountMin, 1), taken)));
    };
    for (const int idn : request.equipment_idn_list) dissolve(idn, 0);
    for (const int expand_idn : request.expand_idn_list) dissolve(RowOfApart(player, expand_idn), expand_idn);
    reply.real_reward_list = player.Grant(rewards, applied);
    peer.Send(reply);
}

// Makes `count` of the product, first making what its materials lack from owned equipment; false leaves the plan
// half done, and the caller refuses the whole request.
bool Make(Player& player, const EquipmentInfo& product, int count, int64_t& gold, List<int>& path,
          CS_RewardApplyData& applied, int& makes) {
    if (product.ProductionList.IsEmpty() || path.Contains(product.IDN)) return false;
    path.Add(product.IDN);
    for (const EquipmentProductionInfo& line : product.ProductionList) {
        const Shared<EquipmentInfo> material = EquipmentRow(line.ReqMaterialIDN);
        const int need = SaturatingMul(line.ReqMaterialCount, count);
        const int shortfall = need - player.Count(eREWARD_TYPE::EquipmentIDN, material->IDN);
        if (shortfall > 0 && !Make(player, *material, shortfall, gold, path, applied, makes)) return false;
        if (!player.Pay({eREWARD_TYPE::EquipmentIDN, material->IDN, need}, applied)) return false;
    }
    path.TakeLast();
    gold += int64_t{product.ProductionCost} * count;
    player.Grant({eREWARD_TYPE::EquipmentIDN, product.IDN, count}, applied);
    makes += 1;
    return true;
}

void MakeEquipment(Peer& peer, const C2G_EquipmentComposite& request) {
    // A make that is refused after its planning has made nothing.
    DeedsOnHold planned(peer.GetServer());
    Player player(peer);
    const Shared<EquipmentInfo> product = EquipmentRow(request.equipment_idn);
    if (product->ProductionCost < 1) Refuse("That item is not made.");
    // Planned on the account, which a refused make takes back from a whole copy: paying changes the records that its
    // lists hold, which a copy of the lists alone would share.
    const Json state = VRL::ToJson(player.State());
    const Json post_state = VRL::ToJson(player.PostState());
    CS_RewardApplyData applied;
    int64_t gold = 0;
    List<int> path;
    int makes = 0;
    const bool made = Make(player, *product, 1, gold, path, applied, makes);
    if (!made || gold > player.Point(ePOINT_TYPE::Gold) ||
        !player.Pay({eREWARD_TYPE::Gold, 0, Narrow<int>(gold)}, applied)) {
        player.State() = {};
        VRL::ReadJson(state, player.State());
        player.PostState() = {};
        VRL::ReadJson(post_state, player.PostState());
        Refuse("Not enough to make that item.");
    }
    G2C_EquipmentCompositeAck reply;
    reply.composite_equipment = MakeShared<CS_PossessedEquipData>();
    reply.composite_equipment->idn = product->IDN;
    reply.composite_equipment->count = player.Count(eREWARD_TYPE::EquipmentIDN, product->IDN);
    reply.update_gold = player.Point(ePOINT_TYPE::Gold);
    reply.is_critical_product = makes % 2 == 0;
    for (const auto& changed : OrEmpty(applied.update_equipment_list)) {
        if (changed->idn == product->IDN) continue;
        const auto entry = MakeShared<CS_PossessedEquipData>();
        entry->idn = changed->idn;
        entry->count = player.Count(eREWARD_TYPE::EquipmentIDN, changed->idn);
        reply.update_equipment_list.Add(entry);
    }
    peer.Send(reply);
    CountDeed(peer, Deed::MakeEquipment);
    planned.Keep();
}

const Area kArea([](Routes& routes) {
    routes.On(SellMany);
    routes.On(DissolveMany);
    routes.On(MakeEquipment);
});

}  // namespace

}  // namespace zqd::standin
