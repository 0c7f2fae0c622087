#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

#include "base/delegate.h"
#include "base/enum.h"
#include "base/shared.h"

namespace zqd {

// Reads subtitles in the SubRip text form.
class QJX_SRTReader {
public:
    // One cue. Times are in seconds.
    struct SRTData {
        int Number = 0;
        std::string Text;
        float BeginTime = 0.0f;
        std::string BeginTimeText;
        float EndTime = 0.0f;
        std::string EndTimeText;

        std::string ToString() const;
    };

    // Shows the cues one at a time, in reading order, as the play time passes them.
    class SRTHandler {
    public:
        ZQD_NESTED_ENUM(eApplyType, int32_t, Begin, End);
        using delOnApplyText = Delegate<void(const std::string& text, eApplyType apply_type)>;

        SRTHandler(std::deque<SRTData> data_list, delOnApplyText apply_callback);

        void CheckSubtitle(float play_time);

    private:
        std::deque<SRTData> mDataList;
        std::optional<SRTData> mCurrData;
        delOnApplyText mApplyCallback;
    };

    // None for a text without a cue, and, after a warning, for one with an unreadable time.
    static Shared<SRTHandler> Load(std::string_view full_text, SRTHandler::delOnApplyText apply_callback);
};

}  // namespace zqd
