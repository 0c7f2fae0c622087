/*
 * Holds the state of one card's information panel and declares the calls that drive it. The
 * sections for skills, equipment, sets and buffs are components of their own, reached through the
 * template fields, while the private part keeps the shown card, the numbers kept for it and their
 * monitors. The child types are only forward declared here, so a source file that calls into them
 * has to include their headers itself.
 */
#pragma once

#include "base/list.h"
#include "base/shared.h"
#include "engine/math/color.h"
#include "ui/anim/frame_numeric.h"
#include "ui/framework/pooled_ui.h"
#include "ui/widgets/ui_base.h"

namespace zqd {

class ActiveSkillBase;
class Card;
class GameTweenContainer;
class LocalizeText;
class UIBattleCardDetail;
class UIBattleCardInfoBuff;
class UIBattleCardInfoEquip;
class UIBattleCardInfoEquipSet;
class UIBattleCardInfoSkill;
class UIBattle_Card;
class UIBattle_UI;
class UIGrid;
class UILabel;
class UIProgressBar;
class UIScrollView;
class UISprite;
class UISpriteMulti;
class UITable;
class UIWidget;
class UI_CardMiddle;

// The panel that slides in from the left with everything about one card of the board: hit points and shield, its turn
// or casting gauge, attack and defence, its skills, equipment, sets and buffs, and a sheet of every status value. It
// follows the live battle, and its arrows walk both decks.
class UI_BattleCardInfo : public UIBase {
    ZQD_COMPONENT(UI_BattleCardInfo, UIBase);

public:
    using UIBase::Init;
    // An Init declared here would hide the overloads of UIBase from callers of this class, which
    // is why the using declaration above brings them back.
    void Init(Ref<UIBattle_UI> hud, float width, float height);
    void Uninit() override;
    // The same card view again changes nothing.
    void Setup(Ref<UIBattle_Card> card);
    void Open();
    void Close();
    void CloseIfThis(Ref<UIBattle_Card> card);
    bool IsOpen() const { return mIsOpen; }
    bool UpdatePause() const { return mUpdatePause; }
    void SetUpdatePause(bool pause) { mUpdatePause = pause; }
    // Returns the member itself, not a copy, so a reference kept by the caller follows later
    // changes of the shown card. Copy the Ref to hold on to one card.
    const Ref<UIBattle_Card>& BattleCard() const { return mBattleCard; }

    void OnClickedNext();
    void OnClickedPrev();
    void OnClickedDetail();
    void OnBackToBtnClicked();

