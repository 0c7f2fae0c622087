#pragma once

#include <cstdint>
#include <string>

#include "base/delegate.h"
#include "base/list.h"
#include "base/shared.h"
#include "base/value.h"
#include "base/vector.h"
#include "engine/scene/component.h"
#include "net/packets/battle_enums.h"
#include "net/packets/fwd.h"
#include "qjlib/engine/qjx_component_pool.h"
#include "ui/framework/pooled_ui.h"

namespace zqd {

class CardDeck;
template <class T>
class FrameNumericMonitoring;
using FrameNumericMonitoringInt = FrameNumericMonitoring<int32_t>;
class FrameNumericMonitoringManager;
class GameTweenContainer;
class LocalizeText;
class PAGE_Battle;
class UIBattle_Card;
class UIBattle_CardReward;
class UIBattle_CommandAlarm;
class UIBattle_Deck;
class UIBattle_LoadingState;
class UIBattle_UIModeBase;
class UIBattle_UIRaidMode;
class UIBattle_BattleEventAlarm;
class UI_BattleCardInfo;
class UIBattle_WaitingDeck;
class UIButtonText;
class UIGrid;
class UILabel;
class UISprite;
class UISpriteMulti;
class UITable;
class UIWidget;
class WaitEventDelegate;
enum class ePOINT_TYPE : uint8_t;

// The battle's HUD over the board: title, wave and clock, the counters and drops, the auto, loop, speed and
// first-skill controls with the pause menu, the banners, the command alarms, chat, the prologue skip and the mode's
// own panel. The page makes it with its template, hands itself over in `Init` and takes it down with `UnInit`.
//
// Split by concern: `ui_battle_ui.cpp` (set-up, start, steps, clock, banners), `ui_battle_ui_controls.cpp` (the
// control buttons), `ui_battle_ui_pause.cpp` (the pause menu) and `ui_battle_ui_rewards.cpp` (drops, command waiting,
// chat, skip and the players' connections).
class UIBattle_UI : public Component {
    ZQD_COMPONENT(UIBattle_UI, Component);

public:
    // The control buttons, the menu buttons, the pause menu and the waiting decks.
    struct UI_Menus {
        ZQD_SCENE_RECORD(UI_Menus);
        Ref<UIGrid> m_LB_buttons_grid;
        Ref<UISpriteMulti> m_AutoBtnSprite;
        Ref<UILabel> m_AutoBtnText;
        Ref<UISprite> m_AutoLockIcon;
        Ref<UISpriteMulti> m_LoopBtnSprite;
        Ref<UILabel> m_LoopBtnText;
        Ref<UISprite> m_LoopLockIcon;
        Ref<UIWidget> m_LoopInfo;
        Ref<UILabel> m_SPCountText;
        Ref<UILabel> m_LoopCountText;
        Ref<UISpriteMulti> m_SpeedBtnSprite;
        Ref<LocalizeText> m_SpeedBtnText;
        Ref<UIGrid> m_SpeedIconGrid;
        List<Ref<UISprite>> m_SpeedIcons;
        Ref<UISprite> m_SpeedLockIcon;
        Ref<UISpriteMulti> m_AutoFirstSkillBtnSprite;
        Ref<UISprite> m_AutoFirstSkillIcon;
        Ref<UIWidget> m_MenuBtnRoot;
        Ref<UIGrid> m_MenuBtnGrid;
        Ref<UIWidget> m_ChattingButton;
        Ref<UISprite> m_MenuSkipBtn;
        Ref<UISprite> m_PauseBackground;
        float m_PauseBackgroundAlpha = 0.5f;
        Ref<UIWidget> m_PauseMenuParent;
        Ref<LocalizeText> m_PauseTitle;
        Ref<UIGrid> m_PauseMenuGrid;
        Ref<UISpriteMulti> m_DungeonCondition;
        Ref<SceneObject> m_DungeonConditionTooltipPosition;
        Ref<UITable> m_UITable;
        List<Ref<UIBattle_WaitingDeck>> m_WatingDecks;
    };

