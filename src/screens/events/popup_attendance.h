#pragma once

#include <climits>

#include "base/date_time.h"
#include "net/packets/fwd.h"
#include "player/record_lists.h"
#include "screens/events/event_popup_parts.h"
#include "ui/framework/popup_base.h"
#include "ui/requests/events.h"
#include "ui/widgets/ui_reward_list_item.h"

namespace zqd {

class ClipPlayer;
class DP2ListItemBase;
class LocalizeText;
class POPUP_Attendance;
class UIButton;
class UIDraggablePanel2;
class UIGrid;
class UILabel;
class UIProgressBar;
class UISprite;
class UISpriteMulti;

// One day of the attendance grid: its number and reward, and the mark of a day checked in. Only the next day's cell
// takes a touch, and that touch checks the player in.
class UIAttendanceReward : public UIRewardListItem {
    ZQD_COMPONENT(UIAttendanceReward, UIRewardListItem);

public:
    using UIRewardListItem::Init;
    using UIRewardListItem::Setup;

    // A number of 0, or no reward, hides the cell.
    void Init(const Ref<POPUP_Attendance>& popup, int attendance_num, const Shared<CS_RewardData>& reward,
              bool is_last);
    void UnInit() override;
    void Setup(bool checked, bool enabled);
    void OnClick();

    int AttendanceNum() const { return mAttendanceNum; }
    bool IsClickEnabled() const { return mIsClickEnabled; }

    Ref<UISprite> m_Frame;
    Ref<UILabel> m_Day;
    Ref<UISprite> m_AlreadyCheckBG;
    Ref<UISprite> m_AlreadyCheck;
    Ref<ClipPlayer> m_AttendanceCheckAnim;
    Ref<UISpriteMulti> m_LightIf;

private:
    void G2C_AttendanceCheckAckHandler(const G2C_AttendanceCheckAck& packet);
    Routine AppearReward(SharedRecords<CS_RewardData> real_reward_list, Shared<CS_RewardApplyData> reward_apply_data);

    Ref<POPUP_Attendance> mPopupAttendance;
    int mAttendanceNum = 0;
    bool mIsClickEnabled = false;
    Shared<CS_RewardData> mReward;
};

// One reward of the attendance sequence: locked until its day count is reached, then takeable in day order, then
// taken.
class UISeqAttendanceItem : public Component {
    ZQD_COMPONENT(UISeqAttendanceItem, Component);

public:
    void Init(const Ref<POPUP_Attendance>& popup);
    void UnInit();
    void Setup(const Shared<CS_SequenceAttendanceData>& sequence, const Shared<CS_AttendanceRewardData>& reward,
               int enabled_min_num);
    void OnItemClicked();

    bool TakeEnable() const { return mTakeEnable; }
    int RewardNum() const { return mRewardNum; }

    Ref<UISpriteMulti> m_Frame;
    Ref<UILabel> m_DayText;
    Ref<UIRewardListItem> m_Reward;
    Ref<ClipPlayer> m_CheckedAnim;
    Ref<UISprite> m_Checked;
    Ref<UIButton> m_Button;
    Ref<UIWidget> m_FocusRoot;
    Ref<ClipPlayer> m_FocusAnim;

private:
    void G2C_SeqAttendanceCheckAckHandler(const G2C_SeqAttendanceCheckAck& packet);
    Routine AppearReward(SharedRecords<CS_RewardData> real_reward_list, Shared<CS_RewardApplyData> reward_apply_data);

    Ref<POPUP_Attendance> mPopup;
    bool mTakeEnable = false;
    int mTableIDN = 0;
    int mRewardNum = 0;
    int mEnabledMinNum = 0;
};

// One of the popup's two layouts, which the popup builds when it first shows it: the widgets that it takes for that
// layout. Only the layout with a sequence has the sequence's list and text.
class UIAttendanceLayout : public Component {
    ZQD_COMPONENT(UIAttendanceLayout, Component);

public:
    void OnSeqAttendanceHelpClicked();

