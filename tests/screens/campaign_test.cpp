// The campaign's stage popup and map against the stand-in. The veteran has every Normal star of dungeon 1 and Hard
// stages 1 and 2 won there, dungeon 2's Normal stages won with 14 stars, 23 bonus points in dungeon 1 and 45 sweep
// tickets; the newcomer has won nothing.

#include <gmock/gmock.h>

#include <algorithm>
#include <array>
#include <vector>

#include "base/format.h"
#include "base/resources.h"
#include "base/text.h"
#include "core/random.h"
#include "engine/render/texture.h"
#include "engine/scene/frame_loop.h"
#include "engine/templates/layout_box.h"
#include "engine/templates/template.h"
#include "engine/toolkit/controls/click_area.h"
#include "engine/toolkit/controls/ui_button.h"
#include "engine/toolkit/controls/ui_camera.h"
#include "engine/toolkit/controls/ui_scroll_view.h"
#include "engine/toolkit/ui_geometry.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_sprite.h"
#include "engine/toolkit/ui_widget.h"
#include "engine/window/screen.h"
#include "net/packets/config.h"
#include "net/packets/dungeon.h"
#include "player/battle_data.h"
#include "player/player_data.h"
#include "player/player_dungeon_data.h"
#include "qjlib/engine/qjui_image_loader.h"
#include "screens/dungeons/page_world_dungeon_map.h"
#include "screens/dungeons/page_world_ending.h"
#include "screens/dungeons/popup_world_dungeon_stage.h"
#include "screens/dungeons/pwdm_dungeon_cloud.h"
#include "screens/dungeons/pwdm_dungeon_icon.h"
#include "screens/dungeons/pwdm_dungeon_stage.h"
#include "screens/dungeons/pwdm_zuriredir_dungeon_info.h"
#include "screens/dungeons/pwdm_zuriredir_stage_icon.h"
#include "screens/dungeons/ui_popup_world_dungeon_stage_appear_content.h"
#include "screens/dungeons/ui_popup_world_dungeon_stage_difficulty_button.h"
#include "screens/dungeons/ui_popup_world_dungeon_stage_icon.h"
#include "screens/dungeons/ui_world_dungeon_map_reward_icon.h"
#include "screens/lobby/ui_main_unlock_template.h"
#include "system/halv_time.h"
#include "system/localize_text.h"
#include "system/save/save_data.h"
#include "tables/achievement_info.h"
#include "tables/config_manager.h"
#include "tables/dungeon_drop_info.h"
#include "tables/dungeon_info.h"
#include "tables/world_map_icon_info.h"
#include "tests/support/game/online_test.h"
#include "tests/support/player/sample_records.h"
#include "ui/alarm_manager.h"
#include "ui/services/tutorial.h"
#include "ui/widgets/ui_card_small.h"
#include "ui/widgets/ui_disable.h"
#include "ui/widgets/ui_draggable_panel2.h"
#include "ui/widgets/ui_equip.h"
#include "ui/widgets/ui_icon.h"
#include "ui/widgets/ui_sprite_multi.h"

namespace zqd {
namespace {

using enum eDUNGEON_DIFFICULTY;
using testing::ElementsAre;

class StagePopupTest : public OnlineTest {
protected:
    explicit StagePopupTest(const std::string& account = "veteran") {
        LogIn(account);
        LoadPlainPage();
    }

    Ref<POPUP_WorldDungeonStage> Open(int dungeon, List<Shared<DungeonDropItemInfo>> targets = {},
                                      eDUNGEON_DIFFICULTY difficulty = Normal) {
        POPUP_WorldDungeonStage::OpenPopup(dungeon, Bind(&listener_, [this](int button) { closes_.Add(button); }),
                                           false, difficulty, std::move(targets), 0.6f, {});
        Settle();
        Exchange();
        Settle();
        return As<POPUP_WorldDungeonStage>(PopupManager::Instance().CurrentPopup());
    }
    int Sent(const std::string& packet) { return std::stoi(standin_.Command("count " + packet)); }
    static std::string Toast() { return AlarmManager::Instance().ShownText(); }

