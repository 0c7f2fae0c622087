// The supporters that may join a battle: the account's friends' cards, which rest after each use, the game's own
// card, which shares one rest, the cards of the other players of its guild, which rest too, and mercenaries, who are
// paid in gold. The lists are sample data and the players, of this run or kept by an earlier one; the rests are the
// account's.

#include "standin/areas/supporters.h"

#include <algorithm>
#include <string>
#include <utility>

#include "base/checked.h"
#include "base/parse.h"
#include "base/text.h"
#include "net/codec/describe.h"
#include "net/packets/account.h"
#include "net/packets/battle_card.h"
#include "net/packets/card_data.h"
#include "net/packets/dungeon.h"
#include "net/packets/event_dungeon.h"
#include "net/packets/guild.h"
#include "net/packets/guild_battle.h"
#include "net/packets/purchase.h"
#include "net/packets/reward.h"
#include "net/packets/social.h"
#include "net/packets/soul_tower.h"
#include "standin/accounts.h"
#include "standin/areas/friends.h"
#include "standin/areas/guilds.h"
#include "standin/player.h"
#include "standin/player_rows.h"
#include "standin/server.h"

namespace zqd::standin {

namespace {

// The shared lists: the game's card with its rest, and the mercenaries.
Shared<G2C_DungeonSupportCardGetAck> Offers(Peer& peer) {
    return peer.GetServer().Data().Load<G2C_DungeonSupportCardGetAck>("supporters");
}

// The account's friends' cards with their rests, and the last use of the game's card.
G2C_DungeonSupportCardGetAck& Rests(Peer& peer) {
    auto& rests = peer.GetAccount().Section<G2C_DungeonSupportCardGetAck>("supporters");
    // The list is made on first use, so that Friends can go through it without a null check.
    if (!rests.updated_friend_card_list) rests.updated_friend_card_list = ShareList<Shared<CS_SupportFriendCardData>>();
    return rests;
}

// Without a friend section in the player's config the rest is zero minutes long.
int FriendRestMinutes(Peer& peer) {
    const auto& config = Player(peer).Config().friend_config;
    return config ? config->friend_support_timeout_minutes : 0;
}

// A sample player's card goes by the name that the samples give the player now, also in a list kept from before they
// last changed. Each friend who is a player, of this run or kept by an earlier one, lends its key card as it is now;
// one who is no longer a friend lends none.
SharedList<Shared<CS_SupportFriendCardData>> Friends(Peer& peer) {
    Server& server = peer.GetServer();
    // This names the account's own list, so cards added or removed here, and rests written later
    // to a card found in it, stay with the account.
    const SharedList<Shared<CS_SupportFriendCardData>>& cards = Rests(peer).updated_friend_card_list;
    // A card goes only when both tests hold: its index has a player row and that player is no
    // longer a friend. A card whose index has no row stays, whatever the friends list says.
    cards->RemoveAll([&](const Shared<CS_SupportFriendCardData>& card) {
        return RowOfPlayer(server, card->friend_idx) && !IsFriendOf(peer, card->friend_idx);
    });
    for (const int64_t friend_idx : FriendsOf(peer)) {
        const std::optional<PlayerRow> lender = RowOfPlayer(server, friend_idx);
        const Shared<CS_CardBaseShortData> key_card = lender ? KeyCardFace(*lender) : nullptr;
        if (!key_card) continue;
        // The card already held is reused because it carries the time of its last use. A new card
        // on each call would forget the rest and could be borrowed again at once.
        Shared<CS_SupportFriendCardData> card =
            cards->Find([&](const Shared<CS_SupportFriendCardData>& each) { return each->friend_idx == friend_idx; });
        if (!card) {
            card = MakeShared<CS_SupportFriendCardData>();
            card->friend_idx = friend_idx;
            cards->Add(card);
        }
        // Only the lender's card face and, next, the nickname are renewed. The two rest fields are
        // left as LendSupporter and AddSupporterActions wrote them.
        card->CS_CardBaseShortData::Set(*key_card);
        card->nickname = lender->nick_name;
    }
    // This pass runs after the friends' one, so a sample name wins over the lender's own. An empty
    // name means that the samples have none for the index, and the nickname stays.
    for (const Shared<CS_SupportFriendCardData>& card : *cards) {
        std::string name = SamplePlayerName(server, card->friend_idx);
        if (!name.empty()) card->nickname = std::move(name);
    }
    return cards;
}

// The rests of the guild's cards that the account has borrowed.
struct GuildFriendRests : VRL::Record {
    ZQD_RECORD;
    List<Shared<CS_SupportGuildFriendCardData>> cards;
};
ZQD_DESCRIBE_RECORD(GuildFriendRests, Record, ZQD_FIELD(cards));

int GuildFriendRestMinutes(Peer& peer) {
    const auto& guild = Player(peer).Config().guild_config;
    return guild && guild->friends_config ? guild->friends_config->support_timeout_minutes : 0;
}

// Each other player of the account's guild lends its key card as it is now; one who has left the guild lends none.
List<Shared<CS_SupportGuildFriendCardData>> GuildFriends(Peer& peer) {
    Server& server = peer.GetServer();
    List<Shared<CS_SupportGuildFriendCardData>>& rests =
        peer.GetAccount().Section<GuildFriendRests>("guild_friend_supporters").cards;
    // This list is new on each call but holds the same card objects as `rests`. A rest that
    // LendSupporter writes to a card found in it is therefore kept in the account.
    List<Shared<CS_SupportGuildFriendCardData>> lent;
    const Shared<HallGuild> guild = MemberGuild(peer);
    // Without a guild the loop has nothing to visit, `lent` stays empty, and the removal below
    // clears the held rests.
    for (const Shared<CS_Guild_User>& member : guild ? guild->members : List<Shared<CS_Guild_User>>()) {
        if (member->account_idx == PlayerNumber(peer)) continue;
        const std::optional<PlayerRow> lender = RowOfPlayer(server, member->account_idx);
        const Shared<CS_CardBaseShortData> key_card = lender ? KeyCardFace(*lender) : nullptr;
        if (!key_card) continue;
        Shared<CS_SupportGuildFriendCardData> card = rests.Find([&](const Shared<CS_SupportGuildFriendCardData>& each) {
            return each->guild_friend_idx == member->account_idx;
        });
        if (!card) {
            card = MakeShared<CS_SupportGuildFriendCardData>();
            card->guild_friend_idx = member->account_idx;
            rests.Add(card);
        }
        card->CS_CardBaseShortData::Set(*key_card);
        lent.Add(card);
    }
    // Pruning comes last, when `lent` is complete. The rest is dropped with the card, so a member
    // who comes back after a prune starts with a new card and no earlier use.
    rests.RemoveAll([&](const Shared<CS_SupportGuildFriendCardData>& card) { return !lent.Contains(card); });
    return lent;
}

SharedList<Shared<CS_SupportMercenaryCardData>> Mercenaries(Peer& peer) {
    return Offers(peer)->paid_mercenary_card_list;
}

void FriendSupport(Peer& peer, const C2G_DungeonSupportCardGet& /*request*/) {
    const auto offers = Offers(peer);
    G2C_DungeonSupportCardGetAck reply;
    reply.last_gm_support_time = Rests(peer).last_gm_support_time;
    reply.gm_support_timeout_minutes = offers->gm_support_timeout_minutes;
    reply.updated_friend_card_list = Friends(peer);
    reply.gm_card_list = offers->gm_card_list;
    reply.paid_mercenary_card_list = offers->paid_mercenary_card_list;
    peer.Send(reply);
}

void EventDungeonSupport(Peer& peer, const C2G_EventDungeonSupportCardGet& /*request*/) {
    G2C_EventDungeonSupportCardGetAck reply;
    reply.updated_friend_card_list = Friends(peer);
    reply.paid_mercenary_card_list = Mercenaries(peer);
    peer.Send(reply);
}

void SecondTowerSupport(Peer& peer, const C2G_SoulTower_2_SupportCardGet& /*request*/) {
    G2C_SoulTower_2_SupportCardGetAck reply;
    reply.updated_friend_card_list = Friends(peer);
    reply.paid_mercenary_card_list = Mercenaries(peer);
    peer.Send(reply);
}

void GuildSupport(Peer& peer, const C2G_GuildFriend_SupportCardGet& /*request*/) {
    G2C_GuildFriend_SupportCardGetAck reply;
    reply.result = eGuildResult::Success;
    reply.updated_guild_friend_card_list = ShareList(GuildFriends(peer));
    reply.paid_mercenary_card_list = Mercenaries(peer);
    peer.Send(reply);
}

// The lent card as the battle needs it, with the stats of its level and enchant.
Shared<CS_SupportCardData> Lent(const CS_CardBaseShortData& card, eSUPPORTER_TYPE type, const std::string& nickname,
                                int64_t owner) {
    // The lent card starts from identity, level and enchant alone. These must be set before
    // RefreshCard, which works out the stats from them.
    CS_CardData stats;
    stats.card_idn = card.card_idn;
    stats.level = card.level;
    stats.enchant = card.enchant;
    Player::RefreshCard(stats);
    const auto lent = MakeShared<CS_SupportCardData>();
    // The assignment goes through the base class, so it fills only the part that the two card
    // types have in common. The supporter's own fields follow.
    static_cast<CS_CardBaseData&>(*lent) = stats;
    lent->support_type = type;
    lent->nickname = nickname;
    lent->player_idx = owner;
    return lent;
}

}  // namespace

// The hundredths are added up before they are applied: with running buffs of 10 and 20, a price of
// 1000 loses 300 and comes to 700, not the 720 that one discount after the other would give.
int DiscountedPrice(Peer& peer, int price, std::initializer_list<eGameBuffType> discounts) {
    // A price of zero or less is free, whatever the buffs.
    if (price < 1) return 0;
    const DateTime now = peer.GetServer().Now();
    const auto& buffs = peer.GetAccount().Section<G2C_CheckUpdateDataAck>("update_check").game_buff_list;
    float percent = 0;
    for (const eGameBuffType type : discounts) {
        // A battle kind without its own discount passes None, which must add nothing even if a
        // buff of that type is held.
        if (type == eGameBuffType::None) continue;
        // One running buff counts for each type asked for. An end time of MinValue stands for a
        // buff without an end; one that ends exactly now no longer counts.
        const auto buff = OrEmpty(buffs).Find([&](const Shared<CS_GameBuffData>& each) {
            return each->buff_type == type && (each->end_time == DateTime::MinValue() || each->end_time > now);
        });
        if (buff) percent += buff->buff_value;
    }
    // A total of zero or below leaves the price alone, so buffs can never raise it.
    if (!(percent > 0)) return price;
    const auto source = static_cast<float>(price);
    // The discount is rounded first, with halves going to the even number, and then taken off. A
    // price of 5 at 50 hundredths has a discount of 2.5, which becomes 2, so 3 is paid. A total
    // over 100 hundredths stops at 0.
    return std::max(RoundToInt(source - RoundHalfEven(source * (percent * 0.01f))), 0);
}

Shared<CS_SupportCardData> LendSupporter(Peer& peer, const Shared<CS_SupportSelectData>& choice, bool& refused,
                                         eGameBuffType mode_discount) {
    refused = false;
    if (!choice || choice->supporter_type == eSUPPORTER_TYPE::None) return nullptr;
    const DateTime now = peer.GetServer().Now();
    // From here the choice counts as refused until a case has passed its last check. Each early
    // return of null thus reports a refusal, while the return above means only that no supporter
    // was chosen.
    refused = true;
    switch (choice->supporter_type) {
        case eSUPPORTER_TYPE::Friend: {
            const auto card = OrEmpty(Friends(peer)).Find([&](const auto& each) {
                return each->friend_idx == choice->supporter_idx;
            });
            // The rest is over from the enabling moment on, that moment included.
            if (!card || card->GetEnableSupportTime(FriendRestMinutes(peer)) > now) return nullptr;
            card->last_supported_time = now;
            // A shortening earned by a video belongs to the rest it was earned in. If it were
            // kept, the new rest would be cut short too.
            card->decrease_minutes_supported_time = 0;
            refused = false;
            return Lent(*card, eSUPPORTER_TYPE::Friend, card->nickname, card->friend_idx);
        }
        case eSUPPORTER_TYPE::GM: {
            const auto offers = Offers(peer);
            G2C_DungeonSupportCardGetAck& rests = Rests(peer);
            // Only the first of the game's cards is ever lent, so the index in the choice plays no
            // part.
            const auto card = OrEmpty(offers->gm_card_list).AtOr(0);
            // Here the moment itself still refuses: last used at 12:00 with a rest of 30 minutes,
            // the card is refused at 12:30 sharp and lent just after it.
            if (!card || rests.last_gm_support_time.AddMinutes(offers->gm_support_timeout_minutes) >= now)
                return nullptr;
            rests.last_gm_support_time = now;
            refused = false;
            return Lent(*card, eSUPPORTER_TYPE::GM, card->nickname, 0);
        }
        case eSUPPORTER_TYPE::GuildFriend: {
            const auto card = GuildFriends(peer).Find(
                [&](const auto& each) { return each->guild_friend_idx == choice->supporter_idx; });
            // A lender from the guild must also have an account, since the nickname is read from
            // its state below. Without one the choice is refused and no rest begins.
            Account* owner = card ? PlayerAccount(peer.GetServer(), card->guild_friend_idx) : nullptr;
            if (!owner || card->GetEnableSupportTime(GuildFriendRestMinutes(peer)) > now) return nullptr;
            card->last_supported_time = now;
            card->decrease_minutes_supported_time = 0;
            refused = false;
            return Lent(*card, eSUPPORTER_TYPE::GuildFriend, Player(peer.GetServer(), *owner).State().nick_name,
                        card->guild_friend_idx);
        }
        case eSUPPORTER_TYPE::Mercenary: {
            const auto card = OrEmpty(Mercenaries(peer)).Find([&](const auto& each) {
                return each->mercenary_idx == choice->supporter_idx;
            });
            CS_RewardApplyData applied;
            if (!card) return nullptr;
            const int price =
                DiscountedPrice(peer, card->price_gold, {eGameBuffType::AllMercenaryDiscount, mode_discount});
            // Payment is the last check, so gold is taken only when the card is then lent.
            // `applied` goes no further than this case; StartSecondTower tells the client the gold
            // left by reading it again.
            if (!Player(peer).Pay({eREWARD_TYPE::Gold, 0, price}, applied)) return nullptr;
            refused = false;
            return Lent(*card, eSUPPORTER_TYPE::Mercenary, card->nickname, card->mercenary_idx);
        }
        default: return nullptr;
    }
}

Shared<CS_GuildFriendUpdateData> GuildFriendRest(Peer& peer, int64_t guild_friend_idx) {
    // Asking through GuildFriends renews and prunes the list first, so the index of a member who
    // has left finds nothing.
    const auto card =
        GuildFriends(peer).Find([&](const auto& each) { return each->guild_friend_idx == guild_friend_idx; });
    if (!card) return nullptr;
    const auto rest = MakeShared<CS_GuildFriendUpdateData>();
    rest->guild_friend_idx = card->guild_friend_idx;
    rest->last_supported_time = card->last_supported_time;
    rest->decrease_minutes_supported_time = card->decrease_minutes_supported_time;
    return rest;
}

void AddSupporterActions(Peer& peer, int ad_idn, const std::optional<std::string>& value,
                         SharedList<Shared<CS_AdRewardActionData>>& actions) {
    if (!actions) actions = ShareList<Shared<CS_AdRewardActionData>>();
    const auto gm = OrEmpty(Offers(peer)->gm_card_list).AtOr(0);
    // The game's card needs both its own advertisement number and the absence of a value. With a
    // value the call goes on to the friends' cards, where the number is not looked at.
    if (gm && gm->ad_idn == ad_idn && !value) {
        // The earliest possible time as the last use puts the end of the rest far in the past, so
        // LendSupporter lends the card at once.
        Rests(peer).last_gm_support_time = DateTime::MinValue();
        const auto action = MakeShared<CS_AdRewardActionData>();
        action->action_type = eAdRewardActionType::DungeonGMSupportReset;
        actions->Add(action);
        return;
    }
    if (!value) return;
    // The value must have exactly two parts: "Friend:123" names the friend with index 123. Other
    // shapes add no action.
    const List<std::string> parts = Split(*value, ':');
    if (parts.Count() != 2 || parts[0] != "Friend") return;
    // A number that cannot be read becomes 0 and is then looked up like any other index.
    const int64_t idx = TryParse<int64_t>(parts[1]).value_or(0);
    const auto card = OrEmpty(Friends(peer)).Find([&](const auto& each) { return each->friend_idx == idx; });
    if (!card) return;
    // The video ends the rest.
    card->decrease_minutes_supported_time = FriendRestMinutes(peer);
    const auto supporter = MakeShared<CS_AdRewardSupporterData>();
    supporter->supporter_type = eSUPPORTER_TYPE::Friend;
    supporter->supporter_idx = idx;
    supporter->update_decrease_minutes_supported_time = card->decrease_minutes_supported_time;
    const auto action = MakeShared<CS_AdRewardActionData>();
    action->action_type = eAdRewardActionType::FriendSupportTimeDecrease;
    action->supporter_data = supporter;
    actions->Add(action);
}

namespace {

// Each handler is registered by its function alone, so the request type in its signature is what
// ties it to a message.
const Area kArea([](Routes& routes) {
    routes.On(FriendSupport);
    routes.On(EventDungeonSupport);
    routes.On(SecondTowerSupport);
    routes.On(GuildSupport);
});

}  // namespace

}  // namespace zqd::standin
