#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "base/delegate.h"
#include "base/list.h"
#include "base/routine.h"
#include "base/shared.h"
#include "base/vector.h"
#include "battle/battle_types.h"
#include "engine/math/color.h"
#include "engine/scene/component.h"
#include "net/packets/battle_enums.h"
#include "net/packets/fwd.h"
#include "qjlib/engine/widget_shader.h"
#include "ui/anim/frame_numeric.h"
#include "ui/framework/pooled_ui.h"

namespace zqd {

enum class eTooltipMessageType : int32_t;

class ActiveSkill;
class ActiveSkillBase;
class Card;
class ClickArea;
class ClipPlayer;
struct CardAction;
class GameTweenContainer;
class PAGE_Battle;
class ParticleEmitter;
class SkillBase;
class TweenEllipticalPath;
class TweenPosition;
class TweenRotation;
class TweenScale;
class TweenShader;
class TweenTilt;
class UIBattle_Buff;
class UIBattle_Talk;
class UIBattle_BuffEffect;
class UIBattle_CardLarge;
class UIBattle_Deck;
class UI_CardFramed;
class UI_CardLarge;
class UIDisable;
class UIGrid;
class UILabel;
class UIProgressBar;
class UISprite;
class UISpriteMulti;
class UIWidget;
class UI_CardMiddle;
class WaitEventDelegate;

// One card of a deck on the board: its picture, its bars of hit points, shield and action time, its buffs, and the
// card actions that the model queued on it, played in the order of their phases.
class UIBattle_Card : public Component, public IWidgetShaderObject {
    ZQD_COMPONENT(UIBattle_Card, Component);

public:
    using delHPChangeCallback = Delegate<void(int hp, int hp_max, int shield, bool percent)>;
    using delHPEffectCallback = Delegate<void(float duration)>;
    using delActiveTimeChangeCallback = Delegate<void(float fill, bool casting)>;
    using delActiveTimeActiveCallback = Delegate<void(bool activated)>;

    // Actions of a timed skill, held until that skill's effect hits.
    struct CardActionBySkillIdxContainer {
        int skill_idx = 0;
        List<Shared<CardAction>> card_action_list;
    };

    // One effect that several buff icons of the card want: it plays once while any of them needs it.
    struct PlayingBuffEffectReference {
        std::string EffectID;
        int RefCount = 1;
        std::string m_EffectEmitterName;
        Ref<ParticleEmitter> m_EffectEmitter;

        void AddRef() { ++RefCount; }
        void RemoveRef() { RefCount = RefCount > 0 ? RefCount - 1 : 0; }
    };

    static constexpr float CARD_DEAD_FX_DURATION = 1.2f;
    static constexpr float CARD_RESURRECTION_FX_DURATION = 2;
    static constexpr float HP_FLASH_DURATION = 0.5f;
    // Groups of the card's shader tweens: the grey look, and the dissolve or burn of the effect picture.
    static constexpr int CARD_SHADER_GRAYSCALE_FX_GID = 1;
    static constexpr int CARD_SHADER_FX_GID = 2;

    // Binds the view to a model card. Every per-card state starts anew, so that a pooled view keeps nothing of the
    // card that it showed before.
    void Init(Shared<Card> card, Ref<UIBattle_Deck> deck, Ref<PAGE_Battle> page, Ref<UIBattle_CardLarge> large);
    void UnInit();
    // Gives the card's widgets back to their pools; the deck view then gives the card back to the page.
    void DestroyCard();

