#pragma once

#include "base/delegate.h"
#include "ui/widgets/ui_base.h"

namespace zqd {

class UIWidget;

// The base of each mode's panel in the result and defeat popups. The popup hands the panel its close; the panel closes
// when the player leaves, and the battle page then goes to the page that the panel named.
class BattleEndPanel : public UIBase {
    ZQD_COMPONENT(BattleEndPanel, UIBase);

public:
    // False while the panel presents: the back key then does nothing.
    bool BackKeyPossible() const { return mBackKeyPossible; }

    // The popup's close.
    Action m_OnCloseHandle;

protected:
    void InvokeClose() const;
    // Closes towards `page`, which the battle page loads once the popup is gone.
    void Leave(const char* page) const;
    // Fades the widget in over `seconds`; once it is in, the back key works.
    void FadeInForBackKey(const Ref<UIWidget>& widget, float seconds);
};

}  // namespace zqd
