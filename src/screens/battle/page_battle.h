#pragma once

#include <optional>
#include <string>

#include "base/date_time.h"
#include "base/enum.h"
#include "base/list.h"
#include "base/routine.h"
#include "base/shared.h"
#include "base/vector.h"
#include "battle/battle_event.h"
#include "battle/battle_types.h"
#include "net/packets/battle_enums.h"
#include "net/packets/dungeon_enums.h"
#include "net/packets/fwd.h"
#include "screens/battle/battle_actions_controller.h"
#include "screens/battle/battle_cards_controller.h"
#include "screens/battle/battle_effect_loader.h"
#include "screens/battle/battle_effects_controller.h"
#include "screens/battle/battle_finish_rules.h"
#include "screens/battle/battle_flow_controller.h"
#include "screens/battle/battle_hud_controller.h"
#include "screens/battle/battle_server_link.h"
#include "tables/skill_enums.h"
#include "ui/framework/page_base.h"
#include "ui/services/page_roles.h"

namespace zqd {

enum class eBattleTextType : uint8_t;

namespace VRL {
struct Packet;
struct Record;
}  // namespace VRL

class ActiveSkill;
class ActiveSkillBase;
class SkillInfo;
enum class eFxEventCallbackActionType : int32_t;
class Battle;
class CameraBlur;
class ContentServer;
class Card;
class CardDeck;
class GameTweenContainer;
class QJ_CameraMove;
class Camera;
class UIBattle_Background;
class UIBattle_BattleFront;
class UIBattle_Board;
class UIBattle_Buff;
class UIBattle_BuffEffect;
class UIBattle_Card;
class UIBattle_Command;
class UIBattle_CommandContainer;
class UIBattle_TextContainer;
class UIBattle_Deck;
class UIBattle_TargetCurve;
class UIBattle_Top;
class UIBattle_UI;
class UIPanel;
class UISprite;
class UIWidget;
class UI_CardLarge;
class WaitEventDelegate;
struct C_BattleDamageMeterCardData;
struct C_BattleDamageMeterDeckData;
struct PopupProperty;

// How a battle is left from the pause menu.
ZQD_ENUM(eBattlePauseMenuType, int32_t, Continue, BattleExit, GotoLobby, Retry, Setup);

// The page of one battle of any mode. It ticks the model in the modes that the client plays itself, lets the battle
// server's packets do so in the others, and plays every battle action back, one routine after another.
//
// What the page keeps between frames is its controllers': the battle's course (`BattleFlowController`), the playback
// queue and the command being chosen (`BattleActionsController`), the deck views and widget pools
// (`BattleCardsController`), sounds, camera and boss scene (`BattleEffectsController`) and the HUD's widgets, texts
// and settings (`BattleHudController`); the page's members of those names forward to them. The playback routines and
// reply handlers are the controllers' parts: a card's turn, its commands and its fire are the actions controller's
// (`BattleTurnPlayback`, `BattleCommandInput`, `BattleFirePlayback`); the steps, phases and events, the finish, the
// result replies, the continue and the step rewards are the flow controller's (`BattleWavePlayback`,
// `BattleEventPlayback`, `BattleFinishPlayback`, `BattleResultReplies`, `BattleContinueOffer`, `BattleStepRewards`).
// Each asks the page for what only the page knows through a host that the page implements in a nested adapter. The page
// itself is split by concern: `page_battle.cpp` (life cycle and frame loop), `page_battle_playback.cpp` (the routine of
// each kind of action), `page_battle_cards.cpp` and `page_battle_commands.cpp` (the tutorials' guides and the servers,
// for the turn playback and the command input) and `page_battle_leave.cpp` (leaving). Its collaborators speak with the
// battle server (`BattleServerLink`) and end the battle by mode (`BattleFinishRules`) through its public members. What
// the card views play is in the files of the card view and of each kind of action.
class PAGE_Battle : public PageBase, public BattlePageRole {
    ZQD_COMPONENT(PAGE_Battle, PageBase);

public:
    static constexpr float SELF_DECK_SCALE = 0.95f;
    static constexpr float ENEMY_DECK_SCALE = 0.7f;
    static constexpr float MIDDLE_CARD_SCALE = 0.4f;
    static constexpr float EFFECT_COLOR_DARKNESS = 0.9f;
    static constexpr float CARD_FIRE_SKILL_DELAY = 0.4f;
    static constexpr float SELF_UI_ALPHA = 0.4f;
    static constexpr int kBattleLayer = 21;

    // What the target curves draw each frame.
    using TargetCurveInfo = BattleActionsController::TargetCurveInfo;

    using eBattleEffectType = BattleEffectLoader::eBattleEffectType;
    using EffectInfo = BattleEffectLoader::EffectInfo;
    using LoadEffectInfo = BattleEffectLoader::LoadEffectInfo;

    PAGE_Battle();

    // --- The framework's steps (page_battle.cpp) ---
    bool AutoEnableCollectionNotification() override { return false; }
    Routine PostInit() override;
    void UnInit() override;
    void HidePage(const Shared<WaitEventDelegate>& wait) override;
    void ShowPage(const Shared<WaitEventDelegate>& wait, const Ref<SceneObject>& parent) override;
    void Begin() override;
    std::string GetLoadingParam() override;
    bool HandleBackKeyClicked() override;
    void OnScreenResized() override;
    bool _HandleBackKeyClicked(bool ignore_dialogue_check);

