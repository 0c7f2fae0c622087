#pragma once

#include <array>
#include <optional>
#include <string>

#include "base/delegate.h"
#include "base/shared.h"
#include "battle/battle_log.h"
#include "battle/battle_types.h"
#include "battle/record_pool.h"
#include "core/random.h"
#include "net/packets/battle_action.h"
#include "net/packets/config_enums.h"
#include "net/packets/dungeon_enums.h"
#include "tables/bgi_motion.h"
#include "tables/edition.h"

namespace zqd {

class BattleEvent;
class Card;
class CardDeck;
class ThemeSkill;

// One battle: the decks in play and those to come, the clocks, the random generator and the queue of
// records that the page plays back. A server runs the same model from the same seed, so the order of
// every draw and every rounding is fixed. Where the server simulates, the client's is only a mirror.
class Battle : public Trackable, public BattleLogSwitch {
public:
    using eBGIMotion = zqd::eBGIMotion;
    using delLogCallback = Delegate<void(const std::string&)>;
    using Decks = List<Shared<CardDeck>>;
    using MeterSummary = SharedList<Shared<CS_BattleDamageMeterCardData>>;

    Battle(eBattleMode battle_mode, eGlobalBattleConfigFlag global_config, eBattleFlags battle_flags,
           const List<int>& theme_skill_list = {});
    Battle(const Battle&) = delete;
    Battle& operator=(const Battle&) = delete;
    ~Battle() override;

    // --- Set-up (battle.cpp) ---
    void Init(Shared<CardDeck> player_1, Shared<CardDeck> player_2, bool is_server, int64_t battle_key);
    void Init(const Decks& player_1_list, const Decks& player_2_list, bool is_server, int64_t battle_key);
    void Init(Shared<CardDeck> self_card_deck, int dungeon_idn, uint8_t stage_idx, eDUNGEON_DIFFICULTY difficulty,
              int step_max);
    void AddMyDeck(int deck_group_idx, Shared<CardDeck> my_deck);
    void AddEnemyDeck(int step, Shared<CardDeck> enemy_deck);
    void InitRandomModule(int64_t seed) { mRandom.emplace(seed); }
    void SetTimeout(float timeout_playtotal, float timeout_activetotal, int timeout_apply_deck);
    // A `cooltime` of -1 stands for `by_activetime` times each card's gauge.
    void SetDefenseCommnad(float value, float cooltime, float by_activetime);
    void SetMarkerBuffMaxStack(int count) { MarkerBuffMaxStack = count; }
    void SetLevelMultiplyConstValue(double value) { LevelMultiplyConstValue = value; }
    void SetContinueInfo(SharedList<Shared<CS_BattleContinueCostData>> continue_list, int max_count);
    void SetAutoSkillState(bool disable_auto_first_skill, bool disable_chain_target, bool monster_auto_chain_target);
    void SetupBattleEvent(Shared<BattleEvent> battle_event, bool is_first);

    // The battle's own generator. One that is given no seed takes one from `VRL::Random::BattleSeeds` at its first
    // draw: the shared generator, which the interface draws from too, would let a tip or a cloud change the battle.
    VRL::Random& RandomModule() {
        if (!mRandom) mRandom.emplace(VRL::Random::BattleSeeds()._Next());
        return *mRandom;
    }
    eBattleMode BattleMode() const { return mBattleMode; }
    int64_t BattleKey() const { return mBattleKey; }
    const List<Shared<ThemeSkill>>& ThemeSkillList() const { return mThemeSkillList; }
    const Shared<BattleEvent>& GetBattleEvent() const { return mBattleEvent; }

    // --- Switches ---
    eBattleFlags BattleFlags() const { return mBattleFlags; }
    eGlobalBattleConfigFlag GlobalConfigFlags() const { return mGlobalConfigFlags; }
    bool HasBattleFlag(eBattleFlags flag) const { return HasAnyFlag(mBattleFlags, flag); }
    void SetBattleFlag(eBattleFlags flag, bool is_remove) {
        mBattleFlags = is_remove ? mBattleFlags & ~flag : mBattleFlags | flag;
    }
    bool HasGlobalConfigFlag(eGlobalBattleConfigFlag flag) const { return HasAnyFlag(mGlobalConfigFlags, flag); }
    bool CanManualBattle() const { return !HasBattleFlag(eBattleFlags::CannotManual); }
    bool CanAutoBattle() const { return !HasBattleFlag(eBattleFlags::CannotManual | eBattleFlags::CannotAuto); }
    bool CanLoopBattle() const { return HasBattleFlag(eBattleFlags::CanLoop); }
    bool AutoWhenPause() const { return HasBattleFlag(eBattleFlags::AutoWhenPause); }
    bool HideDamageMeter() const { return HasBattleFlag(eBattleFlags::HideDamageMeter); }
    bool CanAutoFirstSkill() const;
    bool CanAutoChainTarget() const;
    bool CanMonsterDoAutoChainTarget() const;
    bool WithServerSide() const;
    bool IsMirror() const { return WithServerSide() && !IsServer; }

