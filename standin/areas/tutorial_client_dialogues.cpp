// The client tutorials that accounts begin with: the command "client-dialogues FLAGS [PENDING]" chooses, for the
// accounts that sign in for the first time from then on, the introductions they have seen and the client tutorials
// still waiting for them, each a set of names joined by ",".

#include "base/enum.h"
#include "base/text.h"
#include "net/codec/describe.h"
#include "net/packets/account_login.h"
#include "standin/player.h"
#include "standin/server.h"

namespace zqd::standin {

// Whether the account's first login has taken the chosen client tutorials.
struct ClientDialogueAccountState : VRL::Record {
    ZQD_RECORD;
    bool applied = false;
};

ZQD_DESCRIBE_RECORD(ClientDialogueAccountState, Record, ZQD_FIELD(applied));

namespace {

struct ClientDialogueStart {
    std::optional<eClientDialogueFlagV2> flags;
    eClientDialogueType pending = eClientDialogueType::None;
};

template <class Flags>
Flags ParseNames(const std::string& text) {
    const std::optional<Flags> parsed = ParseEnum<Flags>(text);
    if (!parsed) throw Error(text + " names no " + TypeName(typeid(Flags)));
    return *parsed;
}

std::string ChooseClientDialogues(Server& server, const std::string& line) {
    const List<std::string> words = Split(Trim(line), ' ');
    if (words.IsEmpty() || words.Count() > 2) throw Error("client-dialogues takes FLAGS and, if any, PENDING");
    ClientDialogueStart& start = server.State<ClientDialogueStart>();
    start.flags = ParseNames<eClientDialogueFlagV2>(words[0]);
    start.pending = words.Count() > 1 ? ParseNames<eClientDialogueType>(words[1]) : eClientDialogueType::None;
    return {};
}

void OnLogin(Peer& peer) {
    ClientDialogueAccountState& record = peer.GetAccount().Section<ClientDialogueAccountState>("client_dialogues");
    const ClientDialogueStart& start = peer.GetServer().State<ClientDialogueStart>();
    if (record.applied || !start.flags) return;
    record.applied = true;
    Shared<CS_PlayerSaveData>& saved = Player(peer).PostState().player_save_data;
    if (!saved) saved = MakeShared<CS_PlayerSaveData>();
    saved->client_dialogue_flags_v2 = *start.flags;
    saved->client_dialogues = start.pending;
}

const Area kArea([](Routes& routes) {
    routes.on_login.push_back(OnLogin);
    routes.commands["client-dialogues"] = ChooseClientDialogues;
});

}  // namespace

}  // namespace zqd::standin
