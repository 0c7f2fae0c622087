/*
 * Keeps the state of one battle participant and declares the operations on it, whose bodies are
 * spread over the source files that the section headings name. Effects are summed per function
 * type, and state tests such as IsState read those sums, less what is reserved for removal. What
 * happens to the card is written into CardAction records, taken from a pool and handed to
 * AddCardAction when filled. The hit points decide whether the card is dead, so wave start moves
 * them in a fixed order around the taking up of effects. Its deck and battle must be set before a
 * wave begins, as BattleBegin follows both.
 */
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "base/ordered_map.h"
#include "base/ref.h"
#include "base/shared.h"
#include "battle/battle_log.h"
#include "battle/battle_types.h"
#include "battle/card_meter.h"
#include "battle/function_values.h"
#include "battle/record_pool.h"
#include "net/packets/battle_action.h"
#include "tables/skill_action_condition_info.h"

namespace zqd {

// Forward declarations are enough because the class mentions these types only behind Shared, Ref,
// pointers and references; a source file that looks inside one includes its header, as
// card_begin.cpp does.
class ActiveSkill;
class ActiveSkillBase;
class ActSkill;
class Battle;
class Buff;
class CardDeck;
class CardInfo;
class EquipmentSetInfo;
class PassiveSkill;
class SkillBase;
class SkillFunctionBase;

// One participant of a battle: its stats, gauge, skills and buffs, and the records of what happened
// to it. Make it with MakeShared. Its deck owns it and the battle owns every deck until it ends, so
// what belongs to a battle points at a card with a `Ref`. A `Card*` parameter may be null.
class Card : public Trackable, public std::enable_shared_from_this<Card> {
public:
    // Throws for a record whose card the table lacks.
    Card(Shared<CS_CardBaseData> carddata, eBATTLE_CARD_TYPE battle_card_type,
         const List<std::string>& additional_passive_ids = {}, const List<std::string>& additional_active_ids = {},
         const List<int>& ignore_skill_list = {});
    // A copy would point at the same skill, buff and record objects while counting on its own in
    // fields such as mUniqueBuffID, so two cards would change one set of objects. Pass a card by
    // reference or through its shared pointer.
    Card(const Card&) = delete;
    Card& operator=(const Card&) = delete;
    // Overrides the virtual destructor of Trackable, so destroying the object through that base
    // still releases the lists and records held here.
    ~Card() override;

    // --- Identity (card.cpp) ---
    void SetCardDeck(int card_idx, CardDeck& card_deck);
    // Has to come before BattleBegin, which reaches theme skills, the battle mode and resume data
    // through the battle.
    void InitBattle(Battle& battle);
    // Follows mBattle without testing it, so a card that belongs to no battle yet must not be
    // asked. A const card still hands out a Battle that the caller can change.
    Battle& GetBattle() const { return *mBattle; }
    void SetBattleCardType(eBATTLE_CARD_TYPE type) { m_BattleCardType = type; }
    // Replaces the whole set of flags. To add one flag, pass the old ones together with it.
    void SetSecretValue(eCardSecretValueFlag flags) { m_SecretValue = flags; }
    bool IsContainSecretValue(eCardSecretValueFlag flag) const { return HasAnyFlag(m_SecretValue, flag); }
    // Whether the server of a guild boss raid owns its hit points.
    bool IsRGCBCard() const;
    // Whether its battle only mirrors the server's.
    bool IsMirror() const;

    // The switch is tested before the list of FormatArg is built, so a silent log costs no
    // formatting. The arguments themselves are still evaluated at the call, such as HPMax() in
    // BattleBegin, so they should have no side effects. The list lives only until WriteLog returns
    // and must not be kept by it.
    template <class... Args>
    void Log(std::string_view format, const Args&... args) const {
        if (BattleLogSwitch::BATTLE_LOG_ENABLE)
            WriteLog(false, format, std::initializer_list<FormatArg>{FormatArg(args)...});
    }
    // Differs from Log just in the first argument of WriteLog, which marks the line as custom.
    template <class... Args>
    void CustomLog(std::string_view format, const Args&... args) const {
        if (BattleLogSwitch::BATTLE_LOG_ENABLE)
            WriteLog(true, format, std::initializer_list<FormatArg>{FormatArg(args)...});
    }

