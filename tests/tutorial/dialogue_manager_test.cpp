#include "tutorial/dialogue_manager.h"

#include <array>
#include <vector>

#include "base/guards.h"
#include "engine/scene/describe.h"
#include "engine/toolkit/controls/ui_camera.h"
#include "engine/toolkit/typewriter_effect.h"
#include "engine/toolkit/ui_geometry.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_sprite.h"
#include "engine/toolkit/ui_widget.h"
#include "net/packets/account.h"
#include "net/packets/account_login.h"
#include "net/packets/account_login_enums.h"
#include "net/packets/config.h"
#include "player/player_data.h"
#include "qjlib/engine/qjui_image_loader.h"
#include "shell/game_main.h"
#include "system/global_data.h"
#include "system/save/save_data.h"
#include "tables/talk_info.h"
#include "tests/support/game/online_test.h"
#include "tests/support/game/shell_test.h"
#include "tests/support/player/sample_records.h"
#include "tutorial/ui_dialogue.h"
#include "tutorial/ui_talk.h"
#include "ui/anim/wait_event_delegate.h"
#include "ui/framework/popup_manager.h"
#include "ui/widgets/ui_guide.h"

namespace zqd {
namespace {

using Forced = eFORCED_DIALOGUE_TYPE;

// A page's controller on its own, over an account of level 10.
class DialogueManagerTest : public ShellTest {
protected:
    DialogueManagerTest() {
        controller_ = SceneObject::Create("Tutorial")->AddComponent<DialogueManager>();
        Tutorial::Install(controller_);
        LogIn(R"({"forced_dialogue_list": [{"dialogue_type": "Achievement", "last_step": 1},
                                           {"dialogue_type": "GachaGuide", "last_step": 5}],
                  "locked_content_list": [{"unlock_content": "Guild", "unlocked_level": 12},
                                          {"unlock_content": "PvP_ArenaLab", "unlocked_level": 8}]})");
    }
    ~DialogueManagerTest() override { Tutorial::Install(nullptr); }

    static void LogIn(std::string_view post, std::string_view flags = "ArenaLabIntroduce") {
        PlayerData& player = PlayerData::Instance();
        player.SetupFromLogin(*RecordOf<G2C_AccountLoginAck>(Format(
            R"({{"level": 10, "game_config": {{"enabled_client_dialogue_flagv2s": "{0}", "dialogue_typing_speed": 15,
                "forced_dialogue_complete_list": [{{"dialogue_type": "Achievement", "complete_step": 3}},
                                                  {{"dialogue_type": "GachaGuide", "complete_step": 5}},
                                                  {{"dialogue_type": "Guild", "complete_step": 2}},
                                                  {{"dialogue_type": "ZuriredirOpenGuide", "complete_step": 3}}]}}}})",
            flags)));
        player.SetupFromLoginPost(*RecordOf<G2C_AccountLoginPostNotify>(post));
    }

    // A talk scene of the test's own, its lines spoken by one speaker on the left: each line's number and text key.
    static Shared<TalkInfo> SceneOf(int number, std::initializer_list<std::pair<int, const char*>> lines) {
        const auto scene = MakeShared<TalkInfo>();
        scene->Scene = number;
        for (const auto& [sequence, key] : lines) {
            const auto line = MakeShared<TalkSequenceInfo>(number, sequence);
            line->ActorImage = "aldric";
            line->ActorPosition = eTALK_ACTOR_POSITION::Left;
            line->ActorDialogueKey = key;
            scene->AddSequence(line);
        }
        return scene;
    }
    // The talk box once the scene's frame has come in.
    Ref<UITalk> TalkOf(const Shared<TalkInfo>& scene) {
        Tutorial::TalkOptions options;
        options.custom_talk_info = scene;
        controller_->Talk(0, options);
        StepFor(0.6f);
        return controller_->GetDialog()->m_Talk;
    }

    Ref<DialogueManager> controller_;
};

TEST_F(DialogueManagerTest, ATypeIsDueBelowItsCompleteStepWhenItsContentIsOpen) {
    EXPECT_TRUE(controller_->CheckForcedDialogue(Forced::Achievement)) << "step 1 of 3";
    EXPECT_FALSE(controller_->CheckForcedDialogue(Forced::ZuriredirOpenGuide)) << "never begun";
    EXPECT_FALSE(controller_->CheckForcedDialogue(Forced::GachaGuide)) << "complete";
    EXPECT_FALSE(controller_->CheckForcedDialogue(Forced::Guild)) << "the guild opens at level 12";
    EXPECT_FALSE(controller_->CheckForcedDialogue(Forced::Raid)) << "no complete step is configured";
    EXPECT_TRUE(controller_->CheckAllDialogue());
}

