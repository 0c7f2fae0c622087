// The cards that a member lends to the guild as supporters: a slot opens at its account level, holds one card that
// stays out of the member's decks, and returns it with the gold that its time out earned by the server's formula and
// what other members paid to hire it.

#include "base/format.h"
#include "base/log.h"
#include "battle/game_calculator.h"
#include "net/codec/describe.h"
#include "net/codec/record_json.h"
#include "net/packets/account_login.h"
#include "net/packets/card_data.h"
#include "net/packets/guild.h"
#include "net/packets/guild_battle.h"
#include "net/packets/reward.h"
#include "standin/accounts.h"
#include "standin/areas/guilds.h"
#include "standin/player.h"
#include "standin/server.h"

namespace zqd::standin {

namespace {

// Lends a member's cards to its guild and settles what they earn. Each account keeps two sections:
// its slots, in the shape of the list reply, and the hires of each slot. Dispatch fills a slot,
// Return empties it, pays it out and clears its hires. Guild mates don't read the slots themselves
// but a summary that ReadLentCards builds from both sections; hiring checks that summary first,
// then counts the hire in the owner's account, and the hirer's payment gathers in the slot until
// Return. The list is created when missing, so callers use it without a null check.
G2C_GuildMySupporterListGetAck& SlotsOf(Account& account) {
    auto& slots = account.Section<G2C_GuildMySupporterListGetAck>("guild_supporters");
    if (!slots.my_supporter_list) slots.my_supporter_list = ShareList<Shared<CS_GuildSupporterSlot>>();
    return slots;
}

G2C_GuildMySupporterListGetAck& SlotsOf(Peer& peer) {
    return SlotsOf(peer.GetAccount());
}

// How often the card of a slot has been hired since its dispatch.
struct SlotHires : VRL::Record {
    ZQD_RECORD;
    // Hires are counted by slot number, not by card, so a count must go when its slot is emptied.
    int32_t supporter_idn = 0;
    int32_t count = 0;
};
ZQD_DESCRIBE_RECORD(SlotHires, Record, ZQD_FIELD(supporter_idn), ZQD_FIELD(count));

// The hires of the owner's dispatched cards, kept with its account: they raise the cost of the next.
struct SupporterHires : VRL::Record {
    ZQD_RECORD;
    List<Shared<SlotHires>> slots;
};
ZQD_DESCRIBE_RECORD(SupporterHires, Record, ZQD_FIELD(slots));

List<Shared<SlotHires>>& HiresOf(Account& owner) {
    return owner.Section<SupporterHires>("guild_supporter_hires").slots;
}

// A slot that has not been hired has no record and counts as 0.
int HireCount(Account& owner, int32_t supporter_idn) {
    const auto hires = HiresOf(owner).Find([&](const auto& each) { return each->supporter_idn == supporter_idn; });
    return hires ? hires->count : 0;
}

// Null when either the guild configuration or its supporter part is absent: Dispatch then finds no
// slot to open, and Return pays no gold for time.
const CS_GuildSupporterConfig* ConfigOf(Peer& peer) {
    const auto& guild = Player(peer).Config().guild_config;
    return guild && guild->supporter_config ? guild->supporter_config.Get() : nullptr;
}

// Null when the slot is empty, which Dispatch needs and Return refuses.
Shared<CS_GuildSupporterSlot> SlotWith(Peer& peer, int supporter_idn) {
    return SlotsOf(peer).my_supporter_list->Find(
        [&](const auto& slot) { return slot->supporter_idn == supporter_idn; });
}

// A player without a guild is told so but still receives its slots, since they belong to the
// account and not to the guild.
void MySupporters(Peer& peer, const C2G_GuildMySupporterListGet&) {
    G2C_GuildMySupporterListGetAck reply;
    Shared<CS_Guild_User> member;
    reply.result = MemberGuild(peer, &member) ? eGuildResult::Success : eGuildResult::IsNotMember;
    if (member) reply.last_user_type = member->guild_user_type;
    reply.my_supporter_list = SlotsOf(peer).my_supporter_list;
    peer.Send(reply);
}

void Dispatch(Peer& peer, const C2G_GuildSupporterDispatch& request) {
    G2C_GuildSupporterDispatchAck reply;
    Shared<CS_Guild_User> member;
    Player player(peer);
    const CS_GuildSupporterConfig* config = ConfigOf(peer);
    const auto slot_config =
        config ? config->slot_list.Find([&](const auto& slot) { return slot->ID == request.supporter_idn; }) : nullptr;
    // Looks through all the slots, while SlotWith below looks only at the requested one: without
    // this, one card could fill two slots.
    const bool lent =
        SlotsOf(peer).my_supporter_list->Exists([&](const auto& slot) { return slot->card_idn == request.card_idn; });
    // Membership is tested first because the other branches read the member record, which is null
    // for a player without a guild.
    if (!MemberGuild(peer, &member)) {
        // The slot must be configured, reached by level and empty, and the card owned and not yet
        // lent. A slot with a ConditionLevel of 20 refuses level 19 and opens at exactly 20.
        reply.result = eGuildResult::IsNotMember;
    } else if (!slot_config || player.State().level < slot_config->ConditionLevel ||
               SlotWith(peer, request.supporter_idn) || !player.FindCard(request.card_idn) || lent) {
        reply.result = eGuildResult::SupportInvalid;
        reply.last_user_type = member->guild_user_type;
    } else {
        const auto slot = MakeShared<CS_GuildSupporterSlot>();
        slot->supporter_idn = request.supporter_idn;
        slot->card_idn = request.card_idn;
        // The server's clock is used here and again in Return, so the time out does not depend on
        // the client.
        slot->start_time = peer.GetServer().Now();
        SlotsOf(peer).my_supporter_list->Add(slot);
        reply.slot_info = slot;
        reply.last_user_type = member->guild_user_type;
    }
    peer.Send(reply);
}

void Return(Peer& peer, const C2G_GuildSupporterReturn& request) {
    G2C_GuildSupporterReturnAck reply;
    reply.supporter_idn = request.supporter_idn;
    Shared<CS_Guild_User> member;
    const auto slot = SlotWith(peer, request.supporter_idn);
    if (!MemberGuild(peer, &member)) {
        reply.result = eGuildResult::IsNotMember;
        return peer.Send(reply);
    }
    reply.last_user_type = member->guild_user_type;
    // The request must name both the slot and the card it holds; a request that names another card
    // changes nothing.
    if (!slot || slot->card_idn != request.card_idn) {
        reply.result = eGuildResult::SupportInvalid;
        return peer.Send(reply);
    }
    Player player(peer);
    const CS_GuildSupporterConfig* config = ConfigOf(peer);
    const auto card = player.FindCard(slot->card_idn);
    const DateTime now = peer.GetServer().Now();
    // What hirers paid is owed whatever the time out. With 500 paid and a gain of 120 the owner
    // gets 620; before min_minute has passed, or when the card or the configuration is not found,
    // it gets the 500 alone.
    int gold = slot->employment_gold;
    if (card && config && (now - slot->start_time).TotalMinutes() >= config->min_minute) {
        gold += GameCalculator::GetGuildSupportDispatchGain(now, slot->start_time, card->fighting_power,
                                                            config->dispatch_gain_formula);
    }
    CS_RewardApplyData applied;
    if (gold > 0) player.Grant(CS_RewardData(eREWARD_TYPE::Gold, 0, gold), applied);
    // Read after the grant so that the reply shows the new balance, and sent even when nothing was
    // earned.
    reply.reward_point = MakeShared<CS_Point>(ePOINT_TYPE::Gold, player.Point(ePOINT_TYPE::Gold));
    // The local handle keeps the slot's record alive after it leaves the list; the next step still
    // reads its number.
    SlotsOf(peer).my_supporter_list->Remove(slot);
    // The next card sent to this slot starts again from 0 hires.
    HiresOf(peer.GetAccount()).RemoveAll([&](const auto& each) { return each->supporter_idn == slot->supporter_idn; });
    peer.Send(reply);
}

// The cards that an account lends, as its summary keeps them, so that the guild's list reads none of its mates.
struct LentCards : VRL::Record {
    ZQD_RECORD;
    List<Shared<CS_GuildSupportCardData>> cards;
};
ZQD_DESCRIBE_RECORD(LentCards, Record, ZQD_FIELD(cards));

// Names the summary field under which ReadLentCards is registered and by which
// GuildMatesSupporters looks it up; the two must agree.
constexpr const char* kLentField = "guild_supporters";

// None while the account lends nothing.
Json ReadLentCards(Server& server, Account& account) {
    // Asked before SlotsOf, which would begin the section in an account that has none.
    if (!account.HasBegun("guild_supporters")) return Json();
    const Player owner(server, account);
    LentCards lent;
    for (const auto& slot : *SlotsOf(account).my_supporter_list) {
        const Shared<CS_CardData> card = owner.FindCard(slot->card_idn);
        // A slot whose card the owner no longer has is not offered to the others.
        if (!card) continue;
        const auto offered = MakeShared<CS_GuildSupportCardData>();
        // Copies only the base part that both card types share; the fields of the offer itself are
        // filled in below.
        static_cast<CS_CardBaseData&>(*offered) = *card;
        offered->account_idx = owner.State().player_idx;
        offered->supporter_idn = slot->supporter_idn;
        offered->nickname = owner.State().nick_name;
        offered->use_count = HireCount(account, slot->supporter_idn);
        offered->start_time = slot->start_time;
        lent.cards.Add(offered);
    }
    return lent.cards.IsEmpty() ? Json() : VRL::ToJson(lent);
}

const Area kArea([](Routes& routes) {
    routes.summaries[kLentField] = ReadLentCards;
    routes.kept_summaries.insert(kLentField);
    routes.On(MySupporters);
    routes.On(Dispatch);
    routes.On(Return);
});

}  // namespace

// Hands out the account's own list rather than a copy, so a change made through it is a change of
// the slots.
SharedList<Shared<CS_GuildSupporterSlot>> OwnSupporterSlots(Peer& peer) {
    return SlotsOf(peer).my_supporter_list;
}

List<Shared<CS_GuildSupportCardData>> GuildMatesSupporters(Peer& peer) {
    List<Shared<CS_GuildSupportCardData>> cards;
    const Shared<HallGuild> guild = MemberGuild(peer);
    if (!guild) return cards;
    Server& server = peer.GetServer();
    const auto& holders = server.GetAccounts().SummaryValues("player_idx");
    for (const auto& member : guild->members) {
        // Leaves out the sample's members, who are not players, and the asker, who therefore
        // cannot hire its own card.
        if (!IsPlayerMember(*member) || member->account_idx == PlayerNumber(peer)) continue;
        // The summary values are keyed by their JSON text, so the number is turned into that form
        // before the lookup.
        const auto names = holders.find(Json(member->account_idx).ToString());
        if (names == holders.end() || names->second.empty()) continue;
        const Json* kept = server.GetAccounts().CurrentSummaryField(*names->second.begin(), kLentField);
        if (!kept) continue;
        // Caught for each member, so that one summary that does not read costs only that member's
        // cards and not the whole list.
        try {
            const Shared<LentCards> lent = VRL::FromJson<LentCards>(*kept);
            for (const auto& card : lent->cards) {
                // Set from the guild's member record, so that the owner number offered here is the
                // one EmployGuildMatesSupporter compares.
                card->account_idx = member->account_idx;
                cards.Add(card);
            }
        } catch (const Error& failure) {
            LogError(
                Format("Stand-in: the lent cards of {0} do not read: {1}", *names->second.begin(), failure.what()));
        }
    }
    return cards;
}

bool EmployGuildMatesSupporter(Peer& peer, int64_t owner_idx, int card_idn) {
    // Going through the offered list also checks the guild: a card of the player itself, of
    // another guild or no longer lent is not found.
    const auto card = GuildMatesSupporters(peer).Find(
        [&](const auto& each) { return each->account_idx == owner_idx && each->card_idn == card_idn; });
    if (!card) return false;
    Server& server = peer.GetServer();
    Account& owner = *PlayerAccount(server, owner_idx);
    // The hirer names a card but hires are counted by slot, so the owner's slot gives the number
    // to count under.
    const auto slot =
        SlotsOf(owner).my_supporter_list->Find([&](const auto& each) { return each->card_idn == card_idn; });
    List<Shared<SlotHires>>& hires = HiresOf(owner);
    Shared<SlotHires> hired = hires.Find([&](const auto& each) { return each->supporter_idn == slot->supporter_idn; });
    // The first hire since the dispatch makes the record at 0, and the increment below brings it
    // to 1.
    if (!hired) {
        hired = MakeShared<SlotHires>();
        hired->supporter_idn = slot->supporter_idn;
        hires.Add(hired);
    }
    ++hired->count;
    return true;
}

void PayGuildMatesSupporter(Server& server, int64_t owner_idx, int card_idn, int gold) {
    Account* const owner = PlayerAccount(server, owner_idx);
    if (!owner || gold <= 0) return;
    const auto slot =
        SlotsOf(*owner).my_supporter_list->Find([&](const auto& each) { return each->card_idn == card_idn; });
    // Payments add up: hires of 200 and 300 leave 500 for Return to pay out. If the card has been
    // returned in the meantime, no slot holds it and nothing is credited.
    if (slot) slot->employment_gold += gold;
}

}  // namespace zqd::standin