    const Shared<Card>& GetCard() const { return mCard; }
    const Ref<UIBattle_Deck>& GetDeck() const { return mDeck; }
    const Ref<PAGE_Battle>& Page() const { return mPageBattle; }
    const Ref<UIBattle_CardLarge>& CardLarge() const { return m_CardLarge; }
    // The large view's damage flash, taken at set-up.
    const Ref<UISprite>& HPLargeGaugeLight() const { return m_HPLargeGaugeLight; }
    Ref<UI_CardMiddle> CardMiddle() const { return mCardMiddle.Get(); }
    bool IsCardLarge() const { return mCardIsLarge; }
    int CardIndex() const;
    bool IsEnemy() const;
    bool MarkHPPercent() const { return mMarkHPPercent; }
    bool ShowsDead() const { return mShownDead; }
    bool BattleTextWaiting() const { return mBattleTextWaiting; }
    float CardActiveEffectEndTime() const { return mActiveEffectEndTime; }
    float CardEffectScale() const { return mCardEffectScale * mCardCustomScale; }
    void SetCardCustomScale(float scale) { mCardCustomScale = scale; }
    void SetHPMonitorCheck(bool check) { mHPMonitorCheck = check; }
    const List<Ref<UIBattle_Buff>>& UIBuffList() const { return mUIBuffList; }
    const List<Shared<PlayingBuffEffectReference>>& PlayingBuffEffects() const { return mPlayingBuffEffectList; }
    const Ref<SceneObject>& CachedTransform();
    Vector3 WorldPosition() const;
    Vector3 LocalPosition() const;
    Vector3 RewardPosition() const;
    // The widgets of the card picture that take the card's shaders; none without a picture.
    List<Ref<UIWidget>> CollectShaderWidgets() override;
    // After the view has been put under another parent: every widget below it is drawn anew.
    void MarkParentAsChanged();
    // The widget that guides and the target curve point at.
    Ref<UIWidget> MiddleRoot() const { return m_CardMiddleRoot; }
    // The card's bars below its picture.
    Ref<UIWidget> GaugesRoot() const { return m_GaugesRoot; }
    Ref<SceneObject> EffectTarget() const;

    // Set by the raid's panel on its boss.
    void SetOnHPChangeCallback(delHPChangeCallback callback) { mOnHPChangeCallback = std::move(callback); }
    void SetOnHPEffectCallback(delHPEffectCallback callback) { mOnHPEffetCallback = std::move(callback); }
    void SetOnActiveTimeChangeCallback(delActiveTimeChangeCallback callback) {
        mOnActiveTimeChangeCallback = std::move(callback);
    }
    void SetOnActiveTimeActiveCallback(delActiveTimeActiveCallback callback) {
        mOnActiveTimeActiveCallback = std::move(callback);
    }

    void Tick(float deltaTime);

    // --- Bars ---
    // New targets for the bars, now or after `delay`. With `is_damage_add`, `hp` is a signed change that the shield
    // takes first.
    void SetHpMonitor(int hp, int shield, bool is_damage_add, float delay, bool showEffect);
    void UpdateActiveTimeGauge(bool forced_dead);
    const std::string& HPText() const;
    const std::string& TimeText() const;
    float HPBarValue() const;
    int DisplayedHP() const { return mCurrHPMonitorValue; }

    // --- Activation, casting and marks ---
    void PlayActivation(bool bActive);
    void ActiveSkillCasting(const Shared<ActiveSkillBase>& skill, bool is_canceled,
                            const Shared<WaitEventDelegate>& wait);
    void SetSelected(bool selected);
    void SetTarget(bool targeted);
    bool IsTargeted() const { return mTargeted; }
    bool TargetSelectionEnabled() const { return mTargetSelectionEnabled; }
    void SetTargetSelectionEnabled(bool enabled) { EnableTargetSelection(enabled, nullptr, nullptr); }
    void EnableTargetSelection(bool bEnable, const Card* ownerCard, SkillBase* skill);
    bool HasSkillConditionState(SkillBase* skill);
    bool CanTargeting(SkillBase* skill);
    void CardInfoFocused(bool is_focus, bool is_closed);
    void SetDisable(bool disable);
    void SetNetworkState(bool connected);
    // The owner's name over a raid card, with the buff row above it.
    void ShowPlayerName(std::string_view color_code);
    void OnCardClicked();
    void Tooltip_PreDraw();
    // Only a shown information panel makes the touch that ends the press select nothing.
    void Tooltip_DrawAdvance(eTooltipMessageType type);
    void DragHide() { tmpTooltipDraw = false; }

    // The automatic player's choice for this card, with the targets as card views.
    eCOMMAND_TYPE FindAI_Fire(Shared<ActiveSkill>& ai_skill, List<Ref<UIBattle_Card>>& ai_targetList);