    // The counters of gold and items, and the template of a drop.
    struct UI_Reward {
        ZQD_SCENE_RECORD(UI_Reward);
        Ref<UIWidget> m_RewardRoot;
        Ref<UIBattle_CardReward> m_RewardSource;
        float m_RewardDelayTime = 0.2f;
        Ref<UISprite> m_RewardGoldFrame;
        Ref<UILabel> m_RewardGoldText;
        Ref<UISprite> m_RewardFrame;
        Ref<UILabel> m_RewardText;
        Ref<UISpriteMulti> m_RewardIcon;
    };

    // The dungeon's title and step, and the players' loading rows.
    struct UI_DungeonInfo {
        ZQD_SCENE_RECORD(UI_DungeonInfo);
        Ref<UIWidget> m_DungeonInfoRoot;
        Ref<UISprite> m_DungeonTitleFrame;
        Ref<LocalizeText> m_DungeonTitleText;
        Ref<LocalizeText> m_DungeonStepText;
        Ref<UIBattle_LoadingState> m_LoadingState;
    };

    // The banner with the name of the skill being played.
    struct UI_FrontSkillInfo {
        ZQD_SCENE_RECORD(UI_FrontSkillInfo);
        Ref<UIWidget> m_FrontSkillTextDeco;
        Ref<UISprite> m_FrontSkillBG;
        Ref<LocalizeText> m_FrontSkillText;
        float m_FrontSkillTextAnimTime = 0.3f;
        Ref<GameTweenContainer> m_FrontSkillTextDecoAnim;
        Ref<SceneObject> m_FrontSkillTextDecoRoot;
    };

    // --- Life cycle (ui_battle_ui.cpp) ---
    void Init(Ref<PAGE_Battle> page_battle);
    void UnInit();

    // --- Battle progress ---
    void PlayBattleStart(const std::string& text, const Shared<WaitEventDelegate>& wait,
                         const std::string& animationName);
    void HideBattleStart(const Shared<WaitEventDelegate>& wait, float hide_duration, float delay);
    void BattleUIStart(Ref<UIBattle_Deck> deck_bottom, Ref<UIBattle_Deck> deck_top);
    // The HUD of a board that the player rejoins, which stands as the others see it, is there from its first frame
    // rather than fading in as at a battle's start.
    void ShowStartedAtOnce();
    void BattleUINextStep(Ref<UIBattle_Deck> deck_bottom, Ref<UIBattle_Deck> deck_top, int curr_step);
    void UpdateBattleStep(int enemy_step, int my_step);
    void UpdateBattleStep(int curr_step) { UpdateBattleStep(curr_step, 1); }
    void BattleFinished();

    // --- Banners and panels ---
    void ActiveFrontSkillText(bool bActive, const std::string& skill_text_key, bool is_center, bool target_enemy);
    void SetAlphaUIMode(float alpha);
    void SetTransparentDungeonInfo(bool is_transparency);
    void ShowBattleCardInfo(Ref<UIBattle_Card> battle_card);
    void HideBattleCardInfo();
    void HideBattleCardInfoIfThis(Ref<UIBattle_Card> battle_card);
    bool IsOpenUIBattleCardInfo() const;
    Ref<UI_BattleCardInfo> BattleCardInfo() const { return mUIBattleCardInfo.Get(); }
    bool BattleCardInfoEnabled() const { return mBattleCardInfoEnabled; }
    void SetBattleCardInfoEnabled(bool value) { mBattleCardInfoEnabled = value; }
    void SetBattleCardInfoUpdatePause(bool value);
    bool BattleUIStarted() const { return mBattleUIStarted; }
    void SetBattleUIStarted(bool value) { mBattleUIStarted = value; }
    void OnEventDungeonConditionClicked();
    void OnTooltipClose();

    const Ref<PAGE_Battle>& PageBattle() const { return mPageBattle; }
    const Ref<UIBattle_UIModeBase>& ModeUI() const { return mModeUI; }
    const Ref<UIBattle_UIModeBase>& ArenaMode() const { return mArenaMode; }
    const Ref<UIBattle_UIRaidMode>& RaidMode() const { return mRaidMode; }
    const Ref<UIBattle_BattleEventAlarm>& BattleEventAlarm() const { return m_BattleEventAlarm; }

