/*
 * Checks downloads against a host on this machine at two levels: the plain HttpRequest, and
 * QJX_WWW, which reports through callbacks. Run sends a plain request and waits for its end, while
 * Finish steps the routine of a QJX_WWW and hands over the texts that OnResult has gathered in
 * calls_. Both start the request, so its file, bounds, origin and form have to be set before. A
 * few tests poll, or speak over a bare socket, to see what happens midway.
 */
#include <thread>

#include "base/format.h"
#include "base/json.h"
#include "base/text.h"
#include "core/des_cipher.h"
#include "net/socket.h"
#include "qjlib/engine/qjx_www.h"
#include "tests/downloads/download_test.h"

namespace zqd {
namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;
using testing::StartsWith;

// The status lines of the answers to `count` requests sent on one connection, each once the answer before it has come
// whole; a connection that the host has closed answers no more.
List<std::string> StatusLinesOnOneConnection(int port, int count) {
    const std::unique_ptr<VRL::Socket> socket = VRL::Socket::CreateTcp();
    EXPECT_TRUE(socket->Connect("127.0.0.1", port));
    const auto deadline = std::chrono::steady_clock::now() + kHangPatience;
    List<std::string> lines;
    for (int sent = 0; sent < count; ++sent) {
        if (socket->Send(AsBytes("GET /echo HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n")).bytes == 0) break;
        std::string answer;
        // The length is unknown until the head is complete, and npos keeps the loop reading until
        // then. With the blank line found at 80 and a content-length of 20, whole becomes 80 + 4 +
        // 20 = 104.
        for (size_t whole = std::string::npos; answer.size() < whole;) {
            if (std::chrono::steady_clock::now() > deadline) return lines;
            VRL::WaitUntilReadable({socket->Handle()}, 100);
            uint8_t buffer[4096];
            const VRL::Socket::Transfer got = socket->Receive(buffer);
            if (got.bytes == 0 && !got.would_block) return lines;
            answer.append(reinterpret_cast<const char*>(buffer), got.bytes);
            const size_t head_end = answer.find("\r\n\r\n");
            // Header names may come in any case, hence the lower case. Until the head has ended, a
            // length found here may still lack digits, so the next condition asks for both.
            const size_t length_at = ToLower(answer.substr(0, head_end)).find("content-length: ");
            if (head_end != std::string::npos && length_at != std::string::npos)
                whole = head_end + 4 + std::stoul(answer.substr(length_at + 16));
        }
        lines.Add(answer.substr(0, answer.find("\r\n")));
    }
    return lines;
}

class Http : public DownloadTest {
protected:
    // An ASSERT that fails here leaves only Run, not the test that called it, whose later checks
    // still execute.
    static void Run(HttpRequest& request) {
        request.Send();
        ASSERT_TRUE(HttpRequest::WaitForAll(kHangPatience));
        ASSERT_TRUE(request.IsDone());
    }

    Shared<QJX_WWW> Request(const std::string& url) { return MakeShared<QJX_WWW>(4, url, Bind(this, &Http::OnResult)); }

    // Steps the request to its end, and returns its callbacks.
    List<std::string> Finish(const Shared<QJX_WWW>& request) {
        const Routine routine = request->Load();
        while (routine.Step()) EXPECT_TRUE(HttpRequest::WaitForAll(kHangPatience));
        return std::exchange(calls_, {});
    }

    // A response counts first, then an empty error means progress: a call with 1, no response and
    // no error becomes "progress 1".
    void OnResult(int id, float progress, Shared<HttpRequest> www, const std::string& error) {
        EXPECT_EQ(id, 4);
        calls_.Add(www ? "body " + www->Text() : error.empty() ? Format("progress {0}", progress) : "error " + error);
    }

