#pragma once

#include "base/enum.h"
#include "net/packets/fwd.h"
#include "ui/framework/page_base.h"

namespace zqd {

class UIFriendTabButton;

// The page of the player's friends: a tab for the friends themselves and one for requests, searches and
// recommendations. It fetches the friends as it begins and opens on them when there are any, otherwise on the tab
// that its layout marks.
class PAGE_Friend : public PageBase {
    ZQD_COMPONENT(PAGE_Friend, PageBase);

public:
    ZQD_NESTED_ENUM(eFRIEND_ORDER_BY, int32_t, LastConnectTime, FriendShipType);

    // The friend list's order, kept for the whole run.
    struct CPageFriendMemory {
        eFRIEND_ORDER_BY m_LastOrderBy = eFRIEND_ORDER_BY::LastConnectTime;
        bool IsDescending = true;
    };
    static CPageFriendMemory& PageFriendMemory();

    Routine PostInit() override;
    void Begin() override;
    void UnInit() override;

    void OnClickTab(const Ref<UIFriendTabButton>& tab);
    void OnRefreshClicked();

    const Ref<UIFriendTabButton>& CurrentTab() const { return mCurrentTab; }
    const List<Ref<UIFriendTabButton>>& Tabs() const { return mTabList; }

    Ref<SceneObject> m_Grid;

private:
    void G2C_FriendInGameListGetAckHandler(const G2C_FriendInGameListGetAck& packet);

    List<Ref<UIFriendTabButton>> mTabList;
    Ref<UIFriendTabButton> mCurrentTab;
};

}  // namespace zqd
