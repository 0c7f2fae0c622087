#pragma once

#include "base/shared.h"
#include "ui/widgets/ui_base.h"

namespace zqd {

class ClickArea;
class EquipmentSetInfo;
class UIIcon;
class UIWidget;

// The emblem of an equipment set. A long press shows the set's bonuses.
class UI_EquipSet : public UIBase {
    ZQD_COMPONENT(UI_EquipSet, UIBase);

public:
    void Uninit() override;
    // Only switches the area that takes the long press; the set has no click.
    void ClickEnable(bool enable, Delegate<void(Ref<UIBase>)> clicked) override;
    void SetShow(bool show) override;
    void Setup(const Shared<EquipmentSetInfo>& info);

    Ref<UIWidget> m_RootWidget;
    Ref<ClickArea> m_Collider;
    Ref<UIIcon> m_Frame;
    Ref<UIIcon> m_Icon;

private:
    void Tooltip_Draw(bool show);

    Delegate<void(Ref<UIBase>)> mOnClickedCallback;
    Shared<EquipmentSetInfo> mSetInfo;
};

}  // namespace zqd
