/*
 * Checks the parts of the battle HUD that belong to one mode, the raid and arena panels, the
 * players' plates and the waiting deck, as widgets made from their templates without a battle
 * page. A test builds its panel, initialises it, feeds it plain values and reads back fills, texts
 * and alphas. Time-outs and the guild boss's settings live in shared singletons, so they are
 * written before the call that uses them. Fades and moves need frames, which StepFor supplies;
 * what must change at once is read before any step.
 */
#include <array>
#include <utility>

#include <gtest/gtest.h>

#include "base/guards.h"
#include "engine/scene/scene_object.h"
#include "engine/templates/template.h"
#include "engine/toolkit/controls/ui_progress_bar.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_root.h"
#include "engine/toolkit/ui_sprite.h"
#include "engine/toolkit/ui_widget.h"
#include "engine/window/screen.h"
#include "net/packets/content_server.h"
#include "net/packets/guild_battle.h"
#include "player/battle_data.h"
#include "player/player_guild_data.h"
#include "screens/battle/ui_battle_ui.h"
#include "screens/battle/ui_battle_ui_arena_mode.h"
#include "screens/battle/ui_battle_ui_raid_mode.h"
#include "screens/battle/ui_battle_vs_user.h"
#include "screens/battle/ui_battle_waiting_deck.h"
#include "system/global_data.h"
#include "system/localize_text.h"
#include "tests/support/game/shell_test.h"
#include "ui/set_resolution.h"
#include "ui/ui_color.h"
#include "ui/widgets/ui_card_small.h"

namespace zqd {
namespace {

class BattleHudModesTest : public ShellTest {
protected:
    // The widget is hung under the root object that SetResolution holds, so that root must exist
    // before the first call. T is the component wanted from the template of that name.
    template <class T>
    static Ref<T> Make(const std::string& name) {
        return Template::Get(name)->Instantiate<T>(&SetResolution::Instance().m_UIRoot->Object());
    }

    // Takes whole percents: 20 means that one colour covers a fifth of the hit points. Call it
    // before UIInit, as the gauge test does, since CycleShare is checked straight after that.
    static void SetCrackBossCycle(float percent) {
        const auto config = MakeShared<CS_GuildCrackBossConfig>();
        config->boss_hp_color_cycle_percent = percent;
        PlayerGuildData::Instance().UpdateGuildCrackBossRaid(eGuildCrackBossRaidInfoFlag::ConfigReset, config, nullptr);
    }

