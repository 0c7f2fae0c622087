/*
 * Keeps one side's cards for a wave and answers for them as a group: who is alive, how much HP
 * remains, what the automatic choice may aim at, and what goes to a server or a meter screen.
 * Cards are put in first, then InitBattle is given the battle, and SetEnemyDeck links the side it
 * fights. The use items share one global cooldown. Much of the work is passed on to the cards
 * themselves, so const collecting calls can still change a card's records.
 */
#pragma once

#include <initializer_list>
#include <string>

#include "base/ordered_map.h"
#include "base/ref.h"
#include "base/shared.h"
#include "battle/battle_event.h"
#include "battle/battle_log.h"
#include "battle/battle_types.h"
#include "battle/card_meter.h"

namespace zqd {

class ActiveSkill;
class Battle;
class Card;
class UseItemSkill;

// One side's cards in one wave of a battle, with its use items. Make it with MakeShared.
class CardDeck : public Trackable {
public:
    CardDeck(int battle_idx, uint8_t deck_idx, eCardDeckType deck_type = eCardDeckType::Normal);
    // Cards point back to their deck through m_CardDeck, so a copy would share cards that still
    // name the original.
    CardDeck(const CardDeck&) = delete;
    CardDeck& operator=(const CardDeck&) = delete;
    ~CardDeck() override;

    void AddCard(Shared<Card> card);
    // Makes `max_count` slots on first use. Throws for one that is out of range or taken.
    void AddCardForcedIdx(Shared<Card> card, int card_idx, int max_count);
    // Throws while a slot is empty.
    void InitBattle(Battle& battle);
    void SetEnemyDeck(Ref<CardDeck> enemy) { m_EnemyDeck = std::move(enemy); }

    // Dereferences mBattle without a check, so call it only once the deck has its battle.
    Battle& GetBattle() const { return *mBattle; }
    eCardDeckType DeckType() const { return mDeckType; }
    bool CannotAIAutoChainDeck() const { return mCannotAIAutoChainDeck; }
    int KeyCardIDN() const { return mKeyCardIDN; }

    const List<Shared<Card>>& CardList() const { return mCardList; }
    int CardCount() const { return mCardList.Count(); }
    Shared<Card> GetCard(int idx) const;
    bool HasBattleCardType(std::initializer_list<eBATTLE_CARD_TYPE> card_types) const;
    Shared<Card> FindAliveCard() const;
    bool CheckAllDead() const;
    int GetAliveCount() const;
    // Counts a card as dead exactly when GetAliveCount leaves it out: 5 cards with 2 alive give 3.
    int GetDeadCount() const { return CardCount() - GetAliveCount(); }
    void CalcTotalHP(int& total_hp, int& total_hp_max, bool is_all) const;
    int TotalHP() const;
    List<Shared<Card>> GetHasFunctionCard(eFUNCTION_TYPE func_type, bool include_dead_card,
                                          std::initializer_list<eFUNCTION_TYPE> exclude_func = {}) const;

    void Tick(float delta_time);
    // Thaws one card when all that live are frozen.
    void CheckTargetAvailable();
    Shared<Card> FindActivatedCard() const;
    List<Shared<Card>> FindActivatedCardAll() const;

    // Returns how many died.
    int ForcedAllDead(eBattleAllDeadType dead_type);
    void AllSkillCastingReset(bool set_cooltime);
    void OnDead(Card& dead_card);
    void OnResurrection(Card& resurrection_card);
    void ClearResurrectionFlag();
    void ResetRemoveReservedFunctionValue();
    void Respawn();

    void SetFinish(float time_playtotal, float time_activetotal, float time_playtotal_include_pause);
    bool IsFinish() const { return mIsFinish; }
    float BattleTime_PlayTotal() const { return mBattleTime_PlayTotal; }
    float BattleTime_PlayTotalIncludePause() const { return mBattleTime_PlayTotalIncludePause; }
    float BattleTime_ActiveTotal() const { return mBattleTime_ActiveTotal; }

