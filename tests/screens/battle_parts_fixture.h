#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "battle/active_skill.h"
#include "battle/battle.h"
#include "battle/battle_setup.h"
#include "battle/card.h"
#include "battle/card_deck.h"
#include "battle/game_calculator.h"
#include "engine/templates/template.h"
#include "net/packets/battle_card.h"
#include "net/packets/content_server.h"
#include "player/battle_data.h"
#include "screens/battle/battle_actions_controller.h"
#include "screens/battle/battle_cards_controller.h"
#include "screens/battle/battle_command_input.h"
#include "screens/battle/battle_effects_controller.h"
#include "screens/battle/battle_finish_playback.h"
#include "screens/battle/battle_flow_controller.h"
#include "screens/battle/battle_hud_controller.h"
#include "screens/battle/battle_turn_playback.h"
#include "screens/battle/ui_battle_card.h"
#include "screens/battle/ui_battle_command_container.h"
#include "screens/battle/ui_battle_deck.h"
#include "screens/battle/ui_battle_ui.h"
#include "tests/screens/battle_page_fixture.h"

namespace zqd {

// A part's host that notes in order what the part asks of the page, starting with the ends of its routines: the
// name of the routine, "acknowledged" where the battle server hears of it and "ended" where not.
template <class Host>
class NotingHost : public Trackable, public Host {
public:
    List<std::string> asked;

    void CheckFinishedActionProcess(const std::string& finished_action, bool send_to_server) override {
        asked.Add(finished_action + (send_to_server ? " acknowledged" : " ended"));
    }
};

// What the battle page would be asked by the turn playback and the command input, noted in order, with a few knobs
// for the tutorials and the servers. Its automatic fire is the command input's, as on the page.
class FakeBattleHost : public NotingHost<BattleTurnPlayback::Host>, public BattleCommandInput::Host {
public:
    // A choice that the prologue's guide makes in place of the card's own.
    struct Choice {
        eCOMMAND_TYPE command;
        Shared<ActiveSkill> skill;
        List<Ref<UIBattle_Card>> targets;
    };

    // `asked` has one entry a call: the name of the call, and for some what it was about. The commands sent to the
    // battle server:
    List<C2CS_BattleCommandSelect> sent_commands;
    // Routines started under the page, which a test steps itself.
    List<Routine> started;

    // Runs where the tutorials' guides on the opened commands would, as a guide that switches automatic play does.
    std::function<void()> during_command_guides;
    // The guide takes a switch of automatic play on.
    bool takes_auto_guide = false;
    std::optional<Choice> prolog_choice;
    BattleCommandInput* input = nullptr;

    bool Asked(const std::string& call) const { return asked.Contains(call); }
    int CountOf(const std::string& call) const {
        return asked.FindAll([&](const std::string& entry) { return entry == call; }).Count();
    }

    // --- The turn playback's ---
    Routine ShowCommandGuides(Shared<WaitEventDelegate>) override {
        asked.Add("ShowCommandGuides");
        if (during_command_guides) during_command_guides();
        co_return;
    }
    Routine ShowAutoButtonGuide(Shared<WaitEventDelegate>) override {
        asked.Add("ShowAutoButtonGuide");
        co_return;
    }
    Routine AI_Fire(Ref<UIBattle_Card> card) override {
        asked.Add("AI_Fire " + card->Object().Name());
        return input->AI_Fire(std::move(card));
    }
    float CameraCardZoomIn() const override { return 0.05f; }
    void ShowServerCommandGuide() override { asked.Add("ShowServerCommandGuide"); }
    void SendCommandWindowOpened() override { asked.Add("SendCommandWindowOpened"); }

