#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "base/checked.h"
#include "base/format.h"
#include "engine/particles/particle_emitter.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/frame_loop.h"
#include "engine/toolkit/controls/ui_button.h"
#include "engine/toolkit/controls/ui_camera.h"
#include "engine/toolkit/controls/ui_progress_bar.h"
#include "engine/toolkit/ui_geometry.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_rect.h"
#include "engine/toolkit/ui_root.h"
#include "engine/toolkit/ui_sprite.h"
#include "engine/toolkit/ui_widget.h"
#include "engine/window/screen.h"
#include "net/packets/card_data.h"
#include "net/packets/currency.h"
#include "net/packets/dungeon.h"
#include "net/packets/reward.h"
#include "player/battle_data.h"
#include "player/player_card_data.h"
#include "player/player_data.h"
#include "player/player_dungeon_data.h"
#include "screens/results/event_dungeon_reward_panel.h"
#include "screens/results/popup_battle_defeat.h"
#include "screens/results/popup_battle_result.h"
#include "screens/results/ui_battle_defeat_world_dungeon.h"
#include "screens/results/ui_battle_result_world_dungeon.h"
#include "screens/results/ui_battle_result_world_dungeon_sweep.h"
#include "shell/game_main.h"
#include "shell/popup_account_level_up.h"
#include "system/global_data.h"
#include "system/save/save_data.h"
#include "system/save/save_user_data.h"
#include "tables/dialogue_guide_info.h"
#include "tables/dungeon_info.h"
#include "tests/support/game/online_test.h"
#include "tests/support/player/sample_records.h"
#include "tutorial/dialogue_manager.h"
#include "tutorial/ui_dialogue.h"
#include "tutorial/ui_talk.h"
#include "ui/alarm_manager.h"
#include "ui/anim/fx_particle_camera.h"
#include "ui/services/tutorial.h"
#include "ui/widgets/ui_card.h"
#include "ui/widgets/ui_disable.h"
#include "ui/widgets/ui_guide.h"
#include "ui/widgets/uipwdr_card_result.h"
#include "ui/widgets/uipwdr_card_result_group.h"
#include "ui/widgets/uipwdr_reward_result.h"

namespace zqd {
namespace {

// The sample account "victor" is a little short of account level 31; its first deck holds a card at the level cap.
class BattleResultTest : public OnlineTest {
protected:
    BattleResultTest() {
        LogIn("victor");
        // The sample account is short of stamina for its journey; buy some, as the purchase popup would.
        C2G_SPChargeByGem charge;
        charge.price_type = ePOINT_TYPE::Gem;
        charge.multiply = 1;
        const auto charged = Ask<G2C_SPChargeByGemAck>(charge);
        PlayerData::Instance().ApplyReward(charged.apply_reward_data);
        PlayerData::Instance().GetPointData(ePOINT_TYPE::SP)->SetPoint(charged.update_sp);
        AddTemplate("POPUP_PurchaseSP", R"(<Popup class="PopupBase"/>)");
        LoadPlainPage();
        BattleData::Instance().LAST_DUNGEON_SUPPORT_TYPE = eSUPPORTER_TYPE::None;
        BattleData::Instance().mLoopBattle = false;
    }

    // What the battle page keeps when a battle ends.
    static void Played(int dungeon, uint8_t stage, eDUNGEON_DIFFICULTY difficulty, uint8_t deck = 1) {
        BattleData& data = BattleData::Instance();
        data.SetPrevBattleInfo(eBattleMode::WorldDungeon, deck, 0, PlayerData::Instance().GetPoint(ePOINT_TYPE::SP));
        data.SetPrevStageInfo(dungeon, stage, difficulty, true, 0);
    }

    Shared<Popup_WorldDungeonResultProperty> Won(int stars, const List<std::string>& rewards = {}) {
        const auto request = MakeShared<Popup_WorldDungeonResultProperty>(eBattleMode::WorldDungeon);
        request->m_StartCount = stars;
        request->m_RewardList = RecordsOf<CS_RewardData>(rewards);
        request->m_ExpData = MakeShared<CS_ExpData>();
        request->m_ExpData->reward_exp = 40;
        request->m_Callback = Unowned([this](int) { ++closed_; });
        return request;
    }

    // A newcomer's first win of the stage that the guide's row names, with its talk read and its guide to the next
    // stage shown; the row, or nothing where the panel does not come.
    Shared<DialogueGuideInfo> ShowTheGuideToTheNextStage(Ref<UI_BattleResult_WorldDungeon>& panel) {
        const Shared<DialogueGuideInfo> row = DialogueGuideInfoManager::Instance().GetDialogueGuide(9931, 1);
        if (!row) return nullptr;
        const auto stage = Narrow<uint8_t>(row->GuideValue2);
        const Records<CS_MonsterCardData> monsters = DungeonInfoManager::Instance()
                                                         .GetStageInfo(row->GuideValue, stage)
                                                         ->GetMonsterList(eDUNGEON_DIFFICULTY::Normal);
        EXPECT_TRUE(BattleData::Instance().SetupWorldDungeonBattle(eBattleMode::WorldDungeon, row->GuideValue, stage,
                                                                   eDUNGEON_DIFFICULTY::Normal, 1, 1, nullptr, monsters,
                                                                   nullptr, eBattleFlags::None, nullptr));
        SaveData::Instance().AddClientDialogue(eClientDialogueType::FastNextDungeon, false);
        // The battle page, where the panel shows, has the tutorial's controller.
        AddTemplate("PAGE_Guided", R"(<Page class="PageBase"><Node name="Tutorial" class="DialogueManager"/></Page>)");
        GameMain::Instance().LoadPage("PAGE_Guided");
        Settle();
        Played(row->GuideValue, stage, eDUNGEON_DIFFICULTY::Normal);
        // The stage's gold and a piece of equipment, in a row between the heroes and the buttons.
        panel = OpenWon(Won(3, {R"({"reward_type": "Gold", "reward_count": 150})",
                                R"({"reward_type": "EquipmentIDN", "reward_value": 101, "reward_count": 1})"}));
        if (!panel) return nullptr;
        PumpUntil([] { return Tutorial::Current().IsShow(); });
        const Ref<UI_Dialogue> dialogue = DialogueManager::Instance()->GetDialog();
        EXPECT_TRUE(dialogue->m_Talk->IsShow()) << "the talk comes first";
        dialogue->m_Talk->OnSkipClicked();
        PumpUntil([&] { return UICamera::LockInputExceptObject == panel->m_Guide_NextDungeon; });
        StepFor(1);
        return row;
    }