    // --- Stats (card.cpp) ---
    int m_HP() const { return _mHP; }
    // Looks at the hit points alone and not at mIsSetDead: 1 is alive, 0 and anything below is
    // dead. That is why wave start can make a card count as living for a moment by setting 1.
    bool IsDead() const { return _mHP < 1; }
    // Either mark is enough. The second can be set and cleared from outside with
    // SetRGCBDeadPending, without touching the first.
    bool IsDeadPending() const { return mIsDeadPending || mRGCBDeadPending; }
    void SetRGCBDeadPending(bool pending) { mRGCBDeadPending = pending; }
    int HPMax() const;
    // Changes the base alone. The current hit points are neither scaled nor capped here, so
    // HPPercent may shift after the call.
    void SetHPMax(int base) { mBaseHPMax = base; }
    // The scale runs to 100, unlike the fraction of GetActiveTimePercent: 250 of 1000 gives 25.
    // The casts come before the division because dividing the integers would give 0 for any
    // wounded card. It needs an HPMax() above 0.
    float HPPercent() const { return static_cast<float>(_mHP) / static_cast<float>(HPMax()) * 100; }
    int AttackPower() const;
    int DefensePower() const;
    // Wave start passes false for the passing values 1 and 0 that it sets while effects are taken
    // up, and true for the hit points with which a living card really starts.
    void SetHP(int value, bool fire_act);
    void ResetHP2Max();
    int Shield() const { return mShield; }
    // Stores 0 for a negative value, so subtracting more than the shield holds, say 30 from 20,
    // leaves 0 and not -10.
    void SetShield(int value) { mShield = value > 0 ? value : 0; }
    void SetStatMinApplyValue(float floor) { mStatMinApplyValue = floor; }
    const Shared<CS_CardStateSync>& StateWhenDieBefore() const { return mStateWhenDieBefore; }
    void RememberStateBeforeDamage();

    // --- Skills (card.cpp) ---
    const List<Shared<PassiveSkill>>& PassiveSkillList() const { return mPassiveSkillList; }
    const List<Shared<ActiveSkill>>& ActiveSkillList() const { return mActiveSkillList; }
    int GetActiveSkillCount() const { return mActiveSkillList.Count(); }
    int GetPassiveSkillCount() const { return mPassiveSkillList.Count(); }
    Shared<ActiveSkill> GetActiveSkill(int idx) const { return mActiveSkillList.AtOr(idx); }
    Shared<PassiveSkill> GetPassiveSkill(int idx) const { return mPassiveSkillList.AtOr(idx); }
    const Shared<ActiveSkill>& GetAutoActvieFirstSkill() const { return mAutoActiveFristSkill; }
    // May be no list at all rather than an empty one, so read it through OrEmpty, as
    // ApplyEquipment does.
    const SharedList<Shared<EquipmentSetInfo>>& EquipmentSetList() const { return mEquipmentSetList; }
    Shared<ActiveSkill> FindActiveSkill(int skill_idn) const;
    Shared<PassiveSkill> FindPassiveSkill(int skill_idn, eSkillFromType from_type) const;
    bool IsActivatedSetSkill() const;
    bool IsExistsSetSkill(int set_info_idn) const;
    void ResetCastingSkill(const ActiveSkillBase* skill);
    // Still contains buffs that were removed since the last tick, so a reader has to tell the live
    // ones from the inert ones.
    const List<Shared<Buff>>& BuffList() const { return mBuffList; }
    Shared<Buff> GetBuff(int buff_id) const;

