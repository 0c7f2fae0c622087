/*
 * Fills a panel that presents one sellable item. Init comes first: it settles the kind, blanks the
 * texts and takes a matching icon from the pool. Setup then looks the id up in that kind's table
 * and hands the record to the matching method, which stores it and writes icon, texts and count; a
 * caller that has the record can use that method directly. UpdateHaveCount and UpdateEquipment
 * work from the stored ids and record, so they can refresh a panel already filled.
 */
#include "ui/widgets/ui_have_item_info.h"

#include "engine/scene/describe.h"
#include "engine/toolkit/ui_label.h"
#include "net/packets/card_data.h"
#include "player/player_equip_data.h"
#include "tables/card_info.h"
#include "tables/equipment_info.h"
#include "tables/game_item_info.h"
#include "tables/use_item_info.h"
#include "ui/framework/prefab_manager.h"
#include "ui/tooltips/tooltip_card.h"
#include "ui/tooltips/tooltip_equipment.h"
#include "ui/tooltips/tooltip_game_item.h"
#include "ui/tooltips/tooltip_manager.h"
#include "ui/tooltips/tooltip_use_item.h"
#include "ui/widgets/ui_card_piece.h"
#include "ui/widgets/ui_equip.h"
#include "ui/widgets/ui_game_item.h"
#include "ui/widgets/ui_resource_info.h"
#include "ui/widgets/ui_url_click.h"
#include "ui/widgets/ui_use_item.h"

