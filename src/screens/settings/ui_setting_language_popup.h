#pragma once

#include "engine/scene/scene_object.h"

namespace zqd {

class UIPanel;
class UIScrollView;
class UISettingInfo;
class UISettingLanguage;
class UIWidget;

// The list of the languages that the server offers, opened from the account page. A touch beside it closes it.
class UISettingLanguagePopup : public Component {
    ZQD_COMPONENT(UISettingLanguagePopup, Component);

public:
    void Init(const Ref<UISettingInfo>& setting_info);
    void SetShow(bool show);
    void OnSideClicked();

    bool IsShown() const;
    const List<Ref<UISettingLanguage>>& LanguageList() const { return mLanguageList; }

    Ref<UIPanel> m_Panel;
    Ref<UIWidget> m_LanguagePopRoot;
    Ref<UIWidget> m_BackCollider;
    Ref<UIWidget> m_Scroller;
    Ref<UIScrollView> m_Scroll;
    Ref<UIWidget> m_Grid;
    Ref<UISettingLanguage> m_LanuageTemplate;
    // The height of one row.
    int m_CellHeight = 72;

private:
    List<Ref<UISettingLanguage>> mLanguageList;
};

}  // namespace zqd
