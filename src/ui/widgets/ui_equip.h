#pragma once

#include <string>

#include "base/shared_list.h"
#include "base/vector.h"
#include "net/packets/fwd.h"
#include "ui/widgets/ui_base.h"

namespace zqd {

class ClickArea;
class EquipmentInfo;
class UIEquipJewel;
class UIIcon;
class UILabel;
class UISprite;
class UIWidget;

// A piece of equipment: its picture on its grade's colours, its count, its upgrade and its sockets. A long press
// shows its tooltip.
class UI_Equip : public UIBase {
    ZQD_COMPONENT(UI_Equip, UIBase);

public:
    using Resources = SharedList<Shared<CS_EquipmentResourceData>>;

    void Init() override;
    void ClickEnable(bool enable, Delegate<void(Ref<UIBase>)> clicked) override;
    void SetShow(bool show) override;

    // Without a table row the icon shows "Invalid".
    void Setup(int equipment_idn);
    void Setup(const std::string& equipment_id);
    void Setup(int equipment_idn, int count);
    void Setup(const Shared<EquipmentInfo>& info, int count = 1);
    void Setup(int idn, const std::string& icon_id, int grade, int jewel_slot, int count = 1);
    // An owned piece; nothing without its table row.
    void Setup(const Shared<CS_EquipmentExpandData>& data);
    void Setup(int idn, const std::string& icon_id, int grade, int jewel_slot, int count,
               const Shared<CS_EquipmentUpgradeData>& upgrade, const Resources& resources);
    void SetupEmpty();
    void SetupExpand(int expand_idn);
    void SetupExpandData(const Shared<CS_EquipmentExpandData>& data);

    void UpdateCount(int count);
    void CountRandom();
    void CountHide();
    void UpdateUpgrade(const Shared<CS_EquipmentUpgradeData>& upgrade);
    void UpdateUpgrade(int upgrade, float experience);
    void UpdateResource(const Resources& resources);
    void SetUpgradeIconPosition(Vector3 position);
    Vector3 GetUpgradeIconPosition() const;

    // With `from_tooltip` it opens over the tooltip that shows this icon.
    void DrawTooltip(bool from_tooltip);

    int EquipmentIDN() const { return mEquipmentIDN; }
    int ExpandIDN() const { return mExpandIDN; }
    // The battle shows only texts.
    void ShowTooltipTextOnly(bool text_only) { mShowTooltipTextOnly = text_only; }

    Ref<UISprite> m_BG;
    Ref<UIIcon> m_Item;
    Ref<UISprite> m_Frame;
    Ref<ClickArea> m_Collider;
    Ref<UILabel> m_Count;
    Ref<SceneObject> m_UpgradePosition;
    Ref<UISprite> m_UpgradeIcon;
    Ref<UILabel> m_UpgradeValue;
    Vector3 m_UpgradeIconDefaultPosition;
    Ref<UILabel> m_JPUpgradeText;
    Ref<UIWidget> m_RootWidget;
    Ref<UIWidget> m_IMGGroup;
    List<Ref<UIEquipJewel>> m_Jewels;

private:
    void OnClick();
    void Tooltip_Draw(bool show);
    void DrawTextTooltip(bool from_tooltip) const;

    Delegate<void(Ref<UIBase>)> mOnClickedCallback;
    int mEquipmentIDN = 0;
    int mExpandIDN = 0;
    bool mShowTooltipTextOnly = false;
    int mUpgradeValue = 0;
};

}  // namespace zqd
