/*
 * Shows one battle card on the board and keeps its bars, marks, effects and buff icons in step
 * with the battle's card. Init binds a pooled view to a card and UnInit lets it go again. Hit
 * point and shield changes only set target values, which the monitors stepped in OnUpdate carry to
 * the bars, the label and the listeners. Tick advances the buff icons, the active-time gauge and
 * the queued card actions, and Sync_CardInfo brings the whole view to a state received from the
 * server.
 */
#include "screens/battle/ui_battle_card.h"

#include "engine/toolkit/controls/ui_camera.h"

#include <algorithm>

#include "base/format.h"
#include "base/log.h"
#include "battle/active_skill.h"
#include "battle/battle.h"
#include "battle/card.h"
#include "battle/card_deck.h"
#include "engine/scene/describe.h"
#include "engine/scene/time.h"
#include "engine/toolkit/controls/click_area.h"
#include "engine/toolkit/controls/ui_grid.h"
#include "engine/toolkit/controls/ui_progress_bar.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_sprite.h"
#include "engine/toolkit/ui_widget.h"
#include "engine/tween/clip_player.h"
#include "engine/tween/ui_tweens.h"
#include "net/packets/battle_card.h"
#include "net/packets/config.h"
#include "player/battle_data.h"
#include "qjlib/engine/qjui_image_loader.h"
#include "screens/battle/page_battle.h"
#include "screens/battle/ui_battle_buff.h"
#include "screens/battle/ui_battle_card_large.h"
#include "screens/battle/ui_battle_deck.h"
#include "screens/battle/ui_battle_talk.h"
#include "tables/skill_info.h"
#include "ui/anim/fx_particle_camera.h"
#include "ui/anim/game_tween_container.h"
#include "ui/anim/motion_tweens.h"
#include "ui/anim/sound_manager.h"
#include "ui/anim/wait_event_delegate.h"
#include "ui/framework/prefab_manager.h"
#include "ui/widgets/ui_card_middle.h"
#include "ui/widgets/ui_disable.h"
#include "ui/widgets/ui_sprite_multi.h"

