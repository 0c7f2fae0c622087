#pragma once

namespace zqd {

// The X error handler of the client's window. A window can be destroyed from outside rather than asked to close, and
// whatever still draws to it is then told so by X errors, at which Xlib's own handler ends the process. This one tells
// the window's owner instead, and hands every other error to the handler that was there before it.
class XWindowErrors {
public:
    // Watches the X window with that id, and puts the handler in front of the one X has. The handler goes in once:
    // a later call watches the window it names, and the handler before it stays the one found the first time.
    static void Watch(unsigned long window, void (*on_lost)());
};

}  // namespace zqd
