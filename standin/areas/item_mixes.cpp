// Item mixing: the mix events, whose file "item_mix_events" may list ended ones that a reply leaves out, and a mix that
// checks the event's and the recipe's windows, the daily or total limit and the holdings before it pays and grants.

#include "base/shared_list.h"
#include "net/packets/account_login.h"
#include "net/packets/item.h"
#include "net/packets/lookup.h"
#include "net/packets/reward.h"
#include "standin/player.h"
#include "standin/sample_data.h"
#include "standin/server.h"
#include "tables/item_mix_info.h"

namespace zqd::standin {

namespace {

// The events that still run. Every reply replaces the client's list, so that an ended event is never asked again.
SharedList<Shared<CS_ItemMixEventData>> RunningEvents(Peer& peer) {
    const auto file = peer.GetServer().Data().Load<G2C_ItemMixEventGetAck>("item_mix_events");
    // The time is read once, so that all events are judged at the same moment.
    const DateTime now = peer.GetServer().Now();
    SharedList<Shared<CS_ItemMixEventData>> running;
    for (const auto& event : OrEmpty(file->event_list)) {
        // The begin counts and the end does not: an event from 10:00 to 12:00 is listed at 10:00
        // but no longer at 12:00. Events still to come are left out too.
        if (event->begin_time <= now && now < event->end_time) AddToList(running, event);
    }
    return running;
}

void ListEvents(Peer& peer, const C2G_ItemMixEventGet&) {
    const auto file = peer.GetServer().Data().Load<G2C_ItemMixEventGetAck>("item_mix_events");
    G2C_ItemMixEventGetAck reply;
    reply.is_reset = true;
    reply.event_list = RunningEvents(peer);
    reply.show_reward_name = file->show_reward_name;
    peer.Send(reply);
}

bool IsOpen(Peer& peer, const ItemMixInfo& recipe) {
    // Only event recipes have a window; the others can be mixed at any time.
    if (recipe.CategoryType != eItemMixCategoryType::Event) return true;
    const DateTime now = peer.GetServer().Now();
    const auto events = RunningEvents(peer);
    const auto event = FirstWith(events, &CS_ItemMixEventData::mix_category_idn, recipe.CategoryIDN);
    // The search covers running events alone, so an ended event closes its recipes whatever their
    // own windows say.
    if (!event) return false;
    const auto window = FirstWith(event->open_time_list, &CS_ItemMixEventOpenTimeData::mix_item_idn, recipe.IDN);
    // A recipe without a window of its own is open for as long as its event runs.
    return !window || (window->begin_time <= now && now < window->end_time);
}

// The mixes counted against the limit: today's for a daily recipe, all for the others.
int MixedSoFar(Peer& peer, const Shared<CS_ItemMixData>& mixed, const ItemMixInfo& recipe) {
    if (!mixed) return 0;
    if (recipe.CountResetType != eItemMixCountResetType::Daily) return mixed->mix_count;
    const DateTime now = peer.GetServer().Now();
    // Nothing resets the stored count at midnight; it is read as 0 once the date differs. Three
    // mixes made by 23:50 count as 3 that evening and as 0 at 00:10.
    return mixed->last_mix_time.Date() == now.Date() ? mixed->mix_count : 0;
}

void Mix(Peer& peer, const C2G_ItemMixExecute& request) {
    Player player(peer);
    const auto recipe = ItemMixInfoManager::Instance().GetInfoByIntKey(request.mix_idn);
    if (!recipe) Refuse("There is no such recipe.");
    G2C_ItemMixExecuteAck reply;
    reply.mix_idn = request.mix_idn;
    // A reference to the player's own list, so a record added below stays with the player.
    SharedList<Shared<CS_ItemMixData>>& counts = player.PostState().item_mixed_data_list;
    Shared<CS_ItemMixData> mixed = FirstWith(counts, &CS_ItemMixData::mix_idn, request.mix_idn);
    // A CountMax of 0 means no limit for a recipe that is not daily, while a daily one is always
    // held to its CountMax.
    const bool limited = recipe->CountResetType == eItemMixCountResetType::Daily || recipe->CountMax >= 1;
    // The first check that fails names the result, and nothing is paid or counted before all of
    // them have passed.
    if (!IsOpen(peer, *recipe)) {
        reply.result = eItemMixExecuteResult::EventTimeExpired;
    } else if (limited && MixedSoFar(peer, mixed, *recipe) >= recipe->CountMax) {
        reply.result = eItemMixExecuteResult::ItemMixMaxCount;
    } else if (recipe->ReqItemList.Exists([&](const ItemMixInfo::MixReqItem& req) {
                   return player.Count(req.ReqItemType, req.ReqItemValue) < req.ReqItemCount;
               })) {
        reply.result = eItemMixExecuteResult::ReqItemNotEnough;
    }
    if (reply.result != eItemMixExecuteResult::Success) return peer.Send(reply);
    reply.reward_apply_data = MakeShared<CS_RewardApplyData>();
    // Payment and grant write to the same reward_apply_data, which must therefore exist before
    // either.
    for (const ItemMixInfo::MixReqItem& req : recipe->ReqItemList)
        player.Pay({req.ReqItemType, req.ReqItemValue, req.ReqItemCount}, *reply.reward_apply_data);
    AddToList(reply.real_reward_list,
              player.Grant({recipe->RewardType, recipe->RewardValue, recipe->RewardCount}, *reply.reward_apply_data));
    // Taken before last_mix_time changes; afterwards yesterday's count would pass for today's.
    const int before = MixedSoFar(peer, mixed, *recipe);
    if (!mixed) {
        mixed = MakeShared<CS_ItemMixData>();
        mixed->mix_idn = request.mix_idn;
        AddToList(counts, mixed);
    }
    // On a new day a daily recipe's old count of 3 is replaced by 1, not raised to 4.
    mixed->mix_count = before + 1;
    mixed->last_mix_time = peer.GetServer().Now();
    // The reply gets a copy, apart from the record that later mixes change.
    reply.update_mix_data = MakeShared<CS_ItemMixData>(*mixed);
    peer.Send(reply);
}

const Area kArea([](Routes& routes) {
    routes.On(ListEvents);
    routes.On(Mix);
});

}  // namespace

}  // namespace zqd::standin