    Ref<LocalizeText> m_Title;
    Ref<LocalizeText> m_LeftInitDay;
    Ref<UIGrid> m_RewardGrid;
    List<Ref<UISprite>> m_FocusSprites;
    List<Ref<ClipPlayer>> m_FocusAnims;
    Ref<UIProgressBar> m_TimeProgress;
    Ref<UILabel> m_TimeProgressText;
    Ref<UIDraggablePanel2> m_SeqScroll;
    Ref<LocalizeText> m_SeqInfoText;
};

// The daily check-in: a grid of numbered days of which only the next one can be pressed, with either a countdown to
// the daily reset or the days left in the period. An account with an attendance sequence sees a second layout that
// adds the sequence's rewards, which are taken in day order. The opener hears `kYes` when a check-in happened.
class POPUP_Attendance : public PopupOf<PopupAttendanceProperty> {
    ZQD_COMPONENT(POPUP_Attendance, PopupBase);

public:
    static constexpr int kNoSeqMinNum = INT_MAX;

    // Nothing opens without attendance data.
    static void OpenPopup(delegatePopupCallback callback);

    void Init(int addedPanelDepth, const Shared<PopupProperty>& property) override;
    void UnInit() override;
    void Close() override;
    void Begin() override;
    void HandleBackKeyClicked() override;

    void SetPlayFocus(bool show, const Ref<UIAttendanceReward>& target = nullptr);
    void OnChecked();
    void RefreshSeqAttendance();
    void OnSeqAttendanceHelpClicked();

    const List<Ref<UIAttendanceReward>>& Cells() const { return mUIAttendanceRewardList; }
    bool IsTaked() const { return mIsTaked; }
    bool HasResetTime() const { return mHasResetTime; }
    int SeqAttendanceMinNum() const { return mSeqAttendanceMinNum; }

    Ref<UIWidget> m_WithoutSeq;
    Ref<UIWidget> m_WithSeq;
    // The widgets of each layout, taken from it when it is built.
    Ref<LocalizeText> m_Title;
    Ref<LocalizeText> m_TitleSeq;
    Ref<LocalizeText> m_LeftInitDay;
    Ref<LocalizeText> m_LeftInitDaySeq;
    Ref<UIGrid> m_RewardGrid;
    Ref<UIGrid> m_RewardGridSeq;
    List<Ref<UISprite>> m_FocusSprites;
    List<Ref<UISprite>> m_FocusSpritesSeq;
    List<Ref<ClipPlayer>> m_FocusAnims;
    List<Ref<ClipPlayer>> m_FocusAnimsSeq;
    Ref<UIProgressBar> m_TimeProgress;
    Ref<UIProgressBar> m_TimeProgressSeq;
    Ref<UILabel> m_TimeProgressText;
    Ref<UILabel> m_TimeProgressTextSeq;
    Ref<UIDraggablePanel2> m_SeqScroll;
    Ref<LocalizeText> m_SeqInfoText;

protected:
    void OnLateUpdate() override;

private:
    using Items = List<Shared<DP2ListItemBase>>;

    void TakeLayout(bool with_seq);
    void CheckResetTimeProgress();
    void UpdateResetTime();
    EventPopupParts::Countdown ResetCountdown();
    void UpdateLeftInitDayText();
    Routine PlayFocus();
    void OnSeqItemChanged(const Items& items);

    List<Ref<UIAttendanceReward>> mUIAttendanceRewardList;
    Shared<CS_AttendnaceData> mAttendanceData;
    Shared<CS_SequenceAttendanceData> mSeqAttendanceData;
    bool mHasResetTime = false;
    DateTime mHasPrevResetTime = DateTime::MinValue();
    DateTime mHasNextResetTime = DateTime::MinValue();
    bool mIsTaked = false;
    List<Ref<UISprite>> mFocusSprite;
    List<Ref<ClipPlayer>> mFocusAnims;
    Ref<LocalizeText> mLeftInitDay;
    Ref<UIProgressBar> mTimeProgress;
    Ref<UILabel> mTimeProgressText;
    int mSeqAttendanceMinNum = kNoSeqMinNum;
    float tmpSeconds = 0;
};

}  // namespace zqd
