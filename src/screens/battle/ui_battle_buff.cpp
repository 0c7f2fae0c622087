/*
 * Runs the icon of one buff from its setup through its count-down to its removal, and drives the
 * matching effect on the card. Setup and SetupForLarge share SetupCommon, which wipes what an
 * earlier use left behind; Tick then keeps the time, and Remove or RemoveImmediate ends the use by
 * handing the icon to a callback. Effects belong to the card and are counted by effect id, so
 * several icons with the same id share one. Counting functions go through a separate buff effect
 * object instead. An icon of the large view keeps its effect id empty and leaves effects alone.
 */
#include "screens/battle/ui_battle_buff.h"

#include "base/format.h"
#include "battle/buff.h"
#include "battle/card.h"
#include "engine/particles/particle_emitter.h"
#include "engine/scene/describe.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_widget.h"
#include "engine/tween/clip_player.h"
#include "engine/tween/ui_tweens.h"
#include "screens/battle/page_battle.h"
#include "screens/battle/ui_battle_buff_effect.h"
#include "screens/battle/ui_battle_card.h"
#include "tables/function_types.h"
#include "ui/anim/fx_particle_camera.h"
#include "ui/anim/sound_manager.h"
#include "ui/anim/wait_event_delegate.h"
#include "ui/widgets/ui_disable.h"
#include "ui/widgets/ui_icon.h"
#include "ui/widgets/ui_sprite_multi.h"

