#pragma once

#include <functional>
#include <optional>
#include <string>

#include "client/network_handler.h"
#include "ui/anim/frame_numeric.h"
#include "ui/framework/popup_base.h"
#include "ui/requests/popup_property.h"

namespace zqd {

class LocalizeText;
class UIProgressBar;

// A text and a bar, shown while a server lets the player in.
class POPUP_Progress : public PopupBase {
    ZQD_COMPONENT(POPUP_Progress, PopupBase);

public:
    // `closed` gets the id given to `CloseAdvance`, or else 1.
    static void OpenPopup(float block_alpha, delegatePopupCreatedCallback created, delegatePopupCallback closed,
                          ValueList params = {});

    void Init(int addedPanelDepth, const Shared<PopupProperty>& property) override;
    void UnInit() override;

    void ShowProgress(const std::string& text_or_key, float begin_value, float end_value, float duration);
    // Fills the bar, and closes after the wait.
    void CloseAdvance(int btn_id, float wait_seconds);
    // The progress waits for the reply of a request just asked. A request that went out on a game connection that
    // dropped is never answered, and the sign-in that follows ends its wait: the progress is then given up, closed
    // with the id -1, rather than taking every touch for good. The reply's handler ends the watch as it moves the
    // progress on or closes it, or else by `ReplyCame`.
    template <class Reply>
    void AwaitReply() {
        mAwaited = [] { return NetworkHandler::Instance().IsAwaited_G2C<Reply>(); };
    }
    void ReplyCame() { mAwaited = nullptr; }

private:
    void OnLateUpdate() override;
    Routine CloseAfter(float seconds);

    Ref<UIProgressBar> m_Progress;
    Ref<LocalizeText> m_Text;
    std::optional<FrameNumericFloat> mNumFloat;
    std::function<bool()> mAwaited;
};

}  // namespace zqd
