#pragma once

#include "net/packets/fwd.h"
#include "ui/framework/popup_base.h"
#include "ui/requests/social.h"

namespace zqd {

class LocalizeText;
class UIDisable;
class UILabel;
class UIRewardListItem;
class UIScrollView;
class UIWidget;

// The notices that the server hands out with its update check, one at a time and paged both ways: each with its
// title and text, a reward to take before paging on, and a link. A notice shown once is reported as read and cannot
// be paged back to.
class POPUP_NoticeAlert : public PopupOf<PopupNoticeAlertProperty> {
    ZQD_COMPONENT(POPUP_NoticeAlert, PopupBase);

public:
    static void OpenPopup(List<Shared<CS_NoticeAlertData>> alert_list, delegatePopupCallback callback);

    void Init(int addedPanelDepth, const Shared<PopupProperty>& property) override;
    void UnInit() override;
    void Begin() override;

    void UpdateContents(const Shared<CS_NoticeAlertData>& alert);
    void UpdateRewardButton();
    void TableAndScrollUpdate();
    // False, with a word to the player, while the notice holds a reward that is still to be taken.
    bool CheckReward() const;
    void ReadOrTake(bool is_read_only);
    void OnTextUpdated(const Ref<UILabel>& label);

    void OnPrevClicked();
    void OnNextClicked();
    void OnDetailUrlClicked();
    void OnRewardTakeClicked();

    const Shared<CS_NoticeAlertData>& CurrentAlert() const { return mCurrentAlert; }
    const List<Shared<CS_NoticeAlertData>>& Alerts() const { return mProp->m_AlertList; }

    Ref<UIScrollView> m_Scroll;
    Ref<UIWidget> m_ScrollDrag;
    Ref<UIWidget> m_Table;
    Ref<UILabel> m_TitleText;
    Ref<UILabel> m_DescriptionText;
    Ref<UIWidget> m_DetailUrlBtn;
    Ref<UIRewardListItem> m_Reward;
    Ref<LocalizeText> m_RewardTakeBtnText;
    Ref<UIDisable> m_RewardTakeBtnDisabler;
    Ref<UIDisable> m_PrevBtnDisabler;
    Ref<LocalizeText> m_NextBtnText;
    // The reward and its take button, which go together.
    Ref<UIWidget> m_RewardRow;

private:
    void G2C_NoticeReadOrTakeAckHandler(const G2C_NoticeReadOrTakeAck& packet);
    // Leaves the notice shown for the one at `step` from it; a notice shown once is dropped from the list.
    void MoveTo(int step);

    Shared<CS_NoticeAlertData> mCurrentAlert;
};

}  // namespace zqd
