// The opening's decks, which come from its texts: each entry is one card of the card table, and a side without a card
// leaves the battle out. Its films on the phone's player.

#include <gmock/gmock.h>

#include "app/game_main.h"
#include "battle/battle.h"
#include "battle/card_deck.h"
#include "engine/scene/frame_loop.h"
#include "net/packets/card_data.h"
#include "platform/device_services.h"
#include "platform/local_services.h"
#include "platform/qjn_video_view.h"
#include "player/battle_data.h"
#include "screens/prologue/page_prolog.h"
#include "tables/dungeon_info.h"
#include "tests/support/game/shell_test.h"

namespace zqd {
namespace {

class PrologPageTest : public ShellTest {};

TEST_F(PrologPageTest, ACardEntryIsSixFieldsOfACardThatTheTableHas) {
    const Shared<CS_CardBaseData> card = PAGE_Prolog::ParseCardData("3,40,5200,3000,300,2.2");
    ASSERT_TRUE(card);
    EXPECT_EQ(card->card_idn, 3);
    EXPECT_EQ(card->level, 40);
    EXPECT_EQ(card->max_hp, 5200);
    EXPECT_EQ(card->attack_power, 3000);
    EXPECT_EQ(card->defense_power, 300);
    EXPECT_FLOAT_EQ(card->active_time, 2.2f);
    EXPECT_EQ(card->enchant, 0);
    EXPECT_EQ(card->fighting_power, 0);
    EXPECT_FALSE(card->equipment_list);

    const Shared<CS_CardBaseData> loose = PAGE_Prolog::ParseCardData("3,high,5200,3000,300,slow");
    ASSERT_TRUE(loose) << "a field that is no number counts as 0";
    EXPECT_EQ(loose->level, 0);
    EXPECT_EQ(loose->active_time, 0);

    for (const char* dropped : {"", "3", "3,40,5200,3000,300", "3,40,5200,3000,300,2.2,9", "999999,40,5200,3000,300,2",
                                "card,40,5200,3000,300,2"}) {
        EXPECT_FALSE(PAGE_Prolog::ParseCardData(dropped)) << '"' << dropped << '"';
    }
}

TEST_F(PrologPageTest, TheBattleIsSetUpFromBothDecksOrLeftOutWhenOneHasNoCard) {
    const Ref<PAGE_Prolog> page = SceneObject::Create("Prolog")->AddComponent<PAGE_Prolog>();
    SetText("PROLOGCODE_Dungeon", "the first");
    ASSERT_TRUE(page->BeginPrologBattle());
    const Shared<Battle>& battle = BattleData::Instance().GetBattle();
    ASSERT_TRUE(battle);
    EXPECT_EQ(BattleData::Instance().LAST_PAGE_ENTER_BATTLE, "PAGE_Prolog");
    EXPECT_EQ(battle->BattleMode(), eBattleMode::Prolog);
    EXPECT_TRUE(battle->HasBattleFlag(eBattleFlags::CannotAuto));
    EXPECT_EQ(battle->GetPlayerDeck_1()->CardCount(), 3);
    EXPECT_EQ(battle->GetPlayerDeck_2()->CardCount(), 3);
    EXPECT_EQ(battle->CustomBackgroundImage,
              DungeonInfo::GetDungeonInfo(1, DungeonInfo::eDungeonInfoCategory::BackGroundImage))
        << "a dungeon that is no number is the first";

    SetText("PROLOGCODE_EnemyDeck", "201,30,6000,100,200");
    EXPECT_FALSE(page->BeginPrologBattle()) << "the enemy's one entry is dropped";
}

// The page's setting for the platform's movie player leaves the phone's skip button alone.
TEST_F(PrologPageTest, TheFirstFilmOffersItsSkipButtonWhateverTheMoviePlayersSetting) {
    AddTemplate("PAGE_Prolog", R"(<Page class="PAGE_Prolog" m_PrologVideo_A_length="40" m_PrologVideo_B_length="40"
                                        m_VideoSkipEnabled="false">
        <Widget bind="m_BG" anchor="Fill" anchor_to="Screen"/>
        <Label bind="m_SubtitleText" literal=""/>
        <Node name="Tutorial" class="DialogueManager"/>
    </Page>)");
    auto& player =
        *Cast<LocalVideoModule>(DeviceServices::Instance().native_modules.at(QJN_VideoView::kAndroidClassName));
    GameMain::Instance().LoadPage("PAGE_Prolog");
    Settle();
    for (int frame = 0; frame < 5 && player.played.IsEmpty(); ++frame) FrameLoop::Step();
    ASSERT_EQ(player.played.Count(), 1);
    EXPECT_THAT(player.skip_buttons, testing::ElementsAre(true));
}

}  // namespace
}  // namespace zqd
