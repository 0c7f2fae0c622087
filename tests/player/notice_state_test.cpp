/*
 * Checks the marks that PlayerNoticeData keeps for read notices, web pages hidden for the day and
 * daily alarms, and which pages a login opens. The marks are stored in a file per user, platform
 * and world, so most tests set them, log in again and look at what came back. Changes of the
 * server time show which marks lapse and when.
 */
#include "base/files.h"
#include "base/guards.h"
#include "net/packets/account_login.h"
#include "net/packets/purchase.h"
#include "player/player_notice_data.h"
#include "system/save/save_data.h"
#include "system/save/save_file.h"
#include "tests/support/player/sample_records.h"
#include "tests/support/system/game_test.h"

namespace zqd {
namespace {

using testing::ElementsAre;

class NoticeStateTest : public GameTest {
protected:
    NoticeStateTest() { LogIn(1); }

    // Logging in again to the same world reads the marks back from its file, while another world
    // has a file of its own.
    void LogIn(int world_idn) {
        SaveData::MainInstance().LoadUserData("ann", LoginPlatform::Guest, world_idn, true);
        notices_.SetupFromLogin(G2C_AccountLoginAck());
    }

    // Brackets, quotes and an ampersand in the address make sure that a mark survives storage
    // whatever the page's address contains.
    const std::string url_ = "https://example.test/sale_(spring)?a=1&b=\"2\"";
    // The name is made of the user, the platform and the world, and so fits only the login to
    // world 1.
    const std::string file_ = SaveFile::PathOf("noticeread_ann_Guest_S1.dat");
    PlayerNoticeData& notices_ = PlayerNoticeData::Instance();
};

TEST_F(NoticeStateTest, MarksAreKeptForTheirOwnWorldUntilTheDayEnds) {
    // The id is larger than 32 bits can hold, so it would come back changed if it were cut short
    // anywhere on the way.
    notices_.NoticeRead(5'000'000'000);
    notices_.AddWebViewTodayNotShow(url_);
    notices_.AddDailyAlarmData("offer");
    // Two of the questions ask the opposite, so they are negated: true means "marked" in all three
    // places.
    const auto marks = [&] {
        return List<bool>{notices_.IsNoticeAlreadyRead(5'000'000'000), !notices_.EnableWebViewToday(url_),
                          !notices_.IsEnableDailyAlarmData("offer")};
    };
    EXPECT_THAT(ReadTextFile(file_), testing::Not(testing::HasSubstr("offer")));

    LogIn(2);
    EXPECT_THAT(marks(), ElementsAre(false, false, false));
    SetServerTime({2030, 5, 15, 23, 59});
    LogIn(1);
    EXPECT_THAT(marks(), ElementsAre(true, true, true));
    SetServerTime({2030, 5, 16});
    // No login comes in between: the day's marks lapse by the clock alone, at midnight, and the
    // read mark stays.
    EXPECT_THAT(marks(), ElementsAre(true, false, false));
}

TEST_F(NoticeStateTest, AReadMarkLeavesTheFileAfterAMonth) {
    notices_.NoticeRead(1);
    SetServerTime(kStart.AddMonths(1).AddSeconds(1));
    // This mark is a month and a second younger than the one on 1, so at the next login only 1 is
    // past its time.
    notices_.NoticeRead(2);
    LogIn(1);
    EXPECT_FALSE(notices_.IsNoticeAlreadyRead(1));
    EXPECT_TRUE(notices_.IsNoticeAlreadyRead(2));
}

TEST_F(NoticeStateTest, ADamagedFileOnlyLosesTheMarks) {
    notices_.NoticeRead(1);
    // The content cannot be read as marks. The login must still go through and start without any.
    WriteFileAtomically(file_, "damaged");
    LogIn(1);
    EXPECT_FALSE(notices_.IsNoticeAlreadyRead(1));
}

TEST_F(NoticeStateTest, TheLoginOpensTheFirstFewUnmarkedPages) {
    notices_.UpdateWebViewConfig(
        2, RecordsOf<CS_WebViewData>({R"({"order": 5, "url": "e"})", R"({"order": 1, "url": "a"})",
                                      R"({"order": 2, "url": "[plug]b"})", R"({"order": 4, "url": "d"})",
                                      R"({"order": 3, "url": "c"})"}));
    notices_.AddWebViewTodayNotShow("a");
    SharedList<std::string> community;
    // By order the pages are a, [plug]b, c, d and e. The first is marked, the second goes to the
    // community list without using up a place, and c and d fill the limit of 2, so e is left out.
    EXPECT_THAT(*notices_.GetEnableWebViewUrls(eWebViewCondition::None, "", true, community), ElementsAre("c", "d"));
    EXPECT_THAT(*community, ElementsAre("[plug]b"));

    notices_.AddWebViewTodayNotShow("[plug]b_20300515");
    // Cleared first to show that, with nothing to report, the call leaves the pointer null and
    // does not hand back an empty list.
    community = nullptr;
    EXPECT_TRUE(notices_.GetEnableWebViewUrls(eWebViewCondition::PageOpen, "PAGE_Main", false, community)->IsEmpty());
    EXPECT_FALSE(community);
}

}  // namespace
}  // namespace zqd
