/*
 * Sets up a battle, keeps its decks and clocks, and queues the records of what happens for
 * playback. Init resets the settings, then numbers the decks; number 1 on each side goes into play
 * and the rest wait in their lists. After that TickReal counts real play time and tells the caller
 * whether the frame may go on, while Tick moves the two decks in play and so needs both. Records
 * come from a pool, are filled and go to AddBattleAction, which decides whether they are queued.
 */
#include "battle/battle.h"

#include <algorithm>

#include "base/checked.h"
#include "base/log.h"
#include "base/text.h"
#include "battle/battle_event.h"
#include "battle/card.h"
#include "battle/card_deck.h"
#include "battle/theme_skill.h"
#include "net/packets/common.h"
#include "tables/dungeon_info.h"
#include "tables/skill_info.h"

namespace zqd {
namespace {

// Goes by the Step numbers and not by list position: after a deck with Step 2 comes the one with
// Step 3, wherever it stands.
Shared<CardDeck> DeckAfter(const Battle::Decks& decks, const CardDeck& deck) {
    return decks.Find([&](const Shared<CardDeck>& other) { return other->Step - 1 == deck.Step; });
}

}  // namespace

Battle::Battle(eBattleMode battle_mode, eGlobalBattleConfigFlag global_config, eBattleFlags battle_flags,
               const List<int>& theme_skill_list)
    : mBattleMode(battle_mode), mGlobalConfigFlags(global_config), mBattleFlags(battle_flags) {
    for (int idn : theme_skill_list) {
        if (const auto row = SkillInfoManager::Instance().GetInfoByIntKey(idn))
            mThemeSkillList.Add(MakeShared<ThemeSkill>(row->ID));
    }
}

Battle::~Battle() = default;

// Puts settings back to their defaults, so SetContinueInfo, SetMarkerBuffMaxStack and
// SetLevelMultiplyConstValue have to be called after Init or their values are lost. Timeouts, the
// automatic skill switches and the random generator are not touched here.
void Battle::ResetSetUp(bool is_server) {
    const std::string rule(76, '=');
    Log(rule);
    Log("[Battle] Init");
    Log(rule);
    IsServer = is_server;
    AddBattleActionLock = false;
    DungeonIDN = 0;
    DungeonNameKey.clear();
    DungeonStageIdx = 1;
    DungeonDifficulty = eDUNGEON_DIFFICULTY::Normal;
    DungeonRequireRewardItem = nullptr;
    DungeonStageStepMax = 1;
    DefenseCommandValue = 100;
    DefenseCommandCooltime = 5;
    MarkerBuffMaxStack = 5;
    LevelMultiplyConstValue = -0.45;
    Time_PlayTotal_Pause = false;
    SetContinueInfo(nullptr, 0);
    IsReturnBattle = false;
    IsDeckTypeDuel = false;
}

void Battle::Init(Shared<CardDeck> player_1, Shared<CardDeck> player_2, bool is_server, int64_t battle_key) {
    // A null player_2 must become an empty list, since AddEnemyDeck dereferences the deck it is
    // given; player_1 is not tested and must exist.
    Init(Decks{player_1}, player_2 ? Decks{player_2} : Decks(), is_server, battle_key);
}

void Battle::Init(const Decks& player_1_list, const Decks& player_2_list, bool is_server, int64_t battle_key) {
    ResetSetUp(is_server);
    for (int i = 0; i < player_1_list.Count(); ++i) AddMyDeck(i + 1, player_1_list[i]);
    for (int i = 0; i < player_2_list.Count(); ++i) AddEnemyDeck(i + 1, player_2_list[i]);
    CustomBackgroundImage = CustomBoardImage = CustomScreenEffect = SpecificCardEffect = "";
    CustomBackgroundImageMotion = eBGIMotion::None;
    mBattleKey = battle_key;
}

void Battle::Init(Shared<CardDeck> self_card_deck, int dungeon_idn, uint8_t stage_idx, eDUNGEON_DIFFICULTY difficulty,
                  int step_max) {
    // Has to come before the dungeon fields are filled, because it sets the same fields back to
    // their defaults.
    ResetSetUp(false);
    DungeonIDN = dungeon_idn;
    DungeonStageIdx = stage_idx;
    DungeonDifficulty = difficulty;
    DungeonStageStepMax = step_max;
    AddMyDeck(1, std::move(self_card_deck));

    using enum eBattleMode;
    if (mBattleMode != Simulation && mBattleMode != WorldDungeon && mBattleMode != ZuriredirDungeon) return;
    DungeonNameKey = DungeonInfo::GetDungeonInfo(dungeon_idn, DungeonInfo::eDungeonInfoCategory::Name, true);
}

void Battle::AddMyDeck(int deck_group_idx, Shared<CardDeck> my_deck) {
    my_deck->Step = deck_group_idx;
    my_deck->InitBattle(*this);
    mMyCardDeckList.Add(my_deck);
    if (deck_group_idx != 1) return;
    mPlayerCardDeck_1 = my_deck;
    mCurrentMyDeckIdx = 0;
}

// BattleEvent::AddStep uses this too, for an extra step; such a deck is initialised at once but
// waits its turn in the list.
void Battle::AddEnemyDeck(int step, Shared<CardDeck> enemy_deck) {
    enemy_deck->Step = step;
    enemy_deck->InitBattle(*this);
    mEnemyCardDeckList.Add(enemy_deck);
    if (step != 1) return;
    mPlayerCardDeck_2 = enemy_deck;
    mCurrentEnemyDeckIdx = 0;
}

// A limit of 0 or less switches that timeout off, as TickReal and Tick test for a value above 0.
void Battle::SetTimeout(float timeout_playtotal, float timeout_activetotal, int timeout_apply_deck) {
    mTimeout_PlayTotal = timeout_playtotal;
    mTimeout_ActiveTotal = timeout_activetotal;
    mBattleTimeoutApplyDeck = timeout_apply_deck;
}

void Battle::SetDefenseCommnad(float value, float cooltime, float by_activetime) {
    DefenseCommandValue = value;
    DefenseCommandCooltime = cooltime;
    DefenseCommandCooltimeByActiveTime = by_activetime;
    // Decks already ran InitBattle when they were added, before these values were set, so those in
    // play run it again.
    for (const auto& deck : {mPlayerCardDeck_1, mPlayerCardDeck_2}) {
        if (deck) deck->InitBattle(*this);
    }
}

void Battle::SetContinueInfo(SharedList<Shared<CS_BattleContinueCostData>> continue_list, int max_count) {
    CurrentContinueCount = 0;
    ContinueMaxCount = max_count;
    mBattleContinueList = std::move(continue_list);
}

void Battle::SetAutoSkillState(bool disable_auto_first_skill, bool disable_chain_target,
                               bool monster_auto_chain_target) {
    mDisableAutoFirstSkill = disable_auto_first_skill;
    mDisableAutoChainTrigger = disable_chain_target;
    mMonsterCanDoAutoChainTarget = monster_auto_chain_target;
}

void Battle::SetupBattleEvent(Shared<BattleEvent> battle_event, bool is_first) {
    mBattleEvent = std::move(battle_event);
    // Applies at once what step 1 begins with. The own deck has to be in play by then, because an
    // added step counts its living cards.
    if (mBattleEvent && is_first) mBattleEvent->CheckBattleEventActive(eBATTLE_EVENT_ACTIVE_TYPE::StepBegin, 1);
}

bool Battle::CanAutoFirstSkill() const {
    return !HasBattleFlag(eBattleFlags::CannotAutoFirstSkill) && !mDisableAutoFirstSkill;
}
bool Battle::CanAutoChainTarget() const {
    return !HasBattleFlag(eBattleFlags::CannotAutoChainTarget) && !mDisableAutoChainTrigger;
}

// Works as a permission, where the two checks above work as vetoes: the setting starts out false
// and has to be switched on.
bool Battle::CanMonsterDoAutoChainTarget() const {
    return !HasBattleFlag(eBattleFlags::CannotMonsterDoAutoChainTarget) && mMonsterCanDoAutoChainTarget;
}

bool Battle::WithServerSide() const {
    using enum eBattleMode;
    return mBattleMode == Arena || mBattleMode == Raid || mBattleMode == PvPBattle || mBattleMode == ArenaLab;
}

int Battle::CurrentEnemyStep() const {
    // Index 2 is step 3; in a resumed tower that started at stage 10 it is step 12.
    return WrapAdd(mCurrentEnemyDeckIdx, IsResumedSoulTower() ? StartSoulTowerStage : 1);
}

Shared<CardDeck> Battle::GetNextMyCardDeck(const CardDeck& card_deck) const {
    return DeckAfter(mMyCardDeckList, card_deck);
}
Shared<CardDeck> Battle::GetNextEnemyCardDeck(const CardDeck& card_deck) const {
    return DeckAfter(mEnemyCardDeckList, card_deck);
}

Shared<CardDeck> Battle::GetLastDefeatEnemyDeck() const {
    // While the current deck has a living card, the last beaten one is the deck before it, so the
    // bool subtracts 1: index 2 gives 1 during the fight and 2 once all are dead. Index 0 stays 0.
    const bool fights_on = mPlayerCardDeck_2 && mPlayerCardDeck_2->FindAliveCard();
    return mEnemyCardDeckList.AtOr(std::max(mCurrentEnemyDeckIdx - fights_on, 0));
}

bool Battle::HasBattleCardType(eBATTLE_CARD_TYPE card_type, bool enemy) const {
    const auto has_it = [&](const Shared<CardDeck>& deck) { return deck->HasBattleCardType({card_type}); };
    // Enemy decks still to come count too, but on the own side only the deck in play does.
    return enemy ? mEnemyCardDeckList.Exists(has_it) : has_it(mPlayerCardDeck_1);
}

Shared<Card> Battle::FindCard(int battle_deck_idx, int card_idx) const {
    for (const auto& deck : {mPlayerCardDeck_1, mPlayerCardDeck_2}) {
        if (deck && deck->m_BattleIndex == battle_deck_idx) return deck->GetCard(card_idx);
    }
    return nullptr;
}

int Battle::DynamicActiveSkillIdx() {
    // Runs from 1 up to 49, and then 49 % 49 + 1 gives 1 again, so 0 never comes out.
    return mDynamicActiveSkillIdx = mDynamicActiveSkillIdx % 49 + 1;
}

void Battle::ThemeSkillApply(Card& target_card) {
    for (const auto& skill : mThemeSkillList) skill->ActSkillProcess(target_card);
}

void Battle::OnDead(Card& dead_card) {
    mPlayerCardDeck_1->OnDead(dead_card);
    mPlayerCardDeck_2->OnDead(dead_card);
}

void Battle::OnResurrection(Card& resurrection_card, bool is_next_step_enemy) {
    mPlayerCardDeck_1->OnResurrection(resurrection_card);
    if (!is_next_step_enemy) mPlayerCardDeck_2->OnResurrection(resurrection_card);
}

// Once the limit is met nothing more fires until the whole chain has unwound: one that branches
// would otherwise take exponential time.
void Battle::FireNested(const std::function<void()>& fire) {
    constexpr int kDeepest = 100;
    // Depth 0 means a fresh outermost firing, so the cut made in an earlier chain is lifted here.
    if (mNestingDepth == 0) mChainCutOff = false;
    // With 100 levels running, the next call sets the flag; the exchange returns the old value, so
    // the warning comes once per chain.
    if (mNestingDepth >= kDeepest && !std::exchange(mChainCutOff, true))
        LogWarning("[Battle] A chain of skills does not end and is cut off");
    if (mChainCutOff) return;

    struct Level {
        // Runs on an exception too, so the depth cannot stay raised and block later firings.
        ~Level() { --depth; }
        int& depth;
    } const level{++mNestingDepth};
    fire();
}

Shared<CS_BattleContinueCostData> Battle::FindContinueData(int continue_count) const {
    Shared<CS_BattleContinueCostData> best;
    for (const auto& row : OrEmpty(mBattleContinueList)) {
        // Takes the highest row not above the count: rows 1, 3 and 5 give 3 for a count of 4. Of
        // equal rows the earlier stays, and the result is null if all rows lie above the count.
        if (row->continue_count <= continue_count && (!best || row->continue_count > best->continue_count)) best = row;
    }
    return best;
}

bool Battle::IsContinueAvailable() const {
    const bool within_limit = ContinueMaxCount < 1 || CurrentContinueCount < ContinueMaxCount;
    // Asks for the row of the coming continue, so after 2 it looks up 3; the saturating add keeps
    // the count from overflowing.
    return within_limit && FindContinueData(SaturatingAdd(CurrentContinueCount, 1));
}

bool Battle::TickReal(float delta) {
    if (!mBattlePlayTimeRealStart) return true;
    Time_PlayTotalIncludePause += delta;
    if (Time_PlayTotal_Pause) return true;
    Time_PlayTotal += delta;
    // Once time has run out, each unpaused frame is refused here, so the forced finish below is
    // not run again.
    if (mTimeout_PlayTotal_CheckFinished) return false;

    if (mTimeout_PlayTotal > 0 && Time_PlayTotal >= mTimeout_PlayTotal) {
        // A side that has just fallen loses by that, not by the clock.
        if (HasAllDeadDeck()) return true;
        mTimeout_PlayTotal_CheckFinished = true;
        ForcedBattleFinished(mBattleTimeoutApplyDeck, eBATTLE_FORCED_FINISHED_REASON::TimeExpired);
        return false;
    }
    // Checks lie at least one second of play apart and each raises at most one timed event, so two
    // that fall due together come in successive checks.
    if (mBattleEvent && Time_PlayTotal - mLastCheckdBattleEventTime >= 1) {
        mLastCheckdBattleEventTime = Time_PlayTotal;
        mBattleEvent->CheckBattleEventActive(eBATTLE_EVENT_ACTIVE_TYPE::PlayTimeTotal, Time_PlayTotal);
    }
    return true;
}

void Battle::Tick(float delta) {
    Time_ActiveTotal += delta;
    mPlayerCardDeck_1->Tick(delta);
    mPlayerCardDeck_2->Tick(delta);
    if (mTimeout_ActiveTotal > 0 && Time_ActiveTotal >= mTimeout_ActiveTotal) {
        ForcedBattleFinished(mBattleTimeoutApplyDeck, eBATTLE_FORCED_FINISHED_REASON::TimeExpired);
    }
}

Shared<BattleAction> Battle::POP_BattleAction(const Card* owner, const Card* target) {
    const Shared<BattleAction> action = mBattleActionPool.Pop();
    if (owner) {
        // Indexes are narrowed to one byte and must lie within 0 to 255. The fields of a null card
        // are not written here.
        action->owner_battle_index = static_cast<uint8_t>(owner->m_CardDeck->m_BattleIndex);
        action->owner_card_index = static_cast<uint8_t>(owner->m_Index);
    }
    if (target) {
        action->target_battle_index = static_cast<uint8_t>(target->m_CardDeck->m_BattleIndex);
        action->target_card_index = static_cast<uint8_t>(target->m_Index);
    }
    return action;
}

Shared<BattleAction> Battle::NewAction(eBattleActionType type, const Card* owner, const Card* target) {
    const Shared<BattleAction> action = POP_BattleAction(owner, target);
    action->action_type = type;
    return action;
}

void Battle::AddBattleAction(Shared<BattleAction> action, bool from_server) {
    // A mirror's own simulation makes records as well; they go straight back to the pool, and only
    // those passed with from_server can be queued.
    if (!from_server && IsMirror()) return PUSH_BattleAction(std::move(action));
    // The finish record passes even while the lock is on, so a locked queue still learns of the
    // battle's end.
    if (action->action_type != eBattleActionType::BattleFinished) {
        if (BATTLE_LOG_ENABLE)
            Log(Format("[Battle] AddBattleAction:{0} IsLock:{1}", ToString(*action), AddBattleActionLock));
        if (AddBattleActionLock) return;
    }
    mBattleActionList.Add(std::move(action));
}

void Battle::WriteLog(const delLogCallback& sink, std::string_view log) const {
    if (BATTLE_LOG_ENABLE && sink) sink(Format("{0} {1}", Repeat("-", _LogPhaseCount), log));
}

}  // namespace zqd
