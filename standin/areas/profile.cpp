// The account's name: the first one of a new account, and the changes paid for or demanded.

#include <algorithm>
#include <string_view>

#include "base/files.h"
#include "base/format.h"
#include "base/guards.h"
#include "base/resources.h"
#include "base/text.h"
#include "base/xml.h"
#include "battle/game_calculator.h"
#include "net/codec/describe.h"
#include "net/codec/record_json.h"
#include "net/packets/account.h"
#include "net/packets/config.h"
#include "standin/areas/guilds.h"
#include "standin/areas/nicknames.h"
#include "standin/json_posts.h"
#include "standin/player.h"
#include "standin/raid_rooms.h"
#include "standin/server.h"
#include "tables/player_text_rules.h"

namespace zqd::standin {

// A name that an account holds, in capitals.
struct HeldName : VRL::Record {
    ZQD_RECORD;
    std::string name;
    int64_t player_idx = 0;
};
ZQD_DESCRIBE_RECORD(HeldName, Record, ZQD_FIELD(name), ZQD_FIELD(player_idx));

// The names that accounts chose while each was kept in this book, which earlier runs wrote: a name is held now by the
// account whose summary names it, and the book only keeps what those runs wrote until their players change names.
struct NameBook : VRL::Record {
    ZQD_RECORD;
    List<Shared<HeldName>> names;
};
ZQD_DESCRIBE_RECORD(NameBook, Record, ZQD_FIELD(names));

namespace {

constexpr const char* kNameFile = "names.json";
constexpr const char* kCodeTexts = "Localize/common/account_GameCode.xml";

struct LoadedNames {
    NameBook book;
    bool loaded = false;
};

NameBook& NamesOf(Server& server) {
    LoadedNames& names = server.State<LoadedNames>();
    server.NoteStateRead();
    if (!std::exchange(names.loaded, true)) LoadStateFile(server, kNameFile, "", names.book);
    return names.book;
}

// The keys under which the data files name a player: an account's own name, and those of the rivals, friends, guild
// members and supporters that the stand-in shows.
constexpr std::string_view kNameKeys[] = {"nick_name",      "nickname",        "user_nickname",   "user_nick_name",
                                          "enemy_nickname", "master_nickname", "friend_nick_name"};

void AddName(std::string_view name, List<std::string>& names) {
    std::string upper = ToUpper(name);
    if (!upper.empty() && !names.Contains(upper)) names.Add(std::move(upper));
}

void GatherNames(const Json& json, List<std::string>& names) {
    const auto take = [&](const Json& name) {
        if (name.IsString()) AddName(name.AsString(), names);
    };
    if (json.IsArray()) {
        for (const Json& item : json.Items()) GatherNames(item, names);
        return;
    }
    if (!json.IsObject()) return;
    for (const auto& [key, value] : json.Members()) {
        if (std::ranges::find(kNameKeys, key) != std::end(kNameKeys)) take(value);
        // The hall of fame's rankers, who hold a name and a guild's.
        if (key == "rankers")
            for (const Json& ranker : value.Items()) take(ranker["name"]);
        GatherNames(value, names);
    }
}

// The names that the sample players hold, in capitals: those of the sample accounts and of every player whom the
// stand-in shows, the raid rooms' companions among them. Nobody else may take them.
struct SampleNameList {
    List<std::string> names;
    bool read = false;
};

const List<std::string>& SampleNames(Server& server) {
    SampleNameList& samples = server.State<SampleNameList>();
    if (std::exchange(samples.read, true)) return samples.names;
    const std::string folder = server.Data().Folder();
    for (const std::string& path : ListFiles(folder, Recursive::Yes)) {
        if (!EndsWith(path, ".json")) continue;
        std::string_view name = std::string_view(path).substr(folder.size());
        while (name.starts_with('/')) name.remove_prefix(1);
        name.remove_suffix(std::string_view(".json").size());
        GatherNames(server.Data().Find(std::string(name)), samples.names);
    }
    for (const RaidCompanion& companion : kRaidCompanions) AddName(companion.nickname, samples.names);
    return samples.names;
}

}  // namespace

bool IsNameHeld(Server& server, const std::string& name, int64_t player_idx) {
    const std::string wanted = ToUpper(name);
    if (NamesOf(server).names.Exists(
            [&](const auto& held) { return held->name == wanted && held->player_idx != player_idx; })) {
        return true;
    }
    // By the summaries alone: the players who hold the name, by their numbers.
    Accounts& accounts = server.GetAccounts();
    const auto& by_name = accounts.SummaryValues("nick_name");
    const auto holders = by_name.find(Json(wanted).ToString());
    if (holders == by_name.end()) return false;
    return std::ranges::any_of(holders->second, [&](const std::string& holder) {
        const Json* number = accounts.CurrentSummaryField(holder, "player_idx");
        return number && *number != Json(player_idx);
    });
}

void HoldName(Server& server, Account& account) {
    server.GetAccounts().NoteChanged(account);
    const int64_t player_idx = Player(server, account).State().player_idx;
    NameBook& book = NamesOf(server);
    if (book.names.RemoveAll([&](const auto& held) { return held->player_idx == player_idx; }) > 0)
        SaveStateFile(server, kNameFile, book);
}

std::string FreshName(Server& server, int64_t player_idx) {
    for (int64_t number = player_idx % 1'000'000;; number = (number + 1) % 1'000'000) {
        const std::string name = Format("Player{0:D6}", number);
        if (!IsNameHeld(server, name, player_idx)) return name;
    }
}

namespace {

// The symbols that no name may hold, from the client's code texts, which every language shares.
const std::string& ForbiddenNameSymbols() {
    static const std::string symbols = XmlDocument::Parse(Resources::LoadText(kCodeTexts).value())
                                           .SelectSingleNode("DataList/CODETEXT/Text[@id='CHECKSYMBOLS']")
                                           .InnerText();
    return symbols;
}

G2C_NicknameCreateAck Refusal(const C2G_NicknameCreate& request, const G2C_AccountLoginAck& state,
                              std::string message) {
    G2C_NicknameCreateAck reply;
    reply.create_type = request.create_type;
    reply.error_message = std::move(message);
    reply.changed_count = state.nick_name_changed_count;
    reply.last_changed_time = state.nick_name_changed_lasttime;
    return reply;
}

// What stands against the request, or nothing.
std::optional<std::string> FaultOf(Server& server, const C2G_NicknameCreate& request, Player& player,
                                   CS_RewardApplyData& applied, DateTime now) {
    const G2C_AccountLoginAck& state = player.State();
    const CS_GameConfig_NicknameConfig& config = *player.Config().game_config->nickname_config;
    const int length = Utf16Length(request.user_nickname);
    if (length < config.nickname_length_min || length > config.nickname_length_max)
        return "That name is too short or too long.";
    // The client's own text for the fault.
    if (!IsPlainPlayerText(request.user_nickname) ||
        !IsNameAllowed(request.user_nickname, ForbiddenNameSymbols(), player.AppConfig()))
        return "POPUP_Nickname_ErrorCharInvalid";
    const std::string wanted = ToUpper(request.user_nickname);
    if (wanted != ToUpper(state.nick_name) &&
        (SampleNames(server).Contains(wanted) || IsNameHeld(server, wanted, state.player_idx))) {
        return "Another player has that name.";
    }

    switch (request.create_type) {
        case eNICKNAME_CREATE_TYPE::Create:
            if (!HasAnyFlag(state.has_flags, eLOGIN_HAS_FLAG::NicknameCreate))
                return "This account has a name already.";
            return {};
        case eNICKNAME_CREATE_TYPE::ChangeForced:
            if (!HasAnyFlag(player.PostState().login_post_has_flag, eLOGINPOST_HAS_FLAG::NicknameChangeForced))
                return "This account may keep its name.";
            return {};
        case eNICKNAME_CREATE_TYPE::ChangeByPoint:
        case eNICKNAME_CREATE_TYPE::ChangeByGameItem: break;
        default: return "That is no way to name an account.";
    }
    if (config.change_count_max >= 1 && state.nick_name_changed_count >= config.change_count_max)
        return "This name cannot be changed again.";
    if (config.change_timeout_days >= 1 && state.nick_name_changed_lasttime != DateTime::MinValue() &&
        (now.Date() - state.nick_name_changed_lasttime.Date()).Days() < config.change_timeout_days) {
        return "The name was changed too recently.";
    }
    if (request.create_type == eNICKNAME_CREATE_TYPE::ChangeByGameItem) {
        if (!player.Pay({eREWARD_TYPE::GameItem, request.selected_gameitem_idn, 1}, applied))
            return "The name change item is missing.";
        return {};
    }
    const CS_Point& price = *config.change_cost_point;
    const CS_RewardData cost(GameCalculator::Point2Reward(price.point_type), 0, price.point);
    if (!player.Pay(cost, applied, ePointMixDisableContents::NicknameChange))
        return "Not enough to pay for the change.";
    return {};
}

void Rename(Peer& peer, const C2G_NicknameCreate& request) {
    Player player(peer);
    G2C_AccountLoginAck& state = player.State();
    const DateTime now = peer.GetServer().Now();
    const auto applied = MakeShared<CS_RewardApplyData>();
    if (const std::optional<std::string> fault = FaultOf(peer.GetServer(), request, player, *applied, now)) {
        peer.Send(Refusal(request, state, *fault));
        return;
    }

    state.nick_name = request.user_nickname;
    HoldName(peer.GetServer(), peer.GetAccount());
    RenameInGuilds(peer);
    if (request.create_type == eNICKNAME_CREATE_TYPE::Create) {
        state.has_flags &= ~eLOGIN_HAS_FLAG::NicknameCreate;
    } else {
        ++state.nick_name_changed_count;
        state.nick_name_changed_lasttime = now;
    }
    if (request.create_type == eNICKNAME_CREATE_TYPE::ChangeForced)
        player.PostState().login_post_has_flag &= ~eLOGINPOST_HAS_FLAG::NicknameChangeForced;

    G2C_NicknameCreateAck reply;
    reply.is_success = true;
    reply.create_type = request.create_type;
    reply.changed_count = state.nick_name_changed_count;
    reply.last_changed_time = state.nick_name_changed_lasttime;
    reply.success_data = MakeShared<_P_NicknameSuccessData>();
    reply.success_data->apply_nickname = state.nick_name;
    reply.success_data->reward_apply_data = applied;
    peer.Send(reply);
}

const Area kArea([](Routes& routes) { routes.On(Rename); });

}  // namespace
}  // namespace zqd::standin
