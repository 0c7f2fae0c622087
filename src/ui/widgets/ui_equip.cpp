/*
 * Shows one piece of equipment with its icon, grade colour, count, jewel sockets and upgrade
 * level, and opens its tooltip on request. The Setup overloads look the equipment up in the table
 * and end in the longest one, which redraws the whole widget and passes the upgrade and the socket
 * contents on to UpdateUpgrade and UpdateResource. SetupExpand and SetupExpandData change only
 * those two parts, so they belong after a Setup. The identifiers and the upgrade value kept along
 * the way are what the tooltip is later built from, and its text form also reads the jewel widgets
 * back.
 */
#include "ui/widgets/ui_equip.h"

#include "engine/scene/describe.h"
#include "engine/toolkit/controls/click_area.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_sprite.h"
#include "net/packets/card_data.h"
#include "player/player_equip_data.h"
#include "qjlib/engine/bitmap_text.h"
#include "system/global_data.h"
#include "tables/equipment_info.h"
#include "ui/anim/sound_manager.h"
#include "ui/framework/prefab_manager.h"
#include "ui/tooltips/tooltip_dynamic_text_property.h"
#include "ui/tooltips/tooltip_equipment.h"
#include "ui/tooltips/tooltip_manager.h"
#include "ui/ui_color.h"
#include "ui/widgets/ui_equip_jewel.h"
#include "ui/widgets/ui_icon.h"

