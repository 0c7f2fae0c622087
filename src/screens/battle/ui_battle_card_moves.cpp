/*
 * Carries a battle card's view through its entrance, moves, death, revival and removal. The view
 * has a middle picture on the board and a large one for the front, and the two are kept in step.
 * The moves switch mCardIsLarge, which decides which picture plays a death or revival over time
 * while the other one changes at once. Steps that take time report to the caller's waiter, by
 * adding seconds or by handing its callback to a tween. A move goes to the stored target, so the
 * front or deck position must be set first.
 */
#include <algorithm>

#include "base/guards.h"
#include "base/log.h"
#include "battle/battle.h"
#include "battle/card.h"
#include "engine/math/engine_random.h"
#include "engine/particles/particle_emitter.h"
#include "engine/render/shader.h"
#include "engine/toolkit/controls/ui_grid.h"
#include "engine/toolkit/ui_geometry.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_texture.h"
#include "engine/toolkit/ui_widget.h"
#include "engine/tween/ui_tweens.h"
#include "qjlib/engine/qjui_image_loader.h"
#include "qjlib/engine/widget_shader.h"
#include "screens/battle/page_battle.h"
#include "screens/battle/ui_battle_buff.h"
#include "screens/battle/ui_battle_card.h"
#include "screens/battle/ui_battle_card_large.h"
#include "screens/battle/ui_battle_deck.h"
#include "screens/battle/ui_battle_ui.h"
#include "ui/anim/fx_particle_camera.h"
#include "ui/anim/game_tween.h"
#include "ui/anim/game_tween_anim.h"
#include "ui/anim/game_tween_container.h"
#include "ui/anim/motion_tweens.h"
#include "ui/anim/sound_manager.h"
#include "ui/anim/tween_shader.h"
#include "ui/anim/wait_event_delegate.h"
#include "ui/ui_color.h"
#include "ui/widgets/ui_card_large.h"
#include "ui/widgets/ui_card_middle.h"

