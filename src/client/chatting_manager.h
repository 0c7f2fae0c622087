#pragma once

#include "base/shared.h"
#include "core/singleton.h"

namespace zqd {

// The chat client.
class ChattingManager : public VRL::Singleton<ChattingManager> {
public:
    void Init();
    void SetupBlockUser(const SharedList<std::string>& names);
    void Open(bool open, bool force, int added_panel_depth);
    bool IsChattingShow() const;
    void EnterBattleChannel(bool enter);
};

}  // namespace zqd
