#pragma once

#include "base/delegate.h"
#include "base/routine.h"
#include "ui/widgets/ui_base.h"

namespace zqd {

class LocalizeText;
class UILabel;

// What the desktop shows in place of a full-screen video: the film's title on a dark screen, the subtitle lines that
// the player is given, and a skip button. It runs for the video's length and tells when it is over.
class UIVideoPlaceholder : public UIBase {
    ZQD_COMPONENT(UIVideoPlaceholder, UIBase);

public:
    using Finished = Delegate<void(bool skipped)>;

    // None where there is no screen to show it on; the caller then finishes at once.
    static Ref<UIVideoPlaceholder> Show(const std::string& video, float seconds, Finished finished);
    static Ref<UIVideoPlaceholder> Current();

    void SetSubtitle(const std::string& text);
    void OnSkipClicked();

    Ref<LocalizeText> m_Title;
    Ref<UILabel> m_Subtitle;

private:
    Routine Run(float seconds);
    void Finish(bool skipped);

    Finished mFinished;
};

}  // namespace zqd
