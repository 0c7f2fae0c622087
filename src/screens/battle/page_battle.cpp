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
    ZQD_OPTIONAL_FIELDS(m_BoardTween, m_DeckBackBlackout);
    ZQD_HANDLERS(OnBackgroundClicked, OnDialogueTalkFinished);
}

namespace {

constexpr int kLoadingGaugeMax = 10;
constexpr int kPrologFirstTalk = 101;
constexpr int kPrologLastTalk = 106;

bool IsServerDriven(eBattleMode mode) {
    return mode == eBattleMode::Arena || mode == eBattleMode::Raid || mode == eBattleMode::PvPBattle ||
           mode == eBattleMode::ArenaLab;
}

bool IsNetworked(eBattleMode mode) {
    return IsServerDriven(mode) || mode == eBattleMode::RaidGuildCrackBoss;
}

bool IsArenaServer(eBattleMode mode) {
    return mode == eBattleMode::Arena || mode == eBattleMode::PvPBattle || mode == eBattleMode::ArenaLab;
}

bool IsPlayTimePaused(eBattleMode mode) {
    return mode == eBattleMode::EventDungeon || mode == eBattleMode::SoulTower || mode == eBattleMode::SoulTower2;
}

bool IsGlobalTalkRegion() {
    return GlobalData::IsGlobal({eGlobalType::JP, eGlobalType::NE, eGlobalType::CN});
}

}  // namespace

PAGE_Battle::PAGE_Battle() : mEffectsControl(this), mServerLink(this) {
    m_CardDecks.Resize(2);
    // The battle that the page is made for; `PostInit` insists on it.
    mBattle = BattleData::Instance().GetBattle();
}

// --- Properties ---

void PAGE_Battle::SetIsCurrentAutoBattle(bool value) {
    mIsCurrentAutoBattle = value;
    if (mBattle) SaveData::Instance().SetAutoBattle(mBattle->BattleMode(), value);
}

void PAGE_Battle::SetIsCurrentAutoFirstSkillBattle(bool value) {
    mIsCurrentAutoFirstSkillBattle = value;
    if (mBattle && mBattle->CanAutoBattle()) SaveData::Instance().SetAutoFirstSkillBattle(mBattle->BattleMode(), value);
}

void PAGE_Battle::SetCurrentBattleSpeedIdx(int value) {
    if (!mBattle) throw Error("The battle speed is set before the battle");
    mCurrentBattleSpeedIdx = value;
    SaveData::Instance().SetBattleSpeed(mBattle->BattleMode(), value);
}

const Ref<UIPanel>& PAGE_Battle::Panel(std::string_view name) const {
    static const Ref<UIPanel> none;
    const std::pair<std::string_view, const Ref<UIPanel>*> panels[] = {
        {"Background", &m_Panel_Background},     {"Board", &m_Panel_Board},       {"Battle", &m_Panel_Battle},
        {"EnemyDeck", &m_Panel_EnemyDeck},       {"SelfDeck", &m_Panel_SelfDeck}, {"BoardTop", &m_Panel_BoardTop},
        {"BattleFront", &m_Panel_BattleFront},   {"Top", &m_Panel_Top},           {"UI", &m_Panel_UI},
        {"CommandFront", &m_Panel_CommandFront}, {"UIFront", &m_Panel_UIFront},
    };
    for (const auto& [panel_name, panel] : panels) {
        if (panel_name == name) return *panel;
    }
    return none;
}

// --- Set-up ---

