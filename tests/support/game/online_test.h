#pragma once

#include <functional>
#include <string>
#include <vector>

#include "client/network.h"
#include "client/network_content.h"
#include "net/packets/account_login.h"
#include "shell/zqd_login.h"
#include "tests/support/game/shell_test.h"
#include "tests/support/standin/standin_process.h"

namespace zqd {

// A base of its own, so that the stand-in's ports are known before the client reads its configuration.
class WithStandin {
protected:
    explicit WithStandin(const std::vector<std::string>& arguments) : standin_(arguments) {}
    StandinProcess standin_;
};

// `ShellTest` beside a stand-in of its own, which it reaches over real sockets. Disconnects are collected in
// `disconnects_` and do not reach the shell.
class OnlineTest : protected WithStandin, public ShellTest {
protected:
    // The stand-in starts with these arguments, such as {"--manual-clock"} for a test that lets its time pass.
    explicit OnlineTest(const std::vector<std::string>& standin_arguments = {});

    // Logs in through the login manager as a guest whose id names the sample account, and waits for both halves.
    void LogIn(const std::string& account = "veteran");
    // The re-login after a drop, back to the same world and game server.
    void FastLogIn();
    // The server drops the game connection, as when it is lost; returns once the client has heard of it, with
    // `disconnects_` empty again. Until the login that follows, a request locks no input and waits for that login.
    void DropGameConnection();
    // The game connection drops under a progress popup whose request it loses: the popup waits until the sign-in that
    // follows, which gives it up. Checks both, and settles.
    void DropAndSignInGivingUpTheProgress();
    // Touches twice as a player does while the connection comes back: a popup that a touch opens is answered with
    // the button of that name or text.
    static void TouchTwice(const std::function<void()>& touch, const std::string& answer);
    // Has the disconnects collected again, which a finished login hands to the shell.
    void CollectDisconnects();
    // Has the stand-in send a packet, given as "NAME {JSON}" with an optional target before it, and takes it in.
    void Push(const std::string& packet);
    // Lets the stand-in answer all that was sent, and takes the answers in.
    void Exchange();
    // Moves the stand-in's clock, and the client's with it by a time sync, as the game's time passes. Moving the
    // client's clock alone does not hold: the answer to a sync already under way tells the stand-in's time again.
    void MoveClock(TimeSpan span);

    // Sends a request and waits for its reply.
    template <class Reply, class Request>
    Reply Ask(const Request& request) {
        Trackable waiter;
        std::optional<Reply> reply;
        Network::Instance().Ask(request, Bind(&waiter, [&](const Reply& packet) { reply = packet; }), eAskLock::None);
        PumpUntil([&] { return reply.has_value(); });
        return reply.value();
    }

    // The same on a content connection.
    template <class Reply, class Request>
    Reply AskContent(eContentServerFlags server, const Request& request) {
        Trackable waiter;
        std::optional<Reply> reply;
        NetworkContent::Instance().Ask(request, server, Bind(&waiter, [&](const Reply& packet) { reply = packet; }),
                                       eAskLock::None);
        PumpUntil([&] { return reply.has_value(); });
        return reply.value();
    }

    // The owner of a test's callbacks.
    Trackable listener_;
    List<VRL::DisconnectErrorCode> disconnects_;

private:
    void Enter(const std::function<void(ZQDLogin::delegateLoginProcess)>& start);
};

}  // namespace zqd