    // Template fields.
    Ref<UIWidget> m_MainRoot;
    Ref<GameTweenContainer> m_MainTween;
    Ref<SceneObject> m_OpenPosition;
    Ref<SceneObject> m_ClosePosition;
    Ref<UIWidget> m_BackToGameButton;
    Ref<UISprite> m_Background;
    Ref<UIScrollView> m_ScrollView;
    Ref<UIWidget> m_ScrollCollider;
    Ref<UITable> m_Table;
    Ref<UIBattleCardDetail> m_Detail;
    Ref<UISprite> m_TitleBG;
    List<Color> m_TitleBGColors;
    Ref<UISpriteMulti> m_CardGradeSprite;
    Ref<UILabel> m_CardName;
    Ref<UILabel> m_NowHP;
    Ref<UILabel> m_MaxHP;
    Ref<UIProgressBar> m_NowHPGuage;
    Ref<UIProgressBar> m_ShieldGauge;
    Ref<UILabel> m_ShieldGaugeText;
    Ref<LocalizeText> m_NowState;
    Ref<LocalizeText> m_NowStateValue;
    Ref<UILabel> m_NowStateMax;
    Ref<UIProgressBar> m_NowStateGuage;
    Ref<UISpriteMulti> m_NowStateBarSprite;
    Ref<UISpriteMulti> m_NowStateBarHighLightSprite;
    Ref<UIWidget> m_NowStateFullGuage;
    List<Color> m_ActiveTurnTextGradientColors;
    List<Color> m_SkillCastingTextGradientColors;
    Ref<UILabel> m_Attack;
    Ref<UILabel> m_Defence;
    // Needs its own Init before Setup, since without its pool it shows no skills. The equipment
    // sections also read their gauge colours from a section of this type.
    Ref<UIBattleCardInfoSkill> m_Skill;
    Ref<UIGrid> m_EquipGrid;
    // Each entry has to be given its socket through Init before Setup, because the socket type
    // starts as None and is what the item is looked up by.
    List<Ref<UIBattleCardInfoEquip>> m_Equips;
    Ref<SceneObject> m_EquipSetRoot;
    Ref<UIGrid> m_EquipSetGrid;
    Ref<UIBattleCardInfoEquipSet> m_EquipSetSource;
    Ref<UIBattleCardInfoBuff> m_Buff;
    Ref<UIWidget> m_TopArrow;
    Ref<UIWidget> m_BottomArrow;
    Ref<SceneObject> m_CardParent;

protected:
    void OnLateUpdate() override;

private:
    void FocusedCard(bool closing);
    void UpdateMonitorValue(bool reset);
    void UpdateTurnTime(bool forced);
    void SetupEquipSet(const Ref<UIBattle_Card>& card);
    void UpdateHPGauge();
    // These five handlers share one signature, a value and a monitoring type, so each fits the
    // integer monitors declared below.
    void UpdateHPMonitor(int value, FrameNumericMonitoringType type);
    void UpdateHPMaxMonitor(int value, FrameNumericMonitoringType type);
    void UpdateShieldMonitor(int value, FrameNumericMonitoringType type);
    void UpdateAttackMonitor(int value, FrameNumericMonitoringType type);
    void UpdateDefenseMonitor(int value, FrameNumericMonitoringType type);
    void RelayoutScroll();
    // The next card to show, walking from the shown one; none when every card is hidden.
    Ref<UIBattle_Card> FindCard(bool forward) const;
    void ShowStateText(const std::string& key, const List<Color>& gradient);

    PooledUI<UI_CardMiddle> mCardMiddle;
    bool mIsOpen = false;
    bool mUpdatePause = false;
    // The view on the board and, below it, the battle's own card. The buff section is set up with
    // the view, the skill and equipment sections with the Card.
    Ref<UIBattle_Card> mBattleCard;
    Shared<Card> mCard;
    Ref<ActiveSkillBase> mCastingSkill;
    int mLastHPMonitorValue = 0;
    int mCurrHPMonitorValue = 0;
    int mLastHPMaxMonitorValue = 0;
    int mCurrHPMaxMonitorValue = 0;
    int mLastShieldMonitorValue = 0;
    int mCurrShieldMonitorValue = 0;
    bool mHPWaitShieldMonitor = false;
    bool mShieldWaitHPMonitor = false;
    // Both times start at -1, so a first reading of 0 still differs from the stored value.
    float mCurrCastingTime = -1;
    float mCurrActiveTime = -1;
    Shared<FrameNumericMonitoringInt> mHPMonitor;
    Shared<FrameNumericMonitoringInt> mShieldMonitor;
    Shared<FrameNumericMonitoringInt> mHPMaxMonitor;
    int mAttackMonitorValue = 0;
    int mDefenseMonitorValue = 0;
    Shared<FrameNumericMonitoringInt> mAttackMonitor;
    Shared<FrameNumericMonitoringInt> mDefenseMonitor;
    // Held by value and declared after the monitors, so it is destroyed before the panel lets go
    // of them.
    FrameNumericMonitoringManager mMonitor;
    Ref<UIBattle_UI> mBattleUI;
    List<Ref<UIBattleCardInfoEquipSet>> mEquipSetList;
};

}  // namespace zqd
