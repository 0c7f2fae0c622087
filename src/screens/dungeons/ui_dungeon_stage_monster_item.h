#pragma once

#include "engine/scene/component.h"
#include "ui/framework/pooled_ui.h"

namespace zqd {

struct DungeonMonsterInfo;
class UI_CardMiddle;
class UIWidget;

// A monster of the map's stage panel, as a middle-sized card with the boss's mark.
class UIDungeonStageMonsterItem : public Component {
    ZQD_COMPONENT(UIDungeonStageMonsterItem, Component);

public:
    void Init();
    void UnInit();
    void Setup(const DungeonMonsterInfo& monster, bool boss);

    Ref<UI_CardMiddle> Card() const { return mCardMiddle.Get(); }

    Ref<SceneObject> m_CardParent;
    Ref<UIWidget> m_BossIcon;

private:
    PooledUI<UI_CardMiddle> mCardMiddle;
};

}  // namespace zqd