TEST_F(DialogueManagerTest, AnIntroductionIsDueOnceItsLevelIsReachedAndNoneOfItsFlagsIsSaved) {
    // The login spares a player who is past the lab's level; this one has not been spared.
    SaveData::Instance().ClientDialogueFlagV2_Update(eClientDialogueFlagV2::None);
    SaveData::Instance().AddUnlockedPopup("PvP_ArenaLab", true);
    EXPECT_TRUE(controller_->CheckUnLockContent("PvP_ArenaLab"));
    EXPECT_FALSE(SaveData::Instance().IsUnlockedPopup("PvP_ArenaLab")) << "its popup entry goes";
    SaveData::Instance().ClientDialogueFlagV2_Complete(eClientDialogueFlagV2::ArenaLabIntroduce2);
    EXPECT_FALSE(controller_->CheckUnLockContent("PvP_ArenaLab")) << "any one of the three bits";
    EXPECT_FALSE(controller_->CheckUnLockContent("Guild")) << "locked";
    EXPECT_FALSE(controller_->CheckUnLockContent("Nowhere"));
}

// Says that every tutorial is due, and remembers which one was asked for last.
class AskingController : public DialogueManager {
    ZQD_COMPONENT(AskingController, DialogueManager);

public:
    bool CheckForcedDialogue(eFORCED_DIALOGUE_TYPE type) override { return Asked(EnumName(type)); }
    bool CheckClientDialogue(eClientDialogueType type) override { return Asked(EnumName(type)); }

    std::string asked;

private:
    bool Asked(std::string name) {
        asked = std::move(name);
        return true;
    }
};

ZQD_DESCRIBE(AskingController) {}

TEST_F(DialogueManagerTest, EachOpenedContentAsksForItsOwnTutorialAndSomeWaitForTheirLevel) {
    const Ref<AskingController> asking = SceneObject::Create("Asking")->AddComponent<AskingController>();
    LogIn("{}", "_ALL_");
    SaveData::Instance().ClientDialogueFlagV2_Update(eClientDialogueFlagV2::None);
    struct Case {
        const char* content;
        int level;
        bool due;
        const char* asked;
    };
    // The account is of level 10; an empty `asked` is a tutorial that the save file's flags decide, or none.
    const Case cases[] = {
        {"GachaShop", 99, true, "GachaGuide"},
        {"CardPiece", 1, true, "CardPieceGuide"},
        {"EquipmentUpgrade", 1, true, "EquipmentUpgradeGuide"},
        {"Equipment", 1, true, "EquipmentGuide"},
        {"PvP_Duel", 1, true, "PvP_Duel"},
        {"SoulTower", 1, true, "SoulTower"},
        {"Raid_1", 1, true, "Raid"},
        {"PvP_Arena", 1, true, "PvP_Arena"},
        {"Guild", 1, true, "Guild"},
        {"ItemShop", 99, true, "ItemShop"},
        {"AutoBattle", 99, true, "AutoBattle"},
        {"SpecialDungeon", 10, true, "SpecialDungeon"},
        {"SpecialDungeon", 11, false, ""},
        {"PvP_ArenaLab", 10, true, ""},
        {"PvP_ArenaLab", 11, false, ""},
        {"PvP_Duel2", 10, true, ""},
        {"PvP_Duel2", 11, false, ""},
        {"Nowhere", 1, false, ""},
    };
    for (const Case& each : cases) {
        asking->asked.clear();
        const auto record = RecordOf<CS_ClientUnlockContent>(
            Format(R"({{"unlock_content": "{0}", "unlocked_level": {1}}})", each.content, each.level));
        EXPECT_EQ(asking->CheckUnLockContent(record), each.due) << each.content << " at level " << each.level;
        EXPECT_EQ(asking->asked, each.asked) << each.content << " at level " << each.level;
    }
}

TEST_F(DialogueManagerTest, WithoutALockedListNothingButTheForcedTypesIsAsked) {
    LogIn("{}", "None");
    EXPECT_FALSE(controller_->CheckAllDialogue());
    EXPECT_FALSE(controller_->CheckUnLockContent("PvP_ArenaLab"));
}