    // --- Records and meters (card_records.cpp) ---
    Shared<CardAction> POP_CardAction() { return mCardActionPool.Pop(); }
    // The usual course is the one in CarryIntoWave: get a record here, fill in its function type
    // and value, then pass it to AddCardAction. A record that isn't passed on doesn't get into the
    // list through this call.
    Shared<CardAction> NewAction(eCardActionType type);
    void PUSH_CardAction(Shared<CardAction> action);
    void AddCardAction(Shared<CardAction> action, bool from_server = false);
    int CardActionIdentityUpdate();
    void AddSpecialStateToCardActions(int action_identity, eCARD_STATE_TYPE special_state, int state_count);
    void ClearActions();
    const List<Shared<CardAction>>& CardActionList() const { return mCardActionList; }
    void SetCardActionSkillIdx(int index) { mCardActionSkillIdx = index; }

    // `Meter` must derive from CardMeterBase, because FillMeter receives the new object as that
    // base. Fields that the derived type adds keep their initial values for the caller to fill.
    // The meter isn't put into mCardMeterList here; that takes a separate AddCardMeter.
    template <class Meter>
    Shared<Meter> CreateCardMeter(eCardMeterTypeFlag meter_type, const Card& owner) const {
        const auto meter = MakeShared<Meter>();
        FillMeter(*meter, meter_type, owner);
        return meter;
    }
    void AddCardMeter(Shared<CardMeterBase> meter);
    const List<Shared<CardMeterBase>>& CardMeterList() const { return mCardMeterList; }
    SharedList<Shared<CardMeterBase>> CollectMeter(eCardMeterTypeFlag meter_type_flag, bool unmark_only, bool set_mark);

    // --- Gauge and commands (card_turn.cpp) ---
    void Tick(float delta_time);
    bool AddActiveTime(float value, bool from_skill);
    void ResetActiveTime();
    void CheckIgnoreActiveTime();
    // Tests the gauge alone, and reaching the base time exactly counts as full: 8 of 8 seconds
    // passes, 7.9 doesn't. Whether the card may act is a separate question, put to CanActivated.
    bool IsActivated() const { return mElapseActiveTime >= mBaseActiveTime; }
    bool CanActivated() const;
    float m_ActiveTime() const { return mBaseActiveTime; }
    float m_ElapseActiveTime() const { return mElapseActiveTime; }
    // Stores the value as it is, with no cap at the base time and no other step, so IsActivated
    // can change its answer at once.
    void SetElapseActiveTime(float seconds) { mElapseActiveTime = seconds; }
    // Gives a fraction despite the name: 3 of 12 seconds is 0.25. A base time of 0 or less yields
    // 0 instead of a division by zero. Nothing caps the result here, so an overfull gauge gives
    // more than 1.
    float GetActiveTimePercent() const { return mBaseActiveTime <= 0 ? 0 : mElapseActiveTime / mBaseActiveTime; }
    double m_ActivatedTimeGap() const { return _internal_activated_time_gap; }
    float AutoResurrectionWaitTime() const { return mAutoResurrectionWaitTime; }

    // Returns whether the hit was critical.
    bool FireAttack(Card& target);
    bool FireDefense(float block_ratio_value, bool from_sync);
    void ResetDefenseFireData();
    bool FireSkill(int skill_idx, Card* target);
    void AllSkillCastingReset(bool set_cooltime);
    float FireDefenseCooltime() const { return mFireDefenseCooltime; }
    int FireDefenseBuffId() const { return mFireDefenseBuffId; }
    float FireDefenseRemainCooltime() const { return mFireDefenseRemainCooltime; }
    float FireDefenseRemainCooltimePercent() const;

    bool IsConditionMatch(const SkillActionConditionInfo::ConditionData& condition_info) const;
    // Without a skill: for the normal attack.
    bool CanTargeting(SkillBase* skill);
    bool HasSkillConditionState(SkillBase* skill);