    static float Fill(const Ref<UISprite>& sprite) { return sprite->FillAmount(); }
};

// The guild boss's gauge: a front bar in the colour of its cycle over a back bar in the next one.
TEST_F(BattleHudModesTest, TheCrackBossGaugeCyclesItsColoursByItsShareOfHitPoints) {
    // Hit points are out of 100. What is left over after whole shares fills the front bar: 85 with
    // shares of 20 leaves 5, and 5/20 = 0.25. The 15 points lost make no whole share, so the
    // colour is still the first.
    struct Case {
        float cycle_percent;
        int hp;
        // The colour index is the number of whole shares lost, wrapped round the list. At 35 with
        // shares of 10, 65 points are gone, which is six shares, and 6 mod 5 = 1; the back bar
        // takes the next, 2.
        int colour;
        float front;
        // The back bar stands for the shares still waiting below the front one. At 10 with shares
        // of 20 there are none, so it is empty and back_colour is not compared.
        bool back_shown;
        int back_colour;
    };
    // Five sample colours; at 100% the remainder is 0; below the last share the back bar goes.
    for (const Case& c : {Case{20, 85, 0, 0.25f, true, 1}, Case{20, 10, 4, 0.5f, false, 0},
                          Case{25, 100, 0, 0, true, 1}, Case{10, 35, 1, 0.5f, true, 2}}) {
        SCOPED_TRACE(testing::Message() << c.cycle_percent << "% at " << c.hp);
        SetCrackBossCycle(c.cycle_percent);
        const Ref<UIBattle_UIRaidMode> raid = Make<UIBattle_UIRaidMode>("UI_BattleUIRaidMode");
        raid->UIInit(nullptr, eBattleMode::RaidGuildCrackBoss, nullptr);
        // Without a share above 0 the expected fills mean nothing. The assertion ends the whole
        // test, the cases after this one included.
        ASSERT_GT(raid->CycleShare(), 0);
        const auto& gauge = raid->m_GuildCrackBossGauge;
        raid->OnUpdateBossHP(c.hp, 100, 0, false);
        EXPECT_NEAR(Fill(gauge.m_BossHPGaugeFront), c.front, 1e-4);
        EXPECT_EQ(Fill(gauge.m_BossHPGaugeBack), c.back_shown ? 1.f : 0.f);
        // Colours are compared through the game's own list, so a changed tint does not break the
        // test. Its length does matter: index 4 needs five entries, and the wrap in the last case
        // needs exactly five.
        const SharedList<std::string> codes = GlobalData::GetStringAllList("COLORCODE_CrackBossHPCycleColor");
        EXPECT_EQ(gauge.m_BossHPGaugeFront->GetColor(), UIColor::GetColor((*codes)[c.colour]));
        if (c.back_shown) EXPECT_EQ(gauge.m_BossHPGaugeBack->GetColor(), UIColor::GetColor((*codes)[c.back_colour]));
        // The amount of the whole gauge ignores the cycle: at 85 it is 0.85 while the front bar
        // shows 0.25.
        EXPECT_FLOAT_EQ(gauge.GetHPAmount(), static_cast<float>(c.hp) / 100);
        EXPECT_EQ(gauge.m_BossHPText->Text(), std::to_string(c.hp) + "/100");
    }
}

TEST_F(BattleHudModesTest, ARaidGaugeShowsShieldFirstAndAMaximumOfZeroDividesNothing) {
    const Ref<UIBattle_UIRaidMode> raid = Make<UIBattle_UIRaidMode>("UI_BattleUIRaidMode");
    raid->UIInit(nullptr, eBattleMode::Raid, nullptr);
    EXPECT_EQ(raid->m_RaidBossGauge.m_BossHPText->Text(), "0/0");
    // Both bars are measured against the same maximum: 600/1000 = 0.6 and 250/1000 = 0.25. With a
    // shield up, the text gives shield and hit points, and leaves the maximum out.
    raid->OnUpdateBossHP(600, 1000, 250, false);
    EXPECT_FLOAT_EQ(Fill(raid->m_RaidBossGauge.m_BossHPGauge), 0.6f);
    EXPECT_FLOAT_EQ(Fill(raid->m_RaidBossGauge.m_BossShieldGauge), 0.25f);
    EXPECT_EQ(raid->m_RaidBossGauge.m_BossHPText->Text(), "250/600");
    // A boss marked to hide its numbers shows shares.
    raid->OnUpdateBossHP(500, 1000, 0, true);
    EXPECT_EQ(raid->m_RaidBossGauge.m_BossHPText->Text(), "50.00%");
    raid->OnUpdateBossHP(10, 0, 0, false);
    EXPECT_EQ(Fill(raid->m_RaidBossGauge.m_BossHPGauge), 0.f);
}

// The time counts down from the timeout by the seconds gone, and says whose turn it is: the player's own, or the ally's
// whose card of the own side waits, whose name shows as it was typed.
TEST_F(BattleHudModesTest, TheRaidCommandTimeCountsDownAndSaysWhoseTurnItIs) {
    const Ref<UIBattle_UIRaidMode> raid = Make<UIBattle_UIRaidMode>("UI_BattleUIRaidMode");
    // Set before UIInit and the first display. With 12.5 s gone of 30, 17.5 s remain and show as
    // 18; with 20 gone, 10 remain.
    BattleData::Instance().RaidCommandTimeout = 30;
    raid->UIInit(nullptr, eBattleMode::Raid, nullptr);
    raid->PostInit();
    const auto shown = [&] {
        // Reading the label through WithoutLiteralMarks lets the expected strings spell the name
        // as typed, its [b] included.
        return WithoutLiteralMarks(raid->m_UserTimeText->Object().GetComponent<UILabel>()->Text());
    };
    raid->ShowRaidCommandWaiting(true, 12.5f, 1, "Bright[b]march");
    EXPECT_EQ(shown(), "Bright[b]march's turn: 18s");
    raid->UpdateRaidCommandWaiting(20);
    EXPECT_EQ(shown(), "Bright[b]march's turn: 10s");
    // The wait is closed before the next one opens. Index 1 came with an ally's name; index 2
    // comes with none and must read as the player's own turn.
    raid->ShowRaidCommandWaiting(false, 0, 0);
    raid->ShowRaidCommandWaiting(true, 12.5f, 2);
    EXPECT_EQ(shown(), "Your turn: 18s");
}

TEST_F(BattleHudModesTest, TheHistoryShowsTheLastMessageAndHidesAfterItsWait) {
    const Ref<UIBattle_UIRaidMode> raid = Make<UIBattle_UIRaidMode>("UI_BattleUIRaidMode");
    raid->UIInit(nullptr, eBattleMode::RaidGuildCrackBoss, nullptr);
    const Ref<UIBattle_UIRaidModeHistory>& history = raid->m_HistoryComp;
    // An empty message must not open the history.
    raid->ShowPlayerHistory("");
    EXPECT_FALSE(history->IsShow());
    raid->ShowPlayerHistory("Brannoc joined the fight.");
    raid->ShowPlayerHistory("Maelis joined the fight.");
    EXPECT_EQ(history->m_HistoryText->Text(), "Maelis joined the fight.");
    EXPECT_TRUE(history->IsShow());
    // The two steps stand on either side of the 1.2 s wait: still shown at 1.0 s, gone at 1.4 s.
    // No frame runs between the two messages, so the second simply replaces the first.
    StepFor(1.0f);
    EXPECT_TRUE(history->IsShow());
    StepFor(0.4f);
    EXPECT_FALSE(history->IsShow()) << "hidden 1.2 s after the last message";
}

TEST_F(BattleHudModesTest, TheArenaTurnTextWarnsOnceASecondAndTheGaugeMovesToTheSideThatWaits) {
    BattleData& data = BattleData::Instance();
    // The full gauge is shared by both sides, so a full time-out is worth half of it. With 12 of
    // 20 s left the left part is 12/20/2 = 0.3 and the right one fills the other 0.7.
    data.ArenaCommandWaitingTimout = 20;
    data.ArenaCommandWaitingAlertTime = 5;
    const Ref<UIBattle_UIArenaMode> arena = Make<UIBattle_UIArenaMode>("UI_BattleUIArenaMode");
    arena->UIInit(nullptr, eBattleMode::PvPBattle, nullptr);
    EXPECT_FLOAT_EQ(arena->m_TimeGaugeLeft->GetValue(), 0.5f);

    arena->ShowArenaCommandWaiting(true, 12, nullptr);
    EXPECT_EQ(arena->m_TurnInfoText[0]->Text(), "12s");
    EXPECT_FLOAT_EQ(arena->m_TimeGaugeLeft->GetValue(), 0.3f);
    EXPECT_FLOAT_EQ(Fill(arena->m_TimeGaugeRight), 0.7f);
    EXPECT_FALSE(arena->TimeAlert());
    // 4.2 s is under the alert time of 5 and is rounded up, so the text warns with 5s. Hiding the
    // wait must clear the alert too, or it would outlast the turn.
    arena->UpdateArenaCommandWaitingTime(true, 4.2f);
    EXPECT_EQ(arena->m_TurnInfoText[0]->Text(), "Hurry! 5s");
    EXPECT_TRUE(arena->TimeAlert());
    arena->HideArenaCommandWaiting(true);
    EXPECT_FALSE(arena->TimeAlert());

    // The opponent's time shrinks the right part; a time-out of 0 divides nothing.
    arena->UpdateArenaCommandWaitingTime(false, 10);
    EXPECT_FLOAT_EQ(Fill(arena->m_TimeGaugeRight), 0.25f);
    data.ArenaCommandWaitingTimout = 0;
    arena->UpdateArenaCommandWaitingTime(false, 10);
    EXPECT_FLOAT_EQ(Fill(arena->m_TimeGaugeRight), 0.f);
}

// The arena panel stands on the HUD's edges at every shape, also when the screen changes under a running battle: the
// skill banner stays clear of the plates' gauge, and the own turn panel, once it has gone, leaves nothing in sight.
TEST_F(BattleHudModesTest, TheArenaPanelFollowsTheScreensShapeAndItsTurnPanelLeavesNoTrace) {
    // Corners 0 and 2 lie opposite each other, so they are enough to span the rectangle in world
    // space, where widgets under different parents can be compared.
    const auto world = [](const UIRect& rect) {
        const std::array<Vector3, 4> c = rect.WorldCorners();
        return Rect::FromEdges(c[0].x, c[0].y, c[2].x, c[2].y);
    };
    BattleData::Instance().ArenaCommandWaitingTimout = 20;
    const Ref<UIBattle_UI> hud = Make<UIBattle_UI>("UIBattle_UI");
    const Ref<UIBattle_UIArenaMode> arena = Make<UIBattle_UIArenaMode>("UI_BattleUIArenaMode");
    arena->UIInit(nullptr, eBattleMode::ArenaLab, hud);
    SceneObject& banner_root = *hud->m_FrontSkillInfo.m_FrontSkillTextDecoRoot;
    const Vector3 at = banner_root.LocalPosition();
    // The banner is put at its top position, where it comes closest to the time gauge.
    banner_root.SetLocalPosition({at.x, hud->FrontSkillTextDecoRootTopPosY, at.z});
    const Ref<UIWidget> gauge = arena->Object().FindDescendant("TimeGauge")->GetComponent<UIWidget>();
    // One narrow, one very wide and one middle shape, set on the same living HUD, so anchors that
    // were placed only once would be caught.
    for (const auto& [width, height] : {std::pair{1024, 768}, std::pair{2160, 960}, std::pair{1440, 960}}) {
        SCOPED_TRACE(testing::Message() << width << "x" << height);
        Screen::SetSize(width, height);
        // The anchors need frames after a new size before their positions can be read.
        StepFor(0.1f);
        const Rect screen = world(*hud->m_MainRoot);
        EXPECT_NEAR(arena->m_AnchorTC->Position().y, hud->m_AnchotTC->Position().y, 1e-4f);
        EXPECT_NEAR(arena->m_AnchorBL->Position().x, hud->m_AnchorBL->Position().x, 1e-4f);
        const Rect gauge_rect = world(*gauge);
        EXPECT_LE(gauge_rect.YMax(), screen.YMax());
        EXPECT_LT(world(*hud->m_FrontSkillInfo.m_FrontSkillTextDeco).YMax(), gauge_rect.y);

        arena->ShowArenaCommandWaiting(true, 12, nullptr);
        StepFor(1);
        const Ref<UISprite>& panel = arena->m_TurnInfo[0];
        EXPECT_GE(world(*panel).x, screen.x);
        arena->HideArenaCommandWaiting(true);
        StepFor(1.5f);
        // Either way out will do: the panel lies wholly past the left edge, or it has faded to
        // nothing.
        const bool beyond_the_edge = world(*panel).XMax() <= screen.x;
        EXPECT_TRUE(beyond_the_edge || panel->FinalAlpha() == 0);
    }
    // The size is set through the static Screen, so the default is put back at the end.
    Screen::SetSize(Screen::kDefaultWidth, Screen::kDefaultHeight);
}

TEST_F(BattleHudModesTest, APlateShowsOnlyItsOwnPlayersChatAsTypedAndTheDeckNumber) {
    const Ref<UIBattle_UIArenaMode> arena = Make<UIBattle_UIArenaMode>("UI_BattleUIArenaMode");
    arena->UIInit(nullptr, eBattleMode::PvPBattle, nullptr);
    const Ref<UIBattle_VSUser>& rival = arena->m_VSUsers[1];
    // The plate is found by comparing the sender with its nickname, so the two must match. The
    // message is spelled like a text key to show that it is not looked up.
    rival->m_Nickname->SetText(PlayerText("Isolde Varr"));
    const auto chat = MakeShared<CS_Chatting>();
    chat->sender = "Isolde Varr";
    chat->message_txt = "Battle_CommandFireLate";
    arena->OnBattleChat(chat);
    EXPECT_EQ(rival->m_ChatText->Text(), PlayerText("Battle_CommandFireLate").ToString())
        << "a player's text is neither looked up nor read for markup";
    EXPECT_EQ(rival->m_ChatBalloon->Alpha(), 1.f);
    EXPECT_GE(rival->m_ChatBalloon->Height(), rival->m_ChatBalloonMinHeight);
    EXPECT_EQ(arena->m_VSUsers[0]->m_ChatText->Text(), "");

    // Here plate 0 takes the second number and plate 1 the first.
    arena->UpdateBattleStep(2, 1);
    EXPECT_EQ(arena->m_VSUsers[0]->m_DeckNumberIcon->SpriteName(), "icon_deckNum_01");
    EXPECT_EQ(rival->m_DeckNumberIcon->SpriteName(), "icon_deckNum_02");
}

TEST_F(BattleHudModesTest, TheTotalHitPointsMoveTheFrontBarDownAndTheBackBarUp) {
    const Ref<UIBattle_UIArenaMode> arena = Make<UIBattle_UIArenaMode>("UI_BattleUIArenaMode");
    arena->UIInit(nullptr, eBattleMode::PvPBattle, nullptr);
    const Ref<UIBattle_VSUser>& user = arena->m_VSUsers[0];
    // The bar that leads depends on the direction: a rise jumps in the back and a fall in the
    // front, while the other bar catches up over the next frames.
    user->OnUpdateTotalHP(800, 1000);
    EXPECT_FLOAT_EQ(Fill(user->m_HPGaugeBack), 0.8f) << "a rise shows at once behind";
    StepFor(1);
    EXPECT_NEAR(Fill(user->m_HPGauge), 0.8f, 1e-3) << "and the front follows";
    user->OnUpdateTotalHP(400, 1000);
    EXPECT_FLOAT_EQ(Fill(user->m_HPGauge), 0.4f) << "a fall shows at once in front";
    // Telling the same total again must not move the back bar, which is still on its way down from
    // 0.8.
    const float back = Fill(user->m_HPGaugeBack);
    user->OnUpdateTotalHP(400, 1000);
    EXPECT_FLOAT_EQ(Fill(user->m_HPGaugeBack), back);
    // A maximum of 0 gives a share of 0 instead of dividing by it.
    user->OnUpdateTotalHP(5, 0);
    EXPECT_FLOAT_EQ(user->HPMonitorValue(), 0);
}

TEST_F(BattleHudModesTest, AWaitingDeckShowsTheDecksCardsAndStaysClosedWithoutAny) {
    const Ref<UIBattle_WaitingDeck> waiting = Make<UIBattle_WaitingDeck>("UIBattle_WaitingDeck");
    waiting->Init();
    EXPECT_TRUE(waiting->CardSmallList().IsEmpty()) << "made when a deck is first set up";
    // Setting up a null deck still makes the three card widgets, but leaves the deck invalid, so
    // Open must do nothing and the panel stays unseen.
    waiting->SetupDeck(nullptr);
    ASSERT_EQ(waiting->CardSmallList().Count(), 3);
    EXPECT_FALSE(waiting->IsValid());
    waiting->Open(nullptr);
    EXPECT_FALSE(waiting->IsOpen());
    StepFor(0.5f);
    EXPECT_EQ(waiting->m_Target->Alpha(), 0.f);
}

}  // namespace
}  // namespace zqd