TEST_F(DialogueManagerTest, SavedUnlockPopupsWithoutAPopupAreDroppedAndTheNextOneOpens) {
    SaveData::Instance().AddUnlockedPopup("PvP_ArenaLab", false);
    SaveData::Instance().AddUnlockedPopup("Guild", true);
    List<int> closed;
    EXPECT_TRUE(controller_->CheckAllUnlockedPopup(Bind(controller_, [&](int button) { closed.Add(button); })));
    Settle();
    EXPECT_EQ(TopPopup(), "POPUP_UnlockContents");
    EXPECT_TRUE(SaveData::Instance().UnlockedPopupList().IsEmpty());
    EXPECT_FALSE(controller_->CheckAllUnlockedPopup({})) << "the popup is open";
    PopupManager::Instance().CurrentPopup()->Close();
    Settle();
    EXPECT_EQ(closed.Count(), 1);
}

TEST_F(DialogueManagerTest, AMissingSceneEndsItsTalkAtOnceAndAWaiterIsHeldUntilItEnds) {
    List<int> finished;
    Tutorial::TalkOptions options;
    options.callback = Bind(controller_, [&](int scene) { finished.Add(scene); });
    controller_->Talk(4242, options);
    EXPECT_EQ(finished.Count(), 1);
    EXPECT_EQ(finished[0], 4242);
    EXPECT_FALSE(controller_->IsShow());

    const Shared<WaitEventDelegate> wait = WaitEventDelegate::POP();
    controller_->TalkWait(4242, wait, true, false, false);
    EXPECT_FALSE(wait->IsWaitting()) << "the missing scene released it";
}

TEST_F(DialogueManagerTest, AGuideWithoutItsObjectOrItsRowShowsNothingAndLocksNothing) {
    controller_->Guide(1, 1, nullptr, true);
    Step();
    EXPECT_FALSE(controller_->IsShow());
    EXPECT_FALSE(UICamera::LockInputExceptObject);

    const Ref<SceneObject> target = SceneObject::Create("Target", &GameMain::Instance().Object());
    controller_->Guide(9999, 9, target, true);
    EXPECT_FALSE(controller_->IsShow());
    EXPECT_FALSE(UICamera::LockInputExceptObject) << "no such row";

    // A row of a list that is rebuilt in this frame is still there, but not for long.
    const Ref<SceneObject> row = SceneObject::Create("Row", &GameMain::Instance().Object());
    row->Destroy();
    controller_->Guide(1, 1, row, true);
    EXPECT_FALSE(controller_->IsShow());
    EXPECT_FALSE(UICamera::LockInputExceptObject) << "an object on its way out";

    controller_->Guide(1, 1, target, true);
    EXPECT_TRUE(controller_->IsShow());
    EXPECT_EQ(UICamera::LockInputExceptObject, target) << "a live object is pointed at";
    controller_->CloseGuide();
    EXPECT_FALSE(UICamera::LockInputExceptObject);
}

// A talk stands at the foot of the screen, or at its top where at the foot it would cover what it speaks of: what the
// guide of its scene pointed at, or what the touch on a guided object has touched when that touch starts the talk at
// once, as the touch that switches automatic play on starts the talk that tells of its button.
TEST_F(DialogueManagerTest, ATalkLeavesWhatTheGuideJustPointedAtInSight) {
    const Ref<SceneObject> button = SceneObject::Create("Button", &GameMain::Instance().GetRoot()->Object());
    button->AddComponent<UIWidget>()->SetDimensions(120, 120);
    button->SetLocalPosition({-400, -400, 0});
    Step();
    const auto at_top = [&] {
        const Ref<UITalk> talk = controller_->GetDialog()->m_Talk;
        return talk->m_Frame->Object().RawParent() == talk->m_FrameAtTop.Get();
    };
    const auto guide_then_talk = [&](bool at_once) {
        controller_->Guide(1, 1, button, true);
        StepFor(0.6f);
        controller_->CloseGuide();
        if (!at_once) Step();
        controller_->Talk(5001, Tutorial::TalkOptions{});
        const bool top = at_top();
        controller_->GetDialog()->m_Talk->Close(false);
        StepFor(0.5f);
        return top;
    };
    EXPECT_TRUE(guide_then_talk(true)) << "a talk that the guided touch starts";
    EXPECT_FALSE(guide_then_talk(false)) << "a talk of another scene, later";
}