    // --- Damage to this card, dealt by `owner` (card_damage_calculation.cpp, card_damage.cpp) ---
    Shared<CardAction> CalcDamage(Card& owner, float value, eFUNCTION_TYPE attack_type, bool is_direct_damage);
    bool CheckDamageImmune(CardAction& damage_action);
    Shared<CardAction> CheckImmuneActive(float immune_value, eFUNCTION_TYPE immune_func_type,
                                         eFUNCTION_TYPE immune_src_func_type);
    void ApplyDamage(Shared<CardAction> action, Card& owner, bool by_counter, bool by_dotdamage, bool check_damage_act,
                     bool check_owner_heal, SkillFunctionBase* func_base);
    eCardActionDamageFlag CheckDamageCountBuff(Card& owner, CardAction& damage_action);
    Shared<Buff> FindDamageCountBuff(eFUNCTION_TYPE func_type) const;
    void CheckDamageAct(Shared<CardAction> action, Card& owner, bool by_dotdamage, bool dead_check);
    void ApplyDirectDamange(Card& owner, int damage, eFUNCTION_TYPE func_type, bool is_dead_check);
    // Returns the hit points lost.
    int ApplyHPOrShield(Card& owner, int damage, eFUNCTION_TYPE func_type, SkillFunctionBase* func_base);

    // --- Healing, death and resurrection (card_life.cpp) ---
    Shared<CardAction> CalcHeal(Card& owner, float value, eFUNCTION_TYPE func_type, bool ignore_dead);
    void ApplyHeal(Shared<CardAction> action, Card& owner);
    // Returns the change.
    int ApplyShield(int shield);
    // The killer may be the card itself: StartDead passes it when the enemy deck has no living
    // card to name.
    void SetDead(Card* owner, eBattleAllDeadType dead_type);
    void CheckDieAct(Card* owner);
    void OnDead(Card& dead_card);
    void PreResurrection();
    void SetResurrection(float value, float resurrection_ratio, bool apply_ratio);
    void OnResurrection(Card& resurrection_card);
    void Respawn();

    // --- State for the server and for later battles (card_sync.cpp). An empty result is no list. ---
    // The same record every time.
    Shared<CS_CardStateSync> CollectCardState();
    void Sync_CardState(const CS_CardStateSync& card_state);
    void Sync_CardActions(const CS_CardActions& card_actions);
    void Sync_FireDefenseCooltime(int buff_id, float cooltime, float remain_time);
    // `Record` must derive from CS_CardBattleSync, since FillBattleSync writes through that base;
    // what a derived record adds is left for the caller. Each call makes a new record, unlike
    // CollectCardState, so the result may be kept while the card goes on changing.
    template <class Record>
    Shared<Record> CollectCardBattleSync() {
        const auto record = MakeShared<Record>();
        FillBattleSync(*record);
        return record;
    }
    SharedList<Shared<CS_CardActiveSkillSync>> CollectActiveSkillSync() const;
    void DoActiveSkillSync(const SharedList<Shared<CS_CardActiveSkillSync>>& sync_list);
    SharedList<Shared<CS_CardPassiveSkillSync>> CollectPassiveSkillSync() const;
    void DoPassiveSkillSync(const SharedList<Shared<CS_CardPassiveSkillSync>>& sync_list);
    SharedList<Shared<CS_CardActSkillSync>> CollectActSkillSync(const List<eFUNCTION_TYPE>& ignore = {}) const;
    void DoActSkillSync(const SharedList<Shared<CS_CardActSkillSync>>& sync_list);
    const Shared<SC_RGCB_SYNC_CARD_DATA>& RGCBCardData() const { return mRGCBCardData; }
    // Has to be in place before BattleBegin to decide how the card starts: hit points below 1 in
    // it start the card dead, and any others are taken over without a cap at HPMax().
    void SetRGCBCardData(Shared<SC_RGCB_SYNC_CARD_DATA> data);
    const Shared<CS_Duel2RuntimeCardData>& Duel2RuntimCardData() const { return mDuel2RuntimeCardData; }
    // Also read by BattleBegin. Hit points of 0 start the card dead, while larger ones are carried
    // over up to HPMax().
    void SetDuel2RuntimeCardData(Shared<CS_Duel2RuntimeCardData> data);
    void CollectRuntimeCardSyncData(const List<eFUNCTION_TYPE>& ignore_act_functions);
    void DoRuntimeCardSync();