namespace zqd {

ZQD_UI_TEMPLATE(UI_Equip, "UI_Equip");
ZQD_DESCRIBE(UI_Equip) {
    ZQD_FIELDS(m_BG, m_Item, m_Frame, m_Collider, m_Count, m_UpgradePosition, m_UpgradeIcon, m_UpgradeValue,
               m_UpgradeIconDefaultPosition, m_JPUpgradeText, m_RootWidget, m_IMGGroup, m_Jewels);
    ZQD_COPIED_FIELDS(mEquipmentIDN, mExpandIDN, mShowTooltipTextOnly, mUpgradeValue);
    ZQD_HANDLERS(OnClick, Tooltip_Draw);
}

namespace {

// Stands in for the icon when the table has no entry, so a failed lookup shows on screen instead
// of leaving the previous icon.
constexpr const char* kInvalidIcon = "Invalid";

std::string CountText(int count) {
    // A single piece carries no number: 1 and 0 give an empty text, 2 gives "2".
    return count < 2 ? "" : std::to_string(count);
}

}  // namespace

void UI_Equip::Init() {
    UIBase::Init();
    SetUpgradeIconPosition(m_UpgradeIconDefaultPosition);
}

// The collider and the callback go together. Disabling drops the callback, also one passed in the
// same call, so enabling again needs it anew.
void UI_Equip::ClickEnable(bool enable, Delegate<void(Ref<UIBase>)> clicked) {
    m_Collider->SetEnabled(enable);
    mOnClickedCallback = enable ? std::move(clicked) : nullptr;
}

void UI_Equip::SetShow(bool show) {
    // Hides by alpha alone: the object stays active and the collider stays as ClickEnable left it.
    m_RootWidget->SetAlpha(show ? 1 : 0);
}

void UI_Equip::Setup(int equipment_idn) {
    Setup(equipment_idn, 1);
}

void UI_Equip::Setup(const std::string& equipment_id) {
    const Shared<EquipmentInfo> info = EquipmentInfoManager::Instance().GetInfoByStrKey(equipment_id);
    // An unknown key leaves no number to keep, so the equipment becomes 0, with grade 1 and one
    // socket.
    if (!info) return Setup(0, kInvalidIcon, 1, 1, 1);
    Setup(info->IDN, info->IconID, info->Grade, info->JewelSlot, 1);
}

void UI_Equip::Setup(int equipment_idn, int count) {
    const Shared<EquipmentInfo> info = EquipmentInfoManager::Instance().GetInfoByIntKey(equipment_idn);
    // Unlike the lookup by string, this keeps the number asked for, though the table doesn't know
    // it.
    if (!info) return Setup(equipment_idn, kInvalidIcon, 1, 1, count);
    Setup(info->IDN, info->IconID, info->Grade, info->JewelSlot, count);
}

void UI_Equip::Setup(const Shared<EquipmentInfo>& info, int count) {
    if (!info) return Setup(0, kInvalidIcon, 1, 1, 0);
    Setup(info->IDN, info->IconID, info->Grade, info->JewelSlot, count);
}

void UI_Equip::Setup(int idn, const std::string& icon_id, int grade, int jewel_slot, int count) {
    Setup(idn, icon_id, grade, jewel_slot, count, nullptr, nullptr);
}

void UI_Equip::Setup(const Shared<CS_EquipmentExpandData>& data) {
    // Missing data or unknown equipment leaves the widget exactly as it was, where the other
    // overloads show the invalid icon. The expand number is stored only after both checks, so it
    // never belongs to a piece that isn't drawn.
    if (!data) return;
    const Shared<EquipmentInfo> info = EquipmentInfoManager::Instance().GetInfoByIntKey(data->equipment_idn);
    if (!info) return;
    mExpandIDN = data->expand_idn;
    Setup(info->IDN, info->IconID, info->Grade, info->JewelSlot, 1, data->upgrade_data, data->equipment_resource_list);
}

void UI_Equip::Setup(int idn, const std::string& icon_id, int grade, int jewel_slot, int count,
                     const Shared<CS_EquipmentUpgradeData>& upgrade, const Resources& resources) {
    mEquipmentIDN = idn;
    m_Item->SetupEquipmentIcon(icon_id);
    const Color color = UIColor::GetEquipGradeColor(grade);
    m_BG->SetTint(color);
    m_Frame->SetTint(color);
    // Undoes the hiding of an earlier SetupEmpty, so a reused widget appears again.
    SetShow(true);
    UpdateCount(count);
    // Slots count from 1: with jewel_slot 2, the widgets 0 and 1 are shown and the rest hidden.
    for (int i = 0; i < m_Jewels.Count(); ++i) m_Jewels[i]->SetShow(i + 1 <= jewel_slot);
    // Both forms of the upgrade display are blanked here, since UpdateUpgrade writes only the one
    // for the current region and would leave the other with old contents.
    m_UpgradeIcon->SetAlpha(0);
    m_UpgradeValue->SetText("");
    m_JPUpgradeText->SetText("");
    UpdateUpgrade(upgrade);
    UpdateResource(resources);
}

// Clears what the tooltip reads and hides the widget. The icon and texts keep their old contents
// unseen until the next Setup redraws them.
void UI_Equip::SetupEmpty() {
    mEquipmentIDN = 0;
    mExpandIDN = 0;
    mUpgradeValue = 0;
    SetShow(false);
}

// Looks the upgrade and resources up by number. The number is stored even if nothing is found,
// while the display then stays unchanged.
void UI_Equip::SetupExpand(int expand_idn) {
    mExpandIDN = expand_idn;
    const Shared<CS_EquipmentExpandData> data = PlayerEquipData::Instance().FindExpandEquipData(expand_idn);
    if (!data) return;
    UpdateUpgrade(data->upgrade_data);
    UpdateResource(data->equipment_resource_list);
}

void UI_Equip::SetupExpandData(const Shared<CS_EquipmentExpandData>& data) {
    if (!data) return;
    mExpandIDN = data->expand_idn;
    UpdateUpgrade(data->upgrade_data);
    UpdateResource(data->equipment_resource_list);
}

void UI_Equip::UpdateCount(int count) {
    m_Count->SetText(CountText(count));
}

// Stays until the next UpdateCount or Setup writes a count again; the same holds for CountHide.
void UI_Equip::CountRandom() {
    m_Count->SetText("?");
}

void UI_Equip::CountHide() {
    m_Count->SetText("");
}

void UI_Equip::UpdateUpgrade(const Shared<CS_EquipmentUpgradeData>& upgrade) {
    // Equipment without upgrade data counts as level 0, which clears the display instead of
    // keeping the last level.
    UpdateUpgrade(upgrade ? upgrade->upgrade_value : 0, upgrade ? upgrade->upgrade_exp : 0);
}

void UI_Equip::UpdateUpgrade(int upgrade, float) {
    // Stored before the regions part, because the tooltip needs the level in both. The second
    // argument, the experience, is not used.
    mUpgradeValue = upgrade;
    if (GlobalData::IsGlobal(eGlobalType::JP)) {
        m_JPUpgradeText->SetText(upgrade > 0 ? Num2BitmapText("num_", "p", upgrade) : "");
        return;
    }
    if (upgrade > 0) {
        m_UpgradeIcon->SetAlpha(1);
        m_UpgradeIcon->SetTint(UIColor::GetEquipUpgradeColor(upgrade));
        m_UpgradeValue->SetText(std::to_string(upgrade));
    } else {
        m_UpgradeIcon->SetAlpha(0);
        m_UpgradeValue->SetText("");
    }
}

void UI_Equip::UpdateResource(const Resources& resources) {
    // Resources carry positions from 1, so widget 0 takes position 1 and widget 1 position 2, in
    // whatever order the list has them. A socket without a match gets null, which replaces the
    // resource of the equipment shown before.
    for (int i = 0; i < std::min(m_Jewels.Count(), 2); ++i) {
        const uint8_t position = static_cast<uint8_t>(i + 1);
        Shared<CS_EquipmentResourceData> found;
        if (resources) {
            found = resources->Find([&](const auto& resource) { return resource && resource->position == position; });
        }
        m_Jewels[i]->SetResource(found);
    }
}

void UI_Equip::SetUpgradeIconPosition(Vector3 position) {
    m_UpgradePosition->SetLocalPosition(position);
}

Vector3 UI_Equip::GetUpgradeIconPosition() const {
    return m_UpgradePosition->LocalPosition();
}

void UI_Equip::OnClick() {
    mOnClickedCallback(this);
}

void UI_Equip::Tooltip_Draw(bool show) {
    // Reacts only to the request to show; a request to hide does nothing here.
    if (TooltipEnable && show) DrawTooltip(false);
}

void UI_Equip::DrawTooltip(bool from_tooltip) {
    // Played before the kind of tooltip is chosen, so both kinds share it, and it sounds even if
    // the text form finds no equipment to describe.
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_ToolTip);
    if (mShowTooltipTextOnly) return DrawTextTooltip(from_tooltip);
    const auto property = TooltipProperty::POP<Tooltip_Equipment>();
    property->Setup(mEquipmentIDN, mUpgradeValue, mExpandIDN, &m_IMGGroup->Object(), m_IMGGroup);
    if (from_tooltip) return TooltipManager::Instance().OpenFromTooltip(property);
    TooltipManager::Instance().Open(property);
}

