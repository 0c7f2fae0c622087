#pragma once

#include "core/singleton.h"

namespace zqd {

// The chat client.
class ChattingManager : public VRL::Singleton<ChattingManager> {
public:
    void Init();
    void Open(bool open, bool force, int added_panel_depth);
    bool IsChattingShow() const;
    void EnterBattleChannel(bool enter);
};

}  // namespace zqd
