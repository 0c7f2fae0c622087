#pragma once

#include "base/delegate.h"
#include "base/list.h"
#include "base/shared.h"
#include "base/vector.h"
#include "battle/battle_types.h"
#include "engine/scene/component.h"
#include "ui/framework/pooled_ui.h"

namespace zqd {

class Card;
class GameTweenContainer;
class PAGE_Battle;
class TweenTilt;
class UIBattle_Buff;
class UIBattle_Card;
class UIGrid;
class UILabel;
class UIProgressBar;
class UISprite;
class UISpriteMulti;
class UIWidget;
class UI_CardLarge;
class WaitEventDelegate;

// The large picture of a battle card, which comes to the front of the board when the card acts: the card, its own
// bars of hit points and shield with their text, and a second row of the card's buff icons.
class UIBattle_CardLarge : public Component {
    ZQD_COMPONENT(UIBattle_CardLarge, Component);

public:
    void Init(Ref<PAGE_Battle> page, Ref<UIBattle_Card> owner, bool is_enemy);
    void UnInit();
    // A frozen card's other buffs stand still, on the large view as on the board.
    void Tick(float deltaTime, bool has_freeze);

    // The picture, shown: it is filled in with the card when it is first asked for.
    const Ref<UI_CardLarge>& CardLarge();
    // The picture's widgets for a shader effect; none without a picture.
    List<Ref<UIWidget>> CollectShaderWidgets();

    // The bars follow the small card's.
    void UpdateHP(int hp, float fraction);
    void UpdateHPMax(int hp_max);
    void UpdateShield(int shield, float fraction);
    const std::string& HPText() const;

    // The twins of the small card's buff icons.
    void AddBuff(Ref<UIBattle_Buff> buff);
    void RemoveBuff(int buff_id, eBuffRemoveType type, const Shared<WaitEventDelegate>& wait, bool card_is_large);
    void ClearBuff();
    void SetDead(const Shared<WaitEventDelegate>& wait, bool card_is_large);
    const List<Ref<UIBattle_Buff>>& Buffs() const { return mBuffList; }

    void SetFrontPosition(const Ref<SceneObject>& front_position, bool pos_right, bool is_single);
    void SetDeckPosition(Vector3 deck_position);
    void MoveToBattle(const Shared<WaitEventDelegate>& wait);
    void MoveToDeck(const Shared<WaitEventDelegate>& wait);
    void PlayTween(const std::string& name, const Shared<WaitEventDelegate>& wait);
    void SetHidden(bool hidden);

    // Template fields.
    Ref<UIWidget> m_CardLargeRoot;
    Ref<SceneObject> m_CardLargeParent;
    Ref<UIProgressBar> m_HPGauge;
    Ref<UISpriteMulti> m_HPGaugeSprite;
    Ref<UISpriteMulti> m_HPGaugeThumb;
    Ref<UISprite> m_HPFrame;
    Ref<UILabel> m_HPText;
    Ref<UIProgressBar> m_ShieldGauge;
    Ref<UISpriteMulti> m_ShieldGaugeSprite;
    Ref<UISpriteMulti> m_ShieldGaugeThumb;
    Ref<UIGrid> m_BuffGrid;
    Ref<SceneObject> m_LeftBuffPosition;
    Ref<SceneObject> m_RightBuffPosition;
    Ref<GameTweenContainer> m_Tween;
    Ref<UISprite> m_HPGaugeLight;

private:
    // Until the card acts its large view stands unseen, so its picture is made and shows the card only from the
    // first time something shows or reads it.
    void FillPicture();
    void UpdateHPText();
    void OnRemoveBuffFinished(Ref<UIBattle_Buff> buff);
    void PlayMove(const std::string& name, const Shared<WaitEventDelegate>& wait, Action finished);
    void OnMoveToBattleAnimFinished();
    void OnMoveToDeckAnimFinished();
    int SortBuff(Ref<SceneObject> a, Ref<SceneObject> b);

    PooledUI<UI_CardLarge> mCardLarge;
    Ref<TweenTilt> mTilt;
    Ref<PAGE_Battle> mPageBattle;
    Ref<UIBattle_Card> mBattleCard;
    List<Ref<UIBattle_Buff>> mBuffList;
    int mHP = 0;
    int mHPMax = 0;
    int mShield = 0;
    bool mIsEnemy = false;
    bool mPictureFilled = false;
    Vector3 mMoveTweenPosition;
};

}  // namespace zqd
