/*
 * Drives the guild emblem popup in its two uses, changing a guild's emblem and creating a guild,
 * with a player and guild limits loaded from one login record. The fixture opens the popup with a
 * recording callback, so a test sees an accepted Ok as an entry in the result lists and a refused
 * one as lists still empty. Refusals for a name or an unchanged emblem are checked by the toast
 * shown. The tests also compare the popup's emblem text with the positions of the selected entries
 * in its lists.
 */
#include <gmock/gmock.h>

#include "engine/toolkit/controls/ui_input.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_widget.h"
#include "net/packets/account_login.h"
#include "net/packets/guild.h"
#include "player/player_data.h"
#include "player/player_guild_data.h"
#include "screens/guild/popup_guild_emblem_management.h"
#include "system/localize_text.h"
#include "tests/support/game/shell_test.h"
#include "tests/support/player/sample_records.h"
#include "ui/alarm_manager.h"
#include "ui/framework/popup_manager.h"

namespace zqd {
namespace {

using testing::ElementsAre;

// A guild name takes 3 to 8 letters; creating costs 5,000 gold and a new emblem 50 gems. The player holds 10,000
// gold and 20 gems.
class GuildEmblemTest : public ShellTest {
protected:
    // The numbers are one-based positions in the popup's lists: E_3 is EmblemNameList()[2], EC_12
    // is ColorList()[11] and P_5 is PatternNameList()[4]. PC_1 and BC_7 index the same colour
    // list, at 0 and 6.
    static constexpr char kEmblem[] = "E_3_EC_12_P_5_PC_1_BC_7";

    GuildEmblemTest() {
        LoadPlainPage();
        const auto login = RecordOf<G2C_AccountLoginAck>(R"({"level": 30, "point_data": {"gold": 10000, "gem": 20},
            "app_config": {"input_disallow_regex_pattern": "idiot"},
            "guild_config": {"guildname_min": 3, "guildname_max": 8, "make_price_type": "Gold", "make_price": 5000,
                             "emblem_change_costtype": "Gem", "emblem_change_cost": 50}})");
        PlayerData::Instance().SetupFromLogin(*login);
        PlayerGuildData::Instance().SetupFromLogin(*login);
    }

    Ref<POPUP_GuildEmblemManagement> OpenForChange() {
        POPUP_GuildEmblemManagement::OpenPopupOnChange(kEmblem, Recorder());
        Settle();
        return As<POPUP_GuildEmblemManagement>(PopupManager::Instance().CurrentPopup());
    }
    Ref<POPUP_GuildEmblemManagement> OpenForCreation() {
        POPUP_GuildEmblemManagement::OpenPopupOnCreation(Recorder());
        Settle();
        return As<POPUP_GuildEmblemManagement>(PopupManager::Instance().CurrentPopup());
    }
    // Appends without clearing, so a test that confirms more than once must clear both lists
    // itself. Every parameter is read as a string.
    delegatePopupCallback Recorder() {
        return Unowned([this](int button, const ValueList& params) {
            results_.Add(button);
            for (const Value& each : params) texts_.Add(each.Get<std::string>());
        });
    }