// A talk that a guided touch starts and that tells of what stands at the top, as the one between the touch on a skill
// and the choice of its target, stands beside the touched object at the foot: narrower where the room beside it is
// narrower than the frame, and where no room beside it leaves the text a width to be read in, whole and raised off the
// foot between the two, clear of both.
TEST_F(DialogueManagerTest, ATalkLeavesWhatItTellsOfInSightBesideWhatWasTouched) {
    const SceneObject& root = GameMain::Instance().GetRoot()->Object();
    const auto widget = [&](const char* name, int width, int height, Vector3 at) {
        const Ref<SceneObject> object = SceneObject::Create(name, &GameMain::Instance().GetRoot()->Object());
        object->AddComponent<UIWidget>()->SetDimensions(width, height);
        object->SetLocalPosition(at);
        return object;
    };
    const Ref<SceneObject> skill = widget("Skill", 120, 120, {0, 0, 0});
    const Ref<SceneObject> enemy = widget("Enemy", 160, 200, {0, 300, 0});
    const Ref<UITalk> talk = controller_->GetDialog()->m_Talk;
    const struct {
        float skill_x, enemy_width;
        bool at_foot, whole;
    } cases[] = {{600, 160, true, false}, {-640, 160, true, true}, {0, 1400, true, true}};
    for (const auto& c : cases) {
        skill->SetLocalPosition({c.skill_x, -250, 0});
        enemy->GetComponent<UIWidget>()->SetDimensions(static_cast<int>(c.enemy_width), 200);
        Step();
        controller_->Guide(1, 1, skill, true);
        StepFor(0.6f);
        controller_->CloseGuide();
        Tutorial::TalkOptions options;
        options.tells_of.Add(enemy);
        controller_->Talk(5001, options);
        Step();
        const Bounds frame = *controller_->TalkFramePlace(root);
        const Bounds touched = RelativeWidgetBounds(root, *skill);
        const Bounds told = RelativeWidgetBounds(root, *enemy);
        EXPECT_EQ(talk->m_Frame->Object().RawParent() == talk->m_FrameAtFoot.Get(), c.at_foot) << c.skill_x;
        EXPECT_EQ(talk->m_Frame->Width() == 1240, c.whole) << c.skill_x;
        if (c.at_foot) {
            EXPECT_FALSE(frame.Intersects(touched)) << c.skill_x;
            EXPECT_FALSE(frame.Intersects(told)) << c.skill_x;
            EXPECT_GE(talk->m_Frame->Width(), 960);
        }
        talk->Close(false);
        StepFor(0.5f);
    }
    controller_->Talk(5001, Tutorial::TalkOptions{});
    Step();
    EXPECT_EQ(talk->m_Frame->Object().RawParent(), talk->m_FrameAtFoot.Get()) << "a talk of another scene, later";
    EXPECT_EQ(talk->m_Frame->Width(), 1240);
    EXPECT_NEAR(controller_->TalkFramePlace(root)->center.x, RelativeWidgetBounds(root, *talk->m_FrameAtFoot).center.x,
                1)
        << "back in the middle";
}

// Where neither a whole frame nor one beside what it speaks of leaves that in sight, the frame stands lower and holds
// its speaker: below the heroes at the foot, beside the touched button of automatic play, or above all at the top, as
// over a result whose experience, heroes and rewards fill the screen's height. The next talk has its speaker above its
// frame again.
TEST_F(DialogueManagerTest, ATalkWithNoRoomForItsWholeFrameStandsLowerWithItsSpeakerInside) {
    const SceneObject& root = GameMain::Instance().GetRoot()->Object();
    const auto widget = [&](const char* name, int width, int height, Vector3 at) {
        const Ref<SceneObject> object = SceneObject::Create(name, &GameMain::Instance().GetRoot()->Object());
        object->AddComponent<UIWidget>()->SetDimensions(width, height);
        object->SetLocalPosition(at);
        return object;
    };
    const Ref<UITalk> talk = controller_->GetDialog()->m_Talk;
    const struct {
        const char* shape;
        // What the guide pointed at just before, at the foot's left, if anything.
        bool touched;
        // The rest that the talk tells of: x, y, width and height.
        std::vector<std::array<int, 4>> told;
        bool at_foot;
    } cases[] = {
        {"a battle", true, {{0, -150, 600, 300}, {0, 250, 400, 200}}, true},
        {"a result", false, {{0, 180, 1000, 100}, {0, -50, 600, 300}, {0, -300, 500, 130}}, false},
    };
    const Ref<SceneObject> button = widget("Auto", 120, 80, {-400, -420, 0});
    for (const auto& c : cases) {
        button->SetActive(c.touched);
        List<Ref<SceneObject>> told;
        for (const auto& [x, y, width, height] : c.told)
            told.Add(widget("Told", width, height, {static_cast<float>(x), static_cast<float>(y), 0}));
        Step();
        if (c.touched) {
            controller_->Guide(1, 1, button, true);
            StepFor(0.6f);
            controller_->CloseGuide();
        }
        Tutorial::TalkOptions options;
        options.tells_of = told;
        controller_->Talk(5001, options);
        Step();
        const Bounds frame = *controller_->TalkFramePlace(root);
        EXPECT_EQ(talk->m_Frame->Object().RawParent() == talk->m_FrameAtFoot.Get(), c.at_foot) << c.shape;
        EXPECT_TRUE(talk->m_SpeakerInside->Object().ActiveSelf()) << c.shape;
        EXPECT_FALSE(talk->m_SpeakerAbove->Object().ActiveSelf()) << c.shape;
        EXPECT_GE(talk->m_Frame->Height(), 160) << c.shape;
        EXPECT_GE(talk->m_Frame->Width(), 960) << c.shape;
        EXPECT_TRUE(talk->m_ActorImage->Object().IsChildOf(talk->m_SpeakerInside->Object())) << c.shape;
        EXPECT_TRUE(talk->m_TalkText->Object().IsChildOf(talk->m_SpeakerInside->Object())) << c.shape;
        if (c.touched) EXPECT_FALSE(frame.Intersects(RelativeWidgetBounds(root, *button))) << c.shape;
        for (const Ref<SceneObject>& object : told)
            EXPECT_FALSE(frame.Intersects(RelativeWidgetBounds(root, *object))) << c.shape << " " << object->Name();
        talk->Close(false);
        StepFor(0.5f);
        for (const Ref<SceneObject>& object : told) object->Destroy();
    }
    button->Destroy();
    Step();
    controller_->Talk(5001, Tutorial::TalkOptions{});
    Step();
    EXPECT_EQ(talk->m_Frame->Object().RawParent(), talk->m_FrameAtFoot.Get());
    EXPECT_EQ(talk->m_Frame->Height(), 240);
    EXPECT_TRUE(talk->m_SpeakerAbove->Object().ActiveSelf()) << "the speaker above a whole frame";
    EXPECT_TRUE(talk->m_ActorImage->Object().IsChildOf(talk->m_SpeakerAbove->Object()));
}

