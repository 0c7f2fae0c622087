/*
 * Builds battles whose cards, decks and settings are all drawn from one seed, and plays them down
 * to a single number that two runs can compare. LoadSampleTables has to run first, because the
 * draws pick rows from the loaded tables. MakeSampleBattle passes one Dice through every step, so
 * the order of the draws is part of what a seed means. PlayAndDigest then runs the battle and
 * folds its records into the digest.
 */
#include "tests/support/battle/sample_battles.h"

#include <bit>
#include <random>

#include "base/error.h"
#include "battle/battle.h"
#include "battle/battle_runner.h"
#include "battle/card.h"
#include "battle/card_deck.h"
#include "core/random.h"
#include "net/packets/card_data.h"
#include "tables/card_info.h"
#include "tables/config_manager.h"
#include "tables/equipment_info.h"
#include "tables/skill_info.h"

namespace zqd {
namespace {

constexpr float kTimeLimit = 180;

// Only the engine's own output is the same everywhere; the standard distributions are not.
class Dice {
public:
    explicit Dice(int64_t seed) : engine_(seed) {}

    // Both ends are included: Between(18, 22) adds a remainder of 0 to 4 to 18. `high` must not be
    // below `low`, since `low - 1` would make the divisor zero.
    int Between(int low, int high) { return low + static_cast<int>(engine_() % (high - low + 1)); }
    template <class T>
    T OneOf(const List<T>& items) {
        // Such as the cards of a table that is not loaded.
        if (items.IsEmpty()) throw Error("There is nothing to choose from");
        return items[Between(0, items.Count() - 1)];
    }

private:
    std::mt19937_64 engine_;
};

// An added, removed or moved draw shifts all that follow, so the same seed would then give another
// battle.
Shared<CS_CardData> RandomCard(Dice& dice) {
    const auto card = MakeShared<CS_CardData>();
    card->card_idn = dice.OneOf(CardInfoManager::Instance().Values())->IDN;
    card->level = static_cast<int16_t>(dice.Between(18, 22));
    card->max_hp = dice.Between(700, 1400);
    card->attack_power = dice.Between(140, 260);
    card->defense_power = dice.Between(40, 160);
    // Drawn as whole tenths, so 25 becomes 2.5.
    card->active_time = static_cast<float>(dice.Between(20, 36)) / 10;
    card->fighting_power = dice.Between(900, 903);

    const auto& equipment = EquipmentInfoManager::Instance().Values();
    // With an empty table the coin is not tossed at all, so the later draws differ from those with
    // a loaded one.
    if (equipment.IsEmpty() || dice.Between(0, 1) == 0) return card;
    const Shared<EquipmentInfo> row = dice.OneOf(equipment);
    const auto item = MakeShared<CS_EquipmentExpandData>();
    item->expand_idn = -1;
    item->equipment_idn = row->IDN;
    item->socket_type = row->SocketType;
    card->equipment_list = ShareList(List{item});
    return card;
}

Shared<CardDeck> RandomDeck(Dice& dice, int side, int cards) {
    const auto deck = MakeShared<CardDeck>(side, 0);
    for (int i = 0; i < cards; ++i) {
        deck->AddCard(
            MakeShared<Card>(RandomCard(dice), side == 0 ? eBATTLE_CARD_TYPE::Self : eBATTLE_CARD_TYPE::Monster));
    }
    return deck;
}

}  // namespace

void LoadSampleTables() {
    Battle::BATTLE_LOG_ENABLE = false;
    ConfigManager::Instance().FirstInit();
    ConfigManager::Instance().Init();
    ConfigManager::Instance().Reload();
}

Shared<Battle> MakeSampleBattle(int64_t seed, SampleBattleShape shape) {
    Dice dice(seed);
    const auto is_theme = [](const Shared<SkillInfo>& skill) { return skill->SkillType == eSKILL_TYPE::Theme; };
    List<int> themes;
    // One battle in four has a theme.
    if (dice.Between(0, 3) == 0) themes.Add(dice.OneOf(SkillInfoManager::Instance().Values().FindAll(is_theme))->IDN);
    const auto config = dice.Between(0, 1) ? eGlobalBattleConfigFlag::CardActiveRandom : eGlobalBattleConfigFlag::None;

    const Shared<CardDeck> own = RandomDeck(dice, 0, shape.cards);
    Battle::Decks enemies;
    // Several waves have two cards each whatever `cards` says: 4 cards and 3 waves give three
    // decks of 2, while a single wave gets all 4.
    for (int wave = 0; wave < shape.waves; ++wave) enemies.Add(RandomDeck(dice, 1, shape.waves > 1 ? 2 : shape.cards));

    const auto battle = MakeShared<Battle>(eBattleMode::WorldDungeon, config, eBattleFlags::None, themes);
    battle->GlobalType = shape.region;
    battle->Init(Battle::Decks{own}, enemies, false, 0);
    // The battle's generator starts from a number of its own, 15839 for seed 2, and that is the
    // number DrawsSince needs.
    battle->InitRandomModule(seed * 7919 + 1);
    battle->SetTimeout(kTimeLimit, 0, 0);
    return battle;
}

int DrawsSince(int64_t seed, Battle& battle) {
    VRL::Random replay(seed);
    int draws = 0;
    // Stops only where the two states meet, so `seed` must be the one that the battle's generator
    // started from.
    for (; replay.Value() != battle.RandomModule().Value(); ++draws) replay.NextRange(1, 10000);
    return draws;
}

uint64_t PlayAndDigest(Battle& battle) {
    uint64_t digest = 0;
    // The multiplication makes the order of the values count, and the added 1 keeps leading zeros
    // from leaving the digest at 0.
    const auto mix = [&](auto... values) {
        ((digest = (digest ^ static_cast<uint64_t>(values)) * 0x100000001B3 + 1), ...);
    };
    // The bit pattern keeps what a cast to an integer would drop: 2.5 and 2.9 would both become 2.
    const auto bits = [](float value) { return std::bit_cast<uint32_t>(value); };

    BattleRunner runner(battle);
    runner.on_battle_action = Unowned([&](const BattleAction& a) {
        mix(a.action_type, a.owner_battle_index, a.owner_card_index, a.target_battle_index, a.target_card_index,
            a.skill_idx, a.skill_invalid, a.intValue, bits(a.floatValue));
    });
    runner.on_card_action = Unowned([&](const Card& card, const CardAction& a) {
        mix(card.m_Index, a.action_identity, a.action_type, a.damage_flag, a.intValue, a.function_type,
            bits(a.floatValue), bits(a.floatValue2));
    });
    runner.Run();
    // Tells apart two runs with equal records of which one drew more often.
    mix(battle.RandomModule().Value());
    return digest;
}

}  // namespace zqd