    // Advances the model by one step of play; from the frame loop and from the battle server's clock.
    void Tick(float deltaTime);
    void DoPause(bool is_pause) override;
    void DoPauseExit(eBattlePauseMenuType pause_menu);
    void OnApplicationPause(bool pauseStatus);

    // --- Properties ---
    const Shared<Battle>& GetBattle() const { return mFlowControl.GetBattle(); }
    // The mode and key of the battle on the page, or of the one it is about to play while it loads.
    eBattleMode BattleMode() const override;
    int64_t BattleKey() const override;
    void NoteFastRelogin() override { ++mFastRelogins; }
    // How many fast re-logins the page has seen.
    int FastRelogins() const { return mFastRelogins; }
    bool ActionPause() const { return mFlowControl.ActionPause(); }
    bool TimePause() const { return mFlowControl.TimePause(); }
    void SetTimePause(bool value) { mFlowControl.SetTimePause(value); }
    bool IsPause() const { return mFlowControl.IsPause(); }
    bool BattleBegun() const { return mFlowControl.BattleBegun(); }
    Ref<UIBattle_Deck> GetSelfDeck() const { return mCardsControl.GetSelfDeck(); }
    Ref<UIBattle_Deck> GetEnemyDeck() const { return mCardsControl.GetEnemyDeck(); }
    // The deck view whose card deck has this battle index: the server's index is not a position.
    Ref<UIBattle_Deck> GetBattleDeck(int idx) const { return mCardsControl.GetBattleDeck(idx); }
    const List<Ref<UIBattle_Deck>>& CardDecks() const { return m_CardDecks; }
    bool IsCurrentAutoBattle() const { return mHudControl.IsCurrentAutoBattle(); }
    void SetIsCurrentAutoBattle(bool value) { mHudControl.SetIsCurrentAutoBattle(GetBattle().Get(), value); }
    bool IsCurrentAutoFirstSkillBattle() const { return mHudControl.IsCurrentAutoFirstSkillBattle(); }
    void SetIsCurrentAutoFirstSkillBattle(bool value) {
        mHudControl.SetIsCurrentAutoFirstSkillBattle(GetBattle().Get(), value);
    }
    int CurrentBattleSpeedIdx() const { return mHudControl.CurrentBattleSpeedIdx(); }
    void SetCurrentBattleSpeedIdx(int value) { mHudControl.SetCurrentBattleSpeedIdx(GetBattle().Get(), value); }
    eBattlePauseMenuType PauseExitType() const { return mFlowControl.PauseExitType(); }
    const Ref<UIBattle_UI>& BattleUI() const { return m_BattleUI; }
    const Ref<UIBattle_BattleFront>& BattleFront() const { return m_BattleFront; }
    const Ref<UIBattle_Top>& BattleTop() const { return m_BattleTop; }
    const Ref<UIBattle_Board>& BattleBoard() const { return m_BattleBoard; }
    const Ref<UIBattle_CommandContainer>& CommandContainer() const { return m_CommandContainer; }
    const Ref<UIBattle_CommandContainer>& UseItemCmdContainer() const { return m_UseItemCmdContainer; }
    Ref<UIBattle_Card> ActiveCard() const { return mActionsControl.ActiveCard(); }
    void SetActiveCard(Ref<UIBattle_Card> card) { mActionsControl.SetActiveCard(std::move(card)); }
    const Ref<UIBattle_Command>& SelectedCommand() const { return mActionsControl.SelectedCommand(); }
    // The input gates; playback routines close and open them.
    bool BattleClickEnable() const { return mActionsControl.BattleClickEnable(); }
    bool CardSelectEnable() const { return mActionsControl.CardSelectEnable(); }
    bool CommandSelectEnable() const { return mActionsControl.CommandSelectEnable(); }
    void SetCommandSelectEnable(bool value) { mActionsControl.SetCommandSelectEnable(value); }
    void SetBackgroundClickEnable(bool value) { mActionsControl.SetBackgroundClickEnable(value); }
    bool TargetCardSelectEnable() const { return mActionsControl.TargetCardSelectEnable(); }
    void SetActionPause(bool value) { mFlowControl.SetActionPause(value); }
    void SetBattleClickEnable(bool value) { mActionsControl.SetBattleClickEnable(value); }
    // Stops all ticking and playback, as an error in the frame loop does.
    void SetIsPause(bool value) { mFlowControl.SetIsPause(value); }
    BattleFlowController& FlowController() { return mFlowControl; }
    // Auto play switched off without saving the choice, as a reconnect does before the HUD switches it back.
    void SetAutoBattleUnsaved(bool value) { mHudControl.SetAutoBattleUnsaved(value); }
    // The panels by name, for the board's effect layers and the card views' depths.
    const Ref<UIPanel>& Panel(std::string_view name) const { return mHudControl.Panel(name); }
    BattleHudController& HudController() { return mHudControl; }