    void SetUseItem(float global_cooltime, const List<Shared<CS_UseItemData>>& bag_item);
    // With the prefix, `idx` is a skill index.
    Shared<UseItemSkill> GetUseItemSkill(int idx, bool with_prefix) const;
    int GetUseItemSkillCount() const { return mUseItemSkillList.Count(); }
    // Puts the whole cooldown back on the clock, even if part of the last one is left: with a
    // cooldown of 10 and 4 remaining, 10 remain afterwards.
    void SetUseItemGlobalCooltime() { mUseItemGlobalRemainCooltime = mUseItemGlobalCooltime; }
    bool FireUseItemSkill(int useitem_idx, Card& owner_card, Card* target);
    float UseItemGlobalCooltime() const { return mUseItemGlobalCooltime; }
    float UseItemGlobalRemainCooltime() const { return mUseItemGlobalRemainCooltime; }
    float UseItemGlobalCooltimePercent() const;

    // An empty result is no list.
    SharedList<Shared<CS_CardBattleSyncClient>> CollectAllCardStatusSyncClient() const;
    // Refreshes the runtime record of each card that has one before collecting it, so the call
    // changes card data although the deck is const.
    SharedList<Shared<CS_Duel2SyncRuntimeCardData>> CollectDuel2SyncRuntimeData(
        const List<eFUNCTION_TYPE>& ignore_act_functions) const;
    void DoDuel2SyncRuntimeData();
    // With set_mark the returned meters are marked on the cards, and a later call with unmark_only
    // leaves them out.
    SharedList<Shared<CardDeckMeterContainer>> CollectMeter(eCardMeterTypeFlag meter_type_flag, bool unmark_only,
                                                            bool set_mark) const;

    template <class... Args>
    void Log(std::string_view format, const Args&... args) const {
        // Tests the switch before wrapping the arguments, so a disabled log costs little, though
        // callers still evaluate what they pass. The wrapped array lives only until the call ends,
        // so WriteLog must not keep hold of it.
        if (BattleLogSwitch::BATTLE_LOG_ENABLE) WriteLog(format, std::initializer_list<FormatArg>{FormatArg(args)...});
    }

    // --- What it brings into a wave (card_begin.cpp) ---
    // Only the first call takes the key card's leader buffs.
    void SetDeckBuff(int key_card_idn, const SharedList<Shared<CS_DeckBuffFuctionData>>& deck_buff_list);
    void SetDeckBuffFunction(eFUNCTION_TYPE type, float value);
    // With percentages as fractions.
    const OrderedMap<eFUNCTION_TYPE, float>& DeckBuffFunctionValues() const { return mDeckBuffFunctionValues; }
    void Begin(int curr_step, bool is_next_step_enemy, bool is_continue, bool is_first_begin);
    void BeginPost(int curr_step);

    // --- The automatic choice among its cards (automatic_choice.cpp). No skill is the attack. ---
    List<Shared<Card>> FindAI_TargetList(ActiveSkill* skill, bool target_enemy, bool check_hp_by_table,
                                         bool auto_chain_target) const;
    Shared<Card> FindAI_Target(ActiveSkill* skill, bool target_enemy) const;
    bool HasExistAutoFirstSkill() const;
    void SetupAutoFirstSkill(bool is_on);

    // The side: 0 or 1.
    int m_BattleIndex;
    uint8_t m_DeckIndex;
    // Goes into meters as deck_group_idx, cut to 8 bits, so waves are told apart there only for
    // steps from 0 to 255.
    int Step = 0;
    Ref<CardDeck> m_EnemyDeck;
    std::string VSNickName;
    Shared<BattleEvent::BattleEventSaveData> BattleEventSave;

private:
    // Takes check_hp before target_enemy, the reverse of FindAI_TargetList. Both are bool, so a
    // swapped call still compiles.
    List<Shared<Card>> _FindAI_TargetList(ActiveSkill* skill, bool check_hp, bool target_enemy,
                                          bool auto_chain_target) const;
    void TickUseItems(float delta_time);
    void WriteLog(std::string_view format, FormatArgs args) const;

    // A card's position here has to equal its m_Index, because the meter summary matches
    // owner_card_idx against the position.
    List<Shared<Card>> mCardList;
    Ref<Battle> mBattle;
    eCardDeckType mDeckType;
    bool mCannotAIAutoChainDeck = false;
    int mKeyCardIDN = 0;
    OrderedMap<eFUNCTION_TYPE, float> mDeckBuffFunctionValues;

    List<Shared<UseItemSkill>> mUseItemSkillList;
    float mUseItemGlobalCooltime = 0;
    float mUseItemGlobalRemainCooltime = 0;

    bool mIsFinish = false;
    float mBattleTime_PlayTotal = 0;
    float mBattleTime_PlayTotalIncludePause = 0;
    float mBattleTime_ActiveTotal = 0;
};

}  // namespace zqd
