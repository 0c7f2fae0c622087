#include "screens/battle/ui_battle_top.h"

#include "engine/scene/describe.h"
#include "screens/battle/page_battle.h"

namespace zqd {

ZQD_DESCRIBE(UIBattle_Top) {}

void UIBattle_Top::Init(Ref<PAGE_Battle> page) {
    mPageBattle = std::move(page);
}

void UIBattle_Top::UnInit() {
    mPageBattle = nullptr;
}

}  // namespace zqd
