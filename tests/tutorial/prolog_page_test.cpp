// The opening's decks, which come from its texts: each entry is one card of the card table, and a side without a card
// leaves the battle out. Its films on the phone's player, and on another platform's movie player.

#include <gmock/gmock.h>

#include "battle/battle.h"
#include "battle/card_deck.h"
#include "engine/scene/frame_loop.h"
#include "net/packets/card_data.h"
#include "platform/device_services.h"
#include "platform/local_services.h"
#include "platform/qjn_video_view.h"
#include "platform/zqd_native.h"
#include "player/battle_data.h"
#include "screens/prologue/page_prolog.h"
#include "shell/game_main.h"
#include "system/app_settings.h"
#include "tables/dungeon_info.h"
#include "tests/support/game/shell_test.h"
#include "tests/support/log_capture.h"

namespace zqd {
namespace {

// Drives PAGE_Prolog through three entrances: card entries go straight to its parser, decks are
// replaced with SetText before BeginPrologBattle, and films start when a page template is loaded
// and frames are stepped until a player records a Play. The film tests watch one of two recorders,
// the LocalVideoModule found among the native modules or the KeptMoviePlayer that the second
// fixture installs in DeviceServices. Platform, movie player and BattleData are shared by the
// whole process, so the first two must be set before the page loads and put back afterwards.
class PrologPageTest : public ShellTest {};

// The order of an entry is card id, level, hit points, attack, defense and active time. What an
// entry cannot give, such as enchant or equipment, stays at zero or empty.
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

    // The count must be exactly six, so one, five and seven fields all fail. The card id gets none
    // of the leniency shown above: "card" is dropped just as the unknown id 999999 is, while
    // "high" as a level still gives a card.
    for (const char* dropped : {"", "3", "3,40,5200,3000,300", "3,40,5200,3000,300,2.2,9", "999999,40,5200,3000,300,2",
                                "card,40,5200,3000,300,2"}) {
        EXPECT_FALSE(PAGE_Prolog::ParseCardData(dropped)) << '"' << dropped << '"';
    }
}

// A number that its field cannot hold leaves its card out with a word in the log; the other cards still fight.
TEST_F(PrologPageTest, ANumberTooLargeForItsFieldLeavesTheCardOutAndTheBattleGoesOn) {
    struct Case {
        const char* entry;
        const char* logged;
    };
    // Each row spoils a single field, so the logged words must name that field and its value as
    // written. The level -32769 lies one below the lowest signed 16-bit number, and 52000000000 is
    // far above the 2147483647 that 32 bits can hold.
    for (const Case& c : {Case{"3,40000,5200,3000,300,2.2", "its level 40000 is out of range"},
                          Case{"3,-32769,5200,3000,300,2.2", "its level -32769 is out of range"},
                          Case{"3,40,52000000000,3000,300,2.2", "its hit points 52000000000 is out of range"},
                          Case{"99999999999,40,5200,3000,300,2.2", "its card id 99999999999 is out of range"}}) {
        // A fresh capture for each row keeps a message logged for an earlier row from satisfying
        // this one.
        LogCapture log;
        EXPECT_FALSE(PAGE_Prolog::ParseCardData(c.entry)) << c.entry;
        EXPECT_TRUE(log.Has(c.logged)) << c.entry;
    }
    // 32767 is the largest signed 16-bit number, so this pins the limit as inclusive.
    const Shared<CS_CardBaseData> highest = PAGE_Prolog::ParseCardData("3,32767,5200,3000,300,2.2");
    ASSERT_TRUE(highest);
    EXPECT_EQ(highest->level, 32767);

    const Ref<PAGE_Prolog> page = SceneObject::Create("Prolog")->AddComponent<PAGE_Prolog>();
    // The deck becomes this single entry, and its level of 40000 drops it, which leaves the
    // player's side empty.
    SetText("PROLOGCODE_SelfDeck", "3,40000,5200,3000,300,2.2");
    EXPECT_NO_THROW(EXPECT_FALSE(page->BeginPrologBattle())) << "a side without a card leaves the battle out";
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
    // Neither deck is set in this test, so both counts of 3 follow the sample texts and change
    // with them.
    EXPECT_EQ(battle->GetPlayerDeck_1()->CardCount(), 3);
    EXPECT_EQ(battle->GetPlayerDeck_2()->CardCount(), 3);
    EXPECT_EQ(battle->CustomBackgroundImage,
              DungeonInfo::GetDungeonInfo(1, DungeonInfo::eDungeonInfoCategory::BackGroundImage))
        << "a dungeon that is no number is the first";

    // Five fields, with the active time missing. The player's deck is still the one that worked
    // above, so the refusal can only come from the enemy's side.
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
    // The film may be asked for some frames after the page has settled. The loop stops at the
    // first Play or after five frames, and the assertion below catches a film that never came.
    for (int frame = 0; frame < 5 && player.played.IsEmpty(); ++frame) FrameLoop::Step();
    ASSERT_EQ(player.played.Count(), 1);
    EXPECT_THAT(player.skip_buttons, testing::ElementsAre(true));
}

// Keeps what it is asked, and plays each movie until the test lets it end.
class KeptMoviePlayer : public MoviePlayer {
public:
    // The arguments of one SetCancelAlert call. Calls are listed, not overwritten, so a test can
    // also tell that no question was ever set.
    struct Alert {
        bool used = false;
        std::string title, message;
    };