    // --- Playback queue and pools (page_battle_playback.cpp) ---
    void CollectBattleAction();
    void CheckCardActivated();
    void CheckFinishedActionProcess(const std::string& finished_action, bool send_to_server);
    void Do_DeckActions() { mCardsControl.Do_DeckActions(); }
    Routine DoRoutine_DeckActions() { return mCardsControl.DoRoutine_DeckActions(); }
    // Queues a routine that plays no model action, such as a change of the active card.
    void EnqueueActionProcess(Routine routine) { mActionsControl.EnqueueActionProcess(std::move(routine)); }
    bool HasActionProcess() const { return mActionsControl.HasActionProcess(); }
    BattleActionsController& ActionsController() { return mActionsControl; }
    Ref<UIBattle_Card> PopBattleCard() { return mCardsControl.PopBattleCard(); }
    void PushBattleCard(Ref<UIBattle_Card> card) { mCardsControl.PushBattleCard(std::move(card)); }
    Ref<UIBattle_Buff> PopBuff() { return mCardsControl.PopBuff(); }
    void PushBuff(Ref<UIBattle_Buff> buff) { mCardsControl.PushBuff(std::move(buff)); }
    Ref<UIBattle_BuffEffect> PopBuffEffect() { return mCardsControl.PopBuffEffect(); }
    void PushBuffEffect(Ref<UIBattle_BuffEffect> effect) { mCardsControl.PushBuffEffect(std::move(effect)); }
    Ref<SceneObject> CallbackBattlePoolInstantiate(Ref<SceneObject> source) {
        return mCardsControl.CallbackBattlePoolInstantiate(std::move(source));
    }
    BattleCardsController& CardsController() { return mCardsControl; }
    // The routine of a model action, or none for a kind that has no playback.
    Routine MakeActionProcess(const Shared<BattleAction>& action);

    // --- Commands, targets and automatic play (their guides in page_battle_commands.cpp) ---
    // The handlers are the command input's (`BattleCommandInput`). `by_code` for a choice that the battle makes
    // itself, such as the auto battle's.
    void OnCommandSelected(Ref<UIBattle_Command> cmd, bool by_code = false) {
        mActionsControl.CommandInput().OnCommandSelected(std::move(cmd), by_code);
    }
    void CommandFire() { mActionsControl.CommandInput().CommandFire(); }
    void CommandUnSelect() { mActionsControl.CommandUnSelect(); }
    void OnCardSelected(Ref<UIBattle_Card> card) { mActionsControl.CommandInput().OnCardSelected(std::move(card)); }
    Ref<UIBattle_Card> TargetSelectionActive(Ref<UIBattle_Card> owner, eSKILL_TARGET_TYPE type,
                                             const Shared<ActiveSkillBase>& skill) {
        return mActionsControl.TargetSelectionActive(std::move(owner), type, skill);
    }
    void TargetSelection_Draw(Vector3 beginPos, Vector3 targetPos) {
        mActionsControl.TargetSelection_Draw(beginPos, targetPos);
    }
    void TargetSelection_Draw(Vector3 beginPos, const List<Vector3>& targetPositions) {
        mActionsControl.TargetSelection_Draw(beginPos, targetPositions);
    }
    void OnBackgroundClicked() { mActionsControl.CommandInput().OnBackgroundClicked(); }
    Routine AI_Fire(Ref<UIBattle_Card> activeCard) {
        return mActionsControl.CommandInput().AI_Fire(std::move(activeCard));
    }
    void SetAutoBattle(bool bAuto) { mActionsControl.CommandInput().SetAutoBattle(bAuto); }
    void ShowBattleCardInfo(Ref<UIBattle_Card> battle_card);
    static bool IsGuideEnable(int step);
    bool IsAutoBattleGuideEnable() const;
    const TargetCurveInfo& CurveInfo() const { return mActionsControl.CurveInfo(); }

    // --- Playback of begin, waves and respawn ---
    // The routines of the battle's steps are the wave playback's (`BattleWavePlayback`).
    Routine Process_BattleBegin(Shared<BattleAction> action) {
        return mFlowControl.WavePlayback().Process_BattleBegin(std::move(action));
    }
    Routine Process_BattleComplete(Shared<BattleAction> action) {
        return mFlowControl.WavePlayback().Process_BattleComplete(std::move(action));
    }
    Routine Process_NextBattle(Shared<BattleAction> action) {
        return mFlowControl.WavePlayback().Process_NextBattle(std::move(action));
    }
    Routine Process_BattleRespawn(Shared<BattleAction> action) {
        return mFlowControl.WavePlayback().Process_BattleRespawn(std::move(action));
    }
    Routine Process_ForcedAllDead(Shared<BattleAction> action) {
        return mFlowControl.WavePlayback().Process_ForcedAllDead(std::move(action));
    }
    Routine Process_ResurrectionCard(Shared<BattleAction> action) {
        return mFlowControl.WavePlayback().Process_ResurrectionCard(std::move(action));
    }
    Routine SubProcess_AllDead(int dead_deck_idx, eBattleAllDeadType dead_type) {
        return mFlowControl.WavePlayback().SubProcess_AllDead(dead_deck_idx, dead_type);
    }
    // The reports of a cleared step, to the game server.
    Shared<C2G_WorldDungeonStageStep> MakeStageStepRequest(int step) const {
        return mFlowControl.WavePlayback().MakeStageStepRequest(step);
    }
    Shared<C2G_SoulTowerNextFloor> MakeNextFloorRequest(int floor) const {
        return mFlowControl.WavePlayback().MakeNextFloorRequest(floor);
    }

