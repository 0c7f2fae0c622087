/*
 * Runs the controls and displays around the battle board: title, clock, reward counters, menu
 * buttons, banners, card information and command alarms. `Init` sets all of it up for the battle's
 * mode but leaves it unseen, `BattleUIStart` reveals the parts that the mode uses, and `UnInit`
 * takes it apart and lets the page go. The mode decides nearly every branch, and some modes add a
 * panel of their own, to which steps, time and the end of the battle are passed on. The clock is
 * driven from `OnLateUpdate` and reads its values from the battle; after a return to a running
 * battle it stays hidden until the server's play time is heard.
 */
#include "screens/battle/ui_battle_ui.h"

#include "base/format.h"
#include "base/log.h"
#include "base/text.h"
#include "battle/battle.h"
#include "battle/theme_skill.h"
#include "engine/scene/describe.h"
#include "engine/scene/time.h"
#include "engine/toolkit/controls/ui_grid.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_panel.h"
#include "engine/toolkit/ui_sprite.h"
#include "engine/toolkit/ui_widget.h"
#include "engine/tween/clip_player.h"
#include "engine/tween/ui_tweens.h"
#include "net/packets/event_dungeon.h"
#include "net/packets/raid_room.h"
#include "player/battle_data.h"
#include "player/player_data.h"
#include "player/player_event_dungeon_data.h"
#include "screens/battle/page_battle.h"
#include "screens/battle/ui_battle_battle_event_alarm.h"
#include "screens/battle/ui_battle_card.h"
#include "screens/battle/ui_battle_card_info.h"
#include "screens/battle/ui_battle_card_reward.h"
#include "screens/battle/ui_battle_command_alarm.h"
#include "screens/battle/ui_battle_loading_state.h"
#include "screens/battle/ui_battle_ui_mode.h"
#include "screens/battle/ui_battle_ui_raid_mode.h"
#include "screens/battle/ui_battle_waiting_deck.h"
#include "system/global_data.h"
#include "system/halv_time.h"
#include "system/localize_text.h"
#include "tables/skill_info.h"
#include "tables/soul_tower2_info.h"
#include "ui/anim/frame_numeric.h"
#include "ui/anim/game_tween_container.h"
#include "ui/anim/wait_event_delegate.h"
#include "ui/framework/prefab_manager.h"
#include "ui/tooltips/tooltip_dynamic_text_property.h"
#include "ui/tooltips/tooltip_manager.h"
#include "ui/ui_color.h"
#include "ui/widgets/ui_sprite_multi.h"