    // --- Command alarms, for the command buttons ---
    Ref<UIBattle_CommandAlarm> POPCommandAlarm();
    void ReleaseCommandAlarm(Ref<UIBattle_CommandAlarm> alarm);

    // --- Control buttons (ui_battle_ui_controls.cpp) ---
    void AutoButtonUpdateAll();
    void OnAutoBattleClicked();
    void OnLoopBattleClicked();
    void OnBattleSpeedClicked();
    void OnAutoFirstSkillClicked();
    void UpdateBattleSpeed(int speed_idx);

    // --- Pause menu (ui_battle_ui_pause.cpp) ---
    void InitPauseMenu();
    void SetPauseMenuButton(int idx, bool bEnable, const std::string& text, int icon, Action handler);
    void OnPauseClicked() { _OnPauseClicked(false); }
    void _OnPauseClicked(bool ignore_dialogue_check);
    void OnPauseClose();
    void OnPauseExit();
    void OnPauseRetry();
    void OnPauseSetup();
    void OnPauseGotoLobby();
    void OnPauseMenuFinished(int button, const ValueList& params);
    void OnPauseMenuRetry(int button, const ValueList& params);
    void OnCheckCallback(int button, const ValueList& params);
    bool IsUIPause() const { return mIsPause; }

    // --- Drops, waiting commands, chat, skip and connections (ui_battle_ui_rewards.cpp) ---
    float ShowReward(Ref<UIBattle_Card> card, const List<Shared<CS_RewardData>>& reward_list, float delay_time);
    float ShowReward(Ref<UIBattle_Card> card, const Shared<CS_RewardData>& reward, float delay_time);
    float TakeReward();
    float TakeReward(Vector3 target_position);
    void PlayRewardGold(int gold, float time);
    void PlayRewardItem();
    void RewardFinish();
    void AddHitDropTakedReward(const Shared<CS_RewardData>& reward);
    const List<Shared<CS_RewardData>>& TakedHitDropRewardList() const { return mTakedHitDropRewardList; }
    int RewardItemCountValue() const { return mRewardItemCountValue; }
    int GoldValue() const { return mGoldValue; }
    // Totals that a resumed run brings: the counters go on from them.
    void SetRewardTotals(int gold, int item_count);
    int TakeRewardCount() const { return mTakeRewardList.Count(); }

    // In a raid `ally` names the player whose card of the own side waits; empty for the player's own card.
    void ShowCommandWaiting(bool is_self, float timeout, int card_idn, const std::string& ally = {});
    void UpdateCommandWaitingTime(bool is_self, float waiting_time);
    void HideCommandWaiting(bool is_self);
    void SetupWatingDecks(const Shared<CardDeck>& left_deck, const Shared<CardDeck>& right_deck);
    void SetShowWaitingDecks(bool is_show);

    void OnChatClicked();
    void OnChattingIconPressing();
    void OnBattleChat(const Shared<CS_Chatting>& chat_message);
    void OnBattleSkipClicked();
    void OnBattleSkipCallback(int button, const ValueList& params);
    void UpdateNetworkState(int disconnected_timeout);
    void ShowNetworkStatePopup(bool bShow);
    // The battle server has told the time played: a rejoined battle's clock shows from then on.
    void OnServerPlayTime();
    void OnUpdatePoint(ePOINT_TYPE pointType, int value, int max);

