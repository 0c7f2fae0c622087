#pragma once

#include "base/list.h"
#include "base/shared.h"
#include "net/packets/fwd.h"
#include "screens/friends/ui_friend_body_base.h"

namespace zqd {

class DP2ListItemBase;
class LocalizeText;
class UIComboBox;
class UIDraggablePanel2;
class UISpriteMulti;
class UIWidget;

// The tab of the player's friends: each with their state, friendship and BP gift, sorted as the page remembers, with
// a gift to all of them and the help on gifts.
class UIFriendInGame : public UIFriendBodyBase {
    ZQD_COMPONENT(UIFriendInGame, UIFriendBodyBase);

public:
    void Init(const Ref<PAGE_Friend>& page) override;
    void UnInit() override;
    void Show() override;
    void Hide() override;
    void OnRefreshClicked() override;

    void RefreshList();
    void UpdateInGameFriendCount();
    void UpdateDescedingIcon();
    void OnChangeOrderByCombo(int key, bool forced);
    void OnAllSendBPClicked();
    void OnDescendingClicked();
    void OnHelpTooltipClicked();

    // The friends in the page's order.
    static List<Shared<CS_Friend>> Sorted(const List<Shared<CS_Friend>>& friends);
    const List<Shared<CS_Friend>>& Shown() const { return mFriendList; }

    Ref<UIWidget> m_Root;
    Ref<LocalizeText> m_FriendCountText;
    Ref<UIComboBox> m_FriendCombBox;
    Ref<UISpriteMulti> m_FriendDescedingIcon;
    Ref<UIDraggablePanel2> m_InGameScrollView;
    Ref<LocalizeText> m_GettingText;

private:
    using Items = List<Shared<DP2ListItemBase>>;
    void OnItemsChanged(const Items& items);
    void G2C_FriendInGameListGetAckHandler(const G2C_FriendInGameListGetAck& packet);

    List<Shared<CS_Friend>> mFriendList;
};

}  // namespace zqd
