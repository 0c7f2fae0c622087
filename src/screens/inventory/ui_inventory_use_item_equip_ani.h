#pragma once

#include "base/delegate.h"
#include "base/vector.h"
#include "engine/scene/component.h"
#include "ui/framework/pooled_ui.h"

namespace zqd {

class GameTweenContainer;
class UIWidget;
class UI_UseItem;

// A use item that flies into a bag slot, for the use-item tab and the battle bag popup.
class UIInventoryUseItemEquipUseItemAni : public Component {
    ZQD_COMPONENT(UIInventoryUseItemEquipUseItemAni, Component);

public:
    void Init();
    void UnInit();
    // A flight still under way is cut short, and its end action dropped.
    void Play(int useitem_idn, int count, Vector3 world_position, Action finished);

    Ref<UIWidget> m_UseItemParent;
    Ref<GameTweenContainer> m_Animation;

private:
    PooledUI<UI_UseItem> mUseItem;
    Action mAniEndCallback;
};

}  // namespace zqd