    // The first stage won in the basic guide, on the battle page with the tutorial's controller.
    Ref<UI_BattleResult_WorldDungeon> FirstWin(const List<std::string>& rewards) {
        PlayerData::Instance().UpdateForcedDialogueStep(eFORCED_DIALOGUE_TYPE::BasicGuide, 3);
        AddTemplate("PAGE_Guided", R"(<Page class="PageBase"><Node name="Tutorial" class="DialogueManager"/></Page>)");
        GameMain::Instance().LoadPage("PAGE_Guided");
        Settle();
        Played(1, 1, eDUNGEON_DIFFICULTY::Normal);
        return OpenWon(Won(3, rewards));
    }

    Ref<UI_BattleResult_WorldDungeon> OpenWon(const Shared<Popup_WorldDungeonResultProperty>& request) {
        POPUP_BattleResult::OpenPopup(request);
        Settle();
        const auto popup = As<POPUP_BattleResult>(PopupManager::Instance().CurrentPopup());
        return popup ? As<UI_BattleResult_WorldDungeon>(popup->CurrentUI()) : nullptr;
    }

    Ref<UI_BattleDefeat_WorldDungeon> OpenLost(int dungeon, uint8_t stage, eDUNGEON_DIFFICULTY difficulty) {
        Played(dungeon, stage, difficulty);
        const auto request = MakeShared<Popup_WorldDungeonDefeatProperty>(eBattleMode::WorldDungeon);
        request->m_DungeonIDN = dungeon;
        request->m_StageIDX = stage;
        request->m_DungeonDifficulty = difficulty;
        request->m_Callback = Unowned([this](int) { ++closed_; });
        POPUP_BattleDefeat::OpenPopup(request);
        Settle();
        StepFor(1);
        const auto popup = As<POPUP_BattleDefeat>(PopupManager::Instance().CurrentPopup());
        return popup ? As<UI_BattleDefeat_WorldDungeon>(popup->CurrentUI()) : nullptr;
    }

    int Sent(const std::string& request) { return std::stoi(standin_.Command("count " + request)); }

