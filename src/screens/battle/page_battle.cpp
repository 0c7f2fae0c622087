/*
 * Runs the battle screen by joining a set of controllers for flow, cards, actions, effects, HUD
 * and server link, and by passing engine callbacks on to them. The constructor wires the playbacks
 * to the controllers, `PostInit` hands over the bound widgets and builds decks, pools and camera
 * across several frames, and `Begin` opens the frame loop. Each frame draws the target curves,
 * ticks battle time, then collects battle actions and plays them. The flow controller holds the
 * battle and the pause flags that the frame loop checks. `HidePage` has to run before `UnInit`,
 * because `UnInit` drops the battle that decides whether handlers are unregistered.
 */
#include "screens/battle/page_battle.h"

#include "base/format.h"
#include "base/log.h"
#include "battle/battle.h"
#include "battle/card.h"
#include "battle/card_deck.h"
#include "client/network.h"
#include "client/network_content.h"
#include "client/network_handler.h"
#include "engine/render/camera.h"
#include "engine/scene/describe.h"
#include "engine/scene/time.h"
#include "engine/templates/layout_box.h"
#include "engine/toolkit/ui_panel.h"
#include "engine/toolkit/ui_sprite.h"
#include "engine/toolkit/ui_widget.h"
#include "net/content_server.h"
#include "net/packets/content_server.h"
#include "net/packets/raid_room.h"
#include "net/packets/soul_tower.h"
#include "player/battle_data.h"
#include "player/player_arena_data.h"
#include "player/player_data.h"
#include "player/player_raid_data.h"
#include "player/player_soul_tower_data.h"
#include "qjlib/engine/qj_camera_move.h"
#include "screens/battle/ui_battle_background.h"
#include "screens/battle/ui_battle_battle_front.h"
#include "screens/battle/ui_battle_board.h"
#include "screens/battle/ui_battle_buff.h"
#include "screens/battle/ui_battle_buff_effect.h"
#include "screens/battle/ui_battle_card.h"
#include "screens/battle/ui_battle_command_container.h"
#include "screens/battle/ui_battle_deck.h"
#include "screens/battle/ui_battle_target_curve.h"
#include "screens/battle/ui_battle_top.h"
#include "screens/battle/ui_battle_ui.h"
#include "shell/chatting_manager.h"
#include "shell/game_main.h"
#include "shell/zqd_login.h"
#include "system/global_data.h"
#include "system/halv_time.h"
#include "system/save/save_data.h"
#include "system/url_data.h"
#include "tables/dungeon_info.h"
#include "tables/talk_info.h"
#include "ui/anim/camera_blur.h"
#include "ui/anim/fx_particle_camera.h"
#include "ui/anim/game_tween_container.h"
#include "ui/anim/sound_manager.h"
#include "ui/framework/popup_message.h"
#include "ui/framework/prefab_manager.h"
#include "ui/services/tutorial.h"
#include "ui/set_resolution.h"
#include "ui/widgets/ui_card_large.h"

