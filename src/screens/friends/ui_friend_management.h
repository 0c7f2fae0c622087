#pragma once

#include <optional>
#include <string>

#include "base/list.h"
#include "base/shared.h"
#include "net/packets/fwd.h"
#include "screens/friends/ui_friend_body_base.h"

namespace zqd {

class DP2ListItemBase;
class LocalizeText;
class UIDraggablePanel2;
class UIInput;
class UIWidget;

// The tab of requests: above, those that others have sent the player, to accept or decline; below, the players
// that the server recommends, or the one that a search by name has found, to ask.
class UIFriendManagement : public UIFriendBodyBase {
    ZQD_COMPONENT(UIFriendManagement, UIFriendBodyBase);

public:
    void Init(const Ref<PAGE_Friend>& page) override;
    void UnInit() override;
    void Show() override;
    void Hide() override;
    void OnRefreshClicked() override;

    void RefreshWaitAcceptList();
    // Asks the server unless forced is false and a recommendation can still be asked.
    void RequestRecommendList(bool forced);
    void RefreshRecommendList();
    void OnChangeFriendInput();
    void OnClickedRefresh();
    void OnSubmitSearchUser();
    void OnRejectAllClicked();
    // Whether an answer to a request (an accept, a decline, or declining all) waits for its reply.
    static bool IsAnswerAwaited();

    const std::optional<List<Shared<CS_FriendRecommend>>>& RecommendShown() const { return mRecommendList; }
    bool IsSearchMode() const { return mSearchMode; }

    Ref<UIWidget> m_Root;
    Ref<LocalizeText> m_WaitUserCount;
    Ref<UIDraggablePanel2> m_Wait4FriendScrollView;
    Ref<LocalizeText> m_Wait4FriendGettingText;
    Ref<UIInput> m_InputNickName;
    Ref<LocalizeText> m_InputNickNameNextToButtonText;
    Ref<UIDraggablePanel2> m_RecommendFriendScrollView;
    Ref<LocalizeText> m_RecommendGettingText;

private:
    using Items = List<Shared<DP2ListItemBase>>;
    void OnWaitItemsChanged(const Items& items);
    void OnRecommendItemsChanged(const Items& items);
    void AskWaitAcceptList();
    void UpdateWaitCount();
    void ShowRecommendText(const std::string& text);
    void G2C_FriendSearchAckHandler(const G2C_FriendSearchAck& packet);
    // A change of the friend list, also one that the server sends unasked when a player answers a request: the rows
    // shown say at once who has become a friend.
    void G2C_FriendInGameListGetAckHandler(const G2C_FriendInGameListGetAck& packet);

    List<Shared<CS_FriendWaitAccept>> mWaitAcceptList;
    std::optional<List<Shared<CS_FriendRecommend>>> mRecommendList;
    bool mSearchMode = false;
    std::string mSearched;
};

}  // namespace zqd
