/*
 * Fills the icon layout for one piece of equipment and builds the texts that describe it. Setup
 * stores the ids and the upgrade; CreateTooltip then looks up the table row, makes the icon, fills
 * the header and adds an extra part for a jewel or a resource. The text builders are static and
 * keep no state, so they also work without an open tooltip. Unset gives the small icons back to
 * their pool, which stays for the next resource.
 */
#include "ui/tooltips/tooltip_equipment.h"

#include "base/format.h"
#include "base/log.h"
#include "engine/toolkit/controls/ui_grid.h"
#include "engine/toolkit/ui_label.h"
#include "net/packets/card_data.h"
#include "player/player_card_data.h"
#include "player/player_equip_data.h"
#include "system/global_data.h"
#include "tables/equipment_info.h"
#include "ui/framework/prefab_manager.h"
#include "ui/tooltips/tooltip_static_icon.h"
#include "ui/ui_color.h"
#include "ui/widgets/ui_equip.h"

namespace zqd {

void Tooltip_Equipment::Setup(int equipment_idn, int upgrade, int expand_idn, const Ref<SceneObject>& icon_object,
                              const Ref<UIWidget>& clicked_widget) {
    TooltipStaticIconProperty::Setup(equipment_idn, icon_object, clicked_widget);
    mUpgradeValue = upgrade;
    mExpandIDN = expand_idn;
}

// Weapons, armour and accessories get the grade's description before the type, as in "[color]grade
// type[-]". Other sockets show the type alone, still in the colour of the grade. Without a row the
// text is empty.
std::string Tooltip_Equipment::GetGradeName(const Shared<EquipmentInfo>& info) {
    if (!info) return {};
    const std::string color = UIColor::GetUpperGradeColorText(info->Grade);
    const std::string type = PlayerEquipData::GetEquipmentType(info->SocketType);
    switch (info->SocketType) {
        case eEQUIP_SOCKET_TYPE::Weapon:
        case eEQUIP_SOCKET_TYPE::Armor:
        case eEQUIP_SOCKET_TYPE::Accessary:
            return Format("[{0}]{1} {2}[-]", color, PlayerEquipData::GetGradeDesc(info->Grade), type);
        default: return Format("[{0}]{1}[-]", color, type);
    }
}

std::string Tooltip_Equipment::GetName(const Shared<EquipmentInfo>& info, int upgrade) {
    if (!info) return {};
    return UIColor::GetColorizeEquipString(info->NameKey, info->Grade, upgrade, true);
}

std::string Tooltip_Equipment::GetName(int equipment_idn, int upgrade) {
    return GetName(EquipmentInfoManager::Instance().GetInfoByIntKey(equipment_idn), upgrade);
}

// An item that a hero wears is held on the hero's record, not among the loose ones, and is owned all the same.
std::string Tooltip_Equipment::GetHaveInfo(int equipment_idn, int expand_idn, int& count) {
    const PlayerEquipData& equipment = PlayerEquipData::Instance();
    const auto worn = [&] {
        return PlayerCardData::Instance().CardList().Exists(
            [&](const Shared<CS_CardData>& card) { return card && card->GetEquipmentExpandDataById(expand_idn); });
    };
    // A negative expand id gives 1 or 0 for that single piece: the loose pieces are searched
    // first, and the heroes' cards only if it is not among them. Any other value, 0 included,
    // counts what is owned of equipment_idn.
    count = expand_idn < 0 ? (equipment.FindExpandEquipData(expand_idn) || worn() ? 1 : 0)
                           : equipment.GetPossessionCount(equipment_idn);
    return GlobalData::GetLocalizeText("TOOLTIP_PossessionNum", count);
}

std::string Tooltip_Equipment::GetHaveInfo(int equipment_idn, int expand_idn) {
    int count = 0;
    return GetHaveInfo(equipment_idn, expand_idn, count);
}

// A missing row gives an empty text. The overload that takes an id comes through here with links
// turned off.
std::string Tooltip_Equipment::GetDescription(const Shared<EquipmentInfo>& info, int upgrade, bool links) {
    return info ? PlayerEquipData::GetAbilityDesc(*info, upgrade, links) : "";
}

std::string Tooltip_Equipment::GetDescription(int equipment_idn, int upgrade) {
    return GetDescription(EquipmentInfoManager::Instance().GetInfoByIntKey(equipment_idn), upgrade, false);
}

std::string Tooltip_Equipment::GetResourceDscription(const Shared<EquipmentInfo>& resource, eEQUIP_SOCKET_TYPE socket,
                                                     int upgrade) {
    if (!resource) return "invalid";
    const auto ability = resource->GetAbilityBySocket(socket);
    // Callers pass only sockets that the resource has an ability for.
    if (!ability) return "";
    // The function picks the text and the socket and upgrade pick the number, so one resource can
    // read differently in a weapon and in an armour.
    const float value = resource->GetFunctionValueBySocket(ability->Function, socket, upgrade);
    return GlobalData::GetLocalizeText(Format("TBL_ActFunction_Resource_{0}", ability->Function), value);
}

std::string Tooltip_Equipment::EnableMakeItemString() {
    // The colour goes in as an argument, so the localized text itself decides where it is used.
    return GlobalData::GetLocalizeText("Tooltip_EnableMakeItem",
                                       UIColor::GetPresetColorString(UIColor::eCOLOR_PRE_SET::Green));
}

// The pool calls this to make another icon: a copy of the template under the template's own
// parent.
Ref<SceneObject> Tooltip_Equipment::DelegateInitSubIconCallback(Ref<SceneObject> source) {
    return source->Clone(source->Parent());
}

// Makes an equipment icon only if mIconObject is still empty after the base has run. The icon
// takes no clicks, as the tooltip of this piece is already open.
void Tooltip_Equipment::CreateIcon() {
    TooltipStaticIconProperty::CreateIcon();
    if (mIconObject) return;
    const Ref<SceneObject> box = &IconFrame()->m_IconParents->Object();
    mCreatedEquipIcon = PrefabManager::Instance().TakeUI<UI_Equip>(box);
    if (!mCreatedEquipIcon) return;
    mCreatedEquipIcon->AddWidgetsDepth(10, 50);
    mCreatedEquipIcon->ClickEnable(false, nullptr);
    mCreatedEquipIcon->Setup(mIDN);
}

bool Tooltip_Equipment::CreateTooltip(Tooltip& host) {
    if (!TooltipStaticIconProperty::CreateTooltip(host)) return false;
    const Shared<EquipmentInfo> info = EquipmentInfoManager::Instance().GetInfoByIntKey(mIDN);
    // Everything below reads the row, so an unknown id ends here. On false the manager closes the
    // host.
    if (!info) {
        LogError(Format("dont find EquipmentInfo info : {0}", mIDN));
        return false;
    }
    CreateIcon();
    FillHeader(GetGradeName(info), GetName(info, mUpgradeValue), GetHaveInfo(mIDN, mExpandIDN),
               PlayerEquipData::GetAbilityDesc(*info, mUpgradeValue, false));
    Tooltip_StaticIcon& frame = *IconFrame();
    if (info->SocketType == eEQUIP_SOCKET_TYPE::Jewel) {
        // It keeps its top left pivot: the frame places it by its top edge, so a pivot at the middle of its left
        // edge would lay half of it over the description.
        frame.m_SubDescription->SetText(UIColor::GetColorizePreSetString(
            GlobalData::GetLocalizeText("TOOLTIP_JewelDescription"), UIColor::eCOLOR_PRE_SET::BeigeStrong));
    }
    // A resource gets the list of what it can make, in addition to the header above.
    if (info->SocketType == eEQUIP_SOCKET_TYPE::Resource) ShowMadeEquipment();
    return true;
}

// Shows one small icon for each piece that can be made from mIDN. The icons come from a pool that
// is built on first use, and mUsingEquipmentList remembers them so that Unset can give them back.
void Tooltip_Equipment::ShowMadeEquipment() {
    Tooltip_StaticIcon& frame = *IconFrame();
    frame.m_SubIconDescription->SetText(EnableMakeItemString());
    const Ref<SceneObject> grid = &frame.m_SubIconGrid->Object();
    // This property outlives the hosts: its pool's template lies in the host where it was made, and when that host is
    // gone the pool has nothing to copy from and is made again here.
    if (!mTemplateEquipment) mEquipmentPool = nullptr;
    if (!mEquipmentPool) {
        mTemplateEquipment = PrefabManager::Instance().TakeUI<UI_Equip>(grid);
        if (!mTemplateEquipment) return;
        mTemplateEquipment->AddWidgetsDepth(10, 50);
        mTemplateEquipment->ClickEnable(false, nullptr);
        // The template is there to be copied and stays hidden, which is why each icon from the
        // pool is switched on below.
        mTemplateEquipment->Object().SetActive(false);
        mEquipmentPool = MakeShared<QJX_ComponentPool<UI_Equip>>(&mTemplateEquipment->Object(),
                                                                 &Tooltip_Equipment::DelegateInitSubIconCallback);
    }
    const List<Shared<EquipmentInfo>> made = EquipmentInfoManager::Instance().GetMakeEquipmentList(mIDN);
    for (int i = 0; i < made.Count(); ++i) {
        const Ref<UI_Equip> icon = mEquipmentPool->POP();
        if (!icon) continue;
        // The grid of the frame being filled, whichever host the pool was made in.
        if (icon->Object().Parent() != grid) icon->Object().SetParent(grid);
        icon->Object().SetActive(true);
        icon->Object().SetLocalScale({0.62f, 0.62f, 1});
        // Icons are reused, so the piece, the scale and the click handler are set anew each time.
        icon->Setup(made[i]);
        // The template has its clicks turned off, so they are turned on here for each icon that is
        // shown.
        icon->ClickEnable(true, Bind(icon, [](Ref<UIBase> clicked) { Cast<UI_Equip>(clicked)->DrawTooltip(true); }));
        icon->Object().SetName(Format("{0:0#}", i));
        mUsingEquipmentList.Add(icon);
    }
    // Laid out once, after all the icons are in the grid.
    frame.m_SubIconGrid->Reposition();
}

void Tooltip_Equipment::Unset() {
    if (mEquipmentPool) {
        // The list is emptied before the icons go back, so a second Unset has nothing to release
        // twice.
        for (const Ref<UI_Equip>& icon : std::exchange(mUsingEquipmentList, {})) mEquipmentPool->Release(icon);
    }
    mCreatedEquipIcon.Reset();
    TooltipStaticIconProperty::Unset();
}

}  // namespace zqd
