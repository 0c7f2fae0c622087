// The round clock: which span of the season, the round or the day's windows describes now, whether play is possible,
// when the page must be made anew for a new span, and what the time bars show.

#include <algorithm>

#include "engine/toolkit/controls/ui_progress_bar.h"
#include "net/packets/arena_lab.h"
#include "screens/pvp/arena_lab/page_arena_lab.h"
#include "screens/pvp/arena_lab/ui_page_arena_lab_step.h"
#include "system/halv_time.h"
#include "system/localize_text.h"
#include "ui/anim/sound_manager.h"

namespace zqd {

namespace {

PlayerArenaData& Lab() {
    return PlayerArenaData::Instance();
}

// What one time bar shows: a text key, the time left and the whole length. A span with only a key
// has zero left and total, and SetupTimeInfoProgressBar then shows the text without a countdown.
struct Span {
    std::string key;
    TimeSpan left;
    TimeSpan total;
    // Set when there is no round to count down to; the bar is then drawn empty, not full.
    bool finished = false;
};

// The share of the span that has run; a span of no length counts as run.
float Elapsed(const Span& span) {
    const double total = span.total.TotalSeconds();
    // The negated test also catches a negative total, so the division below has a positive
    // divisor.
    if (!(total > 0)) return 1;
    // With 900 s left of 3600 s this gives 1 - 0.25 = 0.75. The clamp holds the bar at 1 when the
    // target time has passed and left is negative, and at 0 when left exceeds total.
    return static_cast<float>(std::clamp(1.0 - span.left.TotalSeconds() / total, 0.0, 1.0));
}

// Before the finish the bar runs from season start to finish; after it, from the finish to the
// next season's start. MinValue marks an unknown next season.
Span SeasonSpan(const CS_ArenaLabSeasonData& season, DateTime now) {
    if (now < season.finish_time) {
        return {"PAGE_ArenaLab_LeftSeasonTime", season.finish_time - now, season.finish_time - season.start_time};
    }
    // Without a known next season there is nothing to count down to.
    if (season.next_season_start_time == DateTime::MinValue()) return {"PAGE_ArenaLab_TimeCheck_SeasonFinished"};
    // A season that finished on day 10 with the next one on day 12 gives, on day 11, one day left
    // of two: a half-full bar.
    return {"PAGE_ArenaLab_LeftNextSeasonTime", season.next_season_start_time - now,
            season.next_season_start_time - season.finish_time};
}

Span RoundSpan(const Shared<CS_ArenaLabRoundData>& round, DateTime now) {
    if (!round) return {"PAGE_ArenaLab_TimeCheck_RoundFinished", {}, {}, true};
    if (now < round->end_time) {
        return {"PAGE_ArenaLab_LeftRoundTime", round->end_time - now, round->end_time - round->begin_time};
    }
    // MaxValue stands for no next round, so only an earlier time can be counted down to.
    if (round->next_begin_time < DateTime::MaxValue()) {
        return {"PAGE_ArenaLab_LeftNextRoundTime", round->next_begin_time - now,
                round->next_begin_time - round->end_time};
    }
    return {"PAGE_ArenaLab_TimeCheck_RoundFinished", {}, {}, true};
}

// Counts to the end of the open window, or, while closed, to the end of the wait. IsRoundOpen
// fills the four times, and MinValue in them means that there is no such limit.
Span RoundOpenSpan(const Shared<CS_ArenaLabRoundData>& round, DateTime now) {
    if (!round) return {"PAGE_ArenaLab_TimeCheck_RoundFinished", {}, {}, true};
    DateTime wait_begin, wait_end, open_begin, open_end;
    if (round->IsRoundOpen(now, wait_begin, wait_end, open_begin, open_end) && open_end != DateTime::MinValue())
        return {"PAGE_ArenaLab_LeftRoundOpenTime", open_end - now, open_end - open_begin};
    // With neither an open window's end nor a wait to show, the round's own span is the limit that
    // matters.
    if (wait_end == DateTime::MinValue()) return RoundSpan(round, now);
    return {"PAGE_ArenaLab_LeftNextRoundOpenTime", wait_end - now, wait_end - wait_begin};
}

}  // namespace

// Works out the boundaries that GetRoundTimeState compares with the clock: the end of the current
// span, the start of the next one, and mRefreshTime, the moment when these values go out of date.
// The season is judged first, then the round, then the day's window, each narrowing the one
// before.
void PAGE_ArenaLab::RefreshTime() {
    mCheckRoundTime = false;
    mTimeCheckType = eTimeCheckType::Season;
    // MaxValue means unknown here. GetRoundTimeState tests for it, so a value left over from an
    // earlier span would be taken for a real boundary.
    mCurrentBeginTime = mCurrentEndTime = mNextBeginTime = mRefreshTime = DateTime::MaxValue();
    const auto& season = Lab().ArenaLab_season_data();
    if (!season) return;
    const DateTime now = HalvTime::REAL_TIME();
    mCheckRoundTime = true;
    mCurrentBeginTime = season->start_time;
    mCurrentEndTime = mRefreshTime = season->finish_time;
    if (season->finish_time <= now) {
        if (season->next_season_start_time == DateTime::MinValue()) {
            // No later boundary is known, so there is nothing left to watch for.
            mCheckRoundTime = false;
            return;
        }
        // The season data held here is already out of date, so no boundaries are derived from it.
        if (season->next_season_start_time <= now) return ProcessNewRoundStart();
        mNextBeginTime = mRefreshTime = season->next_season_start_time;
        return;
    }
    // Without a round the season's own boundaries, set above, stay in force.
    const auto& round = Lab().ArenaLab_round_data();
    if (!round) return;
    mTimeCheckType = eTimeCheckType::Round;
    if (round->end_time <= now) {
        mCurrentEndTime = mRefreshTime = round->end_time;
        mNextBeginTime = round->next_begin_time;
        // As with the season, an unknown next round ends the watch.
        if (round->next_begin_time == DateTime::MaxValue()) mCheckRoundTime = false;
        return;
    }
    mCurrentBeginTime = round->begin_time;
    mCurrentEndTime = mRefreshTime = round->end_time;
    DateTime wait_begin, wait_end, open_begin, open_end;
    if (!round->IsRoundOpen(now, wait_begin, wait_end, open_begin, open_end)) {
        // The wait is treated as the gap between two spans. With a wait from 14:00 to 18:00, the
        // current span ended at 14:00 and the next begins at 18:00, so at 15:00 GetRoundTimeState
        // answers RoundOpenWait.
        mTimeCheckType = eTimeCheckType::RoundOpen;
        mCurrentEndTime = wait_begin;
        mNextBeginTime = mRefreshTime = wait_end;
    } else if (open_end != DateTime::MinValue()) {
        // Open, but only until the window closes; the boundaries must be worked out again then.
        // With no window end, the round's end set above remains.
        mRefreshTime = open_end;
    }
    // A window that lasts past the round's end must not hide the end.
    if (mRefreshTime > round->end_time) mRefreshTime = round->end_time;
}

PAGE_ArenaLab::eTimeCheckResult PAGE_ArenaLab::GetRoundTimeState() {
    const DateTime now = HalvTime::REAL_TIME();
    // The state is worked out at most once a second; calls in between get the last answer, which
    // may be up to a second old.
    if (now < mNextRoundStateUpdateTime) return mTimeCheckResult;
    eTimeCheckResult result = eTimeCheckResult::Normal;
    const bool end_known = mCurrentEndTime != DateTime::MaxValue();
    const bool next_known = mNextBeginTime != DateTime::MaxValue();
    if (end_known && now < mCurrentEndTime) {
        // The current span still runs, whichever type it is.
        result = eTimeCheckResult::Normal;
    } else if (next_known && now < mNextBeginTime) {
        // In the gap between two spans, the type set by RefreshTime tells which kind of span is
        // being waited for.
        switch (mTimeCheckType) {
            case eTimeCheckType::RoundOpen: result = eTimeCheckResult::RoundOpenWait; break;
            case eTimeCheckType::Round: result = eTimeCheckResult::RoundFinished; break;
            default: result = eTimeCheckResult::SeasonFinished; break;
        }
    } else if (next_known && mNextBeginTime == mCurrentEndTime) {
        if (mTimeCheckType == eTimeCheckType::Round) result = eTimeCheckResult::RoundFinished;
        if (mTimeCheckType == eTimeCheckType::Season) result = eTimeCheckResult::SeasonFinished;
    } else {
        // Also reached when no season is loaded, because both times are then MaxValue.
        result = eTimeCheckResult::SeasonFinished;
    }
    mTimeCheckResult = result;
    mNextRoundStateUpdateTime = now.AddSeconds(1);
    return result;
}

void PAGE_ArenaLab::ProcessNewRoundStart() {
    Lab().OnArenaPortalSelected(ePORTAL_CONTENS::ArenaLab, true);
}

void PAGE_ArenaLab::SetupTimeInfoProgressBar(const Ref<UIProgressBar>& bar, const Ref<LocalizeText>& text) {
    if (!bar || !text) return;
    const auto& season = Lab().ArenaLab_season_data();
    if (!season) {
        bar->SetValue(1);
        text->SetText(TimeCheckKey(eTimeCheckResult::SeasonFinished));
        return;
    }
    const DateTime now = HalvTime::REAL_TIME();
    // The step chooses which span its bar shows. This is separate from mTimeCheckType, which
    // serves the check whether play is possible.
    const eTimeCheckType type =
        mCurrentProcessStep ? mCurrentProcessStep->CurrentShowTimeInfo() : eTimeCheckType::Season;
    const auto& round = Lab().ArenaLab_round_data();
    Span span;
    switch (type) {
        case eTimeCheckType::Season: span = SeasonSpan(*season, now); break;
        case eTimeCheckType::Round: span = RoundSpan(round, now); break;
        default: span = RoundOpenSpan(round, now); break;
    }
    if (span.finished) {
        bar->SetValue(0);
        text->SetText(span.key);
    } else if (span.total == TimeSpan() && span.left == TimeSpan()) {
        bar->SetValue(1);
        text->SetText(span.key);
    } else {
        bar->SetValue(Elapsed(span));
        text->SetText(span.key, {HalvTime::Parser(span.left, false)});
    }
    // Kept so that the previous and next buttons can redraw the same pair; until the first setup
    // both are null and the check at the top returns.
    mLastUpdatedTimeProgoressBar = bar;
    mLastUpdatedTimeProgressText = text;
}

void PAGE_ArenaLab::OnClickedPrevTimeInfoType() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
    if (!mCurrentProcessStep) return;
    // The step must move first, since the redraw below asks it for the span to show.
    mCurrentProcessStep->OnPrevTimeInfo();
    SetupTimeInfoProgressBar(mLastUpdatedTimeProgoressBar, mLastUpdatedTimeProgressText);
}

void PAGE_ArenaLab::OnClickedNextTimeInfoType() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
    if (!mCurrentProcessStep) return;
    // Same order as for the previous button: move, then redraw.
    mCurrentProcessStep->OnNextTimeInfo();
    SetupTimeInfoProgressBar(mLastUpdatedTimeProgoressBar, mLastUpdatedTimeProgressText);
}

}  // namespace zqd