    // --- Decks and steps. Deck 1 is the own side's. ---
    const Shared<CardDeck>& GetPlayerDeck_1() const { return mPlayerCardDeck_1; }
    const Shared<CardDeck>& GetPlayerDeck_2() const { return mPlayerCardDeck_2; }
    const Decks& MyCardDeckList() const { return mMyCardDeckList; }
    const Decks& EnemyCardDeckList() const { return mEnemyCardDeckList; }
    int CurrentEnemyDeckIdx() const { return mCurrentEnemyDeckIdx; }
    int CurrentMyDeckStep() const { return mCurrentMyDeckIdx + 1; }
    int CurrentEnemyStep() const;
    bool HasNextEnemyDeck() const { return mCurrentEnemyDeckIdx + 1 < mEnemyCardDeckList.Count(); }
    Shared<CardDeck> GetNextMyCardDeck(const CardDeck& card_deck) const;
    Shared<CardDeck> GetNextEnemyCardDeck(const CardDeck& card_deck) const;
    Shared<CardDeck> GetLastDefeatEnemyDeck() const;
    bool HasBattleCardType(eBATTLE_CARD_TYPE card_type, bool enemy) const;
    Shared<Card> FindCard(int battle_deck_idx, int card_idx) const;
    // Gives the next of 1 to 49.
    int DynamicActiveSkillIdx();
    void ThemeSkillApply(Card& target_card);
    void OnDead(Card& dead_card);
    void OnResurrection(Card& resurrection_card, bool is_next_step_enemy);

    // Runs a firing that another has set off. A chain that feeds itself is cut off with a warning.
    void FireNested(const std::function<void()>& fire);

    Shared<CS_BattleContinueCostData> FindContinueData(int continue_count) const;
    bool IsContinueAvailable() const;

    // --- Clocks ---
    // Returns whether the frame may go on.
    bool TickReal(float delta);
    void Tick(float delta);
    float Timeout_PlayTotal() const { return mTimeout_PlayTotal; }
    float Timeout_ActiveTotal() const { return mTimeout_ActiveTotal; }
    int BattleTimeoutApplyDeck() const { return mBattleTimeoutApplyDeck; }

    // --- Records ---
    Shared<BattleAction> POP_BattleAction(const Card* owner = nullptr, const Card* target = nullptr);
    Shared<BattleAction> NewAction(eBattleActionType type, const Card* owner = nullptr, const Card* target = nullptr);
    void PUSH_BattleAction(Shared<BattleAction> action) { mBattleActionPool.Push(std::move(action), !IsMirror()); }
    void AddBattleAction(Shared<BattleAction> action, bool from_server = false);
    void ClearActions() { mBattleActionList.Clear(); }
    List<Shared<BattleAction>>& BattleActionList() { return mBattleActionList; }
    bool HasBattleAction() const { return !mBattleActionList.IsEmpty(); }

    // --- Turns and the end (battle_flow.cpp) ---
    void Begin(int curr_step);
    void NextBegin(bool is_player2);
    Shared<Card> FindActivatedCard();
    std::array<Shared<Card>, 2> FindActivatedCardBoth() const;
    void FireAttack(Card& owner, Card& target);
    void FireDefense(Card& owner);
    void FireSkill(Card& owner, int skill_idx, Card* target);
    eBattleAllDeadType CheckAllDead(bool ignore_continue);
    eBattleAllDeadType BattleFinishedCheck(bool ignore_continue, bool player_1_all_dead, bool player_2_all_dead);
    bool HasAllDeadDeck() const;
    void ApplyNextBattle(bool is_player2_die);
    void Sync_NextBattle(int curr_step, bool is_enemy_die);
    void AddEnemyDeckAndNextBattle(int step, Shared<CardDeck> deck);
    void Respawn();
    void ForcedBattleFinished(int battle_deck_idx, eBATTLE_FORCED_FINISHED_REASON reason, int target_deck_idx = -1);
    // By position: 0 is deck 1.
    void ForcedAllDead(int battle_deck_idx, eBattleAllDeadType dead_type);

