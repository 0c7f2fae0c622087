#pragma once

#include <string>

#include "base/date_time.h"
#include "base/shared.h"
#include "net/packets/fwd.h"

namespace zqd {

// A chat message as the chat client keeps it: numbered on arrival, with the text as it came before the word filter.
struct Chatting_Message_Data {
    int IDX = 0;
    bool IsMine = false;
    Shared<CS_Chatting> Chatting;
    DateTime ReceivedTime;
    std::string OriginalMessage;
};

}  // namespace zqd
