/*
 * Fills one row of the key-card popup with a pooled small card and up to two lines of leader buff
 * text. Init has to run before Setup, which uses the pooled card without a check, and UnInit drops
 * that card so that a later Init takes a new one.
 */
#include "screens/cards/ui_key_card_set_item.h"

#include "engine/scene/describe.h"
#include "engine/toolkit/ui_label.h"
#include "net/packets/card_data.h"
#include "system/global_data.h"
#include "tables/card_info.h"
#include "ui/framework/prefab_manager.h"
#include "ui/widgets/ui_card_small.h"

namespace zqd {

ZQD_DESCRIBE(UIKeyCardSetItem) {
    ZQD_FIELDS(m_DeckBuff_Desc, m_DeckBuff_Desc2, m_AddWidgetDepth, m_ForcedLabelDepth);
}

void UIKeyCardSetItem::Init() {
    // A row that still holds its card keeps it, so a repeated Init takes no second one.
    if (mCardSmall) return;
    mCardSmall = PrefabManager::Instance().TakeUI<UI_CardSmall>(&Object());
    mCardSmall->AddWidgetsDepth(m_AddWidgetDepth, m_ForcedLabelDepth);
    mCardSmall->ClickEnable(false, {});
    m_DeckBuff_Desc->SetText("");
    m_DeckBuff_Desc2->SetText("");
}

// A third buff replaces the second line, as the popup has always shown it.
void UIKeyCardSetItem::Setup(const Shared<CS_CardData>& card) {
    mCardData = card;
    mCardSmall->Setup(card, false);
    if (!card) return;
    const Shared<CardInfo> info = CardInfoManager::Instance().GetInfoByIntKey(card->card_idn);
    if (!info) return;
    for (int i = 0; i < info->LeaderBuffList.Count(); ++i) {
        const CardInfo::LeaderBuffInfo& buff = info->LeaderBuffList[i];
        (i == 0 ? m_DeckBuff_Desc : m_DeckBuff_Desc2)
            ->SetText(GlobalData::GetFunctionDesc(buff.FunctionType, buff.Value));
    }
}

void UIKeyCardSetItem::UnInit() {
    mCardData = nullptr;
    mCardSmall.Reset();
}

}  // namespace zqd
