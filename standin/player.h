#pragma once

#include <optional>

#include "net/packets/account_login.h"
#include "net/packets/card_data.h"
#include "net/packets/common.h"
#include "net/packets/currency_enums.h"
#include "net/packets/reward.h"

namespace zqd::standin {

class Account;
class Peer;
class Server;

// What an account owns, and the changes to it that many areas make. Make one anew in each handler. Every change is
// also written, as a new total, into the `applied` record that the reply carries.
//
//     Player player(peer);
//     if (!player.Pay({eREWARD_TYPE::Gold, 0, 500}, *reply.reward_apply_data)) return Refuse(peer);
//     reply.real_reward_list = player.Grant(product->rewards, *reply.reward_apply_data);
class Player {
public:
    using Rewards = List<Shared<CS_RewardData>>;

    explicit Player(Peer& peer);
    Player(Server& server, Account& account);

    // The account's share of the two login packets, which are its sections "login" and "login_post".
    G2C_AccountLoginAck& State() const { return state_; }
    G2C_AccountLoginPostNotify& PostState() const { return post_state_; }
    // The configuration that all accounts share: "login.json" and "login_post.json".
    const G2C_AccountLoginAck& Config() const;
    const G2C_AccountLoginPostNotify& PostConfig() const;
    // The application settings of "login.json", or empty ones.
    const CS_AppConfig& AppConfig() const;
    // Both together, ready to send but for what belongs to the connection.
    G2C_AccountLoginAck LoginReply();
    G2C_AccountLoginPostNotify LoginPost() const;
    // Sets or clears a mark of the login reply that tells the client what waits for the player before it has asked.
    void MarkAtLogin(eLOGIN_HAS_FLAG mark, bool waits) const;

    // Whether the account keeps an amount of that currency.
    bool HasCurrency(ePOINT_TYPE type) const;
    int Point(ePOINT_TYPE type) const;
    // The smallest date for a currency that does not recharge.
    DateTime LastChargeTime(ePOINT_TYPE type) const;
    // Adds what the time since the last recharge has earned.
    void Recharge(ePOINT_TYPE type);

    // The daily counter of that type, begun when the account has none, with its count of today and checked now.
    Shared<CS_DailyCountCheckData> DailyCounter(eDailyCountCheckType type, DateTime now);

    int Count(eREWARD_TYPE type, int value) const;
    // All or nothing. For a request that names its `contents`, other currencies make up for a lack as configured.
    bool Pay(const CS_RewardData& cost, CS_RewardApplyData& applied,
             std::optional<ePointMixDisableContents> contents = {});
    // Answers what was really given: a reward by grade becomes one of that grade. A card that is owned turns into
    // pieces.
    Shared<CS_RewardData> Grant(const CS_RewardData& reward, CS_RewardApplyData& applied);
    SharedList<Shared<CS_RewardData>> Grant(const Rewards& rewards, CS_RewardApplyData& applied);
    // Gives the account and each of the cards their experience, the cards within the card configuration's cap. A new
    // account level fills the SP.
    Shared<CS_ExpData> GainExp(int account_exp, const List<int>& card_idns = {}, int card_exp = 0);

    Shared<CS_CardData> FindCard(int card_idn) const;
    // Sends the new totals of the currencies other than gold that a payment changed, for a reply that carries only
    // the gold.
    void NotifyOtherPoints(Peer& peer, const CS_RewardApplyData& applied) const;
    // Where that experience would bring the card, which keeps its own.
    Shared<CS_CardExpData_Level> PreviewCardExp(const CS_CardData& card, int exp) const;
    // Works out a card's experience bounds and stats after a change of its level, enchant or equipment.
    static void RefreshCard(CS_CardData& card);
    // Puts the account at the start of that level, with the level's SP at most.
    void SetLevel(int level);

private:
    struct Purse;

    void CompleteSample(const Account& account);
    void GainCardExp(const Shared<CS_CardData>& card, int exp, CS_ExpData& result) const;
    int CardExpCap(const CS_CardData& card) const;
    std::optional<Purse> FindPurse(ePOINT_TYPE type) const;
    Purse PurseOf(ePOINT_TYPE type) const;
    bool PayMixed(const CS_RewardData& cost, ePointMixDisableContents contents, CS_RewardApplyData& applied);
    Shared<CS_RewardData> Resolve(const CS_RewardData& reward) const;
    void Add(eREWARD_TYPE type, int value, int count, CS_RewardApplyData& applied);
    void Tally(eREWARD_TYPE type, int count);
    void SetPoint(ePOINT_TYPE type, int total, CS_RewardApplyData& applied);
    void SetPieces(int card_idn, int total, CS_RewardApplyData& applied);
    void AddCard(int card_idn, CS_RewardApplyData& applied);

    Server& server_;
    Account& account_;
    G2C_AccountLoginAck& state_;
    G2C_AccountLoginPostNotify& post_state_;
};

// The cost of that play in the named currency, from a list by priority; none when the list has no such price.
std::optional<CS_RewardData> PriceOf(const List<Shared<CS_PriorityRequireItemData>>& list, eREWARD_TYPE type,
                                     int play_count);

// The configuration that all accounts share, as Player::Config has it.
const G2C_AccountLoginAck& LoginConfig(Server& server);

// The number of the connection's player, kept with the connection once read: a look-up among the players signed in
// asks for none of their accounts, so that no answer waits for a write of another player's account that it does not
// tell of.
int64_t PlayerNumber(Peer& peer);
// The game connections on which a player is signed in, in the order they connected.
List<Peer*> SignedInPlayers(Server& server);
// The game connection of the player with that number, or of that account, while it is signed in; else null.
Peer* SignedIn(Server& server, int64_t player_idx);
Peer* SignedIn(Server& server, const Account& account);
// When the player was last signed in: now while it is, else when its last game connection ended; none for a player
// not seen since it began to be kept.
std::optional<DateTime> LastSeen(Server& server, Account& account);
// When its last game connection ended, signed in now or not; none for a player not seen since it began to be kept.
std::optional<DateTime> LastSignedOff(Account& account);
// Keeps the end of a signed-in game connection as its player's last sight.
void NoteSignedOff(Peer& peer);
// The account of the player with that number among those of this run and those that earlier runs kept, signed in or
// away; null for none, such as a player that the samples make up.
Account* PlayerAccount(Server& server, int64_t player_idx);

}  // namespace zqd::standin