TEST_F(DialogueManagerTest, ATalkTypesItsLinesOneAfterAnotherAndTellsItsTargetWhenItEnds) {
    List<int> finished;
    Tutorial::TalkOptions options;
    options.useBlackBG = true;
    options.callback = Bind(controller_, [&](int scene) { finished.Add(scene); });
    options.check_talk_callback = Bind(controller_, [](int, int sequence, std::string& text) {
        if (sequence == 2) text = "Rewritten.";
    });
    controller_->Talk(5001, options);
    const Ref<UITalk> talk = controller_->GetDialog()->m_Talk;
    StepFor(0.6f);
    EXPECT_TRUE(controller_->IsShow());
    EXPECT_FALSE(talk->m_SkipButtonWidget->Object().ActiveSelf()) << "the server offers no skip";
    ASSERT_TRUE(talk->m_TalkTypewriter->IsActive());

    talk->OnTalkClicked();
    EXPECT_THAT(talk->m_TalkText->Text(), testing::EndsWith("I had a song about it.")) << "typed out at once";
    talk->OnTalkClicked();
    StepFor(2);
    EXPECT_EQ(talk->m_TalkText->Text(), "Rewritten.");
    EXPECT_TRUE(finished.IsEmpty());
    talk->OnTalkClicked();
    EXPECT_EQ(finished.Count(), 1) << "there is no third line";
    EXPECT_FALSE(controller_->IsShow());
}

// An actor on the right is mirrored unless its line says otherwise, one on the left only when its line asks for it;
// each line names the player where it says "[#p]".
TEST_F(DialogueManagerTest, ATalkMirrorsItsActorsByTheirSideAndNamesThePlayer) {
    using Reverse = TalkSequenceInfo::eTalkActorReverse;
    PlayerData::Instance().SetAccountNickName("Ashwyn");
    SetText("TalkTest_Line", "Welcome, [#p].");
    const struct {
        const char* image;
        eTALK_ACTOR_POSITION position;
        Reverse reverse;
        bool mirrored;
    } cases[] = {{"lark", eTALK_ACTOR_POSITION::Right, Reverse::Auto, true},
                 {"aldric", eTALK_ACTOR_POSITION::Left, Reverse::Left, true},
                 {"sylvae", eTALK_ACTOR_POSITION::Left, Reverse::Auto, false},
                 {"morwen", eTALK_ACTOR_POSITION::Right, Reverse::None, false}};
    const auto scene = MakeShared<TalkInfo>();
    scene->Scene = 7001;
    for (int i = 0; i < 4; ++i) {
        const auto line = MakeShared<TalkSequenceInfo>(7001, i + 1);
        line->ActorImage = cases[i].image;
        line->ActorPosition = cases[i].position;
        line->ActorReverse = cases[i].reverse;
        line->ActorDialogueKey = "TalkTest_Line";
        scene->AddSequence(line);
    }
    Tutorial::TalkOptions options;
    options.custom_talk_info = scene;
    controller_->Talk(0, options);
    const Ref<UITalk> talk = controller_->GetDialog()->m_Talk;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.image);
        StepFor(0.6f);
        EXPECT_EQ(talk->m_ActorImage->Reverse(), c.mirrored);
        talk->OnTalkClicked();
        EXPECT_EQ(talk->m_TalkText->Text(), "Welcome, " + PlayerText("Ashwyn").ToString() + ".") << "the name as typed";
        talk->OnTalkClicked();
    }
    EXPECT_FALSE(controller_->IsShow());
}