    // --- The command input's ---
    void GuideSkillCommand() override { asked.Add("GuideSkillCommand"); }
    void GuideFireOnAimed() override { asked.Add("GuideFireOnAimed"); }
    void GuideAim(const Ref<UIBattle_Card>& card) override { asked.Add("GuideAim " + card->Object().Name()); }
    bool PrologGuideChoice(const Card&, Shared<ActiveSkill>& ai_skill, List<Ref<UIBattle_Card>>& ai_targetList,
                           eCOMMAND_TYPE& fire_command) override {
        asked.Add("PrologGuideChoice");
        if (!prolog_choice) return false;
        fire_command = prolog_choice->command;
        ai_skill = prolog_choice->skill;
        ai_targetList = prolog_choice->targets;
        return true;
    }
    bool TakeAutoBattleGuide(bool on) override {
        asked.Add(on ? "TakeAutoBattleGuide on" : "TakeAutoBattleGuide off");
        return takes_auto_guide;
    }
    void SendCommandSelect(const C2CS_BattleCommandSelect& request) override {
        asked.Add("SendCommandSelect");
        sent_commands.Add(request);
    }
    void SendSyncDataToServerOneSeconds() override { asked.Add("SendSyncDataToServerOneSeconds"); }
    Routine StartRoutine(Routine routine, const char* name) override {
        asked.Add(std::string("StartRoutine ") + name);
        started.Add(routine);
        return routine;
    }
};

// A finish playback's host for the parts whose tests end no battle: no win of the mode's own, nothing handed over,
// nowhere to go.
class NoFinishHost : public Trackable, public BattleFinishPlayback::Host {
public:
    void CheckFinishedActionProcess(const std::string&, bool) override {}
    bool CustomWin(const BattleFinishRules::Rule&, const BattleFinishRules::FinishOutcome&) const override {
        return false;
    }
    void HandOver(const BattleFinishRules::Rule&, const BattleFinishRules::FinishOutcome&) override {}
    void Leave(const BattleFinishRules::Rule&, const ValueList&) override {}
};

// The battle's controllers with the turn playback and the command input of the actions controller, built without a
// battle page: the model of the battle that `BattleData` holds (the prologue's unless a test sets up another first),
// two deck views with a card view for each card from the card pool, the skill and item columns and a HUD that no page
// has set up, and a host that notes what the parts ask of the page. The widgets answer to no page.
class BattlePartsTest : public ShellTest {
protected:
    BattlePartsTest() {
        // The item column is the skill column's template set for use items, as the page's template includes it.
        AddTemplate("BattlePartsItemColumn", R"(<Widget anchor="Fill">
  <Include template="UIBattle_CommandContainer" m_ForUseItemCommand="true"/>
</Widget>)");
        BattlePageTest::MakeBattle();
        Build();
    }

    // A battle against another player, which the battle server drives; the player's side has battle index 1. Every
    // card has the hit points that the server's first states would give it.
    void BuildPvPBattle() {
        const auto user = [](int battle_index, int first) {
            return SamplePlayer<CS_PvPBattleUser, CS_AttributeCardBaseData>(battle_index, first);
        };
        ASSERT_TRUE(BattleData::Instance().SetupBattlePvP("", "", "", 20, 5, eBattleFlags{}, user(1, 0), user(0, 3)));
        Build();
        ASSERT_TRUE(battle_->WithServerSide());
        for (const Ref<UIBattle_Deck>& deck : decks_) {
            for (const Ref<UIBattle_Card>& card : deck->GetBattleCards()) {
                card->GetCard()->SetHPMax(1000);
                card->GetCard()->SetHP(1000, false);
            }
        }
    }

    // A practice battle of a dungeon stage, in which the player may command either side: three cards of level 10
    // against three monsters of one step.
    void BuildSimulationBattle() {
        DungeonBattleSetup setup{.mode = eBattleMode::Simulation, .dungeon_idn = 1, .stage_idx = 1, .step_max = 1};
        for (int i = 0; i < 3; ++i) {
            const auto card = MakeShared<CS_CardData>();
            card->card_idn = CardInfoManager::Instance().Values()[i]->IDN;
            card->level = 10;
            GameCalculator::Instance().CalcCardAbility(*card);
            setup.party.cards.Add(card);
            const auto monster = MakeShared<CS_MonsterCardData>();
            monster->card_idn = CardInfoManager::Instance().Values()[3 + i]->IDN;
            monster->level = 10;
            monster->stage_step = 1;
            GameCalculator::Instance().CalcCardAbility(*monster);
            setup.monsters.Add(monster);
        }
        ASSERT_TRUE(BattleData::Instance().SetupDungeonBattle(setup, nullptr, nullptr, nullptr));
        Build();
        ASSERT_EQ(battle_->BattleMode(), eBattleMode::Simulation);
    }