    // A card state that the server sent, or that a stored battle kept.
    void Sync_CardInfo(const CS_CardBattleSync& state, const SharedList<Shared<CS_CardBuffSyncClient>>& client_buffs);
    void SyncClient_CardInfo(const CS_CardBattleSyncClient& sync);

    // --- Card actions (ui_battle_card_actions.cpp) ---
    // The model's pending actions, then the deferred waves. Each adds what it plays to the waiter, if any.
    void DoCardActions(const Shared<WaitEventDelegate>& wait);
    void DoPostCardActions(const Shared<WaitEventDelegate>& wait);
    void DoFinishCardActions(const Shared<WaitEventDelegate>& wait);
    // The actions held for a timed skill, when its effect hits.
    void DoCardActionsBySkill(int skill_idx, const Shared<WaitEventDelegate>& wait, float& text_delay);
    int HeldSkillActionCount(int skill_idx) const;
    List<eCardActionType> PostActionTypes() const;
    List<eCardActionType> FinishActionTypes() const;
    void ClearDeferredActions();
    int HPTarget() const { return mLastHPMonitorValue; }
    int ShieldTarget() const { return mLastShieldMonitorValue; }
    // The marker effect on the card; returns when its hit lands.
    float PlayMarkEffect(eCARD_STATE_TYPE state, int count, float delay);

    // --- Buffs (ui_battle_card_buffs.cpp) ---
    void AddBuff(int buff_id, eCardActionDamageFlag damage_flag, eFUNCTION_TYPE func, eSKILL_BUFF_TYPE buff_type,
                 float duration, float remain, float process_value, const Shared<WaitEventDelegate>& wait);
    void AddBuff(int buff_id, eCardActionDamageFlag damage_flag, eFUNCTION_TYPE func, eSKILL_BUFF_TYPE buff_type,
                 float duration, float process_value, const Shared<WaitEventDelegate>& wait) {
        AddBuff(buff_id, damage_flag, func, buff_type, duration, duration, process_value, wait);
    }
    void RemoveBuff(int buff_id, eBuffRemoveType remove_type, const Shared<WaitEventDelegate>& wait);
    void ClearBuff();
    void OnRemoveBuffFinished(Ref<UIBattle_Buff> buff);
    void Sync_AddBuff(int buff_id, eFUNCTION_TYPE func, eSKILL_BUFF_TYPE buff_type, float duration,
                      float process_value);
    void SyncClient_AddBuff(const CS_CardBuffSyncClient& record);
    Ref<UIBattle_BuffEffect> AddBuffEffect(const std::string& effect_id, bool has_process_effect);
    void RemoveBuffEffect(Ref<UIBattle_BuffEffect> holder);
    void UIBuffEffectClearAll();
    Shared<PlayingBuffEffectReference> BuffEffectPlay(const std::string& effect_id);
    Shared<PlayingBuffEffectReference> BuffEffectStop(const std::string& effect_id);
    Shared<PlayingBuffEffectReference> GetBuffEffect(const std::string& effect_id) const;
    // The buff row's order: by sort index, the older first.
    static int SortBuff(Ref<SceneObject> a, Ref<SceneObject> b);
    void PlayBuffEffects();
    bool UIBuffChanged = false;

    // --- Entrance, moves, death and resurrection (ui_battle_card_moves.cpp) ---
    void Spawn(const Shared<WaitEventDelegate>& wait, bool playEffect);
    void PlayCardEnterEffect();
    void Begin(const Shared<WaitEventDelegate>& wait);
    void Respawn(const Shared<WaitEventDelegate>& wait, bool playEffect);
    // Puts the card in front of the board, in the left or right place, alone or beside another.
    void SetFrontPosition(Ref<SceneObject> front_position, bool pos_right, bool is_single);
    void SetDeckPosition(Vector3 deck_position);
    void MoveToBattle(const Shared<WaitEventDelegate>& wait);
    void MoveToDeck(const Shared<WaitEventDelegate>& wait);
    void SetDead(const Shared<WaitEventDelegate>& wait, eBattleAllDeadType dead_type);
    void SetCardDeadFX();
    void SetResurrection(const Shared<WaitEventDelegate>& wait);
    void DestroyCard(const Shared<WaitEventDelegate>& wait, eBattleMode mode);
    void ClearAll(const Shared<WaitEventDelegate>& wait);
    void HideAll(bool hide, bool also_large);
    void ReleaseAll();
    // The grey looks of the small and the large picture, or their return to colour.
    const Ref<TweenShader>& GrayScaleFX() const { return mCardShaderGrayScaleFX; }
    void OnDead(Card& /*card*/) {}
    void OnResurrection(Card& /*card*/) {}

