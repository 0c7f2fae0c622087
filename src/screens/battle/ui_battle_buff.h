#pragma once

#include <cstdint>
#include <string>

#include "base/delegate.h"
#include "base/routine.h"
#include "base/shared.h"
#include "battle/battle_types.h"
#include "engine/scene/component.h"
#include "net/packets/battle_enums.h"

namespace zqd {

class Buff;
class ClipPlayer;
class ParticleEmitter;
class TweenAlpha;
class UIBattle_BuffEffect;
class UIBattle_Card;
class UIDisable;
class UILabel;
class UISpriteMulti;
class UIIcon;
class WaitEventDelegate;

// The icon of one buff on a battle card, with its count-down. Icons of the small card may drive the buff's effect
// on the card; those of the large view never do.
class UIBattle_Buff : public Component {
    ZQD_COMPONENT(UIBattle_Buff, Component);

public:
    using callbackFinished = Delegate<void(Ref<UIBattle_Buff>)>;

    // The frame of a buff of no kind that has no time limit.
    static constexpr float kEndlessDuration = -100;

    void Setup(Ref<UIBattle_Card> card, int buff_id, eCardActionDamageFlag damage_flag, eFUNCTION_TYPE func,
               eSKILL_BUFF_TYPE buff_type, float duration, float remain, float process_value,
               const Shared<WaitEventDelegate>& wait, bool card_is_large, int64_t sort_idx);
    void SetupForLarge(Ref<UIBattle_Card> card, int buff_id, eFUNCTION_TYPE func, eSKILL_BUFF_TYPE buff_type,
                       float duration, float remain, float process_value, const Shared<WaitEventDelegate>& wait,
                       bool card_is_large, int64_t sort_idx);
    void Tick(float deltaTime, bool has_freeze);
    float PlayEffect(bool is_process, const std::string& emitter, bool ignore_ref_check);
    void StopEffect();
    void PlayProcessActive(const Shared<WaitEventDelegate>& wait, float value);
    void SetDisable(bool disable);
    bool IsDisable() const { return mDisable; }
    void Remove(eBuffRemoveType type, const Shared<WaitEventDelegate>& wait, callbackFinished finished,
                bool card_is_large);
    void RemoveImmediate(callbackFinished finished);

    int BuffID() const { return mBuffID; }
    eFUNCTION_TYPE BuffFunctionType() const { return mBuffFunctionType; }
    eSKILL_BUFF_TYPE BuffType() const { return mBuffType; }
    float Duration() const { return mDuration; }
    float RemainDuration() const { return mRemainDuration; }
    float ProcessValue() const { return mProcessValue; }
    const Ref<UIBattle_Card>& BattleCard() const { return mBattleCard; }
    int64_t SortIdx() const { return mSortIdx; }
    const std::string& EffectID() const { return mEffectID; }
    const std::string& TimeText() const;
    int FrameIndex() const;

    // The effect of a buff: its state's, the defence's, or a counting function's.
    static std::string EffectIdOf(eFUNCTION_TYPE func, eCardActionDamageFlag damage_flag);

    Ref<UISpriteMulti> m_Frame;
    Ref<UIIcon> m_BuffIcon;
    Ref<UILabel> m_BuffTimeText;
    Ref<UIDisable> m_Disable;

private:
    void SetupCommon(Ref<UIBattle_Card> card, int buff_id, eFUNCTION_TYPE func, eSKILL_BUFF_TYPE buff_type,
                     float duration, float remain, float process_value, int64_t sort_idx);
    void WriteTime();
    // The pulse of the seconds and the icon's own animation; a template may have neither.
    Ref<ClipPlayer> TimeTextAnim() const;
    Ref<ClipPlayer> OwnAnimation() const;
    void StopTimeTextAnim();
    void FadeFrame(float to, float duration, Action finished);
    void Finish(callbackFinished finished);
    Routine RemoveWithEffect(Shared<WaitEventDelegate> wait, callbackFinished finished);

    int mBuffID = 0;
    eFUNCTION_TYPE mBuffFunctionType = eFUNCTION_TYPE::None;
    eSKILL_BUFF_TYPE mBuffType = eSKILL_BUFF_TYPE::None;
    float mDuration = 0;
    float mRemainDuration = 0;
    float mProcessValue = 0;
    bool mForLarge = false;
    bool mDisable = false;
    Ref<UIBattle_Card> mBattleCard;
    std::string mEffectID;
    std::string mEffectEmitterName;
    Ref<ParticleEmitter> mEffectEmitter;
    Ref<UIBattle_BuffEffect> mBuffEffect;
    Shared<Buff> mCardBuff;
    int64_t mSortIdx = 0;
    Ref<TweenAlpha> mFrameFade;
    Routine mRemoveRoutine;
};

}  // namespace zqd
