/*
 * Keeps a card's row of buff icons and its shared effects in step with the buffs that the actions
 * or a synchronisation report. Each icon comes from the page's pool together with a twin for the
 * large view, and both carry the same sort index. On removal an icon leaves the list at once, but
 * goes back to the pool only when its own removal reports that it has finished. Effects are shared
 * by id: the holders are unique per id, and the playing effects are counted by reference. The page
 * must be set before a buff or a new effect holder is added.
 */
#include <algorithm>
#include <limits>

#include "battle/battle.h"
#include "battle/buff.h"
#include "battle/card.h"
#include "engine/toolkit/controls/ui_grid.h"
#include "net/packets/battle_card.h"
#include "screens/battle/page_battle.h"
#include "screens/battle/ui_battle_buff.h"
#include "screens/battle/ui_battle_buff_effect.h"
#include "screens/battle/ui_battle_card.h"
#include "screens/battle/ui_battle_card_large.h"
#include "tables/function_types.h"

namespace zqd {

// The buff row of a card: an icon for each buff, with the large view's twin, and the effects they share.

namespace {

// However many markers the server counts, the row shows no more than this many icons of one buff.
constexpr int kMaxMarkerIcons = 10;

}  // namespace

// Makes one icon for an ordinary buff and several for a marker, whose process value is a count.
// Icons are added without looking for the same buff in the row, so a repeated call adds more.
void UIBattle_Card::AddBuff(int buff_id, eCardActionDamageFlag damage_flag, eFUNCTION_TYPE func,
                            eSKILL_BUFF_TYPE buff_type, float duration, float remain, float process_value,
                            const Shared<WaitEventDelegate>& wait) {
    if (mCard->GetBattle().WithServerSide()) mCard->Sync_AddBuff(buff_id, func, buff_type, duration, process_value);
    int count = 1;
    float each_value = process_value;
    float last_value = process_value;
    if (FunctionTypes::IsMarkerSkill(func)) {
        // A count from the server makes icons only up to the bound, and the last of them carries the rest, so that
        // the icons still add up to the true count.
        const int markers = std::max(static_cast<int>(std::min(process_value, 1e9f)), 1);
        count = std::min(markers, kMaxMarkerIcons);
        each_value = 1;
        // With 13 markers, nine icons carry 1 and the tenth carries 13 - 9 = 4. With 3 markers,
        // all three carry 1.
        last_value = static_cast<float>(markers - (count - 1));
    }
    for (int i = 0; i < count; ++i) {
        const float value = i == count - 1 ? last_value : each_value;
        // Starts again at 0 before the largest value is reached, so the increment cannot overflow.
        // Until then, each later icon sorts behind the earlier ones.
        _tmpUniqueBuffSortIdx =
            _tmpUniqueBuffSortIdx + 1 == std::numeric_limits<int64_t>::max() ? 0 : _tmpUniqueBuffSortIdx + 1;
        const Ref<UIBattle_Buff> icon = mPageBattle->PopBuff();
        icon->Object().SetParent(&m_BuffGrid->Object());
        icon->Setup(this, buff_id, damage_flag, func, buff_type, duration, remain, value, wait, mCardIsLarge,
                    _tmpUniqueBuffSortIdx);
        mUIBuffList.Add(icon);
        // The twin is set up even when the card has no large view; it then goes straight back to
        // the pool.
        const Ref<UIBattle_Buff> large = mPageBattle->PopBuff();
        large->SetupForLarge(this, buff_id, func, buff_type, duration, remain, value, wait, mCardIsLarge,
                             _tmpUniqueBuffSortIdx);
        if (m_CardLarge)
            m_CardLarge->AddBuff(large);
        else
            mPageBattle->PushBuff(large);
    }
    m_BuffGrid->Reposition();
    UIBuffChanged = true;
}

// Takes away every icon with this id, so a marker shown as ten icons disappears as a whole.
void UIBattle_Card::RemoveBuff(int buff_id, eBuffRemoveType remove_type, const Shared<WaitEventDelegate>& wait) {
    if (mCard->GetBattle().WithServerSide()) mCard->Sync_RemoveBuff(buff_id);
    if (m_CardLarge) m_CardLarge->RemoveBuff(buff_id, remove_type, wait, mCardIsLarge);
    // Matches are gathered first because the next loop takes icons out of mUIBuffList, which must
    // not change while it is being walked.
    tmpRemoveBuffList.Clear();
    for (const Ref<UIBattle_Buff>& icon : mUIBuffList)
        if (icon->BuffID() == buff_id) tmpRemoveBuffList.Add(icon);
    for (const Ref<UIBattle_Buff>& icon : tmpRemoveBuffList) {
        mUIBuffList.Remove(icon);
        icon->Remove(remove_type, wait, Bind(this, &UIBattle_Card::OnRemoveBuffFinished), mCardIsLarge);
        UIBuffChanged = true;
    }
    tmpRemoveBuffList.Clear();
}

// Unlike RemoveBuff, this also works without a model card. The icons get no waiter, so nobody is
// held up by their removal.
void UIBattle_Card::ClearBuff() {
    if (mCard && mCard->GetBattle().WithServerSide()) mCard->ClearBuff();
    if (m_CardLarge) m_CardLarge->ClearBuff();
    for (const Ref<UIBattle_Buff>& icon : std::exchange(mUIBuffList, {}))
        icon->Remove(eBuffRemoveType::None, nullptr, Bind(this, &UIBattle_Card::OnRemoveBuffFinished), mCardIsLarge);
    UIBuffEffectClearAll();
    UIBuffChanged = true;
}

// Called back by an icon when its removal is over. By then it is no longer in mUIBuffList; only
// its place in the grid and its return to the pool remain.
void UIBattle_Card::OnRemoveBuffFinished(Ref<UIBattle_Buff> buff) {
    if (mPageBattle) mPageBattle->PushBuff(buff);
    if (m_BuffGrid) m_BuffGrid->Reposition();
}

void UIBattle_Card::Sync_AddBuff(int buff_id, eFUNCTION_TYPE func, eSKILL_BUFF_TYPE buff_type, float duration,
                                 float process_value) {
    AddBuff(buff_id, eCardActionDamageFlag::None, func, buff_type, duration, duration, process_value, nullptr);
}

// The model builds the buff from the record first. No icon appears if it returns none, or one
// already reserved for removal. The remaining time is passed separately, so a buff that has partly
// run does not start over.
void UIBattle_Card::SyncClient_AddBuff(const CS_CardBuffSyncClient& record) {
    const Shared<Buff> buff = mCard->SyncClient_AddBuff(record);
    if (!buff || buff->RemoveReserved()) return;
    AddBuff(buff->BuffID(), eCardActionDamageFlag::None, buff->BuffFunctionType(), buff->BuffType(), buff->Duration(),
            buff->RemainDuration(), buff->ProcessValue(), nullptr);
}

// A second request for the same id gets the existing holder as it was first set up;
// has_process_effect counts only when a holder is made.
Ref<UIBattle_BuffEffect> UIBattle_Card::AddBuffEffect(const std::string& effect_id, bool has_process_effect) {
    for (const Ref<UIBattle_BuffEffect>& holder : mUIBuffEffectList)
        if (holder->EffectID() == effect_id) return holder;
    const Ref<UIBattle_BuffEffect> holder = mPageBattle->PopBuffEffect();
    holder->Setup(this, effect_id, has_process_effect);
    mUIBuffEffectList.Add(holder);
    holder->Object().SetParent(&m_BuffEffectGrid->Object());
    m_BuffEffectGrid->Reposition();
    return holder;
}

void UIBattle_Card::RemoveBuffEffect(Ref<UIBattle_BuffEffect> holder) {
    if (!holder) return;
    // The holder lets go of this card before the pool takes it, so that it can be set up for
    // another.
    holder->UnSet();
    mUIBuffEffectList.Remove(holder);
    if (mPageBattle) mPageBattle->PushBuffEffect(holder);
    if (m_BuffEffectGrid) m_BuffEffectGrid->Reposition();
}

// Also stops the effects, which RemoveBuffEffect leaves to its caller.
void UIBattle_Card::UIBuffEffectClearAll() {
    for (const Ref<UIBattle_BuffEffect>& holder : std::exchange(mUIBuffEffectList, {})) {
        holder->StopEffect(true);
        holder->UnSet();
        if (mPageBattle) mPageBattle->PushBuffEffect(holder);
    }
}

Shared<UIBattle_Card::PlayingBuffEffectReference> UIBattle_Card::GetBuffEffect(const std::string& effect_id) const {
    for (const Shared<PlayingBuffEffectReference>& ref : mPlayingBuffEffectList)
        if (ref->EffectID == effect_id) return ref;
    return nullptr;
}

// A new entry already starts with a count of 1, so only later users add to it: two calls give 2.
// After the call, a count of 1 means that no one else wants the effect.
Shared<UIBattle_Card::PlayingBuffEffectReference> UIBattle_Card::BuffEffectPlay(const std::string& effect_id) {
    if (const Shared<PlayingBuffEffectReference> ref = GetBuffEffect(effect_id)) {
        ref->AddRef();
        return ref;
    }
    const auto ref = MakeShared<PlayingBuffEffectReference>();
    ref->EffectID = effect_id;
    mPlayingBuffEffectList.Add(ref);
    return ref;
}

// An entry whose count falls to 0 stays in the list, and the next BuffEffectPlay raises it to 1
// again. An unknown id gives null.
Shared<UIBattle_Card::PlayingBuffEffectReference> UIBattle_Card::BuffEffectStop(const std::string& effect_id) {
    const Shared<PlayingBuffEffectReference> ref = GetBuffEffect(effect_id);
    if (ref) ref->RemoveRef();
    return ref;
}

int UIBattle_Card::SortBuff(Ref<SceneObject> a, Ref<SceneObject> b) {
    const Ref<UIBattle_Buff> left = a->GetComponent<UIBattle_Buff>();
    const Ref<UIBattle_Buff> right = b->GetComponent<UIBattle_Buff>();
    const int64_t x = left ? left->SortIdx() : 0;
    const int64_t y = right ? right->SortIdx() : 0;
    // Compared rather than subtracted, since the difference of two 64-bit indices might not fit
    // the int result. An object without a buff component counts as index 0.
    return x == y ? 0 : x < y ? -1 : 1;
}

void UIBattle_Card::PlayBuffEffects() {
    // Walks a copy, so the loop holds even if an effect changes the row while it plays.
    for (const Ref<UIBattle_Buff>& icon : List<Ref<UIBattle_Buff>>(mUIBuffList)) icon->PlayEffect(false, "Hit", true);
}

}  // namespace zqd
