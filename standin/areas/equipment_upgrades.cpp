// Upgrading a piece by composing owned pieces into it, and promoting a piece at its highest upgrade. The experience
// follows the client's own rule, so that the level that the upgrade page foresees is the one that comes.

#include <algorithm>

#include "base/checked.h"
#include "battle/game_calculator.h"
#include "net/packets/account_login.h"
#include "net/packets/card.h"
#include "net/packets/card_data.h"
#include "net/packets/currency.h"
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

// Turns owned pieces and gold into upgrade levels, and replaces a fully upgraded piece with its
// promoted form. Upgrade prices all materials first, then lets TakeMaterial remove them one by one
// while it adds up their experience, and writes the new level last. Promote gathers its costs in
// one list, checks and pays them, and swaps the old piece for a new one on its card or in the
// account's list of separate pieces. Both take their limit from MaxUpgrade, which is 0 without an
// equipment config, and collect what the payments changed in an applied record.
int MaxUpgrade(const Player& player, int grade) {
    const Shared<CS_EquipmentConfig>& config = player.Config().equipment_config;
    return config ? config->GetMaxUpgrade(grade) : 0;
}

// Takes one material out of the account; answers the experience that each of its pieces gives.
float TakeMaterial(Player& player, const EquipmentInfo& target, const OwnedItem& target_item,
                   const P_EquipUpgradeMaterialData& material, CS_RewardApplyData& applied) {
    const Shared<EquipmentInfo> row = EquipmentRow(material.equipment_idn);
    // This is a range check, so it depends on the order of the enum: all socket types from Weapon
    // to Accessary pass.
    if (row->SocketType < eEQUIP_SOCKET_TYPE::Weapon || row->SocketType > eEQUIP_SOCKET_TYPE::Accessary) {
        Refuse("Only weapons, armour and accessories are material.");
    }
    int level = 0;
    // A negative expand_idn names one separate piece with its own upgrade; other materials are
    // paid from the stack by count and give experience as level 0.
    if (material.expand_idn < 0) {
        List<Shared<CS_EquipmentExpandData>>& apart = player.PostState().equipment_expand_list;
        const Shared<CS_EquipmentExpandData> piece =
            FirstWith(apart, &CS_EquipmentExpandData::expand_idn, material.expand_idn);
        // The target itself cannot be its own material. The equipment number must match because
        // Upgrade worked out the price from the number in the request, and a separate piece is
        // always a count of one.
        if (!piece || piece == target_item.item || piece->equipment_idn != material.equipment_idn ||
            material.equipment_count != 1) {
            Refuse("A material piece is not the account's.");
        }
        // The level is read before the piece leaves the list, and raises no question of a missing
        // record: no upgrade data means 0.
        level = piece->upgrade_data ? piece->upgrade_data->upgrade_value : 0;
        apart.Remove(piece);
    } else if (material.equipment_count < 1 ||
               !player.Pay({eREWARD_TYPE::EquipmentIDN, material.equipment_idn, material.equipment_count}, applied)) {
        Refuse("The account holds too few of a material.");
    }
    return GameCalculator::Instance().CalcCardEquipmentUpgradeExp(target.Grade, row->Grade, level);
}

void Upgrade(Peer& peer, const C2G_EquipmentCompositionUpgrade& request) {
    Player player(peer);
    if (request.material_list.IsEmpty()) Refuse("No material was named.");
    const Shared<EquipmentInfo> info = EquipmentRow(request.equipment_idn);
    CS_RewardApplyData applied;
    int cost = 0;
    for (const Shared<P_EquipUpgradeMaterialData>& material : request.material_list) {
        const Shared<EquipmentInfo> row = EquipmentRow(material->equipment_idn);
        // Saturating keeps a huge total at the top of the range; wrapping to a negative cost would
        // slip past the gold check.
        cost = SaturatingAdd(
            cost, GameCalculator::Instance().CalcEquipmentUpgradePrice(*info, *row, material->equipment_count));
    }
    // Gold is checked before the target is detached or a material is taken, though it is paid only
    // after them.
    if (player.Point(ePOINT_TYPE::Gold) < cost) Refuse("Not enough gold for the upgrade.");
    const OwnedItem target = FindOrDetach(player, request.card_idn, request.equipment_idn, request.expand_idn, applied);
    const int max = MaxUpgrade(player, info->Grade);
    // A reference to the piece's own pointer, so the record created on the next line is stored in
    // the piece.
    Shared<CS_EquipmentUpgradeData>& upgrade = target.item->upgrade_data;
    if (!upgrade) upgrade = MakeShared<CS_EquipmentUpgradeData>();
    // With a limit of 0, even a piece that was never upgraded is refused here.
    if (upgrade->upgrade_value >= max) Refuse("The piece is at its highest upgrade.");
    int level = upgrade->upgrade_value;
    // Level and experience are joined in one number whose whole part is the level: level 2 with
    // 0.4 experience is 2.4.
    float sum = static_cast<float>(level) + upgrade->upgrade_exp;
    for (const Shared<P_EquipUpgradeMaterialData>& material : request.material_list) {
        const float exp = TakeMaterial(player, *info, target, *material, applied);
        // Two pieces of 0.5 each lift 2.4 to 3.4, and the loop below raises the level to 3. One
        // material may bring several levels; at the limit the level stops, while the remaining
        // materials are still taken.
        sum = sum + exp * static_cast<float>(material->equipment_count);
        while (level < max && sum >= static_cast<float>(level) + 1.0f) ++level;
    }
    if (!player.Pay({eREWARD_TYPE::Gold, 0, cost}, applied)) Refuse("Not enough gold for the upgrade.");
    upgrade->upgrade_value = level;
    // Only the fraction is stored, 0.4 in the example. At the highest level it is set to 0 and any
    // surplus is dropped.
    upgrade->upgrade_exp = level >= max ? 0.0f : sum - static_cast<float>(level);

    G2C_EquipmentCompositionUpgradeAck reply;
    NameChanged(target, request.equipment_idn, reply);
    reply.updated_upgrade_data = MakeShared<CS_EquipmentUpgradeData>(*upgrade);
    reply.updated_equipment_list = OrEmpty(applied.update_equipment_list);
    // Read after the payment, so it is the balance that remains.
    reply.update_gold = player.Point(ePOINT_TYPE::Gold);
    peer.Send(reply);
    // One request counts as one deed, whatever the number of materials or levels gained.
    CountDeed(peer, Deed::EnchantEquipment);
}