    // --- The sums of its effects (card_values.cpp) ---
    // Without what a firing skill has reserved for removal.
    float GetFunctionValue(eFUNCTION_TYPE type) const {
        // With 30 in the sums and 10 reserved, the answer is 20. The test for an empty list spares
        // the second lookup in the common case where nothing is reserved.
        return mFunctionValueDic.Get(type) - (mReservedTypes.IsEmpty() ? 0 : GetRemoveReservedFunctionValue(type));
    }
    // `is_org` is the sum before the stat floor.
    float GetFunctionValue(eFUNCTION_TYPE type, bool is_org, bool ignore_remove_reserved) const;
    // A state holds while its sum is above 0, so with two effects of 1 each, taking one back
    // leaves it on. It uses the reading that leaves out reserved amounts, so a state can end here
    // before its effect is really removed.
    bool IsState(eFUNCTION_TYPE type) const { return GetFunctionValue(type) > 0; }
    void SetFunctionValue(eFUNCTION_TYPE type, float value, bool is_org);
    // Expects percentages as fractions: the wave start code passes 0.15 together with Percent for
    // 15 percent. An effect is taken back by adding the same amount with the sign turned.
    void AddFunctionValue(eFUNCTION_TYPE type, float value, eFUNCTION_VALUE_TYPE value_type, bool notify);
    void AddRemoveReservedFunctionValue(eFUNCTION_TYPE type, float value, bool from_removed);
    float GetRemoveReservedFunctionValue(eFUNCTION_TYPE type) const {
        return mFunctionValueDicRemoveReserved.Get(type);
    }
    void ResetRemoveReservedFunctionValue();
    void ClearFunctionValue();
    void Sync_SkillFunction(eFUNCTION_TYPE type, float value) { SetFunctionValue(type, value, false); }
    SharedList<Shared<CS_CardFunctionSync>> GetAllFunctionValue() const;

    // --- What it brings into a wave (card_begin.cpp) ---
    void SetCardBuffFunction(int key_card_idn, const SharedList<Shared<CS_DeckBuffFuctionData>>& buff_list);
    void SetCardBuffFunction(eFUNCTION_TYPE type, float value);
    void PassiveActSkillApply(bool is_resurrection);
    void DeckBuffApply();
    void PassiveApply();
    void PassiveRemove();
    void EquipmentApply();
    void EquipmentRelease();
    void BattleBegin(int curr_step, bool is_next_step_enemy, bool is_continue, bool soultower_resume,
                     bool is_first_begin);
    void BattleBeginPost(int curr_step);

    // --- Reactions (card_reactions.cpp) ---
    void AddActSkill(Shared<ActSkill> skill);
    void RemoveActSkill(const Card* act_owner, eFUNCTION_TYPE act_type, int skill_idn);
    bool IsActSkillExists(const Card* act_owner, eFUNCTION_TYPE func_type, int skill_idn) const;
    Shared<ActSkill> FindActSkill(int main_skill_idn, int skill_idn) const;
    bool HasPriorityDamageActWideSkill() const;
    void FireActSkill(eFUNCTION_TYPE act_type, Card& act_target, float f_value);

    // --- The automatic choice (automatic_choice.cpp) ---
    // A skill with the cards that it may aim at, or the attack with at most one.
    eCOMMAND_TYPE FindAI_Fire(Shared<ActiveSkill>& ai_skill, List<Shared<Card>>& target_list);

