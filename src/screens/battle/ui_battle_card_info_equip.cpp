/*
 * Fills the equipment part of a card's panel: one component for a socket, with the item's icon and
 * skills, and one for an equipment set. Both pick their skills out of the live card's skill lists
 * by where each skill came from, and draw them through the same cells the skill section uses. Init
 * comes before Setup, as it stores the socket or takes the set's prefab. UpdateState then
 * refreshes the cells that Setup switched on, and UnInit lets go of the pooled prefab.
 */
#include "screens/battle/ui_battle_card_info_equip.h"

#include "battle/active_skill.h"
#include "battle/card.h"
#include "battle/passive_skill.h"
#include "engine/scene/describe.h"
#include "engine/toolkit/controls/ui_grid.h"
#include "net/packets/card_data.h"
#include "screens/battle/ui_battle_card_info_skill.h"
#include "tables/equipment_set_info.h"
#include "ui/framework/prefab_manager.h"
#include "ui/widgets/ui_equip.h"
#include "ui/widgets/ui_equip_set.h"
#include "ui/widgets/ui_sprite_multi.h"

namespace zqd {

ZQD_DESCRIBE(UIBattleCardInfoEquip) {
    ZQD_FIELDS(m_CardInfoSKill, m_SocketEmptyIcon, m_EquipParent, m_Skill_1, m_Skill_2);
    ZQD_OPTIONAL_FIELDS(m_Table);
}

ZQD_DESCRIBE(UIBattleCardInfoEquipSet) {
    ZQD_FIELDS(m_CardInfoSKill, m_SetParent, m_Skills);
}

namespace {

constexpr int kWidgetDepthStep = 20;
constexpr int kLabelDepth = 50;

}  // namespace

void UIBattleCardInfoEquip::Init(eEQUIP_SOCKET_TYPE socket) {
    mSocketType = socket;
    // The item's icon is made when the socket first shows an item.
    if (mEquip) PrepareIcon();
    // Any socket other than Armor and Accessary, None included, uses picture 0.
    const int empty_index = socket == eEQUIP_SOCKET_TYPE::Armor ? 1 : socket == eEQUIP_SOCKET_TYPE::Accessary ? 2 : 0;
    m_SocketEmptyIcon->SetActiveIndex(empty_index);
    m_Skill_1->Object().SetActive(false);
    m_Skill_2->Object().SetActive(false);
}

// The icon is taken once and kept for later cards. If the take yields nothing, mEquip stays empty
// and the next Setup with an item tries again.
void UIBattleCardInfoEquip::MakeIcon() {
    if (mEquip) return;
    mEquip = PrefabManager::Instance().TakeUI<UI_Equip>(m_EquipParent);
    if (mEquip) PrepareIcon();
}

// Above the panel's own widgets, with the tooltip of its text only, and hidden until a card with an item is shown.
void UIBattleCardInfoEquip::PrepareIcon() {
    mEquip->AddWidgetsDepth(kWidgetDepthStep, kLabelDepth);
    mEquip->ClickEnable(true, {});
    mEquip->SetShow(false);
    mEquip->TooltipEnable = true;
    mEquip->ShowTooltipTextOnly(true);
}

void UIBattleCardInfoEquip::UnInit() {
    mEquip.Reset();
}

void UIBattleCardInfoEquip::Setup(const Shared<Card>& card) {
    // Both slots are cleared up front because the new item may fill one or neither, and a slot
    // left alone would go on following the previous card's skill.
    for (const Ref<UIBattleCardInfoSkillContent>& slot : {m_Skill_1, m_Skill_2}) {
        slot->UnSet();
        slot->Object().SetActive(false);
    }
    // No card and an empty socket end the same way: no item, so the icon is hidden if it was ever
    // made.
    const Shared<CS_EquipmentExpandData> item = card ? card->m_CardData->GetEquipmentExpandData(mSocketType) : nullptr;
    if (!item) {
        if (mEquip) mEquip->SetShow(false);
        return;
    }
    MakeIcon();
    if (mEquip) {
        mEquip->SetShow(true);
        mEquip->Setup(item);
        mEquip->CountHide();
    }
    // An item without upgrade data counts as upgrade 0 when the addition link is looked up.
    const int upgrade = item->upgrade_data ? item->upgrade_data->upgrade_value : 0;
    for (const Shared<CS_EquipmentSkillData>& skill : OrEmpty(item->equip_skill_list)) {
        if (!skill || skill->IsEmpty()) continue;
        // A slot_idx of 2 goes to the second slot and any other value to the first.
        const Ref<UIBattleCardInfoSkillContent>& slot = skill->slot_idx == 2 ? m_Skill_2 : m_Skill_1;
        const List<Shared<PassiveSkill>>& passives = card->PassiveSkillList();
        for (int i = 0; i < passives.Count(); ++i) {
            const PassiveSkill& passive = *passives[i];
            // The item's skill entry is matched to the passive running on the card. The item's two
            // numbers tie the passive to this item, and slot_idx tells its skills apart. Without a
            // match the slot stays hidden, since its own Setup is what switches it on.
            if (passive.m_SkillFromType != eSkillFromType::Equipment || passive.m_CustomIntTag != item->equipment_idn ||
                passive.m_CustomIntTag2 != item->expand_idn || passive.m_CustombyteTag != skill->slot_idx)
                continue;
            slot->Setup(m_CardInfoSKill, card, passives[i], i,
                        skill->GetSkillAdditionLink(item->equipment_idn, upgrade));
            break;
        }
    }
    // Runs after the loop, once it is settled which slots are visible.
    if (m_Table) m_Table->Reposition();
}

void UIBattleCardInfoEquip::UpdateState() {
    for (const Ref<UIBattleCardInfoSkillContent>& slot : {m_Skill_1, m_Skill_2}) {
        // A hidden slot has been unset and has no skill to follow.
        if (slot->Object().ActiveSelf()) slot->UpdateState();
    }
}

void UIBattleCardInfoEquipSet::Init() {
    if (!mEquipSetUI) mEquipSetUI = PrefabManager::Instance().TakeUI<UI_EquipSet>(m_SetParent);
    if (mEquipSetUI) {
        mEquipSetUI->AddWidgetsDepth(kWidgetDepthStep, kLabelDepth);
        mEquipSetUI->ClickEnable(true, {});
        mEquipSetUI->TooltipEnable = true;
    }
}

void UIBattleCardInfoEquipSet::UnInit() {
    mEquipSetUI.Reset();
}

void UIBattleCardInfoEquipSet::Setup(const Shared<Card>& card, const Shared<EquipmentSetInfo>& set) {
    Object().SetActive(true);
    if (mEquipSetUI) mEquipSetUI->Setup(set);
    for (const Ref<UIBattleCardInfoSkillContent>& slot : m_Skills) {
        slot->UnSet();
        slot->Object().SetActive(false);
    }
    if (!card) return;
    // One counter runs through both lists, so passives take the slots first and actives get what
    // is left. With three slots, two passive and two active set skills show both passives and the
    // first active; the rest are dropped.
    int filled = 0;
    const auto fill = [&](Shared<SkillBase> skill, int index) {
        if (filled >= m_Skills.Count() || skill->m_SkillFromType != eSkillFromType::EquipmentSet) return;
        m_Skills[filled++]->Setup(m_CardInfoSKill, card, skill, index);
    };
    for (int i = 0; i < card->PassiveSkillList().Count(); ++i) fill(card->PassiveSkillList()[i], i);
    for (int i = 0; i < card->ActiveSkillList().Count(); ++i) fill(card->ActiveSkillList()[i], i);
}

void UIBattleCardInfoEquipSet::UpdateState() {
    for (const Ref<UIBattleCardInfoSkillContent>& slot : m_Skills) {
        if (slot->Object().ActiveSelf()) slot->UpdateState();
    }
}

}  // namespace zqd
