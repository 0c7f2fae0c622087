/*
 * Checks the battle's damage meter: which layout it picks, what its bars and numbers show, and how
 * paging, tabs and a given order of players change them. Helpers build decks whose cards have a
 * damage and a healing value each, and Meter sets the allowed types and makes the widget.
 * InitMeter then takes the player's deck and, if there is one, the enemy's, and Open shows them.
 * Numbers reads just the active slots, so one comparison covers both how many cards show and in
 * what order.
 */
#include "battle/card_meter.h"
#include "engine/scene/frame_loop.h"
#include "engine/templates/template.h"
#include "engine/toolkit/controls/ui_progress_bar.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_panel.h"
#include "engine/toolkit/ui_sprite.h"
#include "net/packets/config.h"
#include "net/packets/content_server.h"
#include "player/battle_data.h"
#include "system/localize_text.h"
#include "tests/support/game/shell_test.h"
#include "ui/widgets/ui_battle_damage_meter.h"
#include "ui/widgets/ui_battle_damage_meter_base.h"
#include "ui/widgets/ui_battle_damage_meter_card.h"
#include "ui/widgets/ui_battle_damage_meter_player.h"
#include "ui/widgets/ui_sprite_multi.h"

namespace zqd {
namespace {

TEST(DamageMeterNumberTest, LargeValuesAreShownInThousands) {
    EXPECT_EQ(UIBattleDamageMeterCard::FormatValue(999999), "999,999");
    // The value is cut to whole thousands, not rounded: 1234567 gives 1,234K, where rounding would
    // give 1,235K.
    EXPECT_EQ(UIBattleDamageMeterCard::FormatValue(1234567), "1,234K");
    EXPECT_EQ(UIBattleDamageMeterCard::FormatValue(0), "0");
}

// Both meters are added even when a value is 0, so a card can be listed with nothing to show for a
// type.
Shared<C_BattleDamageMeterCardData> MeterCard(int64_t player, uint8_t group, int damage, int heal) {
    const auto card = MakeShared<C_BattleDamageMeterCardData>();
    card->player_idx = player;
    card->deck_group_idx = group;
    card->card_name = Format("Card {0}", damage);
    card->meter_list = MakeShared<List<Shared<CS_BattleDamageMeterData>>>();
    for (const auto& [type, value] :
         {std::pair{eCardMeterTypeFlag::Damage, damage}, {eCardMeterTypeFlag::Heal, heal}}) {
        const auto meter = MakeShared<CS_BattleDamageMeterData>();
        meter->meter_type = type;
        meter->total_value = value;
        card->meter_list->Add(meter);
    }
    return card;
}

Shared<C_BattleDamageMeterDeckData> MeterDeck(const std::string& name,
                                              List<Shared<C_BattleDamageMeterCardData>> cards) {
    const auto deck = MakeShared<C_BattleDamageMeterDeckData>();
    deck->user_name = name;
    // The list is moved in, but the deck is shared with the meter, so a test that keeps the deck
    // can see what the meter did to its order.
    deck->card_list = MakeShared<List<Shared<C_BattleDamageMeterCardData>>>(std::move(cards));
    return deck;
}

class DamageMeterTest : public ShellTest {
protected:
    Ref<UI_BattleDamageMeter> Meter(eCardMeterTypeFlag types) {
        // The types go into the battle's configuration before the widget is made, as they decide
        // the paging and whether a root is chosen at all.
        BattleData::Instance().BattleConfig()->battle_damage_meter_type = types;
        LoadPlainPage();
        const auto meter = Template::Get("UI_BattleDamageMeter")->Instantiate<UI_BattleDamageMeter>();
        meter->Init();
        return meter;
    }
    static List<std::string> Numbers(const Ref<UIBattleDamageMeterPlayer>& side) {
        List<std::string> numbers;
        for (const auto& slot : side->Slots()) {
            if (slot->Object().ActiveSelf()) numbers.Add(slot->m_Meter->Text());
        }
        return numbers;
    }
};

TEST_F(DamageMeterTest, TwoSidesShareOneScaleAndTheBarsGrowOnlyOnTheFirstShowing) {
    const auto meter = Meter(eCardMeterTypeFlag::Damage | eCardMeterTypeFlag::Heal);
    meter->InitMeter(MeterDeck("[b]Wayfarer", {MeterCard(1, 1, 400, 0), MeterCard(1, 1, 800, 50)}),
                     MeterDeck("Goblins", {MeterCard(0, 1, 200, 0)}));
    ASSERT_EQ(meter->CurrentMeterRoot(), meter->m_VSRoot);
    EXPECT_FALSE(meter->IsShow());
    EXPECT_EQ(meter->m_LeftButton->Alpha(), 1);

    meter->Open(true, true);
    const auto player = meter->m_VSRoot->m_Player;
    // Open's second argument starts the growth: the numbers stand at 0 until time is stepped,
    // while tests that pass false read the final values at once.
    EXPECT_EQ(Numbers(player), (List<std::string>{"0", "0"}));
    FrameLoop::StepFor(2);
    EXPECT_EQ(Numbers(player), (List<std::string>{"400", "800"}));
    EXPECT_EQ(meter->m_Title->GetText(), "Damage dealt");
    EXPECT_EQ(LabelsShowingAsTyped("[b]Wayfarer"), 1);
    // Both sides are measured against 800, the largest value on either: 400 / 800 is 0.5 here, and
    // the enemy's 200 / 800 is 0.25 below.
    EXPECT_NEAR(player->Slots()[0]->m_Graph->GetValue(), 0.5f, 1e-4);
    EXPECT_EQ(player->Slots()[1]->m_GraphSprite->ActiveIndex(), 1) << "the largest value leads";
    EXPECT_NEAR(meter->m_VSRoot->m_Enemy->Slots()[0]->m_Graph->GetValue(), 0.25f, 1e-4);

    // Paging wraps round and grows the bars again.
    meter->OnClickedLeftButton();
    EXPECT_EQ(meter->CurrentMeterType(), eCardMeterTypeFlag::Heal);
    EXPECT_EQ(meter->m_Title->GetText(), "Healing done");
    EXPECT_TRUE(player->Slots()[0]->IsAnimRunning());
    meter->OnClickedRightRight();
    EXPECT_EQ(meter->CurrentMeterType(), eCardMeterTypeFlag::Damage);
    meter->Uninit();
}

TEST_F(DamageMeterTest, OneTypeHidesThePagingAndAllZeroLeavesEmptyBars) {
    const auto meter = Meter(eCardMeterTypeFlag::Heal);
    // Healing is the one type allowed and both cards have 0 of it, so the largest value is 0 too.
    // The bars must stay at 0 rather than take a share of nothing, and no slot gets the leader's
    // sprite.
    meter->InitMeter(MeterDeck("Wayfarer", {MeterCard(1, 1, 400, 0), MeterCard(1, 1, 800, 0)}), nullptr);
    ASSERT_EQ(meter->CurrentMeterRoot(), meter->m_SingleRoot);
    EXPECT_EQ(meter->m_LeftButton->Alpha(), 0);
    meter->Open(true, false);
    const auto side = meter->m_SingleRoot->m_Player;
    for (const auto& slot : side->Slots()) {
        if (!slot->Object().ActiveSelf()) continue;
        EXPECT_EQ(slot->m_Graph->GetValue(), 0);
        EXPECT_EQ(slot->m_GraphSprite->ActiveIndex(), 0);
    }
    // Six slots, two cards.
    EXPECT_EQ(Numbers(side).Count(), 2);
    meter->Uninit();
}

TEST_F(DamageMeterTest, WithoutMeterTypesNothingOpens) {
    const auto meter = Meter(eCardMeterTypeFlag::None);
    meter->InitMeter(MeterDeck("Wayfarer", {MeterCard(1, 1, 400, 0)}), nullptr);
    EXPECT_FALSE(meter->CurrentMeterRoot());
    meter->Open(true, true);
    EXPECT_FALSE(meter->IsShow());
}

TEST_F(DamageMeterTest, ThreeWavesOfferTabsForTheFirstTwo) {
    const auto meter = Meter(eCardMeterTypeFlag::Damage);
    // The cards come in the group order 2, 1, 3, 1. The groups are listed as 1, 2, 3, while the
    // cards within a group keep the order given, 100 before 200.
    meter->InitMeter(MeterDeck("Wayfarer", {MeterCard(1, 2, 300, 0), MeterCard(1, 1, 100, 0), MeterCard(1, 3, 900, 0),
                                            MeterCard(1, 1, 200, 0)}),
                     nullptr);
    const auto side = meter->m_SingleRoot->m_Player;
    EXPECT_EQ(side->DeckGroups(), (List<uint8_t>{1, 2, 3}));
    meter->Open(true, false);
    EXPECT_EQ(Numbers(side), (List<std::string>{"100", "200"}));
    // Tabs count from 0, so this one stands for group 2, whose one card has 300.
    side->OnTabButtonChangeCallback(side->m_PlayerDeckTabButton[1], false);
    EXPECT_EQ(Numbers(side), (List<std::string>{"300"}));
    meter->Uninit();
}

TEST_F(DamageMeterTest, TheRaidOrderPutsEachPlayersCardInItsPlace) {
    const auto meter = Meter(eCardMeterTypeFlag::Damage);
    const auto record = MeterDeck("Raid", {MeterCard(7, 1, 100, 0), MeterCard(8, 1, 200, 0), MeterCard(9, 1, 300, 0)});
    meter->InitMeter(record, nullptr);
    // 5 has no card: its place goes to the next one left.
    meter->Open(true, false, List<int64_t>{9, 5, 7});
    // Player 9 comes first and 7 third, and 8, which the order does not name, fills the place of
    // 5. The record itself is put in order, so its list is checked as well as the numbers shown.
    List<int64_t> players;
    for (const auto& card : *record->card_list) players.Add(card->player_idx);
    EXPECT_EQ(players, (List<int64_t>{9, 8, 7}));
    EXPECT_EQ(Numbers(meter->m_SingleRoot->m_Player), (List<std::string>{"300", "200", "100"}));
    meter->Uninit();
}

}  // namespace
}  // namespace zqd