    // Template fields.
    Ref<ClickArea> m_Collider;
    Ref<UIWidget> m_CardMiddleRoot;
    Ref<SceneObject> m_CardMiddleParent;
    Ref<GameTweenContainer> m_Tween;
    Ref<UIWidget> m_GaugesRoot;
    Ref<UIProgressBar> m_HPGauge;
    Ref<UISpriteMulti> m_HPGuageSprite;
    Ref<UISpriteMulti> m_HPGaugeThumb;
    Ref<UILabel> m_HPGaugeText;
    Ref<UISprite> m_HPGaugeLight;
    Color m_ShieldTextColor = Color::Rgb(0x9FD2FF);
    Ref<UIProgressBar> m_ShieldGauge;
    Ref<UISpriteMulti> m_ShieldGaugeSprite;
    Ref<UISpriteMulti> m_ShieldGaugeThumb;
    Ref<UIProgressBar> m_ActiveTimeGauge;
    Ref<UISpriteMulti> m_ActiveTimeFG;
    Ref<UISpriteMulti> m_ActiveTimeThumb;
    Ref<UISprite> m_TimeGaugeActive;
    Ref<UILabel> m_TimeGaugeText;
    Ref<UIGrid> m_BuffGrid;
    Ref<UIGrid> m_BuffEffectGrid;
    Ref<UISprite> m_SkillCasting;
    Ref<TweenRotation> m_SkillCastingIconAnim;
    float m_SpaceSelected = 20;
    Ref<UIDisable> m_Disabler;
    Ref<SceneObject> m_RewardPosition;
    Ref<UISprite> m_CardInfoFocusedMark;
    Ref<TweenEllipticalPath> m_CardInfoFocusedMarkTween;
    Ref<UIBattle_Talk> m_Talk;
    Ref<UISpriteMulti> m_TargetingFrame;
    Ref<ClipPlayer> m_TargetingAnim;
    List<Ref<UISpriteMulti>> m_TargetingArrows;
    Ref<UISprite> m_TargetingAlarm;
    Ref<ClipPlayer> m_TargetingAlarmAnim;
    Ref<UISprite> m_SupportIcon;
    Ref<UISprite> m_BossMonsterIcon;
    Ref<UISprite> m_NetworkState;
    Ref<UILabel> m_PlayerName;

protected:
    void OnUpdate() override;
    void UpdateHPMax(int value, FrameNumericMonitoringType type);
    void UpdateHP(int value, FrameNumericMonitoringType type);
    void UpdateShield(int value, FrameNumericMonitoringType type);
    void _UpdateHPText();
    void _SetHPMonitor(int hp, int shield, bool is_damage_add, bool showEffect);
    void ShowTargetingAlarm(bool show);
    Routine SetHpCoroutine(int hp, int shield, bool is_damage_add, float delay, bool showEffect);
    void ResetState();
    void SetActiveTimeSprites(int index);
    // The bars show with the picture; a raid boss shows its hit points in the raid panel, never under its card.
    void SetGaugesShown(bool shown);
    Routine EnterRoutine(float delay);
    void PlayMove(const std::string& anim, const Shared<WaitEventDelegate>& wait, Action finished);
    Ref<UI_CardLarge> LargePicture() const;
    void SetDeadFromBattle(bool dead);
    // Greys a picture, or brings its colours back, over the duration; a grey look is kept when it has finished.
    Ref<TweenShader> GreyOut(const Ref<UI_CardFramed>& picture, bool grey, float duration,
                             const Shared<WaitEventDelegate>& wait);
    // Plays a shader over the picture's effect copy, which is made from the picture first.
    Ref<TweenShader> PlayPictureFX(const Ref<UI_CardFramed>& picture, const char* shader, float duration);
    void DissolvePicture(const Ref<UI_CardFramed>& picture);
    void BurnPicture(const Ref<UI_CardFramed>& picture);
    void OnCardDeadDestroyFXFinished();
    void ClearShaderFX();

