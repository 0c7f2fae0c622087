#pragma once

#include "base/routine.h"
#include "engine/scene/component.h"
#include "net/packets/fwd.h"
#include "tables/world_map_icon_info.h"

namespace zqd {

class LocalizeText;
class UIIcon;
class UIMainUnlockTemplate;
class UISprite;
class UIWidget;
class UIWorldDungeonMapRewardIcon;
enum class eACHIEVE_GROUP_TYPE : int32_t;
struct AchievementStepInfo;
struct G2C_AchievementTakeRewardAck;

// A dungeon of the first world's map: its picture and name plate, open, locked, waiting for its opening time or
// hidden, and the reward badge of its achievement. The return harbour (900) has no name and is always open.
class PWDM_DungeonIcon : public Component {
    ZQD_COMPONENT(PWDM_DungeonIcon, Component);

public:
    static constexpr const char* kReturnDungeonID = "Vidodu";

    void Setup(const Shared<WorldMapIconInfo::StageData>& icon_info, int dungeon_idn, float map_scale);
    void SetPlayableDungeon(bool bSet, bool is_name_tweenalpha, float alpha_time,
                            const Shared<CS_PageMainContentOpenData>& open_data);
    void HideDungeon();
    void SetupRewardIcon(eACHIEVE_GROUP_TYPE type, const Shared<AchievementStepInfo>& info, bool isComplete);
    void UnInitRewardIcon();
    void UnInit();
    void OnDungeonClicked();
    void OnRewardIconClicked();
    // Gives the plates their size on the screen inside the layer that the map's scale enlarges, at their own places.
    void FitToMapScale(float map_scale);
    // Keeps the name plate and the badge's caption whole between the view's sides, given in the world's x, while the
    // dungeon's picture or the badge shows in the view: each slides along a side, no further than it still reaches
    // over what it names, and stands at its own place again once there is room.
    void KeepWordsInView(float left, float right);

    int DungeonIDN() const { return mDungeonIDN; }
    int StageIDX() const { return mStageIDX; }
    bool DungeonEnabled() const { return mDungeonEnabled; }
    bool IsRewardComplete() const { return mIsComplate; }
    eACHIEVE_GROUP_TYPE RewardGroup() const { return achieve_group_type; }

    Ref<UIIcon> m_DungeonIcon;
    Ref<UISprite> m_DungeonNameFrame;
    Ref<LocalizeText> m_DungeonName;
    Ref<SceneObject> m_EffectPosition;
    Ref<SceneObject> m_Guide_DungeonIcon;
    Ref<UIWorldDungeonMapRewardIcon> m_RewardIcon;
    List<Ref<UIWidget>> m_RewardArrow;
    Ref<UIWidget> m_StarTable;
    Ref<UIWidget> m_StarRewardIcon;
    Ref<LocalizeText> m_StarRewardTitle;
    Ref<LocalizeText> m_NormalRewardTittle;
    // What holds the badge's two titles under it.
    Ref<UIWidget> m_RewardCaption;
    Ref<UIMainUnlockTemplate> m_UnlockTemplate;

private:
    void G2C_AchievementTakeRewardAckHandler(const G2C_AchievementTakeRewardAck& packet);
    Routine AppearAchievementReward(int achievement_idn, int complete_step,
                                    SharedList<Shared<CS_RewardData>> real_reward_list,
                                    Shared<CS_RewardApplyData> reward_apply_data);
    void SetNameAlpha(float alpha, bool tween, float seconds);
    void ClearRewardTitles();
    void KeepNameInView(float left, float right);
    void KeepRewardCaptionInView(float left, float right);

    int mDungeonIDN = 0;
    int mStageIDX = 0;
    // Where the plate and the waiting dungeon's plate above it stand by the table.
    Vector3 mNamePlace;
    Vector3 mUnlockPlace;
    std::string mDungeonID;
    bool mDungeonEnabled = false;
    bool mIsComplate = false;
    eACHIEVE_GROUP_TYPE achieve_group_type{};
};

}  // namespace zqd