namespace zqd {

// The bars, labels and grids in the first list are mostly used without a null test, while the
// object references in the optional list are tested before use. Moving an entry from the first
// list to the second means adding tests wherever it is used.
ZQD_DESCRIBE(UIBattle_Card) {
    ZQD_FIELDS(m_CardMiddleRoot, m_CardMiddleParent, m_GaugesRoot, m_HPGauge, m_HPGaugeText, m_ShieldGauge,
               m_ActiveTimeGauge, m_TimeGaugeText, m_BuffGrid, m_BuffEffectGrid);
    ZQD_OPTIONAL_FIELDS(m_Collider, m_Tween, m_HPGuageSprite, m_HPGaugeThumb, m_HPGaugeLight, m_ShieldTextColor,
                        m_ShieldGaugeSprite, m_ShieldGaugeThumb, m_ActiveTimeFG, m_ActiveTimeThumb, m_TimeGaugeActive,
                        m_SkillCasting, m_SkillCastingIconAnim, m_SpaceSelected, m_Disabler, m_RewardPosition,
                        m_CardInfoFocusedMark, m_CardInfoFocusedMarkTween, m_Talk, m_TargetingFrame, m_TargetingAnim,
                        m_TargetingArrows, m_TargetingAlarm, m_TargetingAlarmAnim, m_SupportIcon, m_BossMonsterIcon,
                        m_NetworkState, m_PlayerName);
    ZQD_HANDLERS(OnCardClicked, Tooltip_PreDraw, Tooltip_DrawAdvance, DragHide);
}

namespace {

constexpr float kMonitorGap = 0.5f;
constexpr float kPressHoldSeconds = 0.2f;
// HPText and TimeText return references, so the fallback for an absent label has to outlive the
// call.
const std::string kEmpty;

// Accepts null, which lets callers pass optional fields straight in.
void SetAlphaOf(const Ref<UIWidget>& widget, float alpha) {
    if (widget) widget->SetAlpha(alpha);
}
// Serves components that are not widgets themselves. The object must also carry a UIWidget,
// because the lookup result is used untested; a Ref<UIWidget> picks the plain overload above.
template <class T>
void SetAlphaOf(const Ref<T>& component, float alpha) {
    if (component) component->template GetComponent<UIWidget>()->SetAlpha(alpha);
}
void SetIndex(const Ref<UISpriteMulti>& sprite, int index) {
    if (sprite) sprite->SetActiveIndex(index);
}

bool IsSupportType(eBATTLE_CARD_TYPE type) {
    using T = eBATTLE_CARD_TYPE;
    return type == T::SupportFriend || type == T::SupportGM || type == T::SupportMercenary ||
           type == T::SupportGuildFriend || type == T::RaidSupporter;
}

}  // namespace

// The card must not be null, as its index and battle are read at once. The large view may be null,
// and the uses of it check for that.
void UIBattle_Card::Init(Shared<Card> card, Ref<UIBattle_Deck> deck, Ref<PAGE_Battle> page,
                         Ref<UIBattle_CardLarge> large) {
    // Runs before the rest because it clears fields that are filled in further down, such as
    // mMarkHPPercent and mCardEffectEmitterName's neighbours; run later, it would wipe the new
    // card's values.
    ResetState();
    // A view released while a wide skill dimmed it comes back lit.
    if (m_Disabler) m_Disabler->SetDisable(false);
    SetAlphaOf(m_NetworkState, 0);
    Object().SetActive(true);
    // A view that a wave change faded out comes back whole.
    if (const Ref<TweenAlpha> fade = Object().GetComponent<TweenAlpha>()) fade->SetEnabled(false);
    if (const Ref<UIWidget> self = Object().GetComponent<UIWidget>()) self->SetAlpha(1);
    // SetSelected and SetTarget move and scale this node with tweens, so a reused view could still
    // be lifted or enlarged. Scale, rotation and position all go back to neutral.
    mCachedMiddleTransform = &m_CardMiddleRoot->Object();
    mCachedMiddleTransform->SetLocalScale({1, 1, 1});
    mCachedMiddleTransform->SetLocalEulerAngles({});
    mCachedMiddleTransform->SetLocalPosition({});
    CachedTransform()->SetLocalScale({1, 1, 1});
    CachedTransform()->SetLocalEulerAngles({});
    mTilt = GetComponent<TweenTilt>();
    if (mTilt) mTilt->SetEnabled(false);

    // Card and deck are stored before the steps below, which ask IsEnemy; without a deck that
    // answers false and an enemy card would be set up as the player's.
    mCard = std::move(card);
    mDeck = std::move(deck);
    mPageBattle = std::move(page);
    // The index counts from 0 and the name from 1, so index 0 becomes "Card1".
    Object().SetName("Card" + std::to_string(mCard->m_Index + 1));
    // A battle that the player rejoins shows its cards as they stand from the frame its board begins in: their pictures
    // do not fade in.
    const bool rejoined = mCard->GetBattle().IsReturnBattle;
    mCardMiddle = PrefabManager::Instance().TakeUI<UI_CardMiddle>(m_CardMiddleParent);
    if (mCardMiddle) {
        mCardMiddle->Object().SetLocalPosition({});
        if (const Ref<QJUI_ImageLoader> picture = mCardMiddle->CardImageLoader()) picture->m_SmoothedApply = !rejoined;
        mCardMiddle->Setup(mCard->m_CardData, IsEnemy());
        mCardMiddle->FXWidgetCached();
        mCardMiddle->SetDisable(false);
        mCardMiddle->UpdateFromSecretFlags(mCard->m_SecretValue);
    }
    SetAlphaOf(m_CardInfoFocusedMark, 0);
    if (m_CardInfoFocusedMarkTween) m_CardInfoFocusedMarkTween->SetEnabled(false);

    // The view stays unseen until the card is spawned, its bars too: they would otherwise stand alone on the board
    // while a talk opens the battle.
    SetGaugesShown(false);
    m_HPGauge->SetValue(0);
    SetIndex(m_HPGuageSprite, 0);
    SetIndex(m_HPGaugeThumb, 0);
    mMarkHPPercent = mCard->IsContainSecretValue(eCardSecretValueFlag::BattleCardHPPercentMark);
    m_HPGaugeText->SetText(mMarkHPPercent ? "0%" : "0/0");
    m_HPGaugeText->SetColor(Color::Rgb(0xFFFFFF));
    SetAlphaOf(m_HPGaugeLight, 0);
    m_ShieldGauge->SetValue(0);
    SetIndex(m_ShieldGaugeSprite, 1);
    SetIndex(m_ShieldGaugeThumb, 1);
    m_ActiveTimeGauge->SetValue(0);
    SetActiveTimeSprites(0);
    SetAlphaOf(m_TimeGaugeActive, 0);
    m_TimeGaugeText->SetText("0.0");

    // This zero alpha is also a signal: Sync_CardInfo takes an alpha below 1 to mean that the card
    // still has to be spawned.
    SetAlphaOf(m_CardMiddleRoot, 0);
    SetAlphaOf(m_SkillCasting, 0);
    if (m_SkillCastingIconAnim) m_SkillCastingIconAnim->SetEnabled(false);
    SetAlphaOf(m_TargetingFrame, 0);
    if (m_TargetingAnim) m_TargetingAnim->Stop();
    for (const Ref<UISpriteMulti>& arrow : m_TargetingArrows) SetAlphaOf(arrow, 0);
    ShowTargetingAlarm(false);
    SetAlphaOf(m_SupportIcon, IsSupportType(mCard->m_BattleCardType) ? 1.f : 0.f);
    SetAlphaOf(m_BossMonsterIcon, mCard->m_BattleCardType == eBATTLE_CARD_TYPE::MonsterBoss ? 1.f : 0.f);

    m_CardLarge = std::move(large);
    m_HPLargeGaugeLight = m_CardLarge ? m_CardLarge->m_HPGaugeLight : nullptr;
    SetAlphaOf(m_HPLargeGaugeLight, 0);
    if (m_CardLarge) m_CardLarge->Init(mPageBattle, this, IsEnemy());

    // The mLast values are the targets and the mCurr values are what the bars show. Each monitor
    // reads a target, reports through its Update method, and has a condition as its last argument.
    // UpdateHP and UpdateShield ignore values while the shown maximum is 0, so the maximum has to
    // get through first.
    mMonitor = MakeShared<FrameNumericMonitoringManager>();
    mMonitor->Add(MakeShared<FrameNumericMonitoringInt>(Bind(this, [this] { return mLastHPMaxMonitorValue; }),
                                                        Bind(this, &UIBattle_Card::UpdateHPMax), kMonitorGap,
                                                        Bind(this, [this] { return mHPMonitorCheck; })));
    // Shield and hit points each have a wait flag that holds one back while the other moves.
    // UpdateShield raises and lowers the flag that the hit point monitor below tests.
    mMonitor->Add(MakeShared<FrameNumericMonitoringInt>(
        Bind(this, [this] { return mLastShieldMonitorValue; }), Bind(this, &UIBattle_Card::UpdateShield), kMonitorGap,
        Bind(this, [this] { return mHPMonitorCheck && !mShieldWaitHPMonitor; })));
    mMonitor->Add(MakeShared<FrameNumericMonitoringInt>(
        Bind(this, [this] { return mLastHPMonitorValue; }), Bind(this, &UIBattle_Card::UpdateHP), kMonitorGap,
        Bind(this, [this] { return mHPMonitorCheck && !mHPWaitShieldMonitor; })));

    if (m_Talk) m_Talk->Init(this);
    if (m_PlayerName) m_PlayerName->SetText("");
    // The home position is recorded on the view's first Init only. Reading it again on reuse would
    // adopt whatever offset the row was left with.
    if (!mBuffRowHome) mBuffRowHome = m_BuffGrid->Object().LocalPosition();
    m_BuffGrid->Object().SetLocalPosition(*mBuffRowHome);
    mCardEffectScale = IsEnemy() ? 0.28f : 0.38f;
    const Shared<CS_BattleConfig>& config = BattleData::Instance().BattleConfig();
    // Without a battle config the flag counts as not set.
    mBattleTextWaiting = config && config->HasGlobalFlag(eGlobalBattleConfigFlag::BattleTextWaiting);
    m_BuffGrid->sorting = UIGrid::Sorting::Custom;
    m_BuffGrid->compare = Bind(this, [](Ref<SceneObject> a, Ref<SceneObject> b) { return SortBuff(a, b); });
}

// Index 0 while the gauge fills, 1 while a skill is cast.
void UIBattle_Card::SetActiveTimeSprites(int index) {
    SetIndex(m_ActiveTimeFG, index);
    SetIndex(m_ActiveTimeThumb, index);
}

// Everything that belongs to one card. A pooled view passes none of it on to the next card, such as a boss's
// percent display, its size or the listeners that the raid panel set.
void UIBattle_Card::ResetState() {
    // A delayed change still waiting for the previous card would write that card's hit points into
    // the next one, so the routine stops before the values are zeroed.
    mSetHPCoroutine.Stop();
    mSetHPCoroutine = nullptr;
    mEnterRoutine.Stop();
    mEnterRoutine = nullptr;
    mMarkHPPercent = false;
    mShownDead = false;
    mHPMonitorCheck = false;
    mHPWaitShieldMonitor = false;
    mShieldWaitHPMonitor = false;
    mLastHPMonitorValue = mCurrHPMonitorValue = 0;
    // A shown maximum of 0 makes UpdateHP and UpdateShield return early until UpdateHPMax has
    // delivered the new card's maximum.
    mLastHPMaxMonitorValue = mCurrHPMaxMonitorValue = 0;
    mLastShieldMonitorValue = mCurrShieldMonitorValue = 0;
    mOnHPChangeCallback = {};
    mOnHPEffetCallback = {};
    mOnActiveTimeChangeCallback = {};
    mOnActiveTimeActiveCallback = {};
    mTargetSelectionEnabled = false;
    mTargeted = false;
    mIsSelected = false;
    mCardIsLarge = false;
    mCastingSkill = nullptr;
    mPostCardActionList.Clear();
    mFinishCardActionList.Clear();
    mCardActionBySkillIdxList.Clear();
    mPlayingBuffEffectList.Clear();
    mCardEffectEmitterName.clear();
    mCardCustomScale = 1;
    mCardMiddleDisabled = false;
    mCardFocusedIconAlpha = 0;
    mActiveEffectName.clear();
    mActiveEffectEndTime = 0;
    mActiveEffectEmitter = nullptr;
    mSkillCastingEffectName.clear();
    mSkillCastingEffectEmitter = nullptr;
    _tmpUniqueBuffSortIdx = 0;
    UIBuffChanged = false;
    mMoveTweenPosition = {};
    tmpTooltipDraw = false;
}

// Lets go of everything tied to the card, leaving the view ready for another Init. The page is
// dropped at the end because the buff icons are handed back to it first.
void UIBattle_Card::UnInit() {
    // The monitors hold bindings that call into this view, so they are cleared before the card and
    // the large view go away.
    if (mMonitor) mMonitor->Clear();
    mMonitor = nullptr;
    mSetHPCoroutine.Stop();
    mEnterRoutine.Stop();
    ClearShaderFX();
    if (m_CardLarge) m_CardLarge->UnInit();
    m_CardLarge = nullptr;
    m_HPLargeGaugeLight = nullptr;
    // The member list is emptied before the loop starts, so nothing that PushBuff sets off can
    // find an icon that is already on its way back. Without a page the references are simply
    // dropped.
    for (const Ref<UIBattle_Buff>& buff : std::exchange(mUIBuffList, {}))
        if (mPageBattle) mPageBattle->PushBuff(buff);
    UIBuffEffectClearAll();
    mCardMiddle.Reset();
    mCard = nullptr;
    mDeck = nullptr;
    mPageBattle = nullptr;
}

void UIBattle_Card::DestroyCard() {
    UnInit();
}

// Returns -1 while no card is bound.
int UIBattle_Card::CardIndex() const {
    return mCard ? mCard->m_Index : -1;
}

// A view without a deck counts as the player's side.
bool UIBattle_Card::IsEnemy() const {
    return mDeck && mDeck->IsEnemy();
}

const Ref<SceneObject>& UIBattle_Card::CachedTransform() {
    if (!mCachedTransform) mCachedTransform = &Object();
    return mCachedTransform;
}

Vector3 UIBattle_Card::WorldPosition() const {
    return Object().Position();
}

Vector3 UIBattle_Card::LocalPosition() const {
    return Object().LocalPosition();
}

List<Ref<UIWidget>> UIBattle_Card::CollectShaderWidgets() {
    if (!mCardMiddle) return {};
    return mCardMiddle->GetFXWidgets(false);
}

void UIBattle_Card::MarkParentAsChanged() {
    for (const Ref<UIWidget>& widget : GetComponentsInChildren<UIWidget>()) widget->MarkAsChanged();
}

Vector3 UIBattle_Card::RewardPosition() const {
    return m_RewardPosition ? m_RewardPosition->Position() : WorldPosition();
}

// Effects hang on the middle root rather than on the whole view, so they follow the lift of
// SetSelected and the enlargement of SetTarget.
Ref<SceneObject> UIBattle_Card::EffectTarget() const {
    return m_CardMiddleRoot ? Ref<SceneObject>(&m_CardMiddleRoot->Object()) : Ref<SceneObject>(&Object());
}

void UIBattle_Card::OnUpdate() {
    if (mMonitor) mMonitor->Update();
}

// --- Bars ---

void UIBattle_Card::UpdateHPMax(int value, FrameNumericMonitoringType /*type*/) {
    mCurrHPMaxMonitorValue = value;
    // Uses the shown hit points, not the target: 300 shown against a new maximum of 400 gives
    // 0.75. A maximum of 0 gives an empty bar instead of a division by zero.
    m_HPGauge->SetValue(value == 0 ? 0 : static_cast<float>(mCurrHPMonitorValue) / static_cast<float>(value));
    if (m_CardLarge) m_CardLarge->UpdateHPMax(value);
    _UpdateHPText();
}

void UIBattle_Card::UpdateHP(int value, FrameNumericMonitoringType /*type*/) {
    // Until a maximum is known there is nothing to divide by, and the value is not taken over.
    if (mCurrHPMaxMonitorValue == 0) return;
    mCurrHPMonitorValue = value;
    m_HPGauge->SetValue(static_cast<float>(value) / static_cast<float>(mCurrHPMaxMonitorValue));
    if (m_CardLarge) m_CardLarge->UpdateHP(value, m_HPGauge->GetValue());
    _UpdateHPText();
}

void UIBattle_Card::UpdateShield(int value, FrameNumericMonitoringType type) {
    if (mCurrHPMaxMonitorValue == 0) return;
    // The hit-point bar moves only once the shield has gone down.
    if (type == FrameNumericMonitoringType::Start) mHPWaitShieldMonitor = true;
    if (type == FrameNumericMonitoringType::Finish) mHPWaitShieldMonitor = false;
    // The shield is measured against the maximum hit points and capped at a full bar. With a
    // maximum of 1000, a shield of 250 fills 0.25 and one of 1500 fills 1.
    mCurrShieldMonitorValue = value;
    m_ShieldGauge->SetValue(std::min(1.f, static_cast<float>(value) / static_cast<float>(mCurrHPMaxMonitorValue)));
    if (m_CardLarge) m_CardLarge->UpdateShield(value, m_ShieldGauge->GetValue());
    _UpdateHPText();
}

// Reads the ratio back from the gauge, so callers set the gauge before calling this. With 750 of
// 1000 hit points and no shield the label reads "750/1000"; a shield of 200 turns it into
// "200/750", shield first and the maximum left out. Percent mode replaces the hit point numbers
// with the ratio.
void UIBattle_Card::_UpdateHPText() {
    const float hp_ratio = m_HPGauge->GetValue();
    if (mCurrShieldMonitorValue < 1) {
        m_HPGaugeText->SetColor(Color::Rgb(0xFFFFFF));
        m_HPGaugeText->SetText(mMarkHPPercent ? Format("{0:P2}", hp_ratio)
                                              : Format("{0}/{1}", mCurrHPMonitorValue, mCurrHPMaxMonitorValue));
    } else {
        m_HPGaugeText->SetColor(m_ShieldTextColor);
        m_HPGaugeText->SetText(mMarkHPPercent ? Format("{0}/{1:P2}", mCurrShieldMonitorValue, hp_ratio)
                                              : Format("{0}/{1}", mCurrShieldMonitorValue, mCurrHPMonitorValue));
    }
    // Listeners hear of every step of the bars, not just the final value, because each of the
    // three monitor callbacks ends up here.
    if (mOnHPChangeCallback)
        mOnHPChangeCallback(mCurrHPMonitorValue, mCurrHPMaxMonitorValue, mCurrShieldMonitorValue, mMarkHPPercent);
}

const std::string& UIBattle_Card::HPText() const {
    return m_HPGaugeText ? m_HPGaugeText->Text() : kEmpty;
}

const std::string& UIBattle_Card::TimeText() const {
    return m_TimeGaugeText ? m_TimeGaugeText->Text() : kEmpty;
}

float UIBattle_Card::HPBarValue() const {
    return m_HPGauge->GetValue();
}

// With is_damage_add, hp is an amount to add, negative for damage; otherwise hp and shield are the
// new values themselves. At most one delayed change waits at a time, as a new call cancels the one
// before it.
void UIBattle_Card::SetHpMonitor(int hp, int shield, bool is_damage_add, float delay, bool showEffect) {
    mSetHPCoroutine.Stop();
    mSetHPCoroutine = nullptr;
    // A delayed change is stepped by the card's scheduler until it lands; a card that is switched off takes it now.
    if (delay > 0 && Object().ActiveInHierarchy()) {
        SetAlphaOf(m_HPGaugeLight, 0);
        SetAlphaOf(m_HPLargeGaugeLight, 0);
        mSetHPCoroutine = StartRoutine(SetHpCoroutine(hp, shield, is_damage_add, delay, showEffect), "SetHpCoroutine");
        return;
    }
    _SetHPMonitor(hp, shield, is_damage_add, showEffect);
}

// The parameters are plain values, so the routine's own copies stay valid over the frames it
// waits, long after SetHpMonitor has returned.
Routine UIBattle_Card::SetHpCoroutine(int hp, int shield, bool is_damage_add, float delay, bool showEffect) {
    const Shared<WaitEventDelegate> wait = WaitEventDelegate::POP();
    wait->AddWaitTime(delay);
    while (wait->IsWaitting()) co_await NextFrame();
    WaitEventDelegate::Release(wait);
    _SetHPMonitor(hp, shield, is_damage_add, showEffect);
}

// Changes the targets only; the bars and the label follow when the monitors pick the new values
// up.
void UIBattle_Card::_SetHPMonitor(int hp, int shield, bool is_damage_add, bool showEffect) {
    if (showEffect) {
        // The bars have not moved yet at this point, so the light takes the length from before the
        // change: the shield's if there is one, otherwise that of the hit points. It then fades
        // out over HP_FLASH_DURATION. Only the light of the view in use, normal or large, is lit.
        if (!mCardIsLarge && m_HPGaugeLight) {
            m_HPGaugeLight->SetFillAmount(m_ShieldGauge->GetValue() > 0 ? m_ShieldGauge->GetValue()
                                                                        : m_HPGauge->GetValue());
            m_HPGaugeLight->SetAlpha(1);
            TweenAlpha::Begin(&m_HPGaugeLight->Object(), HP_FLASH_DURATION, 0);
        } else if (mCardIsLarge && m_HPLargeGaugeLight) {
            m_HPLargeGaugeLight->SetAlpha(1);
            TweenAlpha::Begin(&m_HPLargeGaugeLight->Object(), HP_FLASH_DURATION, 0);
        }
        if (mOnHPEffetCallback) mOnHPEffetCallback(HP_FLASH_DURATION);
    }
    // In this mode the values replace the targets outright, as a sync needs.
    if (!is_damage_add) {
        mLastHPMonitorValue = hp;
        mLastShieldMonitorValue = shield;
        return;
    }
    // A change comes off the shield first; what the shield cannot take comes off the hit points.
    int new_shield = mLastShieldMonitorValue + hp;
    // With a shield of 100 and 500 hit points, an amount of -150 gives -50 here, so the hit points
    // drop to 450 and the shield to 0. An amount of -30 leaves a shield of 70 and does not touch
    // the hit points.
    if (new_shield < 0) mLastHPMonitorValue += new_shield;
    // Damage beyond what is left stops at 0, so the bar and the label do not go negative.
    mLastHPMonitorValue = std::max(mLastHPMonitorValue, 0);
    mLastShieldMonitorValue = std::max(new_shield, 0);
}

// Shows casting progress while a skill is being cast, and otherwise the progress towards the
// card's next activation. A forced death empties the gauge whatever the card reports.
void UIBattle_Card::UpdateActiveTimeGauge(bool forced_dead) {
    float fill = 0;
    float seconds = 0;
    if (forced_dead) {
        fill = 0;
    } else if (mCastingSkill) {
        // The speed ratio shortens the time left. A casting time of 4 with a ratio of 1 and 0.25
        // remaining gives 4 / 2 * 0.25 = 0.5 seconds, with the gauge at 0.75. The divisor does not
        // go below 0.5, so a slowdown can at most double the time and cannot divide by zero.
        const float remain = mCastingSkill->RemainCastingTimePercent();
        fill = 1 - remain;
        seconds = mCastingSkill->CastingTime() /
                  std::max(mCard->GetFunctionValue(eFUNCTION_TYPE::RatioSkillTime) + 1, 0.5f) * remain;
    } else if (mCard) {
        // Here the percentage counts up, so the time left uses its complement: 10 seconds with a
        // ratio of 0.25, half full, leaves 10 / 1.25 * 0.5 = 4 seconds.
        fill = mCard->GetActiveTimePercent();
        seconds = mCard->m_ActiveTime() / std::max(mCard->GetFunctionValue(eFUNCTION_TYPE::RatioActiveTime) + 1, 0.5f) *
                  (1 - fill);
    }
    m_ActiveTimeGauge->SetValue(fill);
    if (mOnActiveTimeChangeCallback) mOnActiveTimeChangeCallback(fill, mCastingSkill != nullptr);
    // An empty gauge reads "0.0" and not the full time still to come.
    m_TimeGaugeText->SetText(fill == 0 ? std::string("0.0") : Format("{0:F1}", seconds));
}

// --- Activation, casting and marks ---

void UIBattle_Card::PlayActivation(bool bActive) {
    FxParticleCamera& fx = FxParticleCamera::Instance();
    if (bActive) {
        // The "Act" burst plays on every activation and its emitter is not kept; only its duration
        // is used.
        const float duration =
            fx.PlayEffectEmitterClone("UI_CardActive", "Act", CardEffectScale(), false, EffectTarget(), true);
        // The name doubles as a guard. A second activation without an end in between would
        // otherwise start another "Finish" emitter and overwrite the handle needed to halt the
        // first.
        if (mActiveEffectName.empty()) {
            mActiveEffectName = "UI_CardActive";
            fx.PlayEffectEmitterClone("UI_CardActive", "Finish", CardEffectScale(), false, EffectTarget(), true, 0,
                                      &mActiveEffectEmitter);
        }
        // Measured on the unscaled clock, so a change of time scale does not shift the end.
        mActiveEffectEndTime = duration + static_cast<float>(Time::UnscaledNow());
        UpdateActiveTimeGauge(false);
        SetAlphaOf(m_TimeGaugeActive, 1);
        if (mOnActiveTimeActiveCallback) mOnActiveTimeActiveCallback(true);
        return;
    }
    // The reset comes before the gauge update below, which then draws the time already reset.
    if (mCard && mCard->GetBattle().WithServerSide()) mCard->ResetActiveTime();
    SetAlphaOf(m_TimeGaugeActive, 0);
    if (mOnActiveTimeActiveCallback) mOnActiveTimeActiveCallback(false);
    UpdateActiveTimeGauge(false);
    if (mActiveEffectEmitter) mActiveEffectEmitter->Halt();
    mActiveEffectEmitter = nullptr;
    // Clearing the name lets the next activation start its lasting emitter again.
    mActiveEffectName.clear();
}

// A skill starts the casting display, and null ends it. On an end that was not cancelled, the
// closing effect's duration is added to the wait, if one is given, so that its holder can let the
// effect finish.
void UIBattle_Card::ActiveSkillCasting(const Shared<ActiveSkillBase>& skill, bool is_canceled,
                                       const Shared<WaitEventDelegate>& wait) {
    FxParticleCamera& fx = FxParticleCamera::Instance();
    if (skill) {
        mCastingSkill = skill;
        SetAlphaOf(m_SkillCasting, 1);
        if (m_SkillCastingIconAnim) m_SkillCastingIconAnim->PlayForward();
        SetActiveTimeSprites(1);
        UpdateActiveTimeGauge(false);
        // A cast that follows another without an end in between halts the old emitter here, before
        // its handle is overwritten.
        if (mSkillCastingEffectEmitter) mSkillCastingEffectEmitter->Halt();
        mSkillCastingEffectName = "UI_CardCasting";
        fx.PlayEffectEmitterClone("UI_CardCasting", "Finish", CardEffectScale(), false, EffectTarget(), true, 0,
                                  &mSkillCastingEffectEmitter);
        return;
    }
    SetAlphaOf(m_SkillCasting, 0);
    if (m_SkillCastingIconAnim) m_SkillCastingIconAnim->SetEnabled(false);
    if (mSkillCastingEffectEmitter) mSkillCastingEffectEmitter->Stop();
    mSkillCastingEffectEmitter = nullptr;
    mSkillCastingEffectName.clear();
    // Tests mCastingSkill while it is still set, so an end without a cast before it plays no
    // closing effect.
    if (!is_canceled && mCastingSkill) {
        const float duration =
            fx.PlayEffectEmitterClone("UI_CardCasting", "Act", CardEffectScale(), false, EffectTarget(), true);
        if (wait) wait->AddWaitTime(duration);
    }
    // Must be cleared before the gauge update, which would otherwise go on showing casting
    // progress.
    mCastingSkill = nullptr;
    SetActiveTimeSprites(0);
    UpdateActiveTimeGauge(false);
}

void UIBattle_Card::SetSelected(bool selected) {
    mIsSelected = selected;
    if (!m_CardMiddleRoot) return;
    // Enemy cards move the opposite way: a spacing of 20 moves the player's card to y 20 and an
    // enemy's to -20. Deselecting brings either back to 0, while x and z stay as they are.
    const float lift = IsEnemy() ? -m_SpaceSelected : m_SpaceSelected;
    Vector3 to = m_CardMiddleRoot->Object().LocalPosition();
    to.y = selected ? lift : 0;
    mCachedTweenForSelected = TweenPosition::Begin(&m_CardMiddleRoot->Object(), 0.1f, to);
}

void UIBattle_Card::SetTarget(bool targeted) {
    // Repeated calls with the same state do not restart the tween.
    if (mTargeted == targeted) return;
    mTargeted = targeted;
    if (!m_CardMiddleRoot) return;
    const float z = m_CardMiddleRoot->Object().LocalScale().z;
    mCachedTweenForSetTarget =
        TweenScale::Begin(&m_CardMiddleRoot->Object(), 0.1f, targeted ? Vector3{1.1f, 1.1f, z} : Vector3{1, 1, z});
}

void UIBattle_Card::EnableTargetSelection(bool bEnable, const Card* ownerCard, SkillBase* skill) {
    // Comes before the early return on purpose of the skill: when the player changes skills while
    // targeting is already on, the alarm still has to follow the new one.
    if (bEnable) ShowTargetingAlarm(skill && HasSkillConditionState(skill));
    if (mTargetSelectionEnabled == bEnable) return;
    mTargetSelectionEnabled = bEnable;
    if (!bEnable) {
        if (m_TargetingAnim) m_TargetingAnim->Stop();
        SetAlphaOf(m_TargetingFrame, 0);
        for (const Ref<UISpriteMulti>& arrow : m_TargetingArrows) SetAlphaOf(arrow, 0);
        ShowTargetingAlarm(false);
        return;
    }
    // An aim at the other side shows the enemy's colour.
    const bool enemy_target = ownerCard && mCard && ownerCard->m_CardDeck.Get() != mCard->m_CardDeck.Get();
    SetAlphaOf(m_TargetingFrame, 0.5f);
    SetIndex(m_TargetingFrame, enemy_target ? 1 : 0);
    for (const Ref<UISpriteMulti>& arrow : m_TargetingArrows) {
        SetIndex(arrow, enemy_target ? 1 : 0);
        SetAlphaOf(arrow, 1);
    }
    if (m_TargetingAnim) m_TargetingAnim->Play();
}

void UIBattle_Card::ShowTargetingAlarm(bool show) {
    SetAlphaOf(m_TargetingAlarm, show ? 1.f : 0.f);
    if (!m_TargetingAlarmAnim) return;
    if (show)
        m_TargetingAlarmAnim->Play();
    else
        m_TargetingAlarmAnim->Stop();
}

bool UIBattle_Card::HasSkillConditionState(SkillBase* skill) {
    return mCard && mCard->HasSkillConditionState(skill);
}

bool UIBattle_Card::CanTargeting(SkillBase* skill) {
    return mCard && mCard->CanTargeting(skill);
}

// While the information is open, the focused card is lit and marked and the others are dimmed
// without a mark. Closing it lights the card and removes the mark, whatever is_focus says. Both
// results are stored so that SetDisable can bring them back.
void UIBattle_Card::CardInfoFocused(bool is_focus, bool is_closed) {
    mCardMiddleDisabled = !is_closed && !is_focus;
    mCardFocusedIconAlpha = !is_closed && is_focus ? 1.f : 0.f;
    if (mCardMiddle) mCardMiddle->SetDisable(mCardMiddleDisabled);
    SetAlphaOf(m_CardInfoFocusedMark, mCardFocusedIconAlpha);
    if (m_CardInfoFocusedMarkTween) m_CardInfoFocusedMarkTween->SetEnabled(mCardFocusedIconAlpha > 0);
}

void UIBattle_Card::SetDisable(bool disable) {
    // The disabler dims the frames and bars that the view keeps. The picture and the buff icons come and go with
    // the card that the view shows, so they are dimmed by themselves.
    if (m_Disabler) m_Disabler->SetDisable(disable);
    if (disable) {
        if (mCardMiddle) mCardMiddle->SetDisable(true);
    } else {
        // Goes back to what CardInfoFocused last set, so a card that was dimmed for another card's
        // information stays dimmed.
        if (mCardMiddle) mCardMiddle->SetDisable(mCardMiddleDisabled);
        SetAlphaOf(m_CardInfoFocusedMark, mCardFocusedIconAlpha);
    }
    for (const Ref<UIBattle_Buff>& buff : mUIBuffList) buff->SetDisable(disable);
    const float darkness = disable ? PAGE_Battle::EFFECT_COLOR_DARKNESS : 0;
    // Just the two lasting emitters can be darkened, as no handle is kept for the short bursts.
    if (mActiveEffectEmitter) mActiveEffectEmitter->SetDarkness(darkness);
    if (mSkillCastingEffectEmitter) mSkillCastingEffectEmitter->SetDarkness(darkness);
}

// Init hides the icon, so it appears only once a state has been reported.
void UIBattle_Card::SetNetworkState(bool connected) {
    if (!m_NetworkState) return;
    m_NetworkState->SetSpriteName(connected ? "icon_connect_on" : "icon_connect_off");
    m_NetworkState->SetAlpha(1);
}

void UIBattle_Card::OnCardClicked() {
    // The touch that ended a long press showed the card's information; it selects nothing.
    if (tmpTooltipDraw) {
        // The flag is used up by this one click, and the next tap selects as usual.
        tmpTooltipDraw = false;
        return;
    }
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
    if (mPageBattle) mPageBattle->OnCardSelected(this);
}

void UIBattle_Card::Tooltip_PreDraw() {
    // The delay is a static of UICamera rather than a setting of this card, so it is set again
    // each time before a tooltip is drawn.
    UICamera::g_PressingTooltipDelayTime = kPressHoldSeconds;
}

void UIBattle_Card::Tooltip_DrawAdvance(eTooltipMessageType type) {
    if (type != eTooltipMessageType::Show) return;
    tmpTooltipDraw = true;
    if (mPageBattle) mPageBattle->ShowBattleCardInfo(this);
}

void UIBattle_Card::Tick(float deltaTime) {
    bool has_freeze = false;
    // The freeze is looked up over the whole list first, so each icon ticks with the same answer
    // wherever the freezing buff stands.
    for (const Ref<UIBattle_Buff>& buff : mUIBuffList) has_freeze |= buff->BuffFunctionType() == eFUNCTION_TYPE::Freeze;
    // Loops over a copy, because an icon whose time runs out may leave mUIBuffList during its own
    // tick.
    for (const Ref<UIBattle_Buff>& buff : List<Ref<UIBattle_Buff>>(mUIBuffList)) buff->Tick(deltaTime, has_freeze);
    if (m_CardLarge) m_CardLarge->Tick(deltaTime, has_freeze);
    UpdateActiveTimeGauge(false);
    // Queued actions wait while the page has actions paused. They run in the order main, post,
    // finish, with no wait object passed to them.
    if (mPageBattle && !mPageBattle->ActionPause() && mCard && !mCard->CardActionList().IsEmpty()) {
        DoCardActions(nullptr);
        DoPostCardActions(nullptr);
        DoFinishCardActions(nullptr);
    }
}

// Lets the card choose a command and translates its targets into views. A target without a view is
// left out, so the list can be shorter than the card's own. For other commands the list comes back
// empty. Card and deck must be bound.
eCOMMAND_TYPE UIBattle_Card::FindAI_Fire(Shared<ActiveSkill>& ai_skill, List<Ref<UIBattle_Card>>& ai_targetList) {
    List<Shared<Card>> targets;
    const eCOMMAND_TYPE command = mCard->FindAI_Fire(ai_skill, targets);
    ai_targetList.Clear();
    bool on_enemy = false;
    switch (command) {
        case eCOMMAND_TYPE::Attack: on_enemy = true; break;
        case eCOMMAND_TYPE::Defense: on_enemy = false; break;
        case eCOMMAND_TYPE::Skill: on_enemy = ai_skill && ai_skill->m_SkillInfo->TargetIsEnemy(); break;
        default: return command;
    }
    // The other side's view for an attack or a skill on enemies, the card's own for the rest.
    const Ref<UIBattle_Deck> view = on_enemy ? mDeck->EnemyBattleDeck() : mDeck;
    for (const Shared<Card>& target : targets) {
        if (const Ref<UIBattle_Card> battle_card = view->FindBattleCard(*target)) ai_targetList.Add(battle_card);
    }
    return command;
}

// Applies a server state in a fixed order: the card first, then the bars read from it, then
// skills, buffs and function values.
void UIBattle_Card::Sync_CardInfo(const CS_CardBattleSync& state,
                                  const SharedList<Shared<CS_CardBuffSyncClient>>& client_buffs) {
    mCard->Sync_CardState(state);
    SetHpMonitor(mCard->m_HP(), mCard->Shield(), false, 0, false);
    // A fallen card takes over only its passive and act skills; gauge, buffs and spawning are
    // skipped.
    if (state.hp == 0) {
        // A card that came onto the board fallen is not felled again.
        if (!mShownDead) SetDead(nullptr, eBattleAllDeadType::None);
        mCard->DoPassiveSkillSync(state.passive_skill_list);
        mCard->DoActSkillSync(state.act_skill_list);
        return;
    }
    mCard->DoActiveSkillSync(state.active_skill_list);
    mCard->DoPassiveSkillSync(state.passive_skill_list);
    mCard->DoActSkillSync(state.act_skill_list);
    mCard->SetElapseActiveTime(state.elapse_active_time);
    // The gauge stands where the server's card stands, not where this one's was, until the next tick.
    UpdateActiveTimeGauge(false);
    mCard->Sync_FireDefenseCooltime(state.fire_defense_buffid, state.fire_defense_cooltime,
                                    state.fire_defense_remaincooltime);
    // A buff id of 0 means that no defense is running.
    if (state.fire_defense_buffid > 0) mCard->FireDefense(mCard->GetBattle().DefenseCommandValue, true);
    if (state.active_buffs) {
        for (const Shared<CS_CardBuffSync>& buff : *state.active_buffs)
            AddBuff(buff->buff_id, eCardActionDamageFlag::None, buff->func_type, buff->buff_type, buff->duration,
                    buff->duration, buff->processValue, nullptr);
    }
    if (client_buffs) {
        for (const Shared<CS_CardBuffSyncClient>& record : *client_buffs) SyncClient_AddBuff(*record);
    }
    // A card that Init left unseen enters now. The wait object is only there to satisfy the calls
    // and is released at once, so the sync does not pause for the entrance.
    if (m_CardMiddleRoot->Alpha() < 1) {
        const Shared<WaitEventDelegate> wait = WaitEventDelegate::POP();
        Begin(wait);
        Spawn(wait, false);
        WaitEventDelegate::Release(wait);
    }
    // Drops whatever function values the steps above have gathered, so that the server's list
    // replaces them instead of adding to them. This has to stay behind the AddBuff calls. Without
    // a list the values remain cleared.
    mCard->ClearFunctionValue();
    if (state.func_list) {
        for (const Shared<CS_CardFunctionSync>& func : *state.func_list)
            mCard->Sync_SkillFunction(func->func_type, func->func_value);
    }
    PlayBuffEffects();
}

void UIBattle_Card::SyncClient_CardInfo(const CS_CardBattleSyncClient& sync) {
    Sync_CardInfo(sync, sync.active_buffs_client);
}

void UIBattle_Card::SetGaugesShown(bool shown) {
    // A raid boss keeps these gauges hidden even when they are asked for, though its values still
    // reach the listeners through the callbacks.
    const bool raid_boss = mCard && mCard->m_BattleCardType == eBATTLE_CARD_TYPE::RaidBoss;
    SetAlphaOf(m_GaugesRoot, shown && !raid_boss ? 1.f : 0.f);
}

}  // namespace zqd
