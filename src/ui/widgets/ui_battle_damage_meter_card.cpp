/*
 * Shows one card's value as a number and as a bar measured against the highest value. `Init` takes
 * the small card from the prefab manager, `Setup` sets the target, and `OnLateUpdate` grows the
 * number and the bar towards it when `Setup` was called with `first`.
 */
#include "ui/widgets/ui_battle_damage_meter_card.h"

#include <cmath>

#include "base/format.h"
#include "battle/card_meter.h"
#include "engine/scene/describe.h"
#include "engine/scene/time.h"
#include "engine/toolkit/controls/ui_progress_bar.h"
#include "engine/toolkit/ui_label.h"
#include "ui/framework/prefab_manager.h"
#include "ui/ui_color.h"
#include "ui/widgets/ui_battle_damage_meter.h"
#include "ui/widgets/ui_card_small.h"
#include "ui/widgets/ui_sprite_multi.h"

namespace zqd {

ZQD_DESCRIBE(UIBattleDamageMeterCard) {
    ZQD_FIELDS(m_Meter, m_Graph, m_GraphSprite, m_CardParent);
    ZQD_OPTIONAL_FIELDS(m_UserName);
}

std::string UIBattleDamageMeterCard::FormatValue(float value) {
    // Cuts the thousands off instead of rounding: 1234567 reads 1,234K once it is in this range.
    if (value >= REPLACE_METER_NUMBER) return Format("{0:#,##0}K", static_cast<int64_t>(std::trunc(value / 1000.f)));
    return Format("{0:N0}", static_cast<int64_t>(std::trunc(value)));
}

void UIBattleDamageMeterCard::Init(Ref<UI_BattleDamageMeter> panel) {
    mDamageMeterUI = std::move(panel);
    // A second `Init` keeps the card it already has, whose depth must not be lifted twice.
    if (mCardSmall) return;
    mCardSmall = PrefabManager::Instance().TakeUI<UI_CardSmall>(m_CardParent);
    if (mCardSmall) mCardSmall->AddWidgetsDepth(30, -1);
}

void UIBattleDamageMeterCard::UnInit() {
    mCardSmall.Reset();
    mDamageMeterUI = nullptr;
    mIsAnimRunning = false;
}

void UIBattleDamageMeterCard::Setup(eCardMeterTypeFlag type, const Shared<C_BattleDamageMeterCardData>& card,
                                    int max_value, bool first) {
    // Without a card, the previous one stays on show.
    if (!card) return;
    if (mCardSmall && card->card_base_data) mCardSmall->Setup(card->card_base_data, false);
    if (m_UserName) m_UserName->SetText(card->card_name);
    const int value = card->GetValue(type);
    bool leading = false;
    // Avoids a division by zero when nobody scored, and then no card leads.
    if (max_value < 1) {
        mTargetHeight = 0;
    } else {
        // Cards that tie for the highest value all lead. A value of 300 against 400 fills the bar
        // to 0.75.
        leading = value >= max_value;
        mTargetHeight = static_cast<float>(value) / static_cast<float>(max_value);
    }
    m_GraphSprite->SetActiveIndex(leading ? 1 : 0);
    m_Meter->ApplyColorPreset(leading ? "GuildName" : "BeigeWeak");
    mMeterValue = value;
    if (first) {
        m_Graph->SetValue(0);
        m_Meter->SetText("0");
        mAnimCurrentTime = 0;
        mIsAnimRunning = true;
        return;
    }
    // Stops a growth still running from an earlier call, which would overwrite the final values.
    mIsAnimRunning = false;
    m_Graph->SetValue(mTargetHeight);
    m_Meter->SetText(FormatValue(static_cast<float>(value)));
}

void UIBattleDamageMeterCard::OnLateUpdate() {
    // Time counts only while the meter is visible, so growth set up behind a hidden meter starts
    // when it is shown.
    if (!mIsAnimRunning || !mDamageMeterUI || !mDamageMeterUI->IsShow()) return;
    // Unscaled time keeps the growth at its speed when the game's time scale changes.
    mAnimCurrentTime += Time::UnscaledDelta();
    const float grow = mDamageMeterUI->m_GrowUpTimeOfGraph;
    // A growth time of 0 or less goes straight to the end.
    const float t = grow > 0 ? std::min(1.f, mAnimCurrentTime / grow) : 1.f;
    // The number climbs evenly while the bar runs ahead: at half the time the number is at 50% and
    // the bar at about 87% of its target. Both reach it at `t` 1.
    m_Meter->SetText(FormatValue(static_cast<float>(mMeterValue) * t));
    // An ease-out that slows as the bar fills.
    m_Graph->SetValue(std::sqrt(1 - (t - 1) * (t - 1)) * mTargetHeight);
    if (t >= 1) mIsAnimRunning = false;
}

}  // namespace zqd
