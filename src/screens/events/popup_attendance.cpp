/*
 * Runs the check-in popup from the shared attendance records held by PlayerData. Init takes one of
 * two layouts and gives each grid place its day, then Begin marks the days and opens the next one,
 * so Init has to come first. A touch on a cell or a sequence row sends a request; its reply plays
 * the reward, and the popup then redraws from the same records. The cells and rows keep only a
 * reference to the popup, while the popup owns the focus effect, the reset countdown, the sequence
 * list and the result given to the opener.
 */
#include "screens/events/popup_attendance.h"

#include <algorithm>

#include "screens/events/event_popup_parts.h"

#include "base/checked.h"
#include "base/format.h"
#include "client/network.h"
#include "client/network_handler.h"
#include "engine/scene/describe.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"
#include "engine/templates/layout_box.h"
#include "engine/toolkit/controls/ui_button.h"
#include "engine/toolkit/controls/ui_grid.h"
#include "engine/toolkit/controls/ui_progress_bar.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_sprite.h"
#include "engine/toolkit/ui_widget.h"
#include "engine/tween/clip_player.h"
#include "net/packets/mission.h"
#include "net/packets/reward.h"
#include "player/player_data.h"
#include "shell/game_main.h"
#include "system/halv_time.h"
#include "system/localize_text.h"
#include "ui/alarm_manager.h"
#include "ui/anim/sound_manager.h"
#include "ui/framework/popup_content.h"
#include "ui/framework/popup_manager.h"
#include "ui/tooltips/tooltip_manager.h"
#include "ui/ui_color.h"
#include "ui/widgets/list_rows.h"
#include "ui/widgets/ui_draggable_panel2.h"
#include "ui/widgets/ui_sprite_multi.h"