    int closed_ = 0;
};

TEST_F(BattleResultTest, AWonStageListsGoldFirstAndShowsItsButtonsOnlyAfterThePresentation) {
    Played(1, 1, eDUNGEON_DIFFICULTY::Normal);
    // More stars than the layout has room for, and experience for a card that has left the collection.
    const auto request =
        Won(5, {R"({"reward_type": "EquipmentIDN", "reward_value": 101, "reward_count": 1})",
                R"({"reward_type": "Gold", "reward_count": 150})", R"({"reward_type": "Gold", "reward_count": 99})"});
    request->m_ExpData->card_exp_list = RecordsOf<CS_CardExpData>({R"({"card_idn": 9999, "exp": 10})"});
    const Ref<UI_BattleResult_WorldDungeon> panel = OpenWon(request);
    ASSERT_TRUE(panel);

    StepFor(0.5f);
    EXPECT_TRUE(UICamera::LockInputNotify) << "the presentation holds the input";
    panel->HandleBackKeyClicked();
    EXPECT_EQ(closed_, 0) << "the back key is dead until the buttons have come";

    StepFor(6);
    EXPECT_FALSE(UICamera::LockInputNotify);
    EXPECT_TRUE(panel->BackKeyPossible());
    ASSERT_EQ(panel->RewardItems().Count(), 2) << "a second gold reward is never listed";
    EXPECT_EQ(panel->RewardItems()[0]->RewardData()->reward_type, eREWARD_TYPE::Gold);
    EXPECT_EQ(panel->RewardItems()[1]->RewardData()->reward_type, eREWARD_TYPE::EquipmentIDN);
    for (const Ref<UISprite>& star : panel->m_StarSprites) EXPECT_FLOAT_EQ(star->Alpha(), 1);
    const float middle =
        (panel->RewardItems()[0]->Object().Position().x + panel->RewardItems()[1]->Object().Position().x) / 2;
    EXPECT_NEAR(middle, panel->m_RewardScroll->Panel()->Object().Position().x, 0.01f)
        << "a row that fits stands in the middle of its view";

    panel->HandleBackKeyClicked();
    Settle();
    EXPECT_EQ(closed_, 1);
    EXPECT_EQ(BattleData::Instance().LAST_PAGE_ENTER_BATTLE, "PAGE_WorldDungeonMap");
}

// Three levels at once: the event result fills the bar in a sixth of a second each while its level counts up; the
// sweep takes half a second a fill and keeps the level it began with. Both end with half a second to the new share.
TEST_F(BattleResultTest, AnEventDungeonLevelUpFillsTheBarOnceForEachLevelAtItsPanelsPace) {
    struct Case {
        bool sweep;
        float seconds;
        bool counts_level;
        // Of the new level, which differs from the share before so that the sweep moves its bar.
        float share;
    };
    for (const Case c : {Case{false, 1.0f, true, 0.25f}, Case{true, 2.0f, false, 0.5f}}) {
        PlayerData& player = PlayerData::Instance();
        const int level = player.AccountLevel();
        BattleData::Instance().SetPrevBattleInfo(eBattleMode::EventDungeon, 1, 0, player.GetPoint(ePOINT_TYPE::SP));
        const auto exp = MakeShared<CS_ExpData>();
        exp->reward_exp = 9000;
        exp->account_level_data = MakeShared<CS_AccountLevelData>();
        exp->account_level_data->account_level = level + 3;
        exp->account_level_data->account_level_begin_exp = 60000 * (c.sweep ? 2 : 1);
        exp->account_level_data->account_level_next_exp = exp->account_level_data->account_level_begin_exp + 4000;
        exp->account_exp = exp->account_level_data->account_level_begin_exp + RoundToInt(4000 * c.share);
        // The battle page applies the experience before the result opens.
        player.UpdateExpData(exp, false, false);
        Shared<PopupBattleResultProperty> request;
        if (c.sweep) {
            request = MakeShared<Popup_EventDungeonSweepResultProperty>();
        } else {
            request = MakeShared<Popup_EventDungeonResultProperty>();
        }
        request->m_ExpData = exp;
        POPUP_BattleResult::OpenPopup(request);
        Settle();
        const auto popup = As<POPUP_BattleResult>(PopupManager::Instance().CurrentPopup());
        const auto panel = popup ? As<EventDungeonRewardPanel>(popup->CurrentUI()) : nullptr;
        ASSERT_TRUE(panel);
        const float before = panel->m_ExpProgressBar->GetValue();
        float last = before;
        float started = -1;
        float ended = -1;
        int drops = 0;
        for (int frame = 1; frame <= 6 * 60; ++frame) {
            StepFor(1.0f / 60);
            const float value = panel->m_ExpProgressBar->GetValue();
            if (started < 0 && value != before) started = frame / 60.0f;
            if (value < last - 0.5f) ++drops;
            if (ended < 0 && drops == 3 && std::abs(value - c.share) < 1e-4f) ended = frame / 60.0f;
            last = value;
        }
        EXPECT_EQ(drops, 3) << (c.sweep ? "sweep" : "result");
        EXPECT_NEAR(ended - started, c.seconds, 0.1f) << (c.sweep ? "sweep" : "result");
        EXPECT_EQ(panel->m_PlayerLevel->Text(), Format("Level {0}", c.counts_level ? level + 3 : level));
        PopupManager::Instance().CloseAll(true);
        Settle();
    }
}

TEST_F(BattleResultTest, TheNextStageIsOfferedOnlyWhereItCanBeEntered) {
    struct Case {
        int dungeon;
        uint8_t stage;
        eDUNGEON_DIFFICULTY difficulty;
        bool shown;
    };
    const Case cases[] = {
        {1, 3, eDUNGEON_DIFFICULTY::Hard, true},     // a later stage of the same dungeon
        {1, 5, eDUNGEON_DIFFICULTY::Normal, true},   // the next dungeon is open
        {1, 5, eDUNGEON_DIFFICULTY::Hard, false},    // the last stage of a harder difficulty
        {4, 5, eDUNGEON_DIFFICULTY::Normal, false},  // no dungeon after the last one
    };
    for (const Case& c : cases) {
        Played(c.dungeon, c.stage, c.difficulty);
        const Ref<UI_BattleResult_WorldDungeon> panel = OpenWon(Won(3));
        ASSERT_TRUE(panel);
        EXPECT_EQ(panel->IsNextStageShown(), c.shown) << c.dungeon << "-" << int{c.stage};
        PopupManager::Instance().CloseAll(true);
        Settle();
    }
}

TEST_F(BattleResultTest, TheGuideToTheNextStageSpeaksInWords) {
    Ref<UI_BattleResult_WorldDungeon> panel;
    const Shared<DialogueGuideInfo> row = ShowTheGuideToTheNextStage(panel);
    ASSERT_TRUE(row && panel);
    const Ref<UI_Dialogue> dialogue = DialogueManager::Instance()->GetDialog();
    List<std::string> shown;
    for (const Ref<UILabel>& label : dialogue->m_Guide->GetComponentsInChildren<UILabel>()) {
        if (label->FinalAlpha() > 0.5f && !label->Text().empty()) shown.Add(label->Text());
    }
    EXPECT_EQ(shown, List<std::string>{GlobalData::GetLocalizeText(row->TextKey)});
    EXPECT_TRUE(GlobalData::FindLocalizeText(row->TextKey).has_value()) << row->TextKey << " has no text";
    EXPECT_FALSE(SaveData::Instance().ExistClientDialogue(eClientDialogueType::FastNextDungeon)) << "it comes once";
}

// What the guide's words and hand on a result panel leave in sight: the panel's texts, its buttons, stars, heroes and
// rewards; the words stand beside the button that the guide rings, within a picture's height of it and nearer to it
// than to the stars, and the hand leaves every text readable.
void ExpectTheGuideBesideItsButton(const UI_BattleResult_WorldDungeon& panel, const SceneObject& button) {
    const SceneObject& root = GameMain::Instance().GetRoot()->Object();
    const Ref<UI_Dialogue> dialogue = DialogueManager::Instance()->GetDialog();
    const Ref<UIGuide> guide = dialogue->m_Guide;
    // The words by their own box, without the account button that it may carry.
    const SceneObject& frame = *guide->GetComponentInChildren<UILabel>()->Object().Parent()->Parent();
    const Rect own = TransformRect(RelativeMatrix(frame, &root), frame.GetComponent<UIWidget>()->LocalRect());
    const Bounds text = Bounds::FromCorners({own.x, own.y, 0}, {own.XMax(), own.YMax(), 0});
    List<Bounds> guide_parts{text};
    if (dialogue->m_AccountMigrationBtn->Object().ActiveInHierarchy()) {
        guide_parts.Add(RelativeWidgetBounds(root, dialogue->m_AccountMigrationBtn->Object()));
    }
    const Bounds hand = RelativeWidgetBounds(root, *guide->Object().FindDescendant("m_Finger"));
    const Bounds pointed = RelativeWidgetBounds(root, button);
    const auto shown = [](const SceneObject& object) {
        const UIWidget* widget = object.RawComponent<UIWidget>();
        return object.ActiveInHierarchy() && (!widget || (widget->IsVisible() && widget->FinalAlpha() > 0.01f));
    };
    List<std::pair<std::string, Bounds>> kept;
    for (const Ref<UILabel>& label : panel.GetComponentsInChildren<UILabel>()) {
        if (label->Text().empty() || !shown(label->Object())) continue;
        const Bounds bounds = RelativeWidgetBounds(root, label->Object());
        const Bounds printed = RelativeTextBounds(root, *label);
        EXPECT_FALSE(hand.Intersects(printed))
            << "the hand at " << hand.Min().x << ".." << hand.Max().x << " " << hand.Min().y << ".." << hand.Max().y
            << " over \"" << label->Text() << "\" at " << bounds.Min().x << ".." << bounds.Max().x << " "
            << bounds.Min().y << ".." << bounds.Max().y;
        kept.Add({label->Text(), bounds});
    }
    for (const Ref<UISprite>& star : panel.m_StarSprites) {
        kept.Add({"a star", RelativeWidgetBounds(root, star->Object())});
    }
    for (const Ref<UI_Card>& card : panel.GetComponentsInChildren<UI_Card>()) {
        if (shown(card->Object())) kept.Add({"a hero", RelativeWidgetBounds(root, card->Object())});
    }
    for (const Ref<UIPWDR_RewardResult>& reward : panel.RewardItems()) {
        if (shown(reward->Object())) kept.Add({"a reward", RelativeWidgetBounds(root, reward->Object())});
    }
    for (const Ref<UIButton>& control : panel.GetComponentsInChildren<UIButton>()) {
        if (shown(control->Object())) {
            kept.Add({control->Object().Name(), RelativeWidgetBounds(root, control->Object())});
        }
    }
    for (const Bounds& part : guide_parts) {
        for (const auto& [what, bounds] : kept) {
            EXPECT_FALSE(part.Intersects(bounds))
                << "the guide at " << part.center.x << " " << part.center.y << " (" << part.size.x << " by "
                << part.size.y << ")"
                << " over " << what << " at " << bounds.center.x << " " << bounds.center.y;
        }
    }
    const float away = std::hypot(std::max({0.0f, text.Min().x - pointed.Max().x, pointed.Min().x - text.Max().x}),
                                  std::max({0.0f, text.Min().y - pointed.Max().y, pointed.Min().y - text.Max().y}));
    EXPECT_LE(away, 210) << "the words stand far from their button";
    for (const Ref<UISprite>& star : panel.m_StarSprites) {
        const Bounds drawn = RelativeWidgetBounds(root, star->Object());
        EXPECT_LT((text.center - pointed.center).Magnitude(), (text.center - drawn.center).Magnitude())
            << "beside the button";
    }
}

// The panel leaves no free room beside its buttons for the words on one line: they stand on two lines beside the
// rewards, above the button that the guide rings, or on a wide screen beyond the panel beside the hand, where they
// cover nothing that the panel shows, at every shape of the screen.
TEST_F(BattleResultTest, TheGuideToTheNextStageStandsBesideItsButton) {
    for (const auto& [width, height] :
         {std::pair{1440, 960}, std::pair{1024, 768}, std::pair{2160, 960}, std::pair{1440, 810}, std::pair{2560, 1080},
          std::pair{2133, 960}, std::pair{1440, 1080}}) {
        SCOPED_TRACE(testing::Message() << width << "x" << height);
        Screen::SetSize(width, height);
        // Heroes held at the account's level say so under their cards, in lines as long as the row is wide.
        ASSERT_TRUE(PlayerCardData::Instance().HasCardLevelMaxAccountMax());
        for (const Shared<CS_CardData>& card : PlayerCardData::Instance().CardList()) {
            card->level = Narrow<int16_t>(PlayerData::Instance().AccountLevel());
        }
        Ref<UI_BattleResult_WorldDungeon> panel;
        ASSERT_TRUE(ShowTheGuideToTheNextStage(panel) && panel);
        ExpectTheGuideBesideItsButton(*panel, *panel->m_Guide_NextDungeon);
        DialogueManager::Instance()->GetDialog()->m_Guide->Close(false);
        PopupManager::Instance().CloseAll();
        Settle();
    }
    Screen::SetSize(1440, 960);
}

// A guest's first win: after the pieces that it found the basic guide points at Lobby, with the account button beside
// its words, among the map's and the retry's buttons.
TEST_F(BattleResultTest, TheGuideBackToTheLobbyStandsBesideItsButton) {
    const LoginPlatform platform = GlobalData::g_LoginPlatform;
    GlobalData::g_LoginPlatform = LoginPlatform::Guest;
    for (const auto& [width, height] : {std::pair{1440, 960}, std::pair{1024, 768}, std::pair{2160, 960}}) {
        SCOPED_TRACE(testing::Message() << width << "x" << height);
        Screen::SetSize(width, height);
        const Ref<UI_BattleResult_WorldDungeon> panel =
            FirstWin({R"({"reward_type": "Gold", "reward_count": 150})",
                      R"({"reward_type": "EquipmentIDN", "reward_value": 101, "reward_count": 1})",
                      R"({"reward_type": "CardPieceIDN", "reward_value": 11, "reward_count": 20})"});
        ASSERT_TRUE(panel);
        const Ref<UI_Dialogue> dialogue = DialogueManager::Instance()->GetDialog();
        PumpUntil([&] { return dialogue->m_Guide->IsShow(); });
        dialogue->m_Guide->Close(false);
        Tutorial::Current().Guide(321, 2, panel->m_Guide_GoToMainLobby, false);
        PumpUntil([&] { return UICamera::LockInputExceptObject == panel->m_Guide_GoToMainLobby; });
        StepFor(1);
        ASSERT_TRUE(dialogue->m_AccountMigrationBtn->Object().ActiveInHierarchy())
            << "a guest is offered the account button";
        ExpectTheGuideBesideItsButton(*panel, *panel->m_Guide_GoToMainLobby);
        dialogue->m_Guide->Close(false);
        PopupManager::Instance().CloseAll();
        Settle();
    }
    GlobalData::g_LoginPlatform = platform;
    Screen::SetSize(1440, 960);
}

// The basic guide rings the hero's pieces that the first stage found, and its talk then tells of them: the talk stands
// at the top of the screen, where it leaves the pieces in sight, rather than over the rewards at its foot.
TEST_F(BattleResultTest, TheTalkOnThePiecesThatTheGuideRingedLeavesThemInSightWithinTheResult) {
    for (const auto& [width, height] : {std::pair{1024, 768}, std::pair{1440, 960}, std::pair{2160, 960}}) {
        SCOPED_TRACE(testing::Message() << width << "x" << height);
        Screen::SetSize(width, height);
        const Ref<UI_BattleResult_WorldDungeon> panel =
            FirstWin({R"({"reward_type": "Gold", "reward_count": 150})",
                      R"({"reward_type": "CardPieceIDN", "reward_value": 11, "reward_count": 20})"});
        ASSERT_TRUE(panel && !panel->RewardItems().IsEmpty());
        const Ref<UI_Dialogue> dialogue = DialogueManager::Instance()->GetDialog();
        PumpUntil([&] { return dialogue->m_Guide->IsShow(); });
        // A touch on the shade closes the guide, and the panel has the talk of its scene begin.
        dialogue->m_Guide->Close(false);
        Tutorial::TalkOptions options;
        options.stands_within = &panel->Object();
        DialogueManager::Instance()->Talk(321, options);
        PumpUntil([&] { return dialogue->m_Talk->IsShow(); });
        ASSERT_TRUE(dialogue->m_Talk->IsShow()) << "the talk tells of them";
        StepFor(1);
        const SceneObject& root = GameMain::Instance().GetRoot()->Object();
        const Bounds talk = RelativeWidgetBounds(root, dialogue->m_Talk->m_Frame->Object());
        const Bounds pieces = RelativeWidgetBounds(root, panel->RewardItems().Last()->Object());
        EXPECT_FALSE(talk.Intersects(pieces))
            << "the talk at " << talk.center.y << ", the pieces at " << pieces.center.y;
        const Bounds screen = RelativeWidgetBounds(root, root);
        EXPECT_TRUE(screen.Contains(talk.Min()) && screen.Contains(talk.Max())) << "the talk leaves the screen";
        // Over the result it keeps within the result's frame across, rather than hang over the shaded battle.
        const Bounds result = RelativeWidgetBounds(root, panel->m_Root->Object());
        EXPECT_GE(talk.Min().x, result.Min().x) << "the talk hangs out at the left";
        EXPECT_LE(talk.Max().x, result.Max().x) << "the talk hangs out at the right";
        dialogue->m_Talk->Close(false);
        PopupManager::Instance().CloseAll();
        Settle();
    }
    Screen::SetSize(1440, 960);
}

// The battle's stars and rewards stay in sight beneath the level-up, which would otherwise take the screen to itself,
// and the level-up stands above the rewards, clear of them, as the notice after it does.
TEST_F(BattleResultTest, ALevelGainedOpensTheLevelUpPopupOverTheResultAndStopsTheLoop) {
    Played(1, 1, eDUNGEON_DIFFICULTY::Normal);
    BattleData::Instance().mLoopBattle = true;
    const auto request = Won(3, {R"({"reward_type": "Gold", "reward_count": 150})"});
    request->m_ExpData->account_level_data = RecordOf<CS_AccountLevelData>(
        R"({"account_level": 31, "account_level_begin_exp": 29290, "account_level_next_exp": 31870,
            "update_sp_by_levelup": 100, "update_maxsp_by_levelup": 100})");
    request->m_ExpData->account_exp = 29310;
    const Ref<UI_BattleResult_WorldDungeon> panel = OpenWon(request);
    ASSERT_TRUE(panel);
    const SceneObject& root = GameMain::Instance().GetRoot()->Object();
    // It comes in where it stays, and does not jump there once its opening has played.
    std::optional<Bounds> opening;
    for (int frame = 0; frame < 600 && !opening; ++frame) {
        FrameLoop::Step();
        const Ref<PopupBase> loading = PopupManager::Instance().LoadingPopup();
        const Ref<UIRect> shown = loading ? loading->GetComponent<UIRect>() : nullptr;
        if (shown && shown->Alpha() > 0 && loading->FrameRoot())
            opening = RelativeWidgetBounds(root, loading->FrameRoot()->Object());
    }
    ASSERT_TRUE(opening) << "no level-up came in";
    StepFor(6);
    EXPECT_EQ(TopPopup(), "POPUP_AccountLevelUp");
    EXPECT_GT(panel->m_StarSprites[0]->FinalAlpha(), 0.5f);
    EXPECT_GT(panel->m_PlayerName->FinalAlpha(), 0.5f);
    const Bounds rewards = RelativeWidgetBounds(root, panel->m_RewardScroll->Object());
    const Bounds level_up = RelativeWidgetBounds(root, PopupManager::Instance().CurrentPopup()->FrameRoot()->Object());
    EXPECT_GT(level_up.Min().y, rewards.Max().y) << "the level-up covers the rewards";
    EXPECT_LE(level_up.Max().y, UIRoot::ViewSize().y / 2) << "the level-up leaves the screen";
    // No more than the opening's own slide apart.
    EXPECT_NEAR(opening->center.y, level_up.center.y, 24.5f) << "the level-up jumps into its place";
    // Its burst goes off at the frame where it stands, not at the middle of the screen over the rewards.
    const Shared<FxParticleCamera::EffectCache> burst =
        FxParticleCamera::Instance().GetEffect(POPUP_AccountLevelUp::EFFECT_ID);
    ASSERT_TRUE(burst && burst->Particle());
    const Ref<ParticleEmitter> act = burst->Particle()->FindEmitter("Act");
    ASSERT_TRUE(act);
    const Vector3 at = root.InverseTransformPoint(act->Anchor());
    EXPECT_NEAR(at.x, level_up.center.x, 1.f);
    EXPECT_NEAR(at.y, level_up.center.y, 1.f) << "the burst stays behind where the level-up was raised from";
    EXPECT_FALSE(BattleData::Instance().mLoopBattle);
    EXPECT_EQ(Sent("C2G_WorldDungeonStageStart"), 0) << "the stopped loop starts nothing";
}

TEST_F(BattleResultTest, TheLoopCountsDownAndPlaysAgainUnlessAButtonStopsIt) {
    for (const bool stopped : {false, true}) {
        Played(1, 1, eDUNGEON_DIFFICULTY::Normal);
        BattleData::Instance().mLoopBattle = true;
        closed_ = 0;
        const Ref<UI_BattleResult_WorldDungeon> panel = OpenWon(Won(3));
        ASSERT_TRUE(panel);
        // Five seconds, then a countdown of the configuration's three.
        StepFor(5.5f);
        EXPECT_EQ(AlarmManager::Instance().ShownText(), "The next battle begins in 3…");
        if (stopped) panel->OnMainLobbyClick();
        StepFor(3);
        Exchange();
        Settle();
        EXPECT_EQ(Sent("C2G_WorldDungeonStageStart"), 1) << (stopped ? "no second start" : "the retry");
        EXPECT_EQ(closed_, 1);
        EXPECT_EQ(BattleData::Instance().LAST_PAGE_ENTER_BATTLE, stopped ? "" : "PAGE_WorldDungeonMap_Retry");
    }
}

// The countdown's toast over a won result, whose words leave no free place along the middle, covers none of them: not
// the title, the player's bar, the heroes' names nor the buttons, at every shape of the screen.
TEST_F(BattleResultTest, TheLoopsCountdownCoversNoneOfTheResultsWords) {
    const SceneObject& root = GameMain::Instance().GetRoot()->Object();
    const Ref<SceneObject> toast = GameMain::Instance().m_CommonRoot->Find("Alarm/m_Frame");
    ASSERT_TRUE(toast);
    for (const auto& [width, height] :
         {std::pair{1440, 960}, std::pair{1280, 960}, std::pair{1024, 768}, std::pair{2160, 960}}) {
        SCOPED_TRACE(testing::Message() << width << "x" << height);
        Screen::SetSize(width, height);
        Played(1, 1, eDUNGEON_DIFFICULTY::Normal);
        BattleData::Instance().mLoopBattle = true;
        const Ref<UI_BattleResult_WorldDungeon> panel =
            OpenWon(Won(3, {R"({"reward_type": "Gold", "reward_count": 918})",
                            R"({"reward_type": "CardPieceIDN", "reward_value": 11, "reward_count": 20})"}));
        ASSERT_TRUE(panel);
        StepFor(6.6f);
        ASSERT_EQ(AlarmManager::Instance().ShownText(), "The next battle begins in 2…");
        const Bounds shown = RelativeWidgetBounds(root, *toast);
        const Ref<PopupBase> popup = PopupManager::Instance().CurrentPopup();
        ASSERT_TRUE(popup);
        int words = 0;
        for (const Ref<UILabel>& label : popup->GetComponentsInChildren<UILabel>()) {
            if (label->Text().empty() || !label->Object().ActiveInHierarchy() || label->FinalAlpha() < 0.01f) continue;
            ++words;
            EXPECT_FALSE(shown.Intersects(RelativeTextBounds(root, *label))) << "over \"" << label->Text() << "\"";
        }
        EXPECT_GT(words, 5);
        panel->OnMainLobbyClick();
        AlarmManager::Instance().CloseAlarm();
        PopupManager::Instance().CloseAll();
        Settle();
    }
    Screen::SetSize(1440, 960);
}

TEST_F(BattleResultTest, TheRestartCheckStopsWhatCannotStartAndSendsTheRest) {
    // Too little stamina for a direct start: the purchase opens and nothing is sent.
    PlayerData::Instance().GetPointData(ePOINT_TYPE::SP)->SetPoint(0);
    Played(1, 1, eDUNGEON_DIFFICULTY::Normal);
    BattleData::Instance().mLoopBattle = true;
    Ref<UI_BattleResult_WorldDungeon> panel = OpenWon(Won(3));
    StepFor(6);
    panel->RetryDungeon();
    Settle();
    EXPECT_EQ(TopPopup(), "POPUP_PurchaseSP");
    EXPECT_FALSE(BattleData::Instance().mLoopBattle);
    PopupManager::Instance().CloseCurrentPopupByName("POPUP_PurchaseSP");
    Settle();

    // After a battle with a supporter the support page checks the stamina and starts again.
    BattleData::Instance().LAST_DUNGEON_SUPPORT_TYPE = eSUPPORTER_TYPE::Friend;
    panel->OnNextStageClick();
    Settle();
    EXPECT_EQ(closed_, 1);
    EXPECT_EQ(BattleData::Instance().LAST_PAGE_ENTER_BATTLE, "PAGE_Support");
    EXPECT_EQ(PlayerDungeonData::Instance().LAST_SELECTED_DUNGEON_IDN, 1);
    EXPECT_EQ(PlayerDungeonData::Instance().LAST_SELECTED_STAGE_IDX, 2);
    EXPECT_EQ(Sent("C2G_WorldDungeonStageStart"), 0);
}

TEST_F(BattleResultTest, AHardStageAtItsDailyLimitIsRefusedAndAServerRefusalIsShownInWords) {
    PlayerDungeonData::Instance().UpdateWorldDungeonStage(
        1, RecordsOf<CS_WorldDungeonStageData>({R"({"stage_idx": 2, "difficulty": "Hard", "daily_play_count": 5})"}), 0,
        100);
    Played(1, 2, eDUNGEON_DIFFICULTY::Hard);
    const Ref<UI_BattleResult_WorldDungeon> panel = OpenWon(Won(3));
    StepFor(6);
    panel->OnRetryClick();
    EXPECT_EQ(AlarmManager::Instance().ShownText(), "You have no plays left on this stage today.");
    EXPECT_EQ(Sent("C2G_WorldDungeonStageStart"), 0);

    using enum eWorldDungeonStageStartAckResult;
    // The client's own results and a value the client does not know have no words of their own.
    const std::pair<eWorldDungeonStageStartAckResult, const char*> refusals[] = {
        {ClientGotoDungeon, "Battle_Error_BattleData"},
        {SupportNotFound, "PAGE_Support_SupportNotFound"},
        {ClientGotoSupport, "Battle_Error_BattleData"},
        {FriendNotFound, "PAGE_Support_FriendNotFound"},
        {static_cast<eWorldDungeonStageStartAckResult>(77), "Battle_Error_BattleData"},
    };
    for (const auto& [result, key] : refusals) {
        panel->OnDungeonStartCallback(result);
        const std::string shown = AlarmManager::Instance().ShownText();
        EXPECT_EQ(shown, GlobalData::GetLocalizeText(key)) << key;
        EXPECT_NE(shown, key) << "the texts hold " << key;
    }
    EXPECT_EQ(closed_, 0) << "a refused start leaves the panel open";
}

TEST_F(BattleResultTest, ASecondWorldStageAtItsLimitIsResetForItsItemAndThenStarts) {
    PlayerDungeonData::Instance().UpdateWorldDungeonStage(
        1001,
        RecordsOf<CS_WorldDungeonStageData>({R"({"stage_idx": 1, "difficulty": "Normal", "daily_play_count": 3})"}), 0,
        100);
    const int gems = PlayerData::Instance().GetPoint(ePOINT_TYPE::Gem);
    const Ref<UI_BattleDefeat_WorldDungeon> panel = OpenLost(1001, 1, eDUNGEON_DIFFICULTY::Normal);
    ASSERT_TRUE(panel);
    panel->SetStageInfo(1001, 1, eDUNGEON_DIFFICULTY::Normal, eBattleMode::ZuriredirDungeon);
    panel->OnRetryClick();
    Settle();
    ASSERT_EQ(TopPopup(), "POPUP_Message");
    Press("Yes");
    Exchange();
    Settle();
    Exchange();
    Settle();
    EXPECT_EQ(Sent("C2G_DungeonStagePlayCountReset"), 1);
    EXPECT_EQ(Sent("C2G_WorldDungeonStageStart"), 1) << "no second question after the reset";
    EXPECT_EQ(PlayerData::Instance().GetPoint(ePOINT_TYPE::Gem), gems - 20);
    EXPECT_EQ(BattleData::Instance().LAST_PAGE_ENTER_BATTLE, "PAGE_WorldDungeonMap_Retry");
}

// The soul tower reports a lost climb through its result; a defeat popup asked for anyway has no panel and gets out
// of the way at once, so that nothing waits on it.
TEST_F(BattleResultTest, ADefeatPopupForAModeWithoutAPanelClosesOnceItHasOpened) {
    const auto request = MakeShared<Popup_WorldDungeonDefeatProperty>(eBattleMode::SoulTower);
    request->m_Callback = Unowned([this](int) { ++closed_; });
    POPUP_BattleDefeat::OpenPopup(request);
    Settle();
    StepFor(1);
    EXPECT_FALSE(As<POPUP_BattleDefeat>(PopupManager::Instance().CurrentPopup()));
    EXPECT_EQ(closed_, 1);
}

TEST_F(BattleResultTest, TheDefeatTipsComeInTurnAndThePreviousStageLeadsBack) {
    PlayerData::Instance().SetLastDefeatImage(0);
    const Ref<UI_BattleDefeat_WorldDungeon> panel = OpenLost(1, 1, eDUNGEON_DIFFICULTY::Normal);
    ASSERT_TRUE(panel);
    EXPECT_FALSE(panel->IsPrevStageShown()) << "there is no stage before the first";
    List<std::string> titles{panel->m_TipTitle->Text()};
    for (int i = 0; i < 3; ++i) {
        panel->LoadTip();
        titles.Add(panel->m_TipTitle->Text());
    }
    EXPECT_EQ(titles,
              (List<std::string>{"Grow your cards", "Bring better gear", "Balance your deck", "Grow your cards"}));
    PopupManager::Instance().CloseAll(true);
    Settle();

    EXPECT_FALSE(OpenLost(2, 1, eDUNGEON_DIFFICULTY::Hard)->IsPrevStageShown());
    PopupManager::Instance().CloseAll(true);
    Settle();
    BattleData::Instance().mLoopBattle = true;
    const Ref<UI_BattleDefeat_WorldDungeon> later = OpenLost(2, 1, eDUNGEON_DIFFICULTY::Normal);
    EXPECT_FALSE(BattleData::Instance().mLoopBattle) << "a defeat ends the loop";
    EXPECT_TRUE(later->IsPrevStageShown());
    BattleData::Instance().LAST_DUNGEON_SUPPORT_TYPE = eSUPPORTER_TYPE::Friend;
    later->OnPrevStageClick();
    Settle();
    EXPECT_EQ(PlayerDungeonData::Instance().LAST_SELECTED_DUNGEON_IDN, 1);
    EXPECT_EQ(PlayerDungeonData::Instance().LAST_SELECTED_STAGE_IDX, 5);
}

// A sweep of the sample account that waits for its deck: key 7, 900 experience for each card.
class SweepResultTest : public BattleResultTest {
protected:
    Ref<UI_BattleResult_WorldDungeonSweep> OpenSweep(uint8_t deck,
                                                     const Shared<CS_AccountLevelData>& level_up = nullptr) {
        Played(1, 1, eDUNGEON_DIFFICULTY::Normal, deck);
        C2G_WorldDungeonSweepDeckChange ask;
        ask.apply_key = 7;
        ask.deck_idx = deck;
        const auto preview = Ask<G2C_WorldDungeonSweepDeckChangeAck>(ask);
        const auto request = MakeShared<Popup_WorldDungeonSweepResultProperty>(eBattleMode::WorldDungeon);
        request->m_SweepDeckIdx = deck;
        request->m_SweepApplyKey = 7;
        request->m_ExpData = MakeShared<CS_ExpData>();
        request->m_ExpData->card_exp_level_list = preview.card_exp_level_list;
        request->m_AccountLevelData = level_up;
        if (level_up) request->m_ExpData->account_exp = level_up->account_level_begin_exp;
        request->m_RewardList = RecordsOf<CS_RewardData>({R"({"reward_type": "Gold", "reward_count": 300})"});
        request->m_Callback = Unowned([this](int) { ++closed_; });
        POPUP_BattleResult::OpenPopup(request);
        Settle();
        const auto popup = As<POPUP_BattleResult>(PopupManager::Instance().CurrentPopup());
        return popup ? As<UI_BattleResult_WorldDungeonSweep>(popup->CurrentUI()) : nullptr;
    }

