#include "client/http_post_manager.h"

#include "net/codec/describe.h"
#include "net/packets/login_server.h"
#include "tests/support/standin/standin_process.h"
#include "tests/support/system/game_test.h"

namespace zqd {

struct EchoedPost : VRL::Record {
    ZQD_RECORD;
    std::string body;
};
ZQD_DESCRIBE_RECORD(EchoedPost, Record, ZQD_FIELD(body));

namespace {

using testing::ElementsAre;

// The manager as the game's start makes it, beside a stand-in that answers over real sockets.
class HttpPostTest : public GameTest {
protected:
    HttpPostTest() { Make<HttpPostManager>("HttpPostManager")->Init(); }

    int Post(const std::string& url, float timeout = 1000) {
        C2L_Test request;
        request.number = 7;
        return HttpPostManager::Instance().Send(
            url, timeout, request, Bind(&listener_, [this](const Shared<EchoedPost>& reply, const std::string& error) {
                outcomes_.Add(reply ? reply->body : error);
                // Cancelling from inside the callback must not answer the same request again,
                // which would add an outcome.
                HttpPostManager::Instance().AllCancel();
            }));
    }
    static void Finish() {
        PumpUntil([] { return HttpPostManager::Instance().IsEmptySendingData(); });
    }

    StandinProcess standin_;
    Trackable listener_;
    List<std::string> outcomes_;
};

TEST_F(HttpPostTest, EachRequestIsAnsweredOnce) {
    EXPECT_EQ(Post(standin_.Address("/echo")), 1);
    // The first request is still under way, so this one is turned down and adds no outcome: six
    // posts give five.
    EXPECT_EQ(Post(standin_.Address("/echo")), -1);
    Finish();
    Post(standin_.Address("/slow?seconds=2"), 0);
    Finish();
    // No Finish() comes between the cancel and the next post, so a cancelled request must not
    // block its successor.
    HttpPostManager::Instance().Cancel(Post(standin_.Address("/slow?seconds=2")));
    Post(standin_.Address("/missing"));
    Finish();
    Post("file:///etc/hostname");
    Finish();
    EXPECT_THAT(outcomes_, ElementsAre(testing::ContainsRegex("\"number\": ?7"), "Request time is out",
                                       "Request cancel", testing::HasSubstr("404"), testing::HasSubstr("http")));
}

}  // namespace
}  // namespace zqd
