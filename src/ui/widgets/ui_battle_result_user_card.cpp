/*
 * Takes a pooled card widget for one battle card and writes the card's hit points to a bar and a
 * percentage. Init has to come before CollectShaderWidgets, which needs both the card and the
 * widget; UnInit lets go of both.
 */
#include "ui/widgets/ui_battle_result_user_card.h"

#include "base/format.h"
#include "battle/card.h"
#include "engine/scene/describe.h"
#include "engine/toolkit/controls/ui_progress_bar.h"
#include "engine/toolkit/ui_label.h"
#include "net/packets/card_data.h"
#include "ui/framework/prefab_manager.h"
#include "ui/widgets/ui_card_middle.h"

namespace zqd {

namespace {

constexpr int kDepthStep = 30;
constexpr int kLabelDepth = 50;

}  // namespace

ZQD_DESCRIBE(UIBattleResultUserCard) {
    ZQD_FIELDS(m_Parent);
    ZQD_OPTIONAL_FIELDS(m_HP, m_HPText);
}

void UIBattleResultUserCard::Init(Shared<Card> card) {
    mBattleCard = std::move(card);
    mCardMiddle = PrefabManager::Instance().TakeUI<UI_CardMiddle>(m_Parent);
    if (mCardMiddle) {
        mCardMiddle->AddWidgetsDepth(kDepthStep, kLabelDepth);
        if (mBattleCard) mCardMiddle->Setup(mBattleCard->m_CardData, false);
    }
    if (!m_HP || !mBattleCard) return;
    // The bar and the percent format take a fraction: 45 becomes 0.45 and reads as 45 percent.
    const float value = mBattleCard->HPPercent() / 100;
    m_HP->SetValue(value);
    if (m_HPText) m_HPText->SetText(Format("{0:P0}", value));
}

List<Ref<UIWidget>> UIBattleResultUserCard::CollectShaderWidgets() {
    if (!mBattleCard || !mCardMiddle || !mBattleCard->IsDead()) return {};
    // The call also changes the widget to its dead state; it does not merely collect.
    mCardMiddle->SetDeadFromBattle(true);
    return mCardMiddle->GetFXWidgets(false);
}

void UIBattleResultUserCard::UnInit() {
    mBattleCard = nullptr;
    mCardMiddle.Reset();
}

}  // namespace zqd
