#pragma once

#include <utility>

#include "base/routine.h"
#include "base/shared_list.h"
#include "base/vector.h"
#include "engine/scene/component.h"
#include "net/packets/fwd.h"

namespace zqd {

class AchievementInfo;
class LocalizeText;
class PWDM_ZuriredirAchieveReward;
class UILabel;
class UIProgressBar;
class UIWidget;
class WorldMapIconInfo;
enum class eACHIEVE_GROUP_TYPE : int32_t;
struct G2C_AchievementTakeRewardAck;

// A second-world dungeon's name on the map, with the stars earned in it and the steps of its star achievement. It
// steps aside while the stage panel shows one of its stages.
class PWDM_ZuriredirDungeonInfo : public Component {
    ZQD_COMPONENT(PWDM_ZuriredirDungeonInfo, Component);

public:
    void Init(const Shared<WorldMapIconInfo>& icon_info, float map_scale);
    void InitAchieve(const Shared<AchievementInfo>& info);
    // Its place is the table's, in the map picture's pixels, at the scale that the map is drawn with.
    void PlaceOnMap(float map_scale);
    void SetShow(bool show);
    void MoveToPosition(bool is_reset, float pos_x);
    // Keeps the whole group between the view's sides, given in the world's x, while some of the dungeon's stages,
    // which reach from `stages.first` to `stages.second`, show in the view: it slides along a side, no further than it
    // still reaches over them, and stands at its own place again once there is room.
    void KeepInView(float left, float right, std::pair<float, float> stages);
    void RefreshAchievement();
    void TakeAchievement(eACHIEVE_GROUP_TYPE group);
    void UnInit();

    int DungeonIDN() const { return mDungeonIDN; }

    Ref<UIWidget> m_Root;
    Ref<LocalizeText> m_Title;
    Ref<UIWidget> m_AchieveRoot;
    Ref<UIProgressBar> m_AchieveProgress;
    Ref<UIWidget> m_TotalStarTable;
    Ref<UILabel> m_TotalStarCount;
    Ref<SceneObject> m_AchieveGrid;
    Ref<PWDM_ZuriredirAchieveReward> m_AchieveRewardSrc;

private:
    void G2C_AchievementTakeRewardAckHandler(const G2C_AchievementTakeRewardAck& packet);
    Routine AppearReward(SharedList<Shared<CS_RewardData>> real_reward_list, Shared<CS_RewardApplyData> reward_data);

    int mDungeonIDN = 0;
    Shared<AchievementInfo> mAchievementData;
    Vector2 mMapPlace;
    Vector3 mInitPosition;
    // Where the group's object stands when it needs no slide to stay in the view.
    Vector3 mSlideHome;
    List<Ref<PWDM_ZuriredirAchieveReward>> mAchieveRewardList;
};

}  // namespace zqd
