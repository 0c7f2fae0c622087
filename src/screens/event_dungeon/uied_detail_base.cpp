/*
 * Gives a detail panel its common start: it keeps the page, goes hidden, and later switches its
 * object only when the state differs.
 */
#include "screens/event_dungeon/uied_detail_base.h"

#include "engine/scene/describe.h"
#include "engine/toolkit/ui_widget.h"
#include "screens/event_dungeon/page_event_dungeon.h"

namespace zqd {

ZQD_DESCRIBE(UIED_DetailBase) {
    ZQD_OPTIONAL_FIELDS(m_TitleTable);
}

void UIED_DetailBase::Init(const Ref<PAGE_EventDungeon>& page) {
    mPage = page;
    SetActive(false);
}

void UIED_DetailBase::SetActive(bool active) {
    if (Object().ActiveSelf() != active) Object().SetActive(active);
}

}  // namespace zqd
