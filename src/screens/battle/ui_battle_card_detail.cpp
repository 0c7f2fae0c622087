/*
 * Fills the sheet of status rows for one battle card and slides it in and out. Init parks the
 * sheet at its closed place and writes the end positions into the tweens, Setup stores the card,
 * and SetShow makes the rows on the first showing before it starts the move. UpdateState passes
 * the card to the rows, each of which picks its own number and bonus from it. A hidden sheet
 * ignores updates, so SetShow refreshes the rows as soon as it marks the sheet as shown.
 */
#include "screens/battle/ui_battle_card_detail.h"

#include "base/format.h"
#include "battle/card.h"
#include "engine/scene/describe.h"
#include "engine/toolkit/controls/ui_grid.h"
#include "engine/toolkit/controls/ui_scroll_view.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_widget.h"
#include "net/packets/card_data.h"
#include "net/packets/card_enums.h"
#include "screens/battle/ui_battle_card.h"
#include "system/global_data.h"
#include "system/localize_text.h"
#include "tables/function_types.h"
#include "ui/anim/game_tween.h"
#include "ui/anim/game_tween_anim.h"
#include "ui/anim/game_tween_container.h"
#include "ui/tooltips/tooltip_manager.h"
#include "ui/ui_color.h"
#include "ui/widgets/ui_url_click.h"