    // The totals of each own card; none when the meter is hidden (card_meter.cpp).
    MeterSummary GetOnlyMaxDamageMeterList(const Decks& my_deck_list, const Decks& enemy_deck_list,
                                           eCardMeterTypeFlag meter_flag) const;
    MeterSummary GetOnlyMaxDamageMeterList(const CardDeck& my_deck, eCardMeterTypeFlag meter_flag) const;

    // --- Log ---
    void Log(std::string_view log) const { WriteLog(_Log, log); }
    void CustomLog(std::string_view log) const { WriteLog(_CustomLog, log); }
    void LogBegin() { ++_LogPhaseCount; }
    void LogEnd() { _LogPhaseCount -= _LogPhaseCount > 0; }
    delLogCallback _Log;
    delLogCallback _CustomLog;

    // The region whose damage rules hold.
    eGlobalType GlobalType = eGlobalType::NE;
    // Hears the number of each item that is used, so that the client can tell the game server.
    Delegate<void(int)> OnUseItem;

    int DungeonStageStepMax = 1;
    int DungeonIDN = 0;
    std::string DungeonNameKey;
    uint8_t DungeonStageIdx = 1;
    eDUNGEON_DIFFICULTY DungeonDifficulty = eDUNGEON_DIFFICULTY::Normal;
    Shared<CS_RewardData> DungeonRequireRewardItem;
    float DefenseCommandValue = 100;
    float DefenseCommandCooltime = 5;
    float DefenseCommandCooltimeByActiveTime = 0;
    int MarkerBuffMaxStack = 5;
    double LevelMultiplyConstValue = -0.45;
    std::string CustomBackgroundImage;
    std::string CustomBoardImage;
    std::string CustomScreenEffect;
    std::string SpecificCardEffect;
    eBGIMotion CustomBackgroundImageMotion = eBGIMotion::None;

    // The play clocks stand until this is set.
    bool mBattlePlayTimeRealStart = false;
    eCheckBattleTimeType UITimeType = eCheckBattleTimeType::PlayTotal;
    float Time_PlayTotalIncludePause = 0;
    float Time_PlayTotal = 0;
    float Time_ActiveTotal = 0;
    bool Time_PlayTotal_Pause = false;

    bool IsServer = false;
    float SyncTimePerSeconds = 0;
    bool CanCommandCancel = false;
    // What the page is playing back.
    eBattleActionType CurrentBattleAction = eBattleActionType::None;
    int CurrentContinueCount = 0;
    // Below 1 for no limit.
    int ContinueMaxCount = 0;
    bool AddBattleActionLock = false;
    bool IsReturnBattle = false;
    int StartSoulTowerStage = 0;
    bool HasResumeData = false;
    bool IsDeckTypeDuel = false;

private:
    void ResetSetUp(bool is_server);
    bool IsResumedSoulTower() const { return mBattleMode == eBattleMode::SoulTower && HasResumeData; }
    void WriteLog(const delLogCallback& sink, std::string_view log) const;
    void PairDecks();
    Shared<Card> ChooseBetween(const Shared<Card>& first, const Shared<Card>& second);
    void AnnounceEnemyDeck();
    void AnnounceDeck(const CardDeck& deck, int step);
    void MarkFinished(CardDeck& deck) const;

    List<Shared<ThemeSkill>> mThemeSkillList;
    Shared<CardDeck> mPlayerCardDeck_1;
    Shared<CardDeck> mPlayerCardDeck_2;
    Decks mMyCardDeckList;
    Decks mEnemyCardDeckList;
    int mCurrentMyDeckIdx = 0;
    int mCurrentEnemyDeckIdx = 0;
    int mDynamicActiveSkillIdx = 0;
    int mNestingDepth = 0;
    bool mChainCutOff = false;

    float mTimeout_PlayTotal = 0;
    float mTimeout_ActiveTotal = 0;
    bool mTimeout_PlayTotal_CheckFinished = false;
    int mBattleTimeoutApplyDeck = 0;
    Shared<BattleEvent> mBattleEvent;
    float mLastCheckdBattleEventTime = 0;

    eBattleMode mBattleMode;
    eGlobalBattleConfigFlag mGlobalConfigFlags;
    eBattleFlags mBattleFlags;
    int64_t mBattleKey = 0;
    std::optional<VRL::Random> mRandom;
    SharedList<Shared<CS_BattleContinueCostData>> mBattleContinueList;
    bool mDisableAutoFirstSkill = false;
    bool mDisableAutoChainTrigger = false;
    bool mMonsterCanDoAutoChainTarget = false;

    List<Shared<BattleAction>> mBattleActionList;
    RecordPool<BattleAction> mBattleActionPool;
    int _LogPhaseCount = 0;
};

}  // namespace zqd