// The opening's talks come before the player has a name: they address the player by a title.
TEST_F(DialogueManagerTest, BeforeThePlayerHasANameATalkUsesATitle) {
    PlayerData::Instance().SetAccountNickName("");
    SetText("TalkTest_Line", "[#p], you lead us now.");
    const Ref<UITalk> talk = TalkOf(SceneOf(7002, {{1, "TalkTest_Line"}}));
    talk->OnTalkClicked();
    EXPECT_EQ(talk->m_TalkText->Text(), GlobalData::GetLocalizeText("DialogueGuide_NoNickname") + ", you lead us now.");
    EXPECT_NE(GlobalData::GetLocalizeText("DialogueGuide_NoNickname"), "DialogueGuide_NoNickname");
}

// A scene of lines 1, 2 and 4, each with its speaker's picture: the talk ends after line 2. Skip stands only beside a
// line that another follows, by the server's rule for the talk: a battle talk's only once the basic guide is done.
TEST_F(DialogueManagerTest, SkipStandsBesideALineThatAnotherFollowsByTheServersRuleForTheTalk) {
    SetText("TalkTest_Line", "On we go.");
    PlayerData& player = PlayerData::Instance();
    const auto basic = MakeShared<CS_ForcedDialogueCompleteStepConfig>();
    basic->dialogue_type = Forced::BasicGuide;
    basic->complete_step = 2;
    player.GameConfig()->forced_dialogue_complete_list->Add(basic);
    const Shared<TalkInfo> scene = SceneOf(7003, {{1, "TalkTest_Line"}, {2, "TalkTest_Line"}, {4, "TalkTest_Line"}});
    const struct {
        bool battle, dialogue_flag, battle_flag, basic_due, skip;
    } cases[] = {{false, true, false, true, true},
                 {false, false, true, false, false},
                 {true, true, true, true, false},
                 {true, false, true, false, true},
                 {true, true, false, false, false}};
    const Ref<UITalk> talk = controller_->GetDialog()->m_Talk;
    const auto skip_shown = [&] { return talk->m_SkipButtonWidget->Object().ActiveSelf(); };
    for (const auto& c : cases) {
        SCOPED_TRACE(
            Format("battle {0}, flags {1} {2}, basic {3}", c.battle, c.dialogue_flag, c.battle_flag, c.basic_due));
        player.SetForceDialogueSkipButton(c.dialogue_flag);
        player.SetBattleTalkSkipButton(c.battle_flag);
        player.UpdateForcedDialogueStep(Forced::BasicGuide, c.basic_due ? 0 : 2);
        int finished = 0;
        Tutorial::TalkOptions options;
        options.custom_talk_info = scene;
        options.is_battle_talk = c.battle;
        options.callback = Bind(controller_, [&](int) { ++finished; });
        controller_->Talk(0, options);
        StepFor(0.6f);
        EXPECT_EQ(skip_shown(), c.skip) << "line 1";
        talk->OnTalkClicked();
        talk->OnTalkClicked();
        StepFor(0.6f);
        EXPECT_FALSE(skip_shown()) << "line 2, which no line 3 follows";
        EXPECT_EQ(finished, 0);
        talk->OnTalkClicked();
        talk->OnTalkClicked();
        EXPECT_EQ(finished, 1) << "line 3 is missing";
        EXPECT_FALSE(skip_shown());
        StepFor(0.5f);
    }
}

// A touch while the frame comes in, before its first line, passes over no line.
TEST_F(DialogueManagerTest, ATouchBeforeTheFirstLinePassesOverNoLine) {
    controller_->Talk(5001, Tutorial::TalkOptions{});
    const Ref<UITalk> talk = controller_->GetDialog()->m_Talk;
    Step();
    talk->OnTalkClicked();
    StepFor(0.6f);
    talk->m_TalkTypewriter->Finish();
    EXPECT_THAT(talk->m_TalkText->Text(), testing::EndsWith("I had a song about it."));
    talk->Close(false);

    // Put aside while its frame comes in, it stays unseen, and brought back it begins at its first line.
    controller_->Talk(5001, Tutorial::TalkOptions{});
    Step();
    controller_->HideCurrentDialogue();
    StepFor(0.6f);
    EXPECT_EQ(talk->m_Frame->Alpha(), 0);
    controller_->ReShowCurrentDialogue(false);
    StepFor(0.1f);
    talk->OnTalkClicked();
    EXPECT_THAT(talk->m_TalkText->Text(), testing::EndsWith("I had a song about it."));
}

