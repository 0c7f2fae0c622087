// Equipment skills: the skill groups, opening a slot for its price, and changing a slot's skill, which draws a
// candidate that waits in the account's update check until the player keeps the old skill or takes the new one. Draws
// follow the group's order, so that a run repeats exactly.

#include "net/packets/account.h"
#include "net/packets/account_login.h"
#include "net/packets/card_data.h"
#include "net/packets/equipment.h"
#include "net/packets/reward.h"
#include "standin/accounts.h"
#include "standin/areas/equipment_items.h"
#include "standin/player.h"
#include "standin/server.h"
#include "tables/equipment_info.h"

namespace zqd::standin {

namespace {

// Answers three requests about the skill slots of a piece: list a group, draw for a slot, settle a
// draw. Opening writes its skill into the piece at once, while a change leaves the slot's skill
// alone and only adds an entry to the list behind Pending, which the settling request must find
// again. Both kinds of draw index into the list that GroupSkills reads from the sample data, where
// the first matching group counts and an unknown one comes back empty. Checks come before payment,
// and payment before the piece is altered.
List<int32_t> GroupSkills(Server& server, int group_idn) {
    for (const Json& item : server.Data().Find("equipment_skill_groups")["groups"].Items()) {
        G2C_SkillGroupListGetAck group;
        server.Data().Fill(item, group);
        if (group.skill_group_idn == group_idn) return OrEmpty(group.skill_idn_list);
    }
    return {};
}

void SkillGroup(Peer& peer, const C2G_SkillGroupListGet& request) {
    G2C_SkillGroupListGetAck reply;
    reply.skill_group_idn = request.skill_group_idn;
    // An unknown group is answered with an empty list, not refused.
    reply.skill_idn_list = ShareList(GroupSkills(peer.GetServer(), request.skill_group_idn));
    peer.Send(reply);
}

// Returns a reference into the account's section, so what callers add or remove stays with the
// account. The list is created on first use, which lets callers dereference it without a check.
SharedList<Shared<CS_EquipChangeSkillStandByData>>& Pending(Peer& peer) {
    SharedList<Shared<CS_EquipChangeSkillStandByData>>& pending =
        peer.GetAccount().Section<G2C_CheckUpdateDataAck>("update_check").equip_change_skill_standby_list;
    if (!pending) pending = ShareList<Shared<CS_EquipChangeSkillStandByData>>();
    return pending;
}

bool DailyReset(const Player& player) {
    const Shared<CS_EquipmentConfig>& config = player.Config().equipment_config;
    // Without an equipment config the answer is false, so changes are then counted with no daily
    // reset.
    return config && config->HasFlag(eEquipmentConfigHasFlag::EquipSkillChangeDailyReset);
}

void PayAll(Player& player, const List<Shared<CS_RewardData>>& costs, CS_RewardApplyData& applied) {
    // The first pass only looks, so an account short of one cost keeps the others. With costs of
    // 100 and 5 and holdings of 100 and 4, it refuses before the 100 is touched.
    for (const Shared<CS_RewardData>& cost : costs) {
        if (player.Count(cost->reward_type, cost->reward_value) < cost->reward_count)
            Refuse("The account cannot pay for the skill.");
    }
    for (const Shared<CS_RewardData>& cost : costs) {
        if (!player.Pay(*cost, applied, ePointMixDisableContents::EquipSkill))
            Refuse("The account cannot pay for the skill.");
    }
}

void ActivateSkill(Peer& peer, const C2G_EquipmentSkillActive& request) {
    Player player(peer);
    const Shared<EquipmentInfo> info = EquipmentRow(request.equipment_idn);
    const Shared<EquipmentSkillInfo> slot = info->GetEquipSkillInfo(request.skill_slot_idx);
    // This and the later checks rely on Refuse not returning, since the next lines dereference
    // what was checked.
    if (!slot) Refuse("The piece has no such skill slot.");
    const List<int32_t> group = GroupSkills(peer.GetServer(), slot->SkillGroupIDN);
    // An empty group has to stop here, because the draws below take a remainder by its count.
    if (group.IsEmpty()) Refuse("The slot's skill group is empty.");

    G2C_EquipmentSkillActiveAck reply;
    reply.reward_apply_data = MakeShared<CS_RewardApplyData>();
    CS_RewardApplyData& applied = *reply.reward_apply_data;
    // A negative expand_idn or a card names one particular piece, which must exist. Any other
    // request leaves found empty and means a piece not yet set apart, which has no skill and so
    // can only have a slot opened.
    const OwnedItem found = request.expand_idn < 0 || request.card_idn >= 1
                                ? FindItem(player, request.card_idn, request.expand_idn)
                                : OwnedItem{};
    if ((request.expand_idn < 0 || request.card_idn >= 1) && !found.item) Refuse("The account has no such piece.");
    const Shared<CS_EquipmentSkillData> current = found.item ? found.item->GetSkill(request.skill_slot_idx) : nullptr;
    // The slot must be empty for an opening and filled for a change. Past this line a change
    // therefore has both current and found.item.
    if (request.is_change != (current != nullptr)) Refuse("The slot is not in the state the request assumes.");
    const int level = found.item && found.item->upgrade_data ? found.item->upgrade_data->upgrade_value : 0;

    if (!request.is_change) {
        if (level < slot->NeedEnchant) Refuse("The piece's upgrade is too low for that slot.");
        PayAll(player, slot->OpenCostList, applied);
        // A piece that was not found is obtained only now, after the upgrade check and the
        // payment. It needs an expand_idn of its own, since the draw below is computed from it.
        const OwnedItem target =
            found.item ? found : FindOrDetach(player, 0, request.equipment_idn, request.expand_idn, applied);
        const auto skill = MakeShared<CS_EquipmentSkillData>();
        skill->slot_idx = request.skill_slot_idx;
        // Negating expand_idn turns the negative number of a separate piece into a positive index.
        // With expand_idn -7, slot 1 and five skills, 8 % 5 picks index 3.
        skill->skill_idn = group[(-target.item->expand_idn + request.skill_slot_idx) % group.Count()];
        target.item->UpdateSkill(skill);
        if (target.card) Player::RefreshCard(*target.card);
        reply.card_idn = target.card ? target.card->card_idn : 0;
        reply.expand_idn = target.item->expand_idn;
        reply.update_skill = MakeShared<CS_EquipmentSkillData>(*skill);
        // Reports the stack of this equipment if the payment or the detaching changed it;
        // otherwise the field stays unset.
        for (const Shared<CS_PossessedEquipData>& stack : OrEmpty(applied.update_equipment_list)) {
            if (stack->idn == request.equipment_idn) reply.update_equip_data = stack;
        }
    } else {
        const DateTime now = peer.GetServer().Now();
        const int changes = current->GetChangedCount(now, DailyReset(player));
        // The price is looked up for the change about to be made, so a slot with no counted
        // changes asks for number 1.
        const SharedList<Shared<CS_RewardData>> costs = slot->FindChangeCost(changes + 1, request.selected_cost_idx);
        if (!costs) Refuse("That way of paying does not exist.");
        PayAll(player, *costs, applied);
        // The change counts from the draw on, even if the player later keeps the old skill. It is
        // recorded before the candidate is copied from current, so the copy carries the new count
        // too.
        current->UpdateChangedCount(changes + 1, now);
        // A skill that is no longer in the group is treated as standing at index 0.
        const int at = std::max(group.IndexOf(current->skill_idn), 0);
        const auto candidate = MakeShared<CS_EquipmentSkillData>(*current);
        // Each counted change moves the draw one step further. In a group of four with the skill
        // at index 1, no changes give index 2 and one change gives 3.
        candidate->skill_idn = group[(at + 1 + changes) % group.Count()];
        // Three changes in that example give 5 % 4 = 1, the current skill again, so the next one,
        // index 2, is taken. A group of one skill can still only offer that skill.
        if (candidate->skill_idn == current->skill_idn) candidate->skill_idn = group[(at + 1) % group.Count()];
        auto& pending = Pending(peer);
        // A piece has at most one candidate for each slot, so a new draw replaces the one still
        // waiting.
        pending->RemoveAll([&](const Shared<CS_EquipChangeSkillStandByData>& entry) {
            return entry->expand_idn == found.item->expand_idn && entry->update_skill_data &&
                   entry->update_skill_data->slot_idx == request.skill_slot_idx;
        });
        const auto entry = MakeShared<CS_EquipChangeSkillStandByData>();
        entry->card_idn = found.card ? found.card->card_idn : 0;
        entry->expand_idn = found.item->expand_idn;
        entry->update_skill_data = candidate;
        pending->Add(entry);
        reply.card_idn = entry->card_idn;
        reply.expand_idn = found.item->expand_idn;
        // The reply gets its own copy, apart from the candidate kept in the list.
        reply.update_skill = MakeShared<CS_EquipmentSkillData>(*candidate);
    }
    reply.equipment_idn = request.equipment_idn;
    reply.is_change = request.is_change;
    peer.Send(reply);
}

// Settles a candidate: the slot takes it or keeps its skill, and the candidate is gone either way.
void ApplySkill(Peer& peer, const C2G_EquipmentSkillApply& request) {
    Player player(peer);
    const OwnedItem found = FindItem(player, request.card_idn, request.expand_idn);
    if (!found.item) Refuse("The account has no such piece.");
    auto& pending = Pending(peer);
    const Shared<CS_EquipChangeSkillStandByData> entry =
        pending->Find([&](const Shared<CS_EquipChangeSkillStandByData>& waiting) {
            // The skill must match as well as piece and slot, so a request naming a candidate that
            // a later draw replaced finds nothing.
            return waiting->expand_idn == request.expand_idn && waiting->update_skill_data &&
                   waiting->update_skill_data->slot_idx == request.skill_slot_idx &&
                   waiting->update_skill_data->skill_idn == request.new_skill_idn;
        });
    const Shared<CS_EquipmentSkillData> current = found.item->GetSkill(request.skill_slot_idx);
    if (!entry || !current) Refuse("No such skill waits for a choice.");
    // Only the skill number is taken over; the slot's change count was already raised at the draw.
    if (request.is_changed) current->skill_idn = request.new_skill_idn;
    pending->Remove(entry);
    if (found.card) Player::RefreshCard(*found.card);
    G2C_EquipmentSkillApplyAck reply;
    reply.card_idn = found.card ? found.card->card_idn : 0;
    reply.equipment_idn = found.item->equipment_idn;
    reply.expand_idn = found.item->expand_idn;
    reply.is_changed = request.is_changed;
    // Copied after the choice is settled, so it shows the skill that the slot ended up with.
    reply.update_skill = MakeShared<CS_EquipmentSkillData>(*current);
    peer.Send(reply);
}

// The handlers are local to this file, so one that is not listed here cannot be reached by a
// request.
const Area kArea([](Routes& routes) {
    routes.On(SkillGroup);
    routes.On(ActivateSkill);
    routes.On(ApplySkill);
});

}  // namespace

}  // namespace zqd::standin
