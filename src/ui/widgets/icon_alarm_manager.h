#pragma once

#include "core/singleton.h"

namespace zqd {

// Keeps the badges of the menu icons current.
class IconAlarmManager : public VRL::Singleton<IconAlarmManager> {
public:
    void AllUpdate();
};

}  // namespace zqd
