#pragma once

#include <string>

#include "ui/framework/popup_base.h"
#include "ui/requests/popup_property.h"

namespace zqd {

// A text and a bar, shown while a server lets the player in.
class POPUP_Progress : public PopupBase {
public:
    static void OpenPopup(float block_alpha, delegatePopupCreatedCallback created, delegatePopupCallback closed);

    void ShowProgress(const std::string& text_or_key, float begin_value, float end_value, float duration);
    void CloseAdvance(int btn_id, float wait_seconds);
};

}  // namespace zqd
