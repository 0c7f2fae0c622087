/*
 * Passes set-up and teardown of the battle page on to the text container of the top layer;
 * `UnInit` copes with a missing container.
 */
#include "screens/battle/ui_battle_top.h"

#include "engine/scene/describe.h"
#include "screens/battle/page_battle.h"
#include "screens/battle/ui_battle_text_container.h"

namespace zqd {

ZQD_DESCRIBE(UIBattle_Top) {
    ZQD_FIELDS(m_TextContainer);
}

void UIBattle_Top::Init(Ref<PAGE_Battle> page) {
    mPageBattle = std::move(page);
    m_TextContainer->Init();
}

void UIBattle_Top::UnInit() {
    if (m_TextContainer) m_TextContainer->UnInit();
    mPageBattle = nullptr;
}

}  // namespace zqd
