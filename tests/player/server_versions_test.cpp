/*
 * Checks how the edition's version is written and compared with a server's, and which actions a
 * security level allows.
 */
#include "player/player_data.h"
#include "system/cs_security.h"
#include "system/global_data.h"
#include "tests/support/system/game_test.h"

namespace zqd {
namespace {

// The edition's version against the server's, which the player's state holds.
using EditionTest = GameTest;

TEST_F(EditionTest, VersionsAndPermissions) {
    PlayerData::Instance().Init();
    EXPECT_EQ(GlobalData::VERSION_STRING_3_DIGIT(), "1.1.08");
    EXPECT_EQ(GlobalData::AOS_BUILD_NUMBER(123), 101'000'823);
    // The last two parts of 1.1.08 run together as 108, and the number passed in follows
    // unchanged.
    EXPECT_EQ(GlobalData::IOS_BUILD_NUMBER(123), "1.108.123");
    EXPECT_TRUE(GlobalData::IsServerVersionHigher("1.0.9.9"));
    // A text that is no version compares as not lower.
    EXPECT_FALSE(GlobalData::IsServerVersionLower("soon"));
    EXPECT_TRUE(GlobalData::IsServerVersion("1.1.0.8", "1.1.0.8"));
    EXPECT_FALSE(GlobalData::IsServerVersion("1.1.0.9", "2.0"));

    using Allow = CSSecurity::eAllowType;
    EXPECT_FALSE(CSSecurity::IsAllow(Allow::GMChat, ePlayerSecurityLevel::MaintenanceLogin));
    EXPECT_FALSE(CSSecurity::IsAllow(Allow::BroadcastingReward, ePlayerSecurityLevel::GM));
    EXPECT_TRUE(CSSecurity::IsAllow(Allow::MaintenanceLogin, ePlayerSecurityLevel::GM));
}

}  // namespace
}  // namespace zqd
