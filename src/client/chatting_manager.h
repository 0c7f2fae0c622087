#pragma once

#include "core/singleton.h"

namespace zqd {

// The chat client.
class ChattingManager : public VRL::Singleton<ChattingManager> {
public:
    void Init();
    void Open(bool open, bool force, int added_panel_depth);
    bool IsChattingShow() const;
};

}  // namespace zqd
