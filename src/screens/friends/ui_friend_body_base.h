#pragma once

#include "base/date_time.h"
#include "engine/scene/component.h"

namespace zqd {

class PAGE_Friend;

// A tab body of the friend page. It throttles its own refresh button from the time of its last redraw.
class UIFriendBodyBase : public Component {
    ZQD_COMPONENT(UIFriendBodyBase, Component);

public:
    virtual void Init(const Ref<PAGE_Friend>& page) { mPageFriend = page; }
    virtual void UnInit() {}
    virtual void Show() {}
    virtual void Hide() {}
    virtual void OnRefreshClicked() {}

protected:
    // Shows the toast and answers true while the last redraw is more recent than the friend configuration allows.
    bool IsRefreshTooSoon() const;

    Ref<PAGE_Friend> mPageFriend;
    DateTime mLastRefreshTime;
};

}  // namespace zqd