    List<int> results_;
    List<std::string> texts_;
};

TEST_F(GuildEmblemTest, AChangeStartsFromTheGuildsEmblemAndAsksForADifferentOneAndItsPrice) {
    const Ref<POPUP_GuildEmblemManagement> popup = OpenForChange();
    ASSERT_TRUE(popup);
    // The emblem's colour 12 is read below as index 11, so a shorter list has to stop the test
    // here.
    ASSERT_GE(popup->ColorList().Count(), 12);
    EXPECT_EQ(popup->m_Title->InternalKey(), "POPUP_GuildEmblemManagement_Title_Change");
    EXPECT_FLOAT_EQ(popup->m_GuildNameWidget->Alpha(), 0);
    EXPECT_EQ(popup->m_Price->Text(), "50");
    EXPECT_TRUE(popup->IsEmblemIndexSelected(popup->EmblemNameList()[2]));
    EXPECT_THAT(popup->EmblemNameList()[2], testing::HasSubstr("guild_emblem"));
    EXPECT_TRUE(popup->IsEmblemColorSelected(popup->ColorList()[11]));
    EXPECT_TRUE(popup->IsPatternSelected(popup->PatternNameList()[4]));
    EXPECT_TRUE(popup->IsPatternColorSelected(popup->ColorList()[0]));
    EXPECT_TRUE(popup->IsBackGroundColorSelected(popup->ColorList()[6]));
    EXPECT_EQ(popup->EmblemText(), kEmblem);

    Press("Ok");
    EXPECT_EQ(AlarmManager::Instance().ShownText(), "That is the emblem your guild already has.");
    EXPECT_TRUE(results_.IsEmpty());

    // Index 0 is written as E_1, and the other four numbers keep their values. The emblem now
    // differs from the guild's, which leaves only the price in the way.
    popup->PickEmblemName(popup->EmblemNameList()[0]);
    EXPECT_EQ(popup->EmblemText(), "E_1_EC_12_P_5_PC_1_BC_7");
    AlarmManager::Instance().CloseAlarm();
    Press("Ok");
    EXPECT_TRUE(results_.IsEmpty()) << "20 gems do not pay 50";
    // The missing gems may bring up another popup. It is backed out of only when it is on top, so
    // that the next Ok reaches the emblem popup.
    if (TopPopup() != "POPUP_GuildEmblemManagement") PressBack();

    PlayerData::Instance().UpdatePoint(ePOINT_TYPE::Gem, 50);
    Press("Ok");
    // Exactly one entry also shows that neither earlier press called back.
    EXPECT_THAT(results_, ElementsAre(1));
    EXPECT_THAT(texts_, ElementsAre("E_1_EC_12_P_5_PC_1_BC_7"));
}

TEST_F(GuildEmblemTest, ACreationNamesItsGuildWithinTheLimitsAndNoBlank) {
    const struct {
        const char* name;
        const char* typed;
        const char* toast;  // empty: accepted, with the name handed on
        const char* handed;
    } cases[] = {
        {"nothing", "", "Give your guild a name.", ""},
        {"only double quotes and line breaks", "\"\n\"", "Give your guild a name.", ""},
        {"an apostrophe, kept as typed, which a name may not hold", "Oak's", "That name cannot be used.", ""},
        {"a blank before the length", "a b", "That name cannot be used.", ""},
        {"a disallowed word", "idiotclan", "That name cannot be used.", ""},
        {"one short", "ab", "A guild name needs at least 3 letters and fits the limit.", ""},
        {"one long, cut by the field at the limit", "abcdefghi", "", "abcdefgh"},
        {"the shortest", "Oak", "", "Oak"},
        {"the longest", "Oakshade", "", "Oakshade"},
    };
    // "a b" has three characters and so meets the minimum; only its blank refuses it. "idiotclan"
    // exceeds the limit of 8, yet its first eight letters still hold the disallowed word.
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        results_.Clear();
        texts_.Clear();
        // An accepted name expects an empty toast text, so a toast left from the case before would
        // fail it.
        AlarmManager::Instance().CloseAlarm();
        const Ref<POPUP_GuildEmblemManagement> popup = OpenForCreation();
        ASSERT_TRUE(popup);
        EXPECT_EQ(popup->m_Title->InternalKey(), "POPUP_GuildEmblemManagement_Title_Create");
        EXPECT_FLOAT_EQ(popup->m_GuildNameWidget->Alpha(), 1);
        EXPECT_EQ(popup->m_Price->Text(), "5,000");
        EXPECT_EQ(popup->m_GuildNameInput->limit, 8);
        popup->m_GuildNameInput->SetText(each.typed);
        // Read before Ok, to compare with the emblem handed to the callback.
        const std::string emblem = popup->EmblemText();
        Press("Ok");
        EXPECT_EQ(AlarmManager::Instance().ShownText(), each.toast);
        if (*each.toast) {
            EXPECT_TRUE(results_.IsEmpty());
            // A refusal leaves the popup open, so it is closed before the next case opens its own.
            PressBack();
        } else {
            EXPECT_THAT(results_, ElementsAre(1));
            // The name comes first and the emblem second.
            EXPECT_THAT(texts_, ElementsAre(each.handed, emblem));
        }
    }
}

// A random draw picks from the lists, and the emblem text names the positions of what was drawn.
TEST_F(GuildEmblemTest, ADrawnEmblemIsWrittenByThePositionsOfItsChoices) {
    const Ref<POPUP_GuildEmblemManagement> popup = OpenForCreation();
    ASSERT_TRUE(popup);
    for (int draw = 0; draw < 5; ++draw) {
        popup->OnRandomClicked();
        int emblem = 0, emblem_color = 0, pattern = 0, pattern_color = 0, ground = 0;
        // The outputs follow the order of the text. They start at 0, so a number left unfilled
        // would become index -1 below, outside its list.
        PlayerGuildData::ParseGuildEmblem(popup->EmblemText(), emblem, emblem_color, pattern, pattern_color, ground);
        ASSERT_TRUE(popup->EmblemNameList().HasIndex(emblem - 1));
        EXPECT_TRUE(popup->IsEmblemIndexSelected(popup->EmblemNameList()[emblem - 1]));
        ASSERT_TRUE(popup->PatternNameList().HasIndex(pattern - 1));
        EXPECT_TRUE(popup->IsPatternSelected(popup->PatternNameList()[pattern - 1]));
        // All three colours come from one list, and each position is checked before it is used as
        // a subscript.
        for (const int color : {emblem_color, pattern_color, ground})
            ASSERT_TRUE(popup->ColorList().HasIndex(color - 1));
        EXPECT_TRUE(popup->IsEmblemColorSelected(popup->ColorList()[emblem_color - 1]));
        EXPECT_TRUE(popup->IsPatternColorSelected(popup->ColorList()[pattern_color - 1]));
        EXPECT_TRUE(popup->IsBackGroundColorSelected(popup->ColorList()[ground - 1]));
    }
}

}  // namespace
}  // namespace zqd