    List<int> closes_;
};

TEST_F(StagePopupTest, AFullyStarredNormalOpensHardAtItsFrontierAndKeepsVeryHardLocked) {
    const Ref<POPUP_WorldDungeonStage> popup = Open(1);
    ASSERT_TRUE(popup);
    EXPECT_TRUE(popup->ReadyEnable());
    EXPECT_EQ(popup->CurrentSelectDifficulty(), Normal);
    // Every Normal stage is won, so the frontier stays on the last one.
    ASSERT_TRUE(popup->SelectedStage());
    EXPECT_EQ(popup->SelectedStage()->StageIdx(), 5);
    EXPECT_EQ(popup->MaxStageDifficulty(), VeryHard);
    // The boss comes first among the last stage's monsters.
    ASSERT_FALSE(popup->AppearMonsterList().IsEmpty());
    EXPECT_EQ(popup->AppearMonsterList()[0], "GoblinKing");

    popup->OnDungeonDifficultyStageSelect(Hard);
    EXPECT_EQ(popup->CurrentSelectDifficulty(), Hard);
    EXPECT_EQ(popup->SelectedStage()->StageIdx(), 3);
    // Hard counts the plays of the day against its maximum of five; stage 1 was played twice.
    EXPECT_EQ(popup->StageIconList()[0]->LeftDailyPlayCount(), 3);
    EXPECT_EQ(popup->StageIconList()[0]->m_StagePassState->Text(), "3/5");
    EXPECT_FALSE(popup->StageIconList()[3]->m_Collider->Enabled());

    popup->OnDungeonDifficultyStageSelect(VeryHard);
    EXPECT_EQ(popup->CurrentSelectDifficulty(), Hard);
    EXPECT_EQ(Toast(), "Earn every star on Hard first.");

    // A recycled entry whose monster has no row shows no picture of the entry before; equipment without its row
    // shows the invalid icon.
    Press("Monsters");
    ASSERT_FALSE(popup->m_InformationList->GetList().IsEmpty());
    const auto entry = popup->m_InformationList->GetList()[0]->ItemComponent<UIPopupWorldDungeonStageAppearContent>();
    EXPECT_EQ(entry->MonsterFace()->CardRootWidget()->Alpha(), 1);
    entry->SetupMonster("NoSuchMonster", false);
    EXPECT_EQ(entry->MonsterFace()->CardRootWidget()->Alpha(), 0);
    entry->SetupEquipment("NoSuchEquipment");
    EXPECT_EQ(entry->Equipment()->m_RootWidget->FinalAlpha(), 1);
    EXPECT_EQ(entry->Equipment()->m_Item->IconName(), "icon_equip_Invalid");
    EXPECT_EQ(entry->MonsterFace()->CardRootWidget()->Alpha(), 0);
}

// A locked difficulty's lock stands on its button's corner, clear of the difficulty's name ("Very hard" fills the
// button).
TEST_F(StagePopupTest, ALockedDifficultysLockLeavesItsNameReadable) {
    const Ref<POPUP_WorldDungeonStage> popup = Open(1);
    ASSERT_TRUE(popup);
    int locked = 0;
    for (const auto& button : popup->Object().GetComponentsInChildren<UIPopupWorldDungeonStageDifficultyButton>()) {
        if (button->m_Lock->Alpha() == 0 || !button->m_Root->Object().ActiveInHierarchy()) continue;
        ++locked;
        const Ref<UILabel> name = button->m_Label->GetComponent<UILabel>();
        const Vector2 middle = name->LocalRect().Center();
        const Vector2 printed = name->PrintedSize();
        const Rect words = TransformRect(RelativeMatrix(name->Object(), nullptr),
                                         {middle.x - printed.x / 2, middle.y - printed.y / 2, printed.x, printed.y});
        const Rect lock = TransformRect(RelativeMatrix(button->m_Lock->Object(), nullptr), button->m_Lock->LocalRect());
        EXPECT_FALSE(words.Overlaps(lock)) << name->Text();
    }
    EXPECT_EQ(locked, 1) << "Very hard";
}

// On Hard each open stage counts its plays left on a pill below its portal; the count is drawn over the pill and over
// every other picture of the stage that it crosses, so that it can be read.
TEST_F(StagePopupTest, AStagesPlaysLeftAreDrawnOverTheirPill) {
    const Ref<POPUP_WorldDungeonStage> popup = Open(1);
    ASSERT_TRUE(popup);
    popup->OnDungeonDifficultyStageSelect(Hard);
    Settle();
    int counted = 0;
    for (const Ref<UIPopupWorldDungeonStageIcon>& icon : popup->StageIconList()) {
        const Ref<UILabel> count = icon->m_StagePassState;
        if (!count->Object().ActiveInHierarchy()) continue;
        ++counted;
        const Vector2 middle = count->LocalRect().Center();
        const Vector2 printed = count->PrintedSize();
        const Rect words = TransformRect(RelativeMatrix(count->Object(), nullptr),
                                         {middle.x - printed.x / 2, middle.y - printed.y / 2, printed.x, printed.y});
        // Widgets are drawn by depth, and at one depth in the order of a walk down the stage.
        const List<Ref<UIWidget>> walk = icon->Object().GetComponentsInChildren<UIWidget>();
        const int at = walk.FindIndex([&](const Ref<UIWidget>& widget) { return widget.Get() == count.Get(); });
        for (int index = 0; index < walk.Count(); ++index) {
            const Ref<UIWidget>& widget = walk[index];
            if (index == at || !widget->Object().ActiveInHierarchy() || widget->FinalAlpha() == 0) continue;
            const Rect area = TransformRect(RelativeMatrix(widget->Object(), nullptr), widget->LocalRect());
            if (!area.Overlaps(words)) continue;
            const bool under = widget->Depth() < count->Depth() || (widget->Depth() == count->Depth() && index < at);
            EXPECT_TRUE(under) << count->Text() << " under " << widget->Object().Name();
        }
    }
    EXPECT_EQ(counted, 3);
}

// The woods get two more stages after the boss's: each has its icon with its own number, the last one the boss's
// look, and the row shrinks to fit its grid.
TEST_F(StagePopupTest, ALongDungeonHasAnIconForEveryStageWithinTheGrid) {
    std::string table = Resources::LoadText("Config/TBL_Dungeon-NE.xml").value();
    const std::string extra = R"(<Row IDN="1" ID="WhisperingWoods" Stage="6" Step="1" UseSP="5" ReqPower="1900"
        MobID_1="Goblin" MobLv_1="16"/><Row IDN="1" ID="WhisperingWoods" Stage="7" Step="1" UseSP="5" ReqPower="2000"
        MobID_1="Goblin" MobLv_1="17"/>)";
    table.insert(table.find("</DataList>"), extra);
    ASSERT_TRUE(ConfigManager::Instance().LoadConfig("TBL_Dungeon", table));

    const Ref<POPUP_WorldDungeonStage> popup = Open(1);
    ASSERT_TRUE(popup);
    ASSERT_EQ(popup->StageIconList().Count(), 7);
    for (int i = 0; i < 7; ++i) {
        const auto& icon = popup->StageIconList()[i];
        EXPECT_TRUE(icon->Object().ActiveSelf());
        EXPECT_EQ(icon->StageIdx(), i + 1);
        EXPECT_EQ(icon->m_StageNumber->Text(), ToText(i + 1));
    }
    EXPECT_EQ(popup->StageIconList()[6]->m_StageSprite->ActiveIndex() / 2, 1) << "the last stage has the boss";
    LayoutBox::Flush();
    const SceneObject& grid = *popup->m_StageGrid->Parent();
    const Rect room = grid.GetComponent<UIWidget>()->LocalRect();
    for (const auto& icon : popup->StageIconList()) {
        const Bounds shown = RelativeWidgetBounds(grid, icon->Object());
        EXPECT_GE(shown.Min().x, room.x) << icon->Object().Name();
        EXPECT_LE(shown.Max().x, room.XMax()) << icon->Object().Name();
    }

    popup->Setting(2);
    Exchange();
    Settle();
    int shown = 0;
    for (const auto& icon : popup->StageIconList()) shown += icon->Object().ActiveSelf();
    EXPECT_EQ(shown, 5) << "a dungeon of five stages shows five";
    EXPECT_FLOAT_EQ(popup->m_StageGrid->LocalScale().x, 1);
}

TEST_F(StagePopupTest, AWinMovesOnToTheStageItOpenedAndAReplayStaysOnThePlayedStage) {
    struct Case {
        uint8_t played;
        eDUNGEON_DIFFICULTY difficulty;
        bool won;
        uint8_t selected;
    };
    // On Hard stages 1 and 2 are won and stage 3 has no record; every Normal stage is won. A win on the stage before
    // the boss goes on to the boss, although it was played before.
    for (const Case& test : {Case{2, Hard, true, 3}, Case{1, Hard, true, 1}, Case{2, Hard, false, 2},
                             Case{5, Normal, true, 5}, Case{4, Normal, true, 5}, Case{3, Normal, true, 3}}) {
        BattleData::Instance().SetPrevStageInfo(1, test.played, test.difficulty, test.won, 0);
        const Ref<POPUP_WorldDungeonStage> popup = Open(1);
        ASSERT_TRUE(popup);
        EXPECT_EQ(popup->SelectedStage()->StageIdx(), test.selected) << int{test.played} << " won " << test.won;
        EXPECT_FALSE(BattleData::Instance().GetPrevStageInfo());
        PressBack();
    }
}

TEST_F(StagePopupTest, DropGuideTargetsMarkTheirStagesAndStopTheDungeonSteps) {
    const auto target = MakeShared<DungeonDropItemInfo>(2, List<uint8_t>{2, 4}, "TBL_Dungeon_Name_2", "crypt", Normal);
    const Ref<POPUP_WorldDungeonStage> popup = Open(2, {target});
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->SelectedStage()->StageIdx(), 2);
    EXPECT_EQ(popup->m_StageGrid->Children()[1]->GetComponent<UIPopupWorldDungeonStageIcon>()->m_AlertSprite->Alpha(),
              1);
    EXPECT_FALSE(popup->m_PrevButton->IsEnabled());
    EXPECT_FALSE(popup->m_NextButton->IsEnabled());
    PressBack();