// A line without words shows its arrow at once, without typing; one with words shows it once they are typed.
TEST_F(DialogueManagerTest, ALineWithoutWordsShowsItsArrowAtOnce) {
    SetText("TalkTest_Silent", "");
    SetText("TalkTest_Line", "And then?");
    const Ref<UITalk> talk = TalkOf(SceneOf(7004, {{1, "TalkTest_Silent"}, {2, "TalkTest_Line"}}));
    EXPECT_FALSE(talk->m_TalkTypewriter->IsActive());
    EXPECT_EQ(talk->m_NextTalkArrow->Alpha(), 1);
    talk->OnTalkClicked();
    StepFor(0.05f);
    EXPECT_TRUE(talk->m_TalkTypewriter->IsActive());
    EXPECT_EQ(talk->m_NextTalkArrow->Alpha(), 0) << "while it types";
    talk->OnTalkClicked();
    EXPECT_EQ(talk->m_NextTalkArrow->Alpha(), 1);
}

// A guide that does not close on its object lets the touch reach only that object and stays until it is closed; put
// aside and shown again, it locks input as before. Its account button shows for a guest in the basic guide only.
TEST_F(DialogueManagerTest, AGuideKeepsItsLockThroughBeingPutAsideAndOffersTheAccountButtonToGuestsOnly) {
    const Ref<SceneObject> target = SceneObject::Create("Target", &GameMain::Instance().GetRoot()->Object());
    target->AddComponent<UIWidget>()->SetDimensions(120, 120);
    const auto basic = MakeShared<CS_ForcedDialogueCompleteStepConfig>();
    basic->dialogue_type = Forced::BasicGuide;
    basic->complete_step = 2;
    PlayerData::Instance().GameConfig()->forced_dialogue_complete_list->Add(basic);
    const LoginPlatform platform = GlobalData::g_LoginPlatform;
    for (const LoginPlatform signed_in : {LoginPlatform::Guest, LoginPlatform::Google}) {
        SCOPED_TRACE(static_cast<int>(signed_in));
        GlobalData::g_LoginPlatform = signed_in;
        for (const bool auto_close : {false, true}) {
            controller_->Guide(1, 1, target, auto_close);
            StepFor(0.6f);
            const Ref<UI_Dialogue> dialogue = controller_->GetDialog();
            EXPECT_EQ(UICamera::LockInputExceptObject, target);
            const Ref<SceneObject> callback = auto_close ? Ref<SceneObject>(&dialogue->m_Guide->Object()) : nullptr;
            EXPECT_EQ(UICamera::LockInputExceptCallback, callback) << auto_close;
            EXPECT_EQ(dialogue->m_AccountMigrationBtn->Object().ActiveSelf(), signed_in == LoginPlatform::Guest);

            controller_->HideCurrentDialogue();
            EXPECT_FALSE(controller_->IsShow());
            EXPECT_FALSE(UICamera::LockInputExceptObject);
            controller_->ReShowCurrentDialogue(false);
            EXPECT_TRUE(controller_->IsShow());
            EXPECT_EQ(UICamera::LockInputExceptObject, target);
            EXPECT_EQ(UICamera::LockInputExceptCallback, callback);
            StepFor(1);
            EXPECT_TRUE(controller_->IsShow()) << "nothing but its close ends it";
            controller_->CloseGuide();
            EXPECT_FALSE(controller_->IsShow());
            EXPECT_FALSE(UICamera::LockInputExceptObject);
            EXPECT_FALSE(dialogue->m_AccountMigrationBtn->Object().ActiveSelf());
        }
    }
    GlobalData::g_LoginPlatform = platform;
}

