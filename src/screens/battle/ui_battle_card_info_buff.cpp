/*
 * Lists the effects on one card as pooled rows with an icon, a text and the time left. The section
 * reads the buff list of its card view, and the view's UIBuffChanged flag decides whether the rows
 * are rebuilt or just refreshed. Each row turns one buff into a frame, a localized key and a
 * formatted value. Init has to come first, since it makes the pool and sets the grid's order;
 * Setup then forces a rebuild, and repeated UpdateState calls keep the rows current.
 */
#include "screens/battle/ui_battle_card_info_buff.h"

#include <cmath>

#include "base/checked.h"
#include "base/format.h"
#include "battle/card.h"
#include "engine/scene/describe.h"
#include "engine/toolkit/controls/ui_grid.h"
#include "engine/toolkit/ui_widget.h"
#include "screens/battle/ui_battle_buff.h"
#include "screens/battle/ui_battle_card.h"
#include "system/localize_text.h"
#include "tables/client_string_data.h"
#include "tables/function_types.h"
#include "tables/skill_info.h"
#include "ui/widgets/ui_icon.h"
#include "ui/widgets/ui_sprite_multi.h"

namespace zqd {

ZQD_DESCRIBE(UIBattleCardInfoBuffContent) {
    ZQD_FIELDS(m_Frame, m_BuffIcon, m_BuffText, m_BuffTimeText);
}

ZQD_DESCRIBE(UIBattleCardInfoBuff) {
    ZQD_FIELDS(m_Title, m_Grid, m_BuffTemplate);
}

namespace {

using enum eFUNCTION_TYPE;

// A marker rather than a length of time. It is compared with ==, which works because -100 has an
// exact float form.
constexpr float kThemeDuration = -100;

// Effects whose value is an amount, whatever the value type says.
bool ShowsAmount(eFUNCTION_TYPE function) {
    // The two ranges rest on the numeric order of eFUNCTION_TYPE, so an effect inserted between
    // their ends is taken as an amount without any change here.
    const int value = static_cast<int>(function);
    return (value >= static_cast<int>(Attack) && value <= static_cast<int>(HealPercent)) || function == Resurrection ||
           function == AttackDefense ||
           (value >= static_cast<int>(AttackHPRatio) && value <= static_cast<int>(AttackShield));
}

// The enumerator's name becomes the end of a localization key, so renaming one also changes which
// text is looked up.
std::string FunctionName(eFUNCTION_TYPE function) {
    return std::string(EnumName(function));
}

}  // namespace

// Percent wins over whole number when both flags are set. The whole number is cut toward zero, so
// 2.9 shows as 2.
std::string UIBattleCardInfoBuffContent::ValueText(float value) const {
    if (mIsValuPercent) return ToText(value, "P1");
    if (mIsValueInt) return ToText(static_cast<int64_t>(std::trunc(value)));
    return ToText(value, "F1");
}

void UIBattleCardInfoBuffContent::Setup(Ref<UIBattle_Buff> buff, int64_t sort_index) {
    mBattleBuff = std::move(buff);
    mSortIdx = sort_index;
    // Rows are reused from the pool, so flags left by the previous buff must be cleared before any
    // of the early returns below.
    mIsValueUpdate = false;
    mIsValueInt = false;
    if (!mBattleBuff) return;
    const UIBattle_Buff& shown = *mBattleBuff;
    const eFUNCTION_TYPE function = shown.BuffFunctionType();
    m_BuffIcon->SetupFunctionType(function);
    // The buff type is tested before the duration, so a Buff or DeBuff with the theme duration
    // still gets frame 1 or 2. Whatever matches no case keeps frame 0.
    int frame = 0;
    if (shown.BuffType() == eSKILL_BUFF_TYPE::DeBuff) {
        frame = 2;
    } else if (shown.BuffType() == eSKILL_BUFF_TYPE::Buff) {
        frame = 1;
    } else if (shown.Duration() == kThemeDuration) {
        frame = 3;
    }
    m_Frame->SetActiveIndex(frame);

    mIsValuPercent = FunctionTypes::GetValueType(function) == eFUNCTION_VALUE_TYPE::Percent;
    // The number is shown without its sign; a negative effect is told by its own BFN text where
    // the string table has one.
    float value = std::fabs(shown.ProcessValue());
    if (ShowsAmount(function)) mIsValuPercent = false;
    // The value becomes a share of the card's active time: 3 against an active time of 12 gives
    // 0.25. A missing card or an active time of 0 gives 0 instead of a division by zero.
    if (function == GainActive) {
        const Ref<UIBattle_Card>& card = shown.BattleCard();
        const float active_time = card && card->GetCard() ? card->GetCard()->m_ActiveTime() : 0;
        value = active_time > 0 ? value / active_time : 0;
    }
    // Here the process value is the key of a skill, not a quantity, and the text names that skill.
    // The return leaves mIsValueUpdate false, so UpdateState won't overwrite the name with a
    // number.
    if (function == TimerActiveSkill) {
        const Shared<SkillInfo> skill =
            SkillInfoManager::Instance().GetInfoByIntKey(static_cast<int>(shown.ProcessValue()));
        m_BuffText->SetText("UI_BattleCardInfo_BF_TimerActiveSkill", {skill ? skill->NameKey : std::string("invalid")});
        return;
    }
    const std::string negative_key = "UI_BattleCardInfo_BFN_" + FunctionName(function);
    if (shown.ProcessValue() < 0 && VRL::ClientStringData::Instance().Contains(negative_key)) {
        m_BuffText->SetText(negative_key, {ToText(value, mIsValuPercent ? "P1" : "F1")});
        return;
    }
    // A count can change while its row stays up, so the raw value is kept for UpdateState to
    // compare with. This has to precede ValueText, which reads mIsValueInt.
    if (FunctionTypes::IsCountBuffFunction(function)) {
        mIsValueUpdate = true;
        mIsValueInt = true;
        mCurrValue = shown.ProcessValue();
    }
    const std::string key = "UI_BattleCardInfo_BF_" + FunctionName(function);
    if (FunctionTypes::IsMarkerSkill(function)) {
        m_BuffText->SetText(key);
    } else {
        m_BuffText->SetText(key, {ValueText(value)});
    }
}

float UIBattleCardInfoBuffContent::GetRemainDuration() const {
    return mBattleBuff ? mBattleBuff->RemainDuration() : 0;
}

void UIBattleCardInfoBuffContent::UpdateState() {
    if (!mBattleBuff) return;
    const UIBattle_Buff& shown = *mBattleBuff;
    if (shown.Duration() > 0) {
        m_BuffTimeText->SetText("UI_BattleCardInfo_BuffLeftTime", {ToText(GetRemainDuration(), "F1")});
    } else if (shown.Duration() == kThemeDuration) {
        m_BuffTimeText->SetText("UI_BattleCardInfo_BuffTheme");
    } else {
        m_BuffTimeText->SetText("UI_BattleCardInfo_BuffNoneLeftTime");
    }
    // The comparison uses the signed raw value, and the text is written again only when it has
    // moved, unlike the time text, which is set on each call.
    if (!mIsValueUpdate || shown.ProcessValue() == mCurrValue) return;
    mCurrValue = shown.ProcessValue();
    m_BuffText->SetText("UI_BattleCardInfo_BF_" + FunctionName(shown.BuffFunctionType()),
                        {ValueText(std::fabs(mCurrValue))});
}

void UIBattleCardInfoBuff::Init(int capacity) {
    // The template serves as the source for clones and stays hidden; rows taken from the pool are
    // switched on one by one in UpdateState.
    m_BuffTemplate->Object().SetActive(false);
    mBuffPool = MakeShared<QJX_ComponentPool<UIBattleCardInfoBuffContent>>(
        &m_BuffTemplate->Object(), Bind(this, &UIBattleCardInfoBuff::CallbackBuffPoolInstantiate), capacity);
    m_Grid->sorting = UIGrid::Sorting::Custom;
    m_Grid->compare = Bind(this, [](Ref<SceneObject> a, Ref<SceneObject> b) { return SortBuff(a, b); });
}

Ref<SceneObject> UIBattleCardInfoBuff::CallbackBuffPoolInstantiate(Ref<SceneObject> source) {
    return source->Clone(&m_Grid->Object());
}

int UIBattleCardInfoBuff::SortBuff(Ref<SceneObject> a, Ref<SceneObject> b) {
    const Ref<UIBattleCardInfoBuffContent> left = a ? a->GetComponent<UIBattleCardInfoBuffContent>() : nullptr;
    const Ref<UIBattleCardInfoBuffContent> right = b ? b->GetComponent<UIBattleCardInfoBuffContent>() : nullptr;
    if (!left || !right) return 0;
    // Compared instead of subtracted because the indices are 64 bits wide and the result is an
    // int: a difference of 4294967296 would be cut to 0 and read as equal.
    return left->SortIdx() < right->SortIdx() ? -1 : left->SortIdx() > right->SortIdx() ? 1 : 0;
}

void UIBattleCardInfoBuff::Clear() {
    // The list is emptied before the rows are released, so a second Clear finds nothing and no row
    // goes back to the pool twice.
    for (const Ref<UIBattleCardInfoBuffContent>& row : std::exchange(mBuffs, {})) {
        if (row && mBuffPool) mBuffPool->Release(row);
    }
}

void UIBattleCardInfoBuff::Setup(Ref<UIBattle_Card> card) {
    Clear();
    mBattleCard = std::move(card);
    // Forced, because the new card's change flag may already be down while the rows for it have
    // yet to be made.
    UpdateState(true);
}

bool UIBattleCardInfoBuff::UpdateState(bool forced) {
    if (!mBattleCard) return false;
    const List<Ref<UIBattle_Buff>>& buffs = mBattleCard->UIBuffList();
    m_Title->SetAlpha(buffs.IsEmpty() ? 0.0f : 1.0f);
    if (!forced && !mBattleCard->UIBuffChanged) {
        for (const Ref<UIBattleCardInfoBuffContent>& row : mBuffs) row->UpdateState();
        return false;
    }
    // The flag lives on the card view and is used up here, so another reader of it would miss this
    // change.
    mBattleCard->UIBuffChanged = false;
    Clear();
    for (int i = 0; i < buffs.Count() && mBuffPool; ++i) {
        const Ref<UIBattleCardInfoBuffContent> row = mBuffPool->POP();
        if (!row) continue;
        row->Object().SetActive(true);
        // The position in the card's list serves as the sort index, so the grid keeps the order of
        // that list.
        row->Setup(buffs[i], i);
        row->UpdateState();
        mBuffs.Add(row);
    }
    m_Grid->Reposition();
    return true;
}

void UIBattleCardInfoBuff::UnInit() {
    // Rows go back before the pool is destroyed. With the card dropped as well, a later
    // UpdateState returns at once.
    Clear();
    if (mBuffPool) mBuffPool->Destroy();
    mBuffPool = nullptr;
    mBattleCard = nullptr;
}

}  // namespace zqd
