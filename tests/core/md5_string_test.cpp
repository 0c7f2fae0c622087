/*
 * Checks that a hash whose first byte is 0x0C keeps its zero.
 */
#include "core/md5_string.h"

#include <gmock/gmock.h>

namespace zqd::VRL {
namespace {

TEST(MD5String, IsUpperCaseAndKeepsLeadingZeros) {
    EXPECT_EQ(MD5String::GetHashString("a"), "0CC175B9C0F1B6A831C399E269772661");
}

}  // namespace
}  // namespace zqd::VRL
