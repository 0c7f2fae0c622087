/*
 * Calls the debug options directly and checks their effects: what reaches the server, which
 * records and files are gone, and what the console lists and logs. DebugOptionsTest logs in
 * against a test server, whose count of received messages shows what was sent. SaveData and
 * PlayerNoticeData are shared by the options and the checks, so a test sets the flags or records
 * there before it calls an option that clears them. The table tests need no login, only a
 * DebugConsole, which they destroy at their end.
 */
#include <gtest/gtest.h>

#include <bit>

#include "base/files.h"
#include "base/guards.h"
#include "debug/debug_options.h"
#include "engine/debug_gui/debug_console.h"
#include "engine/device/device_facts.h"
#include "player/player_notice_data.h"
#include "qjlib/qjx_path.h"
#include "system/global_data.h"
#include "system/save/save_data.h"
#include "system/save/save_user_data.h"
#include "system/url_data.h"
#include "tests/support/game/online_test.h"

namespace zqd {
namespace {

class DebugOptionsTest : public OnlineTest {
protected:
    DebugOptionsTest() { LogIn(); }

    // Exchange comes first, so that messages still waiting are delivered before they are counted.
    int Updates() {
        Exchange();
        return std::stoi(standin_.Command("count C2G_UpdateClientDialogue"));
    }
};

TEST_F(DebugOptionsTest, AClientTutorialIsSentOnceAndAnIntroductionOnlyWhenItWasDone) {
    const int before = Updates();
    DebugOptions::CT_BonusBox();
    EXPECT_EQ(Updates(), before + 1);
    DebugOptions::CT_BonusBox();
    EXPECT_EQ(Updates(), before + 1) << "pending already";
    EXPECT_TRUE(SaveData::Instance().ExistClientDialogue(eClientDialogueType::BonusBox));

    // The sample account has met every introduction; start from one that has met none.
    SaveData::Instance().ClientDialogueFlagV2_Update(eClientDialogueFlagV2::None);
    DebugOptions::CT_SoulTower2Introduce();
    // Setting the flags by hand sends nothing either, or the count would have risen here.
    EXPECT_EQ(Updates(), before + 1) << "an introduction that has not run has nothing to clear";
    SaveData::Instance().ClientDialogueFlagV2_Update(eClientDialogueFlagV2::Duel2Introduce2 |
                                                     eClientDialogueFlagV2::SoulTower2Introduce);
    DebugOptions::CT_Duel2Introduce();
    EXPECT_EQ(Updates(), before + 2) << "only the one that was set";
    // The message holds what is left after the clearing: Duel2Introduce2 is gone,
    // SoulTower2Introduce stays, and the earlier BonusBox goes along.
    const std::string sent = standin_.Command("last C2G_UpdateClientDialogue");
    EXPECT_NE(sent.find(R"("client_dialogues":"BonusBox")"), std::string::npos) << sent;
    EXPECT_NE(sent.find(R"("client_dialogue_flags_v2":"SoulTower2Introduce")"), std::string::npos) << sent;
}

TEST_F(DebugOptionsTest, TheClearsForgetTheirRecords) {
    PlayerNoticeData& notices = PlayerNoticeData::Instance();
    notices.AddWebViewTodayNotShow("https://news.example/today");
    notices.AddDailyAlarmData("PackageOffer");
    // Makes sure that both records took hold, since otherwise the clears below would pass without
    // doing anything.
    ASSERT_FALSE(notices.EnableWebViewToday("https://news.example/today"));
    ASSERT_FALSE(notices.IsEnableDailyAlarmData("PackageOffer"));
    DebugOptions::ClearWebViewToday();
    DebugOptions::ClearDailyAlarm();
    EXPECT_TRUE(notices.EnableWebViewToday("https://news.example/today"));
    EXPECT_TRUE(notices.IsEnableDailyAlarmData("PackageOffer"));

    const std::string cache = QJX_Path::GetTemporaryCachedPath(GlobalData::WEBIMAGE_BASE_DIR);
    MakeFolder(cache);
    WriteFileAtomically(JoinPath(cache, "banner.png"), std::string_view("picture"));
    DebugOptions::ClearWebImages();
    EXPECT_FALSE(FolderExists(cache));
    // The folder is gone by now, and a second clear must put up with that.
    DebugOptions::ClearWebImages();

    const std::string effects = URLData::GetDataFilePath() + "/bundle/fx";
    MakeFolder(effects);
    for (const char* name : {"fx_fire.vexpak", "fx_ice.vexpak"})
        WriteFileAtomically(JoinPath(effects, name), std::string_view("effect"));
    DebugOptions::EffectClear();
    EXPECT_TRUE(ListFiles(effects).IsEmpty());
    // Takes the folder away, so that the next call meets the case without it.
    RemoveFolder(effects);
    EXPECT_NO_THROW(DebugOptions::EffectClear()) << "without the folder there is nothing to delete";
}

// Off the battle page and the world map, the options that act on them do nothing.
TEST_F(DebugOptionsTest, PageOptionsDoNothingElsewhere) {
    LoadPlainPage();
    EXPECT_NO_THROW(DebugOptions::BattleEnemyForcedDead());
    EXPECT_NO_THROW(DebugOptions::BattleFriendDead_1());
    EXPECT_NO_THROW(DebugOptions::System_Debug_CurrentPage());
}

TEST(DebugOptionsTableTest, TheConsoleListsThemByCategoryThenPriority) {
    List<DebugOption> table = DebugOptions::Table();
    // The number of options in the table; it has to follow when one is added or removed.
    ASSERT_EQ(table.Count(), 44);
    EXPECT_EQ(table[0].name, "DBG_GetNativeLog");
    // Looks into table by reference, so it is of use only until the table is moved into the
    // console.
    const auto named = [&](const std::string& name) {
        return table.Find([&](const DebugOption& option) { return option.name == name; });
    };
    EXPECT_EQ(named("WebView_EnableBackKey").category, "WebVieW");
    EXPECT_EQ(named("WebView_DisableBackKey").category, "");
    EXPECT_EQ(named("System_Debug_CurrentPage").sort_priority, 5);

    const Ref<DebugConsole> console = DebugConsole::Create(nullptr);
    console->SetOptions(std::move(table));
    const List<DebugOption>& listed = console->Options();
    EXPECT_EQ(listed.First().name, "WebView_DisableBackKey") << "outside every category, above them all";
    // Finds where the System options begin. The numbered ones take the first five places, and
    // CurrentPage with its priority of 5 comes sixth.
    int system = 0;
    while (listed[system].category != "System") ++system;
    for (int index = 0; index < 5; ++index)
        EXPECT_EQ(listed[system + index].name, "System_Debug_" + std::to_string(index + 1));
    EXPECT_EQ(listed[system + 5].name, "System_Debug_CurrentPage");
    console->Object().Destroy();
}

// The options that only tell something tell it in the console's log.
TEST(DebugOptionsTableTest, TheInformationOptionsReportInTheConsole) {
    // The console has to exist before the options run, since their text is looked for in its
    // messages.
    const Ref<DebugConsole> console = DebugConsole::Create(nullptr);
    const struct {
        void (*option)();
        // Only the beginning of the message; what follows "Login_GPState: " is left open.
        std::string said;
    } cases[] = {
        {&DebugOptions::ByteOrder,
         std::endian::native == std::endian::little ? "ByteOrder: LittleEndian" : "ByteOrder: BigEndian"},
        {&DebugOptions::SystemLanguage, "SystemLanguage: " + DeviceFacts::SystemLanguage()},
        {&DebugOptions::Login_GPState, "Login_GPState: "},
    };
    for (const auto& [option, said] : cases) {
        option();
        // Stops the test here if nothing was logged, as Last needs a message to return.
        ASSERT_FALSE(console->Messages().IsEmpty());
        EXPECT_EQ(console->Messages().Last().text.substr(0, said.size()), said);
    }
    console->Object().Destroy();
}

}  // namespace
}  // namespace zqd
