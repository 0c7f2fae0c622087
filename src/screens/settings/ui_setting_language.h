#pragma once

#include "base/shared.h"
#include "engine/scene/scene_object.h"

namespace zqd {

struct CS_LocalizeConfig;
class UIIcon;
class UILabel;
class UISettingInfo;
class UISprite;
class UIWidget;

// One language of the list on the account page: its icon, name and second name, and a mark for the current one.
class UISettingLanguage : public Component {
    ZQD_COMPONENT(UISettingLanguage, Component);

public:
    void Init(const Ref<UISettingInfo>& setting_info, const Shared<CS_LocalizeConfig>& config);
    void OnClick();
    void SetSelected();
    void UnSelected();

    const Shared<CS_LocalizeConfig>& LocalizeConfig() const { return mLocalizeConfig; }

    Ref<UIWidget> m_LanguageNameTable;
    Ref<UIIcon> m_LanguageIcon;
    Ref<UILabel> m_LanguageName;
    Ref<UILabel> m_AliasText;
    Ref<UISprite> m_Selected;

private:
    Ref<UISettingInfo> mSettingInfo;
    Shared<CS_LocalizeConfig> mLocalizeConfig;
};

}  // namespace zqd