    // --- Buffs (card_buffs.cpp). A removed one stays in the list, inert, until the next tick. ---
    // Returns the record that announces it, if `notify`.
    Shared<CardAction> AddBuff(SkillFunctionBase& skill_function, float process_value, float process_duration,
                               float process_time, Card& owner_card, bool notify, bool tick_first_fire);
    // Takes its own pointer, so the buff stays alive through the call even if the list lets go of
    // it meanwhile.
    void RemoveBuff(Shared<Buff> buff, eBuffRemoveType remove_type);
    // These two return how many went.
    int RemoveBuffByType(eSKILL_BUFF_TYPE buff_type, int count);
    int RemoveBuffByFunction(eFUNCTION_TYPE func_type, eBuffRemoveType remove_type, bool ignore_buff_type,
                             int remove_count);
    // Removes buffs that pass the test, until `count` have gone; the first goes whatever the count.
    int RemoveBuffsWhere(const std::function<bool(const Buff&)>& test, eBuffRemoveType remove_type, int count);
    void RemoveBuffByFunctionBase(SkillFunctionBase& processed_func);
    void ResetProcessedByFunction(SkillFunctionBase& skill_func);
    bool HasBuffState(const List<eCARD_STATE_TYPE>& state_type_list) const;
    int GetMarkerBuffCount(eFUNCTION_TYPE marker_type) const;
    // Reserves the buffs that the function consumes, and scales its value or duration by their number.
    float CalculateSkillActionBasicValue(SkillFunctionBase& skill_func, float& process_duration);

    Shared<Buff> SyncClient_AddBuff(const CS_CardBuffSyncClient& sync_data);
    void Sync_AddBuff(int buff_id, eFUNCTION_TYPE func_type, eSKILL_BUFF_TYPE buff_type, float duration,
                      float process_value);
    void Sync_RemoveBuff(int buff_id);
    // Empties this one list. No RemoveBuff runs for the entries, and neither the function sums nor
    // mRemoveBuffList change.
    void ClearBuff() { mBuffList.Clear(); }
    SharedList<Shared<CS_CardBuffSync>> CollectActiveBuffSyncServer() const;
    SharedList<Shared<CS_CardBuffSyncClient>> CollectActiveBuffSyncClient() const;

    // BattleBeginPost reads it after step 1 to decide whether the start reactions fire.
    eBATTLE_CARD_TYPE m_BattleCardType;
    eCardSecretValueFlag m_SecretValue{};
    // The pointer is fixed for the card's lifetime, but the record behind it is shared.
    // ApplyEquipment reads the equipment from it both when applying and when releasing, so
    // changing the equipment in between would take off other amounts than were put on.
    const Shared<CS_CardBaseData> m_CardData;
    const Shared<CardInfo> m_CardInfo;
    std::string m_PlayerName;
    std::string m_CardEffectID;
    // The way to the opposing side leads through here, by the deck's m_EnemyDeck.
    Ref<CardDeck> m_CardDeck;
    int m_Index = 0;
    // Empty while there is no cast to follow, so test it before use, as CarryIntoWave does.
    Ref<ActiveSkillBase> CastingSkill;
    // Revived during the present action.
    bool IsResurrection = false;
    bool IgnoreActiveTime = false;
    bool IgnoreActiveTimeByUseItem = false;
    // Set aside by the player although its gauge is full.
    bool m_ManualActivated = false;
    bool UseAutoFirstSkill = true;

private:
    void BuildSkills(const List<std::string>& passive_ids, const List<std::string>& active_ids,
                     const List<int>& ignored);
    void AddEquipmentSkills();
    List<Shared<ActiveSkill>> AddEquipmentSetSkills();
    void ChooseAutoFirstSkill();
    void WriteLog(bool custom, std::string_view format, FormatArgs args) const;
    static void FillMeter(CardMeterBase& meter, eCardMeterTypeFlag meter_type, const Card& owner);
    void FillState(CS_CardStateSync& state) const;
    void FillBattleSync(CS_CardBattleSync& record);
    // From 1 on; the defence command and the buffs share the count.
    int NextBuffID();

    bool IsIncapacitated() const;
    void BecomeActivated(float overshoot);
    void TickAutoResurrection(float delta_time);

    bool Roll(float rate);
    float LevelMultiplier(const Card& owner) const;
    float DefenseRatio(const Card& owner, float level_multiplier) const;
    float CriticalFactor(const Card& owner) const;
    float WithDamageModifiers(const Card& owner, float damage) const;
    float BlockOrCritical(Card& owner, CardAction& action, float damage, bool blockable);
    List<Shared<Card>> SolidarityCards() const;
    int SolidarityShares(int linked_cards) const;
    int ShareDamage(Card& owner, CardAction& action);
    void DrainAndReflect(Card& owner, eFUNCTION_TYPE attack_type, int calculated, int hp_damage, bool drain,
                         bool reflect);
    void Counter(Card& owner, CardAction& action, bool forced);
    int AbsorbWithShield(int damage, SkillFunctionBase* func_base);
    void WakeUp();

