/*
 * Gives a list row one pooled small card and fills it from the card table or with a given level
 * and enchant. Init has to run before Setup and UnSet, and UnInit lets the card go.
 */
#include "ui/widgets/ui_card_small_list_item.h"

#include "engine/scene/describe.h"
#include "tables/card_info.h"
#include "ui/framework/prefab_manager.h"
#include "ui/widgets/ui_card_small.h"

namespace zqd {

ZQD_DESCRIBE(UICardSmallListItem) {
    ZQD_FIELDS(m_AddWidgetDepth, m_ForcedLabelDepth);
}

void UICardSmallListItem::Init() {
    if (mCardSmall) return;
    mCardSmall = PrefabManager::Instance().TakeUI<UI_CardSmall>(&Object());
    // The depth is added to what the widgets have, so this runs once per card taken, which the
    // check at the top sees to.
    mCardSmall->AddWidgetsDepth(m_AddWidgetDepth, m_ForcedLabelDepth);
    mCardSmall->ClickEnable(false, {});
}

void UICardSmallListItem::UnInit() {
    mCardSmall.Reset();
}

void UICardSmallListItem::Setup(int card_idn) {
    if (const Shared<CardInfo> info = CardInfoManager::Instance().GetInfoByIntKey(card_idn)) mCardSmall->Setup(info);
}

void UICardSmallListItem::Setup(const std::string& card_id) {
    const Shared<CardInfo> info = CardInfoManager::Instance().GetInfoByStrKey(card_id);
    if (!info) return;
    // Stored only when the table has the card, so MobID keeps the previous id otherwise.
    mMobID = card_id;
    mCardSmall->Setup(info);
}

void UICardSmallListItem::Setup(int card_idn, int16_t level, uint8_t enchant) {
    mCardSmall->Setup(card_idn, level, enchant, false);
}

void UICardSmallListItem::UnSet() {
    mCardSmall->UnSet();
}

}  // namespace zqd