void UI_Equip::DrawTextTooltip(bool from_tooltip) const {
    const Shared<EquipmentInfo> info = EquipmentInfoManager::Instance().GetInfoByIntKey(mEquipmentIDN);
    if (!info) return;
    // The order matters, since the sizes and spacings below are given as lists: name, grade,
    // abilities, and then the sockets if there are any.
    List<std::string> texts{Tooltip_Equipment::GetName(info, mUpgradeValue), Tooltip_Equipment::GetGradeName(info),
                            PlayerEquipData::GetAbilityDesc(*info, mUpgradeValue, false)};
    std::string sockets;
    // Only the first two sockets hold resources.
    for (int i = 0; i < std::min(m_Jewels.Count(), 2); ++i) {
        const Ref<UIEquipJewel>& jewel = m_Jewels[i];
        // An empty socket has no resource number and adds no line.
        if (jewel->ResourceIDN() <= 0) continue;
        const Shared<EquipmentInfo> resource = EquipmentInfoManager::Instance().GetInfoByIntKey(jewel->ResourceIDN());
        if (!resource) continue;
        // The break goes in front of every line but the first, so two filled sockets give two
        // lines with no blank one at the end, even if the first socket is empty.
        if (!sockets.empty()) sockets += "\n";
        sockets += Tooltip_Equipment::GetResourceDscription(resource, info->SocketType, 0);
    }
    // Added only when filled, so equipment without resources gets three texts and no empty fourth.
    if (!sockets.empty()) texts.Add(sockets);
    const auto property = TooltipProperty::POP<TooltipDynamicTextProperty>();
    property->Setup(m_RootWidget, std::move(texts));
    property->SetFontSizes({32, 24, 28, 28, 28});
    property->SetCharacterSpacing(0, 12);
    property->SetSpacePerText({3, 10, 10});
    property->SetMaxDescriptionWidth(560);
    if (from_tooltip) return TooltipManager::Instance().OpenFromTooltip(property);
    TooltipManager::Instance().Open(property);
}

}  // namespace zqd
