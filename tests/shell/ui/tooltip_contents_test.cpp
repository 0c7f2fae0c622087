/*
 * Checks the words and sizes that tooltips show, at two levels. The text builders are static, so
 * they are called straight on table rows made in the test and their strings compared. The other
 * tests take a property from the pool, set it up, open it through the manager and read the frame
 * found in the primary host. Player, friend and guild data live in singletons, so the steps of the
 * friend menu test build on each other and must stay in order.
 */
#include "engine/toolkit/controls/ui_button.h"
#include "engine/toolkit/ui_geometry.h"
#include "net/packets/config.h"
#include "net/packets/guild.h"
#include "net/packets/social.h"
#include "player/player_data.h"
#include "player/player_friend_data.h"
#include "player/player_guild_data.h"
#include "shell/game_main.h"
#include "shell/tooltip_friend.h"
#include "tables/game_item_info.h"
#include "tables/skill_info.h"
#include "tests/support/game/shell_test.h"
#include "tests/support/player/sample_records.h"
#include "ui/tooltips/tooltip.h"
#include "ui/tooltips/tooltip_game_item.h"
#include "ui/tooltips/tooltip_manager.h"
#include "ui/tooltips/tooltip_skill.h"
#include "ui/tooltips/tooltip_stamina.h"
#include "ui/tooltips/tooltip_static_icon.h"
#include "ui/tooltips/tooltip_use_item.h"
#include "ui/widgets/ui_disable.h"

namespace zqd {
namespace {

using Buttons = TooltipFriendProperty::eButtonManageType;

class TooltipContentsTest : public ShellTest {
protected:
    static Tooltip& Primary() { return *TooltipManager::Find()->PrimaryHost(); }

    // The value is fixed at 20, which is where "+20%" in the expected texts comes from.
    static Shared<GameItemInfo> Item(eGameItem_FunctionType function, int duration, int cool_time, int max_count) {
        const auto row = MakeShared<GameItemInfo>();
        row->OptionFunction = function;
        row->OptionValue = 20;
        row->OptionDuration = duration;
        row->UseCoolTime = cool_time;
        row->OptionMaxCount = max_count;
        return row;
    }