namespace zqd {

ZQD_DESCRIBE(UIBattle_Buff) {
    ZQD_FIELDS(m_Frame, m_BuffIcon, m_BuffTimeText);
    ZQD_OPTIONAL_FIELDS(m_Disable);
}

namespace {

constexpr float kFrameFade = 0.2f;
const std::string kDefenseEffect = "UI_CardDefense";

}  // namespace

// Later rules override earlier ones. A marker state gives an empty id, even for a counting
// function, because its test comes before the counting one; an empty id means that the icon has no
// effect.
std::string UIBattle_Buff::EffectIdOf(eFUNCTION_TYPE func, eCardActionDamageFlag damage_flag) {
    const eCARD_STATE_TYPE state = FunctionTypes::GetStateType(func);
    std::string id = state != eCARD_STATE_TYPE::None ? Format("BF_{0}", state) : std::string();
    if (func == eFUNCTION_TYPE::BlockRate && HasAnyFlag(damage_flag, eCardActionDamageFlag::DefenseBuff))
        id = kDefenseEffect;
    if (FunctionTypes::IsMarkerState(state)) return {};
    if (FunctionTypes::IsCountBuffFunction(func)) id = Format("BF_{0}", func);
    return id;
}

void UIBattle_Buff::SetupCommon(Ref<UIBattle_Card> card, int buff_id, eFUNCTION_TYPE func, eSKILL_BUFF_TYPE buff_type,
                                float duration, float remain, float process_value, int64_t sort_idx) {
    Object().SetActive(true);
    if (const Ref<UIWidget> widget = GetComponent<UIWidget>()) widget->SetAlpha(1);
    mSortIdx = sort_idx;
    mBattleCard = std::move(card);
    // This stays null without a card, or when the card does not hold the buff; the icon then
    // counts down by itself.
    mCardBuff = mBattleCard && mBattleCard->GetCard() ? mBattleCard->GetCard()->GetBuff(buff_id) : nullptr;
    mBuffID = buff_id;
    mBuffFunctionType = func;
    mBuffType = buff_type;
    mDuration = duration;
    // The live buff knows its time best. The passed value serves when there is no buff or it
    // exists for client sync.
    mRemainDuration = mCardBuff && !mCardBuff->ForClientSync() ? mCardBuff->RemainDuration() : remain;
    mProcessValue = process_value;
    mEffectID.clear();
    mEffectEmitterName.clear();
    mEffectEmitter = nullptr;
    mBuffEffect = nullptr;
    // A removal still running from the last use would otherwise fade the frame and finish the icon
    // under its new buff.
    mRemoveRoutine.Stop();
    mRemoveRoutine = nullptr;
    // FrameIndex reads the buff type and the duration, so both must be set by now.
    m_Frame->SetActiveIndex(FrameIndex());
    if (m_BuffIcon) m_BuffIcon->SetupFunctionType(func);
    WriteTime();
    if (const Ref<ClipPlayer> anim = TimeTextAnim(); anim && mDuration > 0)
        anim->Play();
    else
        StopTimeTextAnim();
    // The effect id is still empty at this point, so this resets the icon's own look and does not
    // touch an effect shared on the card.
    SetDisable(false);
}

// The kind decides first, and the duration counts only for a buff of no kind: -100 gives frame 3,
// while 0 or 10 gives frame 0. The exact comparison relies on callers passing the constant itself.
int UIBattle_Buff::FrameIndex() const {
    if (mBuffType == eSKILL_BUFF_TYPE::DeBuff) return 2;
    if (mBuffType == eSKILL_BUFF_TYPE::Buff) return 1;
    return mDuration == kEndlessDuration ? 3 : 0;
}

void UIBattle_Buff::Setup(Ref<UIBattle_Card> card, int buff_id, eCardActionDamageFlag damage_flag, eFUNCTION_TYPE func,
                          eSKILL_BUFF_TYPE buff_type, float duration, float remain, float process_value,
                          const Shared<WaitEventDelegate>& wait, bool card_is_large, int64_t sort_idx) {
    mForLarge = false;
    SetupCommon(std::move(card), buff_id, func, buff_type, duration, remain, process_value, sort_idx);
    // The id has to follow SetupCommon, which clears it.
    mEffectID = EffectIdOf(func, damage_flag);
    // While the card is shown large, this small icon is not the one being watched, so it appears
    // at once and holds nobody up. SetupForLarge does the reverse.
    if (card_is_large) {
        FadeFrame(1, 0, {});
    } else {
        if (wait) wait->AddWaitTime(kFrameFade);
        FadeFrame(1, kFrameFade, {});
    }
    // The card must not be null for a counting function, as the buff effect is added to it
    // directly.
    if (FunctionTypes::IsCountBuffFunction(func) && !mEffectID.empty()) {
        mBuffEffect = mBattleCard->AddBuffEffect(mEffectID, false);
        // Apart from the defence effect, only buffs without a running time play their hit here: a
        // duration of 0 plays it, while 10 or the endless -100 does not.
        if (!card_is_large && mBuffEffect) mBuffEffect->PlayEffect(false, "Hit", false);
    } else if (!card_is_large && (mEffectID == kDefenseEffect || (duration <= 0 && duration != kEndlessDuration))) {
        PlayEffect(false, "Hit", false);
    }
}

// No effect id is set here, so the icon shows frame, picture and time only.
void UIBattle_Buff::SetupForLarge(Ref<UIBattle_Card> card, int buff_id, eFUNCTION_TYPE func, eSKILL_BUFF_TYPE buff_type,
                                  float duration, float remain, float process_value,
                                  const Shared<WaitEventDelegate>& wait, bool card_is_large, int64_t sort_idx) {
    mForLarge = true;
    SetupCommon(std::move(card), buff_id, func, buff_type, duration, remain, process_value, sort_idx);
    if (card_is_large) {
        if (wait) wait->AddWaitTime(kFrameFade);
        FadeFrame(1, kFrameFade, {});
    } else {
        FadeFrame(1, 0, {});
    }
}

Ref<ClipPlayer> UIBattle_Buff::TimeTextAnim() const {
    return m_BuffTimeText ? m_BuffTimeText->GetComponent<ClipPlayer>() : nullptr;
}

Ref<ClipPlayer> UIBattle_Buff::OwnAnimation() const {
    return GetComponent<ClipPlayer>();
}

void UIBattle_Buff::StopTimeTextAnim() {
    if (const Ref<ClipPlayer> anim = TimeTextAnim()) anim->Stop();
    if (m_BuffTimeText) m_BuffTimeText->SetAlpha(1);
}

void UIBattle_Buff::WriteTime() {
    if (!m_BuffTimeText) return;
    m_BuffTimeText->SetText(mDuration > 0 ? Format("{0:F0}", mRemainDuration) : std::string());
}

const std::string& UIBattle_Buff::TimeText() const {
    static const std::string none;
    return m_BuffTimeText ? m_BuffTimeText->Text() : none;
}

void UIBattle_Buff::Tick(float deltaTime, bool has_freeze) {
    // A frozen card's other buffs do not run out.
    if (has_freeze && mBuffFunctionType != eFUNCTION_TYPE::Freeze) {
        StopTimeTextAnim();
        return;
    }
    // Endless and instant buffs have no time to count, and one that has reached 0 stays there
    // until it is removed.
    if (mRemainDuration <= 0 || mDuration <= 0) return;
    if (const Ref<ClipPlayer> anim = TimeTextAnim(); anim && !anim->IsPlaying()) anim->Play();
    // A buff about to be removed is no longer followed; the icon goes on from its last value with
    // deltaTime.
    const bool linked = mCardBuff && !mCardBuff->ForClientSync() && !mCardBuff->RemoveReserved();
    mRemainDuration = linked ? mCardBuff->RemainDuration() : mRemainDuration - deltaTime;
    if (mRemainDuration <= 0) {
        StopTimeTextAnim();
        mRemainDuration = 0;
    }
    WriteTime();
}

// Returns the seconds that the started emitter takes, or 0 when nothing was started here or a buff
// effect object took over, so callers can add the result to a wait as it is.
float UIBattle_Buff::PlayEffect(bool is_process, const std::string& emitter, bool ignore_ref_check) {
    if (mForLarge || mEffectID.empty()) return 0;
    if (mBuffEffect) {
        mBuffEffect->PlayEffect(is_process, emitter, ignore_ref_check);
        return 0;
    }
    const eCARD_STATE_TYPE state = FunctionTypes::GetStateType(mBuffFunctionType);
    // Damage and heal states show their effect when they act, not when they are put on or taken
    // off.
    if (!is_process && (state == eCARD_STATE_TYPE::Damage || state == eCARD_STATE_TYPE::Heal)) return 0;
    if (is_process && FunctionTypes::IsCountBuffFunction(mBuffFunctionType)) return 0;
    if (!mBattleCard) return 0;

    const Shared<UIBattle_Card::PlayingBuffEffectReference> ref = mBattleCard->BuffEffectPlay(mEffectID);
    // Only the first icon of an id starts the effect. With two icons of the same id the second
    // finds a count of 2 and leaves, its reference still being held until its own StopEffect.
    if (ref->RefCount != 1 && !ignore_ref_check) return 0;
    // A forced play does not count as another user, so the extra reference is handed back. A count
    // raised from 1 to 2 returns to 1.
    if (ignore_ref_check && ref->RefCount > 1) ref->RemoveRef();

    FxParticleCamera& fx = FxParticleCamera::Instance();
    const bool defense = mEffectID == kDefenseEffect;
    if (!defense && mBattleCard->Page() && !mBattleCard->Page()->Effects().LoadEffectName().Contains(mEffectID))
        mBattleCard->Page()->Effects()._LoadEffect(mEffectID, PAGE_Battle::eBattleEffectType::Buff, "");
    // The defence effect plays its "Finish" emitter whatever the caller asked for.
    const std::string played = defense ? "Finish" : emitter;
    // Other emitters are played and forgotten; only "Hit" and "Finish" are recorded below so that
    // they can be halted later.
    if (played != "Hit" && played != "Finish")
        return fx.PlayEffectEmitterClone(mEffectID, played, mBattleCard->CardEffectScale(), false,
                                         mBattleCard->EffectTarget(), true);
    // The recorded emitter is halted before its record is overwritten, as nothing could reach it
    // afterwards.
    if (ref->m_EffectEmitter) ref->m_EffectEmitter->Halt();
    Ref<ParticleEmitter> looping;
    const float duration = fx.PlayEffectEmitterClone(mEffectID, played, mBattleCard->CardEffectScale(), false,
                                                     mBattleCard->EffectTarget(), true, 0, &looping);
    mEffectEmitter = looping;
    mEffectEmitterName = looping ? looping->Name() : std::string();
    // The record shared on the card lets whichever icon gives up the effect last halt the emitter,
    // even if another icon started it.
    ref->m_EffectEmitter = looping;
    ref->m_EffectEmitterName = mEffectEmitterName;
    return duration;
}

void UIBattle_Buff::StopEffect() {
    if (mForLarge || mEffectID.empty() || !mBattleCard) return;
    if (mBuffEffect) {
        mBuffEffect->StopEffect(false);
        return;
    }
    const Shared<UIBattle_Card::PlayingBuffEffectReference> ref = mBattleCard->BuffEffectStop(mEffectID);
    // Other icons may still need the effect, so the emitter is halted only when the last reference
    // has gone.
    if (!ref || ref->RefCount >= 1) return;
    if (ref->m_EffectEmitter) ref->m_EffectEmitter->Halt();
    if (mEffectEmitter) mEffectEmitter->Halt();
    ref->m_EffectEmitter = nullptr;
    mEffectEmitter = nullptr;
    mEffectEmitterName.clear();
}

void UIBattle_Buff::PlayProcessActive(const Shared<WaitEventDelegate>& /*wait*/, float value) {
    mProcessValue = value;
    // The value is stored in any case, but the small icon neither moves nor plays an effect while
    // the large view is up.
    if (mForLarge || !mBattleCard || mBattleCard->IsCardLarge()) return;
    if (const Ref<ClipPlayer> anim = OwnAnimation()) anim->Play();
    PlayEffect(true, "Hit", false);
}

void UIBattle_Buff::SetDisable(bool disable) {
    mDisable = disable;
    if (m_Disable) m_Disable->SetDisable(disable);
    if (mForLarge || mEffectID.empty() || !mBattleCard) return;
    const float darkness = disable ? PAGE_Battle::EFFECT_COLOR_DARKNESS : 0;
    if (mBuffEffect) {
        // A buff effect object darkens itself; otherwise the emitter recorded on the card is
        // darkened, which affects the icons that share it.
        mBuffEffect->SetDisable(disable);
    } else if (const auto ref = mBattleCard->GetBuffEffect(mEffectID); ref && ref->m_EffectEmitter) {
        ref->m_EffectEmitter->SetDarkness(darkness);
    }
}

void UIBattle_Buff::FadeFrame(float to, float duration, Action finished) {
    // A fade still under way is switched off first, so that it does not write the same alpha as
    // the new one.
    if (mFrameFade) mFrameFade->Enabled() ? mFrameFade->SetEnabled(false) : void();
    const Ref<UIWidget> frame = m_Frame->GetComponent<UIWidget>();
    if (duration <= 0) {
        frame->SetAlpha(to);
        mFrameFade = nullptr;
        // Without a duration the callback runs before this method returns.
        if (finished) finished();
        return;
    }
    // A fade in starts from nothing, while a fade out goes on from the present alpha.
    if (to > 0) frame->SetAlpha(0);
    mFrameFade = TweenAlpha::Begin(&m_Frame->Object(), duration, to);
    if (finished) mFrameFade->on_finished_once += std::move(finished);
}

void UIBattle_Buff::Finish(callbackFinished finished) {
    // The references are dropped before the callback, which may set the icon up again at once.
    mBattleCard = nullptr;
    mCardBuff = nullptr;
    mBuffEffect = nullptr;
    if (finished) finished(this);
}

void UIBattle_Buff::Remove(eBuffRemoveType type, const Shared<WaitEventDelegate>& wait, callbackFinished finished,
                           bool card_is_large) {
    bool effect_left = false;
    if (FunctionTypes::IsCountBuffFunction(mBuffFunctionType) && mBuffEffect) {
        if (mBuffEffect->StopEffect(false) && mBattleCard) mBattleCard->RemoveBuffEffect(mBuffEffect);
        mBuffEffect = nullptr;
        effect_left = true;
    }
    // The function goes with the id; the routine below still needs it.
    const eFUNCTION_TYPE func = mBuffFunctionType;
    // The identity goes now, although the frame may fade for a while, so a search by buff id no
    // longer finds an icon on its way out.
    mBuffID = 0;
    mBuffType = eSKILL_BUFF_TYPE::None;
    mBuffFunctionType = eFUNCTION_TYPE::None;
    StopTimeTextAnim();

    // These two end with a "Finish" effect that has to be seen before the frame fades. This needs
    // the small icon to be the visible one, and an active object to run the routine.
    if ((func == eFUNCTION_TYPE::Freeze || func == eFUNCTION_TYPE::InstantKill) && type == eBuffRemoveType::Normal &&
        !card_is_large && !mForLarge && !mEffectID.empty() && Object().ActiveInHierarchy()) {
        mRemoveRoutine = StartRoutine(RemoveWithEffect(wait, std::move(finished)), "RemoveWithEffect");
        return;
    }
    // This must come before Finish, which clears the card that StopEffect needs.
    if (!effect_left) StopEffect();
    // The icon belongs to the view not on show, so it ends without a fade, a sound or a wait.
    if (card_is_large != mForLarge) {
        Finish(std::move(finished));
        return;
    }
    if (type == eBuffRemoveType::DeleteState) {
        SoundManager::Instance().PlayOneShot(PAGE_Battle::eSound::UI_BuffDelete);
        if (const Ref<ClipPlayer> anim = OwnAnimation()) anim->Play();
    }
    if (wait) wait->AddWaitTime(kFrameFade);
    FadeFrame(0, kFrameFade, Bind(this, [this, finished] { Finish(finished); }));
}

Routine UIBattle_Buff::RemoveWithEffect(Shared<WaitEventDelegate> wait, callbackFinished finished) {
    const float duration = PlayEffect(false, "Finish", true);
    // Gives up the reference held since the effect began; the forced play above has not added one.
    StopEffect();
    if (wait) wait->AddWaitTime(duration);
    // The caller's waiter may be held by other things as well, so the routine times the effect
    // with one of its own and starts the fade as soon as that has run out.
    const Shared<WaitEventDelegate> own = WaitEventDelegate::POP();
    own->AddWaitTime(duration);
    while (own->IsWaitting()) co_await NextFrame();
    WaitEventDelegate::Release(own);
    if (wait) wait->AddWaitTime(kFrameFade);
    FadeFrame(0, kFrameFade, Bind(this, [this, finished] { Finish(finished); }));
}

// Ends the icon within this call, with no fade, sound or wait. The order still matters: the effect
// is stopped while the card is known, and the callback comes last.
void UIBattle_Buff::RemoveImmediate(callbackFinished finished) {
    if (FunctionTypes::IsCountBuffFunction(mBuffFunctionType) && mBuffEffect) {
        if (mBuffEffect->StopEffect(false) && mBattleCard) mBattleCard->RemoveBuffEffect(mBuffEffect);
        mBuffEffect = nullptr;
    }
    mBuffID = 0;
    mBuffType = eSKILL_BUFF_TYPE::None;
    mBuffFunctionType = eFUNCTION_TYPE::None;
    StopTimeTextAnim();
    StopEffect();
    Finish(std::move(finished));
}

}  // namespace zqd