    // --- Playback of cards' turns, by the card views' side (page_battle_cards.cpp) ---
    // The routines of a card's turn are the turn playback's (`BattleTurnPlayback`).
    Routine Process_CardActivated(int deck_idx, int card_idx, Shared<BattleAction> action) {
        return mActionsControl.TurnPlayback().Process_CardActivated(deck_idx, card_idx, std::move(action));
    }
    Routine Process_ActiveCardChange(int deck_idx, int card_idx) {
        return mActionsControl.TurnPlayback().Process_ActiveCardChange(deck_idx, card_idx);
    }
    Routine Process_AcitveCardDeactive() { return mActionsControl.TurnPlayback().Process_AcitveCardDeactive(); }
    Routine Process_CastingSkill(Shared<BattleAction> action) {
        return mActionsControl.TurnPlayback().Process_CastingSkill(std::move(action));
    }
    Routine Process_CastingEndSkill(Shared<BattleAction> action) {
        return mActionsControl.TurnPlayback().Process_CastingEndSkill(std::move(action));
    }
    // The fire routines are the fire playback's (`BattleFirePlayback`).
    Routine Process_FireAttack(Shared<BattleAction> action) {
        return mActionsControl.FirePlayback().Process_FireAttack(std::move(action));
    }
    Routine Process_FireDefense(Shared<BattleAction> action) {
        return mActionsControl.FirePlayback().Process_FireDefense(std::move(action));
    }
    Routine Process_FireSkill(Shared<BattleAction> action) {
        return mActionsControl.FirePlayback().Process_FireSkill(std::move(action));
    }
    // The top layer's texts for a card shown large, the board's for one in its deck.
    Ref<UIBattle_TextContainer> TextContainerFor(const UIBattle_Card& card) const {
        return mHudControl.TextContainerFor(card);
    }
    // A card action's floating text, on the board or over the front; returns when the next text may start.
    float ShowBattleText(Ref<UIBattle_Card> card, const Shared<CardAction>& action, float start_delay,
                         bool& forced_waiting) {
        return mHudControl.ShowBattleText(std::move(card), action, start_delay, forced_waiting);
    }
    void OnDead(Card& card);
    void OnResurrection(Card& card);
    void PlayAttackEffect(Ref<UIBattle_Card> owner, Ref<UIBattle_Card> target, const std::string& effect_id,
                          const Shared<WaitEventDelegate>& wait, Delegate<void(eFxEventCallbackActionType)> on_hit) {
        mActionsControl.FirePlayback().PlayAttackEffect(std::move(owner), std::move(target), effect_id, wait,
                                                        std::move(on_hit));
    }
    void PlaySkillEffect(const SkillInfo& skill, Ref<UIBattle_Card> owner, const List<Ref<UIBattle_Card>>& targets,
                         bool is_enemy, bool is_wide, const Shared<WaitEventDelegate>& wait,
                         Delegate<void(eFxEventCallbackActionType)> on_hit) {
        mActionsControl.FirePlayback().PlaySkillEffect(skill, std::move(owner), targets, is_enemy, is_wide, wait,
                                                       std::move(on_hit));
    }

    // --- Battle server (page_battle_server.cpp) ---
    Routine Process_S_CardActivated(Shared<BattleAction> action) {
        return mActionsControl.TurnPlayback().Process_S_CardActivated(std::move(action));
    }
    Routine Process_S_CardActivatedTimeout(Shared<BattleAction> action) {
        return mActionsControl.TurnPlayback().Process_S_CardActivatedTimeout(std::move(action));
    }
    // What the battle server drives and hears goes through the link.
    BattleServerLink& ServerLink() { return mServerLink; }
    void CS2C_BattleActionNotifyHandler(const CS2C_BattleActionNotify& packet) {
        mServerLink.CS2C_BattleActionNotifyHandler(packet);
    }
    void SendSyncDataToServerOneSeconds() { mServerLink.SendSyncDataToServerOneSeconds(); }
    void Send2ServerAutoBattle(bool is_begin) { mServerLink.Send2ServerAutoBattle(is_begin); }

