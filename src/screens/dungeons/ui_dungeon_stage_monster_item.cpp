/*
 * Shows a monster as a pooled card, which Init takes and UnInit lets go; Setup may run any number
 * of times in between and redraws that same card.
 */
#include "screens/dungeons/ui_dungeon_stage_monster_item.h"

#include "engine/scene/describe.h"
#include "engine/toolkit/ui_widget.h"
#include "tables/card_info.h"
#include "tables/dungeon_info.h"
#include "ui/framework/prefab_manager.h"
#include "ui/widgets/ui_card_middle.h"

namespace zqd {

ZQD_DESCRIBE(UIDungeonStageMonsterItem) {
    ZQD_FIELDS(m_CardParent, m_BossIcon);
}

void UIDungeonStageMonsterItem::Init() {
    mCardMiddle = PrefabManager::Instance().TakeUI<UI_CardMiddle>(m_CardParent);
    if (mCardMiddle) mCardMiddle->ClickEnable(false, {});
}

void UIDungeonStageMonsterItem::UnInit() {
    mCardMiddle.Reset();
}

void UIDungeonStageMonsterItem::Setup(const DungeonMonsterInfo& monster, bool boss) {
    m_BossIcon->SetAlpha(boss ? 1.0f : 0.0f);
    // The boss mark is set before this check, so it is right even when Init got no card.
    if (!mCardMiddle) return;
    const auto info = CardInfoManager::Instance().GetInfoByStrKey(monster.MobID);
    if (!info) return mCardMiddle->InvalidCard();
    mCardMiddle->SetShow(true);
    mCardMiddle->Setup(info);
    mCardMiddle->TooltipEnable = true;
}

}  // namespace zqd
