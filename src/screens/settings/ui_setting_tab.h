#pragma once

#include "engine/math/color.h"
#include "screens/settings/popup_setting.h"

namespace zqd {

class LocalizeText;
class UISettingContent;
class UISpriteMulti;

// One tab button of the settings and the page that it shows.
class UISettingTab : public Component {
    ZQD_COMPONENT(UISettingTab, Component);

public:
    void Init(const Ref<POPUP_Setting>& popup);
    void UnInit();
    void OnClick();
    void TabOn();
    void TabOff();

    POPUP_Setting::eUI_SETTING_TAB m_TabType{};
    // State 0 is off, 1 on.
    Ref<UISpriteMulti> m_BtnSprite;
    Ref<LocalizeText> m_TabName;
    Ref<UISettingContent> m_Content;

private:
    void SetOn(bool on);

    Ref<POPUP_Setting> mPopupSetting;
    // The caption's colour before any tab was chosen, which every tab that is not shown wears.
    Color mCaptionColor;
};

}  // namespace zqd
