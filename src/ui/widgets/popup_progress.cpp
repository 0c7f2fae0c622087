#include "ui/widgets/popup_progress.h"

#include "base/log.h"

namespace zqd {

void POPUP_Progress::OpenPopup(float, delegatePopupCreatedCallback, delegatePopupCallback) {
    NotBuilt("progress popup");
}

void POPUP_Progress::ShowProgress(const std::string&, float, float, float) {
    NotBuilt("progress popup");
}

void POPUP_Progress::CloseAdvance(int, float) {
    NotBuilt("progress popup");
}

}  // namespace zqd
