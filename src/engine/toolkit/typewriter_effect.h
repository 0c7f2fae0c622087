#pragma once

#include <string_view>

#include "base/event.h"
#include "engine/scene/component.h"

namespace zqd {

// Shows the text of the label on its object letter by letter, in unscaled time. The label has its final size from the
// start, so no word jumps to the next line.
class TypewriterEffect : public Component {
    ZQD_COMPONENT(TypewriterEffect, Component);

public:
    // 0 or less shows a text in its first frame.
    void SetCharsPerSecond(int count) { chars_per_second_ = count; }

    // Gives the label a text and starts to type it.
    void Play(std::string_view text);
    // Starts again with the label's present text.
    void ResetToBeginning();
    // Shows the rest at once and reports the end. Nothing happens while it is not typing.
    void Finish();
    // Stops without a report, empties the label and drops the one-time callbacks.
    void Clear();
    bool IsActive() const { return typing_; }

    // The first fires at every end, the second at the next one only.
    Event<>& Finished() { return finished_; }
    Event<>& FinishedOnce() { return finished_once_; }

private:
    void OnUpdate() override;

    int chars_per_second_ = 20;
    float typed_ = 0;
    bool typing_ = false;
    Event<> finished_;
    Event<> finished_once_;
};

}  // namespace zqd