    // Template fields.
    Ref<UIWidget> m_MainRoot;
    Ref<SceneObject> m_UIModeParent;
    Ref<UIWidget> m_BattleStart;
    Ref<UILabel> m_StartText;
    Ref<UIWidget> m_AnchorParent;
    Ref<SceneObject> m_AnchorTL, m_AnchorTR, m_AnchotTC, m_AnchorBL, m_AnchorBR, m_AnchorC, m_AnchorBC;
    UI_Menus m_Menus;
    UI_Reward m_Rewards;
    Ref<UISprite> m_TimeFrame;
    Ref<UILabel> m_TimeText;
    UI_DungeonInfo m_DungeonInfo;
    UI_FrontSkillInfo m_FrontSkillInfo;
    float FrontSkillTextDecoRootTopPosY = 404;
    float FrontSkillTextDecoRootCenterPosY = 10;
    Ref<UIBattle_CommandAlarm> m_CommandAlarmSrc;
    Ref<SceneObject> m_Guide_AutoButton;
    Ref<UIBattle_BattleEventAlarm> m_BattleEventAlarm;
    Ref<GameTweenContainer> m_BossAlertTween;
    Ref<UIWidget> m_BossAlertWidget;

protected:
    void OnLateUpdate() override;

private:
    // Set-up by mode.
    void CreateModeUI(eBattleMode mode);
    void SetupDungeonTitle(eBattleMode mode);
    void SetupMenuButtons(eBattleMode mode);
    void ShowDungeonInfo();
    void OnDungeonTitleUpdateCallback();
    void OnDungeonTitleTextChangedCallback();
    int SortMenuBtnName(Ref<SceneObject> a, Ref<SceneObject> b);
    int SortMenuBtnNameReverse(Ref<SceneObject> a, Ref<SceneObject> b);
    void OnUpdateUIPlayTime();
    bool ConditionIconForEventDungeon(std::string* win_condition) const;
    void OpenConditionTooltip(const std::string& text);
    Ref<SceneObject> CallbackCommandAlarmInstantiate(Ref<SceneObject> source);
    Ref<SceneObject> CallbackBattleRewardInstantiate(Ref<SceneObject> source);
    Ref<SceneObject> MakeDrop(const Ref<SceneObject>& source, bool made_ahead);
    void OnRewardDestroy(Ref<UIBattle_CardReward> reward);
    // The next drop to fall: one still to be made ahead, or else one from the pool.
    Ref<UIBattle_CardReward> TakeDrop();
    void OnRewardFinished(Ref<UIBattle_CardReward> reward);
    bool EnterUIPause();
    void OpenQuitPopup(const std::string& message, int pause_menu_type);
    eBattleMode Mode() const;

    Ref<PAGE_Battle> mPageBattle;
    List<Ref<UIButtonText>> mPauseMenuList;
    bool mIsPause = false;
    int mGoldValue = 0;
    int mRewardItemCountValue = 0;
    Shared<FrameNumericMonitoringInt> mGoldMonitor;
    Shared<FrameNumericMonitoringManager> mMonitorManager;
    Shared<QJX_ComponentPool<UIBattle_CardReward>> mBattleRewardPool;
    // How many of the drops to make ahead have not fallen yet.
    int mDropsAhead = 0;
    List<Ref<UIBattle_CardReward>> mTakeRewardList;
    Shared<QJX_ComponentPool<UIBattle_CommandAlarm>> mCommandAlarmPool;
    bool mDungeonInfoEnabled = false;
    bool mBattleCardInfoEnabled = false;
    bool mBattleCardInfoUpdatePause = false;
    bool mBattleUIStarted = false;
    PooledUI<UI_BattleCardInfo> mUIBattleCardInfo;
    PooledUI<UIBattle_UIModeBase> mModeUI;
    Ref<UIBattle_UIModeBase> mArenaMode;
    Ref<UIBattle_UIModeBase> mDuelMode;
    Ref<UIBattle_UIRaidMode> mRaidMode;
    bool mUITimeUpdateEnabled = false;
    // A rejoined battle begins with none of its time played; its clock waits for the server's time, unless the server
    // has told it already, before the board began.
    bool mPlayTimeAwaited = false;
    bool mServerPlayTimeHeard = false;
    List<Shared<CS_RewardData>> mTakedHitDropRewardList;
    Vector3 mSpeedBtnOrgLocalPosition;
    float tmpCheckSeconds = 0;
    bool tmpUpdateUIPlayTimeEveryUpdate = false;
    bool mPointSubscribed = false;
};

}  // namespace zqd