Routine PAGE_Battle::PostInit() {
    mWebViewCheckIgnore = true;
    mPackagePopupCheckIgnore = true;
    mLoadingGaugeMax = kLoadingGaugeMax;
    LoadingStep();
    co_await NextFrame();

    mPauseExitType = eBattlePauseMenuType::Continue;
    mBattleBegin = false;
    mTimePause = false;
    mActionPause = false;
    mBattle = BattleData::Instance().GetBattle();
    if (!mBattle) throw Error("The battle page has no battle");
    mCardsControl.Attach(m_CardDecks, m_BattlePoolParent);
    mServerLink.ListenForDisconnect();
    SoundLoad(true);
    PreloadModeArt();
    LoadingStep();
    co_await NextFrame();

    m_CardDecks[0]->Init(SELF_DECK_SCALE);
    m_CardDecks[1]->Init(ENEMY_DECK_SCALE);
    m_BattleBackground->Init(this);
    m_BattleBoard->Init(this);
    m_BattleFront->Init(this);
    m_BattleUI->Init(this);
    m_BattleTop->Init(this);
    LoadingStep();
    co_await NextFrame();

    SetupDecksAndPools();
    LoadingStep();
    co_await NextFrame();

    if (m_DeckBackBlackout) {
        m_DeckBackBlackout->SetDimensions(m_MainRoot->Width() * 2, m_MainRoot->Height() * 2);
        m_DeckBackBlackout->SetAlpha(0);
    }
    m_CommandContainer->Init(this);
    m_UseItemCmdContainer->Init(this);
    CheckBossScene();
    LoadingStep();
    co_await NextFrame();

    // A battle page that loads itself again finds its effects still loaded.
    Effects().SetEffectCloneIgnore(mParams.AtOr(0).GetOr(false));
    FxParticleCamera::Instance().SetLayer(1, kBattleLayer);
    CollectDefaultEffects();
    co_await Effects().LoadDefaultEffect(m_CardDecks);
    LoadingStep();
    mIsPause = false;
    LoadingStep();
    co_await NextFrame();

    mEffectsControl.CreateBattleCamera(kBattleLayer);
    LoadingStep();
    co_await NextFrame();

    MoveBackgroundToBattleCamera();
    LoadingStep();
    co_await NextFrame();

    SetupTargetCurves();
    LoadingStep();
    co_await NextFrame();
}

