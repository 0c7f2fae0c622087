#pragma once

#include "battle/active_skill.h"
#include "battle/battle.h"
#include "battle/buff.h"
#include "battle/card.h"
#include "battle/card_deck.h"
#include "net/packets/battle_card.h"
#include "tables/card_info.h"
#include "tables/skill_info.h"
#include "tests/support/battle/sample_battles.h"
#include "tests/tables/table_test.h"

namespace zqd {

// Battles with skills made up for the case. Every card has 1000 hit points, 100 attack, no defence
// and a gauge of 100 seconds, so an attack takes as many hit points as it has percent.
class SkillTest : public TableTest {
protected:
    // The skills of each card.
    using Side = List<List<int>>;

    SkillTest() { Load<CardInfoManager>(R"(<Row IDN="1" ID="Plain" Race="Human"/>)"); }

    // An action reads "Stun 1 Duration=3", and further columns of the row read "CoolTime=5".
    int Active(std::string_view target, const List<std::string>& actions, std::string_view columns = "") {
        return AddSkill("Active", target, actions, columns);
    }
    int Passive(std::string_view target, const List<std::string>& actions) {
        return AddSkill("Passive", target, actions, "");
    }
    // A passive skill that answers the trigger with the skill.
    int Reaction(eFUNCTION_TYPE trigger, int skill, std::string_view columns = "") {
        return Passive("Self", {Format("{0} {1} {2}", trigger, skill, columns)});
    }

    // Without the begin.
    void Prepare(const Side& own, const Side& enemy, const List<int>& themes = {}) {
        battle =
            MakeShared<Battle>(eBattleMode::WorldDungeon, eGlobalBattleConfigFlag::None, eBattleFlags::None, themes);
        battle->Init(Deck(0, own), Deck(1, enemy), false, 0);
        battle->InitRandomModule(1);
    }
    void Start(const Side& own, const Side& enemy, const List<int>& themes = {}) {
        Prepare(own, enemy, themes);
        battle->Begin(1);
    }

    Card& Own(int index = 0) { return *battle->FindCard(0, index); }
    Card& Enemy(int index = 0) { return *battle->FindCard(1, index); }
    // Uses a skill of the first own card.
    void Use(int slot, Card& target) { battle->FireSkill(Own(), slot, &target); }
    void Wait(float seconds) {
        for (; seconds > 0; seconds -= 0.25f) battle->Tick(0.25f);
    }
    static void Give(Card& card, eFUNCTION_TYPE type, float value) {
        card.AddFunctionValue(type, value, eFUNCTION_VALUE_TYPE::Percent, false);
    }
    static int Buffs(const Card& card) {
        return card.BuffList().FindAll([](const Shared<Buff>& buff) { return !buff->RemoveReservedSet(); }).Count();
    }

    // How often the generator was drawn from since the start.
    int Draws() { return DrawsSince(1, *battle); }

    Shared<Battle> battle;

private:
    static std::string Attributes(std::string_view pairs, std::string_view prefix, std::string_view suffix) {
        std::string text;
        for (const std::string& pair : Split(pairs, ' ', EmptyPieces::Drop)) {
            const List<std::string> parts = Split(pair, '=');
            text += Format(R"( {0}{1}{2}="{3}")", prefix, parts[0], suffix, parts[1]);
        }
        return text;
    }

    int AddSkill(std::string_view type, std::string_view target, const List<std::string>& actions,
                 std::string_view columns) {
        const int idn = SkillInfoManager::Instance().Count() + 1;
        rows_ +=
            "<Row" + Attributes(Format("IDN={0} ID=S{0} Type={1} Target={2} {3}", idn, type, target, columns), "", "");
        for (int i = 0; i < actions.Count(); ++i) {
            std::string pairs = "Function=" + actions[i];
            pairs.insert(pairs.find(' ') + 1, "Value=");
            rows_ += Attributes(pairs, "Action_", Format("_{0}", i + 1));
        }
        Load<SkillInfoManager>(rows_ += "/>");
        return idn;
    }

    static Shared<CardDeck> Deck(int side, const Side& cards) {
        const auto deck = MakeShared<CardDeck>(side, 0);
        for (const List<int>& skills : cards) {
            const auto record = MakeShared<CS_CardBaseData>();
            record->card_idn = 1;
            record->level = 1;
            record->max_hp = 1000;
            record->attack_power = 100;
            record->active_time = 100;
            List<std::string> passives, actives;
            for (const int idn : skills) {
                const auto row = SkillInfoManager::Instance().GetInfoByIntKey(idn);
                (row->SkillType == eSKILL_TYPE::Passive ? passives : actives).Add(row->ID);
            }
            deck->AddCard(MakeShared<Card>(record, side == 0 ? eBATTLE_CARD_TYPE::Self : eBATTLE_CARD_TYPE::Monster,
                                           passives, actives));
        }
        return deck;
    }

    std::string rows_;
};

}  // namespace zqd
