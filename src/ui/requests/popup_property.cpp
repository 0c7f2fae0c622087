#include "ui/requests/popup_property.h"

namespace zqd {

delegatePopupCallback::delegatePopupCallback(Delegate<void(int)> callback) {
    if (!callback) return;
    const Lifetime owner = callback.Owner() ? callback.Owner()->GetLifetime() : Lifetime();
    *this = Make(owner, {}, [callback](Trackable*, int button, const ValueList&) { callback(button); });
}

delegatePopupCallback::delegatePopupCallback(Action callback) {
    if (!callback) return;
    const Lifetime owner = callback.Owner() ? callback.Owner()->GetLifetime() : Lifetime();
    *this = Make(owner, {}, [callback](Trackable*, int, const ValueList&) { callback(); });
}

void PopupProperty::ExecuteCallback() {
    if (!m_Callback) return;
    // A copy, since the callback may fill this request anew.
    m_Callback(mCallbackBtnID, ValueList(m_CallbackParams));
    mCallbackBtnID = kNoChoice;
}

}  // namespace zqd
