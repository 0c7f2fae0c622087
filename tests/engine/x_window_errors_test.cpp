#include "engine/window/x_window_errors.h"

#include <gtest/gtest.h>

// Last: the X headers define macros of common words.
#include <X11/Xlib.h>

namespace zqd {
namespace {

int other_errors = 0;
int losses = 0;

int CountOtherError(Display*, XErrorEvent*) {
    ++other_errors;
    return 0;
}

void CountLoss() {
    ++losses;
}

// What the display does at an error: it calls the handler that X has now.
void Raise(unsigned char code, XID resource) {
    const XErrorHandler current = XSetErrorHandler(nullptr);
    XSetErrorHandler(current);
    XErrorEvent error{};
    error.error_code = code;
    error.resourceid = resource;
    current(nullptr, &error);
}

// A window shown again is watched again, but the handler does not go in front of itself: it would then hand every
// error that is not its window's to itself for ever, until the stack ran out.
TEST(XWindowErrorsTest, WatchedTwiceItTellsTheLossOnceAndHandsOtherErrorsOn) {
    XSetErrorHandler(CountOtherError);
    XWindowErrors::Watch(42, CountLoss);
    XWindowErrors::Watch(43, CountLoss);
    Raise(BadWindow, 43);
    Raise(BadDrawable, 43);
    EXPECT_EQ(losses, 2);
    EXPECT_EQ(other_errors, 0);

    Raise(BadWindow, 42);
    Raise(BadMatch, 43);
    EXPECT_EQ(losses, 2);
    EXPECT_EQ(other_errors, 2) << "the window no longer watched, and another error of the one watched";
    XSetErrorHandler(nullptr);
}

}  // namespace
}  // namespace zqd