    // --- Phases, events, step rewards and continues ---
    Routine Process_BattleStepReward(Shared<BattleAction> action) {
        return mFlowControl.StepRewards().Process_BattleStepReward(std::move(action));
    }
    // The phases, announcements and events are the event playback's (`BattleEventPlayback`).
    Routine Process_BossAnnounce(Shared<BattleAction> action) {
        return mFlowControl.EventPlayback().Process_BossAnnounce(std::move(action));
    }
    Routine Process_ChangePhase(Shared<BattleAction> action) {
        return mFlowControl.EventPlayback().Process_ChangePhase(std::move(action));
    }
    Routine Process_BattleEvent(Shared<BattleAction> action) {
        return mFlowControl.EventPlayback().Process_BattleEvent(std::move(action));
    }
    void G2C_BattleEventRewardGetAckHandler(const G2C_BattleEventRewardGetAck& packet) {
        mFlowControl.EventPlayback().G2C_BattleEventRewardGetAckHandler(packet);
    }
    // The paid continue after a defeat is the continue offer's (`BattleContinueOffer`): the offer's answer (1 is yes,
    // also from the raid defeat panel), the account's cost check (1 is paid), the store's close and the servers'
    // replies.
    Routine Process_BattleContinueCheck(Shared<BattleAction> action) {
        return mFlowControl.ContinueOffer().Process_BattleContinueCheck(std::move(action));
    }
    void OnContinuePopupCallback(int button, const ValueList& params) {
        mFlowControl.ContinueOffer().OnContinuePopupCallback(button, params);
    }
    void OnDoNotContinue() { mFlowControl.ContinueOffer().OnDoNotContinue(); }
    void OfferContinue() { mFlowControl.ContinueOffer().OfferContinue(); }
    bool IsContinueOffered() { return mFlowControl.ContinueOffer().IsOffered(); }
    void OnContinueEnoughCheckCallback(int button, const ValueList& params) {
        mFlowControl.ContinueOffer().OnContinueEnoughCheckCallback(button, params);
    }
    void OnStoreClose(int button, const ValueList& params) {
        mFlowControl.ContinueOffer().OnStoreClose(button, params);
    }
    void CS2C_BattleContinueAck(const zqd::CS2C_BattleContinueAck& packet) {
        mFlowControl.ContinueOffer().CS2C_BattleContinueAck(packet);
    }
    void G2C_BattleContinueAckHandler(const G2C_BattleContinueAck& packet) {
        mFlowControl.ContinueOffer().G2C_BattleContinueAckHandler(packet);
    }
    // The drops of a cleared step fly off the beaten cards into the counters; these and the step rewards are the
    // step rewards' (`BattleStepRewards`).
    Routine _Process_BattleReward(Shared<WaitEventDelegate> wait, Shared<VRL::Packet> reply) {
        return mFlowControl.StepRewards()._Process_BattleReward(std::move(wait), std::move(reply));
    }
    // One queued hit drop of the crack boss flies out of the hit card into the raid panel.
    Routine SubProcess_GuildCrackBossDropReward(Ref<UIBattle_Card> card) {
        return mFlowControl.StepRewards().SubProcess_GuildCrackBossDropReward(std::move(card));
    }
    void G2C_WorldDungeonStageStepAckHandler(const G2C_WorldDungeonStageStepAck& packet) {
        mFlowControl.WavePlayback().G2C_WorldDungeonStageStepAckHandler(packet);
    }
    void G2C_SoulTowerNextFloorAckHandler(const G2C_SoulTowerNextFloorAck& packet) {
        mFlowControl.WavePlayback().G2C_SoulTowerNextFloorAckHandler(packet);
    }

    // --- Effects, sounds and camera (page_battle_effects.cpp) ---
    // The battle's sounds, as whole sets: the page's own and those of its mode, whose first member is the music.
    ZQD_NESTED_ENUM(eSound, int32_t, UI_OrderReady, UI_CardDead, UI_Victory, UI_Defeat, UI_BuffDelete, UI_RewardGet);
    ZQD_NESTED_ENUM(eSound_WorldDungeon, int32_t, BG_Battle, UI_ItemDrop, UI_ItemGet);
    ZQD_NESTED_ENUM(eSound_Duel, int32_t, BG_BattleDuel);
    ZQD_NESTED_ENUM(eSound_Arena, int32_t, BG_BattleArena);
    ZQD_NESTED_ENUM(eSound_Raid, int32_t, BG_BattleRaid, UI_ItemDrop, UI_ItemGet);
    ZQD_NESTED_ENUM(eSound_Prolog, int32_t, BG_BattleRaid);
    ZQD_NESTED_ENUM(eSound_SoulTower, int32_t, BG_BattleSoulTower, UI_ItemDrop, UI_ItemGet);
    void PlaySound(eSound sound);

    // What the page loaded, and what loads more on demand.
    BattleEffectLoader& Effects() { return mEffectsControl.Loader(); }
    const BattleEffectLoader& Effects() const { return mEffectsControl.Loader(); }
    BattleEffectsController& EffectsController() { return mEffectsControl; }
    // Fills the default set: what every battle plays, and what its mode and boss scene add.
    void CollectDefaultEffects();
    // Empty for a mode without battle sounds.
    static std::string BattleMusicOf(eBattleMode mode);
    void SoundLoad(bool is_load);
    void PlayMusic(bool is_play, bool immediate_stop, bool is_destroy_when_stop);
    // Both return how long the camera glides, or 0 without a camera mover.
    float BattleCameraMove(Vector3 target_position, float zscale, float duraton);
    float BattleCameraMoveReset(float duration);
    // Decides the boss scene and puts the boss on its card; needs the decks.
    void CheckBossScene();
    Routine PlayBossScene(Shared<WaitEventDelegate> wait);
    int BossSceneNumber() const { return mEffectsControl.BossSceneNumber(); }

    // --- The end of a battle (page_battle_leave.cpp) ---
    // The finish's playback and where the battle ends are the finish playback's (`BattleFinishPlayback`).
    Routine Process_BattleFinished(Shared<BattleAction> action) {
        return mFlowControl.FinishPlayback().Process_BattleFinished(std::move(action));
    }
    // Where every battle ends: the callback of each result and defeat popup.
    void OnBattleFinished(int button, const ValueList& params) {
        mFlowControl.FinishPlayback().OnBattleFinished(button, params);
    }
    // Opens a result or defeat popup whose close leads to `OnBattleFinished`.
    void OpenBattleEndPopup(const Shared<PopupProperty>& request) {
        mFlowControl.ResultReplies().OpenBattleEndPopup(request);
    }
    void OnPrologFinished();
    // The battle tutorials' next step when one of their talks has ended.
    void OnDialogueTalkFinished(int finished_talk_scene);
    void OnWorldDungeonStartCallback(eWorldDungeonStageStartAckResult result);

