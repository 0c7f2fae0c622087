// Boosters used, boxes opened and choice boxes chosen from. A use that lasts goes into the account's running uses; a
// box pays what its file in "game_item_boxes" lists, a choice box the ticked rewards of its file in "gift_boxes". What
// a kind of reward may hold is listed in "server_rewards/TYPE_VALUE", and is empty without such a file.

#include <cmath>

#include "base/format.h"
#include "base/shared_list.h"
#include "net/packets/account_login.h"
#include "net/packets/card_data.h"
#include "net/packets/currency.h"
#include "net/packets/item.h"
#include "net/packets/reward.h"
#include "standin/areas/quest_progress.h"
#include "standin/player.h"
#include "standin/sample_data.h"
#include "standin/server.h"
#include "tables/game_item_info.h"

namespace zqd::standin {

namespace {

using Function = eGameItem_FunctionType;

// The callers use the row without a test, which relies on Refuse not returning. The reference
// points into the table's row, not into a copy.
const GameItemInfo& RowOf(int item_idn) {
    const auto row = GameItemInfoManager::Instance().GetInfoByIntKey(item_idn);
    if (!row) Refuse("There is no such booster.");
    return *row;
}

void PayItems(Player& player, int item_idn, int count, CS_RewardApplyData& applied) {
    // A count below 1 is turned away before Pay sees it, so a request for zero or fewer items can
    // neither pass as paid nor reach the loops that grant.
    if (count < 1 || !player.Pay({eREWARD_TYPE::GameItem, item_idn, count}, applied)) Refuse("Not so many are owned.");
}

int UnitOf(const GameItemInfo& row) {
    // The fraction is dropped for a single item, before the callers multiply: a value of 2.9 used
    // three times gives 6, not 8.
    return static_cast<int>(std::trunc(row.OptionValue));
}

void UseBooster(Peer& peer, const C2G_GameItemUsed& request) {
    Player player(peer);
    const GameItemInfo& row = RowOf(request.item_idn);
    if (row.ItemType != eGameItemType::Useable) Refuse("That booster is not used.");
    CS_RewardApplyData applied;
    PayItems(player, request.item_idn, request.used_count, applied);
    G2C_GameItemUsedAck reply;
    reply.item_idn = request.item_idn;
    // Read after the payment, so the client gets the number that is left.
    reply.update_count = player.Count(eREWARD_TYPE::GameItem, request.item_idn);
    const int gain = UnitOf(row) * request.used_count;
    if (row.OptionFunction == Function::EXP_User) {
        reply.exp_data = player.GainExp(gain);
    } else if (row.OptionFunction == Function::EXP_Card) {
        // The function of the row decides before its duration does, so an experience booster never
        // enters the running uses, even if its row has a duration.
        if (!player.FindCard(request.selected_card_idn)) Refuse("That card is not owned.");
        reply.exp_data = player.GainExp(0, {request.selected_card_idn}, gain);
        reply.exp_card_only = true;
    } else if (row.OptionDuration >= 1) {
        SharedList<Shared<CS_GameItemUsedData>>& running = player.PostState().game_item_used_list;
        int last_idx = 0;
        // New uses are numbered on from the highest index still in the list: with 2 and 4 running,
        // the next two become 5 and 6. Taking the list's length instead could repeat an index once
        // a use has been removed.
        for (const auto& use : OrEmpty(running)) last_idx = std::max(last_idx, use->item_idx);
        const DateTime now = peer.GetServer().Now();
        // One record for each item used, all with the same start and end. The same record goes
        // into the account's list and into the reply, so both show the same index and times.
        for (int i = 0; i < request.used_count; ++i) {
            const auto use = MakeShared<CS_GameItemUsedData>();
            use->item_idx = ++last_idx;
            use->item_idn = request.item_idn;
            use->used_time = now;
            use->expire_time = now + TimeSpan::FromSeconds(row.OptionDuration);
            AddToList(running, use);
            AddToList(reply.used_data_list, use);
        }
    }
    peer.Send(reply);
    // Counts the items used, not the requests: one request for three adds three.
    CountDeed(peer, Deed::UseGameItem, request.used_count);
}

void OpenBoxes(Peer& peer, const C2G_GameItemOpen& request) {
    Player player(peer);
    G2C_GameItemOpenAck reply;
    reply.reward_apply_data = MakeShared<CS_RewardApplyData>();
    for (const auto& open : request.open_list) {
        if (RowOf(open->item_idn).ItemType != eGameItemType::Openable) Refuse("That booster does not open.");
        // Payment and grants go into the same applied data, and a box is paid for before its
        // rewards are given.
        PayItems(player, open->item_idn, open->count, *reply.reward_apply_data);
        const auto box =
            peer.GetServer().Data().Load<G2C_GameItemOpenAck>("game_item_boxes/" + std::to_string(open->item_idn));
        // The whole list of the box is granted once for each box opened: two rewards and a count
        // of 3 make six entries in the reply.
        for (int i = 0; i < open->count; ++i) {
            for (const auto& reward : OrEmpty(box->real_reward_list))
                AddToList(reply.real_reward_list, player.Grant(*reward, *reply.reward_apply_data));
        }
        const auto left = MakeShared<_P_GameItemOpenData>();
        left->item_idn = open->item_idn;
        // Counted after the grants, so that a box which pays out its own kind is included.
        left->count = player.Count(eREWARD_TYPE::GameItem, open->item_idn);
        reply.update_list.Add(left);
    }
    peer.Send(reply);
}

// Shared by the listing and the opening, so both go by the same file and the same select_max. The
// number is set here from the request, whatever the file says.
Shared<G2C_GiftBoxRewardListGetAck> ChoiceBox(Peer& peer, int gameitem_idn) {
    if (RowOf(gameitem_idn).ItemType != eGameItemType::GiftSelect) Refuse("That booster is no choice box.");
    const auto box =
        peer.GetServer().Data().Load<G2C_GiftBoxRewardListGetAck>("gift_boxes/" + std::to_string(gameitem_idn));
    box->gameitem_idn = gameitem_idn;
    return box;
}

void ListChoices(Peer& peer, const C2G_GiftBoxRewardListGet& request) {
    peer.Send(*ChoiceBox(peer, request.gameitem_idn));
}

// Exactly the allowed number of rewards, each once.
void OpenChoiceBox(Peer& peer, const C2G_GiftBoxSelectOpen& request) {
    Player player(peer);
    const auto box = ChoiceBox(peer, request.gameitem_idn);
    const List<uint8_t> chosen = OrEmpty(request.selected_reward_list);
    // Compared before the payment. Repeats count here, and the loop below finds them.
    if (chosen.Count() != box->select_max) Refuse("The box wants another number of rewards.");
    G2C_GiftBoxSelectOpenAck reply;
    reply.gameitem_idn = request.gameitem_idn;
    reply.reward_apply_data = MakeShared<CS_RewardApplyData>();
    PayItems(player, request.gameitem_idn, 1, *reply.reward_apply_data);
    List<uint8_t> taken;
    for (const uint8_t idx : chosen) {
        const auto reward =
            OrEmpty(box->giftbox_reward_list).Find([&](const auto& each) { return each->reward_idx == idx; });
        // With a select_max of 2, a choice of 3 and 3 passes the count but is refused at the
        // second 3, as that index is already taken.
        if (!reward || taken.Contains(idx)) Refuse("The box has no such reward.");
        taken.Add(idx);
        AddToList(reply.real_reward_list, player.Grant(*reward, *reply.reward_apply_data));
    }
    reply.update_count = player.Count(eREWARD_TYPE::GameItem, request.gameitem_idn);
    peer.Send(reply);
}

void ListServerRewards(Peer& peer, const C2G_ServerRewardListGet& request) {
    SampleData& data = peer.GetServer().Data();
    const std::string name = Format("server_rewards/{0}_{1}", request.reward_type, request.reward_value);
    G2C_ServerRewardListGetAck reply;
    // Load is asked only for a name that exists; otherwise the reply stays empty. The type and
    // value are set afterwards, because the loaded reply would overwrite them.
    if (!data.Find(name).IsNull()) reply = *data.Load<G2C_ServerRewardListGetAck>(name);
    reply.reward_type = request.reward_type;
    reply.reward_value = request.reward_value;
    peer.Send(reply);
}

// Nothing else refers to these handlers, so one that is missing from this list is never called.
const Area kArea([](Routes& routes) {
    routes.On(ListServerRewards);
    routes.On(UseBooster);
    routes.On(OpenBoxes);
    routes.On(ListChoices);
    routes.On(OpenChoiceBox);
});

}  // namespace

}  // namespace zqd::standin
