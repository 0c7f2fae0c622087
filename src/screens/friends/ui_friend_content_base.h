#pragma once

#include "base/date_time.h"
#include "base/shared.h"
#include "engine/scene/component.h"
#include "net/packets/fwd.h"

namespace zqd {

class LocalizeText;
class QJUI_ImageLoader;

// A row of the friend lists: the player's key card, name and level, and whether they are online or since when they
// are away, told as it stood when the row was set up. It ticks once a second of real time for the rows that count
// something down.
class UIFriendContentBase : public Component {
    ZQD_COMPONENT(UIFriendContentBase, Component);

public:
    void SetupUser(const Shared<CS_FriendBase>& player);
    void UpdateLastConnect();
    virtual void UnInit();
    virtual void UpdateTime() {}
    // The player the row shows.
    const Shared<CS_FriendBase>& Player() const { return mFriendBaseData; }

    Ref<LocalizeText> m_UserName;
    Ref<QJUI_ImageLoader> m_UserCard;
    Ref<LocalizeText> m_LastConnect;

protected:
    DateTime mLastConnectedTime = DateTime::Now();
    bool mIsOnline = false;
    Shared<CS_FriendBase> mFriendBaseData;

private:
    void OnLateUpdate() override;

    float tmpCheckSeconds = 0;
};

}  // namespace zqd
