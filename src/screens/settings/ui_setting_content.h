#pragma once

#include "engine/scene/scene_object.h"

namespace zqd {

class POPUP_Setting;
class UIScrollView;
class UIWidget;

// What the three pages of the settings have in common: set-up, showing and storing their values.
class UISettingContent : public Component {
    ZQD_COMPONENT(UISettingContent, Component);

public:
    virtual void Init(const Ref<POPUP_Setting>& popup) { mPopup = popup; }
    virtual void UnInit() {}
    virtual void Show(bool is_show);
    // Writes the page's values into the settings; the popup ignores the answer.
    virtual bool DoSave() { return false; }

    // The page root whose alpha shows or hides the page; may be absent.
    Ref<UIWidget> m_Content;

protected:
    // A page whose rows scroll, once built: shown, its rows from the top and its bar; hidden, both.
    void ShowScrolled(const Ref<UIScrollView>& scroll, const Ref<UIWidget>& bar, bool is_show);

    Ref<POPUP_Setting> mPopup;
};

}  // namespace zqd
