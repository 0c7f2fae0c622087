// The tutorials that the server counts: each account's last step of every forced dialogue, the client tutorials it
// keeps for the client, and the rewards that some steps bring. A new account is new at its first login only; the
// command "tutorial" chooses the level and the steps at which the accounts that begin from then on start.

#include <algorithm>

#include "base/parse.h"
#include "base/text.h"
#include "net/codec/describe.h"
#include "net/packets/account.h"
#include "net/packets/account_login.h"
#include "net/packets/config.h"
#include "standin/player.h"
#include "standin/server.h"

namespace zqd::standin {

// What a step of a forced dialogue hands out when it is reached.
struct TutorialStepReward : VRL::Record {
    ZQD_RECORD;
    eFORCED_DIALOGUE_TYPE dialogue_type{};
    int32_t complete_step = 0;
    List<Shared<CS_RewardData>> rewards;
};

struct TutorialRewardsFile : VRL::Record {
    ZQD_RECORD;
    List<Shared<TutorialStepReward>> step_rewards;
};

// Whether the account has logged in before: only its first login tells the client that it is new.
struct TutorialAccountState : VRL::Record {
    ZQD_RECORD;
    bool signed_in = false;
};

ZQD_DESCRIBE_RECORD(TutorialStepReward, Record, ZQD_FIELD(dialogue_type), ZQD_FIELD(complete_step), ZQD_FIELD(rewards));
ZQD_DESCRIBE_RECORD(TutorialRewardsFile, Record, ZQD_FIELD(step_rewards));
ZQD_DESCRIBE_RECORD(TutorialAccountState, Record, ZQD_FIELD(signed_in));

namespace {

using Forced = eFORCED_DIALOGUE_TYPE;

// Where accounts that begin from now on start; nothing set leaves them as their sample has them.
struct TutorialStart {
    std::optional<int> level;
    std::map<Forced, int> steps;
    bool every_tutorial_done = false;

    bool IsEmpty() const { return !level && steps.empty() && !every_tutorial_done; }
};

int CompleteStep(const Player& player, Forced type) {
    const Shared<CS_GameConfig>& config = player.Config().game_config;
    return config ? config->GetForcedDialogueCompleteStep(type) : 0;
}

void SetStep(G2C_AccountLoginPostNotify& post, Forced type, int step) {
    List<Shared<CS_ForcedDialogueData>>& list = post.forced_dialogue_list;
    const auto found =
        list.Find([&](const Shared<CS_ForcedDialogueData>& each) { return each && each->dialogue_type == type; });
    if (found) {
        found->last_step = step;
    } else {
        list.Add(MakeShared<CS_ForcedDialogueData>(type, step));
    }
}

int StepOf(const G2C_AccountLoginPostNotify& post, Forced type) {
    const auto found = post.forced_dialogue_list.Find(
        [&](const Shared<CS_ForcedDialogueData>& each) { return each && each->dialogue_type == type; });
    return found ? found->last_step : 0;
}

// An account at a start of its own has passed the opening, unless its first tutorial has not begun.
void ApplyStart(Player& player, const TutorialStart& start) {
    G2C_AccountLoginAck& state = player.State();
    G2C_AccountLoginPostNotify& post = player.PostState();
    if (start.level) player.SetLevel(*start.level);
    if (start.every_tutorial_done) {
        for (const Forced type : EnumValues<Forced>()) {
            if (type != Forced::None) SetStep(post, type, CompleteStep(player, type));
        }
    }
    for (const auto& [type, step] : start.steps) SetStep(post, type, step);
    if (StepOf(post, Forced::BasicGuide) > 0) state.has_flags &= ~eLOGIN_HAS_FLAG::IsNew;
}

// The first login of an account may come at a start of its own; every later one finds the account no longer new.
void OnLogin(Peer& peer) {
    Player player(peer);
    TutorialAccountState& record = peer.GetAccount().Section<TutorialAccountState>("tutorial");
    if (record.signed_in) {
        player.State().has_flags &= ~eLOGIN_HAS_FLAG::IsNew;
        return;
    }
    record.signed_in = true;
    const TutorialStart& start = peer.GetServer().State<TutorialStart>();
    if (!start.IsEmpty()) ApplyStart(player, start);
}

List<Shared<CS_RewardData>> RewardsOf(Server& server, Forced type, int step) {
    const Shared<TutorialRewardsFile> file = server.Data().Load<TutorialRewardsFile>("tutorials");
    const auto found = file->step_rewards.Find([&](const Shared<TutorialStepReward>& each) {
        return each && each->dialogue_type == type && each->complete_step == step;
    });
    return found ? found->rewards : List<Shared<CS_RewardData>>();
}

// A step is kept as the account's last, also one that goes back; what it reaches for the first time brings its rewards.
void CompleteStepOf(Peer& peer, const C2G_ForcedDialogueCompleteStep& request) {
    Player player(peer);
    G2C_AccountLoginPostNotify& post = player.PostState();
    const int before = StepOf(post, request.dialogue_type);
    SetStep(post, request.dialogue_type, request.complete_step);

    G2C_ForcedDialogueCompleteStepAck reply;
    reply.dialogue_type = request.dialogue_type;
    reply.complete_step = request.complete_step;
    const List<Shared<CS_RewardData>> rewards =
        request.complete_step > before ? RewardsOf(peer.GetServer(), request.dialogue_type, request.complete_step)
                                       : List<Shared<CS_RewardData>>();
    if (!rewards.IsEmpty()) {
        reply.reward_data = MakeShared<CS_RewardApplyData>();
        player.Grant(rewards, *reply.reward_data);
    }
    peer.Send(reply);
}

void KeepClientDialogues(Peer& peer, const C2G_UpdateClientDialogue& request) {
    Shared<CS_PlayerSaveData>& saved = Player(peer).PostState().player_save_data;
    if (!saved) saved = MakeShared<CS_PlayerSaveData>();
    saved->client_dialogues = request.client_dialogues;
    saved->client_dialogue_flags_v2 = request.client_dialogue_flags_v2;
}

// tutorial level N | tutorial step TYPE N | tutorial done | tutorial new: where accounts that begin from now on
// start. "new" forgets the other choices; a step of the first tutorial beyond 0 passes the opening.
std::string ChooseStart(Server& server, const std::string& line) {
    TutorialStart& start = server.State<TutorialStart>();
    const List<std::string> words = Split(Trim(line), ' ');
    const std::string& what = words.IsEmpty() ? std::string() : words[0];
    if (what == "new" && words.Count() == 1) {
        start = {};
        return {};
    }
    if (what == "done" && words.Count() == 1) {
        start.every_tutorial_done = true;
        return {};
    }
    if (what == "level" && words.Count() == 2) {
        const std::optional<int> level = TryParse<int>(words[1]);
        if (!level || *level < 1) throw Error("A level is a number from 1");
        start.level = *level;
        return {};
    }
    if (what == "step" && words.Count() == 3) {
        const std::optional<Forced> type = ParseEnum<Forced>(words[1]);
        const std::optional<int> step = TryParse<int>(words[2]);
        if (!type || *type == Forced::None) throw Error(words[1] + " is no tutorial");
        if (!step || *step < 0) throw Error("A step is a number from 0");
        start.steps[*type] = *step;
        return {};
    }
    throw Error("tutorial takes new, done, level N or step TYPE N");
}

const Area kArea([](Routes& routes) {
    routes.on_login.push_back(OnLogin);
    routes.On(CompleteStepOf);
    routes.On(KeepClientDialogues);
    routes.commands["tutorial"] = ChooseStart;
});

}  // namespace

}  // namespace zqd::standin