namespace zqd {

// How a card enters, moves to the front and back, dies and comes back.

namespace {

constexpr float kEnterStagger = 0.15f;
constexpr float kSupportEnterDelay = 0.4f;
constexpr float kEnterFadeLead = 0.5f;
constexpr float kEnterFade = 0.2f;
constexpr float kMonitorUpdateTime = 0.5f;
// Between the owner's name and the buff row above it.
constexpr float kBuffRowGap = 8;

// These types get an extra delay on entering, so they come in after the cards of the same index
// that are not listed here.
bool EntersLate(eBATTLE_CARD_TYPE type) {
    using T = eBATTLE_CARD_TYPE;
    return type == T::SupportFriend || type == T::SupportGM || type == T::SupportMercenary ||
           type == T::SupportGuildFriend || type == T::MonsterEvent;
}

bool IsRaid(eBattleMode mode) {
    return mode == eBattleMode::Raid || mode == eBattleMode::RaidGuildCrackBoss;
}

}  // namespace

// The owner's name as typed, in the colour of its side. The buff row, which the template lays just above the card,
// would cover the name there, so it stands a step above the name instead.
void UIBattle_Card::ShowPlayerName(std::string_view color_code) {
    if (!m_PlayerName) return;
    // An empty name is written too, which blanks the label, but the buff row then stays where it
    // is.
    m_PlayerName->SetText(PlayerText(mCard->m_PlayerName));
    m_PlayerName->SetColor(UIColor::GetColorCode(color_code));
    if (mCard->m_PlayerName.empty()) return;
    // Measured after the text is set, because the bounds depend on it.
    const Bounds name = RelativeWidgetBounds(Object(), m_PlayerName->Object());
    Vector3 row = m_BuffGrid->Object().LocalPosition();
    // Half a cell is added because the row's position is reckoned as the middle of its icons. The
    // maximum only ever lifts the row: with the name's top at 60 and cells 40 high the limit is 60
    // + 8 + 20 = 88, so a row at 80 rises to 88 and one at 95 stays.
    row.y = std::max(row.y, name.Max().y + kBuffRowGap + m_BuffGrid->cell.y / 2);
    m_BuffGrid->Object().SetLocalPosition(row);
}

void UIBattle_Card::Spawn(const Shared<WaitEventDelegate>& wait, bool playEffect) {
    const Battle& battle = mCard->GetBattle();
    const eBATTLE_CARD_TYPE type = mCard->m_BattleCardType;
    FxParticleCamera& fx = FxParticleCamera::Instance();
    const auto start_idle = [&](const std::string& id) {
        Ref<ParticleEmitter> idle;
        fx.PlayEffectEmitterClone(id, "Idle", CardEffectScale(), false, EffectTarget(), true, 0, &idle);
        // The name of the running emitter is kept so that MoveToBattle and SetDead can halt it by
        // effect and name.
        if (idle) mCardEffectEmitterName = idle->Name();
    };
    // True means the card is put down already fallen, with no entrance. Only the modes listed
    // below can set it; in any other mode it stays false whatever IsDead says.
    bool dead = false;
    switch (battle.BattleMode()) {
        case eBattleMode::Duel2: dead = mCard->IsDead(); break;
        case eBattleMode::RaidGuildCrackBoss:
            if (type == eBATTLE_CARD_TYPE::Monster || type == eBATTLE_CARD_TYPE::MonsterEvent) dead = mCard->IsDead();
            if (type == eBATTLE_CARD_TYPE::RaidBoss && !battle.SpecificCardEffect.empty())
                start_idle(battle.SpecificCardEffect);
            break;
        case eBattleMode::Raid:
            // A raid rejoined while it runs may find a card fallen already.
            dead = mCard->IsDead();
            if (type == eBATTLE_CARD_TYPE::Self) ShowPlayerName("BattlePlayerName_Self");
            if (type == eBATTLE_CARD_TYPE::RaidFriend || type == eBATTLE_CARD_TYPE::RaidSupporter)
                ShowPlayerName("BattlePlayerName_Friend");
            if (type == eBATTLE_CARD_TYPE::RaidBoss && !battle.SpecificCardEffect.empty())
                start_idle(battle.SpecificCardEffect);
            break;
        default: break;
    }
    // Runs after the battle's own effect, so the stored name ends up as that of the card's effect
    // when both start. The battle's effect is halted by its id alone and does not need the name.
    if (!mCard->IsDead() && !mCard->m_CardEffectID.empty()) start_idle(mCard->m_CardEffectID);

    // An event monster plays its entrance even when the caller asks for no effect; only being dead
    // skips it.
    if (dead || (type != eBATTLE_CARD_TYPE::MonsterEvent && !playEffect)) {
        m_CardMiddleRoot->SetAlpha(1);
        SetGaugesShown(true);
        if (dead) SetCardDeadFX();
    } else {
        // The bars come in with the picture, rather than stand alone where the card is still to come.
        SetGaugesShown(false);
        // A late type with index 2 waits 2 * 0.15 + 0.4 = 0.7 seconds. The waiter is then asked
        // for 0.7 + 0.5 + 0.2 = 1.4 seconds, which covers the delay, the effect's lead and the
        // fade.
        const float delay = mCard->m_Index * kEnterStagger + (EntersLate(type) ? kSupportEnterDelay : 0);
        if (wait) wait->AddWaitTime(delay + kEnterFadeLead + kEnterFade);
        mEnterRoutine = StartRoutine(EnterRoutine(delay), "EnterRoutine");
    }
    if (wait) wait->AddWaitTime(kMonitorUpdateTime);
    // The last and the current hit points start out equal, so the amount a card arrives with does
    // not look like a gain or a loss.
    mLastHPMonitorValue = mCurrHPMonitorValue = mCard->m_HP();
    mLastHPMaxMonitorValue = mCard->HPMax();
    mLastShieldMonitorValue = mCard->Shield();
    if (mMonitor) mMonitor->Reset();
    if (mDeck) mDeck->OnCardHPChange(this);
}

Routine UIBattle_Card::EnterRoutine(float delay) {
    const Shared<WaitEventDelegate> timer = WaitEventDelegate::POP();
    // One timer serves two waits in turn: the card's own delay, then the lead that lets the effect
    // play before the picture fades in.
    timer->AddWaitTime(delay);
    while (timer->IsWaitting()) co_await NextFrame();
    PlayCardEnterEffect();
    timer->AddWaitTime(kEnterFadeLead);
    while (timer->IsWaitting()) co_await NextFrame();
    // Given back before the fades begin, as they run by themselves; the timer must not be used
    // after this.
    WaitEventDelegate::Release(timer);
    // The caller's waiter already holds the whole entrance; it may be back in its pool by now.
    TweenAlpha::Begin(&m_CardMiddleRoot->Object(), kEnterFade, 1);
    // A raid boss's bars are left out of this fade. Begin calls SetGaugesShown for every card,
    // whatever its type.
    if (m_GaugesRoot && mCard->m_BattleCardType != eBATTLE_CARD_TYPE::RaidBoss)
        TweenAlpha::Begin(&m_GaugesRoot->Object(), kEnterFade, 1);
}

void UIBattle_Card::PlayCardEnterEffect() {
    using T = eBATTLE_CARD_TYPE;
    const T type = mCard->m_BattleCardType;
    // Not the same list as in EntersLate: an event monster comes late but has the ordinary effect.
    const bool support = type == T::SupportFriend || type == T::SupportGM || type == T::SupportMercenary ||
                         type == T::SupportGuildFriend;
    FxParticleCamera::Instance().PlayEffectEmitterClone(support ? "UI_CardEnterB" : "UI_CardEnterA", "Act",
                                                        CardEffectScale(), false, EffectTarget(), false);
}

void UIBattle_Card::Begin(const Shared<WaitEventDelegate>& /*wait*/) {
    // Sets the end state outright, whether the card came in with an entrance or without.
    m_CardMiddleRoot->SetAlpha(1);
    SetGaugesShown(true);
    if (mDeck) mDeck->OnCardHPChange(this);
    mHPMonitorCheck = true;
    // The listener gets one call with the current values, so it need not wait for the first
    // change.
    if (mOnHPChangeCallback)
        mOnHPChangeCallback(mCurrHPMonitorValue, mCurrHPMaxMonitorValue, mCurrShieldMonitorValue, mMarkHPPercent);
}

void UIBattle_Card::Respawn(const Shared<WaitEventDelegate>& wait, bool playEffect) {
    // Only the path with the effect uses the waiter; without it the picture simply appears.
    if (playEffect)
        SetResurrection(wait);
    else
        m_CardMiddleRoot->SetAlpha(1);
    SetGaugesShown(true);
    // Reads hit points and shield from the card, so the card must have its new values before this
    // is called.
    SetHpMonitor(mCard->m_HP(), mCard->Shield(), false, 0, false);
    if (mDeck) mDeck->OnCardHPChange(this);
}

void UIBattle_Card::SetFrontPosition(Ref<SceneObject> front_position, bool pos_right, bool is_single) {
    // The selection and target tweens are switched off before the card leaves its place, so that
    // they do not run along with the move.
    if (mCachedTweenForSelected) mCachedTweenForSelected->SetEnabled(false);
    if (mCachedTweenForSetTarget) mCachedTweenForSetTarget->SetEnabled(false);
    if (front_position) mMoveTweenPosition = front_position->Position();
    // The large view stores the same target, so that both views head for one place.
    if (m_CardLarge) m_CardLarge->SetFrontPosition(front_position, pos_right, is_single);
}

void UIBattle_Card::SetDeckPosition(Vector3 deck_position) {
    mMoveTweenPosition = deck_position;
    if (m_CardLarge) m_CardLarge->SetDeckPosition(deck_position);
}

void UIBattle_Card::PlayMove(const std::string& anim, const Shared<WaitEventDelegate>& wait, Action finished) {
    if (!m_Tween) {
        // With no tween the closing step still runs, at once and inside this call, so MoveToDeck
        // can bring the effects back. The waiter is left alone.
        if (finished) finished();
        return;
    }
    // The view tilts only while it moves.
    if (mTilt) mTilt->SetEnabled(true);
    m_Tween->PlayMoveTo(anim, mMoveTweenPosition,
                        Bind(this,
                             [this, finished = std::move(finished)] {
                                 // The tilt goes off before the caller's own closing step.
                                 if (mTilt) mTilt->SetEnabled(false);
                                 if (finished) finished();
                             }),
                        wait ? wait->GetCallback() : Action());
}

void UIBattle_Card::MoveToBattle(const Shared<WaitEventDelegate>& wait) {
    FxParticleCamera& fx = FxParticleCamera::Instance();
    const Battle& battle = mCard->GetBattle();
    // The idle effects are tied to the card's place on the board, so they are halted before it
    // leaves. MoveToDeck starts them again once the card is back.
    if (mCard->m_BattleCardType == eBATTLE_CARD_TYPE::RaidBoss && !battle.SpecificCardEffect.empty())
        fx.HaltEffect(battle.SpecificCardEffect);
    if (!mCard->m_CardEffectID.empty() && !mCardEffectEmitterName.empty())
        fx.HaltEffect(mCard->m_CardEffectID, mCardEffectEmitterName);
    // Switches as the move begins, not when it ends: a card that dies on its way to the front is
    // already treated as large.
    mCardIsLarge = true;
    for (const Ref<UIBattle_Buff>& icon : mUIBuffList) icon->StopEffect();
    PlayMove("move_battle", wait, {});
    if (m_CardLarge) m_CardLarge->MoveToBattle(wait);
}

void UIBattle_Card::MoveToDeck(const Shared<WaitEventDelegate>& wait) {
    // Likewise switched at the start, so a death on the way back plays on the middle picture.
    mCardIsLarge = false;
    PlayMove("move_deck", wait, Bind(this, [this] {
                 PlayBuffEffects();
                 // The card may have died or gone by the time the move ends. Its buff effects have
                 // been played by then, but the idle effects stay off.
                 if (!mCard || mCard->IsDead()) return;
                 FxParticleCamera& fx = FxParticleCamera::Instance();
                 const Battle& battle = mCard->GetBattle();
                 if (mCard->m_BattleCardType == eBATTLE_CARD_TYPE::RaidBoss && !battle.SpecificCardEffect.empty())
                     fx.PlayEffectEmitterClone(battle.SpecificCardEffect, "Idle", CardEffectScale(), false,
                                               EffectTarget(), true);
                 if (!mCard->m_CardEffectID.empty())
                     fx.PlayEffectEmitterClone(mCard->m_CardEffectID, "Idle", CardEffectScale(), false, EffectTarget(),
                                               true);
             }));
    if (m_CardLarge) m_CardLarge->MoveToDeck(wait);
}

void UIBattle_Card::SetDead(const Shared<WaitEventDelegate>& wait, eBattleAllDeadType dead_type) {
    const Battle& battle = mCard->GetBattle();
    if (battle.WithServerSide()) {
        mCard->ResetActiveTime();
        mCard->ClearFunctionValue();
    }
    if (m_CardLarge) m_CardLarge->SetDead(wait, mCardIsLarge);
    // The member list is emptied first, so the finished handler cannot disturb this loop.
    for (const Ref<UIBattle_Buff>& icon : std::exchange(mUIBuffList, {}))
        icon->RemoveImmediate(Bind(this, &UIBattle_Card::OnRemoveBuffFinished));
    UIBuffEffectClearAll();
    UIBuffChanged = true;

    ActiveSkillCasting(nullptr, true, nullptr);
    if (mPageBattle) mPageBattle->OnDead(*mCard);
    SetSelected(false);
    PlayActivation(false);
    SetTarget(false);
    UpdateActiveTimeGauge(true);
    // A card that is dead from the outset makes no sound.
    if (dead_type != eBattleAllDeadType::DieWhenBegin)
        SoundManager::Instance().PlayOneShot(PAGE_Battle::eSound::UI_CardDead);

    SetDeadFromBattle(true);

    FxParticleCamera& fx = FxParticleCamera::Instance();
    // Both the card's type and the mode must match; a boss outside the raid modes gets the
    // ordinary burning effect.
    const bool raid_boss = mCard->m_BattleCardType == eBATTLE_CARD_TYPE::RaidBoss && IsRaid(battle.BattleMode());
    const Ref<UI_CardLarge> large = LargePicture();
    // At the front the large picture greys over time and holds the waiter. The middle one turns
    // grey at once, so that it is right when it is next seen, and the board effects below are
    // skipped.
    if (mCardIsLarge) {
        mCardShaderGrayScaleFXLarge = GreyOut(large, true, CARD_DEAD_FX_DURATION, wait);
        DissolvePicture(large);
        mCardShaderGrayScaleFX = GreyOut(mCardMiddle, true, 0, nullptr);
        fx.PlayEffectEmitterClone(raid_boss ? "UI_RaidBossDie_Large" : "UI_CardBurning_Large", "Act", 1, false,
                                  m_CardLarge ? Ref<SceneObject>(&m_CardLarge->Object()) : EffectTarget(), false);
        return;
    }
    mCardShaderGrayScaleFXLarge = GreyOut(large, true, 0, nullptr);
    // A quiet death has no dissolve, no timed greying and no burning effect on the board.
    const bool quiet = dead_type == eBattleAllDeadType::DieWhenBegin || dead_type == eBattleAllDeadType::ForChangePhase;
    if (!quiet) {
        DissolvePicture(mCardMiddle);
        // The battle waits for the greying only when finishing actions are queued or a deck is
        // wholly dead. Otherwise the effect plays on while the battle continues.
        const bool hold = wait && (!mFinishCardActionList.IsEmpty() || battle.HasAllDeadDeck());
        mCardShaderGrayScaleFX = GreyOut(mCardMiddle, true, CARD_DEAD_FX_DURATION, hold ? wait : nullptr);
    }
    if (!mCard->m_CardEffectID.empty() && !mCardEffectEmitterName.empty())
        fx.HaltEffect(mCard->m_CardEffectID, mCardEffectEmitterName);
    // Stands after the halt above, because a quiet death must still stop the card's idle effect.
    if (quiet) return;
    if (raid_boss) {
        if (!battle.SpecificCardEffect.empty()) fx.HaltEffect(battle.SpecificCardEffect);
        fx.PlayEffectEmitterClone("UI_RaidBossDie", "Act", CardEffectScale(), false, EffectTarget(), false);
    } else {
        fx.PlayEffectEmitterClone("UI_CardBurning", "Act", CardEffectScale(), false, EffectTarget(), false);
    }
}

// Gives the end state of a death without playing it. No dissolve runs here that would call the
// finished handler, so it is called directly to remove the coloured copies.
void UIBattle_Card::SetCardDeadFX() {
    SetDeadFromBattle(true);
    mCardShaderGrayScaleFX = GreyOut(mCardMiddle, true, 0, nullptr);
    OnCardDeadDestroyFXFinished();
}

void UIBattle_Card::SetResurrection(const Shared<WaitEventDelegate>& wait) {
    UpdateActiveTimeGauge(false);
    if (mPageBattle) mPageBattle->OnResurrection(*mCard);
    SetDeadFromBattle(false);
    // The card already counts as alive at this point, so a missing burn shader costs only the
    // effect; the waiter is not touched.
    if (!WidgetShader::FindShader(shaders::kBurn)) return;

    const Ref<UI_CardLarge> large = LargePicture();
    // Mirrors SetDead: the picture in view changes over time, the other at once.
    if (mCardIsLarge) {
        mCardShaderGrayScaleFXLarge = GreyOut(large, false, CARD_DEAD_FX_DURATION, wait);
        BurnPicture(large);
        mCardShaderGrayScaleFX = GreyOut(mCardMiddle, false, 0, nullptr);
    } else {
        mCardShaderGrayScaleFXLarge = GreyOut(large, false, 0, nullptr);
        BurnPicture(mCardMiddle);
        mCardShaderGrayScaleFX = GreyOut(mCardMiddle, false, CARD_RESURRECTION_FX_DURATION, wait);
    }
}

// Asking fills the large view if it was still empty. A death or revival on the board therefore
// makes the large picture too, so that it carries the right state when the card comes forward.
Ref<UI_CardLarge> UIBattle_Card::LargePicture() const {
    return m_CardLarge ? m_CardLarge->CardLarge() : nullptr;
}

void UIBattle_Card::SetDeadFromBattle(bool dead) {
    // Recorded even when neither picture exists, since either of them may be missing.
    mShownDead = dead;
    if (const Ref<UI_CardLarge> large = LargePicture()) large->SetDeadFromBattle(dead);
    if (mCardMiddle) mCardMiddle->SetDeadFromBattle(dead);
}

Ref<TweenShader> UIBattle_Card::GreyOut(const Ref<UI_CardFramed>& picture, bool grey, float duration,
                                        const Shared<WaitEventDelegate>& wait) {
    const Shared<Shader> shader = WidgetShader::FindShader(shaders::kGrayscale);
    // Returns before the waiter is used, so a missing picture or shader does not hold the battle
    // up. Callers may store the null.
    if (!picture || !shader) return nullptr;
    const Ref<TweenShader> tween = TweenShader::Begin(CARD_SHADER_GRAYSCALE_FX_GID, &picture->Object(),
                                                      picture->GetFXWidgets(false), duration, shader, !grey, true);
    // Greying runs the amount from 0 to 1, and bringing the colour back runs it from 1 to 0.
    tween->AddProperty("_Amount", TweenShader::ePropertyType::Float, grey ? 0.f : 1.f, grey ? 1.f : 0.f);
    if (wait) tween->on_finished_once += wait->GetCallback();
    // At once means in the frame that asks for it, such as a fallen card's first frame on a board rejoined.
    if (duration <= 0) tween->FinishIfInstant();
    return tween;
}

// Starts an effect on the picture's separate copy of the card image and returns null if any piece
// is missing. The tween comes back without shader properties, so each caller has to add its own.
Ref<TweenShader> UIBattle_Card::PlayPictureFX(const Ref<UI_CardFramed>& picture, const char* shader_name,
                                              float duration) {
    const Shared<Shader> shader = WidgetShader::FindShader(shader_name);
    if (!picture || !picture->m_CardImageForFX || !shader) return nullptr;
    // The returned widgets are not used here; the call comes before the copy's texture is fetched,
    // and that order should be kept.
    picture->GetFXWidgets(true);
    const Ref<UIWidget> image = picture->m_CardImageForFX->GetUITexture();
    if (!image) return nullptr;
    const Ref<TweenShader> tween =
        TweenShader::Begin(CARD_SHADER_FX_GID, &image->Object(), image, duration, shader, true, true);
    // When the effect ends the copy is taken away, which uncovers the picture below.
    tween->on_finished_once += Bind(this, &UIBattle_Card::OnCardDeadDestroyFXFinished);
    return tween;
}

// The coloured copy burns away and leaves the grey picture under it.
void UIBattle_Card::DissolvePicture(const Ref<UI_CardFramed>& picture) {
    const Ref<TweenShader> tween = PlayPictureFX(picture, shaders::kDissolve, CARD_DEAD_FX_DURATION);
    if (!tween) return;
    using Type = TweenShader::ePropertyType;
    tween->AddProperty("_Alpha", Type::StaticFloat, 0.f, 1.f);
    tween->AddProperty("_Distortion", Type::Float, 0.f, 1.f);
    // A random starting size makes each dissolve look different; the lower bound of 0.001 keeps it
    // above zero.
    tween->AddProperty("_Size", Type::StaticFloat, EngineRandom::Range(0.001f, 1.f), 0.f);
}

void UIBattle_Card::BurnPicture(const Ref<UI_CardFramed>& picture) {
    const Ref<TweenShader> tween = PlayPictureFX(picture, shaders::kBurn, CARD_RESURRECTION_FX_DURATION);
    if (!tween) return;
    using Type = TweenShader::ePropertyType;
    tween->AddProperty("_Alpha", Type::StaticFloat, 0.f, 1.f);
    tween->AddProperty("_Distortion", Type::Float, 0.f, 10.f, 0.f);
}

// Clears the copy on both pictures, whichever one played, so it serves the dissolve, the burn and
// the direct call from SetCardDeadFX.
void UIBattle_Card::OnCardDeadDestroyFXFinished() {
    if (mCardMiddle && mCardMiddle->m_CardImageForFX) mCardMiddle->m_CardImageForFX->UnSet();
    const Ref<UI_CardLarge> large = LargePicture();
    if (large && large->m_CardImageForFX) large->m_CardImageForFX->UnSet();
}

void UIBattle_Card::ClearShaderFX() {
    // Loops over pointers to the two fields, so that each can be cleared and then set to null in
    // place. Dissolve and burn tweens are not kept in fields and are not touched here.
    for (Ref<TweenShader>* tween : {&mCardShaderGrayScaleFX, &mCardShaderGrayScaleFXLarge}) {
        if (*tween) (*tween)->Clear();
        *tween = nullptr;
    }
}

void UIBattle_Card::DestroyCard(const Shared<WaitEventDelegate>& wait, eBattleMode /*mode*/) {
    // The listeners are dropped first, so they hear nothing more from a card that is on its way
    // out.
    mOnHPChangeCallback = {};
    mOnHPEffetCallback = {};
    mOnActiveTimeChangeCallback = {};
    mOnActiveTimeActiveCallback = {};
    // An open information panel must not go on showing a card that is being removed.
    if (mPageBattle && mPageBattle->BattleUI()) mPageBattle->BattleUI()->HideBattleCardInfoIfThis(this);
    if (mTilt) mTilt->SetEnabled(false);
    if (wait) wait->AddWaitTime(0.5f);
    TweenAlpha::Begin(&Object(), 0.5f, 0.001f);
    // The effect reports its own length, and the waiter is asked for that plus 0.2 seconds: 1.2
    // for an effect of one second.
    const float duration = FxParticleCamera::Instance().PlayEffectEmitterClone(
        "UI_CardDestroy", "Hit", CardEffectScale(), false, EffectTarget(), false);
    if (wait) wait->AddWaitTime(duration + 0.2f);
}

void UIBattle_Card::ClearAll(const Shared<WaitEventDelegate>& wait) {
    // Unlike SetDead, this uses the icons' ordinary removal and passes them the waiter.
    for (const Ref<UIBattle_Buff>& icon : std::exchange(mUIBuffList, {}))
        icon->Remove(eBuffRemoveType::None, wait, Bind(this, &UIBattle_Card::OnRemoveBuffFinished), false);
    UIBuffEffectClearAll();
    UIBuffChanged = true;
    if (m_CardLarge) m_CardLarge->ClearBuff();
    ActiveSkillCasting(nullptr, true, nullptr);
    SetSelected(false);
    PlayActivation(false);
    SetTarget(false);
}

// The bars go with the picture: they would otherwise stand alone on the board while the result opens.
void UIBattle_Card::HideAll(bool hide, bool also_large) {
    m_CardMiddleRoot->SetAlpha(hide ? 0 : 1);
    SetGaugesShown(!hide);
    // The large view is touched only while the card is at the front. Otherwise showing everything
    // again would also bring up the large view of a card that stands on the board.
    if (also_large && mCardIsLarge && m_CardLarge) m_CardLarge->SetHidden(hide);
}

void UIBattle_Card::ReleaseAll() {
    m_CardMiddleRoot->SetAlpha(0);
    SetGaugesShown(false);
    // Clears the grey tweens of both pictures, so the view holds none once it is released.
    ClearShaderFX();
}

}  // namespace zqd
