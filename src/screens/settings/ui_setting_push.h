#pragma once

#include <string>

#include "net/packets/account_login_enums.h"
#include "screens/settings/ui_setting_content.h"

namespace zqd {

class UIGrid;
class UIScrollView;
class UISettingAddedChecker;
class UISettingCheckerGroup;
class UISprite;
class UIWidget;

// The notification page of the settings: a switch for each kind of notification that the server offers, two to a
// group. The choices are stored when the popup saves.
class UISettingPush : public UISettingContent {
    ZQD_COMPONENT(UISettingPush, UISettingContent);

public:
    void Init(const Ref<POPUP_Setting>& popup) override;
    void Show(bool is_show) override;
    bool DoSave() override;
    void OnClickedCallback(const Ref<UISettingAddedChecker>& row);
    // Shows the kinds' names in the new language.
    void OnLocalizeUpdate();

    Ref<UIScrollView> m_Scroll;
    Ref<UIWidget> m_ScrollBar;
    Ref<UIWidget> m_ScrollCollider;
    Ref<UIWidget> m_Grid;
    Ref<UISettingCheckerGroup> m_CheckGroupTemplate;

private:
    void SetUpContent();
    Ref<UISettingCheckerGroup> GroupAt(int number);
    static std::string KindText(eSettingNotificationFlag flag);

    eSettingNotificationFlag mCheckedNotifictionFlags{};
};

}  // namespace zqd