    int Changes() { return Sent("C2G_WorldDungeonSweepDeckChange"); }
    int Applies() { return Sent("C2G_WorldDungeonSweepCardExpApply"); }
};

TEST_F(SweepResultTest, EachDeckIsPreviewedOnceAndTheDeckOnScreenTakesTheExperienceOnce) {
    const Ref<UI_BattleResult_WorldDungeonSweep> panel = OpenSweep(2);
    ASSERT_TRUE(panel);
    ASSERT_EQ(panel->CachedDecks().Count(), 2) << "the empty third deck has no page";
    StepFor(6);
    EXPECT_EQ(panel->CurrentSelectedDeckIdx(), 2);
    EXPECT_TRUE(panel->BackKeyPossible());
    const int asked = Changes();

    for (int i = 0; i < 3; ++i) {
        panel->OnRightDeckClick();
        StepFor(1.5f);
        Exchange();
        Settle();
    }
    EXPECT_EQ(panel->CurrentSelectedDeckIdx(), 1);
    EXPECT_EQ(Changes(), asked + 1) << "the first deck is asked for once, the second never";
    EXPECT_FALSE(panel->IsDeckChanging());

    const int level = PlayerCardData::Instance().GetCard(3)->level;
    panel->OnOkBtnClick();
    panel->OnOkBtnClick();
    Exchange();
    Settle();
    EXPECT_EQ(Applies(), 1);
    EXPECT_EQ(closed_, 1);
    EXPECT_GT(PlayerCardData::Instance().GetCard(3)->level, level) << "the first deck got the experience";
    EXPECT_EQ(SaveData::Instance().LastSelectedCardDeckIdx(), 1);
}

// The player emptied the deck it chose last, and the sweep named that deck: the result opens on the first deck that
// has cards, previews it, and gives it the experience, rather than asking the server for a deck it does not know.
TEST_F(SweepResultTest, ASweepOfAnEmptiedDeckGivesTheExperienceToTheDeckOnScreen) {
    struct Case {
        const char* account;
        uint8_t swept;
        int pages;
        int card;
    };
    for (const Case& c : {Case{"victor", 3, 2, 3}, Case{"fledgling", 2, 1, 8}}) {
        SCOPED_TRACE(c.account);
        LogIn(c.account);
        closed_ = 0;
        const Ref<UI_BattleResult_WorldDungeonSweep> panel = OpenSweep(c.swept);
        ASSERT_TRUE(panel);
        ASSERT_EQ(panel->CachedDecks().Count(), c.pages);
        const int asked = Changes();
        StepFor(6);
        Exchange();
        Settle();
        EXPECT_EQ(panel->CurrentSelectedDeckIdx(), 1);
        EXPECT_EQ(Changes(), asked + 1) << "the deck on screen is previewed";
        EXPECT_TRUE(panel->CachedDecks()[0]->m_IsCached);

        const Shared<CS_CardData> card = PlayerCardData::Instance().GetCard(c.card);
        const std::pair<int, int> before{card->level, card->exp};
        const int applied = Applies();
        panel->OnOkBtnClick();
        Exchange();
        Settle();
        EXPECT_EQ(Applies(), applied + 1);
        EXPECT_EQ(closed_, 1);
        const Shared<CS_CardData> after = PlayerCardData::Instance().GetCard(c.card);
        EXPECT_GT(std::make_pair(int{after->level}, after->exp), before) << "the first deck got the experience";
        EXPECT_EQ(SaveData::Instance().LastSelectedCardDeckIdx(), 1);
    }
}

// The back key gives the experience while a swipe is still under way: the page it ends on is the deck that took it,
// and no preview is asked with a key that the application has used up, which the server refuses.
TEST_F(SweepResultTest, ASwipeThatEndsAfterTheBackKeyAppliedAsksForNoPreview) {
    const Ref<UI_BattleResult_WorldDungeonSweep> panel = OpenSweep(2);
    ASSERT_TRUE(panel);
    StepFor(6);
    ASSERT_TRUE(panel->BackKeyPossible());
    const int asked = Changes();
    const int level = PlayerCardData::Instance().GetCard(3)->level;
    panel->OnSweepDeckChanged(0, true, false);
    panel->HandleBackKeyClicked();
    panel->OnSweepDeckChanged(0, false, true);
    Exchange();
    Settle();
    EXPECT_EQ(Applies(), 1);
    EXPECT_EQ(Changes(), asked);
    EXPECT_TRUE(disconnects_.IsEmpty());
    EXPECT_EQ(closed_, 1);
    EXPECT_GT(PlayerCardData::Instance().GetCard(3)->level, level) << "the first deck got the experience";
}

TEST_F(SweepResultTest, WithOneDeckTheArrowsDoNothingAndOkStillApplies) {
    LogIn("fledgling");
    const Ref<UI_BattleResult_WorldDungeonSweep> panel = OpenSweep(1);
    ASSERT_TRUE(panel);
    StepFor(6);
    EXPECT_FLOAT_EQ(panel->m_LeftBtn->Alpha(), 0);
    panel->OnLeftDeckClick();
    EXPECT_FALSE(panel->IsDeckChanging());
    panel->OnOkBtnClick();
    Exchange();
    Settle();
    EXPECT_EQ(Applies(), 1);
    EXPECT_EQ(closed_, 1);
}

// The account in the test keeps its experience, so its fraction now equals the one before the sweep.
TEST_F(SweepResultTest, AGainedLevelIsCountedUpEvenWhenTheAccountsFractionDidNotMove) {
    const int level = PlayerData::Instance().AccountLevel();
    const auto level_up = MakeShared<CS_AccountLevelData>();
    level_up->account_level = level + 1;
    level_up->account_level_begin_exp = 40000;
    level_up->account_level_next_exp = 42000;
    const Ref<UI_BattleResult_WorldDungeonSweep> panel = OpenSweep(2, level_up);
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->m_PlayerLevel->Text(), Format("Level {0}", level));
    StepFor(6);
    EXPECT_EQ(panel->m_PlayerLevel->Text(), Format("Level {0}", level + 1));
}

}  // namespace
}  // namespace zqd