namespace zqd {

ZQD_DESCRIBE(UIHaveItemInfo) {
    ZQD_FIELDS(m_IconParent, m_ItemUpper, m_ItemName, m_ItemHaveCount);
    ZQD_OPTIONAL_FIELDS(m_CardDescription, m_UseItemDescription, m_EquipmentDescription, m_GameItemDescription);
    ZQD_FIELDS(m_ResourceInfo);
}

void UIHaveItemInfo::SetText(const Ref<UILabel>& label, const std::string& text) {
    if (label) label->SetText(text);
}

// The class taken for a kind must be the one its Setup method casts mItemIcon to; with a mismatch
// the texts would be filled but the icon left untouched.
PooledUI<UIBase> UIHaveItemInfo::MakeIcon(eSELLABLE_ITEM_TYPE type) const {
    PrefabManager& prefabs = PrefabManager::Instance();
    switch (type) {
        case eSELLABLE_ITEM_TYPE::CardPiece: return prefabs.TakeUI<UI_CardPiece>(m_IconParent);
        case eSELLABLE_ITEM_TYPE::Equipment: return prefabs.TakeUI<UI_Equip>(m_IconParent);
        case eSELLABLE_ITEM_TYPE::UseItem: return prefabs.TakeUI<UI_UseItem>(m_IconParent);
        case eSELLABLE_ITEM_TYPE::GameItem: return prefabs.TakeUI<UI_GameItem>(m_IconParent);
        default: return {};
    }
}

void UIHaveItemInfo::Init(eSELLABLE_ITEM_TYPE type, bool tooltipEnable, int addedIconDepth, int addedFontDepth) {
    mItemType = type;
    // All descriptions are cleared, not just the one this kind uses, because the old description
    // would otherwise stay when an item of another kind follows.
    for (const Ref<UILabel>& label : {m_ItemName, m_ItemUpper, m_ItemHaveCount, m_CardDescription, m_UseItemDescription,
                                      m_EquipmentDescription, m_GameItemDescription}) {
        SetText(label, "");
    }
    // An icon of an item shown before goes back, whatever shows now.
    mItemIcon = MakeIcon(type);
    if (mItemIcon) {
        mItemIcon->ClickEnable(tooltipEnable, {});
        mItemIcon->TooltipEnable = tooltipEnable;
    }
    if (mItemIcon) mItemIcon->AddWidgetsDepth(addedIconDepth, addedFontDepth);
}

void UIHaveItemInfo::Setup(int idn, int expandIDN) {
    if (mItemType == eSELLABLE_ITEM_TYPE::None) return;
    // The methods below store the ids again, since they can also be called without this one. If
    // the lookup gives no record, their null test leaves the texts as they were.
    mItemIDN = idn;
    mExpandIDN = expandIDN;
    switch (mItemType) {
        case eSELLABLE_ITEM_TYPE::CardPiece: SetupCard(CardInfoManager::Instance().GetInfoByIntKey(idn)); break;
        case eSELLABLE_ITEM_TYPE::Equipment:
            SetupEquipment(EquipmentInfoManager::Instance().GetInfoByIntKey(idn), expandIDN, false);
            break;
        case eSELLABLE_ITEM_TYPE::UseItem: SetupUseItem(UseItemInfoManager::Instance().GetInfoByIntKey(idn)); break;
        case eSELLABLE_ITEM_TYPE::GameItem: SetupGameItem(GameItemInfoManager::Instance().GetInfoByIntKey(idn)); break;
        case eSELLABLE_ITEM_TYPE::None: break;
    }
}

void UIHaveItemInfo::SetupCard(const Shared<CardInfo>& info) {
    // A record of another kind than Init chose is ignored, as the icon held and the count lookup
    // both follow mItemType.
    if (mItemType != eSELLABLE_ITEM_TYPE::CardPiece || !info) return;
    mItemIDN = info->IDN;
    mItemInfoBase = info;
    if (const Ref<UI_CardPiece> icon = As<UI_CardPiece>(mItemIcon.Get())) icon->SetupCardPiece(info, 1);
    SetText(m_ItemUpper, Tooltip_CardPiece::GetCardPieceGrade(info, true));
    SetText(m_ItemName, Tooltip_Card::GetName(info, false));
    SetText(m_CardDescription, Tooltip_CardPiece::GetDescription(info->IDN));
    UpdateHaveCount();
}

void UIHaveItemInfo::SetupEquipment(const Shared<EquipmentInfo>& info, int expandIDN, bool hideHaveCount) {
    if (mItemType != eSELLABLE_ITEM_TYPE::Equipment || !info) return;
    mItemIDN = info->IDN;
    mExpandIDN = expandIDN;
    // UpdateEquipment, called at the end, reads the record from here, so this has to be set before
    // it.
    mItemInfoBase = info;
    if (const Ref<UI_Equip> icon = As<UI_Equip>(mItemIcon.Get())) {
        icon->Setup(info);
        icon->SetupExpand(expandIDN);
    }
    SetText(m_ItemUpper, Tooltip_Equipment::GetGradeName(info));
    // Name and description start at upgrade level 0; UpdateEquipment overwrites them when the
    // owned piece has upgrade data.
    SetText(m_ItemName, Tooltip_Equipment::GetName(info, 0));
    SetText(m_EquipmentDescription, Tooltip_Equipment::GetDescription(info, 0, true));
    ShowLinks(m_EquipmentDescription);
    if (hideHaveCount) {
        SetText(m_ItemHaveCount, "");
    } else {
        UpdateHaveCount();
    }
    // Only a negative id is searched among the player's own pieces: -5 is looked up, while 0 or 5
    // gives none.
    const Shared<CS_EquipmentExpandData> owned =
        expandIDN < 0 ? PlayerEquipData::Instance().FindExpandEquipData(expandIDN) : nullptr;
    if (owned) {
        UpdateEquipment(owned->upgrade_data, owned->equipment_resource_list);
    } else {
        // Still needed without an owned piece: it sets up as many socket rows as the item has,
        // each without a resource, and hides the rest.
        UpdateEquipment(nullptr, nullptr);
    }
}

void UIHaveItemInfo::SetupUseItem(const Shared<UseItemInfo>& info) {
    if (mItemType != eSELLABLE_ITEM_TYPE::UseItem || !info) return;
    mItemIDN = info->IDN;
    mItemInfoBase = info;
    if (const Ref<UI_UseItem> icon = As<UI_UseItem>(mItemIcon.Get())) icon->Setup(info, 1);
    SetText(m_ItemUpper, Tooltip_UseItem::GetUpperName());
    SetText(m_ItemName, Tooltip_UseItem::GetName(info->IDN));
    SetText(m_UseItemDescription, Tooltip_UseItem::GetDescription(info));
    // Among the descriptions, only this one and the equipment's get link handling, and UnInit
    // covers the same two.
    ShowLinks(m_UseItemDescription);
    UpdateHaveCount();
}

void UIHaveItemInfo::SetupGameItem(const Shared<GameItemInfo>& info) {
    if (mItemType != eSELLABLE_ITEM_TYPE::GameItem || !info) return;
    mItemIDN = info->IDN;
    mItemInfoBase = info;
    if (const Ref<UI_GameItem> icon = As<UI_GameItem>(mItemIcon.Get())) icon->Setup(info, 1);
    SetText(m_ItemUpper, Tooltip_GameItem::GetUpperName(info->ItemType));
    SetText(m_ItemName, Tooltip_GameItem::GetName(info->IDN));
    SetText(m_GameItemDescription, Tooltip_GameItem::GetDescription(info->IDN));
    UpdateHaveCount();
}

// GetHaveInfo returns the line to show and fills count on the way, so the label and HaveCount()
// come from one lookup. A kind without such a line returns before either is touched.
void UIHaveItemInfo::UpdateHaveCount() {
    int count = 0;
    std::string line;
    switch (mItemType) {
        case eSELLABLE_ITEM_TYPE::CardPiece: line = Tooltip_CardPiece::GetHaveInfo(mItemIDN, count); break;
        case eSELLABLE_ITEM_TYPE::Equipment: line = Tooltip_Equipment::GetHaveInfo(mItemIDN, mExpandIDN, count); break;
        case eSELLABLE_ITEM_TYPE::UseItem: line = Tooltip_UseItem::GetHaveInfo(mItemIDN, count); break;
        case eSELLABLE_ITEM_TYPE::GameItem: line = Tooltip_GameItem::GetHaveInfo(mItemIDN, count); break;
        default: return;
    }
    mHaveCount = count;
    SetText(m_ItemHaveCount, line);
}

// Relies on SetupEquipment having stored the record; without one it does nothing. Passing no
// upgrade leaves name and description as they stand rather than setting them back to level 0.
void UIHaveItemInfo::UpdateEquipment(const Shared<CS_EquipmentUpgradeData>& upgrade,
                                     const SharedList<Shared<CS_EquipmentResourceData>>& resources) {
    if (mItemType != eSELLABLE_ITEM_TYPE::Equipment) return;
    const Shared<EquipmentInfo> info = As<EquipmentInfo>(mItemInfoBase);
    if (!info) return;
    if (const Ref<UI_Equip> icon = As<UI_Equip>(mItemIcon.Get())) {
        icon->UpdateUpgrade(upgrade);
        icon->UpdateResource(resources);
    }
    if (upgrade) {
        SetText(m_ItemName, Tooltip_Equipment::GetName(info, upgrade->upgrade_value));
        SetText(m_EquipmentDescription, Tooltip_Equipment::GetDescription(info, upgrade->upgrade_value, true));
    }
    // The last row shows the first socket, the one before it the second, and so on.
    int slot = 1;
    // With three rows and a JewelSlot of 2, row 2 takes slot 1, row 1 takes slot 2, and row 0, at
    // slot 3, is hidden.
    for (int i = m_ResourceInfo.Count() - 1; i >= 0; --i, ++slot) {
        const Ref<UIResourceInfo>& row = m_ResourceInfo[i];
        if (info->JewelSlot < slot) {
            row->Hide();
            continue;
        }
        Shared<CS_EquipmentResourceData> resource;
        // Positions count from 1 and the list need not be in order. A socket without an entry
        // keeps an empty resource, and of two entries for one position the later wins.
        for (const Shared<CS_EquipmentResourceData>& entry : OrEmpty(resources)) {
            if (entry->position == slot) resource = entry;
        }
        row->Setup(info->SocketType, resource);
        ShowLinks(row->m_SocketDescription);
    }
}

void UIHaveItemInfo::ShowLinks(const Ref<UILabel>& label) {
    if (!label) return;
    UIUrlClick::CHECK_URL_CLICK(label, false, Bind(this, &UIHaveItemInfo::OnLinkClicked));
}

void UIHaveItemInfo::OnLinkClicked(Ref<UILabel> label, const std::string& link, Vector3 world) {
    TooltipManager::Instance().OpenFromText(link, label, world, true, false);
}

// Kind, ids and texts stay. Until the next Init the Setup methods would still write texts but find
// no icon to fill.
void UIHaveItemInfo::UnInit() {
    mItemIcon.Reset();
    for (const Ref<UILabel>& label : {m_EquipmentDescription, m_UseItemDescription}) {
        if (label) UIUrlClick::CHECK_URL_CLICK(label, true);
    }
    for (const Ref<UIResourceInfo>& row : m_ResourceInfo) UIUrlClick::CHECK_URL_CLICK(row->m_SocketDescription, true);
}

}  // namespace zqd