namespace zqd {

ZQD_DESCRIBE(UIAttendanceReward) {
    ZQD_FIELDS(m_Frame, m_Day, m_AlreadyCheckBG, m_AlreadyCheck, m_AttendanceCheckAnim);
    // This one may be absent from a cell, which is why Init tests it before use.
    ZQD_OPTIONAL_FIELDS(m_LightIf);
    ZQD_HANDLERS(OnClick);
}

ZQD_DESCRIBE(UISeqAttendanceItem) {
    ZQD_FIELDS(m_Frame, m_DayText, m_Reward, m_CheckedAnim, m_Checked, m_Button, m_FocusRoot, m_FocusAnim);
    ZQD_HANDLERS(OnItemClicked);
}

ZQD_DESCRIBE(UIAttendanceLayout) {
    ZQD_FIELDS(m_Title, m_LeftInitDay, m_RewardGrid, m_FocusSprites, m_FocusAnims, m_TimeProgress, m_TimeProgressText);
    // TakeLayout reads these two only from the layout with a sequence; the plain layout may lack
    // them.
    ZQD_OPTIONAL_FIELDS(m_SeqScroll, m_SeqInfoText);
    ZQD_HANDLERS(OnSeqAttendanceHelpClicked);
}

ZQD_DESCRIBE(POPUP_Attendance) {
    // Only the two layout roots are listed. The popup's other widget fields stay empty until
    // TakeLayout copies them from the layout it has built.
    ZQD_FIELDS(m_WithoutSeq, m_WithSeq);
}

namespace {

// The press scale of a sequence row that can be taken; the other rows use 1, so they do not shrink
// under a touch.
constexpr float kPressedScale = 0.95f;

void Sound(eSoundPreload sound) {
    SoundManager::Instance().PlayOneShot(sound);
}

// The frame around the day cells keeps only the rows that hold days, so that a short attendance leaves no empty
// rows below them; the longest one fills all the rows of the cells.
void FitFrameToDays(const UIGrid& grid, int cells, int days) {
    // The frame is the widget on the grid's parent object. Without one, or with no fixed row
    // length to divide by, the height stays as it is.
    const Ref<SceneObject> holder = grid.Object().Parent();
    const Ref<UIWidget> frame = holder ? holder->GetComponent<UIWidget>() : nullptr;
    if (!frame || grid.max_per_line <= 0) return;
    // At least one row remains even for 0 days, and days beyond the cells add none. The division
    // rounds up: 10 days at 7 per line give (10 + 6) / 7 = 2 rows, and 14 days also give 2.
    const int shown = std::clamp(days, 1, std::max(cells, 1));
    const int rows = (shown + grid.max_per_line - 1) / grid.max_per_line;
    frame->SetHeight(RoundToInt(static_cast<float>(rows) * grid.cell.y));
}

}  // namespace

// A day of the grid

void UIAttendanceReward::Init(const Ref<POPUP_Attendance>& popup, int attendance_num,
                              const Shared<CS_RewardData>& reward, bool is_last) {
    mPopupAttendance = popup;
    mAttendanceNum = attendance_num;
    mReward = reward;
    mIsClickEnabled = false;
    // A place past the period shows nothing and takes no touch, so its content is made only once it has a day.
    if (attendance_num > 0) Object().EnsureBuilt();
    // An unbuilt place may have no frame yet, hence the test inside. The other widgets are touched
    // only past this return.
    if (!reward) {
        if (m_Frame) m_Frame->SetAlpha(0);
        return;
    }
    m_Frame->SetAlpha(1);
    m_Day->SetText(ToText(attendance_num));
    // Both marks are cleared here because Setup only ever turns them on.
    m_AlreadyCheck->SetAlpha(0);
    m_AlreadyCheckBG->SetAlpha(0);
    if (m_LightIf) m_LightIf->SetActiveIndex(is_last ? 1 : 0);
    UIRewardListItem::Init(reward);
}

void UIAttendanceReward::UnInit() {
    mPopupAttendance = nullptr;
    mReward = nullptr;
    UIRewardListItem::UnInit();
}

// Needs Init first, for the day number and the reward. Begin calls this for each cell, and at most
// one of them gets `enabled`.
void UIAttendanceReward::Setup(bool checked, bool enabled) {
    // A hidden place has number 0, so Begin's comparison with the last checked day calls it
    // checked. This branch ignores that and keeps the place closed to touch.
    if (mAttendanceNum < 1) {
        mIsClickEnabled = false;
    } else {
        mIsClickEnabled = enabled;
        if (checked) {
            m_AlreadyCheckBG->SetAlpha(1);
            m_AlreadyCheck->SetAlpha(1);
        }
    }
    if (mReward) UIRewardListItem::Setup(mReward);
}

void UIAttendanceReward::OnClick() {
    if (mAttendanceNum == 0 || !mIsClickEnabled) return;
    // The day shows open until the reply of its check-in: checked in again, it would be refused.
    if (NetworkHandler::Instance().IsAwaited_G2C<G2C_AttendanceCheckAck>()) return;
    Sound(eSoundPreload::UI_Button_B);
    C2G_AttendanceCheck request;
    // The request carries the day as an 8-bit number, so a day has to fit in 0 to 255.
    request.check_num = Narrow<uint8_t>(mAttendanceNum);
    Network::Instance().Ask(request, Bind(this, &UIAttendanceReward::G2C_AttendanceCheckAckHandler));
}

// The account has been checked in (or refused) by the time this runs.
void UIAttendanceReward::G2C_AttendanceCheckAckHandler(const G2C_AttendanceCheckAck& packet) {
    // Whatever the answer, this cell takes no further touch until Setup enables it again.
    mIsClickEnabled = false;
    // Reward data means success and is looked at before the result code. Without it, Reset flags
    // the player's attendance as stale and closes the popup, CannotTake leaves the popup open
    // without the focus, and other results change nothing more.
    if (packet.reward_data) {
        StartRoutine(AppearReward(packet.real_reward_list, packet.reward_data), "AttendanceReward");
        return;
    }
    if (packet.result == eAttendanceResult::Reset) {
        AlarmManager::Instance().Show("POPUP_Attendance_ErrNeedReset");
        PlayerData::Instance().SetAttendanceNeedReset(true);
        if (mPopupAttendance) mPopupAttendance->Close();
        return;
    }
    if (packet.result == eAttendanceResult::CannotTake) {
        AlarmManager::Instance().Show("POPUP_Attendance_ErrCannotTake");
        if (mPopupAttendance) mPopupAttendance->SetPlayFocus(false);
    }
}

Routine UIAttendanceReward::AppearReward(SharedRecords<CS_RewardData> real_reward_list,
                                         Shared<CS_RewardApplyData> reward_apply_data) {
    if (real_reward_list) {
        // The mark and the popup's update wait until the reward display is over.
        co_await PlayerData::Instance().RealRewardProcess(real_reward_list, reward_apply_data, false,
                                                          eREWARD_EFFECT_ID::UI_GetItem);
    }
    // The check clip is played for a day taken just now; Setup shows the mark directly for days
    // taken earlier.
    m_AlreadyCheckBG->SetAlpha(1);
    m_AttendanceCheckAnim->Play();
    if (mPopupAttendance) mPopupAttendance->OnChecked();
}

// A reward of the sequence

void UISeqAttendanceItem::Init(const Ref<POPUP_Attendance>& popup) {
    mPopup = popup;
    m_Reward->Init(nullptr);
}

void UISeqAttendanceItem::UnInit() {
    m_Reward->UnInit();
    mPopup = nullptr;
}

// Two counters decide the state: `take_num` is the last day taken and `seq_num` the day reached.
// With 3 taken and 7 reached, day 3 is taken (frame 2), days 5 and 7 can be taken (frame 1) and
// day 10 is locked (frame 0). With an `enabled_min_num` of 5, only day 5 gets the focus.
void UISeqAttendanceItem::Setup(const Shared<CS_SequenceAttendanceData>& sequence,
                                const Shared<CS_AttendanceRewardData>& reward, int enabled_min_num) {
    mTableIDN = sequence->table_idn;
    mRewardNum = reward->attendance_num;
    mEnabledMinNum = enabled_min_num;
    // A row is reused for other rewards, so clips, marks and the take flag of the previous one are
    // cleared before the new state is chosen.
    m_CheckedAnim->Stop();
    m_FocusAnim->Stop();
    m_Checked->SetAlpha(0);
    m_FocusRoot->SetAlpha(0);
    mTakeEnable = false;
    const std::string days = GlobalData::GetLocalizeText("POPUP_Attendance_SeqAttendanceDays", {mRewardNum});
    m_DayText->SetText(UIColor::GetColorizePreSetString(days, UIColor::eCOLOR_PRE_SET::GoldGraStrong));
    if (sequence->take_num >= mRewardNum) {
        m_Frame->SetActiveIndex(2);
        m_Checked->SetAlpha(1);
        m_Button->pressed_scale = 1;
    } else if (sequence->seq_num < mRewardNum) {
        m_Frame->SetActiveIndex(0);
        m_Button->pressed_scale = 1;
    } else {
        m_Frame->SetActiveIndex(1);
        m_Button->pressed_scale = kPressedScale;
        mTakeEnable = true;
        m_DayText->SetText(UIColor::GetColorizePreSetString(days, UIColor::eCOLOR_PRE_SET::GreenGra));
        // The lowest untaken day may still be locked, so the focus is decided only inside this
        // branch, where the day has been reached.
        if (mRewardNum == enabled_min_num) {
            m_FocusRoot->SetAlpha(1);
            m_FocusAnim->Play();
        }
    }
    m_Reward->Setup(reward);
}

void UISeqAttendanceItem::OnItemClicked() {
    Sound(eSoundPreload::UI_Button_B);
    if (!mTakeEnable) return;
    // Rewards are taken lowest day first: with 5 and 7 both open, a touch on 7 only shows the
    // alarm.
    if (mRewardNum != mEnabledMinNum) {
        AlarmManager::Instance().Show("POPUP_Attendance_SeqAttendancePrevTakeFirstAlarm");
        return;
    }
    // The same for a day of the sequence, which the server refuses once it is taken.
    if (NetworkHandler::Instance().IsAwaited_G2C<G2C_SeqAttendanceCheckAck>()) return;
    C2G_SeqAttendanceCheck request;
    request.table_idn = mTableIDN;
    request.take_num = mRewardNum;
    Network::Instance().Ask(request, Bind(this, &UISeqAttendanceItem::G2C_SeqAttendanceCheckAckHandler));
}

void UISeqAttendanceItem::G2C_SeqAttendanceCheckAckHandler(const G2C_SeqAttendanceCheckAck& packet) {
    if (packet.reward_data) {
        // The row may be recycled meanwhile, so the popup runs the display.
        if (mPopup) mPopup->StartRoutine(AppearReward(packet.real_reward_list, packet.reward_data), "SeqReward");
        return;
    }
    // Without a reward there is nothing to display, but the list is still redrawn from the current
    // counters.
    if (mPopup) mPopup->RefreshSeqAttendance();
}

Routine UISeqAttendanceItem::AppearReward(SharedRecords<CS_RewardData> real_reward_list,
                                          Shared<CS_RewardApplyData> reward_apply_data) {
    // Held locally across the wait, since UnInit clears `mPopup` and the row may show another
    // reward by then. Nothing after the wait reads the row's own fields.
    const Ref<POPUP_Attendance> popup = mPopup;
    if (real_reward_list) {
        co_await PlayerData::Instance().RealRewardProcess(real_reward_list, reward_apply_data, false,
                                                          eREWARD_EFFECT_ID::UI_GetItem);
    }
    if (popup) popup->RefreshSeqAttendance();
}

// A layout

void UIAttendanceLayout::OnSeqAttendanceHelpClicked() {
    // The layout keeps no reference to its popup and looks it up among its parents at each touch.
    if (const Ref<POPUP_Attendance> popup = GetComponentInParent<POPUP_Attendance>())
        popup->OnSeqAttendanceHelpClicked();
}

// The popup

void POPUP_Attendance::OpenPopup(delegatePopupCallback callback) {
    // The callback is not called in this case.
    if (!PlayerData::Instance().AttendanceData()) return;
    const auto request = MakeShared<PopupAttendanceProperty>();
    request->m_Callback = std::move(callback);
    PopupManager::Instance().OpenPopup(request);
}

void POPUP_Attendance::Init(int addedPanelDepth, const Shared<PopupProperty>& property) {
    PopupBase::Init(addedPanelDepth, property);
    mAttendanceData = PlayerData::Instance().AttendanceData();
    mSeqAttendanceData = PlayerData::Instance().SeqAttendanceData();
    const bool with_seq = static_cast<bool>(mSeqAttendanceData);
    {
        // The layout is a copy of one laid out already: what stands where its original stood keeps its place.
        LayoutBox::CopyingLaidOut copying;
        TakeLayout(with_seq);
        m_WithoutSeq->Object().SetActive(!with_seq);
        m_WithSeq->Object().SetActive(with_seq);
    }
    // From here on the rest of the popup uses the unsuffixed `m` fields and need not ask which
    // layout is shown. TakeLayout must have run before, as it fills the fields they are chosen
    // from.
    const Ref<LocalizeText> title = with_seq ? m_TitleSeq : m_Title;
    const Ref<UIGrid> grid = with_seq ? m_RewardGridSeq : m_RewardGrid;
    mFocusSprite = with_seq ? m_FocusSpritesSeq : m_FocusSprites;
    mFocusAnims = with_seq ? m_FocusAnimsSeq : m_FocusAnims;
    mLeftInitDay = with_seq ? m_LeftInitDaySeq : m_LeftInitDay;
    mTimeProgress = with_seq ? m_TimeProgressSeq : m_TimeProgress;
    mTimeProgressText = with_seq ? m_TimeProgressTextSeq : m_TimeProgressText;
    if (!mAttendanceData) return;
    title->SetText("POPUP_Attendance_Title_" + EnumName(mAttendanceData->attendance_type));

    mIsTaked = false;
    mUIAttendanceRewardList.Clear();
    // The highest day that has a reward, which may lie before the end of the period. Its cell gets
    // the other light; it stays 0 when there are no rewards.
    int last_reward_day = 0;
    for (const auto& reward : mAttendanceData->reward_list) {
        if (reward) last_reward_day = std::max(last_reward_day, reward->attendance_num);
    }
    int position = 0;
    for (const Ref<SceneObject>& child : grid->Object().Children()) {
        const Ref<UIAttendanceReward> cell = child->GetComponent<UIAttendanceReward>();
        // Other children of the grid do not use up a day number.
        if (!cell) continue;
        ++position;
        // Places count from 1. With 28 days and 31 cells, places 29 to 31 get number 0 and are
        // hidden.
        const int number = position > mAttendanceData->max_checked_num ? 0 : position;
        Shared<CS_RewardData> reward;
        for (const auto& entry : mAttendanceData->reward_list) {
            // If two entries name the same day, the later one is shown.
            if (entry && number > 0 && entry->attendance_num == number) reward = entry;
        }
        // Number 0 is ruled out explicitly, since it would equal `last_reward_day` when no reward
        // exists.
        cell->Init(this, number, reward, number > 0 && number == last_reward_day);
        mUIAttendanceRewardList.Add(cell);
    }
    FitFrameToDays(*grid, position, mAttendanceData->max_checked_num);

    if (mAttendanceData->use_reset_progress) {
        CheckResetTimeProgress();
        // A finished fixed-day month keeps the days until its reset, so that the popup never opens blank.
        const bool month_done = mAttendanceData->attendance_kind == eATTENDANCE_KIND::FixedDayMonth &&
                                mAttendanceData->last_checked_num == mAttendanceData->max_checked_num &&
                                !mAttendanceData->is_today_enabled;
        // CheckResetTimeProgress has just written the days into this label in the finished-month
        // case, so clearing it then would erase them. The condition includes `is_today_enabled`
        // because that function returns earlier, without writing, when today is still open.
        if (!month_done) mLeftInitDay->SetText("");
    } else {
        mTimeProgress->Object().SetActive(false);
        UpdateLeftInitDayText();
    }
    SetPlayFocus(false);

    if (!mSeqAttendanceData) return;
    // The rows are filled through OnSeqItemChanged. The day that gets the focus is worked out
    // later, by the refresh at the end of Begin.
    InitRowList<UISeqAttendanceItem>(*m_SeqScroll, this, mSeqAttendanceData->reward_list.Count(),
                                     Bind(this, &POPUP_Attendance::OnSeqItemChanged));
    m_SeqInfoText->SetText("POPUP_Attendance_SeqAttendanceInfo", {mSeqAttendanceData->seq_num});
}

// Only the layout shown is built, so that the other costs nothing; its widgets stand in this popup's fields of that
// layout.
void POPUP_Attendance::TakeLayout(bool with_seq) {
    SceneObject& root = (with_seq ? m_WithSeq : m_WithoutSeq)->Object();
    // The layout component's fields are read only after its content has been built.
    BuildPopupContent(root);
    const Ref<UIAttendanceLayout> layout = root.GetComponent<UIAttendanceLayout>();
    // Puts one built widget into the field of the chosen layout and leaves the other layout's
    // field alone.
    const auto take = [with_seq](auto& plain, auto& seq, const auto& built) { (with_seq ? seq : plain) = built; };
    take(m_Title, m_TitleSeq, layout->m_Title);
    take(m_LeftInitDay, m_LeftInitDaySeq, layout->m_LeftInitDay);
    take(m_RewardGrid, m_RewardGridSeq, layout->m_RewardGrid);
    take(m_FocusSprites, m_FocusSpritesSeq, layout->m_FocusSprites);
    take(m_FocusAnims, m_FocusAnimsSeq, layout->m_FocusAnims);
    take(m_TimeProgress, m_TimeProgressSeq, layout->m_TimeProgress);
    take(m_TimeProgressText, m_TimeProgressTextSeq, layout->m_TimeProgressText);
    if (!with_seq) return;
    m_SeqScroll = layout->m_SeqScroll;
    m_SeqInfoText = layout->m_SeqInfoText;
}

void POPUP_Attendance::OnSeqItemChanged(const Items& items) {
    if (!mSeqAttendanceData) return;
    FillFoundRows<UISeqAttendanceItem>(items, mSeqAttendanceData->reward_list,
                                       [this](UISeqAttendanceItem& row, const auto& reward) {
                                           // The lowest untaken day is read when a row is filled,
                                           // so it has to be up to date before the list is
                                           // refreshed.
                                           row.Setup(mSeqAttendanceData, reward, mSeqAttendanceMinNum);
                                       });
}

void POPUP_Attendance::Begin() {
    PopupBase::Begin();
    if (!mAttendanceData) return;
    const DateTime now = HalvTime::REAL_TIME();
    const bool enable = mAttendanceData->IsEnable(now);
    for (const Ref<UIAttendanceReward>& cell : mUIAttendanceRewardList) {
        // With day 4 checked last and today open, cell 5 takes the touch and the focus, cells 1 to
        // 4 are marked and later ones stay plain. If today is closed, cell 5 is plain as well; if
        // all days are checked, no cell matches.
        if (enable && cell->AttendanceNum() == mAttendanceData->last_checked_num + 1) {
            cell->Setup(false, true);
            SetPlayFocus(true, cell);
        } else {
            cell->Setup(mAttendanceData->last_checked_num >= cell->AttendanceNum(), false);
        }
    }
    RefreshSeqAttendance();
}

// Shows one of three states: a full bar while today can be taken, the days to the reset once a
// fixed-day month is finished, or else the countdown for today. It reads the shared record afresh,
// so OnChecked can call it again after a check-in.
void POPUP_Attendance::CheckResetTimeProgress() {
    if (mAttendanceData->is_today_enabled) return ResetCountdown().ShowFull("POPUP_Attendance_NowTakeEnable");
    if (mAttendanceData->attendance_kind == eATTENDANCE_KIND::FixedDayMonth &&
        mAttendanceData->last_checked_num == mAttendanceData->max_checked_num) {
        mHasResetTime = false;
        mTimeProgress->Object().SetActive(false);
        mLeftInitDay->SetText("POPUP_Attendance_LeftTime_FixedDay",
                              {HalvTime::CalcDays(mAttendanceData->next_fixedday_reset_time, HalvTime::REAL_TIME())});
        return;
    }
    ResetCountdown().StartToday();
}

// Made anew for each use, so what must last from one frame to the next stays in the popup's
// fields.
EventPopupParts::Countdown POPUP_Attendance::ResetCountdown() {
    return {mHasResetTime,  mHasPrevResetTime,  mHasNextResetTime,
            *mTimeProgress, *mTimeProgressText, "POPUP_Attendance_AttendanceResetTime"};
}

void POPUP_Attendance::UpdateResetTime() {
    ResetCountdown().Draw();
}

void POPUP_Attendance::UpdateLeftInitDayText() {
    switch (mAttendanceData->attendance_kind) {
        case eATTENDANCE_KIND::FixedDayMonth:
            mLeftInitDay->SetText(
                "POPUP_Attendance_LeftTime_FixedDay",
                {HalvTime::CalcDays(mAttendanceData->next_fixedday_reset_time, HalvTime::REAL_TIME())});
            break;
        case eATTENDANCE_KIND::Continue:
            // The days still to check in: 28 in the period and 10 checked give 18. Kinds not
            // handled here leave the label unchanged.
            mLeftInitDay->SetText("POPUP_Attendance_LeftTime_Continue",
                                  {mAttendanceData->max_checked_num - mAttendanceData->last_checked_num});
            break;
        default: break;
    }
}

void POPUP_Attendance::OnLateUpdate() {
    // The popup closes itself when the countdown's tick returns true.
    if (ResetCountdown().Tick(tmpSeconds)) Close();
}

void POPUP_Attendance::SetPlayFocus(bool show, const Ref<UIAttendanceReward>& target) {
    // A running PlayFocus would go on starting clips after they are stopped below, or overlap with
    // a new run, so it ends first.
    StopRoutines("Focus");
    // Showing without a target counts as hiding.
    if (!show || !target) {
        for (const Ref<UISprite>& sprite : mFocusSprite) sprite->SetAlpha(0);
        for (const Ref<ClipPlayer>& anim : mFocusAnims) anim->Stop();
        return;
    }
    // The focus is a square 1.2 times as wide as the day's frame, so a frame 100 wide gives 120 by
    // 120, placed at the cell's reward.
    const int width = RoundToInt(static_cast<float>(target->m_Frame->Width()) * 1.2f);
    const Vector3 place = target->m_RewardParent->Position();
    for (const Ref<UISprite>& sprite : mFocusSprite) {
        sprite->SetDimensions(width, width);
        sprite->Object().SetPosition(place);
        sprite->SetAlpha(1);
    }
    StartRoutine(PlayFocus(), "Focus");
}

Routine POPUP_Attendance::PlayFocus() {
    // Walks a copy, because the routine sleeps between clips and the member list may be replaced
    // meanwhile.
    for (const Ref<ClipPlayer>& anim : List<Ref<ClipPlayer>>(mFocusAnims)) {
        if (!anim) continue;
        anim->Play();
        // Each clip starts when half of the one before has played: after a clip of 2 seconds, the
        // next begins 1 second in.
        co_await WaitSeconds(anim->Length() * 0.5f);
    }
}

// Called by a cell once its reward display is over.
void POPUP_Attendance::OnChecked() {
    SetPlayFocus(false);
    CheckResetTimeProgress();
    // The day just taken counts in the days left at once, as it does when the popup opens again.
    if (!mAttendanceData->use_reset_progress) UpdateLeftInitDayText();
    // Makes Close report `kYes` to the opener.
    mIsTaked = true;
    if (!mSeqAttendanceData) return;
    // The rows are drawn again for the current `seq_num`. The lowest untaken day needs no new
    // search, as it depends on `take_num` and not on the days reached.
    m_SeqScroll->Refresh();
    m_SeqInfoText->SetText("POPUP_Attendance_SeqAttendanceInfo", {mSeqAttendanceData->seq_num});
}

// An account without a sequence has nothing to draw here.
void POPUP_Attendance::RefreshSeqAttendance() {
    if (!mSeqAttendanceData) return;
    // Starts above any real day so that the search finds the lowest untaken one. With day 3 taken
    // and rewards at 3, 5 and 7, it ends at 5 with index 1. If all are taken it keeps this value,
    // which gives no row the focus, and the list goes to its first row.
    mSeqAttendanceMinNum = kNoSeqMinNum;
    int focus_index = 0;
    for (int i = 0; i < mSeqAttendanceData->reward_list.Count(); ++i) {
        const auto& reward = mSeqAttendanceData->reward_list[i];
        if (!reward || reward->attendance_num <= mSeqAttendanceData->take_num) continue;
        if (reward->attendance_num < mSeqAttendanceMinNum) {
            mSeqAttendanceMinNum = reward->attendance_num;
            focus_index = i;
        }
    }
    // Refreshed after the search, since the rows receive its result as they are filled.
    m_SeqScroll->Refresh();
    m_SeqScroll->UpdateHeadIndexMoveOnCenter(focus_index, true);
}

void POPUP_Attendance::OnSeqAttendanceHelpClicked() {
    Sound(eSoundPreload::UI_ToolTip);
    TooltipManager::Instance().ShowHelpTooltip(GlobalData::GetLocalizeText("POPUP_Attendance_SeqAttendanceHelp"));
}

void POPUP_Attendance::Close() {
    // The result is set before the base closes the popup, and says whether a day was checked in
    // while it was open.
    if (GetProperty()) GetProperty()->SetCallbackBtnID(mIsTaked ? kYes : kNo);
    PopupBase::Close();
}

void POPUP_Attendance::HandleBackKeyClicked() {
    // Goes through the same Close, so the opener gets the right result here too.
    Close();
}

void POPUP_Attendance::UnInit() {
    for (const Ref<UIAttendanceReward>& cell : mUIAttendanceRewardList) {
        if (cell) cell->UnInit();
    }
    mUIAttendanceRewardList.Clear();
    mAttendanceData = nullptr;
    // The sequence data is cleared only after this test, which uses it to tell whether there is a
    // sequence list; the plain layout has none.
    if (mSeqAttendanceData) m_SeqScroll->ItemDestroy();
    mSeqAttendanceData = nullptr;
    PopupBase::UnInit();
}

}  // namespace zqd