    // Without targets the veteran, who has finished dungeon 2, may step on to dungeon 3 but no further than the map.
    const Ref<POPUP_WorldDungeonStage> plain = Open(2);
    EXPECT_TRUE(plain->m_PrevButton->IsEnabled());
    EXPECT_TRUE(plain->m_NextButton->IsEnabled());
    Press("NextDungeon");
    Exchange();
    Settle();
    EXPECT_EQ(plain->GetDungeonInfo()->IDN, 3);
    EXPECT_FALSE(plain->m_NextButton->IsEnabled());
    EXPECT_EQ(plain->SelectedStage()->StageIdx(), 1);
}

// A new dungeon's popup lays its story over the dungeon's picture at once; the picture still shows its place through
// the story's shade: the lighter tenth of it stands out from the bare shade.
TEST_F(StagePopupTest, EachDungeonsPictureShowsItsPlaceThroughItsStory) {
    const auto luminance = [](Color32 colour) { return 0.2126f * colour.r + 0.7152f * colour.g + 0.0722f * colour.b; };
    for (const int dungeon : {1, 2, 3}) {
        const Ref<POPUP_WorldDungeonStage> popup = Open(dungeon);
        ASSERT_TRUE(popup) << dungeon;
        const Shared<Texture> picture = popup->m_DungeonImage->GetTexture();
        ASSERT_TRUE(picture) << dungeon;
        const Color shade = popup->m_StoryBackground->Object().Children()[0]->GetComponent<UIWidget>()->GetColor();
        const float bare = luminance(Color32{static_cast<uint8_t>(shade.r * 255), static_cast<uint8_t>(shade.g * 255),
                                             static_cast<uint8_t>(shade.b * 255), 255});
        std::vector<float> seen;
        for (const Color32& pixel : picture->GetPixels32())
            seen.push_back(shade.a * bare + (1 - shade.a) * luminance(pixel));
        std::ranges::sort(seen);
        EXPECT_GT(seen[seen.size() * 9 / 10] - bare, 7)
            << DungeonInfo::GetDungeonInfo(dungeon, DungeonInfo::eDungeonInfoCategory::BackGroundImage, false);
        PressBack();
    }
}

TEST_F(StagePopupTest, TheBonusGaugeCountsChestsAndAnsweringNoOpensOne) {
    const Ref<POPUP_WorldDungeonStage> popup = Open(1);
    EXPECT_EQ(popup->m_BonusGaugeText->Text(), "3/10");
    EXPECT_EQ(popup->m_BonusAlarmCount->Text(), "2");
    Press("Chest");
    EXPECT_TRUE(PopupShows("Open 2 bonus chests at once?"));
    Press("No");
    Exchange();
    Settle();
    EXPECT_EQ(popup->DungeonBunusPoint(), 13);
    EXPECT_EQ(TopPopup(), "POPUP_RewardItem");
    PressBack();

    // A gauge of no points per chest offers no chest.
    PlayerDungeonData::Instance().UpdateWorldDungeonStage(1, PlayerDungeonData::Instance().GetStageListAll(1), 40, 0);
    popup->Setting(1);
    EXPECT_EQ(popup->m_BonusAlarmCount->Text(), "");
    EXPECT_EQ(popup->m_ChestEnableIcon->Alpha(), 0);
    Press("Chest");
    EXPECT_EQ(Toast(), "Win more stages here to fill the bonus chest.");
}

TEST_F(StagePopupTest, ASweepSpendsTicketsAndARefusalLeavesNoWonStageBehind) {
    const Ref<POPUP_WorldDungeonStage> popup = Open(1);
    const int tickets = PlayerData::Instance().DungeonSweepTicket();
    Press("Sweep");
    Exchange();
    Settle();
    EXPECT_EQ(PlayerData::Instance().DungeonSweepTicket(), tickets - 1);
    EXPECT_EQ(Sent("C2G_WorldDungeonSweepDirect"), 1);
    // The result shows the sweep; closing it leaves the popup on the same stage with the record consumed.
    EXPECT_EQ(TopPopup(), "POPUP_BattleResult");
    PopupManager::Instance().CurrentPopup()->Close();
    Settle();
    EXPECT_EQ(TopPopup(), "POPUP_WorldDungeonStage");
    EXPECT_FALSE(BattleData::Instance().GetPrevStageInfo());
    EXPECT_EQ(SaveData::Instance().LastPlayedDungeonIDN(), 1);

    standin_.Command("refuse C2G_WorldDungeonSweepDirect G2C_WorldDungeonSweepDirectAck BattleDataError");
    Press("Sweep");
    Exchange();
    Settle();
    EXPECT_EQ(Toast(), "The sweep did not go through. Nothing was spent.");
    EXPECT_EQ(PlayerData::Instance().DungeonSweepTicket(), tickets - 1);
    EXPECT_FALSE(BattleData::Instance().GetPrevStageInfo());
    EXPECT_EQ(TopPopup(), "POPUP_WorldDungeonStage");

    // A stage without every star is not swept at all.
    popup->OnStageSelected(popup->StageIconList()[0]);
    popup->OnDungeonDifficultyStageSelect(Hard);
    popup->OnStageSelected(popup->StageIconList()[1]);
    EXPECT_EQ(popup->m_SweepPossible->Alpha(), 0);
}

class MapTest : public StagePopupTest {
protected:
    explicit MapTest(const std::string& account = "veteran") : StagePopupTest(account) {}

    Ref<PAGE_WorldDungeonMap> LoadMap(ValueList params = {}) {
        GameMain::Instance().LoadPage("PAGE_WorldDungeonMap", std::move(params));
        Settle();
        Exchange();
        Settle();
        return As<PAGE_WorldDungeonMap>(GameMain::Instance().CurrentPage());
    }
    static Ref<PWDM_DungeonIcon> Icon(const Ref<PAGE_WorldDungeonMap>& map, int idn) {
        return map->DungeonIconList().Find([&](const auto& icon) { return icon->DungeonIDN() == idn; });
    }
};

TEST_F(MapTest, ShortcutTextsGiveTheDungeonAndStage) {
    PAGE_WorldDungeonMap page;
    EXPECT_TRUE(page.ConvertShortcutParams("").IsEmpty());
    const ValueList plain = page.ConvertShortcutParams("5");
    EXPECT_EQ(plain.AtOr(0).GetOr<int>(0), 5);
    EXPECT_EQ(plain.AtOr(1).GetOr<uint8_t>(0), 1);
    const ValueList full = page.ConvertShortcutParams("5|3|2");
    EXPECT_EQ(full.Count(), 2);
    EXPECT_EQ(full.AtOr(1).GetOr<uint8_t>(0), 3);
}

