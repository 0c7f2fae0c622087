#pragma once

#include <array>
#include <string>

#include "base/vector.h"
#include "screens/battle/ui_battle_ui_mode.h"

namespace zqd {

class ClipPlayer;
class UILabel;
class UIPanel;
class UIProgressBar;
class UISprite;
class UIBattle_VSUser;

// The HUD's panel of the league battles against another player: both plates, the shared command-time gauge with its
// arrow and alert, and the turn panel of the player who must choose, which the HUD's lower-left buttons follow.
class UIBattle_UIArenaMode : public UIBattle_UIModeBase {
    ZQD_COMPONENT(UIBattle_UIArenaMode, UIBattle_UIModeBase);

public:
    static constexpr const char* TIME_GRINDING_EFFECT_ID = "UI_ArenaTimeGrinding";

    void UIInit(Ref<PAGE_Battle> page, eBattleMode mode, Ref<UIBattle_UI> hud) override;
    void UIUnInit() override;
    void BattleStart(Ref<UIBattle_Deck> deck_bottom, Ref<UIBattle_Deck> deck_top) override;
    void BattleFinished() override;
    // The HUD passes the enemy's step first.
    void UpdateBattleStep(int enemy_step, int own_step) override;
    void UpdateVersusNetworkState(int timeout) override;
    void OnBattleChat(const Shared<CS_Chatting>& message) override;
    void ShowArenaCommandWaiting(bool is_self, float waiting_time, const Ref<SceneObject>& button_grid) override;
    void UpdateArenaCommandWaitingTime(bool is_self, float waiting_time) override;
    void HideArenaCommandWaiting(bool is_self) override;
    Ref<UIWidget> AlphaRoot() const override { return m_Root; }

    void UpdateCommandTimeGauge(bool is_self, float waiting_time);
    void SetPlayTimeAlret(bool on);
    void OnArenaCommandHideFinished();
    void OnArenaTimeGaugeLeftValueChanged();

    bool TimeAlert() const { return mTimeAlret; }

    Ref<UIWidget> m_Root;
    Ref<SceneObject> m_AnchorTC, m_AnchorBL, m_AnchorBR;
    Ref<UISprite> m_Frame;
    Ref<UISprite> m_TimeGaugeAlert;
    Ref<UIProgressBar> m_TimeGaugeLeft;
    Ref<UISprite> m_TimeGaugeRight;
    Ref<SceneObject> m_TimeGaugeArrow;
    Vector2 m_TimeGaugeLRSize;
    // Index 0 is the own side, 1 the opponent's.
    List<Ref<UISprite>> m_TurnOn;
    List<Ref<UISprite>> m_TurnOnAnim;
    List<Ref<UISprite>> m_TurnInfo;
    // The width of each background is the distance that its panel slides.
    List<Ref<UIWidget>> m_TurnInfoBG;
    List<Ref<UILabel>> m_TurnInfoText;
    Ref<ClipPlayer> m_MyTurnInfoTextAnim;
    Ref<UIPanel> m_EffectPanel;
    // Index 0 is the left plate (the own deck), 1 the right.
    List<Ref<UIBattle_VSUser>> m_VSUsers;
    Ref<SceneObject> m_guide_timegauge;
    Ref<SceneObject> m_guide_playertime;
    // The thumb stops at these shares of the left bar; the arrow goes on beyond them.
    float m_ThumbLockLow = 0.08f;
    float m_ThumbLockHigh = 0.92f;

private:
    void PlaceAnchors() override;
    void OnUpdate() override;
    float HiddenX(int side) const;
    void MoveTurnInfo(int side, float x);

    Vector3 mLBGridTransformWorldPos;
    // The grid's place under its parent, which a change of the screen's size keeps.
    Vector3 mLBGridHomeLocalPos;
    bool mIsLoadEffect = false;
    Ref<SceneObject> mLBGridTransform;
    Vector3 mLastSelfTurnInfoPos;
    int mWaiting_time = 0;
    Vector3 tmpLastArrowPos;
    bool mTimeAlret = false;
};

}  // namespace zqd
