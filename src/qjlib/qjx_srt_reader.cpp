/*
 * Turns subtitle text into a queue of cues and plays them against a clock. `Load` feeds trimmed
 * lines to a collector that moves between expecting a number, a time line and text, then gives the
 * finished cues to an `SRTHandler`. The owner calls `CheckSubtitle` with the current play time,
 * and the handler reports through its callback when a cue begins and ends. Cues are taken strictly
 * from the front and are not sorted.
 */
#include "qjlib/qjx_srt_reader.h"

#include <cmath>

#include "base/error.h"
#include "base/format.h"
#include "base/parse.h"
#include "base/text.h"
#include "core/debug.h"

namespace zqd {
namespace {

using SRTData = QJX_SRTReader::SRTData;

// "hours:minutes:seconds,fraction"; 0 for a text of another shape.
float ParseTime(std::string_view time_text) {
    const List<std::string> halves = Split(TrimmedView(time_text), ',');
    if (halves.Count() < 2) {
        return 0.0f;
    }
    const List<std::string> clock = Split(halves[0], ':');
    if (clock.Count() < 3) {
        return 0.0f;
    }
    const auto decimals = static_cast<float>(TrimmedView(halves[1]).size());
    // The number of digits sets the scale: "00:01:02,500" is 60 + 2 + 500/1000 = 62.5 seconds,
    // while ",5" adds 0.5 and ",050" adds 0.05.
    return Parse<float>(clock[0]) * 3600.0f + Parse<float>(clock[1]) * 60.0f + Parse<float>(clock[2]) +
           Parse<float>(halves[1]) / std::pow(10.0f, decimals);
}

// Takes the trimmed lines one by one and collects the cues.
class CueCollector {
public:
    void Add(std::string_view line) {
        switch (state_) {
            case eReadState::SRT_Number: return ReadNumber(line);
            case eReadState::SRT_Time: return ReadTimes(line);
            case eReadState::SRT_Text: return ReadText(line);
        }
    }

    std::deque<SRTData> Finish() {
        if (state_ == eReadState::SRT_Text) {
            // A text that ends without a blank line still has its last cue open; an empty line
            // closes it. The cues are moved out, so call this once, at the end.
            ReadText({});
        }
        return std::move(cues_);
    }

private:
    enum class eReadState { SRT_Number, SRT_Time, SRT_Text };

    void ReadNumber(std::string_view line) {
        if (line.empty()) {
            // Extra blank lines between cues are skipped without changing state.
            return;
        }
        // A line that is no number opens no cue, but the next line is still taken as the time
        // line.
        if (const std::optional<int> number = TryParse<int>(line)) {
            open_ = SRTData();
            open_->Number = *number;
        }
        state_ = eReadState::SRT_Time;
    }

    void ReadTimes(std::string_view line) {
        state_ = eReadState::SRT_Text;
        const List<std::string> times = Split(line, "-->");
        if (!open_ || times.Count() < 2) {
            open_.reset();
            return;
        }
        // The text keeps its spaces, such as the one before the arrow; `ParseTime` trims its own
        // view.
        open_->BeginTimeText = times[0];
        open_->BeginTime = ParseTime(times[0]);
        open_->EndTimeText = times[1];
        open_->EndTime = ParseTime(times[1]);
    }

    void ReadText(std::string_view line) {
        if (open_ && !line.empty()) {
            // Lines of one cue are joined with a line break, with none before the first.
            open_->Text.append(open_->Text.empty() ? "" : "\n").append(line);
            return;
        }
        if (open_) {
            // The exchange leaves no cue open, so lines that follow cannot be added to the
            // finished one. A cue without text is kept too.
            cues_.push_back(*std::exchange(open_, std::nullopt));
        }
        state_ = eReadState::SRT_Number;
    }

    eReadState state_ = eReadState::SRT_Number;
    // Holds a value from a readable number line until the cue is finished or its time line is
    // rejected.
    std::optional<SRTData> open_;
    std::deque<SRTData> cues_;
};

}  // namespace

std::string SRTData::ToString() const {
    return Format("[{0}] [{1}({2}) - {3}({4})] [{5}]", Number, BeginTimeText, BeginTime, EndTimeText, EndTime, Text);
}

QJX_SRTReader::SRTHandler::SRTHandler(std::deque<SRTData> data_list, delOnApplyText apply_callback)
    : mDataList(std::move(data_list)), mApplyCallback(std::move(apply_callback)) {}

void QJX_SRTReader::SRTHandler::CheckSubtitle(float play_time) {
    // Decided before a cue can end below, so one call begins at most one cue. When one ends, the
    // next waits for a later call even if its time has come. Played cues are gone from the queue,
    // so a play time that jumps back does not bring them again.
    const bool begins = !mCurrData && !mDataList.empty() && play_time >= mDataList.front().BeginTime;
    if (begins) {
        mCurrData = std::move(mDataList.front());
        mDataList.pop_front();
    }
    // Tested after the begin step, so a jump past a whole cue reports both. For a cue from 1 to 3
    // seconds, a first call at 5 sends Begin and then End.
    const bool ends = mCurrData && play_time >= mCurrData->EndTime;
    if (!begins && !ends) {
        return;
    }

    // The callback may drop this handler, so nothing of it is touched from the first call on.
    const std::string text = mCurrData->Text;
    const delOnApplyText apply = mApplyCallback;
    if (ends) {
        mCurrData.reset();
    }
    if (begins) {
        apply(text, eApplyType::Begin);
    }
    if (ends) {
        apply(text, eApplyType::End);
    }
}

Shared<QJX_SRTReader::SRTHandler> QJX_SRTReader::Load(std::string_view full_text,
                                                      SRTHandler::delOnApplyText apply_callback) {
    CueCollector collector;
    try {
        for (const std::string& line : SplitLines(WithoutByteOrderMark(full_text))) {
            collector.Add(TrimmedView(line));
        }
    } catch (const Error& failure) {
        // One unreadable time gives up the whole text, including the cues already collected.
        Debug::LogWarning(failure.what());
        return nullptr;
    }
    std::deque<SRTData> cues = collector.Finish();
    if (cues.empty()) {
        return nullptr;
    }
    return MakeShared<SRTHandler>(std::move(cues), std::move(apply_callback));
}

}  // namespace zqd