    List<std::string> calls_;
};

TEST_F(Http, ALargeBodyComesInPiecesWithRisingProgress) {
    const std::string content = Repeat("0123456789abcdef", 1 << 20);
    HttpRequest request(Serve("big file", content));
    request.Send();
    std::string received;
    float progress = 0;
    for (bool done = false; !done; std::this_thread::yield()) {
        // Poll comes before TakeBody, so the bytes that arrive with the last poll are still taken
        // before the loop ends.
        done = request.Poll();
        received += AsText(request.TakeBody());
        ASSERT_GE(request.Progress(), progress);
        progress = request.Progress();
        ASSERT_NEAR(progress, static_cast<double>(received.size()) / content.size(), 0.001) << request.ErrorText();
    }
    EXPECT_TRUE(received == content);
    EXPECT_EQ(request.Header("content-LENGTH"), std::to_string(content.size()));
}

TEST_F(Http, OnlyAWholeSuccessfulResponseBecomesTheFile) {
    const std::string path = folder_ / "new/file";
    HttpRequest good(Serve("a", "content"));
    good.StreamToFile(path);
    Run(good);
    EXPECT_TRUE(good.IsSuccess());

    HttpRequest missing(host_.Address("/missing"));
    missing.StreamToFile(path);
    Run(missing);
    // A 404 is a finished exchange without success, not a transfer error, and the status stands in
    // ErrorText.
    EXPECT_EQ(missing.State(), HttpState::Finished);
    EXPECT_EQ(missing.ErrorText(), "404 Not Found");
    EXPECT_EQ(ReadTextFile(path), "content");
    EXPECT_THAT(ListFiles(folder_ / "new"), ElementsAre(path));

    HttpRequest unwritable(good.Url());
    // path is a regular file by now, so nothing can be created below it, and the request fails on
    // the disk instead of the network.
    unwritable.StreamToFile(path + "/below");
    Run(unwritable);
    EXPECT_EQ(unwritable.State(), HttpState::Error);
    EXPECT_TRUE(unwritable.FileErrorCode());
}

TEST_F(Http, SlowRequestsTimeOutOrAreAborted) {
    HttpRequest aborted(host_.Address("/slow"));
    aborted.Send();
    EXPECT_FALSE(HttpRequest::WaitForAll(20ms));
    aborted.Abort();
    EXPECT_EQ(aborted.State(), HttpState::Aborted);

    HttpRequest late(host_.Address("/slow"));
    late.SetTimeouts(0ms, 500ms);
    Run(late);
    EXPECT_EQ(late.State(), HttpState::TimedOut);
}

TEST_F(Http, AHostThatSendsTooLittleTooSlowlyIsLeft) {
    HttpRequest stalled(host_.Address("/slow"));
    stalled.SetLowSpeedLimit(1024, 1s);
    const auto start = std::chrono::steady_clock::now();
    Run(stalled);
    EXPECT_EQ(stalled.State(), HttpState::TimedOut);
    EXPECT_LT(std::chrono::steady_clock::now() - start, 20s);
}

TEST_F(Http, AnAnswerStopsAtItsBound) {
    const std::string content = Repeat("0123456789abcdef", 1 << 16);
    const std::string address = Serve("large", content);
    HttpRequest bounded(address);
    bounded.SetMaxSize(3000);
    Run(bounded);
    EXPECT_EQ(bounded.State(), HttpState::Error);
    EXPECT_EQ(bounded.ErrorText(), "The answer is larger than 3000 bytes");
    EXPECT_LE(bounded.Body().size(), 3000u);

    // Also an answer that goes to a file, and one read from a local file.
    HttpRequest streamed(address);
    streamed.SetMaxSize(3000);
    streamed.StreamToFile(folder_ / "large");
    Run(streamed);
    EXPECT_EQ(streamed.State(), HttpState::Error);
    EXPECT_FALSE(FileExists(folder_ / "large"));
    const Shared<QJX_WWW> local = Request("file://" + folder_ / "www/large");
    // Without the client's origin the load would be refused for its address, and the size bound
    // would not be tested.
    local->SetOrigin(AddressOrigin::Client);
    local->SetMaxSize(3000);
    EXPECT_THAT(Finish(local), ElementsAre(StartsWith("error ")));

    // The bound is inclusive: 16 * 65536 = 1048576 bytes pass a maximum of the same number.
    HttpRequest exact(address);
    exact.SetMaxSize(static_cast<int64_t>(content.size()));
    Run(exact);
    EXPECT_TRUE(exact.IsSuccess());
}

// A client on a busy machine may read nothing for a while, as a frame that loads a page does; the host waits for it,
// as a real one does.
TEST_F(Http, TheHostWaitsForAClientThatPausesReading) {
    const std::string content = Repeat("0123456789abcdef", 1 << 22);
    HttpRequest request(Serve("big file", content));
    request.StreamToFile(folder_ / "copy");
    request.Send();
    while (request.BytesDownloaded() == 0) ASSERT_FALSE(HttpRequest::WaitForAll(20ms));
    // The loop before has seen the first bytes arrive, so the pause falls after the start of the
    // body.
    std::this_thread::sleep_for(11s);
    // Run calls Send again on a request already under way; the size checked below holds only if
    // that does not disturb the transfer.
    Run(request);
    EXPECT_TRUE(request.IsSuccess()) << request.ErrorText();
    EXPECT_EQ(FileSize(folder_ / "copy"), static_cast<int64_t>(content.size()));
}

TEST_F(Http, AHostThatKeepsItsConnectionsAnswersTheNextRequestOnTheSameOne) {
    standin::HttpHost keeping(standin::HttpHost::Connections::Keep);
    EXPECT_THAT(StatusLinesOnOneConnection(keeping.Port(), 3),
                ElementsAre(StartsWith("HTTP/1.1 200"), StartsWith("HTTP/1.1 200"), StartsWith("HTTP/1.1 200")));
    EXPECT_THAT(StatusLinesOnOneConnection(host_.Port(), 3), ElementsAre(StartsWith("HTTP/1.1 200")));
}

TEST_F(Http, OnlyTheClientsOwnAddressesReadFiles) {
    Serve("secret", "content");
    const std::string address = "file://" + folder_ / "www/secret";
    EXPECT_THAT(Finish(Request(address)), ElementsAre(StartsWith("error ")));
    const Shared<QJX_WWW> own = Request(address);
    own->SetOrigin(AddressOrigin::Client);
    EXPECT_THAT(Finish(own), ElementsAre("progress 1", "body content"));
}

TEST_F(Http, FormsAndRawBodiesArePosted) {
    // The last callback is the body; cutting the 5 characters of "body " leaves the JSON in which
    // the host describes the request it got.
    const auto echo = [&](const Shared<QJX_WWW>& request) { return Json::Parse(Finish(request).Last().substr(5)); };
    Shared<QJX_WWW> request = Request(host_.Address("/echo"));
    // Unescaped, the & and = in the value would split it into further fields, and the space and
    // the Hangul letter need encoding too.
    request->SetPost(HttpFields{{"text", "a&b=c 가"}, {"n", "1"}});
    Json heard = echo(request);
    EXPECT_EQ(heard["method"].AsString(), "POST");
    EXPECT_EQ(heard["fields"]["text"].AsString(), "a&b=c 가");

    request = Request(host_.Address("/echo"));
    request->SetPost(ToBytes("{}"), {{"Content-Type", "application/json"}});
    heard = echo(request);
    EXPECT_EQ(heard["body"].AsString(), "{}");
    EXPECT_EQ(heard["headers"]["content-type"].AsString(), "application/json");
}

TEST_F(Http, EachFailureIsOneCallbackAndWritesNothing) {
    const Shared<QJX_WWW> nothing_to_post = Request(host_.Address("/echo"));
    nothing_to_post->SetPost(std::nullopt);
    const Shared<QJX_WWW> smuggling = Request(host_.Address("/echo"));
    // A line break in a header's value would end that header and start another, C, so the request
    // has to fail before it is sent.
    smuggling->SetPost(Bytes(), {{"A", "b\r\nC: d"}});
    for (const auto& request : {nothing_to_post, smuggling, Request(host_.Address("/missing")),
                                Request("http://127.0.0.1:1/"), Request("")}) {
        request->WriteToFile(folder_ / "file", false);
        EXPECT_THAT(Finish(request), ElementsAre(StartsWith("error ")));
    }
    EXPECT_FALSE(FileExists(folder_ / "file"));
    EXPECT_EQ(host_.RequestCount("/echo"), 0);
}

TEST_F(Http, TheBodyIsSavedAndAFailedSaveIsAFailure) {
    const std::string address = Serve("a", "content");
    for (const bool background : {false, true}) {
        const std::string path = folder_ / ToText(background);
        Shared<QJX_WWW> request = Request(address);
        request->WriteToFileEncrypt(path, "short", background);
        EXPECT_EQ(Finish(request).Last(), "error Invalid input or key!");

        request = Request(address);
        request->WriteToFileEncrypt(path, "Test-Key", background);
        EXPECT_EQ(Finish(request).Last(), "body content");
        // A background write may still be running when the last callback comes, so the file is
        // read only after this.
        FinishWrites();
        EXPECT_EQ(des::Decrypt(ReadFile(path), "Test-Key"), ToBytes("content"));
    }
    const Shared<QJX_WWW> request = Request(address);
    // www/a is the served file itself, so nothing can be saved below it. The last callback is then
    // an error, although the same address has just given its body.
    request->WriteToFile(folder_ / "www/a/below", false);
    EXPECT_THAT(Finish(request).Last(), StartsWith("error "));
}

TEST_F(Http, NothingFollowsACancelEvenFromTheLastProgressCall) {
    Shared<QJX_WWW> request;
    int calls = 0;
    request = QJ_Util::LoadFromWWW(0, Serve("a", "content"),
                                   Bind(this, [&](int, float, Shared<HttpRequest>, const std::string&) {
                                       ++calls;
                                       // Emptying request first means that a further callback
                                       // would find it null, while the temporary keeps the object
                                       // alive until Cancel returns. The first callback has to
                                       // come after LoadFromWWW has returned, since request is set
                                       // only then.
                                       std::exchange(request, nullptr)->Cancel();
                                   }));
    request->WriteToFile(folder_ / "file", false);
    StepAnswered(3);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(FileExists(folder_ / "file"));
}

}  // namespace
}  // namespace zqd