TEST_F(MapTest, DungeonsUpToTheNextOneOpenAndTheReturnIconAlwaysShows) {
    const Ref<PAGE_WorldDungeonMap> map = LoadMap({5, uint8_t{3}, Hard});
    ASSERT_TRUE(map);
    EXPECT_EQ(map->PortalContents(), ePORTAL_CONTENS::WorldDungeon);
    EXPECT_EQ(map->CustomDifficulty(), Hard);
    EXPECT_EQ(map->MapBGImageList().Count(), 2);
    EXPECT_EQ(map->DungeonCloudList().Count(), 3);
    // Finished 2 of 4: dungeons 1 and 2 are open, 3 opens with its effect on this first visit, 4 stays locked.
    for (const int idn : {1, 2}) EXPECT_TRUE(Icon(map, idn)->DungeonEnabled()) << idn;
    EXPECT_TRUE(map->WorldDungeonNewOpen());
    PumpUntil([&] { return Icon(map, 3)->DungeonEnabled(); });
    EXPECT_FALSE(Icon(map, 4)->DungeonEnabled());
    EXPECT_TRUE(Icon(map, 900)->Object().ActiveSelf());
    EXPECT_TRUE(map->MapDragEnabled());

    // Centring never runs past the map's ends.
    EXPECT_EQ(map->CenteredX(Icon(map, 1)->m_EffectPosition->Position() + Vector3{-5000, 0, 0}), 0);
    const float far_right = map->CenteredX(Icon(map, 900)->m_EffectPosition->Position() + Vector3{5000, 0, 0});
    EXPECT_EQ(far_right, static_cast<float>(map->m_RootWidget->Width() - map->m_MapImageParent->Width()));
}

// A cloud drifts to one side and back, or from one side to the other; the shadow follows at half its speed.
TEST_F(MapTest, CloudsDriftByTheirDirectionAndAWaitingDungeonIsDimmedWithItsOpening) {
    SaveData::Instance().SetLastDungeonOpenEffect(3);
    // The clouds draw from the engine's general source; the shared generator is left as it is.
    const int64_t shared = VRL::Random::Instance().Value();
    const Ref<PAGE_WorldDungeonMap> map = LoadMap();
    const WorldMapIconInfoManager& table = WorldMapIconInfoManager::Instance();
    const Vector2 lengths = table.CloudLengthRange;
    // The table's clouds in its order: one drifting right from -760, one either way from 120, one left from 760.
    const List<Shared<WorldMapIconInfo>> rows = table.GetList(911, 999);
    ASSERT_EQ(map->DungeonCloudList().Count(), rows.Count());
    for (int i = 0; i < rows.Count(); ++i) {
        const Ref<PWDM_DungeonCloud>& cloud = map->DungeonCloudList()[i];
        const float start = rows[i]->StageDataList[0]->IconPosition.x;
        const bool rewound = cloud->AnimRewind();
        cloud->PlayAnim();
        const float first = cloud->CloudTargetX() - start;
        cloud->OnAnimFinished();
        const float second = cloud->CloudTargetX() - start;
        EXPECT_NE(cloud->AnimRewind(), rewound);
        switch (rows[i]->StageDataList[0]->CloudMoveDir) {
            case WorldMapIconInfo::eCloudMoveDir::Right:
                EXPECT_GE(first, lengths.x);
                EXPECT_LT(first, lengths.y);
                EXPECT_EQ(second, 0);
                break;
            case WorldMapIconInfo::eCloudMoveDir::Left:
                EXPECT_LE(first, -lengths.x);
                EXPECT_EQ(second, 0);
                break;
            case WorldMapIconInfo::eCloudMoveDir::Both:
                EXPECT_GE(std::abs(first), lengths.x);
                EXPECT_GE(std::abs(second), lengths.x);
                EXPECT_NE(first > 0, second > 0);
                break;
        }
    }
    EXPECT_EQ(VRL::Random::Instance().Value(), shared);

    const Ref<PWDM_DungeonIcon> icon = Icon(map, 4);
    icon->SetPlayableDungeon(false, false, 0, RecordOf<CS_PageMainContentOpenData>(R"({"open_time": "today+1d"})"));
    EXPECT_TRUE(icon->m_UnlockTemplate->Object().ActiveSelf());
    EXPECT_EQ(icon->m_DungeonNameFrame->Alpha(), 0.5f);
    icon->SetPlayableDungeon(false, false, 0, nullptr);
    EXPECT_FALSE(icon->m_UnlockTemplate->Object().ActiveSelf());
    EXPECT_EQ(icon->m_DungeonNameFrame->Alpha(), 0);
    // The harbour stays as it is, and takes the player back to the lobby.
    Icon(map, 900)->SetPlayableDungeon(false, false, 0, nullptr);
    EXPECT_TRUE(Icon(map, 900)->Object().ActiveSelf());
    EXPECT_EQ(Icon(map, 900)->m_DungeonNameFrame->Alpha(), 0);
}

// The dungeon-clear badge stands on the dungeon its step names, in place of that dungeon's star badge.
TEST_F(MapTest, TakingABadgesRewardMovesTheDungeonClearBadgeOn) {
    SaveData::Instance().SetLastDungeonOpenEffect(3);
    const Ref<PAGE_WorldDungeonMap> map = LoadMap();
    EXPECT_EQ(Icon(map, 1)->RewardGroup(), eACHIEVE_GROUP_TYPE::DungeonClear);
    EXPECT_TRUE(Icon(map, 1)->IsRewardComplete());
    EXPECT_EQ(Icon(map, 2)->RewardGroup(), eACHIEVE_GROUP_TYPE::Dungeon2_ClearStar);
    EXPECT_EQ(Icon(map, 4)->RewardGroup(), eACHIEVE_GROUP_TYPE::None);

    const int gems = PlayerData::Instance().GetPoint(ePOINT_TYPE::Gem);
    // A touch on the badge, as the camera delivers it, takes one step's reward.
    UICamera::Notify(&Icon(map, 1)->m_RewardIcon->Object(), "OnClick");
    Exchange();
    Settle();
    PressBack();
    EXPECT_EQ(Sent("C2G_AchievementTakeReward"), 1);
    EXPECT_EQ(PlayerData::Instance().GetPoint(ePOINT_TYPE::Gem), gems + 10);
    EXPECT_EQ(Icon(map, 1)->RewardGroup(), eACHIEVE_GROUP_TYPE::Dungeon1_ClearStar);
    EXPECT_EQ(Icon(map, 2)->RewardGroup(), eACHIEVE_GROUP_TYPE::DungeonClear);
}

// A badge touched again while the reward of its first touch is held for the sign-in after a lost connection takes
// nothing more: the badge still shows the step that the first touch takes, and a second take would ask for the step
// after it, which the player has not seen and which, when it is not complete yet, the server refuses by dropping the
// player.
TEST_F(MapTest, ABadgeTouchedTwiceWhileItsRewardIsHeldTakesOneStep) {
    SaveData::Instance().SetLastDungeonOpenEffect(3);
    const Ref<PAGE_WorldDungeonMap> map = LoadMap();
    ASSERT_TRUE(Icon(map, 1)->IsRewardComplete());
    DropGameConnection();
    for (int touch = 0; touch < 2; ++touch) UICamera::Notify(&Icon(map, 1)->m_RewardIcon->Object(), "OnClick");
    FastLogIn();
    Settle();
    PressBack();
    EXPECT_THAT(disconnects_, testing::IsEmpty());
    EXPECT_EQ(Sent("C2G_AchievementTakeReward"), 1);
    EXPECT_EQ(Icon(map, 1)->RewardGroup(), eACHIEVE_GROUP_TYPE::Dungeon1_ClearStar);
}

