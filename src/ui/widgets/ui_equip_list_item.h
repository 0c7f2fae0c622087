#pragma once

#include "engine/scene/component.h"
#include "ui/framework/pooled_ui.h"

namespace zqd {

class UI_Equip;

// A row of an equipment list, which makes its equipment icon when the list makes the row. The row takes the clicks.
class UIEquipListItem : public Component {
    ZQD_COMPONENT(UIEquipListItem, Component);

public:
    virtual void Init();
    virtual void UnInit();
    // Without a table row the icon keeps what it shows.
    virtual void Setup(int equipment_idn);
    // Without a table row the icon shows "Invalid".
    virtual void Setup(int equipment_idn, uint8_t upgrade);

    Ref<UI_Equip> EquipUI() const { return mEquip.Get(); }
    // 0 while there is no icon.
    int EquipIDN() const;

    int m_AddWidgetDepth = 0;
    // -1 raises the labels like the other widgets.
    int m_ForcedLabelDepth = -1;

protected:
    PooledUI<UI_Equip> mEquip;
};

}  // namespace zqd