    // Builds everything anew around the battle that `BattleData` holds now.
    void Build() {
        parts_ = std::make_unique<Parts>();
        battle_ = BattleData::Instance().GetBattle();
        ASSERT_TRUE(battle_);
        // Begun as the page begins it, its decks paired; its begin is not played.
        battle_->Begin(1);
        battle_->ClearActions();
        flow().SetBattle(battle_);
        flow().SetBattleBegin(true);

        pool_ = SceneObject::Create("Pool", root_);
        pool_->SetActive(false);
        decks_.Clear();
        for (const char* name : {"SelfDeck", "EnemyDeck"}) {
            decks_.Add(Template::Get("UIBattle_Deck")->Instantiate<UIBattle_Deck>(root_));
            decks_.Last()->Object().SetName(name);
        }
        cards().Attach(decks_, pool_);
        cards().MakeCardPool(Template::Get("UIBattle_Card")->Instantiate<UIBattle_Card>(pool_));
        cards().SetupDecks(*battle_, nullptr, nullptr);

        BattleHudController::Widgets widgets;
        widgets.ui = Template::Get("UIBattle_UI")->Instantiate<UIBattle_UI>(root_);
        widgets.commands = Template::Get("UIBattle_CommandContainer")->Instantiate<UIBattle_CommandContainer>(root_);
        widgets.commands->Init(nullptr);
        widgets.item_commands = Template::Get("BattlePartsItemColumn")
                                    ->Instantiate(root_)
                                    ->GetComponentInChildren<UIBattle_CommandContainer>();
        widgets.item_commands->Init(nullptr);
        hud().Attach(widgets);

        actions().AttachTurnPlayback(flow(), parts_->effects, hud(), host());
        actions().AttachCommandInput(flow(), parts_->effects, hud(), host());
        host().input = &actions().CommandInput();
    }

    BattleFlowController& flow() { return parts_->flow; }
    BattleCardsController& cards() { return parts_->cards; }
    BattleHudController& hud() { return parts_->hud; }
    BattleActionsController& actions() { return parts_->actions; }
    const BattleActionsController& actions() const { return parts_->actions; }
    FakeBattleHost& host() { return parts_->host; }
    BattleTurnPlayback& Turn() { return actions().TurnPlayback(); }
    BattleCommandInput& Input() { return actions().CommandInput(); }
    const Ref<UIBattle_CommandContainer>& Commands() const { return parts_->hud.Views().commands; }
    const Ref<UIBattle_CommandContainer>& ItemCommands() const { return parts_->hud.Views().item_commands; }
    // Card `card` of deck view `deck` (0 the own, 1 the enemy's).
    Ref<UIBattle_Card> CardView(int deck, int card) const { return decks_[deck]->GetCard(card); }
    int BattleIndexOf(int deck) const { return decks_[deck]->GetCardDeck()->m_BattleIndex; }

    // Steps the routine a frame at a time until it ends; fails when it is still running after `seconds`.
    static void RunToEnd(const Routine& routine, float seconds = 10) {
        for (int frames = static_cast<int>(seconds * 60); routine.Step(); --frames) {
            ASSERT_GT(frames, 0) << "the routine does not end";
            Step();
        }
    }
    // Steps the routine until `ready` holds or the routine ends; returns whether it holds.
    static bool RunUntil(const Routine& routine, const std::function<bool()>& ready, float seconds = 10) {
        for (int frames = static_cast<int>(seconds * 60); frames > 0 && !ready() && routine.Step(); --frames) Step();
        return ready();
    }

    // What a build makes; a new build starts from new controllers.
    struct Parts {
        BattleFlowController flow;
        BattleCardsController cards;
        BattleEffectsController effects{nullptr};
        BattleHudController hud;
        BattleActionsController actions{&cards};
        FakeBattleHost host;
    };

    Shared<Battle> battle_;
    Ref<SceneObject> pool_;
    List<Ref<UIBattle_Deck>> decks_;
    std::unique_ptr<Parts> parts_;
};

}  // namespace zqd