    // The result replies and the battle servers' finish notices are the result replies' (`BattleResultReplies`).
    void G2C_WorldDungeonStageFinishAckHandler(const G2C_WorldDungeonStageFinishAck& packet) {
        mFlowControl.ResultReplies().G2C_WorldDungeonStageFinishAckHandler(packet);
    }
    void G2C_DuelBattleResultAckHandler(const G2C_DuelBattleResultAck& packet) {
        mFlowControl.ResultReplies().G2C_DuelBattleResultAckHandler(packet);
    }
    void G2C_Duel2BattleResultAckHandler(const G2C_Duel2BattleResultAck& packet) {
        mFlowControl.ResultReplies().G2C_Duel2BattleResultAckHandler(packet);
    }
    void G2C_EventDungeonBattleFinishedAckHandler(const G2C_EventDungeonBattleFinishedAck& packet) {
        mFlowControl.ResultReplies().G2C_EventDungeonBattleFinishedAckHandler(packet);
    }
    void G2C_SoulTowerFinishAckHandler(const G2C_SoulTowerFinishAck& packet) {
        mFlowControl.ResultReplies().G2C_SoulTowerFinishAckHandler(packet);
    }
    void G2C_SoulTower_2_BattleFinishedAckHandler(const G2C_SoulTower_2_BattleFinishedAck& packet) {
        mFlowControl.ResultReplies().G2C_SoulTower_2_BattleFinishedAckHandler(packet);
    }
    void G2C_SoulTower_2_BattleFailedAckHandler(const G2C_SoulTower_2_BattleFailedAck& packet) {
        mFlowControl.ResultReplies().G2C_SoulTower_2_BattleFailedAckHandler(packet);
    }
    void CS2C_ArenaBattleFinishedNotifyHandler(const CS2C_ArenaBattleFinishedNotify& packet) {
        mFlowControl.ResultReplies().CS2C_ArenaBattleFinishedNotifyHandler(packet);
    }
    void CS2C_PvPBattleFinishedNotifyHandler(const CS2C_PvPBattleFinishedNotify& packet) {
        mFlowControl.ResultReplies().CS2C_PvPBattleFinishedNotifyHandler(packet);
    }
    void CS2C_ArenaLabBattleFinishedNotifyHandler(const CS2C_ArenaLabBattleFinishedNotify& packet) {
        mFlowControl.ResultReplies().CS2C_ArenaLabBattleFinishedNotifyHandler(packet);
    }
    void CS2C_RaidBattleFinishedNotifyHandler(const CS2C_RaidBattleFinishedNotify& packet) {
        mFlowControl.StepRewards().CS2C_RaidBattleFinishedNotifyHandler(packet);
    }
    // A raid's step or end from its battle server; a step notice from the network waits for its action.
    void DoRaidBattleStepReward(const Shared<CS2C_RaidBattleFinishedNotify>& packet, bool from_network) {
        mFlowControl.StepRewards().DoRaidBattleStepReward(packet, from_network);
    }
    void OnBattleStepRewardClosed(int button, const ValueList& params) {
        mFlowControl.StepRewards().OnBattleStepRewardClosed(button, params);
    }

    // The damage meters of one side, from the model or from the battle server's totals; none when hidden.
    Shared<C_BattleDamageMeterDeckData> CreateBattleMaxDamageMeterDeck(const List<Shared<CardDeck>>& decks,
                                                                       const List<Shared<CardDeck>>& other_decks) {
        return mFlowControl.ResultReplies().CreateBattleMaxDamageMeterDeck(decks, other_decks);
    }
    Shared<C_BattleDamageMeterDeckData> CreateBattleMaxDamageMeterDeck(
        const List<Shared<CardDeck>>& decks, const SharedList<Shared<CS_BattleDamageMeterCardData>>& totals) {
        return mFlowControl.ResultReplies().CreateBattleMaxDamageMeterDeck(decks, totals);
    }
    SharedList<Shared<C_BattleDamageMeterCardData>> _CreateBattleMaxDamageMeterCardList(
        const List<Shared<CardDeck>>& decks, const List<Shared<CS_BattleDamageMeterCardData>>& totals) {
        return mFlowControl.ResultReplies()._CreateBattleMaxDamageMeterCardList(decks, totals);
    }
    // After the finish playback: whether the player won, as the finish decided it.
    bool IsFinished() const { return mFlowControl.IsFinished(); }
    // A rejoined raid that waits for its reconnect to begin the board.
    bool IsRejoinBoardPending() const { return mServerLink.IsRejoinBoardPending(); }
    bool IsWin() const { return mFlowControl.IsWin(); }

    // Template fields.
    Ref<UIWidget> m_MainRoot;
    Ref<SceneObject> m_BattlePoolParent;
    List<Ref<UIBattle_Deck>> m_CardDecks;
    Ref<UIBattle_Card> m_BattleCardSource;
    Ref<UIBattle_Buff> m_BuffSource;
    Ref<UIBattle_BuffEffect> m_BuffEffectSource;
    Ref<UIBattle_Background> m_BattleBackground;
    Ref<GameTweenContainer> m_BoardTween;
    Ref<UIBattle_Board> m_BattleBoard;
    Ref<UISprite> m_DeckBackBlackout;
    Ref<UIBattle_BattleFront> m_BattleFront;
    Ref<UIBattle_Top> m_BattleTop;
    Ref<UIBattle_UI> m_BattleUI;
    Ref<UIBattle_CommandContainer> m_CommandContainer;
    Ref<UIBattle_CommandContainer> m_UseItemCmdContainer;
    Ref<UIBattle_TargetCurve> m_TargetCurve;
    Ref<UIPanel> m_Panel_Background;
    Ref<UIPanel> m_Panel_Board;
    Ref<UIPanel> m_Panel_Battle;
    Ref<UIPanel> m_Panel_EnemyDeck;
    Ref<UIPanel> m_Panel_SelfDeck;
    Ref<UIPanel> m_Panel_BoardTop;
    Ref<UIPanel> m_Panel_BattleFront;
    Ref<UIPanel> m_Panel_Top;
    Ref<UIPanel> m_Panel_UI;
    Ref<UIPanel> m_Panel_CommandFront;
    Ref<UIPanel> m_Panel_UIFront;

