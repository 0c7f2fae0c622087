#pragma once

#include <string>

#include "base/shared.h"
#include "qjlib/engine/qjx_component_pool.h"
#include "ui/framework/pooled_ui.h"
#include "ui/tooltips/tooltip_static_icon_property.h"

namespace zqd {

class EquipmentInfo;
class UI_Equip;
enum class eEQUIP_SOCKET_TYPE : uint8_t;

// The tooltip of a piece of equipment. A resource lists, as small icons that open their own tooltips, the
// equipment that can be made from it.
class Tooltip_Equipment : public TooltipStaticIconProperty {
public:
    using TooltipStaticIconProperty::Setup;
    void Setup(int equipment_idn, int upgrade, int expand_idn, const Ref<SceneObject>& icon_object,
               const Ref<UIWidget>& clicked_widget);
    bool CreateTooltip(Tooltip& host) override;
    void CreateIcon() override;
    void Unset() override;

    static std::string GetGradeName(const Shared<EquipmentInfo>& info);
    static std::string GetName(const Shared<EquipmentInfo>& info, int upgrade);
    static std::string GetName(int equipment_idn, int upgrade);
    // A negative expand id asks whether that one owned piece is there.
    static std::string GetHaveInfo(int equipment_idn, int expand_idn, int& count);
    static std::string GetHaveInfo(int equipment_idn, int expand_idn);
    static std::string GetDescription(const Shared<EquipmentInfo>& info, int upgrade, bool links);
    static std::string GetDescription(int equipment_idn, int upgrade);
    // What a resource adds in a socket of a weapon, an armour or an accessory.
    static std::string GetResourceDscription(const Shared<EquipmentInfo>& resource, eEQUIP_SOCKET_TYPE socket,
                                             int upgrade);
    static std::string EnableMakeItemString();
    static Ref<SceneObject> DelegateInitSubIconCallback(Ref<SceneObject> source);

private:
    void ShowMadeEquipment();

    int mUpgradeValue = 0;
    int mExpandIDN = 0;
    PooledUI<UI_Equip> mCreatedEquipIcon;
    // The pool's template, which goes with the frame that it lies in.
    PooledUI<UI_Equip> mTemplateEquipment;
    Shared<QJX_ComponentPool<UI_Equip>> mEquipmentPool;
    List<Ref<UI_Equip>> mUsingEquipmentList;
};

}  // namespace zqd
