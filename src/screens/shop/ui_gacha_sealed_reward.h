#pragma once

#include "base/routine.h"
#include "base/shared.h"
#include "engine/scene/component.h"
#include "net/packets/fwd.h"

namespace zqd {

class GameTweenContainer;

// One drawn reward of a gacha reveal, laid face down. The reveal flies or drops it in with its animation
// "GachaAppear10", lets touches open it, and asks whether all are open.
class UIGachaSealedReward : public Component {
    ZQD_COMPONENT(UIGachaSealedReward, Component);

public:
    static constexpr char APPEAR_ANIMATION[] = "GachaAppear10";

    bool IsSeal() const { return mIsSeal; }
    virtual void SetSeal(bool sealed, bool play) { mIsSeal = sealed && play; }
    void SetSealClickEnable(bool on) { mIsSealReleaseEnable = on; }
    virtual void PlaySealBackEffect() {}
    virtual void UnInit() {}
    const Shared<CS_GachaProductReward>& Product() const { return mGachaProductData; }
    // How often the release has begun; once at most.
    int ReleaseCount() const { return mReleaseCount; }

    // Plays the appearance towards the widget's own place; `arrived` runs at its end.
    void Appear(Action arrived);

    Ref<GameTweenContainer> m_Tween;

protected:
    // Starts the opening, which runs once.
    void Release(Routine routine);
    // The emitter "Idle_N" of a back or reveal effect; empty for 0.
    static std::string IdleEmitter(int value);

    Shared<CS_GachaProductReward> mGachaProductData;
    bool mIsSeal = false;
    bool mIsSealReleaseEnable = true;
    int mSpecialFrameValue = 1;
    std::string mBackEffectID;
    std::string mBackEffectEmitterName;

private:
    int mReleaseCount = 0;
};

}  // namespace zqd
