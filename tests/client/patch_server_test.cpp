#include <gmock/gmock.h>

#include "base/shared.h"
#include "base/text.h"
#include "engine/http/http_request.h"
#include "tests/support/standin/standin_process.h"

namespace zqd {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// The stand-in's patch server, with the sample patch that the build writes.
class PatchServer : public ::testing::Test {
protected:
    Shared<HttpRequest> Get(const std::string& path) {
        const auto request = MakeShared<HttpRequest>(standin_.Address(path));
        request->Send();
        while (!request->Poll()) HttpRequest::WaitForAll(std::chrono::seconds(10));
        return request;
    }

    StandinProcess standin_;
};

TEST_F(PatchServer, TheListsNameTheWebPortAndTakeANoticeAndAnUpdate) {
    const std::string list = Get("/patch/1.0/win/zqdpatchne.xml")->Text();
    EXPECT_THAT(list, HasSubstr(standin_.Address("/patch/zqdpatchcommon.xml")));
    EXPECT_THAT(list, Not(HasSubstr("$(http)")));

    standin_.Command("patch notice Back at noon");
    standin_.Command("patch update");
    const std::string changed = Get("/patch/zqdpatchne.xml")->Text();
    EXPECT_THAT(changed, HasSubstr("<Message>Back at noon</Message>"));
    EXPECT_THAT(changed, HasSubstr("ClientLink=\"https://"));
    standin_.Command("patch notice");
    standin_.Command("patch update off");
    EXPECT_EQ(Get("/patch/zqdpatchne.xml")->Text(), list);

    EXPECT_THROW(standin_.Command("patch version 99"), Error);
    EXPECT_EQ(Get("/patch/../zqdpatchne.xml")->StatusCode(), 404);
}

TEST_F(PatchServer, ADamagedOrCutAnswerComesOnceAndThenTheFileItself) {
    const Bytes whole = Get("/patch/bundle/a_sound.vexpak")->Body();
    ASSERT_GT(whole.size(), 1000u);

    standin_.Command("patch cut bundle/a_sound 1");
    const Shared<HttpRequest> cut = Get("/patch/bundle/a_sound.vexpak");
    EXPECT_FALSE(cut->IsSuccess());
    EXPECT_LT(cut->BytesDownloaded(), static_cast<int64_t>(whole.size()));

    standin_.Command("patch corrupt bundle/a_sound 1");
    const Bytes damaged = Get("/patch/bundle/a_sound.vexpak")->Body();
    ASSERT_EQ(damaged.size(), whole.size());
    EXPECT_NE(damaged, whole);
    EXPECT_EQ(Get("/patch/bundle/a_sound.vexpak")->Body(), whole);
}

}  // namespace
}  // namespace zqd