// The back key goes on in a talk as a touch on it does. A guide does not answer it, as the page beneath does not: with
// a button its hand taps, and without one the arrow that asks for a touch anywhere swells.
TEST_F(DialogueManagerTest, TheBackKeyGoesOnInATalkAndInAGuideShowsWhatGoesOn) {
    LoadPlainPage();
    Tutorial::Install(controller_);
    const auto press_back = [] {
        GameMain::Instance().OnKeyClicked(nullptr, KeyCode::Escape);
        StepFor(0.1f);
    };
    controller_->Talk(5001, Tutorial::TalkOptions{});
    StepFor(0.6f);
    const Ref<UITalk> talk = controller_->GetDialog()->m_Talk;
    ASSERT_TRUE(talk->m_TalkTypewriter->IsActive());
    press_back();
    EXPECT_THAT(talk->m_TalkText->Text(), testing::EndsWith("I had a song about it.")) << "typed out at once";
    talk->Close(false);

    const Ref<SceneObject> target = SceneObject::Create("Target", &GameMain::Instance().GetRoot()->Object());
    target->AddComponent<UIWidget>()->SetDimensions(120, 120);
    const Ref<UIGuide> guide = controller_->GetDialog()->m_Guide;
    const SceneObject& finger = *guide->Object().FindDescendant("m_Finger");
    const Ref<UISprite> arrow = guide->Object().FindDescendant("m_NextArrow")->GetComponent<UISprite>();
    controller_->Guide(1, 1, target, true);
    StepFor(0.6f);
    EXPECT_EQ(arrow->Alpha(), 0) << "the hand asks for the touch";
    press_back();
    EXPECT_TRUE(controller_->IsShow());
    EXPECT_EQ(GameMain::Instance().CurrentPageName(), "PAGE_Plain");
    EXPECT_GT(finger.LocalScale().x, 1.1f);
    controller_->CloseGuide();

    controller_->GuideWithoutButton(1, 1, target->Position(), {});
    StepFor(0.6f);
    EXPECT_EQ(arrow->Alpha(), 1);
    press_back();
    EXPECT_TRUE(controller_->IsShow());
    EXPECT_GT(arrow->Object().LocalScale().x, 1.1f);
    controller_->CloseGuide();
    EXPECT_EQ(arrow->Alpha(), 0);
}

// A controller that notes how the acknowledgement of its step report finds the input.
class ReportingTutorial : public DialogueManager {
    ZQD_COMPONENT(ReportingTutorial, DialogueManager);

public:
    void G2C_ForcedDialogueCompleteStepAckHandler(const G2C_ForcedDialogueCompleteStepAck& packet) override {
        DialogueManager::G2C_ForcedDialogueCompleteStepAckHandler(packet);
        acknowledged.Add(packet.complete_step);
        locked_after_base.Add(UICamera::LockInputNotify);
    }

    List<int> acknowledged;
    List<bool> locked_after_base;
};

ZQD_DESCRIBE(ReportingTutorial) {}

class DialogueStepReportTest : public OnlineTest {
protected:
    DialogueStepReportTest() {
        controller_ = SceneObject::Create("Tutorial")->AddComponent<ReportingTutorial>();
        Tutorial::Install(controller_);
    }
    ~DialogueStepReportTest() override { Tutorial::Install(nullptr); }

    static bool IndicatorShown() { return GameMain::Instance().Object().Find("Indicator")->ActiveSelf(); }

    Ref<ReportingTutorial> controller_;
};

// A waiting report holds the input, with no sign of waiting, until its acknowledgement has been taken in; one that
// does not wait holds nothing.
TEST_F(DialogueStepReportTest, AWaitingReportLocksInputWithoutTheIndicatorUntilItsAcknowledgement) {
    LogIn();
    controller_->SetForcedDialogueStep(Forced::CardPieceGuide, 2, true);
    EXPECT_TRUE(UICamera::LockInputNotify);
    EXPECT_FALSE(IndicatorShown());
    PumpUntil([&] { return !controller_->acknowledged.IsEmpty(); });
    EXPECT_THAT(controller_->acknowledged, testing::ElementsAre(2));
    EXPECT_THAT(controller_->locked_after_base, testing::ElementsAre(false));
    EXPECT_EQ(PlayerData::Instance().GetForcedDialogueLastStep(Forced::CardPieceGuide), 2);

    controller_->SetForcedDialogueStep(Forced::CardPieceGuide, 3, false);
    EXPECT_FALSE(UICamera::LockInputNotify);
    Exchange();
    EXPECT_EQ(controller_->acknowledged.Count(), 1) << "no handler waits for it";
    EXPECT_EQ(PlayerData::Instance().GetForcedDialogueLastStep(Forced::CardPieceGuide), 3);

    // Any other request that waits shows the indicator, so its absence above is the report's own.
    Trackable waiter;
    Network::Instance().Ask(C2G_CheckUpdateData(), Bind(&waiter, [](const G2C_CheckUpdateDataAck&) {}), eAskLock::None);
    EXPECT_TRUE(IndicatorShown());
    Exchange();
}

}  // namespace
}  // namespace zqd
