#include <gmock/gmock.h>

#include <map>
#include <string>
#include <vector>

#include "base/bytes.h"
#include "base/resources.h"
#include "base/text.h"
#include "base/xml.h"
#include "net/packets/reward.h"
#include "system/global_data.h"
#include "tests/support/log_capture.h"
#include "tests/system/game_texts_fixture.h"

namespace zqd {
namespace {

TEST_F(GameTextsTest, AMissingKeyShowsItselfAndABadFormatTheStoredText) {
    const LogCapture log;
    SetText("Test_Pair", "{0:N0} and {1}");
    EXPECT_EQ(GlobalData::GetLocalizeText("TEST_PAIR", 1234, "x"), "1,234 and x");
    EXPECT_EQ(GlobalData::GetLocalizeText("Test_Pair", ValueList{1234, eREWARD_TYPE::Gem}), "1,234 and Gem");
    EXPECT_EQ(GlobalData::GetLocalizeText(eREWARD_TYPE::Gold, 1), "eREWARD_TYPE_Gold");
    EXPECT_EQ(GlobalData::GetLocalizeText("Test_Pair", ValueList()), "{0:N0} and {1}");
    EXPECT_TRUE(log.warnings.IsEmpty());
    EXPECT_EQ(GlobalData::GetLocalizeText("Test_Pair", 1), "{0:N0} and {1}");
    EXPECT_EQ(log.warnings.Count(), 1);
}

// A stat bears one name wherever it shows: in the card's details, an item's lines and the upgrade panel.
TEST_F(GameTextsTest, AStatHasOneNameOnEveryScreen) {
    for (const char* stat : {"CriticalRate", "BlockRate", "CounterRate", "EvadeRate"}) {
        const std::string name = GlobalData::GetLocalizeText(std::string("Battle_Text_Func_") + stat);
        EXPECT_EQ(GlobalData::GetLocalizeText(std::string("COMMON_CardStatusFunc_") + stat), name) << stat;
        EXPECT_THAT(GlobalData::GetLocalizeText(std::string("TBL_ActFunction_Resource_") + stat, 5),
                    testing::StartsWith(name + " "))
            << stat;
    }
}

// A summon and the card pieces bear the names the lobby gives them, also in a question or a notification's switch.
TEST_F(GameTextsTest, SummonsAndCardPiecesKeepTheLobbysNames) {
    const std::string pieces = GlobalData::GetLocalizeText("Main_Btn_CardPiece");
    EXPECT_THAT(GlobalData::GetLocalizeText("POPUP_Setting_Notification_CardPieceExtractionNew"),
                testing::HasSubstr(ToLower(pieces)));
    EXPECT_THAT(GlobalData::GetLocalizeText("POPUP_GachaShopPurchase_Question"),
                testing::Not(testing::ContainsRegex("[Gg]acha")));
}

// A currency bears the name of its rewards wherever it is spoken of: in the currencies' list, the notifications and
// their switches, the arena's and the tower's costs.
TEST_F(GameTextsTest, ACurrencyHasOneNameOnEveryScreen) {
    const struct {
        const char* point;
        std::vector<const char*> texts;
    } currencies[] = {
        {"RP", {"POPUP_Setting_Notification_RPCharge", "PUSH_Notification_FullRP"}},
        {"RP2", {"POPUP_Setting_Notification_RP2Charge", "PUSH_Notification_FullRP2"}},
        {"AP",
         {"POPUP_Setting_Notification_APCharge", "PUSH_Notification_FullAP", "PAGE_Arena_StartBattleCount",
          "PAGE_Arena_NotEnoughAP", "PAGE_Arena_NotEnoughAPConfirm"}},
        {"TP",
         {"POPUP_Setting_Notification_TPCharge", "PUSH_Notification_FullTP", "PAGE_SoulTower_Tower2_HelpTooltip_TP",
          "PAGE_SoulTower_NotEnoughTPConfirm"}},
    };
    for (const auto& currency : currencies) {
        const std::string name = GlobalData::GetLocalizeText(std::string("Reward_Name_") + currency.point);
        EXPECT_EQ(GlobalData::GetLocalizeText(std::string("COMMON_Point_") + currency.point), name);
        for (const char* text : currency.texts) {
            EXPECT_THAT(ToLower(GlobalData::GetLocalizeText(text)), testing::HasSubstr(ToLower(name))) << text;
        }
    }
}

// A text stands in one file of its language: of two, the one read last would show, and a change to the other would
// show nowhere.
TEST_F(GameTextsTest, EachTextStandsInOneFileOfItsLanguage) {
    for (const char* language : {"English", "Korean"}) {
        std::map<std::string, std::string> found;
        List<std::string> paths = Resources::ListFolder("Localize/common", Recursive::Yes);
        paths.AddRange(Resources::ListFolder(std::string("Localize/") + language, Recursive::Yes));
        for (const std::string& path : paths) {
            const XmlDocument document = XmlDocument::Parse(AsText(Resources::Load(path).value()), path);
            for (const XmlNode& category : document.Child("DataList").Children()) {
                for (const XmlNode& text : category.Children()) {
                    const std::string key = std::string(category.Name()) + "_" + text.Attribute("id");
                    const auto [first, added] = found.emplace(key, path);
                    EXPECT_TRUE(added) << key << " stands in " << first->second << " and " << path;
                }
            }
        }
        EXPECT_GT(found.size(), 1000u) << language;
    }
}

}  // namespace
}  // namespace zqd
