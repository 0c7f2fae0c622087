/*
 * Checks that JSON text survives parsing and printing, that reads of the wrong kind throw, and
 * that values can be built and reassigned in place.
 */
#include "base/json.h"

#include <gmock/gmock.h>

#include "base/error.h"

namespace zqd {
namespace {

TEST(Json, KeepsOrderAndEveryDigit) {
    // Both long integers are beyond 2^53, so going through a double could not be relied on to keep
    // their digits.
    const std::string text = R"({"z":-9223372036854775808,"a":[18446744073709551615,1.5,true,null,{}],"t":"\"가\n"})";
    const Json json = Json::Parse(text);
    EXPECT_EQ(json.ToString(), text);
    EXPECT_EQ(Json::Parse(json.ToIndentedString()), json);
    EXPECT_EQ(json["z"].AsInt64(), INT64_MIN);
    EXPECT_EQ(json["a"][0].AsUInt64(), UINT64_MAX);
    EXPECT_TRUE(json["missing"]["too"].IsNull());
    // A repeated key takes the last value but keeps its first place.
    EXPECT_EQ(Json::Parse(R"({"a":1,"b":2,"a":[3]})").ToString(), R"({"a":[3],"b":2})");
}

TEST(Json, RefusesWrongKindsAndBadText) {
    EXPECT_EQ(Json(2.0).AsInt(), 2);
    EXPECT_THROW(Json(2.5).AsInt(), Error);
    EXPECT_THROW(Json(int64_t{1} << 40).AsInt(), Error);
    EXPECT_THROW(Json(-1).AsUInt64(), Error);
    EXPECT_THROW(Json("1").AsInt(), Error);
    EXPECT_THROW(Json::Array()[0], Error);
    EXPECT_THROW(Json::Parse("{\"a\":1} x"), Error);
    EXPECT_FALSE(Json::TryParse(std::string(100'000, '[') + std::string(100'000, ']')));
}

TEST(Json, CanBeBuiltAndReplacedByItsOwnPart) {
    Json json;
    json.Set("list", Json::Array()).Add("bad \xFF");
    // The source lies inside the value being replaced, so it must not be lost when the old content
    // goes.
    json = json["list"];
    EXPECT_EQ(json.ToString(), "[\"bad \uFFFD\"]");
}

}  // namespace
}  // namespace zqd