// The promoted piece keeps its jewels and begins again at upgrade 0, in the same place.
void Promote(Peer& peer, const C2G_EquipmentPromotion& request) {
    Player player(peer);
    const Shared<EquipmentInfo> info = EquipmentRow(request.equipment_idn);
    const EquipmentPromotionInfo& promotion = info->PromotionInfo;
    // Only a promotion into equipment is handled, because RewardValue is used below as an
    // equipment number.
    if (!info->IsEnablePromotion() || promotion.RewardType != eREWARD_TYPE::EquipmentIDN) {
        Refuse("That piece has no promotion.");
    }
    const OwnedItem source = FindItem(player, request.card_idn, request.expand_idn);
    // Grade, costs and result come from the row of the requested number, so the piece found must
    // really be of that kind.
    if (!source.item || source.item->equipment_idn != request.equipment_idn) {
        Refuse("The account has no such piece.");
    }
    const int level = source.item->upgrade_data ? source.item->upgrade_data->upgrade_value : 0;
    if (level < MaxUpgrade(player, info->Grade)) Refuse("The piece is not at its highest upgrade.");
    // The result's row is looked up before anything is paid.
    const Shared<EquipmentInfo> result = EquipmentRow(promotion.RewardValue);

    G2C_EquipmentPromotionAck reply;
    reply.reward_apply_data = MakeShared<CS_RewardApplyData>();
    CS_RewardApplyData& applied = *reply.reward_apply_data;
    Player::Rewards costs;
    // The main cost is optional: type None or a count of 0 adds nothing, and the requirements
    // alone are asked.
    if (promotion.CostType != eREWARD_TYPE::None && promotion.CostCount > 0) {
        costs.Add(MakeShared<CS_RewardData>(promotion.CostType, promotion.CostValue, promotion.CostCount));
    }
    for (const EquipmentPromotionInfo::PromotionReqInfo& require : promotion.ReqList) {
        costs.Add(MakeShared<CS_RewardData>(require.ReqType, require.ReqValue, require.ReqCount));
    }
    // As with the skills' costs, a first pass checks each entry before the second takes any.
    for (const Shared<CS_RewardData>& cost : costs) {
        if (player.Count(cost->reward_type, cost->reward_value) < cost->reward_count) {
            Refuse("The account lacks what the promotion asks.");
        }
    }
    for (const Shared<CS_RewardData>& cost : costs) {
        if (!player.Pay(*cost, applied)) Refuse("The account lacks what the promotion asks.");
    }

    // The promotion is a new piece under a new expand_idn. Its upgrade_data stays unset, which the
    // code here reads as upgrade 0.
    const auto promoted = MakeShared<CS_EquipmentExpandData>();
    promoted->expand_idn = NewExpandIdn(player);
    promoted->equipment_idn = result->IDN;
    promoted->socket_type = result->SocketType;
    promoted->equipment_resource_list = source.item->equipment_resource_list;
    if (source.card) {
        // A worn piece is swapped on its card, the source going out with true and the promoted one
        // coming in with false; the card is refreshed once both are done.
        source.card->UpdateEquipmentExpand(source.item, true);
        source.card->UpdateEquipmentExpand(promoted, false);
        Player::RefreshCard(*source.card);
        reply.card_idn = source.card->card_idn;
    } else {
        // A piece on no card lives in the account's own list, so the swap happens there and the
        // reply's card_idn is left as it was.
        List<Shared<CS_EquipmentExpandData>>& apart = player.PostState().equipment_expand_list;
        apart.Remove(source.item);
        apart.Add(promoted);
    }
    reply.equipment_idn = request.equipment_idn;
    // These two fields name the piece that was given up; the new numbers are in new_expand_data.
    reply.expand_idn = request.expand_idn;
    reply.new_expand_data = MakeShared<CS_EquipmentExpandData>(*promoted);
    // Sent as an empty list, not a null one, since the new piece is reported above and not as a
    // reward.
    reply.real_reward_list = ShareList<Shared<CS_RewardData>>();
    peer.Send(reply);
}

const Area kArea([](Routes& routes) {
    routes.On(Upgrade);
    routes.On(Promote);
});

}  // namespace

}  // namespace zqd::standin
