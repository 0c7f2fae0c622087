#pragma once

#include <string>

#include <queue>
#include "base/date_time.h"
#include "base/list.h"
#include "base/shared.h"
#include "base/vector.h"
#include "engine/math/color.h"
#include "engine/scene/component.h"
#include "screens/battle/ui_battle_ui_mode.h"
#include "ui/framework/pooled_ui.h"

namespace zqd {

class LocalizeText;
class PAGE_Battle;
class SpringPosition;
class UIBattle_Card;
class UIBattle_Deck;
class UIBattle_Talk;
class UIBattle_UI;
class UILabel;
class UISprite;
class UISpriteMulti;
class UIWidget;
class UI_CardSmall;
class UI_GuildEmblem;
class WaitEventDelegate;

// The one-line ticker of what the other players of a raid did. Each message replaces the shown one at once; the
// ticker hides a while after the last.
class UIBattle_UIRaidModeHistory : public Component {
    ZQD_COMPONENT(UIBattle_UIRaidModeHistory, Component);

public:
    void Init();
    void UnInit();
    void ShowMessage(const std::string& text);
    void CheckNextMessage();
    void SetShow(bool show, bool immediate);
    bool IsShow() const { return mIsShow; }

    Ref<UISprite> m_Frame;
    Vector2 m_FrameSideMargin;
    Ref<UILabel> m_HistoryText;
    float m_HideWaitTime = 1;
    float m_DelayForNextMessage = 0.2f;
    float m_SpringStrength = 10;
    // x is the local y when shown, y the local y when hidden.
    Vector2 m_PositionYShowHide;

private:
    void OnUpdate() override;
    void SpringTo(float y);

    bool mIsShow = false;
    float mHideTimer = 0;
    float mDelayTimer = 0;
    Ref<SpringPosition> mSpringPositionAnim;
    List<std::string> mMessageQueue;
};

// The HUD's panel of a raid and of the guild crack boss: the boss gauge, the raid's step, the command time of the
// own card, the guild plate, the boss's announcements and the history ticker.
class UIBattle_UIRaidMode : public UIBattle_UIModeBase {
    ZQD_COMPONENT(UIBattle_UIRaidMode, UIBattle_UIModeBase);

public:
    // The parts of a boss gauge that both kinds share; the base shows nothing.
    struct RaidGaugeBase {
        ZQD_SCENE_RECORD(RaidGaugeBase);
        virtual ~RaidGaugeBase() = default;
        Ref<UIWidget> m_BossGaugeRoot;
        Vector3 m_BossGaugeAnimFrom;
        Vector3 m_BossGaugeAnimTo;
        Ref<UISprite> m_BossShieldGauge;
        Ref<UILabel> m_BossHPText;
        // 0 is the gauge filling, 1 a skill being cast.
        Ref<UISpriteMulti> m_BossActiveTimeGauge;
        Ref<UISprite> m_BossActiveTimeActive;
        Ref<UISprite> m_BossHPLightEffect;

        virtual void SetHPAmount(float /*amount*/) {}
        virtual void SetHPAmountFrontBack(float /*amount*/, float /*front_amount*/, Color /*front*/, Color /*back*/,
                                          bool /*hide_back*/) {}
        virtual float GetHPAmount() const { return 0; }
        virtual float GetFrontAmount() const { return 0; }
    };
    // One bar.
    struct RaidBossGauge : RaidGaugeBase {
        ZQD_SCENE_RECORD(RaidBossGauge);
        Ref<UISprite> m_BossHPGauge;

        void SetHPAmount(float amount) override;
        void SetHPAmountFrontBack(float amount, float front_amount, Color front, Color back, bool hide_back) override;
        float GetHPAmount() const override;
        float GetFrontAmount() const override { return GetHPAmount(); }
    };
    // A front bar in the colour of the present cycle over a back bar in the next one.
    struct GuildCrackBossGauge : RaidGaugeBase {
        ZQD_SCENE_RECORD(GuildCrackBossGauge);
        Ref<UISprite> m_BossHPGaugeBack;
        Ref<UISprite> m_BossHPGaugeFront;
        float mCurrenAmount = 0;

        void SetHPAmount(float amount) override;
        void SetHPAmountFrontBack(float amount, float front_amount, Color front, Color back, bool hide_back) override;
        float GetHPAmount() const override { return mCurrenAmount; }
        float GetFrontAmount() const override;
    };
    // The guild's plate in a crack-boss battle.
    struct GuildCrackBossInfo {
        ZQD_SCENE_RECORD(GuildCrackBossInfo);
        Ref<UIWidget> m_Root;
        Ref<SceneObject> m_GuildEmblemParent;
        Ref<UILabel> m_GuildName;
        Ref<LocalizeText> m_BattlePlayerCountText;
        Ref<LocalizeText> m_RemainEndTimeText;
        Ref<UILabel> m_RemainPlayTimeText;
        Ref<SceneObject> m_RewardPosition;
        Ref<UILabel> m_RewardCountText;
    };

