/*
 * Shows either an equipment item or a monster in one reusable list entry. Init collects both icons
 * and hides them, then SetupEquipment or SetupMonster fills one and hides the other. The last
 * successful setup also decides which icon answers a touch.
 */
#include "screens/dungeons/ui_popup_world_dungeon_stage_appear_content.h"

#include "engine/scene/describe.h"
#include "engine/toolkit/ui_widget.h"
#include "tables/card_info.h"
#include "tables/equipment_info.h"
#include "ui/framework/prefab_manager.h"
#include "ui/widgets/ui_card_small.h"
#include "ui/widgets/ui_equip.h"

namespace zqd {

ZQD_DESCRIBE(UIPopupWorldDungeonStageAppearContent) {
    ZQD_FIELDS(m_IconParent, m_BossIcon);
    ZQD_HANDLERS(OnClick);
}

// The two icons come with the item when the list clones it from its template.
void UIPopupWorldDungeonStageAppearContent::Init(const Ref<POPUP_WorldDungeonStage>& popup) {
    mPOPUP_WorldDungeonStage = popup;
    // Init may run again on an entry that the list reuses. Once either icon is held, only the
    // popup reference is renewed.
    if (mEquipment || mMonsterFace) return;
    PrefabManager& prefabs = PrefabManager::Instance();
    mEquipment = prefabs.AdoptUI(m_IconParent->GetComponentInChildren<UI_Equip>(Inactive::Include));
    mMonsterFace = prefabs.AdoptUI(m_IconParent->GetComponentInChildren<UI_CardSmall>(Inactive::Include));
    if (mEquipment) {
        mEquipment->Init();
        mEquipment->SetAlpha(0);
        mEquipment->ClickEnable(false, {});
        mEquipment->TooltipEnable = true;
    }
    if (mMonsterFace) {
        mMonsterFace->Init();
        mMonsterFace->SetAlpha(0);
        mMonsterFace->TooltipEnable = true;
    }
}

void UIPopupWorldDungeonStageAppearContent::UnInit() {
    mEquipment.Reset();
    mMonsterFace.Reset();
}

void UIPopupWorldDungeonStageAppearContent::SetupEquipment(const std::string& equipment_id) {
    // The entry may have shown a monster before, so the face and the boss mark are cleared before
    // the equipment is drawn.
    if (mMonsterFace) mMonsterFace->SetAlpha(0);
    m_BossIcon->SetAlpha(0);
    // An id without its row shows the invalid icon.
    if (mEquipment) {
        mEquipment->Setup(equipment_id);
        mEquipment->SetAlpha(1);
    }
    mBaseInfo = EquipmentInfoManager::Instance().GetInfoByStrKey(equipment_id);
    mShowMonster = false;
}

void UIPopupWorldDungeonStageAppearContent::SetupMonster(const std::string& monster_id, bool boss) {
    if (mEquipment) mEquipment->SetAlpha(0);
    m_BossIcon->SetAlpha(boss ? 1.0f : 0.0f);
    const auto info = CardInfoManager::Instance().GetInfoByStrKey(monster_id);
    // A monster without its card shows no picture rather than the one an earlier row left.
    if (!info) {
        if (mMonsterFace) mMonsterFace->SetAlpha(0);
        return;
    }
    if (mMonsterFace) {
        mMonsterFace->Setup(info);
        mMonsterFace->SetAlpha(1);
        // Set after Setup, for each monster anew, so that the tooltip of this small card is
        // limited to the name.
        mMonsterFace->SetTooltipNameOnlyName(true);
    }
    mBaseInfo = info;
    mShowMonster = true;
}

void UIPopupWorldDungeonStageAppearContent::OnClick() {
    // The two icon types are brought to their common base, so one message serves both; an icon
    // that Init did not find is null and the touch does nothing.
    const Ref<UIBase> icon = mShowMonster ? Ref<UIBase>(mMonsterFace) : Ref<UIBase>(mEquipment);
    if (icon) icon->Object().SendMessage("Tooltip_Draw", true);
}

}  // namespace zqd
