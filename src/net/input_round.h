#pragma once

namespace zqd::VRL {

// The client's connected sockets, asked in one call to the system which of them have something to read, so that a
// pump of every connection in a frame reads only those that have. A socket with nothing waiting reads as one that
// would block, so leaving it unread changes nothing but the calls made.
//
// Within a round on a thread, a watched socket that the system found quiet at the round's start is not read, until
// some socket of the round has taken input: from then on, the round's answer being old, every socket is read. Outside a
// round every socket is read.
class InputRound {
public:
    InputRound();
    ~InputRound();
    InputRound(const InputRound&) = delete;
    InputRound& operator=(const InputRound&) = delete;

    // A connecting socket once it is connected, and before its handle is closed.
    static void Watch(int handle);
    static void Forget(int handle);

    // Whether a read of the socket may find anything now. False only once a round for a socket found quiet.
    static bool MayHaveInput(int handle);
    // A socket has taken input.
    static void InputTaken();
};

}  // namespace zqd::VRL
