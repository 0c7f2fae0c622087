#pragma once

#include "engine/scene/component.h"

namespace zqd {

class UIIcon;
class UILabel;

// The patch test scene: three icons set up from fixed ids, each with its sprite's name, and the patch download.
class PatchTest : public Component {
    ZQD_COMPONENT(PatchTest, Component);

public:
    void OnDefaultClicked() {}
    void OnNewDownloadClicked();

    Ref<UIIcon> m_EquipIcon;
    Ref<UIIcon> m_SkillIcon;
    Ref<UIIcon> m_UIIcon;
    Ref<UILabel> m_EquipIconText;
    Ref<UILabel> m_SkillIconText;
    Ref<UILabel> m_UIIconText;

protected:
    void OnStart() override;
};

}  // namespace zqd