    void ApplyPermanentEffects();
    void ApplyEquipment(bool is_remove);
    void TakeUpEffects(bool is_continue);
    void StartDead();
    void StartAlive(bool is_continue);
    void CarryIntoWave();

    // If this and mRGCBCardData are both set, StartAlive takes the hit points from the latter.
    Shared<CS_Duel2RuntimeCardData> mDuel2RuntimeCardData;
    Shared<SC_RGCB_SYNC_CARD_DATA> mRGCBCardData;
    // The battle owns the decks and through them this card, so an owning pointer here would close
    // a circle and neither would be freed.
    Ref<Battle> mBattle;

    int mCardActionIdentity = 0;
    int mCardActionSkillIdx = 0;
    List<Shared<CardAction>> mCardActionList;
    RecordPool<CardAction> mCardActionPool;
    List<Shared<CardMeterBase>> mCardMeterList;
    Shared<CS_CardStateSync> mLastCardStateSync;

    int mShield = 0;
    int _mHP = 0;
    // Set during wave start while the card stands at a provisional 1 hit point. It is cleared
    // again before the real hit points are filled in, or reactions would miss that change.
    bool _mHPActIgnore = false;
    // Kept apart from the hit points: at the end of TakeUpEffects a card stands at 0 without being
    // set dead. BattleBegin clears it when the card starts afresh.
    bool mIsSetDead = false;
    // While it is set the values still take the changes that dying makes.
    bool mIsSettingDead = false;
    bool mNeedDieActCheck = false;
    Ref<Card> mDieOwnerCard;
    bool mIsDeadPending = false;
    bool mRGCBDeadPending = false;
    Shared<CS_CardStateSync> mStateWhenDieBefore;
    float mAutoResurrectionWaitTime = 0;

    float mStatMinApplyValue = 0;
    int mBaseHPMax = 0;
    int mSyncHPMax = 0;
    int mBaseAttackPower = 0;
    int mBaseDefensePower = 0;

    float mFireDefenseValue = 0;
    float mFireDefenseCooltime = 0;
    int mFireDefenseBuffId = 0;
    float mFireDefenseRemainCooltime = 0;
    float mBaseActiveTime = 0;
    float mElapseActiveTime = 0;
    double _internal_activated_time_gap = 0;

    List<Shared<PassiveSkill>> mPassiveSkillList;
    List<Shared<ActiveSkill>> mActiveSkillList;
    List<Shared<ActSkill>> mActSkillList;
    SharedList<Shared<EquipmentSetInfo>> mEquipmentSetList;
    Shared<ActiveSkill> mAutoActiveFristSkill;
    // Starts at -1, which is no list index, so that it doesn't name the first skill.
    int mLastAIFireActiveSkillIdx = -1;

    // Reservations are subtracted on reading and not in this table, so dropping one brings the
    // full sum back with nothing to add again.
    FunctionValues mFunctionValueDic;
    FunctionValues mFunctionValueDicOriginal;
    FunctionValues mFunctionValueDicRemoveReserved;
    // GetFunctionValue takes an empty list to mean that nothing is reserved and doesn't look
    // further. An amount put into mFunctionValueDicRemoveReserved therefore needs its type listed
    // here, and the two have to be cleared together.
    List<eFUNCTION_TYPE> mReservedTypes;
    // Holds percentages already turned into fractions. DeckBuffApply reads the sums without
    // emptying them, so they are there again for a later fresh start.
    OrderedMap<eFUNCTION_TYPE, float> mCardBuffFunctionValues;

    int mUniqueBuffID = 0;
    List<Shared<Buff>> mBuffList;
    List<Shared<Buff>> mRemoveBuffList;
};

}  // namespace zqd