namespace zqd {

ZQD_DESCRIBE(UIBattleCardInfoStatus) {
    ZQD_OPTIONAL_FIELDS(m_AddValueColor, m_AddTimeColor);
}

ZQD_DESCRIBE(UIBattleCardDetail) {
    ZQD_FIELDS(m_DetailWidget, m_BasicStatus, m_Scroll, m_ScrollCollider, m_ExtendGrid, m_ExtendSrc);
    // These three may be absent, so each use tests them first; without the tween container SetShow
    // places the sheet directly.
    ZQD_OPTIONAL_FIELDS(m_ClosePosition, m_OpenPosition, m_AniConatainer);
    ZQD_HANDLERS(OnBackgroundClicked);
}

namespace {

using enum eFUNCTION_TYPE;
using eDetailStatusType = PlayerCardData::eDetailStatusType;

// What the battle adds to a base value: `base` plus what is added, raised by the ratio.
int WithBonus(int base, const Card& card, eFUNCTION_TYPE add, eFUNCTION_TYPE ratio) {
    // The ratio applies to the sum, not to the base alone, and the cast drops the fraction: base
    // 100, add 25 and ratio 0.5 give 125 + 62 = 187.
    const int added = base + static_cast<int>(card.GetFunctionValue(add));
    return added + static_cast<int>(static_cast<float>(added) * card.GetFunctionValue(ratio));
}

}  // namespace

// A positive bonus in the row's colour, a negative one in red, none for 0.
void UIBattleCardInfoStatus::ShowBonus(const std::string& text, float sign, Color positive) {
    // The text is already formatted, so the sign comes apart from it. A negative text brings its
    // own minus, which is why only the positive form adds a plus.
    if (sign > 0) {
        m_AddedValue->SetText(UIColor::GetColorizeString(Format("(+{0})", text), positive));
    } else if (sign < 0) {
        m_AddedValue->SetText(
            UIColor::GetColorizeString(Format("({0})", text), UIColor::GetPresetColor(UIColor::eCOLOR_PRE_SET::Red)));
    }
}

void UIBattleCardInfoStatus::UpdateValue(const UIBattle_Card& view, bool legacy_min_max) {
    const Shared<Card>& shown = view.GetCard();
    if (!shown) return;
    const Card& card = *shown;
    const CS_CardBaseData& record = *card.m_CardData;
    // ShowBonus writes nothing for 0, so without this the bonus of the previous value would stay
    // on the label.
    m_AddedValue->SetText("");
    const auto base_row = [&](int value, int bonus) {
        m_StatValue->SetText(ToText(value));
        ShowBonus(ToText(bonus), static_cast<float>(bonus), m_AddValueColor);
    };
    switch (mStatusType) {
        case eDetailStatusType::MaxHP: {
            // The floor applies to the total before the base is taken off: base 100 with a ratio
            // of -2 gives -100, is raised to 1 and shows a bonus of -99.
            const int bonus = std::max(1, WithBonus(record.max_hp, card, AddMaxHP, RatioMaxHP)) - record.max_hp;
            return base_row(card.HPMax(), bonus);
        }
        case eDetailStatusType::Attack: {
            // The floor is 0 here, so the bonus never falls below minus the base; defense below
            // has no floor.
            const int bonus = std::max(0, WithBonus(record.attack_power, card, AddAttackPower, RatioAttackPower)) -
                              record.attack_power;
            return base_row(card.AttackPower(), bonus);
        }
        case eDetailStatusType::Defense: {
            const int bonus =
                WithBonus(record.defense_power, card, AddDefensePower, RatioDefensePower) - record.defense_power;
            return base_row(card.DefensePower(), bonus);
        }
        case eDetailStatusType::ActiveTime: {
            // The ratio shortens the time: 10 with a ratio of 0.25 shows 8. The floor of 0.5 keeps
            // the divisor above zero and caps a slowdown at twice the time.
            const float time = card.m_ActiveTime() / std::max(card.GetFunctionValue(RatioActiveTime) + 1, 0.5f);
            m_StatValue->SetText(PlayerCardData::ActiveTimeToString(time));
            m_AddedValue->SetText(
                UIColor::GetColorizeString(Format("({0})", PlayerCardData::ActiveTimeDesc(time)), m_AddTimeColor));
            return;
        }
        case eDetailStatusType::Function: {
            if (!mFunctionMinMaxData) return;
            const eFUNCTION_TYPE function = mFunctionMinMaxData->function_type;
            float value = card.GetFunctionValue(function);
            if (CountsImmuneCC(function)) value += card.GetFunctionValue(ImmuneCC) + card.GetFunctionValue(ImmuneAll);
            if (function == ImmuneDotDamage) value += card.GetFunctionValue(ImmuneAll);
            // Taken before the steps below, so the bonus is the raw sum, while the main value can
            // be shifted and bounded.
            const float bonus = value;
            float shown = value;
            // A time ratio is shown as a factor around 1: before any bounds, a ratio of 0.2 reads
            // as 1.2 with a bonus of 0.2.
            if (function == RatioActiveTime || function == RatioSkillTime) shown += 1;
            if (!legacy_min_max) shown = mFunctionMinMaxData->CalcValue(shown);
            const char* format = mIsValuePercent ? "P2" : "F1";
            m_StatValue->SetText(ToText(shown, format));
            ShowBonus(ToText(bonus, format), bonus, m_AddValueColor);
            return;
        }
        default: return;
    }
}

void UIBattleCardDetail::Init() {
    mStatusFuncMinMaxLegacy = PlayerCardData::Instance().HasFlags(eCARD_CONFIG_HAS_FLAGS::StatusFuncMinMaxLegacy);
    mIsShow = false;
    m_DetailWidget->SetAlpha(0);
    if (m_ClosePosition) {
        // Only x follows the closed position; y and z stay as laid out.
        Vector3 position = m_DetailWidget->Object().LocalPosition();
        position.x = m_ClosePosition->LocalPosition().x;
        m_DetailWidget->Object().SetLocalPosition(position);
    }

    mStatusList.Clear();
    mRowsMade = false;
    // The sheet keeps its height whatever rows it holds; they are made when it is first shown.
    mFrameHeight = m_DetailWidget->Height();
    if (!m_AniConatainer) return;
    for (const auto& [name, target] : {std::pair{"Show", m_OpenPosition}, std::pair{"Hide", m_ClosePosition}}) {
        const Shared<GameTweenAnim> anim = m_AniConatainer->GetAnim(name);
        const Shared<GameTween> move = anim ? anim->GetTweenByCustomID("MoveTo") : nullptr;
        if (!move || !target) continue;
        Vector3 position = m_DetailWidget->Object().LocalPosition();
        position.x = target->LocalPosition().x;
        move->TweenArguments()["position"] = position;
    }
}

void UIBattleCardDetail::UnInit() {
    if (m_DetailWidget && mFrameHeight > 0) m_DetailWidget->SetHeight(mFrameHeight);
    // std::exchange empties the member before the rows are visited, so a second UnInit finds
    // nothing to release.
    for (const Ref<UIBattleCardInfoStatus>& row : std::exchange(mStatusList, {})) {
        if (row) row->UnSet();
    }
    for (const Ref<SceneObject>& row : std::exchange(mOptionStatusObjList, {})) {
        if (row) row->Destroy();
    }
    // With the flag down, the next showing makes the rows anew.
    mRowsMade = false;
    mBattleCard = nullptr;
}

void UIBattleCardDetail::Setup(Ref<UIBattle_Card> card) {
    mBattleCard = std::move(card);
    // Does nothing while the sheet is hidden; the stored card is then read on the next showing.
    UpdateState();
}

// The four base rows, then a row for each function of the list: the first is the source row itself, the others copies
// of it named so that the grid's order is the list's.
void UIBattleCardDetail::MakeRows() {
    if (std::exchange(mRowsMade, true)) return;
    mStatusList = UICardStatusRow::MakeSheet<UIBattleCardInfoStatus>(
        m_BasicStatus->Children(), m_ExtendSrc, *m_ExtendGrid, *m_ScrollCollider, mOptionStatusObjList);
}

void UIBattleCardDetail::SetShow(bool show, bool immediate) {
    if (show == mIsShow) return;
    if (show) MakeRows();
    // A running move would otherwise go on against the new one.
    if (m_AniConatainer) m_AniConatainer->StopAll();
    if (immediate || !m_AniConatainer) {
        m_DetailWidget->SetAlpha(show ? 1.0f : 0.0f);
        const Ref<SceneObject>& target = show ? m_OpenPosition : m_ClosePosition;
        if (target) {
            Vector3 position = m_DetailWidget->Object().LocalPosition();
            position.x = target->LocalPosition().x;
            m_DetailWidget->Object().SetLocalPosition(position);
        }
    } else {
        m_AniConatainer->Play(show ? "Show" : "Hide");
    }
    // Set before UpdateState, which returns at once while this is false.
    mIsShow = show;
    if (show) {
        m_Scroll->ResetPosition();
        UpdateState();
    }
}

void UIBattleCardDetail::UpdateState() {
    if (!mIsShow || !mBattleCard) return;
    for (const Ref<UIBattleCardInfoStatus>& row : mStatusList) row->UpdateValue(*mBattleCard, mStatusFuncMinMaxLegacy);
}

void UIBattleCardDetail::OnBackgroundClicked() {
    if (mIsShow) SetShow(false, false);
}

}  // namespace zqd