    float CAMERA_CARD_ZOOMIN = 0.05f;

    // The raid's step reward: whether its routine waits for the popup, and a notice held for its action.
    bool mBattleStepRewardWaiting = false;
    Shared<CS2C_RaidBattleFinishedNotify> mBattleStepRewardNotifyPacket;

private:
    void OnUpdate() override;
    void OnPaused(bool pauseStatus) override;
    void StepPlayback() { mActionsControl.StepPlayback(); }
    // Where a guide on a card is drawn: against the battle camera's shift.
    void GuideOnCard(int scene, int step, const Ref<UIBattle_Card>& card, bool auto_close);
    Vector3 GuideOffset() const;
    // A talk of the battle tutorials that reports its end to the page.
    void TalkOnPage(int scene);
    BattleHudController::Widgets HudWidgets() const;
    // The loading steps of `PostInit`.
    void PreloadModeArt();
    void SetupDecksAndPools();
    void SetupTargetCurves();
    // The card view of a battle index and a card index, or none.
    Ref<UIBattle_Card> CardViewAt(int battle_index, int card_index) const {
        return mCardsControl.CardViewAt(battle_index, card_index);
    }
    void CloseCommandContainers(const Shared<WaitEventDelegate>& wait) { mHudControl.CloseCommandContainers(wait); }
    void FadeDeckBackBlackout(bool in) { mHudControl.FadeDeckBackBlackout(in); }
    // A word text over a card, on the board or on its large view; returns when the next may start.
    float ShowBattleTextDirect(Ref<UIBattle_Card> card, const std::string& text, eBattleTextType type, float delay) {
        return mHudControl.ShowBattleTextDirect(std::move(card), text, type, delay);
    }

    // What the turn playback asks of the page: the tutorials' guides, the automatic choice and the servers.
    class TurnPlaybackHost final : public Trackable, public BattleTurnPlayback::Host {
    public:
        explicit TurnPlaybackHost(PAGE_Battle& page) : mPage(page) {}
        Routine ShowCommandGuides(Shared<WaitEventDelegate> wait) override;
        Routine ShowAutoButtonGuide(Shared<WaitEventDelegate> wait) override;
        Routine AI_Fire(Ref<UIBattle_Card> card) override { return mPage.AI_Fire(std::move(card)); }
        void CheckFinishedActionProcess(const std::string& finished_action, bool send_to_server) override {
            mPage.CheckFinishedActionProcess(finished_action, send_to_server);
        }
        float CameraCardZoomIn() const override { return mPage.CAMERA_CARD_ZOOMIN; }
        void ShowServerCommandGuide() override;
        void SendCommandWindowOpened() override;

    private:
        PAGE_Battle& mPage;
    };

    // What the command input asks of the page: the tutorials' guides on the way and the servers.
    class CommandInputHost final : public Trackable, public BattleCommandInput::Host {
    public:
        explicit CommandInputHost(PAGE_Battle& page) : mPage(page) {}
        void GuideSkillCommand() override;
        void GuideFireOnAimed() override;
        void GuideAim(const Ref<UIBattle_Card>& card) override;
        bool PrologGuideChoice(const Card& card, Shared<ActiveSkill>& ai_skill, List<Ref<UIBattle_Card>>& ai_targetList,
                               eCOMMAND_TYPE& fire_command) override;
        bool TakeAutoBattleGuide(bool on) override;
        void SendCommandSelect(const C2CS_BattleCommandSelect& request) override;
        void SendSyncDataToServerOneSeconds() override { mPage.SendSyncDataToServerOneSeconds(); }
        Routine StartRoutine(Routine routine, const char* name) override {
            return mPage.StartRoutine(std::move(routine), name);
        }

    private:
        PAGE_Battle& mPage;
    };

    // What the wave playback asks of the page: the battle server, the basic guides, the drops and the views' owner.
    class WavePlaybackHost final : public Trackable, public BattleWavePlayback::Host {
    public:
        explicit WavePlaybackHost(PAGE_Battle& page) : mPage(page) {}
        void CheckFinishedActionProcess(const std::string& finished_action, bool send_to_server) override {
            mPage.CheckFinishedActionProcess(finished_action, send_to_server);
        }
        void UpdateNetworkState(int disconnected_timeout) override {
            mPage.mServerLink.UpdateNetworkState(disconnected_timeout);
        }
        void ApplyHeldCardStates() override { mPage.mServerLink.ApplyHeldCardStates(); }
        bool ApplyHeldCardActions() override { return mPage.mServerLink.ApplyHeldCardActions(); }
        bool IsRejoinBoardPending() const override { return mPage.mServerLink.IsRejoinBoardPending(); }
        void SetSyncDataTimeout(float seconds) override { mPage.mServerLink.SetSyncDataTimeout(seconds); }
        void Send2ServerAutoBattle(bool is_begin) override { mPage.Send2ServerAutoBattle(is_begin); }
        bool IsGuideEnable(int step) const override { return PAGE_Battle::IsGuideEnable(step); }
        bool IsAutoBattleGuideEnable() const override { return mPage.IsAutoBattleGuideEnable(); }
        Routine PlayStepDrops(Shared<WaitEventDelegate> wait, Shared<VRL::Packet> reply) override {
            return mPage._Process_BattleReward(std::move(wait), std::move(reply));
        }
        Ref<PAGE_Battle> ViewOwner() override { return &mPage; }