    void UIInit(Ref<PAGE_Battle> page, eBattleMode mode, Ref<UIBattle_UI> hud) override;
    void PostInit() override;
    void UIUnInit() override;
    void BattleStart(Ref<UIBattle_Deck> boss_deck, int curr_step) override;
    // The bar of the boss found at the start stands in its place at once, as on a board that the player rejoins.
    void SettleBossGauge();
    void BattleFinished() override;
    void UpdateBattleStep(int curr_step, int max_step) override;
    void UpdatePlayTime(const std::string& text) override;
    void UpdateBattlePlayerCount(int count);
    void ShowRaidCommandWaiting(bool active, float waiting_time, int card_idn, const std::string& ally = {}) override;
    void UpdateRaidCommandWaiting(float waiting_time) override;
    void ShowRewardCount(int count) override;
    Ref<SceneObject> RewardPosition() const override { return m_GuildCrackBossInfo.m_RewardPosition; }
    Ref<UIWidget> AlphaRoot() const override { return m_Root; }

    // The boss card view's callbacks.
    void OnUpdateBossHP(int hp, int hp_max, int shield, bool mark);
    void OnHPEffect(float effect_time);
    void OnUpdateBossActiveTime(float amount, bool casting);
    void OnActiveTimeActive(bool active);
    void OnHPGaugeClicked();

    // Lets the boss speak the announcement of the lowest threshold that its hit points have passed; the waiter waits
    // for the bubble.
    void CheckBossAnnounce(const Shared<WaitEventDelegate>& wait);
    // The thresholds that the boss's hit points have passed count as spoken, without a line: on a board that the
    // player rejoins, the others heard them while the player was away.
    void PassBossAnnounces();
    // The boss speaks a line; an empty one is not shown. The waiter, if any, waits until the bubble is empty.
    void ShowAnnounce(const std::string& text, const Shared<WaitEventDelegate>& wait);
    // A line about another player in the history ticker; an empty one is ignored.
    void ShowPlayerHistory(const std::string& text);

    double CycleShare() const { return mBossHPGaugeCycleChangePercent; }

    Ref<SceneObject> m_AnchorTC, m_AnchorTL, m_AnchorBC;
    Ref<UIWidget> m_Root;
    RaidBossGauge m_RaidBossGauge;
    GuildCrackBossGauge m_GuildCrackBossGauge;
    Ref<SceneObject> m_BossGaugeRootTransform;
    Ref<UILabel> m_StepText;
    Ref<SceneObject> m_UserFrameParent;
    Ref<UISprite> m_UserTimeFrame;
    Ref<SceneObject> m_UserCardParent;
    Ref<LocalizeText> m_UserTimeText;
    Ref<UIBattle_UIRaidModeHistory> m_HistoryComp;
    Ref<UIBattle_Talk> m_BossAnnounce;
    GuildCrackBossInfo m_GuildCrackBossInfo;

private:
    void PlaceAnchors() override;
    void DrawHPText();
    // Takes every threshold that the boss's hit points have passed out of the list, and answers the key of the last,
    // lowest one, or empty when none has passed.
    std::string TakePassedAnnounce();

    PooledUI<UI_CardSmall> mCardSmall;
    Ref<UIBattle_Deck> mBossDeck;
    Vector3 mUserTimeFrameShowPos;
    Vector3 mUserTimeFrameHidePos;
    bool mCommandWaitingAcitve = false;
    // The ally whose card waits, or empty while the player's own does.
    std::string mCommandWaitingAlly;
    bool mMarkHPPercentToggle = false;
    bool mLastMark = false;
    int mLastShield = 0;
    int mLastHP = 0;
    int mLastHPMax = 0;
    PooledUI<UI_GuildEmblem> mGuildEmblem;
    bool mGuildCrackBossEndTimeSetted = false;
    DateTime mGuildCrackBossEndTime;
    RaidGaugeBase* mBossGauge = &m_RaidBossGauge;
    double mBossHPGaugeCycleChangePercent = 0;
    List<Color> mBossHPGaugeCycleColorChange;
    List<int> mBossAnnounceList;
    bool mBossAnnounceLoaded = false;
    bool mBossAnnounceEmpty = false;
};

}  // namespace zqd
