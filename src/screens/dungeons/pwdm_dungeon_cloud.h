#pragma once

#include "engine/scene/component.h"
#include "engine/tween/tween.h"
#include "tables/world_map_icon_info.h"

namespace zqd {

class UIIcon;

// A cloud of the first world's map with its shadow below, drifting to and fro; every leg draws a new delay, length
// and duration.
class PWDM_DungeonCloud : public Component {
    ZQD_COMPONENT(PWDM_DungeonCloud, Component);

public:
    void Setup(const Shared<WorldMapIconInfo::StageData>& icon_info, int dungeon_idn);
    void PlayAnim();
    void OnAnimFinished();

    bool AnimRewind() const { return mAnimRewind; }
    // The end that the running leg takes the cloud to.
    float CloudTargetX() const { return mCloudTargetX; }

    Ref<UIIcon> m_CloudIcon;
    Ref<UIIcon> m_CloudShadowIcon;

private:
    Shared<WorldMapIconInfo::StageData> mIconInfo;
    bool mAnimRewind = false;
    std::optional<Tween> mCloudTween;
    std::optional<Tween> mShadowTween;
    float mCloudTargetX = 0;
    float mShadowTargetX = 0;
};

}  // namespace zqd