    // Card actions.
    void DoCardActions(const List<Shared<CardAction>>& list, const Shared<WaitEventDelegate>& wait,
                       bool is_action_by_skill, float& text_delay);
    void _CardActionProcess(const Shared<CardAction>& action, const Shared<WaitEventDelegate>& wait, float& text_delay);
    // What an action of a battle server sets in the card's model: its gauge, a skill's casting or cooling, a function.
    void SyncFromServer(const CardAction& action);
    void PlayDeferred(List<Shared<CardAction>>& list, const Shared<WaitEventDelegate>& wait);
    void CheckHPChange(const Shared<WaitEventDelegate>& wait);

    Shared<Card> mCard;
    Ref<UIBattle_Deck> mDeck;
    Ref<PAGE_Battle> mPageBattle;
    PooledUI<UI_CardMiddle> mCardMiddle;
    List<Ref<UIBattle_Buff>> mUIBuffList;
    List<Ref<UIBattle_BuffEffect>> mUIBuffEffectList;
    bool mMarkHPPercent = false;
    // The picture shows the card fallen.
    bool mShownDead = false;
    bool mHPMonitorCheck = false;
    int mLastHPMonitorValue = 0, mCurrHPMonitorValue = 0;
    int mLastHPMaxMonitorValue = 0, mCurrHPMaxMonitorValue = 0;
    int mLastShieldMonitorValue = 0, mCurrShieldMonitorValue = 0;
    bool mHPWaitShieldMonitor = false;
    bool mShieldWaitHPMonitor = false;
    Shared<FrameNumericMonitoringManager> mMonitor;
    delHPChangeCallback mOnHPChangeCallback;
    delHPEffectCallback mOnHPEffetCallback;
    delActiveTimeChangeCallback mOnActiveTimeChangeCallback;
    delActiveTimeActiveCallback mOnActiveTimeActiveCallback;
    bool mTargetSelectionEnabled = false;
    bool mTargeted = false;
    bool mIsSelected = false;
    bool mCardIsLarge = false;
    Ref<UIBattle_CardLarge> m_CardLarge;
    Ref<UISprite> m_HPLargeGaugeLight;
    Shared<ActiveSkillBase> mCastingSkill;
    Ref<SceneObject> mCachedMiddleTransform;
    Ref<SceneObject> mCachedTransform;
    // Tilts the view while it moves, when its template has one.
    Ref<TweenTilt> mTilt;
    List<Shared<CardAction>> mPostCardActionList;
    List<Shared<CardAction>> mFinishCardActionList;
    List<CardActionBySkillIdxContainer> mCardActionBySkillIdxList;
    Routine mSetHPCoroutine;
    List<Shared<PlayingBuffEffectReference>> mPlayingBuffEffectList;
    std::string mCardEffectEmitterName;
    float mCardEffectScale = 0.38f;
    float mCardCustomScale = 1;
    bool mBattleTextWaiting = false;
    bool mCardMiddleDisabled = false;
    float mCardFocusedIconAlpha = 0;
    std::string mActiveEffectName;
    float mActiveEffectEndTime = 0;
    Ref<ParticleEmitter> mActiveEffectEmitter;
    Ref<TweenPosition> mCachedTweenForSelected;
    std::string mSkillCastingEffectName;
    Ref<ParticleEmitter> mSkillCastingEffectEmitter;
    Ref<TweenScale> mCachedTweenForSetTarget;
    int64_t _tmpUniqueBuffSortIdx = 0;
    List<Ref<UIBattle_Buff>> tmpRemoveBuffList;
    Vector3 mMoveTweenPosition;
    Vector3 mHomePosition;
    // Where the template lays the buff row; a card that shows its owner's name raises the row above it.
    std::optional<Vector3> mBuffRowHome;
    bool tmpTooltipDraw = false;
    Routine mEnterRoutine;
    Ref<TweenShader> mCardShaderGrayScaleFX;
    Ref<TweenShader> mCardShaderGrayScaleFXLarge;
};

}  // namespace zqd
