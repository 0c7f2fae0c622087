#pragma once

#include <string>
#include "base/enum.h"
#include "base/list.h"
#include "net/packets/reward_enums.h"

namespace zqd {

ZQD_FLAGS(ePAGE_FLAGS, int64_t, None = 0, PushStack = 1, ShowMenu = 2, ShowBackBtn = 4, ShowBackground = 8,
          MenuDisable = 16, ConfirmPageExit = 32, ALL = 65535);

// How the menu bar and the page loader treat one page.
struct PageAttribute {
    bool CheckFlag(ePAGE_FLAGS flag) const { return HasAnyFlag(m_Flags, flag); }

    std::string PageName;
    ePAGE_FLAGS m_Flags = ePAGE_FLAGS::None;
    // The currencies of the top bar, from the left.
    List<ePOINT_TYPE> m_MenuPoint;
};

}  // namespace zqd
