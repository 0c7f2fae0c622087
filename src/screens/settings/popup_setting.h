#pragma once

#include <string>

#include "base/enum.h"
#include "ui/framework/popup_base.h"

namespace zqd {

class UISettingTab;

// The settings: a page of game options, one of the account and one of notifications. Closing it stores every page's
// values with at most one write of the settings file and tells the servers what changed.
class POPUP_Setting : public PopupBase {
    ZQD_COMPONENT(POPUP_Setting, PopupBase);

public:
    ZQD_NESTED_ENUM(eUI_SETTING_TAB, int32_t, Game, Information, Push);

    static void OpenPopup(delegatePopupCallback callback = {});

    void Init(int addedPanelDepth, const Shared<PopupProperty>& property) override;
    void UnInit() override;
    void Close() override;
    void Begin() override {}

    void OnClickedTab(eUI_SETTING_TAB tab_type);
    // Also run before the account page leaves for the title.
    void AllSave();

    List<Ref<UISettingTab>> m_Tabs;

private:
    Ref<UISettingTab> mNowShowTab;
    std::string mCurrLocalize;
};

}  // namespace zqd
