#pragma once

#include "net/packets/fwd.h"
#include "net/packets/social_enums.h"
#include "ui/framework/popup_base.h"

namespace zqd {

class DP2ListItemBase;
class TweenRotation;
class UIDisable;
class UIDraggablePanel2;
class UIPostTabButton;
class UIWidget;

// The mailbox: the player's posts in five tabs by the kind of their reward, to take one by one or all of a tab at
// once, with the reveal of what was taken. Posts that expire while it is open leave the list.
class POPUP_Post : public PopupBase {
    ZQD_COMPONENT(POPUP_Post, PopupBase);

public:
    static void OpenPopup();

    void Init(int addedPanelDepth, const Shared<PopupProperty>& property) override;
    void UnInit() override;
    void Begin() override;
    void OnReActive(const std::string& prevPopupName, bool hasInteraction) override;

    void OnClickedTab(ePOST_CATEGORY_TYPE tab_content, bool is_play_sound);
    void Refresh(bool need_reset_position);
    bool IsEnableTakeAllPost() const;
    void OnClickedAllTake();
    void OnClickedTake(const Shared<CS_PostBaseData>& post);
    static void ShowPostTakeAlarm(ePostTakeResult result);

    ePOST_CATEGORY_TYPE CurrentCategory() const;
    const List<Shared<CS_PostBaseData>>& Shown() const { return mCurrentShowPosts; }

    Ref<SceneObject> m_TabGrid;
    Ref<UIDraggablePanel2> m_PostScrollview;
    Ref<UIWidget> m_DownloadingIcon;
    Ref<UIWidget> m_NoPostsErrorText;
    Ref<UIDisable> m_TakeAllPostButton;

private:
    using Items = List<Shared<DP2ListItemBase>>;
    void ScrollChangeIndexDelegate(const Items& items);
    void G2C_PostInfoGetAckHandler(const G2C_PostInfoGetAck& packet);
    void G2C_PostTakeAckHandler(const G2C_PostTakeAck& packet);
    Routine AppearPostReward(SharedList<Shared<CS_RewardData>> rewards, Shared<CS_RewardApplyData> apply);
    void SendTake(ePOST_TYPE type, int64_t post_idx, bool is_all);
    void OnLateUpdate() override;

    List<Ref<UIPostTabButton>> mTabButtons;
    Ref<TweenRotation> mDownloadingIconRot;
    Ref<UIPostTabButton> mCurrentTab;
    List<Shared<CS_PostBaseData>> mCurrentShowPosts;
    bool mUpdatePause = false;
    float tmpCheckSeconds = 0;
};

}  // namespace zqd