    void SetSubtitle(const std::string& srt_text, int size) override {
        subtitles.Add(srt_text);
        subtitle_sizes.Add(size);
    }
    void SetCancelAlert(bool use_alert, const std::string& title, const std::string& message) override {
        alerts.Add({use_alert, title, message});
    }
    // Stores the callback without running it, so the film counts as playing until a test calls
    // finish. A second Play replaces the callback, and then only the newer film can be ended.
    void Play(const Movie& movie, Action done) override {
        played.Add(movie);
        finish = std::move(done);
    }

    List<std::string> subtitles;
    List<int> subtitle_sizes;
    List<Alert> alerts;
    List<Movie> played;
    // Set only by Play, so a test must see a film in played before it calls this.
    Action finish;
};

class PrologMoviePlayerTest : public ShellTest {
protected:
    // player_ already exists here although it is declared last, because member initializers run
    // before the constructor's body.
    PrologMoviePlayerTest() {
        AppSettings::Current().platform = RuntimePlatform::IPhonePlayer;
        DeviceServices::Instance().movie_player = player_;
    }
    // Runs before the base fixture's destructor, so that one already finds the usual platform and
    // no movie player.
    ~PrologMoviePlayerTest() override {
        DeviceServices::Instance().movie_player = nullptr;
        AppSettings::Current().platform = RuntimePlatform::WindowsPlayer;
    }

    // The template must be added before LoadPage asks for it. Waiting ends quietly after five
    // frames if player_ was given nothing, so each caller has to check played itself.
    void LoadProlog(bool skip_enabled) {
        AddTemplate("PAGE_Prolog", Format(R"(<Page class="PAGE_Prolog" m_PrologVideo_A_length="40"
                                                     m_PrologVideo_B_length="40" m_VideoSkipEnabled="{0}">
            <Widget bind="m_BG" anchor="Fill" anchor_to="Screen"/>
            <Label bind="m_SubtitleText" literal=""/>
            <Node name="Tutorial" class="DialogueManager"/>
        </Page>)",
                                          skip_enabled ? "true" : "false"));
        GameMain::Instance().LoadPage("PAGE_Prolog");
        Settle();
        for (int frame = 0; frame < 5 && player_->played.IsEmpty(); ++frame) FrameLoop::Step();
    }

    const Shared<KeptMoviePlayer> player_ = MakeShared<KeptMoviePlayer>();
};

