#include "ui/requests/popup_property.h"

namespace zqd {

void PopupProperty::ExecuteCallback() {
    if (!m_Callback) return;
    // A copy, since the callback may fill this request anew.
    m_Callback(mCallbackBtnID, ValueList(m_CallbackParams));
    mCallbackBtnID = kNoChoice;
}

}  // namespace zqd
