#pragma once

#include <string>

#include "base/shared.h"
#include "ui/widgets/ui_base.h"

namespace zqd {

class ClickArea;
class UIIcon;
class UILabel;
class UIWidget;
class UseItemInfo;

// An item for battle with its count. A long press shows the skill that it casts.
class UI_UseItem : public UIBase {
    ZQD_COMPONENT(UI_UseItem, UIBase);

public:
    void ClickEnable(bool enable, Delegate<void(Ref<UIBase>)> clicked) override;
    void SetShow(bool show) override;

    // Without a row it keeps what it shows.
    void Setup(int useitem_idn, int count);
    void Setup(const Shared<UseItemInfo>& info, int count);
    void Setup(int idn, const std::string& icon_id, int count);
    void SetupEmpty();
    void UpdateCount(int count);
    void CountRandom();
    void CountHide();

    int Idn() const { return mIdn; }

    Ref<UIWidget> m_RootWidget;
    Ref<UIIcon> m_UseItemIcon;
    Ref<ClickArea> m_Collider;
    Ref<UILabel> m_Count;
    Ref<UIWidget> m_IMGGroup;

private:
    void OnClick();
    void Tooltip_Draw(bool show);

    int mIdn = 0;
    Delegate<void(Ref<UIBase>)> mOnClickedCallback;
};

}  // namespace zqd