    private:
        PAGE_Battle& mPage;
    };

    // What the finish playback asks of the page: the battle server, and the mode's rules, which work on the page.
    class FinishPlaybackHost final : public Trackable, public BattleFinishPlayback::Host {
    public:
        explicit FinishPlaybackHost(PAGE_Battle& page) : mPage(page) {}
        void CheckFinishedActionProcess(const std::string& finished_action, bool send_to_server) override {
            mPage.CheckFinishedActionProcess(finished_action, send_to_server);
        }
        bool CustomWin(const BattleFinishRules::Rule& rule,
                       const BattleFinishRules::FinishOutcome& outcome) const override {
            return rule.custom_win(mPage, outcome);
        }
        void HandOver(const BattleFinishRules::Rule& rule, const BattleFinishRules::FinishOutcome& outcome) override {
            rule.hand_over(mPage, outcome);
        }
        void Leave(const BattleFinishRules::Rule& rule, const ValueList& params) override { rule.leave(mPage, params); }

    private:
        PAGE_Battle& mPage;
    };

    // What the fire playback asks of the page: the battle server, the camera's zoom, the hit drops and the guide.
    class FirePlaybackHost final : public Trackable, public BattleFirePlayback::Host {
    public:
        explicit FirePlaybackHost(PAGE_Battle& page) : mPage(page) {}
        void CheckFinishedActionProcess(const std::string& finished_action, bool send_to_server) override {
            mPage.CheckFinishedActionProcess(finished_action, send_to_server);
        }
        float CameraCardZoomIn() const override { return mPage.CAMERA_CARD_ZOOMIN; }
        Routine PlayHitDrop(Ref<UIBattle_Card> card) override {
            return mPage.SubProcess_GuildCrackBossDropReward(std::move(card));
        }
        bool IsGuideEnable(int step) const override { return PAGE_Battle::IsGuideEnable(step); }

    private:
        PAGE_Battle& mPage;
    };

    // What the event playback asks of the page: the battle server and the phase data that it sent.
    class EventPlaybackHost final : public Trackable, public BattleEventPlayback::Host {
    public:
        explicit EventPlaybackHost(PAGE_Battle& page) : mPage(page) {}
        void CheckFinishedActionProcess(const std::string& finished_action, bool send_to_server) override {
            mPage.CheckFinishedActionProcess(finished_action, send_to_server);
        }
        const Shared<VRL::Record>& ChangePhaseData() const override { return mPage.mServerLink._ChangePhaseDataObject; }
        void ClearChangePhaseData() override { mPage.mServerLink._ChangePhaseDataObject = nullptr; }

    private:
        PAGE_Battle& mPage;
    };

    // What the continue offer asks of the page: the battle server.
    class ContinueOfferHost final : public Trackable, public BattleContinueOffer::Host {
    public:
        explicit ContinueOfferHost(PAGE_Battle& page) : mPage(page) {}
        void CheckFinishedActionProcess(const std::string& finished_action, bool send_to_server) override {
            mPage.CheckFinishedActionProcess(finished_action, send_to_server);
        }

    private:
        PAGE_Battle& mPage;
    };

    // What the step rewards ask of the page: the battle server and the raid's step-reward reply that it keeps.
    class StepRewardsHost final : public Trackable, public BattleStepRewards::Host {
    public:
        explicit StepRewardsHost(PAGE_Battle& page) : mPage(page) {}
        void CheckFinishedActionProcess(const std::string& finished_action, bool send_to_server) override {
            mPage.CheckFinishedActionProcess(finished_action, send_to_server);
        }
        bool& StepRewardWaiting() override { return mPage.mBattleStepRewardWaiting; }
        Shared<CS2C_RaidBattleFinishedNotify>& StepRewardNotice() override {
            return mPage.mBattleStepRewardNotifyPacket;
        }

    private:
        PAGE_Battle& mPage;
    };

    BattleFlowController mFlowControl;
    int mFastRelogins = 0;
    BattleEffectsController mEffectsControl;
    BattleCardsController mCardsControl;
    BattleHudController mHudControl;
    BattleActionsController mActionsControl{&mCardsControl};
    BattleServerLink mServerLink;
    TurnPlaybackHost mTurnPlaybackHost{*this};
    CommandInputHost mCommandInputHost{*this};
    WavePlaybackHost mWavePlaybackHost{*this};
    FinishPlaybackHost mFinishPlaybackHost{*this};
    FirePlaybackHost mFirePlaybackHost{*this};
    EventPlaybackHost mEventPlaybackHost{*this};
    ContinueOfferHost mContinueOfferHost{*this};
    StepRewardsHost mStepRewardsHost{*this};
};

}  // namespace zqd