// The movie covers the game until it is done: only then does the opening go on to its battle, one frame later.
TEST_F(PrologMoviePlayerTest, AFilmPlaysOnTheMoviePlayerWithItsSubtitlesAndCancelsAtATouchAfterAQuestion) {
    auto& bridge =
        *Cast<LocalVideoModule>(DeviceServices::Instance().native_modules.at(QJN_VideoView::kAndroidClassName));
    // BattleData outlives a single test, and a name left by an earlier one would spoil the check
    // for an empty name below.
    BattleData::Instance().LAST_PAGE_ENTER_BATTLE.clear();
    LoadProlog(true);
    ASSERT_EQ(player_->played.Count(), 1);
    const MoviePlayer::Movie& movie = player_->played[0];
    EXPECT_EQ(movie.file, "prolog_video_a.mp4");
    EXPECT_EQ(movie.background, "#000000");
    EXPECT_EQ(movie.controls, MoviePlayer::Controls::CancelOnTouch);
    EXPECT_EQ(movie.scaling, MoviePlayer::Scaling::FillKeepingAspect);
    EXPECT_TRUE(bridge.played.IsEmpty()) << "the phone's player is not asked";
    ASSERT_EQ(player_->alerts.Count(), 1);
    EXPECT_TRUE(player_->alerts[0].used);
    EXPECT_EQ(player_->alerts[0].title, "Skip the film?");
    EXPECT_EQ(player_->alerts[0].message, "The film stops here, and the story goes on.");
    ASSERT_EQ(player_->subtitles.Count(), 1) << "the film's subtitles are in the texts";
    // The arrow separates the start and end times of an SRT cue, so this shows that the subtitle
    // text itself arrived and not merely its key.
    EXPECT_THAT(player_->subtitles[0], testing::HasSubstr("-->"));
    EXPECT_THAT(player_->subtitle_sizes, testing::ElementsAre(24));

    // With finish not yet called, passing frames alone must not move the page on.
    for (int frame = 0; frame < 30; ++frame) FrameLoop::Step();
    EXPECT_EQ(BattleData::Instance().LAST_PAGE_ENTER_BATTLE, "") << "still playing";
    player_->finish();
    FrameLoop::Step();
    FrameLoop::Step();
    EXPECT_EQ(BattleData::Instance().LAST_PAGE_ENTER_BATTLE, "PAGE_Prolog");
}

// Asking nothing means that SetCancelAlert is not called at all, not even with its flag off.
TEST_F(PrologMoviePlayerTest, AFilmThatThePageDoesNotLetSkipHidesThePlayersControlsAndAsksNothing) {
    LoadProlog(false);
    ASSERT_EQ(player_->played.Count(), 1);
    EXPECT_EQ(player_->played[0].controls, MoviePlayer::Controls::Hidden);
    EXPECT_EQ(player_->played[0].scaling, MoviePlayer::Scaling::FillKeepingAspect);
    EXPECT_TRUE(player_->alerts.IsEmpty());
}

// Android plays through its video bridge even where a movie player is installed.
TEST_F(PrologMoviePlayerTest, APhonePlaysThroughItsVideoBridge) {
    // Overrides the fixture's choice of platform and so must come before LoadProlog; the
    // destructor resets it.
    AppSettings::Current().platform = RuntimePlatform::Android;
    auto& bridge =
        *Cast<LocalVideoModule>(DeviceServices::Instance().native_modules.at(QJN_VideoView::kAndroidClassName));
    // Plays are counted from here, so the check does not depend on the bridge starting with an
    // empty list.
    const int before = bridge.played.Count();
    LoadProlog(true);
    // LoadProlog's own wait watches player_, which stays idle on this platform, so the bridge
    // needs a wait of its own.
    for (int frame = 0; frame < 5 && bridge.played.Count() == before; ++frame) FrameLoop::Step();
    EXPECT_EQ(bridge.played.Count(), before + 1);
    EXPECT_TRUE(player_->played.IsEmpty());
}

}  // namespace
}  // namespace zqd