namespace zqd {

ZQD_DESCRIBE(PAGE_Battle) {
    ZQD_FIELDS(m_MainRoot, m_BattlePoolParent, m_CardDecks, m_BattleCardSource, m_BuffSource, m_BuffEffectSource,
               m_BattleBackground, m_BattleBoard, m_BattleFront, m_BattleTop, m_BattleUI, m_CommandContainer,
               m_UseItemCmdContainer, m_TargetCurve, m_Panel_Background, m_Panel_Board, m_Panel_Battle,
               m_Panel_EnemyDeck, m_Panel_SelfDeck, m_Panel_BoardTop, m_Panel_BattleFront, m_Panel_Top, m_Panel_UI,
               m_Panel_CommandFront, m_Panel_UIFront);
    // Being optional, these two may be unbound in a template, so whoever receives them through
    // `HudWidgets` has to cope with empty references.
    ZQD_OPTIONAL_FIELDS(m_BoardTween, m_DeckBackBlackout);
    ZQD_HANDLERS(OnBackgroundClicked, OnDialogueTalkFinished);
}

namespace {

// `PostInit` takes nine loading steps against this maximum, so adding or dropping a step there
// changes how far the gauge gets.
constexpr int kLoadingGaugeMax = 10;
// The first and last talk numbers of the prologue, whose actor images `PreloadModeArt` loads ahead
// of the battle.
constexpr int kPrologFirstTalk = 101;
constexpr int kPrologLastTalk = 106;

using Flow = BattleFlowController;

// Decides whether the talks' skeleton actors are loaded ahead; in other regions `PreloadModeArt`
// only stores the last played dungeon.
bool IsGlobalTalkRegion() {
    return GlobalData::IsGlobal({eGlobalType::JP, eGlobalType::NE, eGlobalType::CN});
}

}  // namespace

PAGE_Battle::PAGE_Battle() : mEffectsControl(this), mServerLink(this) {
    // Slot 0 is the player's own deck and slot 1 the enemy's; `PostInit` indexes both directly, so
    // the list must keep two entries.
    m_CardDecks.Resize(2);
    // The battle that the page is made for; `PostInit` insists on it.
    mFlowControl.SetBattle(BattleData::Instance().GetBattle());
    // The playbacks are wired here, before any widget is bound. The card and HUD controllers get
    // their views only in `PostInit`, so attaching must not depend on a view.
    mActionsControl.AttachTurnPlayback(mFlowControl, mEffectsControl, mHudControl, mTurnPlaybackHost);
    mActionsControl.AttachCommandInput(mFlowControl, mEffectsControl, mHudControl, mCommandInputHost);
    mActionsControl.AttachFirePlayback(mFlowControl, mEffectsControl, mHudControl, mFirePlaybackHost);
    mFlowControl.AttachWavePlayback(mActionsControl, mCardsControl, mEffectsControl, mHudControl, mWavePlaybackHost);
    mFlowControl.AttachFinishPlayback(mActionsControl, mCardsControl, mEffectsControl, mHudControl,
                                      mFinishPlaybackHost);
    mFlowControl.AttachResultReplies(mCardsControl);
    mFlowControl.AttachEventPlayback(mActionsControl, mCardsControl, mEffectsControl, mHudControl, mEventPlaybackHost);
    mFlowControl.AttachContinueOffer(mActionsControl, mCardsControl, mEffectsControl, mHudControl, mContinueOfferHost);
    mFlowControl.AttachStepRewards(mActionsControl, mCardsControl, mEffectsControl, mHudControl, mStepRewardsHost);
}

// --- Properties ---

BattleHudController::Widgets PAGE_Battle::HudWidgets() const {
    // Designated initializers must follow the declaration order of `Widgets`, so a new widget goes
    // in the same relative place here. The references are taken as they are at the call, which is
    // why `PostInit` asks for them only after the template has bound them.
    return {.main_root = m_MainRoot,
            .background = m_BattleBackground,
            .board = m_BattleBoard,
            .board_tween = m_BoardTween,
            .deck_back_blackout = m_DeckBackBlackout,
            .front = m_BattleFront,
            .top = m_BattleTop,
            .ui = m_BattleUI,
            .commands = m_CommandContainer,
            .item_commands = m_UseItemCmdContainer,
            .panel_background = m_Panel_Background,
            .panel_board = m_Panel_Board,
            .panel_battle = m_Panel_Battle,
            .panel_enemy_deck = m_Panel_EnemyDeck,
            .panel_self_deck = m_Panel_SelfDeck,
            .panel_board_top = m_Panel_BoardTop,
            .panel_battle_front = m_Panel_BattleFront,
            .panel_top = m_Panel_Top,
            .panel_ui = m_Panel_UI,
            .panel_command_front = m_Panel_CommandFront,
            .panel_ui_front = m_Panel_UIFront};
}

// --- Set-up ---

Routine PAGE_Battle::PostInit() {
    mWebViewCheckIgnore = true;
    mPackagePopupCheckIgnore = true;
    mLoadingGaugeMax = kLoadingGaugeMax;
    // The controllers take the widgets that the template bound.
    mCardsControl.Attach(m_CardDecks, m_BattlePoolParent);
    mHudControl.Attach(HudWidgets());
    LoadingStep();
    co_await NextFrame();

    // The battle is read again after the reset: `UnInit` leaves the flow controller without one,
    // so the battle set by the constructor can't be relied on when the page is set up anew.
    mFlowControl.ResetForSetUp();
    mFlowControl.SetBattle(BattleData::Instance().GetBattle());
    // Everything below dereferences the battle, so set-up stops here rather than failing later in
    // a half-built page.
    if (!GetBattle()) throw Error("The battle page has no battle");
    mServerLink.ListenForDisconnect();
    // Paired with `SoundLoad(false)` in `UnInit`.
    SoundLoad(true);
    PreloadModeArt();
    m_CardDecks[0]->Init(SELF_DECK_SCALE);
    m_CardDecks[1]->Init(ENEMY_DECK_SCALE);
    mHudControl.InitViews(*this);
    LoadingStep();
    co_await NextFrame();

    SetupDecksAndPools();
    LoadingStep();
    co_await NextFrame();

    mHudControl.InitCommands(*this);
    CheckBossScene();
    LoadingStep();
    co_await NextFrame();

    // A battle page that loads itself again finds its effects still loaded.
    Effects().SetEffectCloneIgnore(mParams.AtOr(0).GetOr(false));
    // Layer 1 is claimed for the battle's particles until `UnInit` resets it.
    FxParticleCamera::Instance().SetLayer(1, kBattleLayer);
    // The default effects have to be collected before the load on the next line, which set-up
    // waits for.
    CollectDefaultEffects();
    co_await Effects().LoadDefaultEffect(m_CardDecks);
    LoadingStep();
    // Lifting the pause doesn't start the battle yet: `OnUpdate` also waits for the flag that
    // `Begin` sets.
    mFlowControl.SetIsPause(false);
    LoadingStep();
    co_await NextFrame();

    // The camera must exist before the background is moved to it and before the target curves are
    // set up, since both steps take it from the effects controller.
    mEffectsControl.CreateBattleCamera(kBattleLayer);
    LoadingStep();
    co_await NextFrame();

    mHudControl.MoveBackgroundToBattleCamera(mEffectsControl.BattleCamera(), kBattleLayer);
    LoadingStep();
    co_await NextFrame();

    SetupTargetCurves();
    LoadingStep();
    co_await NextFrame();
}

// What the mode's talks show, loaded ahead, and the dungeon that was played last.
void PAGE_Battle::PreloadModeArt() {
    const eBattleMode mode = GetBattle()->BattleMode();
    if (mode == eBattleMode::Prolog) {
        for (const std::string& actor :
             TalkInfoManager::Instance().GetActorImageList(kPrologFirstTalk, kPrologLastTalk))
            URLData::GetActorImagePreload(eACTOR_IMAGE_TYPE::L, actor);
    } else if (mode == eBattleMode::Simulation || mode == eBattleMode::WorldDungeon ||
               mode == eBattleMode::ZuriredirDungeon) {
        // This dungeon kind has a save entry of its own, so playing it leaves the last ordinary
        // dungeon remembered.
        if (mode == eBattleMode::ZuriredirDungeon) {
            SaveData::Instance().SetLastPlayedZuriredirIDN(GetBattle()->DungeonIDN);
        } else {
            SaveData::Instance().SetLastPlayedDungeonIDN(GetBattle()->DungeonIDN);
        }
        if (IsGlobalTalkRegion()) {
            const Shared<DungeonStageInfo> stage =
                DungeonInfoManager::Instance().GetStageInfo(GetBattle()->DungeonIDN, GetBattle()->DungeonStageIdx);
            // A missing stage gives a null step, and the preload is then skipped without an error.
            const Shared<DungeonStepInfo> step = stage ? stage->GetStepInfo(GetBattle()->DungeonDifficulty) : nullptr;
            if (step) {
                for (const std::string& name :
                     TalkInfoManager::Instance().GetSkeletonActorList(step->BattleBeginScene, step->BattleLoseScene))
                    PrefabManager::Instance().LoadSkeleton(name);
            }
        }
    }
}

void PAGE_Battle::SetupDecksAndPools() {
    mCardsControl.MakeCardPool(m_BattleCardSource);
    mCardsControl.SetupDecks(*GetBattle(), this, m_BattleFront);
    mCardsControl.MakeBuffPools(m_BuffSource, m_BuffEffectSource);
}

// Needs the battle camera, so `PostInit` calls it after `CreateBattleCamera`; `UnInit` releases
// the curves before it destroys that camera.
void PAGE_Battle::SetupTargetCurves() {
    mActionsControl.SetupTargetCurves(m_TargetCurve, m_Panel_BoardTop->StartingRenderQueue(),
                                      mEffectsControl.BattleCamera(), kBattleLayer);
}

void PAGE_Battle::ShowPage(const Shared<WaitEventDelegate>& wait, const Ref<SceneObject>& parent) {
    PageBase::ShowPage(wait, parent);
    // Server handlers are registered only in networked modes and only while the page is shown;
    // `HidePage` makes the same test to take them off again.
    if (GetBattle() && Flow::IsNetworked(GetBattle()->BattleMode())) mServerLink.RegisterServerHandlers(true);
}

void PAGE_Battle::HidePage(const Shared<WaitEventDelegate>& wait) {
    // The battle must still be set here. Once `UnInit` has cleared it this test fails and the
    // handlers would stay registered.
    if (GetBattle() && Flow::IsNetworked(GetBattle()->BattleMode())) mServerLink.RegisterServerHandlers(false);
    mServerLink.StopListening();
    PageBase::HidePage(wait);
}

void PAGE_Battle::Begin() {
    mPlayMainMusic = false;
    PageBase::Begin();
    mFlowControl.SetPageBegun(true);
    const eBattleMode mode = GetBattle()->BattleMode();
    BattleData::Instance().CheckBattleEnterPacket(mode);
    SoundManager::Instance().StopMainMusic(true);
    PlayMusic(true, false, true);
    m_BattleBackground->Begin();

    // A resumed tower run starts at its saved stage: with `StartSoulTowerStage` at 7 the battle
    // begins at 7. Without resume data, and in every other mode, it begins at 1.
    GetBattle()->Begin(mode == eBattleMode::SoulTower && GetBattle()->HasResumeData ? GetBattle()->StartSoulTowerStage
                                                                                    : 1);
    // Opens the gate in `OnUpdate` and `Tick`, so it comes after the battle itself has begun.
    mFlowControl.SetBattleBegin(true);
    // Battle time starts out held. `Tick` still counts its seconds and `OnUpdate` still steps the
    // playback, but the battle and the decks don't advance until the hold is lifted.
    mFlowControl.SetTimePause(true);
    mActionsControl.SetCardSelectEnable(true);
    mActionsControl.SetBackgroundClickEnable(false);
    mActionsControl.SetBattleClickEnable(true);
    mHudControl.ApplyStartSettings(*GetBattle());
    CommandUnSelect();

    // The player is marked online and the network popup is up before the begin message goes out as
    // the last step.
    if (Flow::IsServerDriven(mode)) {
        BattleData::Instance().SetInNetworkPlayerState(PlayerData::Instance().AccountPlayerIdx(),
                                                       BattleData::eNetworkBattlePlayerState::Online);
        ChattingManager::Instance().EnterBattleChannel(true);
        m_BattleUI->ShowNetworkStatePopup(true);
        mServerLink.UpdateNetworkState(0);
        mServerLink.SendBattleBegin();
    } else if (mode == eBattleMode::RaidGuildCrackBoss) {
        ChattingManager::Instance().EnterBattleChannel(true);
    }
}

void PAGE_Battle::UnInit() {
    mActionsControl.ForgetTargets();
    mActionsControl.StopAutoFire();
    mServerLink.ForgetRejoinedBegin();
    SoundLoad(false);
    Effects().UnloadAll();
    // From here `GetBattle()` is null, so `OnUpdate` no longer ticks, `OnApplicationPause` returns
    // at once, and `BattleMode` and `BattleKey` fall back to the battle in `BattleData`.
    mFlowControl.SetBattle(nullptr);
    mHudControl.UnInitViews();
    mEffectsControl.ReleaseBossScene();
    // Both decks are unset before either is uninitialized, and the card pool is destroyed only
    // after both passes.
    for (const Ref<UIBattle_Deck>& deck_view : m_CardDecks) {
        if (deck_view) deck_view->UnSet();
    }
    for (const Ref<UIBattle_Deck>& deck_view : m_CardDecks) {
        if (deck_view) deck_view->UnInit();
    }
    mCardsControl.DestroyCardPool();
    mActionsControl.UnInitTargetCurves();
    FxParticleCamera::Instance().ResetLayer(1);
    mEffectsControl.DestroyBattleCamera();
    PageBase::UnInit();
}

std::string PAGE_Battle::GetLoadingParam() {
    return mFlowControl.GetLoadingParam(BattleData::Instance().GetBattle());
}

// --- The frame loop ---

void PAGE_Battle::OnUpdate() {
    // Drawn ahead of the checks below, so the curves are updated even while the battle is paused
    // or hasn't begun.
    mActionsControl.DrawTargetCurves();
    try {
        // Only battles without a server side take their time from this frame loop.
        if (GetBattle() && !GetBattle()->WithServerSide()) Tick(Time::Delta());
        if (!mFlowControl.BattleBegun() || mFlowControl.IsPause()) return;
        CollectBattleAction();
        StepPlayback();
        if (GetBattle() && GetBattle()->WithServerSide()) mServerLink.OnPlaybackStepped();
    } catch (const std::exception& error) {
        // The pause keeps later frames from reaching the action collection and playback that may
        // have just thrown.
        mFlowControl.SetIsPause(true);
        GameMain::Instance().UnHandledException(error.what());
    }
}

void PAGE_Battle::Tick(float deltaTime) {
    if (!mFlowControl.BattleBegun()) return;
    // `TickReal` stands first in the condition so that it runs during a pause too; swapping the
    // operands would stop real time with the battle.
    if (!GetBattle()->TickReal(deltaTime) || mFlowControl.IsPause()) return;
    // Counted before the time hold is checked, so the one-second sync goes on while battle time
    // stands still.
    if (mFlowControl.CountOneSecond(deltaTime)) SendSyncDataToServerOneSeconds();
    if (mFlowControl.TimePause()) return;
    GetBattle()->Tick(deltaTime);
    // A waiting action freezes the decks until the playback has dealt with it.
    if (GetBattle()->HasBattleAction()) return;
    mCardsControl.TickDecks(deltaTime);
    if (GetBattle()->WithServerSide()) return;
    // Cards are activated only while neither side's deck is reported wiped out.
    if (GetBattle()->CheckAllDead(false) == eBattleAllDeadType::None) CheckCardActivated();
}

void PAGE_Battle::DoPause(bool is_pause) {
    mFlowControl.DoPause(is_pause);
}

// Can be asked before the flow controller has a battle or after `UnInit`; with no battle anywhere
// the answer is `_None_`, and `BattleKey` gives 0.
eBattleMode PAGE_Battle::BattleMode() const {
    const Shared<Battle>& battle = GetBattle() ? GetBattle() : BattleData::Instance().GetBattle();
    return battle ? battle->BattleMode() : eBattleMode::_None_;
}

int64_t PAGE_Battle::BattleKey() const {
    const Shared<Battle>& battle = GetBattle() ? GetBattle() : BattleData::Instance().GetBattle();
    return battle ? battle->BattleKey() : 0;
}

void PAGE_Battle::DoPauseExit(eBattlePauseMenuType pause_menu) {
    mFlowControl.SetPauseExitType(pause_menu);
    mFlowControl.SetTimePause(true);
    const eBattleMode mode = GetBattle()->BattleMode();
    if (Flow::IsNetworked(mode)) {
        const bool sent = mServerLink.SendPlayerExit();
        // When the exit couldn't be sent, or in a raid, the page finishes at once instead of
        // waiting for an answer.
        if (!sent || mode == eBattleMode::Raid) {
            OnBattleFinished(0, {});
            return;
        }
    }
    // Other server-driven battles don't queue a finish of their own here; modes run locally go on
    // to do so below.
    if (Flow::IsServerDriven(mode)) return;
    mFlowControl.QueuePauseExitFinish(GetSelfDeck()->GetCardDeck()->m_BattleIndex);
    // Leaving the tower from the second enemy step on gives up the resume and tells the server.
    // Leaving during step 1 sends nothing.
    if (mode == eBattleMode::SoulTower && GetBattle()->CurrentEnemyStep() >= 2) {
        PlayerSoulTowerData::Instance().ResumeSoulTower = false;
        Network::Instance().SendPacket(C2G_SoulTowerResumeCanceled{});
    }
}

// The command columns wait beyond the screen's edges, which move with the window's shape.
void PAGE_Battle::OnScreenResized() {
    // Pending layout is flushed first, so that the columns follow the new screen edges; either may
    // still be unbound when a resize comes.
    LayoutBox::Flush();
    if (m_CommandContainer) m_CommandContainer->FollowScreen();
    if (m_UseItemCmdContainer) m_UseItemCmdContainer->FollowScreen();
}

bool PAGE_Battle::HandleBackKeyClicked() {
    _HandleBackKeyClicked(false);
    return true;
}

bool PAGE_Battle::_HandleBackKeyClicked(bool ignore_dialogue_check) {
    if (!mFlowControl.PageBegun()) return true;
    // The key does nothing once an exit has been chosen or before the battle UI has started. It
    // still counts as handled, as every path returns true.
    if (mFlowControl.PauseExitType() != eBattlePauseMenuType::Continue || !m_BattleUI || !m_BattleUI->BattleUIStarted())
        return true;
    if (m_BattleUI->IsUIPause()) {
        m_BattleUI->OnPauseClose();
    } else {
        m_BattleUI->_OnPauseClicked(ignore_dialogue_check);
    }
    return true;
}

void PAGE_Battle::OnPaused(bool pauseStatus) {
    OnApplicationPause(pauseStatus);
}

void PAGE_Battle::OnApplicationPause(bool pauseStatus) {
    if (!GetBattle()) return;
    BattleData& data = BattleData::Instance();
    const eBattleMode mode = GetBattle()->BattleMode();
    if (pauseStatus) {
        // Leaving the app sets a deadline: with 30 seconds allowed, a pause at 12:00:00 expires at
        // 12:00:30, and coming back exactly then already counts as too late. A value below 1 turns
        // the limit off.
        if (data.AppPauseTimeoutSec >= 1)
            data.AppPauseTimeoutTime = HalvTime::REAL_TIME() + TimeSpan::FromSeconds(data.AppPauseTimeoutSec);
    } else {
        // Only a recorded pause can expire: without one the time stays at its far end.
        const DateTime timeout = data.AppPauseTimeoutTime;
        // The deadline is copied and then cleared, so it is used once and a second resume can't
        // expire on it.
        data.AppPauseTimeoutTime = DateTime::MaxValue();
        if (data.AppPauseTimeoutSec >= 1 && timeout <= HalvTime::REAL_TIME()) {
            // Running routines are stopped before the finish so that no playback carries on
            // alongside it.
            StopAllRoutines();
            mActionsControl.StopAutoFire();
            m_BattleUI->ShowNetworkStatePopup(false);
            // An arena battle disconnects and finishes through the popup's callback; other modes
            // finish straight away.
            if (Flow::IsArenaServer(mode)) {
                NetworkContent::Instance().Disconnect(eContentServerFlags::Arena, VRL::DisconnectErrorCode::Normal, "");
                POPUP_Message::OpenPopup("Battle_NotFoundArenaBattle", {{0, "ico_ok", "POPUP_OK", true}},
                                         Bind(this, &PAGE_Battle::OnBattleFinished));
            } else {
                OnBattleFinished(0, {});
            }
            return;
        }
        NetworkContent::Instance().UpdateNetwork();
    }
    if (mode == eBattleMode::Raid || Flow::IsArenaServer(mode)) mServerLink.SendApplicationPause(pauseStatus);
    // While a tutorial is shown, neither automatic play nor the pause menu is triggered.
    if (Tutorial::Current().IsShow()) return;
    // Automatic play is switched on through the button's own handler, and only if it is off, the
    // battle allows it and its pause setting asks for it.
    if (pauseStatus && Flow::IsServerDriven(mode) && !mHudControl.IsCurrentAutoBattle() && m_BattleUI &&
        GetBattle()->CanAutoBattle() && GetBattle()->AutoWhenPause())
        m_BattleUI->OnAutoBattleClicked();
    // Opens the pause menu only when it isn't open, because the same call would close an open one;
    // true is passed on to ignore the dialogue check.
    if (pauseStatus && m_BattleUI && !m_BattleUI->IsUIPause()) _HandleBackKeyClicked(true);
}

}  // namespace zqd
