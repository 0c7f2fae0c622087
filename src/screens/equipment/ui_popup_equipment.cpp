/*
 * Fills one body of the equipment popup for a single piece and decides which of its buttons and
 * tabs are offered. `Init` finds the piece in the table, applies the battle mode and the server's
 * config, and then sets up the header, the sale line and the tabs; `Begin` starts the tabs
 * afterwards. The tabs keep a reference to this body and can read the piece and its record through
 * the getters. When the record changes, `UpdateExpandData` swaps it and forces a redraw.
 */
#include "screens/equipment/ui_popup_equipment.h"

#include "base/format.h"
#include "engine/scene/describe.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_widget.h"
#include "net/packets/card_data.h"
#include "net/packets/equipment.h"
#include "player/player_arena_data.h"
#include "player/player_equip_data.h"
#include "screens/equipment/popup_equipment.h"
#include "screens/equipment/ui_popup_equipment_information.h"
#include "screens/equipment/ui_popup_equipment_set_effect.h"
#include "screens/equipment/ui_popup_equipment_skill.h"
#include "system/global_data.h"
#include "system/localize_text.h"
#include "tables/equipment_info.h"
#include "ui/framework/popup_content.h"
#include "ui/ui_color.h"
#include "ui/widgets/ui_have_item_info.h"
#include "ui/widgets/ui_icon.h"
#include "ui/widgets/ui_tabs.h"