TEST_F(MapTest, ComingBackFromAStageOpensItsPopupAgain) {
    SaveData::Instance().SetLastDungeonOpenEffect(3);
    PlayerDungeonData::Instance().LAST_SELECTED_DUNGEON_IDN = 3;
    const Ref<PAGE_WorldDungeonMap> map = LoadMap();
    ASSERT_TRUE(map);
    Exchange();
    Settle();
    EXPECT_EQ(TopPopup(), "POPUP_WorldDungeonStage");
    EXPECT_EQ(PlayerDungeonData::Instance().LAST_SELECTED_DUNGEON_IDN, 0);
    EXPECT_EQ(BattleData::Instance().LAST_PAGE_ENTER_BATTLE, "PAGE_WorldDungeonMap");
}

// Words that name a picture at the view's side: whole in the view and over the picture while a step of the picture
// shows, and out of the view once the picture has left it. Counts those whose picture stands across a side.
int ExpectWordsWholeBeside(const std::array<Vector3, 4>& view, float step, const std::array<Vector3, 4>& picture,
                           const std::array<Vector3, 4>& words, const std::string& where) {
    if (picture[2].x < view[0].x + 2 * step || picture[0].x > view[2].x - 2 * step) {
        EXPECT_TRUE(words[2].x <= view[0].x || words[0].x >= view[2].x ||
                    (words[0].x >= view[0].x && words[2].x <= view[2].x))
            << where << " is cut by the side";
        return 0;
    }
    EXPECT_GE(words[0].x, view[0].x) << where;
    EXPECT_LE(words[2].x, view[2].x) << where;
    EXPECT_LE(words[0].x, picture[2].x) << where;
    EXPECT_GE(words[2].x, picture[0].x) << where;
    return picture[0].x < view[0].x || picture[2].x > view[2].x ? 1 : 0;
}

// The map is shown larger on a higher screen, so that a dungeon's neighbour may stand at the view's side once the map
// is centred on the dungeon: the neighbour's name and the caption of its badge ("Reward ready!", "15 stars") stay
// whole in the view, and over their picture, while a step of that picture shows, on every screen shape.
TEST_F(MapTest, ANameAtTheViewsSideStaysWhole) {
    SaveData::Instance().SetLastDungeonOpenEffect(3);
    for (const auto& [width, height] : {std::pair{1024, 768}, std::pair{1440, 960}, std::pair{2160, 960}}) {
        SCOPED_TRACE(width);
        Screen::SetSize(width, height);
        const Ref<PAGE_WorldDungeonMap> map = LoadMap();
        ASSERT_TRUE(map);
        int names_at_side = 0;
        int captions_at_side = 0;
        for (const int centred : {1, 2, 3}) {
            map->DungeonIconOnCenterForce(Icon(map, centred)->m_EffectPosition->Position(), {}, true);
            StepFor(1);
            const std::array<Vector3, 4> view = map->m_RootWidget->WorldCorners();
            const float step = 8 * (view[2].x - view[0].x) / static_cast<float>(map->m_RootWidget->Width());
            for (const Ref<PWDM_DungeonIcon>& icon : map->DungeonIconList()) {
                const std::string where = Format("{0} beside {1}", icon->DungeonIDN(), centred);
                if (icon->m_DungeonNameFrame->FinalAlpha() != 0) {
                    names_at_side += ExpectWordsWholeBeside(
                        view, step, icon->m_DungeonIcon->Object().GetComponent<UIWidget>()->WorldCorners(),
                        icon->m_DungeonNameFrame->WorldCorners(), "the name of " + where);
                }
                if (icon->m_RewardIcon->m_Widget->FinalAlpha() != 0) {
                    captions_at_side += ExpectWordsWholeBeside(view, step, icon->m_RewardIcon->m_Widget->WorldCorners(),
                                                               icon->m_RewardCaption->WorldCorners(),
                                                               "the badge's caption of " + where);
                }
            }
        }
        if (width == 1024) {
            EXPECT_GE(names_at_side, 1) << "a neighbour at the side";
            EXPECT_GE(captions_at_side, 1) << "a badge at the side";
        }
    }
    Screen::SetSize(Screen::kDefaultWidth, Screen::kDefaultHeight);
}

// A badge's caption stands right under it, with no room kept for the title that it does not show.
TEST_F(MapTest, ABadgesCaptionStandsUnderIt) {
    SaveData::Instance().SetLastDungeonOpenEffect(3);
    const Ref<PAGE_WorldDungeonMap> map = LoadMap();
    ASSERT_TRUE(map);
    LayoutBox::Flush();
    // Dungeon 1's badge is ready to take, dungeon 2's asks for stars.
    for (const auto& [idn, title] :
         {std::pair{1, &PWDM_DungeonIcon::m_NormalRewardTittle}, std::pair{2, &PWDM_DungeonIcon::m_StarRewardTitle}}) {
        const Ref<PWDM_DungeonIcon> icon = Icon(map, idn);
        const Ref<UILabel> label = ((*icon).*title)->Label();
        ASSERT_FALSE(label->Text().empty()) << idn;
        const float badge_bottom = icon->m_RewardIcon->m_Widget->WorldCorners()[0].y;
        const std::array<Vector3, 4> words = label->WorldCorners();
        const float unit = (words[1].y - words[0].y) / static_cast<float>(label->Height());
        EXPECT_LT(words[1].y, badge_bottom + unit) << idn;
        EXPECT_GT(words[1].y, badge_bottom - 16 * unit) << idn;
    }
}

