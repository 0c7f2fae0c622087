#pragma once

#include "base/log.h"
#include "ui/widgets/ui_base.h"

namespace zqd {

// The badge that marks something new.
class UI_IconAlarm : public UIBase {
public:
    void StateUpdate() { NotBuilt("badges"); }
};

}  // namespace zqd