namespace zqd {

namespace {

// Added to the width of the label: a title 300 wide gets a frame of 430.
constexpr int kTitleFramePadding = 130;
// Handed to the alarm pool when it is built, unlike the rewards below, which are only counted in
// `mDropsAhead` and made as they fall.
constexpr int kCommandAlarmsAhead = 8;
constexpr int kRewardsAhead = 10;

// These modes share the numbered stage title, the reward counters and the dungeon information box.
bool IsCampaignLike(eBattleMode mode) {
    using enum eBattleMode;
    return mode == Simulation || mode == WorldDungeon || mode == ZuriredirDungeon;
}

// Decides the layout of the menu buttons; raids are not among these modes and get the row.
bool IsVersus(eBattleMode mode) {
    using enum eBattleMode;
    return mode == Duel || mode == Arena || mode == PvPBattle || mode == ArenaLab || mode == Duel2;
}

// The other modes get no reward pool at all, so `mBattleRewardPool` can be null during a battle.
// The guild crack boss has a pool although `BattleUIStart` shows no reward counters for it.
bool HasDrops(eBattleMode mode) {
    using enum eBattleMode;
    return IsCampaignLike(mode) || mode == SoulTower || mode == RaidGuildCrackBoss;
}

// The template of the mode's own panel, or none.
std::string ModeTemplateOf(eBattleMode mode) {
    using enum eBattleMode;
    // An empty name means that the mode has no panel; `mModeUI` then stays null, which is why its
    // users test it.
    switch (mode) {
        case Duel:
        case Duel2: return "UI_BattleUIDuelMode";
        case Arena:
        case PvPBattle:
        case ArenaLab: return "UI_BattleUIArenaMode";
        case Raid:
        case RaidGuildCrackBoss: return "UI_BattleUIRaidMode";
        default: return {};
    }
}

// A button that is not there, or has no sprite, is passed over.
void SetSpriteAlpha(const Ref<UISpriteMulti>& sprite, float alpha) {
    if (sprite && sprite->Sprite()) sprite->Sprite()->SetAlpha(alpha);
}

}  // namespace

ZQD_DESCRIBE(UIBattle_UI::UI_Menus) {
    ZQD_FIELDS(m_LB_buttons_grid, m_AutoBtnSprite, m_AutoBtnText, m_AutoLockIcon, m_LoopBtnSprite, m_LoopBtnText,
               m_LoopLockIcon, m_LoopInfo, m_SPCountText, m_LoopCountText, m_SpeedBtnSprite, m_SpeedBtnText,
               m_SpeedIconGrid, m_SpeedIcons, m_SpeedLockIcon, m_AutoFirstSkillBtnSprite, m_AutoFirstSkillIcon,
               m_MenuBtnRoot, m_MenuBtnGrid, m_ChattingButton, m_MenuSkipBtn, m_PauseBackground, m_PauseBackgroundAlpha,
               m_PauseMenuParent, m_PauseTitle, m_PauseMenuGrid, m_DungeonCondition, m_DungeonConditionTooltipPosition,
               m_UITable);
    ZQD_OPTIONAL_FIELDS(m_WatingDecks);
}

ZQD_DESCRIBE(UIBattle_UI::UI_Reward) {
    ZQD_FIELDS(m_RewardRoot, m_RewardSource, m_RewardDelayTime, m_RewardGoldFrame, m_RewardGoldText, m_RewardFrame,
               m_RewardText, m_RewardIcon);
}

ZQD_DESCRIBE(UIBattle_UI::UI_DungeonInfo) {
    ZQD_FIELDS(m_DungeonInfoRoot, m_DungeonTitleFrame, m_DungeonTitleText, m_DungeonStepText, m_LoadingState);
}

ZQD_DESCRIBE(UIBattle_UI::UI_FrontSkillInfo) {
    ZQD_FIELDS(m_FrontSkillTextDeco, m_FrontSkillBG, m_FrontSkillText, m_FrontSkillTextAnimTime,
               m_FrontSkillTextDecoAnim, m_FrontSkillTextDecoRoot);
}

ZQD_DESCRIBE(UIBattle_UI) {
    ZQD_FIELDS(m_MainRoot, m_UIModeParent, m_BattleStart, m_StartText, m_AnchorParent, m_Menus, m_Rewards, m_TimeFrame,
               m_TimeText, m_DungeonInfo, m_FrontSkillInfo, FrontSkillTextDecoRootTopPosY,
               FrontSkillTextDecoRootCenterPosY, m_CommandAlarmSrc, m_BossAlertTween, m_BossAlertWidget,
               m_BattleEventAlarm);
    ZQD_OPTIONAL_FIELDS(m_AnchorTL, m_AnchorTR, m_AnchotTC, m_AnchorBL, m_AnchorBR, m_AnchorC, m_AnchorBC,
                        m_Guide_AutoButton);
    ZQD_HANDLERS(OnAutoBattleClicked, OnLoopBattleClicked, OnBattleSpeedClicked, OnAutoFirstSkillClicked,
                 OnPauseClicked, OnChatClicked, OnChattingIconPressing, OnBattleSkipClicked,
                 OnEventDungeonConditionClicked);
}

// Without a page or battle, as before `Init` and after `UnInit`, the answer is `Prolog`, which
// matches none of the mode branches of the callers, so a late call does nothing special to a mode.
eBattleMode UIBattle_UI::Mode() const {
    return mPageBattle && mPageBattle->GetBattle() ? mPageBattle->GetBattle()->BattleMode() : eBattleMode::Prolog;
}

// The page must already have its battle, which is read without a test.
void UIBattle_UI::Init(Ref<PAGE_Battle> page_battle) {
    mPageBattle = std::move(page_battle);
    const Battle& battle = *mPageBattle->GetBattle();
    const eBattleMode mode = battle.BattleMode();

    // Hidden by alpha and not switched off, because `PlayBattleStart` and `BattleUIStart` bring
    // these parts back through their alpha.
    m_BattleStart->SetAlpha(0);
    m_AnchorParent->SetAlpha(0);
    for (const Ref<UISpriteMulti>& button : {m_Menus.m_AutoBtnSprite, m_Menus.m_LoopBtnSprite, m_Menus.m_SpeedBtnSprite,
                                             m_Menus.m_AutoFirstSkillBtnSprite}) {
        SetSpriteAlpha(button, 0);
    }
    m_Menus.m_AutoBtnSprite->SetActiveIndex(0);
    mSpeedBtnOrgLocalPosition = m_Menus.m_SpeedBtnSprite->Object().LocalPosition();

    // Comes before `CreateModeUI`, which fills the loading rows with the members of a raid.
    m_DungeonInfo.m_LoadingState->Init(mode);

    m_Rewards.m_RewardRoot->SetAlpha(0);
    m_Rewards.m_RewardGoldText->SetText("0");
    m_Rewards.m_RewardText->SetText("0");

    CreateModeUI(mode);
    if (HasDrops(mode)) {
        // The drops to make ahead are made as they first fall (`TakeDrop`), so that the battle opens without them.
        mBattleRewardPool = MakeShared<QJX_ComponentPool<UIBattle_CardReward>>(
            &m_Rewards.m_RewardSource->Object(), Bind(this, &UIBattle_UI::CallbackBattleRewardInstantiate));
        mDropsAhead = kRewardsAhead;
    }
    // Outside the condition, so that the template is hidden in modes without drops too.
    m_Rewards.m_RewardSource->Object().SetActive(false);

    m_TimeFrame->Object().SetActive(false);
    m_TimeText->SetText("");
    mGoldValue = 0;
    mRewardItemCountValue = 0;
    mMonitorManager = MakeShared<FrameNumericMonitoringManager>();

    SetupDungeonTitle(mode);

    m_DungeonInfo.m_DungeonInfoRoot->SetAlpha(0);
    mDungeonInfoEnabled = false;
    m_FrontSkillInfo.m_FrontSkillTextDeco->SetAlpha(0);
    m_FrontSkillInfo.m_FrontSkillText->SetAlpha(0);

    // The card information panel waits unseen outside the screen until a card is first shown in it; it is made and
    // set up then.
    if (mUIBattleCardInfo) {
        mUIBattleCardInfo->Init(this, static_cast<float>(m_MainRoot->Width()),
                                static_cast<float>(m_MainRoot->Height()));
    }
    // Until `BattleUIStart` sets this flag, requests to show a card's information are ignored.
    mBattleCardInfoEnabled = false;
    mBattleCardInfoUpdatePause = false;
    mBattleUIStarted = false;

    // The alarms are cloned under a panel of the page, so `mPageBattle` has to be set before this
    // pool is built.
    mCommandAlarmPool = MakeShared<QJX_ComponentPool<UIBattle_CommandAlarm>>(
        &m_CommandAlarmSrc->Object(), Bind(this, &UIBattle_UI::CallbackCommandAlarmInstantiate), kCommandAlarmsAhead);
    m_CommandAlarmSrc->Object().SetActive(false);

    SetupMenuButtons(mode);

    m_Menus.m_MenuSkipBtn->SetAlpha(0);
    InitPauseMenu();
    m_BossAlertWidget->SetAlpha(0);
    m_BattleEventAlarm->Init(mPageBattle);
    for (const Ref<UIBattle_WaitingDeck>& deck : m_Menus.m_WatingDecks) {
        if (deck) deck->Init();
    }

    // The event belongs to the class and not to one player object, so the handler would outlive
    // this battle if `UnInit` did not take it off again. The flag tells `UnInit` whether there is
    // anything to take off.
    PlayerData::g_OnUpdatePoint += Bind(this, &UIBattle_UI::OnUpdatePoint);
    mPointSubscribed = true;
}

// Makes the mode's own panel and files it under the pointer for its kind, so that later code can
// pick it by a null test.
void UIBattle_UI::CreateModeUI(eBattleMode mode) {
    const std::string name = ModeTemplateOf(mode);
    if (name.empty()) return;
    // The result can be null, and the battle then goes on without the panel.
    mModeUI = PrefabManager::Instance().TakeUI<UIBattle_UIModeBase>(name, m_UIModeParent);
    using enum eBattleMode;
    if (mModeUI) {
        mModeUI->UIInit(mPageBattle, mode, this);
        // The same panel is held twice: as `mModeUI` for what all panels do, and as one of three
        // pointers by mode. The other two stay null.
        if (mode == Duel || mode == Duel2) {
            mDuelMode = mModeUI;
        } else if (mode == Raid || mode == RaidGuildCrackBoss) {
            // The cast gives null for a panel of another class, so raid code has to test
            // `mRaidMode` apart from `mModeUI`.
            mRaidMode = Cast<UIBattle_UIRaidMode>(mModeUI.Get());
        } else {
            mArenaMode = mModeUI;
        }
    }
    // The loading rows belong to the HUD, so a raid lists its members with or without its panel.
    if (mode == Raid && BattleData::Instance().RaidRoomData) {
        const auto& members = BattleData::Instance().RaidRoomData->raid_player_list;
        // The row of a member is its place in the room's list.
        for (int i = 0; i < members.Count(); ++i) m_DungeonInfo.m_LoadingState->Setup(i, members[i]);
    }
}

// Modes whose title can change later register callbacks that refit the frame; the event dungeon
// and the second soul tower set their width once.
void UIBattle_UI::SetupDungeonTitle(eBattleMode mode) {
    const Battle& battle = *mPageBattle->GetBattle();
    const Ref<LocalizeText>& title = m_DungeonInfo.m_DungeonTitleText;
    // Registered before the text is set, so that the first text already fits the frame.
    const auto register_callbacks = [&] {
        title->SetLocalizeUpdateCallback(Bind(this, &UIBattle_UI::OnDungeonTitleUpdateCallback));
        title->Label()->SetTextChangedCallback(Bind(this, &UIBattle_UI::OnDungeonTitleTextChangedCallback));
    };
    using enum eBattleMode;
    switch (mode) {
        case Simulation:
        case WorldDungeon:
        case ZuriredirDungeon:
            register_callbacks();
            // Stage 3 adds "-3" to the dungeon's name.
            title->SetAddedText(false, {Format("-{0}", static_cast<int>(battle.DungeonStageIdx))});
            title->SetText(battle.DungeonNameKey);
            UpdateBattleStep(1, 1);
            break;
        case EventDungeon:
        case SoulTower2:
            title->SetText(battle.DungeonNameKey);
            // The width is read after the text is set, since it depends on the text.
            m_DungeonInfo.m_DungeonTitleFrame->SetWidth(title->Label()->Width() + kTitleFramePadding);
            UpdateBattleStep(1, 1);
            break;
        case SoulTower:
            register_callbacks();
            // No title is set here, because for this mode `UpdateBattleStep` writes the floor into
            // the title itself. A resumed run starts at its saved floor, any other at 1.
            UpdateBattleStep(battle.HasResumeData ? battle.StartSoulTowerStage : 1, 1);
            break;
        case Arena:
        case Raid:
        case RaidGuildCrackBoss:
        case ArenaLab: UpdateBattleStep(1, 1); break;
        default: break;
    }
}

// Reached both when the localized text is updated and when the label's text changes, as either can
// change the width that the frame has to fit.
void UIBattle_UI::OnDungeonTitleUpdateCallback() {
    m_DungeonInfo.m_DungeonTitleFrame->SetWidth(m_DungeonInfo.m_DungeonTitleText->Label()->Width() +
                                                kTitleFramePadding);
}

void UIBattle_UI::OnDungeonTitleTextChangedCallback() {
    OnDungeonTitleUpdateCallback();
}

// The names of the button objects set their order, so renaming a button in the scene can move it.
// This one sorts ascending, the next one descending.
int UIBattle_UI::SortMenuBtnName(Ref<SceneObject> a, Ref<SceneObject> b) {
    return a->Name().compare(b->Name());
}

int UIBattle_UI::SortMenuBtnNameReverse(Ref<SceneObject> a, Ref<SceneObject> b) {
    return b->Name().compare(a->Name());
}

void UIBattle_UI::SetupMenuButtons(eBattleMode mode) {
    const Ref<UIGrid>& grid = m_Menus.m_MenuBtnGrid;
    if (mode == eBattleMode::Prolog) {
        // The prologue has no menu; the buttons are hidden through their root and keep their
        // arrangement.
        m_Menus.m_MenuBtnRoot->SetAlpha(0);
    } else if (IsVersus(mode)) {
        grid->arrangement = UIGrid::Arrangement::Vertical;
        // The column hangs down from the top edge, so that its first button stays on the screen.
        grid->origin = UIWidget::Pivot::Top;
        grid->sorting = UIChildArranger::Sorting::Custom;
        grid->compare = Bind(this, &UIBattle_UI::SortMenuBtnName);
    } else {
        grid->arrangement = UIGrid::Arrangement::Horizontal;
        grid->sorting = UIChildArranger::Sorting::Custom;
        grid->compare = Bind(this, &UIBattle_UI::SortMenuBtnNameReverse);
    }
    // The arrangement and the sorting set above take effect only when the grid lays out its
    // children again.
    grid->Reposition();
}

// Undoes `Init` and what was made during the battle. The pools and the monitor are tested first,
// since a mode without drops has no reward pool.
void UIBattle_UI::UnInit() {
    // The handler to remove is named by binding the same object and method again, so this must
    // match the line in `Init`.
    if (mPointSubscribed) PlayerData::g_OnUpdatePoint -= Bind(this, &UIBattle_UI::OnUpdatePoint);
    mPointSubscribed = false;
    m_DungeonInfo.m_LoadingState->UnInit();
    mUIBattleCardInfo.Reset();
    // Delayed calls are dropped before the panel is taken down, so that none of them arrives in
    // between.
    if (mModeUI) mModeUI->CancelInvoke();
    if (mBattleRewardPool) {
        mBattleRewardPool->Destroy(Bind(this, &UIBattle_UI::OnRewardDestroy));
        mBattleRewardPool = nullptr;
    }
    // Forgets the drops that were counted but never made.
    mDropsAhead = 0;
    mTakeRewardList.Clear();
    if (mCommandAlarmPool) {
        mCommandAlarmPool->Destroy();
        mCommandAlarmPool = nullptr;
    }
    if (mMonitorManager) mMonitorManager->Clear();
    mMonitorManager = nullptr;
    mGoldMonitor = nullptr;
    // At most one of the three is set, so the panel is taken down once. They are cleared before
    // `mModeUI`, which refers to the same panel.
    for (const Ref<UIBattle_UIModeBase>& variant : {mDuelMode, mArenaMode, Ref<UIBattle_UIModeBase>(mRaidMode)}) {
        if (variant) variant->UIUnInit();
    }
    mDuelMode = nullptr;
    mArenaMode = nullptr;
    mRaidMode = nullptr;
    mModeUI.Reset();
    for (const Ref<UIBattle_WaitingDeck>& deck : m_Menus.m_WatingDecks) {
        if (deck) deck->UnInit();
    }
    // Let go last, so that `Mode()` still gives the battle's mode to whatever is taken down above.
    mPageBattle = nullptr;
}

// --- Banners ---

void UIBattle_UI::PlayBattleStart(const std::string& text, const Shared<WaitEventDelegate>& wait,
                                  const std::string& animationName) {
    // The banner and its text appear even if there is no clip player; only the animation is left
    // out then.
    m_BattleStart->SetAlpha(1);
    m_StartText->SetText(text);
    const Ref<ClipPlayer> clips = m_BattleStart->GetComponent<ClipPlayer>();
    if (!clips) return;
    // The wait grows by the length of the clip, and only if the clip exists, so a wrong name does
    // not hold up the battle.
    if (wait && clips->HasClip(animationName)) wait->AddWaitTime(clips->Length(animationName));
    clips->Play(animationName);
}

void UIBattle_UI::HideBattleStart(const Shared<WaitEventDelegate>& wait, float hide_duration, float delay) {
    const Ref<TweenAlpha> fade = TweenAlpha::Begin(&m_BattleStart->Object(), hide_duration, 0.f);
    // A negative delay counts as none.
    fade->delay = delay > 0 ? delay : 0;
    // Whoever waits is released by the end of the fade and not by a time worked out here, so the
    // delay is included.
    if (wait) WaitEventDelegate::AddWaitCallback(wait, fade->on_finished_once);
}

// Slides the name of a skill in from the right, or out to the left, while the decoration plays its
// own clip. The side of the target chooses the colours.
void UIBattle_UI::ActiveFrontSkillText(bool bActive, const std::string& skill_text_key, bool /*is_center*/,
                                       bool target_enemy) {
    const UI_FrontSkillInfo& info = m_FrontSkillInfo;
    SceneObject& root = *info.m_FrontSkillTextDecoRoot;
    const Vector3 root_position = root.LocalPosition();
    // The decoration goes to the top position in both cases; the request for the centre has no
    // effect.
    root.SetLocalPosition({root_position.x, FrontSkillTextDecoRootTopPosY, root_position.z});

    SceneObject& text = info.m_FrontSkillText->Object();
    const Ref<UILabel> label = info.m_FrontSkillText->Label();
    // Half the screen plus the label's width puts the text beyond the edge: with a width of 1280
    // and a label of 200 it enters from 840, stops at 0 and leaves towards -840.
    const float half_width = static_cast<float>(m_MainRoot->Width()) / 2;
    const float duration = info.m_FrontSkillTextAnimTime;
    const Vector3 at = text.LocalPosition();
    if (bActive) {
        info.m_FrontSkillText->SetText(skill_text_key);
        info.m_FrontSkillBG->SetColor(
            UIColor::GetColorCode(target_enemy ? "BattleFrontSkillBGEnemy" : "BattleFrontSkillBGFriend"));
        label->SetColor(
            UIColor::GetColorCode(target_enemy ? "BattleFrontSkillTextEnemy" : "BattleFrontSkillTextFriend"));
        // The width is that of the new text, so the text has to be set before the start position
        // is worked out.
        text.SetLocalPosition({static_cast<float>(label->Width()) + half_width, at.y, at.z});
        TweenPosition::Begin(&text, duration, Vector3{0, at.y, at.z})->ease = Ease::OutQuad;
        // The fade starts from nothing on each showing, whatever alpha an earlier hide left
        // behind.
        info.m_FrontSkillText->SetAlpha(0);
        TweenAlpha::Begin(&text, duration, 1.f);
        info.m_FrontSkillTextDecoAnim->Play("Show");
        return;
    }
    // Starts from where the text is now, so a hide that comes early carries on from the middle of
    // the slide.
    TweenPosition::Begin(&text, duration, Vector3{-half_width - static_cast<float>(label->Width()), at.y, at.z})->ease =
        Ease::InQuad;
    TweenAlpha::Begin(&text, duration, 0.f);
    info.m_FrontSkillTextDecoAnim->Play("Hide");
}

// Fades whatever stands for the mode: the dungeon information box in the dungeon modes, otherwise
// the root that the mode's panel names, if there is one.
void UIBattle_UI::SetAlphaUIMode(float alpha) {
    if (IsCampaignLike(Mode()) || Mode() == eBattleMode::EventDungeon || Mode() == eBattleMode::SoulTower ||
        Mode() == eBattleMode::SoulTower2) {
        m_DungeonInfo.m_DungeonInfoRoot->SetAlpha(alpha);
        return;
    }
    if (!mModeUI) return;
    if (const Ref<UIWidget> root = mModeUI->AlphaRoot()) root->SetAlpha(alpha);
}

void UIBattle_UI::SetTransparentDungeonInfo(bool is_transparency) {
    // Without this test the return to full alpha would reveal the box in modes that never show it.
    if (!mDungeonInfoEnabled) return;
    TweenAlpha::Begin(&m_DungeonInfo.m_DungeonInfoRoot->Object(), m_FrontSkillInfo.m_FrontSkillTextAnimTime,
                      is_transparency ? 0.2f : 1.f);
}

// --- The card information panel ---

void UIBattle_UI::ShowBattleCardInfo(Ref<UIBattle_Card> battle_card) {
    // Closed until `BattleUIStart`, so a card touched during loading opens nothing.
    if (!mBattleCardInfoEnabled) return;
    if (!mUIBattleCardInfo && mPageBattle && mPageBattle->m_Panel_UIFront) {
        // The panel is made on first use, under the front panel of the page, and kept for the
        // cards shown later.
        mUIBattleCardInfo =
            PrefabManager::Instance().TakeUI<UI_BattleCardInfo>(&mPageBattle->m_Panel_UIFront->Object());
        if (mUIBattleCardInfo) {
            mUIBattleCardInfo->Init(this, static_cast<float>(m_MainRoot->Width()),
                                    static_cast<float>(m_MainRoot->Height()));
            // A pause may have been asked for before the panel existed; the remembered value is
            // handed over here.
            mUIBattleCardInfo->SetUpdatePause(mBattleCardInfoUpdatePause);
        }
    }
    // Still null if the page has no front panel or the template gave nothing.
    if (!mUIBattleCardInfo) return;
    mUIBattleCardInfo->Setup(std::move(battle_card));
    mUIBattleCardInfo->Open();
}

void UIBattle_UI::HideBattleCardInfo() {
    if (mUIBattleCardInfo) mUIBattleCardInfo->Close();
}

void UIBattle_UI::HideBattleCardInfoIfThis(Ref<UIBattle_Card> battle_card) {
    if (mUIBattleCardInfo) mUIBattleCardInfo->CloseIfThis(std::move(battle_card));
}

bool UIBattle_UI::IsOpenUIBattleCardInfo() const {
    return mUIBattleCardInfo && mUIBattleCardInfo->IsOpen();
}

void UIBattle_UI::SetBattleCardInfoUpdatePause(bool value) {
    // Remembered even without a panel, for `ShowBattleCardInfo` to apply when it makes one.
    mBattleCardInfoUpdatePause = value;
    if (mUIBattleCardInfo) mUIBattleCardInfo->SetUpdatePause(value);
}

// --- Battle progress ---

void UIBattle_UI::ShowStartedAtOnce() {
    // A fade of no length: the controls are there at once, where `BattleUIStart` takes 0.1
    // seconds.
    TweenAlpha::Begin(&m_AnchorParent->Object(), 0.f, 1.f);
    if (mRaidMode) mRaidMode->SettleBossGauge();
}

// Opens the controls for play: which counters, condition icon and clock are shown depends on the
// mode, and the mode's panel gets the decks it needs.
void UIBattle_UI::BattleUIStart(Ref<UIBattle_Deck> deck_bottom, Ref<UIBattle_Deck> deck_top) {
    const Battle& battle = *mPageBattle->GetBattle();
    const eBattleMode mode = battle.BattleMode();
    mBattleCardInfoEnabled = true;
    mBattleUIStarted = true;
    TweenAlpha::Begin(&m_AnchorParent->Object(), 0.1f, 1.f);
    AutoButtonUpdateAll();
    // Switched off first and on again below only if the mode has a clock to show.
    mUITimeUpdateEnabled = false;

    SceneObject& condition = m_Menus.m_DungeonCondition->Object();
    using enum eBattleMode;
    if (IsCampaignLike(mode) || mode == SoulTower) {
        condition.SetActive(false);
        m_Rewards.m_RewardGoldFrame->Object().SetActive(true);
        m_Rewards.m_RewardFrame->Object().SetActive(true);
        m_Rewards.m_RewardIcon->SetActiveIndex(mode == SoulTower ? 1 : 0);
        // The soul tower shows the time played, so its clock runs even without a time limit.
        if (mode == SoulTower) mUITimeUpdateEnabled = true;
        ShowDungeonInfo();
    } else {
        m_Rewards.m_RewardGoldFrame->Object().SetActive(false);
        m_Rewards.m_RewardFrame->Object().SetActive(false);
        condition.SetActive(false);
        switch (mode) {
            case Duel:
            case Duel2:
                if (mDuelMode) mDuelMode->BattleStart(deck_bottom, deck_top);
                break;
            case ArenaLab:
                // The theme icon is added only if the battle has a theme skill; the rest of the
                // start is the same as for the arena, hence the fall through.
                if (!battle.ThemeSkillList().IsEmpty()) {
                    condition.SetActive(true);
                    // Index 2 is the closed look of the icon in this mode and 3 the open one; the
                    // dungeon modes use 0 and 1. `OnEventDungeonConditionClicked` reads the index
                    // as its state.
                    m_Menus.m_DungeonCondition->SetActiveIndex(2);
                }
                [[fallthrough]];
            case Arena:
            case PvPBattle:
                if (mArenaMode) mArenaMode->BattleStart(deck_bottom, deck_top);
                break;
            case Raid:
            case RaidGuildCrackBoss:
                // A raid panel gets the enemy deck and the first step; `BattleUINextStep` brings
                // the decks of the later steps.
                if (mModeUI) mModeUI->BattleStart(deck_top, 1);
                break;
            case EventDungeon:
                // Only asks whether there is a condition; the text is fetched when the icon is
                // clicked.
                if (ConditionIconForEventDungeon(nullptr)) {
                    condition.SetActive(true);
                    m_Menus.m_DungeonCondition->SetActiveIndex(0);
                }
                ShowDungeonInfo();
                break;
            case SoulTower2: {
                const auto floor = SoulTower2InfoManager::Instance().GetInfoByIntKey(battle.DungeonIDN);
                if (floor && floor->TimeLimit >= 1) {
                    condition.SetActive(true);
                    m_Menus.m_DungeonCondition->SetActiveIndex(0);
                }
                ShowDungeonInfo();
                break;
            }
            default: break;
        }
    }

    // The clock runs if the mode shows elapsed time or if the battle has a limit of either kind.
    if (mUITimeUpdateEnabled || battle.Timeout_PlayTotal() > 0 || battle.Timeout_ActiveTotal() > 0) {
        // After a return to a running battle the local time is not shown until the server has told
        // how long it has lasted. If that was heard before this call, there is nothing to wait
        // for.
        mPlayTimeAwaited = battle.IsReturnBattle && !mServerPlayTimeHeard;
        // The soul tower shows its time in the step text and the guild crack boss in its own
        // panel, so the common frame stays hidden for them.
        if (mode != SoulTower && mode != RaidGuildCrackBoss) m_TimeFrame->Object().SetActive(!mPlayTimeAwaited);
        mUITimeUpdateEnabled = true;
        // Written at once, so that the frame does not stand empty until the first second has
        // passed.
        OnUpdateUIPlayTime();
    }
    // Lays the row out again after the counters and the condition icon were switched on or off
    // above.
    m_Menus.m_UITable->Reposition();
    if (mModeUI) mModeUI->PostInit();
    // The soul tower's time is rewritten every frame, that of other modes about once a second.
    tmpUpdateUIPlayTimeEveryUpdate = mode == SoulTower;
}

void UIBattle_UI::ShowDungeonInfo() {
    m_DungeonInfo.m_DungeonInfoRoot->SetAlpha(1);
    mDungeonInfoEnabled = true;
}

// The event dungeon whose win condition the icon shows: a linked dungeon without one of its own shows its main one's.
bool UIBattle_UI::ConditionIconForEventDungeon(std::string* win_condition) const {
    const PlayerEventDungeonData& dungeons = PlayerEventDungeonData::Instance();
    Shared<CS_EventDungeonData> dungeon = dungeons.GetDungeonData(mPageBattle->GetBattle()->DungeonIDN);
    if (!dungeon) return false;
    // Missing data or details count as an empty condition, so a gap in either the dungeon or its
    // main dungeon ends as "no condition".
    const auto condition_of = [](const Shared<CS_EventDungeonData>& data) {
        return data && data->detailInfo ? data->detailInfo->win_condition : std::string();
    };
    if (condition_of(dungeon).empty() && dungeon->is_linked_dungeon) {
        dungeon = dungeons.GetDungeonData(dungeon->main_dungeon_idn);
    }
    const std::string text = condition_of(dungeon);
    // The text is written even if it is empty, but not if the dungeon is unknown; callers go by
    // the returned value.
    if (win_condition) *win_condition = text;
    return !text.empty();
}

void UIBattle_UI::BattleUINextStep(Ref<UIBattle_Deck> /*deck_bottom*/, Ref<UIBattle_Deck> deck_top, int curr_step) {
    const eBattleMode mode = Mode();
    // Only the raid panels take a new enemy deck with each step; for other modes this does
    // nothing.
    if ((mode == eBattleMode::Raid || mode == eBattleMode::RaidGuildCrackBoss) && mModeUI) {
        mModeUI->BattleStart(deck_top, curr_step);
    }
}

// Shows the progress where the mode has room for it: in the step text, in the title or in the
// mode's panel. The simulation has no step display.
void UIBattle_UI::UpdateBattleStep(int enemy_step, int my_step) {
    const Battle& battle = *mPageBattle->GetBattle();
    using enum eBattleMode;
    switch (battle.BattleMode()) {
        case WorldDungeon:
        case EventDungeon:
        case SoulTower2:
        case ZuriredirDungeon:
            // The second of three steps is passed to the text as "2/3".
            m_DungeonInfo.m_DungeonStepText->SetText("Battle_DungeonBattleStep",
                                                     {Format("{0}/{1}", enemy_step, battle.DungeonStageStepMax)});
            break;
        // Here the enemy step is the floor, which goes into the title as an argument of the
        // dungeon's name.
        case SoulTower: m_DungeonInfo.m_DungeonTitleText->SetText(battle.DungeonNameKey, {enemy_step}); break;
        case Raid:
            if (mModeUI) mModeUI->UpdateBattleStep(enemy_step, battle.DungeonStageStepMax);
            break;
        case RaidGuildCrackBoss:
            // The guild crack boss shows step 1 whatever step is passed in.
            if (mModeUI) mModeUI->UpdateBattleStep(1, battle.DungeonStageStepMax);
            break;
        case ArenaLab:
            // Only the duel form of the lab counts steps, and it counts both sides, so this is the
            // one use of `my_step`.
            if (battle.IsDeckTypeDuel && mArenaMode) mArenaMode->UpdateBattleStep(enemy_step, my_step);
            break;
        default: break;
    }
}

void UIBattle_UI::BattleFinished() {
    // The clock keeps the last time it showed, since nothing rewrites it from the frame update any
    // more.
    mUITimeUpdateEnabled = false;
    using enum eBattleMode;
    const eBattleMode mode = Mode();
    if ((mode == Arena || mode == PvPBattle || mode == ArenaLab) && mArenaMode) mArenaMode->BattleFinished();
    if ((mode == Raid || mode == RaidGuildCrackBoss) && mModeUI) {
        // Pending calls are dropped before the waiting notice is hidden, so that none of them can
        // bring it back.
        mModeUI->CancelInvoke();
        mModeUI->ShowRaidCommandWaiting(false, 0, 0);
    }
}

// --- The clock ---

void UIBattle_UI::OnLateUpdate() {
    // Runs before the clock's test, so that number displays go on counting after the battle's
    // clock has stopped.
    if (mMonitorManager) mMonitorManager->Update();
    if (!mUITimeUpdateEnabled) return;
    tmpCheckSeconds += Time::Delta();
    if (!tmpUpdateUIPlayTimeEveryUpdate && tmpCheckSeconds < 1.0f) return;
    // Starts again from 0 and drops the rest, so frames of 0.3 seconds give a rewrite every 1.2.
    // That changes only how often the text is written; the time itself is read from the battle.
    tmpCheckSeconds = 0;
    OnUpdateUIPlayTime();
}

void UIBattle_UI::OnServerPlayTime() {
    // Noted even if no one is waiting yet, because the message can come before `BattleUIStart`,
    // which then need not hold the clock back.
    mServerPlayTimeHeard = true;
    if (!mPlayTimeAwaited) return;
    mPlayTimeAwaited = false;
    const eBattleMode mode = Mode();
    // The same two modes as in `BattleUIStart` keep the common frame hidden.
    if (mode != eBattleMode::SoulTower && mode != eBattleMode::RaidGuildCrackBoss)
        m_TimeFrame->Object().SetActive(true);
    tmpCheckSeconds = 0;
    OnUpdateUIPlayTime();
}

void UIBattle_UI::OnUpdateUIPlayTime() {
    // Stays silent while the server's time is awaited, so that a time from before the return is
    // never written.
    if (!mPageBattle || !mPageBattle->GetBattle() || mPlayTimeAwaited) return;
    const Battle& battle = *mPageBattle->GetBattle();
    using enum eBattleMode;
    if (battle.BattleMode() == RaidGuildCrackBoss) {
        if (mModeUI) {
            // The crack boss shows the time left of the total play time, whatever clock the battle
            // names in `UITimeType`.
            mModeUI->UpdatePlayTime(HalvTime::ParserTimeFormat(battle.Timeout_PlayTotal() - battle.Time_PlayTotal));
        }
        return;
    }
    // The soul tower counts up and the other modes count down: with a limit of 180 and 65 seconds
    // played, one shows 65 and the others 115.
    const bool elapsed = battle.BattleMode() == SoulTower;
    float seconds = 0;
    switch (battle.UITimeType) {
        case eCheckBattleTimeType::PlayTotal:
            seconds = elapsed ? battle.Time_PlayTotal : battle.Timeout_PlayTotal() - battle.Time_PlayTotal;
            break;
        case eCheckBattleTimeType::PlayTotalIncludePause:
            seconds = elapsed ? battle.Time_PlayTotalIncludePause
                              : battle.Timeout_PlayTotal() - battle.Time_PlayTotalIncludePause;
            break;
        case eCheckBattleTimeType::ActiveTime:
            seconds = elapsed ? battle.Time_ActiveTotal : battle.Timeout_ActiveTotal() - battle.Time_ActiveTotal;
            break;
        // A kind of time without a display leaves the last text standing.
        default: return;
    }
    if (elapsed) {
        m_DungeonInfo.m_DungeonStepText->SetText(HalvTime::ParserByMinSec(seconds, true));
    } else {
        m_TimeText->SetText(HalvTime::ParserTimeFormat(seconds));
    }
}

// --- The condition icon ---

void UIBattle_UI::OpenConditionTooltip(const std::string& text) {
    const auto tooltip = TooltipProperty::POP<TooltipDynamicTextProperty>();
    // The close callback sets the icon back, so that it does not look open after the tooltip was
    // dismissed in some other way.
    tooltip->Setup(m_Menus.m_DungeonCondition->Sprite(), Bind(this, &UIBattle_UI::OnTooltipClose), {text});
    tooltip->SetFontSizes({28});
    tooltip->SetCharacterSpacing(0, 8);
    tooltip->SetCustomPosition(m_Menus.m_DungeonConditionTooltipPosition->Position(),
                               TooltipProperty::eTooltipPivot::TopLeft);
    TooltipManager::Instance().Open(tooltip);
}

// The icon's index is the only record of whether the tooltip is open. A click flips it first, and
// the new index then decides between opening and closing.
void UIBattle_UI::OnEventDungeonConditionClicked() {
    const Battle& battle = *mPageBattle->GetBattle();
    const Ref<UISpriteMulti>& icon = m_Menus.m_DungeonCondition;
    using enum eBattleMode;
    switch (battle.BattleMode()) {
        case ArenaLab: {
            icon->SetActiveIndex(icon->ActiveIndex() == 2 ? 3 : 2);
            if (battle.ThemeSkillList().IsEmpty()) return;
            if (icon->ActiveIndex() != 3) {
                TooltipManager::Instance().Close();
                return;
            }
            // Only the first theme skill is described.
            const Shared<SkillInfo>& skill = battle.ThemeSkillList()[0]->m_SkillInfo;
            std::string text;
            if (skill) {
                text = GlobalData::GetLocalizeText("PAGE_ArenaLab_EnterThemeDescriptionPrefix",
                                                   GlobalData::GetLocalizeText(skill->NameKey),
                                                   skill->GetDescription(true));
            }
            // Covers a theme whose skill information is missing.
            if (text.empty()) text = GlobalData::GetLocalizeText("PAGE_ArenaLab_ThemeEmpty");
            OpenConditionTooltip(GlobalData::GetLocalizeText(text));
            return;
        }
        case SoulTower2: {
            icon->SetActiveIndex(icon->ActiveIndex() == 0 ? 1 : 0);
            if (icon->ActiveIndex() == 0) {
                TooltipManager::Instance().Close();
                return;
            }
            const auto floor = SoulTower2InfoManager::Instance().GetInfoByIntKey(battle.DungeonIDN);
            if (floor && floor->TimeLimit > 0) {
                OpenConditionTooltip(GlobalData::GetLocalizeText("Battle_BattleTimeLimitTooltip", floor->TimeLimit));
            }
            return;
        }
        case EventDungeon: {
            icon->SetActiveIndex(icon->ActiveIndex() == 0 ? 1 : 0);
            if (icon->ActiveIndex() == 0) {
                TooltipManager::Instance().Close();
                return;
            }
            std::string condition;
            // The condition text marks its line breaks as "//n", which become real ones here.
            if (ConditionIconForEventDungeon(&condition)) OpenConditionTooltip(Replace(condition, "//n", "\n"));
            return;
        }
        default: return;
    }
}

void UIBattle_UI::OnTooltipClose() {
    // Back to the closed look, which has another index in the arena lab than in the dungeon modes.
    m_Menus.m_DungeonCondition->SetActiveIndex(Mode() == eBattleMode::ArenaLab ? 2 : 0);
}

// --- Command alarms ---

Ref<SceneObject> UIBattle_UI::CallbackCommandAlarmInstantiate(Ref<SceneObject> source) {
    const Ref<SceneObject> copy = source->Clone(&mPageBattle->m_Panel_CommandFront->Object());
    // The source is switched off after the pool is built, so a copy made later may start inactive;
    // it is switched on here and then hidden until it is used.
    copy->SetActive(true);
    copy->GetComponent<UIBattle_CommandAlarm>()->Hide();
    return copy;
}

Ref<UIBattle_CommandAlarm> UIBattle_UI::POPCommandAlarm() {
    // Null when there is no pool, before `Init` and after `UnInit`, so the caller has to test the
    // result.
    return mCommandAlarmPool ? mCommandAlarmPool->POP() : nullptr;
}

void UIBattle_UI::ReleaseCommandAlarm(Ref<UIBattle_CommandAlarm> alarm) {
    if (!alarm) return;
    // Switched off even if the pool is gone, so that an alarm which ends after `UnInit` does not
    // stay on the screen.
    alarm->Object().SetActive(false);
    if (mCommandAlarmPool) mCommandAlarmPool->PUSH(std::move(alarm));
}

}  // namespace zqd