// A window dragged to another shape while the map is open lays the map out again at the new height: the pieces, the
// icons' layer and the plates in it, which keep their size on the screen, with the dungeon that stood in the middle of
// the view still there, as far as the map's ends allow; a move under way goes on to the same place.
TEST_F(MapTest, TheMapFitsAWindowDraggedToAnotherShape) {
    SaveData::Instance().SetLastDungeonOpenEffect(3);
    const Ref<PAGE_WorldDungeonMap> map = LoadMap();
    ASSERT_TRUE(map);
    const auto centred_on = [&](int idn) {
        EXPECT_NEAR(map->m_ScrollView->Object().LocalPosition().x,
                    map->CenteredX(Icon(map, idn)->m_EffectPosition->Position()), 0.5f)
            << idn;
    };
    map->DungeonIconOnCenterForce(Icon(map, 2)->m_EffectPosition->Position(), {}, true);
    StepFor(1);
    for (const auto& [width, height] : {std::pair{1024, 768}, std::pair{1440, 960}, std::pair{2160, 960}}) {
        SCOPED_TRACE(width);
        Screen::SetSize(width, height);
        StepFor(1);
        const int root_height = map->m_RootWidget->Height();
        EXPECT_EQ(map->m_MapImageParent->Height(), root_height);
        const Shared<Texture> picture = map->MapBGImageList()[0]->GetTexture();
        ASSERT_TRUE(picture);
        const float scale = static_cast<float>(root_height) / static_cast<float>(picture->Height());
        EXPECT_FLOAT_EQ(map->m_IconScaleParent->LocalScale().x, scale);
        for (const Ref<PWDM_DungeonIcon>& icon : map->DungeonIconList())
            EXPECT_FLOAT_EQ(icon->m_DungeonNameFrame->Object().LocalScale().x * scale, 1) << icon->DungeonIDN();
        centred_on(2);
    }

    Screen::SetSize(1440, 960);
    StepFor(1);
    bool arrived = false;
    map->DungeonIconOnCenterForce(Icon(map, 3)->m_EffectPosition->Position(), Bind(&listener_, [&] { arrived = true; }),
                                  false);
    FrameLoop::Step();
    Screen::SetSize(1024, 768);
    PumpUntil([&] { return arrived; });
    centred_on(3);
    Screen::SetSize(Screen::kDefaultWidth, Screen::kDefaultHeight);
}

class NewcomerMapTest : public MapTest {
protected:
    NewcomerMapTest() : MapTest("newcomer") {}
};

TEST_F(NewcomerMapTest, TheFirstDungeonOpensWithItsEffectAndTheRestIsLocked) {
    const Ref<PAGE_WorldDungeonMap> map = LoadMap();
    ASSERT_TRUE(map);
    EXPECT_EQ(SaveData::Instance().LastDungeonOpenEffect(), 1);
    EXPECT_EQ(Sent("C2G_WorldDungeonStageInfoGet"), 1);
    PumpUntil([&] { return Icon(map, 1)->DungeonEnabled(); });
    EXPECT_FALSE(Icon(map, 2)->DungeonEnabled());
    // Its first touch shows the dungeon's story at once.
    Icon(map, 1)->OnDungeonClicked();
    Settle();
    Exchange();
    Settle();
    const auto popup = As<POPUP_WorldDungeonStage>(PopupManager::Instance().CurrentPopup());
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->m_StoryBackground->Alpha(), 1);
    EXPECT_FALSE(map->WorldDungeonNewOpen());
}

}  // namespace
}  // namespace zqd

namespace zqd {
namespace {

// Records the page events and plays a story that is due.
class EndingStory : public Tutorial {
public:
    bool CheckAllDialogue() override { return true; }
    void CustomEvent(const std::string& name, const Value&) override { events.Add(name); }
    List<std::string> events;
};

class WorldEndingTest : public ShellTest {
protected:
    // The clips run on the stepped clock; a phase lasts some seconds of it.
    static void StepUntil(const std::function<bool()>& condition) {
        for (int frame = 0; frame < 6000 && !condition(); ++frame) FrameLoop::Step();
        ASSERT_TRUE(condition());
    }
};

TEST_F(WorldEndingTest, WithoutAStoryTheEndingGoesStraightToTheLobby) {
    AddTemplate("PAGE_Main", R"(<Page class="PageBase"/>)");
    GameMain::Instance().LoadPage("PAGE_WorldEnding");
    Settle();
    EXPECT_EQ(GameMain::Instance().CurrentPageName(), "PAGE_Main");
}

TEST_F(WorldEndingTest, ThePhasesRunByTheirClipsAndOnlyTheLabelsThereAreTakeTexts) {
    const Ref<PAGE_WorldEnding> page = Template::Get("PAGE_WorldEnding")->Instantiate<PAGE_WorldEnding>(root_);
    const Ref<EndingStory> story = page->Object().AddComponent<EndingStory>();
    Tutorial::Install(story);
    const std::string third = page->m_LabelList[2]->Label()->Text();

    page->Setup("VurizEnding_Heaven", {"One", "Two"});
    page->Play();
    // The clips move the page's own parts: the picture opens from nothing and the lines come and go.
    const Ref<UIWidget> picture = page->Object().FindDescendant("Picture")->GetComponent<UIWidget>();
    const Ref<UIWidget> lines = page->Object().FindDescendant("Lines")->GetComponent<UIWidget>();
    EXPECT_EQ(picture->Alpha(), 0);
    StepUntil([&] { return lines->Alpha() == 1; });
    EXPECT_EQ(picture->Alpha(), 1);
    StepUntil([&] { return !story->events.IsEmpty(); });
    EXPECT_EQ(lines->Alpha(), 0);
    EXPECT_THAT(story->events, ElementsAre("UIEnding_TextAniFinish"));
    EXPECT_EQ(page->m_LabelList[0]->Label()->Text(), "One");
    EXPECT_EQ(page->m_LabelList[1]->Label()->Text(), "Two");
    EXPECT_EQ(page->m_LabelList[2]->Label()->Text(), third);
    EXPECT_EQ(page->m_RootWidget->Alpha(), 1);

    page->PlayBackgroundAni();
    StepUntil([&] { return story->events.Count() == 2; });
    page->PlayBackgroundEndAni();
    StepUntil([&] { return story->events.Count() == 3; });
    EXPECT_THAT(story->events, ElementsAre("UIEnding_TextAniFinish", "UIEnding_BackgroundAniFinish",
                                           "UIEnding_BackgroundEndAniFinish"));
    Tutorial::Install(nullptr);
}

}  // namespace
}  // namespace zqd

