// The state of cards as it goes to a server, comes from one, or is carried into a later battle.
#include "battle/act_skill.h"
#include "battle/active_skill.h"
#include "battle/card.h"
#include "battle/card_deck.h"
#include "battle/list_or_none.h"
#include "battle/passive_skill.h"
#include "net/packets/battle_card.h"
#include "net/packets/duel.h"
#include "net/packets/raid_room.h"

namespace zqd {
namespace {

template <class Skill, class Filter>
auto CollectSyncs(const List<Shared<Skill>>& skills, Filter wanted) {
    // decltype does not evaluate skills[0], so an empty list is fine here.
    List<decltype(skills[0]->GetSkillSync())> records;
    for (const Shared<Skill>& skill : skills) {
        if (!wanted(*skill)) continue;
        // A skill may decline by returning null. When nothing remains the result is no list at
        // all, which the DoPassiveSkillSync family reads as empty.
        if (const auto record = skill->GetSkillSync()) records.Add(record);
    }
    return ListOrNone(records);
}

}  // namespace

// Fills the part that the small state record and the full battle record have in common.
void Card::FillState(CS_CardStateSync& state) const {
    state.battle_deck_idx = static_cast<uint8_t>(m_CardDeck->m_BattleIndex);
    state.card_idx = static_cast<uint8_t>(m_Index);
    state.hp = _mHP;
    state.hp_max = HPMax();
    state.shield = mShield;
}

Shared<CS_CardStateSync> Card::CollectCardState() {
    // One record is made once and refilled on each call, so a caller who needs an older state must
    // copy it before the next.
    if (!mLastCardStateSync) mLastCardStateSync = MakeShared<CS_CardStateSync>();
    FillState(*mLastCardStateSync);
    return mLastCardStateSync;
}

void Card::Sync_CardState(const CS_CardStateSync& card_state) {
    SetHP(card_state.hp, false);
    SetShield(card_state.shield);
    // Kept apart from mBaseHPMax, which SetRGCBCardData overwrites instead.
    mSyncHPMax = card_state.hp_max;
}

void Card::Sync_CardActions(const CS_CardActions& card_actions) {
    // Passing true gets these records past the mirror check in AddCardAction.
    for (const Shared<CardAction>& action : card_actions.action_list) AddCardAction(action, true);
}

void Card::Sync_FireDefenseCooltime(int buff_id, float cooltime, float remain_time) {
    mFireDefenseBuffId = buff_id;
    // New buffs must not get the id of a restored defence.
    mUniqueBuffID = std::max(mUniqueBuffID, buff_id);
    mFireDefenseCooltime = cooltime;
    mFireDefenseRemainCooltime = remain_time;
}

void Card::FillBattleSync(CS_CardBattleSync& record) {
    FillState(record);
    record.elapse_active_time = mElapseActiveTime;
    record.fire_defense_buffid = mFireDefenseBuffId;
    record.fire_defense_cooltime = mFireDefenseCooltime;
    record.fire_defense_remaincooltime = mFireDefenseRemainCooltime;
    record.active_skill_list = CollectActiveSkillSync();
    record.passive_skill_list = CollectPassiveSkillSync();
    record.act_skill_list = CollectActSkillSync();
    record.func_list = GetAllFunctionValue();
}

SharedList<Shared<CS_CardActiveSkillSync>> Card::CollectActiveSkillSync() const {
    // Skills without remaining cooldown are left out. DoActiveSkillSync touches only skills that
    // have a record, so one left out keeps the state it has on the receiving side.
    return CollectSyncs(mActiveSkillList, [](const ActiveSkill& skill) { return skill.RemainCoolTime() != 0; });
}

SharedList<Shared<CS_CardPassiveSkillSync>> Card::CollectPassiveSkillSync() const {
    return CollectSyncs(mPassiveSkillList, [](const PassiveSkill&) { return true; });
}

SharedList<Shared<CS_CardActSkillSync>> Card::CollectActSkillSync(const List<eFUNCTION_TYPE>& ignore) const {
    return CollectSyncs(mActSkillList, [&](const ActSkill& skill) { return !ignore.Contains(skill.ActType); });
}

void Card::DoActiveSkillSync(const SharedList<Shared<CS_CardActiveSkillSync>>& sync_list) {
    for (const auto& record : OrEmpty(sync_list)) {
        // Records for a skill this card does not have are skipped.
        if (const auto skill = GetActiveSkill(record->skill_idx)) skill->Sync_Skill(*record);
    }
}

void Card::DoPassiveSkillSync(const SharedList<Shared<CS_CardPassiveSkillSync>>& sync_list) {
    for (const auto& record : OrEmpty(sync_list)) {
        // Matched by from_type as well as number, so one skill from two sources can be told apart.
        if (const auto skill = FindPassiveSkill(record->skill_idn, record->from_type)) skill->Sync_Skill(*record);
    }
}

void Card::DoActSkillSync(const SharedList<Shared<CS_CardActSkillSync>>& sync_list) {
    for (const auto& record : OrEmpty(sync_list)) {
        if (const auto skill = FindActSkill(record->main_skill_idn, record->skill_idn)) skill->Sync_Skill(*record);
    }
}

void Card::SetRGCBCardData(Shared<SC_RGCB_SYNC_CARD_DATA> data) {
    mRGCBCardData = data;
    // Null just detaches the data; HP and maximum stay as they were.
    if (!data) return;
    SetHP(data->hp, false);
    mBaseHPMax = data->hp_max;
}

void Card::SetDuel2RuntimeCardData(Shared<CS_Duel2RuntimeCardData> data) {
    mDuel2RuntimeCardData = data;
    if (data) data->BattleSet(*m_CardData);
}

// Writes HP, maximum and skill records into the runtime data; DoRuntimeCardSync is the other half
// but brings back only the skills.
void Card::CollectRuntimeCardSyncData(const List<eFUNCTION_TYPE>& ignore_act_functions) {
    if (!mDuel2RuntimeCardData) return;
    const auto skills = MakeShared<CS_RuntimeSkillSyncData>();
    skills->passive_skill_list = CollectPassiveSkillSync();
    skills->act_skill_list = CollectActSkillSync(ignore_act_functions);
    mDuel2RuntimeCardData->runtime_card_hp = _mHP;
    mDuel2RuntimeCardData->runtime_card_max_hp = HPMax();
    // Null unless at least one list has content, which lets DoRuntimeCardSync stop early.
    mDuel2RuntimeCardData->skill_sync_data = skills->passive_skill_list || skills->act_skill_list ? skills : nullptr;
}

void Card::DoRuntimeCardSync() {
    const auto skills = mDuel2RuntimeCardData ? mDuel2RuntimeCardData->skill_sync_data : nullptr;
    if (!skills) return;
    DoPassiveSkillSync(skills->passive_skill_list);
    DoActSkillSync(skills->act_skill_list);
}

SharedList<Shared<CS_CardBattleSyncClient>> CardDeck::CollectAllCardStatusSyncClient() const {
    List<Shared<CS_CardBattleSyncClient>> records;
    for (const Shared<Card>& card : mCardList) {
        // Works on the stored record through a reference, so the lines below fill in what the list
        // already holds.
        CS_CardBattleSyncClient& record = *records.Add(card->CollectCardBattleSync<CS_CardBattleSyncClient>());
        record.card_idn = card->m_CardData->card_idn;
        record.active_buffs_client = card->CollectActiveBuffSyncClient();
    }
    return ListOrNone(records);
}

SharedList<Shared<CS_Duel2SyncRuntimeCardData>> CardDeck::CollectDuel2SyncRuntimeData(
    const List<eFUNCTION_TYPE>& ignore_act_functions) const {
    List<Shared<CS_Duel2SyncRuntimeCardData>> records;
    for (const Shared<Card>& card : mCardList) {
        // Cards without runtime data are left out, so the result can be shorter than the deck:
        // match by card_idn, not by position.
        if (!card->Duel2RuntimCardData()) continue;
        // Brings the runtime data up to date before it goes into the record.
        card->CollectRuntimeCardSyncData(ignore_act_functions);
        CS_Duel2SyncRuntimeCardData& record = *records.Add(MakeShared<CS_Duel2SyncRuntimeCardData>());
        record.card_idn = card->m_CardData->card_idn;
        record.runtime_card_data = card->Duel2RuntimCardData();
    }
    return ListOrNone(records);
}

void CardDeck::DoDuel2SyncRuntimeData() {
    // Cards without stored skill data are passed over by DoRuntimeCardSync itself.
    for (const Shared<Card>& card : mCardList) card->DoRuntimeCardSync();
}

}  // namespace zqd