namespace zqd {

ZQD_DESCRIBE(UIPopupEquipment) {
    ZQD_FIELDS(m_Frame, m_UIHaveItemInfo, m_UnEquipPointIcon, m_TabManager, m_TabGrid, m_EquipmentSkillTabButton,
               m_EquipmentSetEffectTabButton, m_Information, m_Skill, m_SetEffect, m_SubInfoText, m_SellParent,
               m_SellUnitPrice, m_SetEffectTabName);
    // These may be absent from a template, so code that uses them checks for null first.
    ZQD_OPTIONAL_FIELDS(m_UnEquipBtn, m_SubInfoParent, m_ActionsRoom);
    ZQD_HANDLERS(OnUnEquipClicked);
}

// The button stands in this body, so that the body's template draws alone too; taking off is the popup's.
void UIPopupEquipment::OnUnEquipClicked() {
    if (mPOPUP_Equipment) mPOPUP_Equipment->OnUnEquipClicked();
}

// Zero stands for a piece without a record.
int UIPopupEquipment::GetExpandIDN() const {
    return mEquipExpandData ? mEquipExpandData->expand_idn : 0;
}

// Every part has to be present for a yes. A piece without a record, upgrade data or config
// therefore counts as not yet at its maximum, and the information tab goes on offering the
// upgrade.
bool UIPopupEquipment::IsMaxUpgrade() const {
    const Shared<CS_EquipmentConfig>& config = PlayerEquipData::Instance().EquipmentConfig();
    return mEquipExpandData && mEquipExpandData->upgrade_data && mEquipmentInfo && config &&
           config->IsMaxUpgrade(mEquipmentInfo->Grade, mEquipExpandData->upgrade_data->upgrade_value);
}

void UIPopupEquipment::Init(Ref<POPUP_Equipment> popup, int equipment_idn, Shared<CS_EquipmentExpandData> expand_data,
                            int card_idn) {
    // The content is built first, because the widgets used below belong to it and may still be
    // waiting in the template.
    BuildPopupContent(Object());
    mPOPUP_Equipment = std::move(popup);
    mCardIDN = card_idn;
    mEquipmentIDN = equipment_idn;
    mEquipExpandData = std::move(expand_data);
    mEquipmentInfo = EquipmentInfoManager::Instance().GetInfoByIntKey(equipment_idn);
    // An unknown id or a missing popup ends here, before `mIsInit` is set. A fresh body then
    // ignores `Begin`, `Refresh` and `UnInit`.
    if (!mEquipmentInfo || !mPOPUP_Equipment) return;
    const eBattleMode battle_mode = mPOPUP_Equipment->Prop()->m_BattleMode;
    // This has to run before the arena branch below: it hides the root of the two socket buttons,
    // which that branch may show again.
    m_Information->Init(this, mEquipmentInfo->SocketType, battle_mode);

    const Shared<CS_EquipmentConfig>& config = PlayerEquipData::Instance().EquipmentConfig();
    bool skill_disabled = config && config->HasFlag(eEquipmentConfigHasFlag::EquipSKillDisable);
    bool set_disabled = config && config->HasFlag(eEquipmentConfigHasFlag::EquipSetDisable);
    bool hide_have_count = false;
    // In the arena lab taking off costs nothing, so the currency icon is hidden, and during the
    // battle the button goes as well. The socket buttons need a worn piece outside the battle. The
    // skill and set tabs stay closed here whatever the config says.
    if (battle_mode == eBattleMode::ArenaLab) {
        const bool in_battle =
            PlayerArenaData::Instance().CheckArenaLabStep() == PlayerArenaData::eArenaLabStep::InBattle;
        if (m_UnEquipBtn) {
            m_UnEquipPointIcon->SetAlpha(0);
            m_UnEquipBtn->SetAlpha(in_battle ? 0 : 1);
        }
        m_Information->m_EquipResource2BtnRoot->SetAlpha(
            !in_battle && mPOPUP_Equipment->Prop()->m_ManageMode == PopupEquipmentProperty::eMANAGE_MODE::Equiped ? 1
                                                                                                                  : 0);
        skill_disabled = true;
        set_disabled = true;
        hide_have_count = true;
    } else if (m_UnEquipBtn) {
        // Outside the arena lab the button depends on a cost rule for the grade. Without a card id
        // of at least 1, a config, a rule or a point in that rule, the button is hidden.
        const Shared<P_EquipmentUnEquipConfig> rule =
            config && mCardIDN >= 1 ? config->FindUnEquipConfig(mEquipmentInfo->Grade) : nullptr;
        if (rule && rule->unequip_point) {
            m_UnEquipPointIcon->SetAlpha(1);
            m_UnEquipPointIcon->SetupPointIcon(rule->unequip_point->point_type);
        } else {
            m_UnEquipBtn->SetAlpha(0);
        }
    }

    m_UIHaveItemInfo->Init(eSELLABLE_ITEM_TYPE::Equipment, false, 20, 50);
    // The header waits until the branch above has decided whether the owned count is hidden.
    SetupHeader(hide_have_count);

    bool skill_active = false;
    bool set_active = false;
    switch (mEquipmentInfo->SocketType) {
        case eEQUIP_SOCKET_TYPE::Weapon:
        case eEQUIP_SOCKET_TYPE::Armor:
        case eEQUIP_SOCKET_TYPE::Accessary:
        case eEQUIP_SOCKET_TYPE::Jewel: {
            SetupSubInfo();
            skill_active = mEquipmentInfo->HasEquipSkill() && !skill_disabled;
            // Gathers the different sets of the piece and its jewels. A piece of set 10 with two
            // jewels of set 20 gives 10 and 20, so the caption ends in "(2)". With a single set
            // the caption carries no number.
            List<int> sets;
            if (mEquipmentInfo->HasEquipmentSet(false)) sets.Add(mEquipmentInfo->EquipSetIDN);
            // The jewels are known only from the record, and its list may be null, which counts as
            // empty. Jewels missing from the table are passed over.
            if (mEquipExpandData) {
                for (const Shared<CS_EquipmentResourceData>& resource :
                     OrEmpty(mEquipExpandData->equipment_resource_list)) {
                    const Shared<EquipmentInfo> jewel =
                        resource ? EquipmentInfoManager::Instance().GetInfoByIntKey(resource->resource_idn) : nullptr;
                    if (jewel && jewel->HasEquipmentSet(false) && !sets.Contains(jewel->EquipSetIDN))
                        sets.Add(jewel->EquipSetIDN);
                }
            }
            set_active = !sets.IsEmpty() && !set_disabled;
            if (set_active) {
                std::string caption = GlobalData::GetLocalizeText("POPUP_Equipment_EquipmentSetEffect");
                if (sets.Count() >= 2) caption += Format("({0})", sets.Count());
                m_SetEffectTabName->SetText(caption);
            }
            break;
        }
        // Resources have no skill or set, so both tabs stay closed and only the sale line is
        // filled.
        case eEQUIP_SOCKET_TYPE::None:
        case eEQUIP_SOCKET_TYPE::Resource:
            if (m_SubInfoParent) {
                if (mEquipmentInfo->IsEnableSell()) {
                    SetSubInfo(true, "", false);
                } else {
                    SetSubInfo(false, "POPUP_Equipment_CannotSell", true);
                }
            }
            break;
    }
    // A tab that is not offered loses its button, and its body receives the same answer in `Init`,
    // so button and body agree.
    m_EquipmentSkillTabButton->Object().SetActive(skill_active);
    m_EquipmentSetEffectTabButton->Object().SetActive(set_active);
    m_Skill->Init(this, skill_active);
    m_SetEffect->Init(this, set_active);
    m_TabManager->Init({});
    mIsInit = true;
}

void UIPopupEquipment::SetupHeader(bool hide_have_count) {
    m_UIHaveItemInfo->SetupEquipment(mEquipmentInfo, GetExpandIDN(), hide_have_count);
    // Without a record the header keeps what the table alone gives, with no upgrade or jewels
    // drawn.
    if (mEquipExpandData) {
        m_UIHaveItemInfo->UpdateEquipment(mEquipExpandData->upgrade_data, mEquipExpandData->equipment_resource_list);
    }
}

// Switches between the price and a plain text line. The price label is written only when it is
// shown, with grouped digits: 12000 becomes "12,000".
void UIPopupEquipment::SetSubInfo(bool show_price, const std::string& key, bool red) {
    m_SellParent->SetAlpha(show_price ? 1 : 0);
    if (show_price) m_SellUnitPrice->SetText(ToText(mEquipmentInfo->GoldPrice, "N0"));
    m_SubInfoText->SetColor(
        UIColor::GetPresetColor(red ? UIColor::eCOLOR_PRE_SET::Red : UIColor::eCOLOR_PRE_SET::BeigeWeak));
    m_SubInfoText->SetText(key);
}

// The first case that fits wins, so the order is the rule: the arena lab's fixed text comes first,
// then dissolving, then selling. A piece that allows both dissolving and selling shows the
// dissolve text and no price.
void UIPopupEquipment::SetupSubInfo() {
    if (!m_SubInfoParent) return;
    if (mPOPUP_Equipment->Prop()->m_BattleMode == eBattleMode::ArenaLab) {
        SetSubInfo(false,
                   mEquipmentInfo->SocketType == eEQUIP_SOCKET_TYPE::Jewel ? "POPUP_Equipment_JewelSubDefault"
                                                                           : "POPUP_Equipment_EquipmentSubDefault",
                   false);
    } else if (mEquipmentInfo->IsEnableDissolve()) {
        SetSubInfo(false, "POPUP_Equipment_CanDissolve", false);
    } else if (mEquipmentInfo->IsEnableSell()) {
        SetSubInfo(true, "", true);
    } else {
        SetSubInfo(false, "POPUP_Equipment_CannotSell", true);
    }
}

void UIPopupEquipment::Begin() {
    if (mIsInit) m_TabManager->Begin(Ref<UITabButton>());
}

// Redraws the header and the visible tabs. The information tab skips a piece whose ids it has
// already drawn, so a change within the same piece, such as a new jewel, needs `forced`.
void UIPopupEquipment::Refresh(bool forced) {
    if (!mIsInit) return;
    SetupHeader(false);
    if (forced) {
        m_Information->NeedForcedRefresh();
        m_Skill->NeedForcedRefresh();
        m_SetEffect->NeedForcedRefresh();
    }
    // A hidden tab is only marked, not drawn. The information tab catches up in its `Show`, which
    // calls `Refresh`.
    if (m_Information->IsShow()) m_Information->Refresh();
    if (m_Skill->IsShow()) m_Skill->Refresh();
    if (m_SetEffect->IsShow()) m_SetEffect->Refresh();
}

void UIPopupEquipment::UpdateExpandData(Shared<CS_EquipmentExpandData> expand_data) {
    mEquipExpandData = std::move(expand_data);
    // The new record may have the same ids as the old one, and without force the information tab
    // would then keep its old drawing.
    Refresh(true);
}

// A body that waits for its content is hidden as it is.
void UIPopupEquipment::SetShow(bool show) {
    if (!show && !Object().IsBuilt()) return;
    // Showing builds the content before the frame is touched, since the frame is part of it.
    BuildPopupContent(Object());
    m_Frame->SetAlpha(show ? 1 : 0);
}

// Undoes `Init` and clears the flag, so a second call does nothing. The information tab gives up
// its product rows here.
void UIPopupEquipment::UnInit() {
    if (!mIsInit) return;
    m_TabManager->UnInit();
    m_Information->ClearRows();
    m_Skill->UnInit();
    m_SetEffect->UnInit();
    m_UIHaveItemInfo->UnInit();
    mIsInit = false;
}

// Lets a tab close the whole popup without knowing it; the information tab calls this after a
// promotion.
void UIPopupEquipment::CloseWithOutSound(PopupEquipmentProperty::eCLOSE_TYPE type) {
    if (mPOPUP_Equipment) mPOPUP_Equipment->CloseWithOutSound(type);
}

}  // namespace zqd