namespace zqd {
namespace {

// The veteran's second world: three free plays a day, then a reset for 20 gems up to three times; no stage is won.
class SecondWorldTest : public MapTest {
protected:
    Ref<PAGE_WorldDungeonMap> LoadSecondWorld() {
        const Ref<PAGE_WorldDungeonMap> map = LoadMap({1001, uint8_t{1}});
        Exchange();
        Settle();
        return map;
    }
    static Ref<PWDM_ZuriredirStageIcon> Stage(const Ref<PAGE_WorldDungeonMap>& map, int dungeon, int stage) {
        return map->ZuriredirStageIconList().Find(
            [&](const auto& icon) { return icon->DungeonIDN() == dungeon && icon->StageIDX() == stage; });
    }
};

TEST_F(SecondWorldTest, OnlyTheFirstStageOfTheWorldIsOpenAndTheAskedStageOpensInThePanel) {
    const Ref<PAGE_WorldDungeonMap> map = LoadSecondWorld();
    ASSERT_TRUE(map);
    EXPECT_EQ(map->PortalContents(), ePORTAL_CONTENS::Zuriredir);
    EXPECT_EQ(Sent("C2G_DungeonStageInfoGet"), 1);
    EXPECT_EQ(map->ZuriredirStageIconList().Count(), 10);
    EXPECT_TRUE(Stage(map, 1001, 1)->IsPlayable());
    EXPECT_FALSE(Stage(map, 1001, 2)->IsPlayable());
    EXPECT_FALSE(Stage(map, 1002, 1)->IsPlayable());
    // The second world's map is cut at the width that its highest open dungeon needs.
    EXPECT_EQ(map->m_MapImageParent->Width(), 2880);

    const Ref<PWDM_DungeonStage> panel = map->m_DungeonStage;
    EXPECT_TRUE(panel->IsOpen());
    EXPECT_EQ(panel->m_DungeonTitle->Text(), "Drowned Coast 1-1");
    EXPECT_EQ(panel->DailyMaxCount(), 3);
    EXPECT_EQ(panel->m_ReadyBtnText->Text(), "Play (3/3)");
    EXPECT_EQ(panel->m_SweepTicketPerOnce->Text(), "x2");
    EXPECT_EQ(panel->m_SweepTickerPerMulti->Text(), "x6");
    EXPECT_FALSE(panel->MonsterList().IsEmpty());

    // The back key closes the panel before it leaves the page; a locked stage opens nothing.
    PressBack();
    EXPECT_FALSE(panel->IsOpen());
    EXPECT_EQ(GameMain::Instance().CurrentPageName(), "PAGE_WorldDungeonMap");
    Stage(map, 1001, 2)->OnStageClicked();
    EXPECT_FALSE(panel->IsOpen());
    Stage(map, 1001, 1)->OnStageClicked();
    EXPECT_TRUE(panel->IsOpen());
}

TEST_F(SecondWorldTest, TheBossComesFirstAndTheStageStepsStayWithinTheOpenedStages) {
    const Ref<PAGE_WorldDungeonMap> map = LoadSecondWorld();
    const Ref<PWDM_DungeonStage> panel = map->m_DungeonStage;
    panel->Setup(1001, 5, Normal);
    EXPECT_TRUE(panel->IsBossStage());
    ASSERT_FALSE(panel->MonsterList().IsEmpty());
    EXPECT_EQ(panel->MonsterList()[0]->MobID, "Kraken");

    panel->Setup(1001, 1, Normal);
    panel->OnStageMovePrevClicked();
    EXPECT_EQ(panel->StageIDX(), 1);
    // Stage 1 is not won, so there is no next stage to go to.
    panel->OnStageMoveNextClicked();
    EXPECT_EQ(panel->StageIDX(), 1);
}

// The sweep buttons name their counts without a times sign, apart from the tickets' "x2" beside them: "Sweep ×1 x2"
// read as a slip. With one play left both sweep once; with none, the greyed one says so.
TEST_F(SecondWorldTest, TheSweepButtonsNameTheirCountsApartFromTheTickets) {
    const Ref<PAGE_WorldDungeonMap> map = LoadSecondWorld();
    const Ref<PWDM_DungeonStage> panel = map->m_DungeonStage;
    struct Case {
        int played;
        std::string once, multi, multi_tickets;
    };
    for (const Case& each : {Case{0, "Sweep 1", "Sweep 3", "x6"}, Case{2, "Sweep 1", "Sweep 1", "x2"},
                             Case{3, "Sweep 1", "None left", "x0"}}) {
        SCOPED_TRACE(each.played);
        PlayerDungeonData::Instance().UpdatePlayCount(1001, 1, Normal, each.played, HalvTime::REAL_TIME(), 0);
        panel->CheckDailyPlayCountAndSweep();
        EXPECT_EQ(panel->m_SweepOnceTitle->Label()->Text(), each.once);
        EXPECT_EQ(panel->m_SweepTicketPerOnce->Text(), "x2");
        EXPECT_EQ(panel->m_SweepMultiTitle->Label()->Text(), each.multi);
        EXPECT_EQ(panel->m_SweepTickerPerMulti->Text(), each.multi_tickets);
        EXPECT_EQ(panel->m_SweepMultiDisabler->IsDisabled(), each.played == 3);
        LayoutBox::Flush();
        const Ref<SceneObject> play = panel->Object().FindDescendant("Ready");
        ASSERT_TRUE(play);
        const Bounds sweeps = AbsoluteWidgetBounds(panel->m_SweepMultiDisabler->Object());
        EXPECT_LE(sweeps.Max().x, AbsoluteWidgetBounds(*play).Max().x + 1e-3f) << "within the panel's margin";
    }
}

TEST_F(SecondWorldTest, UsedUpPlaysOfferAPaidResetUntilItsLimit) {
    const Ref<PAGE_WorldDungeonMap> map = LoadSecondWorld();
    const Ref<PWDM_DungeonStage> panel = map->m_DungeonStage;
    PlayerDungeonData::Instance().UpdatePlayCount(1001, 1, Normal, 3, HalvTime::REAL_TIME(), 0);
    panel->CheckDailyPlayCountAndSweep();
    EXPECT_EQ(panel->m_ReadyWithReqItem->Alpha(), 1);
    EXPECT_EQ(panel->m_ReadyCostCount->Text(), "-20");
    EXPECT_TRUE(panel->m_SweepMultiDisabler->IsDisabled());

    const int gems = PlayerData::Instance().GetPoint(ePOINT_TYPE::Gem);
    panel->OnReadyClicked();
    Settle();
    EXPECT_TRUE(PopupShows("Spend this to reset today's plays?"));
    Press("Yes");
    Exchange();
    Settle();
    EXPECT_EQ(Sent("C2G_DungeonStagePlayCountReset"), 1);
    EXPECT_EQ(PlayerData::Instance().GetPoint(ePOINT_TYPE::Gem), gems - 20);
    EXPECT_EQ(panel->DailyPlayCount(), 0);
    EXPECT_EQ(panel->m_ReadyBtnText->Text(), "Play (3/3)");

    // Past the reset limit nothing is offered.
    PlayerDungeonData::Instance().UpdatePlayCount(1001, 1, Normal, 3, HalvTime::REAL_TIME(), 3);
    panel->CheckDailyPlayCountAndSweep();
    EXPECT_EQ(panel->m_ReadyTextOnly->Alpha(), 1);
    panel->OnReadyClicked();
    EXPECT_EQ(Toast(), "You cannot enter this stage again today.");
}

}  // namespace
}  // namespace zqd

namespace zqd {
namespace {

// The drop guide's second-world place goes to that world's map, which marks the stages the item drops in and
// centres on the highest of them without opening the panel.
TEST_F(SecondWorldTest, ADropGuidePlaceOfTheSecondWorldMarksItsStagesOnTheMap) {
    const auto entries = ShareList<Shared<DungeonDropItemInfo>>();
    entries->Add(MakeShared<DungeonDropItemInfo>(1001, List<uint8_t>{2, 4}, "TBL_Dungeon_Name_1001", "coast", Normal));
    PlayerDungeonData::Instance().OnDungeonPortalSelected(ePORTAL_CONTENS::Zuriredir, 1001, 0, Normal, entries);
    Settle();
    Exchange();
    Settle();
    const auto map = As<PAGE_WorldDungeonMap>(GameMain::Instance().CurrentPage());
    ASSERT_TRUE(map);
    EXPECT_EQ(map->PortalContents(), ePORTAL_CONTENS::Zuriredir);
    for (const int stage : {1, 2, 3, 4, 5}) {
        const bool marked = stage == 2 || stage == 4;
        EXPECT_EQ(Stage(map, 1001, stage)->m_TargetAlertIcon->Alpha(), marked ? 1 : 0) << stage;
    }
    EXPECT_FALSE(map->m_DungeonStage->IsOpen());
    // The map first showed the next stage to play, in the second dungeon; it then moves to the last marked stage,
    // which stands in the middle of the screen once the move is over.
    for (int frame = 0; frame < 300; ++frame) FrameLoop::Step();
    const float middle = map->m_RootWidget->WorldCenter().x;
    EXPECT_NEAR(Stage(map, 1001, 4)->m_PositionRoot->Position().x, middle, 0.01f);
}

}  // namespace
}  // namespace zqd

