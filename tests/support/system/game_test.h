#pragma once

#include <gmock/gmock.h>

#include <functional>
#include <string>

#include "base/date_time.h"
#include "system/localize_manager.h"
#include "tests/support/engine/ui_test.h"
#include "tests/support/temp_folder.h"

namespace zqd {

// The game's services without its shell: a documents folder of its own, the default edition, the sample tables, the
// English texts, an interface root, and a server clock that stands at `kStart` and moves only with the frames.
class GameTest : public UITest {
protected:
    // A Wednesday.
    static inline const DateTime kStart{2030, 5, 15, 12, 0, 0};

    GameTest();
    ~GameTest() override;

    static void SetServerTime(DateTime time);
    // Moves the server clock without running frames.
    static void AdvanceServerTime(TimeSpan span);
    // Adds or replaces a text of the loaded language.
    static void SetText(const std::string& key, const std::string& text);
    // Runs frames until the condition holds, as an answer from another process takes its time. Throws after
    // `kHangPatience`.
    static void PumpUntil(const std::function<bool()>& condition);

    TempFolder documents_;
    Ref<LocalizeManager> localize_;
};

}  // namespace zqd
