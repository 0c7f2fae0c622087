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
#include "engine/toolkit/ui_sprite.h"
#include "net/packets/raid_room.h"
#include "screens/battle/page_battle.h"
#include "screens/battle/ui_battle_buff.h"
#include "screens/battle/ui_battle_card.h"
#include "screens/battle/ui_battle_deck.h"
#include "screens/battle/ui_battle_ui.h"
#include "screens/battle/ui_battle_ui_raid_mode.h"
#include "screens/raid/widgets/ui_raid_reward_card.h"
#include "screens/results/ui_battle_defeat_player_slot.h"
#include "screens/results/ui_battle_defeat_raid.h"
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

// What the board shows now, once it has begun: a raid boss's bar, whether the clock shows, and each card by its side's
// battle index and its place, with its card, its hit points, whether it is shown fallen and the buffs that it shows.
// Empty before.
std::string ShownBoard() {
    const Ref<PAGE_Battle> page = As<PAGE_Battle>(GameMain::Instance().CurrentPage());
    if (!page || !page->GetBattle() || page->IsRejoinBoardPending()) return "";
    const List<Ref<UIBattle_Deck>>& decks = page->CardDecks();
    if (decks.Count() < 2 || !decks[0]->GetCardDeck() || !decks[1]->GetCardDeck()) return "";
    std::ostringstream shown;
    const Ref<UIBattle_UI>& hud = page->BattleUI();
    if (const Ref<UIBattle_UIRaidMode> raid = hud ? hud->RaidMode() : nullptr;
        raid && raid->m_RaidBossGauge.m_BossHPText) {
        shown << "boss: " << raid->m_RaidBossGauge.m_BossHPText->Text() << "\n";
    }
    // Whether the battle's clock shows; its seconds turn at each client's own moment, so its text is not compared.
    if (hud && hud->m_TimeFrame)
        shown << "clock: " << (hud->m_TimeFrame->Object().ActiveInHierarchy() ? "shown" : "hidden") << "\n";
    std::set<std::tuple<int, int, std::string>> cards;
    for (const Ref<UIBattle_Deck>& deck : decks) {
        for (const Ref<UIBattle_Card>& view : deck->GetBattleCards()) {
            if (!view || !view->GetCard()) continue;
            const Card& card = *view->GetCard();
            std::ostringstream line;
            line << "card " << card.m_CardData->card_idn << ", ";
            line << (view->MarkHPPercent() ? Format("{0}", view->DisplayedHP()) : view->HPText());
            if (view->ShowsDead()) line << ", fallen";
            if (!view->Object().ActiveInHierarchy()) line << ", not on the board";
            std::multiset<int> buffs;
            for (const Ref<UIBattle_Buff>& icon : view->UIBuffList()) {
                if (icon) buffs.insert(icon->BuffID());
            }
            if (!buffs.empty()) line << ", buffs";
            for (const int buff : buffs) line << " " << buff;
            cards.emplace(card.m_CardDeck->m_BattleIndex, card.m_Index, line.str());
        }
    }
    for (const auto& [side, place, card] : cards)
        shown << "side " << side << " place " << place << ": " << card << "\n";
    return shown.str();
}

// The name that a reward card shows of its taker, empty for none.
std::string ShownTaker(const UIRaid_RewardCard& card) {
    for (const Ref<UILabel>& label : {card.m_playerName, card.m_playerFriendName}) {
        if (label && label->Alpha() > 0 && !label->Text().empty()) return WithoutLiteralMarks(label->Text());
    }
    return "";
}

bool ShowsLeaderBonus(const UIRaid_RewardCard& card) {
    return card.m_LeaderBonus && card.m_LeaderBonus->Alpha() > 0;
}

// The raid's reward cards once they have turned over: each position's taker, by the name shown and the reward's
// player, reward, and the leader's bonus mark. Empty while a card is still face down, a taken card names nobody, or no
// reward panel is shown. Once the leader has picked a bonus card, only that card names its taker: the bonus pick let
// the first takers go.
std::string ShownRewards() {
    const List<Ref<UI_BattleResult_Raid>> panels = Scene::FindComponents<UI_BattleResult_Raid>();
    if (panels.IsEmpty()) return "";
    List<Ref<UIRaid_RewardCard>> cards;
    for (const Ref<UIRaid_RewardCard>& card : panels[0]->m_CardList) {
        if (card && card->Object().ActiveInHierarchy()) cards.Add(card);
    }
    const bool bonus_picked = cards.Exists([](const Ref<UIRaid_RewardCard>& card) { return ShowsLeaderBonus(*card); });
    std::ostringstream shown;
    for (const Ref<UIRaid_RewardCard>& card : cards) {
        const Shared<CS_RaidRewardData>& reward = card->RewardData();
        if (!reward) return "";
        const std::string taker = ShownTaker(*card);
        if (reward->player_idx != 0 && taker.empty() && !bonus_picked) return "";
        shown << "position " << card->RewardPosition() << ": " << taker << " (player " << reward->player_idx
              << "), reward " << int{ToNumber(reward->reward_type)} << " " << reward->reward_value << " x"
              << reward->reward_count << (ShowsLeaderBonus(*card) ? ", the leader's bonus" : "") << "\n";
    }
    return shown.str();
}

// The raid's defeat panel: the names of its players in the order of their places. Empty while none is shown.
std::string ShownDefeat() {
    const List<Ref<UI_BattleDefeat_Raid>> panels = Scene::FindComponents<UI_BattleDefeat_Raid>();
    if (panels.IsEmpty()) return "";
    std::ostringstream shown;
    for (const Ref<UI_BattleDefeat_PlayerSlot>& slot : panels[0]->player_slot) {
        if (slot && slot->Object().ActiveInHierarchy() && slot->m_NickName)
            shown << WithoutLiteralMarks(slot->m_NickName->Text()) << "\n";
    }
    return shown.str();
}

using Shown = std::string (*)();

Shown ShownOf(const std::string& what) {
    if (what == "battle") return ShownBattle;
    if (what == "rewards") return ShownRewards;
    if (what == "board") return ShownBoard;
    if (what == "defeat") return ShownDefeat;
    throw Error("a note is of the battle, the board, the defeat or the rewards");
}

// note shown battle|board|defeat|rewards [SECONDS]: keeps what this client's screen shows, once it shows it, for the
// others to compare.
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

// expect same battle|board|defeat|rewards as CLIENT [SECONDS]: this client's screen shows what the other one noted,
// within that time; 0 is this very frame.
void ExpectShownAs(Journey& journey, const Arguments& words) {
    const Shown shown = ShownOf(words.Word(0));
    if (words.Word(1) != "as") throw Error("expect same battle as CLIENT");
    std::ifstream file(NotePath(journey, words.Word(2), words.Word(0)));
    if (!file) throw Error("client " + words.Word(2) + " has noted nothing of it");
    const std::string noted((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const auto differs = [&]() -> std::string {
        const std::string own = shown();
        if (own == noted) return "";
        return Format("client {0} shows\n{1}client {2} noted\n{3}", ThisClient(), own, words.Word(2), noted);
    };
    if (!words.Has(3)) return journey.WaitUntilClear(differs);
    if (words.Number(3) > 0) return journey.WaitUntilClear(differs, words.Number(3));
    if (const std::string difference = differs(); !difference.empty()) throw Error(difference);
}

const Step kSteps[] = {{"note shown", NoteShown}, {"expect same", ExpectShownAs}};

}  // namespace
}  // namespace zqd::driver
