/*
 * Keeps an account's player up to date and answers questions about it: login replies, experience
 * and levels, and who is signed in under a player number. A Player holds references into two
 * sections of its account, so its changes land in the account at once and it can be made anew for
 * every request. Its constructor first loads the configuration shared across the server, then
 * fills in an account that has no player number yet. Experience runs from GainExp through the
 * cards to the account, and RefreshCard brings a card's bounds and stats in line with its level.
 * The free functions at the end find connections and accounts by number and keep the time of the
 * last sign-off.
 */
#include "standin/player.h"
#include "net/packets/mission.h"
#include "standin/areas/attendance.h"
#include "standin/areas/quest_progress.h"

#include "base/checked.h"
#include "base/format.h"
#include "base/shared_list.h"
#include "battle/game_calculator.h"
#include "net/codec/describe.h"
#include "net/packets/card.h"
#include "net/packets/config.h"
#include "net/packets/currency.h"
#include "net/packets/lookup.h"
#include "standin/accounts.h"
#include "standin/peer.h"
#include "standin/served_tables.h"
#include "standin/server.h"
#include "tables/account_level_info.h"
#include "tables/card_info.h"
#include "tables/card_level_exp_info.h"
#include "tables/card_piece_info.h"

namespace zqd::standin {

namespace {

// Held once per server as its state; a set `login` also tells LoadWorld that the loading is done.
struct SharedConfig {
    Shared<G2C_AccountLoginAck> login;
    Shared<G2C_AccountLoginPostNotify> login_post;
};

// A stand-in inside a test's process may find the tables loaded or not.
void LoadWorld(Server& server) {
    SharedConfig& config = server.State<SharedConfig>();
    if (config.login) return;
    // The tables belong to the process, not to one server, so they are loaded only while they are
    // empty.
    if (CardInfoManager::Instance().Count() == 0) ServedTables::LoadBundled();
    config = {server.Data().Load<G2C_AccountLoginAck>("login"),
              server.Data().Load<G2C_AccountLoginPostNotify>("login_post")};
    // Must be set before a card's stats are worked out: the constructor runs LoadWorld before
    // CompleteSample, which refreshes the cards through this same calculator.
    GameCalculator::Instance().g_CS_CARD_CONFIG = config.login->card_config;
}

// The same in every run.
int64_t NumberOf(const std::string& name) {
    // Unsigned arithmetic wraps on long names, and the cast gives bytes above 127 the same value
    // whether char is signed or not. The result lies from 10,000,000 to 99,999,999: "a" gives
    // 10,000,097 and "ab" gives 97 * 131 + 98 = 12,805, so 10,012,805. Two names can share a
    // number.
    uint32_t hash = 0;
    for (const char character : name) hash = hash * 131 + static_cast<uint8_t>(character);
    return 10'000'000 + hash % 90'000'000;
}

// The total experience at which a card of that grade leaves the level, counted from the card's
// beginning and not from the level's. A level without a row gives 0.
int CardExpAtEndOf(int level, int card_idn) {
    const auto row =
        CardLevelExpInfoManager::Instance().GetInfoByLevel(level, CardInfoManager::Instance().GetCardGrade(card_idn));
    return row ? row->Exp : 0;
}

// When the account's player was last seen signed in.
struct Presence : VRL::Record {
    ZQD_RECORD;
    DateTime last_seen;
};
ZQD_DESCRIBE_RECORD(Presence, Record, ZQD_FIELD(last_seen));

}  // namespace

// Throws BadRequest through GetAccount while the connection has no account.
Player::Player(Peer& peer) : Player(peer.GetServer(), peer.GetAccount()) {}

Player::Player(Server& server, Account& account)
    : server_(server),
      account_(account),
      state_(account.Section<G2C_AccountLoginAck>("login")),
      post_state_(account.Section<G2C_AccountLoginPostNotify>("login_post")) {
    LoadWorld(server);
    // NumberOf never gives 0, so an account is completed once and keeps its number afterwards.
    if (state_.player_idx == 0) CompleteSample(account);
}

// A sample account leaves out what follows from its name and from the tables.
void Player::CompleteSample(const Account& account) {
    state_.player_idx = NumberOf(account.Name());
    state_.player_idx_code = Format("{0:X8}", state_.player_idx);
    // SetLevel writes the SP maximum through this pointer, so it has to exist first.
    if (!state_.point_data) state_.point_data = MakeShared<P_AccountPointData>();
    SetLevel(std::max<int>(state_.level, 1));
    for (const Shared<CS_CardData>& card : state_.card_data_list) {
        card->maked_card_time = state_.player_create_time;
        // Goes over a copy of the list, so the card's own may change meanwhile. This comes before
        // RefreshCard, whose stats depend on the equipment.
        for (const auto& worn : List(OrEmpty(card->equipment_list))) card->UpdateEquipmentExpand(worn, false);
        RefreshCard(*card);
    }
    for (const Shared<CS_CardPieceData>& pieces : state_.card_piece_list) {
        pieces->product_piece_count = CardInfoManager::Instance().GetInfoByIntKey(pieces->card_idn)->CPMake;
    }
}

const G2C_AccountLoginAck& Player::Config() const {
    return *server_.State<SharedConfig>().login;
}

const G2C_AccountLoginAck& LoginConfig(Server& server) {
    LoadWorld(server);
    return *server.State<SharedConfig>().login;
}

const CS_AppConfig& Player::AppConfig() const {
    // Static, so that the reference returned stays valid after the call.
    static const CS_AppConfig kNone;
    const Shared<CS_AppConfig>& config = Config().app_config;
    return config ? *config : kNone;
}

const G2C_AccountLoginPostNotify& Player::PostConfig() const {
    return *server_.State<SharedConfig>().login_post;
}

G2C_AccountLoginAck Player::LoginReply() {
    // Recharging writes into the account, so it comes before the copy that is sent.
    for (const Shared<CS_PointChargeConfig>& rule : Config().point_charge_config_list) Recharge(rule->point_type);
    G2C_AccountLoginAck reply = state_;
    server_.Data().Load("login", reply);
    // Set after the load, so that nothing in the shared data replaces it.
    reply.server_time = server_.Now();
    return reply;
}

void Player::MarkAtLogin(eLOGIN_HAS_FLAG mark, bool waits) const {
    // Changes the account although the method is const, since `state_` is a reference. The mark
    // stays until a call with `waits` false; other marks are untouched.
    state_.has_flags = waits ? state_.has_flags | mark : state_.has_flags & ~mark;
}

G2C_AccountLoginPostNotify Player::LoginPost() const {
    // Works on the account's own record before the copy, so that what it changes is kept as well
    // as sent.
    if (post_state_.attendance_data) RollAttendance(*post_state_.attendance_data, server_.Now());
    G2C_AccountLoginPostNotify post = post_state_;
    server_.Data().Load("login_post", post);
    // An account that enables only some inventory tabs keeps its own choice over the shared one.
    if (post_state_.inventory_ui_top_flags != eInventoryUI_Top::None)
        post.inventory_ui_top_flags = post_state_.inventory_ui_top_flags;
    post.locked_content_list = AccountLevelInfoManager::Instance().GetUnlockContentList();
    return post;
}

// The table must have a row for the level and, above level 1, for the one before. Rows hold
// running totals: with 100 for level 1 and 250 for level 2, level 2 runs from 100 to 250.
// Experience of 40 is raised to 100, while 290 stays, which lets GainExp climb several levels with
// what is left over.
void Player::SetLevel(int level) {
    const AccountLevelInfoManager& levels = AccountLevelInfoManager::Instance();
    const Shared<AccountLevelInfo> row = levels.GetInfoByIntKey(level);
    state_.level = Narrow<int16_t>(level);
    state_.level_begin_exp = level > 1 ? levels.GetInfoByIntKey(level - 1)->Exp : 0;
    state_.level_next_exp = row->Exp;
    state_.exp = std::max(state_.exp, state_.level_begin_exp);
    state_.point_data->sp_max = row->MaxSP;
}

Shared<CS_ExpData> Player::GainExp(int account_exp, const List<int>& card_idns, int card_exp) {
    const auto result = MakeShared<CS_ExpData>();
    // Before the account's own: the cards earn at the level that the account fought at.
    for (const int card_idn : card_idns) {
        // A card that is not owned is passed over, and one named twice earns twice.
        const Shared<CS_CardData> card = FindCard(card_idn);
        if (card && card_exp > 0) GainCardExp(card, card_exp, *result);
    }

    const int level_max = Config().game_config->account_level_max;
    const int old_level = state_.level;
    // The sum stops at the type's limit instead of overflowing. With level ends at 100, 250 and
    // 400, a level 1 account with 90 that gains 200 has 290, and the loop takes it to level 3.
    state_.exp = SaturatingAdd(state_.exp, account_exp);
    while (state_.level < level_max && state_.exp >= state_.level_next_exp) SetLevel(state_.level + 1);
    // The top level gathers nothing: if level 3 were the top in that example, 290 would fall back
    // to 250.
    if (state_.level == level_max) state_.exp = state_.level_begin_exp;

    // The amount offered, even where the top level dropped it; `account_exp` is the resulting
    // total.
    result->reward_exp = account_exp;
    result->account_exp = state_.exp;
    if (state_.level > old_level) {
        CountDeed(server_, account_, Deed::Holdings);
        P_AccountPointData& points = *state_.point_data;
        // Fills the SP but takes none away: 130 stays 130 when the new maximum is 120.
        points.sp = std::max(points.sp, points.sp_max);
        const auto level = result->account_level_data = MakeShared<CS_AccountLevelData>();
        level->account_level = state_.level;
        level->account_level_begin_exp = state_.level_begin_exp;
        level->account_level_next_exp = state_.level_next_exp;
        level->update_sp_by_levelup = points.sp;
        level->update_maxsp_by_levelup = points.sp_max;
    }
    return result;
}

// Cards held to the account's level stop one point short of its end.
int Player::CardExpCap(const CS_CardData& card) const {
    const CS_CardConfig& config = *Config().card_config;
    const bool held = HasAnyFlag(config.has_flags, eCARD_CONFIG_HAS_FLAGS::LevelMaxAccountMax);
    // If level 5 ends at 1000, an account at level 5 caps its cards at 999; reaching 1000 would
    // make them level 6.
    if (held && state_.level < config.card_level_max) return CardExpAtEndOf(state_.level, card.card_idn) - 1;
    // The end of the level before the last is the total at which the last one begins, so a card
    // can reach the top level but gather nothing within it.
    return CardExpAtEndOf(config.card_level_max - 1, card.card_idn);
}

// Adds up to the cap, then raises the level as often as the total allows. With a cap of 999, a
// card at 950 that gains 100 ends at 999, and one already at 1200 stays there. The card passed in
// is changed itself.
void Player::GainCardExp(const Shared<CS_CardData>& card, int exp, CS_ExpData& result) const {
    const int level_max = Config().card_config->card_level_max;
    const int old_level = card->level;
    // A card already above the cap keeps what it has.
    card->exp = std::max(card->exp, std::min(SaturatingAdd(card->exp, exp), CardExpCap(*card)));
    while (card->level < level_max && card->exp >= CardExpAtEndOf(card->level, card->card_idn)) ++card->level;
    RefreshCard(*card);

    const auto total = MakeShared<CS_CardExpData>();
    total->card_idn = card->card_idn;
    total->exp = card->exp;
    AddToList(result.card_exp_list, total);
    // Lists the card itself and not a copy, and only when its level rose.
    if (card->level > old_level) AddToList(result.update_card_list, card);
}

Shared<CS_CardExpData_Level> Player::PreviewCardExp(const CS_CardData& card, int exp) const {
    // The real gain runs on a copy, so the preview obeys the same cap and level steps.
    const auto copy = MakeShared<CS_CardData>(card);
    CS_ExpData unused;
    GainCardExp(copy, exp, unused);
    const auto preview = MakeShared<CS_CardExpData_Level>();
    preview->card_idn = copy->card_idn;
    preview->exp = copy->exp;
    preview->level = copy->level;
    preview->level_prev_exp = copy->level_prev_exp;
    preview->level_next_exp = copy->level_next_exp;
    return preview;
}

Shared<CS_CardData> Player::FindCard(int card_idn) const {
    // Gives the account's own card, so changes to it are kept; null when it is not owned.
    return FirstWith(state_.card_data_list, &CS_CardData::card_idn, card_idn);
}

void Player::NotifyOtherPoints(Peer& peer, const CS_RewardApplyData& applied) const {
    for (const Shared<CS_Point>& point : OrEmpty(applied.update_point_list)) {
        if (point->point_type == ePOINT_TYPE::Gold) continue;
        // A notice holds a single currency, so each one gets its own packet.
        G2C_PointUpdateNotify notice;
        notice.point_type = point->point_type;
        notice.update_point = point->point;
        notice.last_charge_time = LastChargeTime(point->point_type);
        peer.Send(notice);
    }
}

void Player::RefreshCard(CS_CardData& card) {
    card.level_prev_exp = CardExpAtEndOf(card.level - 1, card.card_idn);
    card.level_next_exp = CardExpAtEndOf(card.level, card.card_idn);
    // The level is taken as given and the experience follows it: a card set to level 3 with 0
    // experience gets the total at which level 2 ends.
    card.exp = std::max(card.exp, card.level_prev_exp);
    // An enchant level holds at least the points that reach it.
    if (card.enchant > 0) {
        const int grade = CardInfoManager::Instance().GetCardGrade(card.card_idn);
        if (const auto reached = CardPieceInfoManager::Instance().GetPieceGradeInfo(card.enchant, grade))
            card.enchant_exp = std::max(card.enchant_exp, reached->CardPiece);
    }
    // Comes last, when level, experience and enchant points agree.
    GameCalculator::Instance().CalcCardAbility(card);
}

List<Peer*> SignedInPlayers(Server& server) {
    return server.SignedInPeers();
}

namespace {

// The number of a connection's player, and the account that it is of.
struct KnownNumber {
    const Account* account = nullptr;
    int64_t player_idx = 0;
};

}  // namespace

int64_t PlayerNumber(Peer& peer) {
    KnownNumber& known = peer.State<KnownNumber>();
    // A fresh entry has a null account and never matches, so the first call reads the number. A
    // connection given another account reads it again.
    if (known.account != &peer.GetAccount()) known = {&peer.GetAccount(), Player(peer).State().player_idx};
    return known.player_idx;
}

// The accounts of that number, as their summaries have it: a player signed in has been used in this run.
Peer* SignedIn(Server& server, int64_t player_idx) {
    Accounts& accounts = server.GetAccounts();
    const auto& numbers = accounts.SummaryValues("player_idx");
    // The summary is keyed by the JSON text of the value, hence the conversion.
    const auto names = numbers.find(Json(player_idx).ToString());
    if (names == numbers.end()) return nullptr;
    Peer* first = nullptr;
    for (const std::string& name : names->second) {
        const Account* account = accounts.Used(name);
        Peer* peer = account ? SignedIn(server, *account) : nullptr;
        // Where several accounts share the number, the connection made earliest wins.
        if (peer && (!first || peer->SocketIndex() < first->SocketIndex())) first = peer;
    }
    return first;
}

Peer* SignedIn(Server& server, const Account& account) {
    const List<Peer*> peers = server.SignedInTo(account);
    return peers.IsEmpty() ? nullptr : peers[0];
}

std::optional<DateTime> LastSeen(Server& server, Account& account) {
    // Asked first, because the kept date is that of an earlier sign-off while the player is on.
    if (SignedIn(server, account)) return server.Now();
    return LastSignedOff(account);
}

std::optional<DateTime> LastSignedOff(Account& account) {
    // Tells a player without a kept date from one whose date would be the default.
    if (!account.HasBegun("presence")) return std::nullopt;
    return account.Section<Presence>("presence").last_seen;
}

void NoteSignedOff(Peer& peer) {
    // Content connections do not count as being seen, and the account is checked before
    // GetAccount, which would throw.
    if (peer.Kind() != ServerKind::Game || !peer.HasAccount()) return;
    peer.GetAccount().Section<Presence>("presence").last_seen = peer.GetServer().Now();
}

Account* PlayerAccount(Server& server, int64_t player_idx) {
    // A signed-in player goes first, so that among accounts sharing a number the one in play is
    // chosen.
    if (Peer* peer = SignedIn(server, player_idx)) return &peer->GetAccount();
    return server.GetAccounts().FirstWithSummary("player_idx", player_idx);
}

}  // namespace zqd::standin
