// The steps that compare what the screens of several clients show of one battle and its rewards. Each client notes
// what its own screen shows in the journey's folder, which all its clients share, and another client expects its own
// screen to show the same.

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <tuple>

#include "base/format.h"
#include "base/guards.h"
#include "battle/card.h"
#include "battle/card_deck.h"
#include "engine/scene/scene.h"
#include "engine/toolkit/ui_label.h"
#include "net/packets/raid_room.h"
#include "screens/battle/page_battle.h"
#include "screens/battle/ui_battle_card.h"
#include "screens/battle/ui_battle_deck.h"
#include "screens/raid/widgets/ui_raid_reward_card.h"
#include "screens/results/ui_battle_result_raid.h"
#include "shell/game_main.h"
#include "tests/driver/journey.h"
#include "tests/driver/several_clients.h"

namespace zqd::driver {
namespace {

// The folder of the journey: the first client's pictures go to it, and each other client's to a folder below it.
std::filesystem::path JourneyFolder(const Journey& journey) {
    const std::filesystem::path shots(journey.ShotsFolder());
    return LedBy() ? shots.parent_path() : shots;
}

std::filesystem::path NotePath(const Journey& journey, const std::string& client, const std::string& what) {
    return JourneyFolder(journey) / "notes" / (client + "-" + what + ".txt");
}

// What the board shows once the finish has been played: the side that won, and each card's hit points by its side's
// battle index and its place. Empty until then.
std::string ShownBattle() {
    const Ref<PAGE_Battle> page = As<PAGE_Battle>(GameMain::Instance().CurrentPage());
    if (!page || !page->GetBattle()) return "";
    const List<Ref<UIBattle_Deck>>& decks = page->CardDecks();
    if (!page->IsFinished() || decks.Count() < 2 || !decks[0]->GetCardDeck() || !decks[1]->GetCardDeck()) return "";
    std::ostringstream shown;
    const Shared<CardDeck>& winner = page->IsWin() ? decks[0]->GetCardDeck() : decks[1]->GetCardDeck();
    shown << "side " << int{winner->m_BattleIndex} << " won\n";
    // By the side and the place, whichever side the screen shows as its own.
    std::set<std::tuple<int, int, std::string>> cards;
    for (const Ref<UIBattle_Deck>& deck : decks) {
        for (const Ref<UIBattle_Card>& view : deck->GetBattleCards()) {
            if (!view || !view->GetCard()) continue;
            const Card& card = *view->GetCard();
            const std::string hp = view->MarkHPPercent() ? Format("{0}", view->DisplayedHP()) : view->HPText();
            cards.emplace(card.m_CardDeck->m_BattleIndex, card.m_Index, hp);
        }
    }
    for (const auto& [side, place, hp] : cards) shown << "side " << side << " card " << place << ": " << hp << "\n";
    return shown.str();
}

// The name that a reward card shows of its taker, empty for none.
std::string ShownTaker(const UIRaid_RewardCard& card) {
    for (const Ref<UILabel>& label : {card.m_playerName, card.m_playerFriendName}) {
        if (label && label->Alpha() > 0 && !label->Text().empty()) return WithoutLiteralMarks(label->Text());
    }
    return "";
}

// The raid's reward cards once they have turned over: each position's taker, by the name shown and the reward's
// player, and reward. Empty while a card is still face down, a taken card names nobody, or no reward panel is shown.
std::string ShownRewards() {
    const List<Ref<UI_BattleResult_Raid>> panels = Scene::FindComponents<UI_BattleResult_Raid>();
    if (panels.IsEmpty()) return "";
    std::ostringstream shown;
    for (const Ref<UIRaid_RewardCard>& card : panels[0]->m_CardList) {
        if (!card || !card->Object().ActiveInHierarchy()) continue;
        const Shared<CS_RaidRewardData>& reward = card->RewardData();
        if (!reward) return "";
        const std::string taker = ShownTaker(*card);
        if (reward->player_idx != 0 && taker.empty()) return "";
        shown << "position " << card->RewardPosition() << ": " << taker << " (player " << reward->player_idx
              << "), reward " << int{ToNumber(reward->reward_type)} << " " << reward->reward_value << " x"
              << reward->reward_count << "\n";
    }
    return shown.str();
}

using Shown = std::string (*)();

Shown ShownOf(const std::string& what) {
    if (what == "battle") return ShownBattle;
    if (what == "rewards") return ShownRewards;
    throw Error("a note is of the battle or of the rewards");
}

// note shown battle|rewards [SECONDS]: keeps what this client's screen shows, once it shows it, for the others to
// compare.
void NoteShown(Journey& journey, const Arguments& words) {
    const Shown shown = ShownOf(words.Word(0));
    std::string text;
    journey.WaitUntilClear(
        [&]() -> std::string {
            text = shown();
            return text.empty() ? "it is not shown, or not yet at its end, or a taken reward card names nobody" : "";
        },
        words.Has(1) ? words.Number(1) : Journey::kPatience);
    const std::filesystem::path path = NotePath(journey, ThisClient(), words.Word(0));
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << text;
}

// expect same battle|rewards as CLIENT: this client's screen shows what the other one noted.
void ExpectShownAs(Journey& journey, const Arguments& words) {
    const Shown shown = ShownOf(words.Word(0));
    if (words.Word(1) != "as") throw Error("expect same battle as CLIENT");
    std::ifstream file(NotePath(journey, words.Word(2), words.Word(0)));
    if (!file) throw Error("client " + words.Word(2) + " has noted nothing of it");
    const std::string noted((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    journey.WaitUntilClear([&]() -> std::string {
        const std::string own = shown();
        if (own == noted) return "";
        return Format("client {0} shows\n{1}client {2} noted\n{3}", ThisClient(), own, words.Word(2), noted);
    });
}

const Step kSteps[] = {{"note shown", NoteShown}, {"expect same", ExpectShownAs}};

}  // namespace
}  // namespace zqd::driver