namespace zqd {
namespace {

// The map moves a panel's width past its end for the last stages, and stays there until the panel closes.
TEST_F(SecondWorldTest, TheLastStageStandsBesideThePanelUntilItCloses) {
    const Ref<PAGE_WorldDungeonMap> map = LoadSecondWorld();
    const Ref<PWDM_DungeonStage> panel = map->m_DungeonStage;
    map->OnDungeonStageClicked(1002, 5);
    for (int frame = 0; frame < 300; ++frame) FrameLoop::Step();
    const float icon = Stage(map, 1002, 5)->m_PositionRoot->Position().x;
    EXPECT_LT(icon, panel->m_UIFrame->WorldCorners()[0].x);
    EXPECT_GT(icon, map->m_RootWidget->WorldCorners()[0].x);

    panel->SetShow(false, false, false);
    for (int frame = 0; frame < 300; ++frame) FrameLoop::Step();
    const float lowest = static_cast<float>(map->m_RootWidget->Width() - map->m_MapImageParent->Width());
    EXPECT_FLOAT_EQ(map->m_ScrollView->Object().LocalPosition().x, lowest);
}

// A window dragged to another shape lays the second world out again at the new height: its stages and its dungeons'
// panels keep their places on the picture, and the chosen stage stays beside the open stage panel.
TEST_F(SecondWorldTest, TheMapFitsAWindowDraggedToAnotherShape) {
    const Ref<PAGE_WorldDungeonMap> map = LoadSecondWorld();
    const Ref<PWDM_DungeonStage> panel = map->m_DungeonStage;
    map->OnDungeonStageClicked(1002, 3);
    for (int frame = 0; frame < 300; ++frame) FrameLoop::Step();
    const auto on_picture = [&](const SceneObject& object) {
        return object.LocalPosition().XY() / static_cast<float>(map->m_MapImageParent->Height());
    };
    const Vector2 stage = on_picture(*Stage(map, 1002, 1)->m_PositionRoot);
    const Vector2 title = on_picture(map->m_ZuriredirDungeonInfoTemplate->m_Root->Object());
    for (const auto& [width, height] : {std::pair{1024, 768}, std::pair{2160, 960}}) {
        SCOPED_TRACE(width);
        Screen::SetSize(width, height);
        for (int frame = 0; frame < 300; ++frame) FrameLoop::Step();
        EXPECT_EQ(map->m_MapImageParent->Height(), map->m_RootWidget->Height());
        EXPECT_NEAR(Distance(on_picture(*Stage(map, 1002, 1)->m_PositionRoot), stage), 0, 1e-3f);
        EXPECT_NEAR(Distance(on_picture(map->m_ZuriredirDungeonInfoTemplate->m_Root->Object()), title), 0, 1e-3f);
        ASSERT_TRUE(panel->IsOpen());
        const float chosen = Stage(map, 1002, 3)->m_PositionRoot->Position().x;
        EXPECT_GT(chosen, map->m_RootWidget->WorldCorners()[0].x);
        EXPECT_LT(chosen, panel->m_UIFrame->WorldCorners()[0].x);
    }
    Screen::SetSize(Screen::kDefaultWidth, Screen::kDefaultHeight);
}

}  // namespace
}  // namespace zqd

namespace zqd {
namespace {

// Each second-world dungeon's name stands on a plate, and its group (the name and the stars box) stays whole at the
// view's side wherever the map is dragged, at every screen shape: it slides along the side while its stages show and
// leaves with them, never showing a piece.
TEST_F(SecondWorldTest, ADungeonsNameHasItsPlateAndItsGroupStaysWholeAtTheViewsSide) {
    const Ref<PAGE_WorldDungeonMap> map = LoadSecondWorld();
    map->m_DungeonStage->SetShow(false, false, false);
    for (int frame = 0; frame < 300; ++frame) FrameLoop::Step();
    ASSERT_EQ(map->ZuriredirDungeonInfoList().Count(), 2);
    for (const Ref<PWDM_ZuriredirDungeonInfo>& info : map->ZuriredirDungeonInfoList()) {
        const Ref<UILabel> title = info->m_Title->Label();
        const SceneObject* holder = title->Object().RawParent();
        ASSERT_TRUE(holder);
        const Ref<UISprite> plate = holder->GetComponent<UISprite>();
        ASSERT_TRUE(plate) << info->DungeonIDN();
        EXPECT_EQ(plate->SpriteName(), "map_plate");
        EXPECT_LT(plate->Depth(), title->Depth());
        const auto behind = plate->WorldCorners();
        const auto words = title->WorldCorners();
        EXPECT_LE(behind[0].x, words[0].x);
        EXPECT_GE(behind[2].x, words[2].x);
    }

    for (const auto& [width, height] : {std::pair{1024, 768}, std::pair{1440, 960}, std::pair{2160, 960}}) {
        Screen::SetSize(width, height);
        for (int frame = 0; frame < 60; ++frame) FrameLoop::Step();
        const auto view = map->m_RootWidget->WorldCorners();
        const float pixel = (view[2].x - view[0].x) / static_cast<float>(map->m_RootWidget->Width());
        const float lowest = static_cast<float>(map->m_RootWidget->Width() - map->m_MapImageParent->Width());
        for (float x = 0; x >= lowest; x -= 40) {
            SceneObject& panel = map->m_ScrollView->Object();
            panel.SetLocalPosition({x, panel.LocalPosition().y, panel.LocalPosition().z});
            FrameLoop::Step();
            FrameLoop::Step();
            for (const Ref<PWDM_ZuriredirDungeonInfo>& info : map->ZuriredirDungeonInfoList()) {
                const auto drawn = info->m_Root->WorldCorners();
                const bool whole = drawn[0].x >= view[0].x - pixel && drawn[2].x <= view[2].x + pixel;
                const bool out = drawn[2].x <= view[0].x + pixel || drawn[0].x >= view[2].x - pixel;
                EXPECT_TRUE(whole || out)
                    << width << "x" << height << " at " << x << ": " << info->DungeonIDN() << " from "
                    << (drawn[0].x - view[0].x) / pixel << " to " << (drawn[2].x - view[0].x) / pixel;
            }
        }
    }
    Screen::SetSize(Screen::kDefaultWidth, Screen::kDefaultHeight);
}

}  // namespace
}  // namespace zqd