// What the mode's talks show, loaded ahead, and the dungeon that was played last.
void PAGE_Battle::PreloadModeArt() {
    const eBattleMode mode = mBattle->BattleMode();
    if (mode == eBattleMode::Prolog) {
        for (const std::string& actor :
             TalkInfoManager::Instance().GetActorImageList(kPrologFirstTalk, kPrologLastTalk))
            URLData::GetActorImagePreload(eACTOR_IMAGE_TYPE::L, actor);
    } else if (mode == eBattleMode::Simulation || mode == eBattleMode::WorldDungeon ||
               mode == eBattleMode::ZuriredirDungeon) {
        if (mode == eBattleMode::ZuriredirDungeon) {
            SaveData::Instance().SetLastPlayedZuriredirIDN(mBattle->DungeonIDN);
        } else {
            SaveData::Instance().SetLastPlayedDungeonIDN(mBattle->DungeonIDN);
        }
        if (IsGlobalTalkRegion()) {
            const Shared<DungeonStageInfo> stage =
                DungeonInfoManager::Instance().GetStageInfo(mBattle->DungeonIDN, mBattle->DungeonStageIdx);
            const Shared<DungeonStepInfo> step = stage ? stage->GetStepInfo(mBattle->DungeonDifficulty) : nullptr;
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
    mCardsControl.SetupDecks(*mBattle, *this, m_BattleFront);
    mCardsControl.MakeBuffPools(m_BuffSource, m_BuffEffectSource);
}

void PAGE_Battle::MoveBackgroundToBattleCamera() {
    const Ref<Camera>& camera = mEffectsControl.BattleCamera();
    if (!camera) return;
    SceneObject& background = m_Panel_Background->Object();
    background.SetLayerRecursively(kBattleLayer);
    // It keeps its distance in front of the camera, so that the camera's moves move it.
    background.SetParent(&camera->Object(), Keep::World);
    background.SetLocalPosition({0, 0, background.LocalPosition().z});
    if (m_BoardTween) m_BoardTween->Object().SetLayerRecursively(kBattleLayer);
    m_Panel_BoardTop->Object().SetLayerRecursively(kBattleLayer);
}

void PAGE_Battle::SetupTargetCurves() {
    mActionsControl.SetupTargetCurves(m_TargetCurve, m_Panel_BoardTop->StartingRenderQueue(),
                                      mEffectsControl.BattleCamera(), kBattleLayer);
}

void PAGE_Battle::ShowPage(const Shared<WaitEventDelegate>& wait, const Ref<SceneObject>& parent) {
    PageBase::ShowPage(wait, parent);
    if (mBattle && IsNetworked(mBattle->BattleMode())) mServerLink.RegisterServerHandlers(true);
}

void PAGE_Battle::HidePage(const Shared<WaitEventDelegate>& wait) {
    if (mBattle && IsNetworked(mBattle->BattleMode())) mServerLink.RegisterServerHandlers(false);
    mServerLink.StopListening();
    PageBase::HidePage(wait);
}

void PAGE_Battle::Begin() {
    mPlayMainMusic = false;
    PageBase::Begin();
    mPageBegun = true;
    const eBattleMode mode = mBattle->BattleMode();
    BattleData::Instance().CheckBattleEnterPacket(mode);
    SoundManager::Instance().StopMainMusic(true);
    PlayMusic(true, false, true);
    m_BattleBackground->Begin();

    mBattle->Begin(mode == eBattleMode::SoulTower && mBattle->HasResumeData ? mBattle->StartSoulTowerStage : 1);
    mBattleBegin = true;
    mTimePause = true;
    mActionsControl.SetCardSelectEnable(true);
    mActionsControl.SetBackgroundClickEnable(false);
    mActionsControl.SetBattleClickEnable(true);
    ApplyStartSettings();
    CommandUnSelect();

    if (IsServerDriven(mode)) {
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

void PAGE_Battle::ApplyStartSettings() {
    const eBattleMode mode = mBattle->BattleMode();
    SaveUserData& save = SaveData::Instance();
    if (!mBattle->CanManualBattle()) {
        mIsCurrentAutoBattle = true;
    } else if (mBattle->CanAutoBattle()) {
        mIsCurrentAutoBattle = mBattle->HasBattleFlag(eBattleFlags::AutoDefault) && save.IsAutoBattle(mode);
    }
    mCurrentBattleSpeedIdx = save.GetBattleSpeed(mode);
    if (!mBattle->HasBattleFlag(eBattleFlags::CannotSpeed) &&
        (mBattle->HasBattleFlag(eBattleFlags::SpeedWhenNotAuto) || mIsCurrentAutoBattle)) {
        mCurrentBattleSpeedIdx = BattleData::Instance().UpdateBattleTimeScale(mCurrentBattleSpeedIdx);
    }
    mIsCurrentAutoFirstSkillBattle = save.IsAutoFirstSkillBattle(mode);
    mBattle->GetPlayerDeck_1()->SetupAutoFirstSkill(mIsCurrentAutoFirstSkillBattle);
}

void PAGE_Battle::UnInit() {
    mActionsControl.ForgetTargets();
    mActionsControl.StopAutoFire();
    mServerLink.ForgetRejoinedBegin();
    SoundLoad(false);
    Effects().UnloadAll();
    mBattle = nullptr;
    if (m_BattleUI) m_BattleUI->UnInit();
    if (m_BattleFront) m_BattleFront->UnInit();
    if (m_BattleBoard) m_BattleBoard->UnInit();
    if (m_Panel_Background && m_MainRoot) m_Panel_Background->Object().SetParent(&m_MainRoot->Object());
    if (m_BattleBackground) m_BattleBackground->UnInit();
    if (m_BattleTop) m_BattleTop->UnInit();
    if (m_CommandContainer) m_CommandContainer->UnInit();
    if (m_UseItemCmdContainer) m_UseItemCmdContainer->UnInit();
    mEffectsControl.ReleaseBossScene();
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
    if (_tmpLoadingParam.empty()) {
        if (const Shared<Battle>& battle = BattleData::Instance().GetBattle())
            _tmpLoadingParam = EnumName(battle->BattleMode());
        if (mBattle) _tmpLoadingParam = EnumName(mBattle->BattleMode());
    }
    return _tmpLoadingParam;
}

// --- The frame loop ---

void PAGE_Battle::OnUpdate() {
    mActionsControl.DrawTargetCurves();
    try {
        if (mBattle && !mBattle->WithServerSide()) Tick(Time::Delta());
        if (!mBattleBegin || mIsPause) return;
        CollectBattleAction();
        StepPlayback();
    } catch (const std::exception& error) {
        mIsPause = true;
        GameMain::Instance().UnHandledException(error.what());
    }
}

void PAGE_Battle::Tick(float deltaTime) {
    if (!mBattleBegin) return;
    if (!mBattle->TickReal(deltaTime) || mIsPause) return;
    tmp_one_seconds += deltaTime;
    if (tmp_one_seconds >= 1.f) {
        // The remainder is dropped: a second begins at the sync.
        tmp_one_seconds = 0;
        SendSyncDataToServerOneSeconds();
    }
    if (mTimePause) return;
    mBattle->Tick(deltaTime);
    if (mBattle->HasBattleAction()) return;
    mCardsControl.TickDecks(deltaTime);
    if (mBattle->WithServerSide()) return;
    if (mBattle->CheckAllDead(false) == eBattleAllDeadType::None) CheckCardActivated();
}

void PAGE_Battle::DoPause(bool is_pause) {
    if (!mBattle) return;
    const eBattleMode mode = mBattle->BattleMode();
    if (IsServerDriven(mode)) return;
    mIsPause = is_pause;
    if (IsPlayTimePaused(mode)) mBattle->Time_PlayTotal_Pause = is_pause;
}

void PAGE_Battle::DoPauseExit(eBattlePauseMenuType pause_menu) {
    mPauseExitType = pause_menu;
    mTimePause = true;
    const eBattleMode mode = mBattle->BattleMode();
    if (IsNetworked(mode)) {
        const bool sent = mServerLink.SendPlayerExit();
        if (!sent || mode == eBattleMode::Raid) {
            OnBattleFinished(0, {});
            return;
        }
    }
    if (IsServerDriven(mode)) return;
    const Shared<BattleAction> action = mBattle->POP_BattleAction();
    action->action_type = eBattleActionType::BattleFinished;
    action->owner_battle_index = Narrow<uint8_t>(GetSelfDeck()->GetCardDeck()->m_BattleIndex);
    action->floatValue = mBattle->Time_PlayTotal;
    action->intValue = static_cast<int32_t>(eBATTLE_FORCED_FINISHED_REASON::PauseExit);
    mBattle->AddBattleAction(action, false);
    if (mode == eBattleMode::SoulTower && mBattle->CurrentEnemyStep() >= 2) {
        PlayerSoulTowerData::Instance().ResumeSoulTower = false;
        Network::Instance().SendPacket(C2G_SoulTowerResumeCanceled{});
    }
}

bool PAGE_Battle::HandleBackKeyClicked() {
    _HandleBackKeyClicked(false);
    return true;
}

bool PAGE_Battle::_HandleBackKeyClicked(bool ignore_dialogue_check) {
    if (!mPageBegun) return true;
    if (mPauseExitType != eBattlePauseMenuType::Continue || !m_BattleUI || !m_BattleUI->BattleUIStarted()) return true;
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
    if (!mBattle) return;
    BattleData& data = BattleData::Instance();
    const eBattleMode mode = mBattle->BattleMode();
    if (pauseStatus) {
        if (data.AppPauseTimeoutSec >= 1)
            data.AppPauseTimeoutTime = HalvTime::REAL_TIME() + TimeSpan::FromSeconds(data.AppPauseTimeoutSec);
    } else {
        // Only a recorded pause can expire: without one the time stays at its far end.
        const DateTime timeout = data.AppPauseTimeoutTime;
        data.AppPauseTimeoutTime = DateTime::MaxValue();
        if (data.AppPauseTimeoutSec >= 1 && timeout <= HalvTime::REAL_TIME()) {
            StopAllRoutines();
            mActionsControl.StopAutoFire();
            m_BattleUI->ShowNetworkStatePopup(false);
            if (IsArenaServer(mode)) {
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
    if (mode == eBattleMode::Raid || IsArenaServer(mode)) mServerLink.SendApplicationPause(pauseStatus);
    if (Tutorial::Current().IsShow()) return;
    if (pauseStatus && IsServerDriven(mode) && !mIsCurrentAutoBattle && m_BattleUI && mBattle->CanAutoBattle() &&
        mBattle->AutoWhenPause())
        m_BattleUI->OnAutoBattleClicked();
    if (pauseStatus && m_BattleUI && !m_BattleUI->IsUIPause()) _HandleBackKeyClicked(true);
}

}  // namespace zqd