    // The frame belongs to the host and is reused, so a reference from one call also shows the
    // result of later ones. It is returned even when the menu stays hidden.
    static Tooltip_Friend& OpenFriend(const std::string& nickname, Buttons buttons) {
        const auto property = TooltipProperty::POP<TooltipFriendProperty>();
        property->Setup(nickname, buttons);
        TooltipManager::Instance().Open(property);
        return *Primary().FindTooltip<Tooltip_Friend>();
    }
};

TEST_F(TooltipContentsTest, AGameItemsOptionLinesFollowItsDurationCoolTimeAndStacking) {
    using enum eGameItem_FunctionType;
    // The first two types give no text whatever their numbers are. A duration of 0 drops
    // everything after the effect line, even with a cool time of 60 and 3 stacks set. 1800 seconds
    // read as 30m and 90 as 1m 30s, while a maximum of 1 means no stacking.
    const struct {
        Shared<GameItemInfo> row;
        const char* text;
    } cases[] = {
        {Item(Reward, 1800, 0, 3), ""},
        {Item(NicknameChange, 1800, 0, 3), ""},
        {Item(DungeonGold_AddRate, 0, 60, 3), "Gold from dungeons +20%"},
        {Item(DungeonGold_AddRate, 1800, 0, 3),
         "Gold from dungeons +20%\nLasts 30m.\nUsable again at once. Stacks up to 3 times."},
        {Item(DungeonGold_AddRate, 1800, 90, 1),
         "Gold from dungeons +20%\nLasts 30m.\nUsable again after 1m 30s. Does not stack."},
    };
    for (const auto& c : cases) EXPECT_EQ(Tooltip_GameItem::GetOptionDescription(c.row), c.text);
    EXPECT_EQ(Tooltip_GameItem::GetOptionDescription(nullptr), "");
    EXPECT_EQ(Tooltip_GameItem::GetTimeDescription(Item(Reward, 0, 0, 0)), "") << "never expires";
}

TEST_F(TooltipContentsTest, SkillTimesByType) {
    const auto skill = [](eSKILL_TYPE type, float casting) {
        const auto row = MakeShared<SkillInfo>();
        row->SkillType = type;
        row->CastingTime = casting;
        row->CoolTime = 9;
        return row;
    };
    EXPECT_EQ(Tooltip_Skill::GetSkillTime(skill(eSKILL_TYPE::Active, 0)), "Casts at once / Ready again in 9s");
    EXPECT_EQ(Tooltip_Skill::GetSkillTime(skill(eSKILL_TYPE::Active, 1.5f)), "Casts in 1.5s / Ready again in 9s");
    // The row still has a cool time of 9, but a passive skill ignores it.
    EXPECT_EQ(Tooltip_Skill::GetSkillTime(skill(eSKILL_TYPE::Passive, 0)), "Always in effect");
    EXPECT_EQ(Tooltip_Skill::GetSkillTime(skill(eSKILL_TYPE::None, 0)), "");
    EXPECT_THAT(Tooltip_Skill::GetCoolTimeDescription(skill(eSKILL_TYPE::Active, 0)), testing::HasSubstr("at once"));
    EXPECT_EQ(Tooltip_Skill::GetCoolTimeDescription(skill(eSKILL_TYPE::None, 0)), "");
}

TEST_F(TooltipContentsTest, ItemAndSkillTooltipsFillTheIconLayout) {
    // Taken once before anything opens, because items, skills and game items all fill this same
    // frame.
    const Ref<Tooltip_StaticIcon> frame = Primary().FindTooltip<Tooltip_StaticIcon>();
    // The pointer argument only lets the compiler deduce T; it is null and never read.
    const auto open = [&]<class T>(T*, int idn) {
        const auto property = TooltipProperty::POP<T>();
        property->Setup(idn, nullptr, nullptr);
        TooltipManager::Instance().Open(property);
        return Primary().IsShown();
    };
    EXPECT_TRUE(open(static_cast<Tooltip_UseItem*>(nullptr), 1));
    EXPECT_EQ(frame->m_Label_3.m_Text_2->Text().find("Healing Potion") != std::string::npos, true);
    EXPECT_TRUE(open(static_cast<Tooltip_Skill*>(nullptr), 101));
    EXPECT_EQ(frame->m_Label_3.m_Text_3->Text(), "Always in effect");
    EXPECT_TRUE(open(static_cast<Tooltip_GameItem*>(nullptr), 5));
    EXPECT_EQ(frame->m_Description->FontSize(), 36);
    // The tooltip of item 5 is still up here, so a false result also shows that a failed lookup
    // leaves no old tooltip behind.
    EXPECT_FALSE(open(static_cast<Tooltip_GameItem*>(nullptr), 999));
    EXPECT_FALSE(open(static_cast<Tooltip_Skill*>(nullptr), 99999));
    EXPECT_THAT(TakeErrors(),
                testing::ElementsAre("dont find gameitem info : 999", "dont find SkillInfo info : 99999"));
}

TEST_F(TooltipContentsTest, TheFriendMenuShowsItsButtonsAndGreysWhatCannotBeDone) {
    Tooltip_Friend& menu = OpenFriend("[u]Wren", Buttons::Default);
    EXPECT_EQ(menu.m_Frame->Width(), 628);
    // The name contains what looks like label markup, and must come out as plain characters.
    EXPECT_EQ(menu.NickName(), "[u]Wren");
    EXPECT_EQ(LabelsShowingAsTyped("[u]Wren"), 1);
    // An overlong name shrinks within the narrow frame.
    OpenFriend(std::string(40, 'W'), Buttons::InGuild);
    EXPECT_LE(AbsoluteWidgetBounds(menu.m_NickName->Object()).Max().x,
              AbsoluteWidgetBounds(menu.m_Frame->Object()).Max().x);
    // Half a unit of tolerance allows for rounding in the printed size.
    EXPECT_LE(menu.m_NickName->PrintedSize().x, static_cast<float>(menu.m_NickName->Width()) + 0.5f);
    EXPECT_FALSE(menu.m_AddBtnDisable->IsDisabled());
    EXPECT_FALSE(menu.m_PvPBtnDisable->IsDisabled());

    OpenFriend("Wren", Buttons::InGuild);
    EXPECT_FALSE(menu.m_BlockBtn->Object().ActiveSelf());
    EXPECT_EQ(menu.m_Frame->Width(), 484);
    OpenFriend("Wren", Buttons::Block);
    EXPECT_EQ(menu.m_Frame->Width(), 484);
    // With no buttons to offer the menu does not open, and the one from the step before goes away.
    OpenFriend("Wren", Buttons::None);
    EXPECT_FALSE(Primary().IsShown());

    // The record has no online field, which counts as offline.
    PlayerFriendData::Instance().AddInGameFriend(RecordOf<CS_Friend>(R"({"friend_idx": 7, "nickname": "Wren"})"));
    OpenFriend("Wren", Buttons::Default);
    EXPECT_TRUE(menu.m_AddBtnDisable->IsDisabled()) << "already a friend";
    EXPECT_TRUE(menu.m_PvPBtnDisable->IsDisabled()) << "offline";
    PlayerFriendData::Instance().AddInGameFriend(
        RecordOf<CS_Friend>(R"({"friend_idx": 7, "nickname": "Wren", "is_online": true})"));
    OpenFriend("Wren", Buttons::Default);
    EXPECT_FALSE(menu.m_PvPBtnDisable->IsDisabled());

    // The friend record still says online, so the guild record alone is what greys the battle
    // button.
    PlayerGuildData::Instance().UpdateGuildMemberList(RecordsOf<CS_Guild_User>({R"({"nickname": "Wren"})"}));
    OpenFriend("Wren", Buttons::Default);
    EXPECT_TRUE(menu.m_PvPBtnDisable->IsDisabled()) << "a guild member who is away";
    // Emptying the guild list leaves an online friend, so that only the flag below can grey the
    // button.
    PlayerGuildData::Instance().UpdateGuildMemberList(RecordsOf<CS_Guild_User>({}));

    PlayerData::Instance().GameConfig()->gameconfig_flags = eGameConfigFlag::DisablePvPBattle;
    OpenFriend("Wren", Buttons::Default);
    EXPECT_TRUE(menu.m_PvPBtnDisable->IsDisabled()) << "switched off for all";

    menu.OnClickedBlock();
    EXPECT_FALSE(Primary().IsShown());
}

TEST_F(TooltipContentsTest, TheStaminaLayoutRefreshesEverySecondWhileShown) {
    Tooltip_Stamina& frame = *Primary().FindTooltip<Tooltip_Stamina>();
    TooltipManager::Instance().Open(TooltipProperty::POP<TooltipStaminaProperty>());
    // Opening refreshes once; 2.05 seconds then add the refreshes at 1 and 2 seconds, with a
    // little slack for the last one.
    EXPECT_EQ(frame.RefreshCount(), 1);
    StepFor(2.05f);
    EXPECT_EQ(frame.RefreshCount(), 3);
    TooltipManager::Instance().Close();
    StepFor(2);
    EXPECT_EQ(frame.RefreshCount(), 3);
}

}  // namespace
}  // namespace zqd
