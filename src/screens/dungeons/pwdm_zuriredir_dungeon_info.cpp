/*
 * Places a dungeon's name group on the map and runs its star achievement, from the list of steps
 * to the taking of a reward. Two movements are kept on separate objects: the root springs between
 * its map place and a spot beside the stage panel, while the component's own object slides to stay
 * in view. Init records the resting place of both, so it has to come before the other calls. A
 * taken reward goes from request to reply to a routine that plays the effect, frees the input and
 * redraws the steps.
 */
#include "screens/dungeons/pwdm_zuriredir_dungeon_info.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "base/format.h"
#include "client/network.h"
#include "engine/scene/describe.h"
#include "engine/toolkit/controls/springs.h"
#include "engine/toolkit/controls/ui_progress_bar.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_widget.h"
#include "engine/tween/ui_tweens.h"
#include "net/packets/dungeon.h"
#include "net/packets/mission.h"
#include "player/player_achieve_data.h"
#include "player/player_data.h"
#include "player/player_dungeon_data.h"
#include "screens/dungeons/map_side_slide.h"
#include "screens/dungeons/pwdm_zuriredir_achieve_reward.h"
#include "shell/game_main.h"
#include "system/localize_text.h"
#include "tables/achievement_info.h"
#include "tables/dungeon_info.h"
#include "tables/world_map_icon_info.h"

namespace zqd {

ZQD_DESCRIBE(PWDM_ZuriredirDungeonInfo) {
    ZQD_FIELDS(m_Root, m_Title, m_AchieveRoot, m_AchieveProgress, m_TotalStarTable, m_TotalStarCount, m_AchieveGrid,
               m_AchieveRewardSrc);
}

namespace {

constexpr float kFadeSeconds = 0.5f;
constexpr float kSpringStrength = 8;

}  // namespace

void PWDM_ZuriredirDungeonInfo::Init(const Shared<WorldMapIconInfo>& icon_info, float map_scale) {
    mDungeonIDN = icon_info->DungeonIDN;
    m_Title->SetText(DungeonInfo::GetDungeonInfo(mDungeonIDN, DungeonInfo::eDungeonInfoCategory::Name, true));
    mMapPlace = icon_info->TitlePosition;
    SceneObject& root = m_Root->Object();
    const Vector3 at = root.LocalPosition();
    // Picture pixels count downwards and local y upwards, hence the minus: a place of (200, 100)
    // at scale 1.5 becomes (300, -150).
    root.SetLocalPosition({mMapPlace.x * map_scale, -mMapPlace.y * map_scale, at.z});
    mInitPosition = {root.LocalPosition().x, root.LocalPosition().y, 0};
    mAchievementData = nullptr;
    // Stays hidden unless InitAchieve finds steps to show.
    m_AchieveRoot->SetAlpha(0);
    mSlideHome = Object().LocalPosition();
}

// A panel at its place, or on its way back there, goes to its new place; one moved out beside the stage panel keeps
// its x, which the map gives it again.
void PWDM_ZuriredirDungeonInfo::PlaceOnMap(float map_scale) {
    // The old place is needed below to tell whether the root was at home, so it is saved before
    // being overwritten.
    const Vector3 before = mInitPosition;
    mInitPosition = {mMapPlace.x * map_scale, -mMapPlace.y * map_scale, 0};
    SceneObject& root = m_Root->Object();
    const Vector3 at = root.LocalPosition();
    const Ref<SpringPosition> spring = root.GetComponent<SpringPosition>();
    const bool moving = spring && spring->Enabled();
    // Compares x and y alone, since mInitPosition has a z of 0 and the root keeps its own.
    const bool home = (moving ? spring->target : at).XY() == before.XY();
    if (moving) spring->target = home ? mInitPosition : Vector3{spring->target.x, mInitPosition.y, spring->target.z};
    // A root still springing home keeps its present x and lets the spring carry it to the new
    // target; its y jumps at once in every case.
    root.SetLocalPosition({home && !moving ? mInitPosition.x : at.x, mInitPosition.y, at.z});
}

void PWDM_ZuriredirDungeonInfo::InitAchieve(const Shared<AchievementInfo>& info) {
    // Without steps mAchievementData stays null, which later keeps MoveToPosition from fading in
    // an empty block and RefreshAchievement from doing anything.
    if (!info || info->StepList().IsEmpty()) return;
    m_AchieveRoot->SetAlpha(1);
    mAchievementData = info;
    // Rewards are appended, so the list must be empty on entry: with leftovers, the indexed loop
    // below would run past the steps. UnInit empties it.
    for (int i = 0; i < info->StepList().Count(); ++i) {
        if (i == 0) {
            mAchieveRewardList.Add(m_AchieveRewardSrc);
            continue;
        }
        const Ref<SceneObject> copy = m_AchieveRewardSrc->Object().Clone(m_AchieveGrid);
        mAchieveRewardList.Add(copy->GetComponent<PWDM_ZuriredirAchieveReward>());
    }
    int most = 0;
    // The bar is measured against the highest star demand of any step. With demands of 10, 20 and
    // 30, a total of 15 stars fills half of it.
    for (const auto& step : info->StepList()) most = std::max(most, step->AchieveValue);
    int total = 0;
    if (const auto dungeon = PlayerDungeonData::Instance().GetDungeonData(mDungeonIDN)) {
        for (const auto& stage : dungeon->WorldDungeonStageList()) total += stage->result_star;
    }
    m_TotalStarCount->SetText(Format("x{0}", total));
    m_AchieveProgress->SetValue(most > 0 ? static_cast<float>(total) / static_cast<float>(most) : 0.0f);
    for (int i = 0; i < mAchieveRewardList.Count(); ++i) {
        mAchieveRewardList[i]->Init(info->AchieveGroup, info->StepList()[i], this);
        mAchieveRewardList[i]->Setup();
    }
}

void PWDM_ZuriredirDungeonInfo::SetShow(bool show) {
    Object().SetActive(show);
}

void PWDM_ZuriredirDungeonInfo::MoveToPosition(bool is_reset, float pos_x) {
    SceneObject& root = m_Root->Object();
    const Vector3 at = root.LocalPosition();
    // Going aside changes x alone; a reset returns to the full map place.
    SpringPosition::Begin(&root, is_reset ? mInitPosition : Vector3{pos_x, at.y, at.z}, kSpringStrength);
    if (mAchievementData) TweenAlpha::Begin(&m_AchieveRoot->Object(), kFadeSeconds, is_reset ? 1.0f : 0.0f);
}

// The slide moves the group's object, so that the root's own moves beside the stage panel go on within it.
void PWDM_ZuriredirDungeonInfo::KeepInView(float left, float right, std::pair<float, float> stages) {
    SceneObject& group = Object();
    const SceneObject* holder = group.RawParent();
    // The width is a divisor below, so a root without one is left alone, as is a group that is not
    // on show.
    if (!holder || !group.ActiveInHierarchy() || m_Root->Width() <= 0) return;
    const std::array<Vector3, 4> corners = m_Root->WorldCorners();
    // World length of one local unit, used to bring the margin into world units: a width of 400
    // that spans 2 world units gives 0.005.
    const float per_unit = (corners[2].x - corners[0].x) / static_cast<float>(m_Root->Width());
    if (per_unit <= 0) return;
    const float home_x = holder->TransformPoint(mSlideHome).x;
    const float slid = holder->TransformPoint(group.LocalPosition()).x - home_x;
    // The present slide is taken out first, so each call starts from the unslid place and shifts
    // do not add up. A centre seen at 1.3 with a slide of 0.3 counts as 1.0.
    const float centre = (corners[0].x + corners[2].x) * 0.5f - slid;
    const float shift =
        SlideIntoView(centre, (corners[2].x - corners[0].x) * 0.5f, kMapWordsMargin * per_unit, {left, right}, stages);
    const Vector3 home = holder->TransformPoint(mSlideHome);
    const float x = holder->InverseTransformPoint({home.x + shift, home.y, home.z}).x;
    // Differences too small to see are dropped, which spares the group a move on every call.
    if (std::abs(x - group.LocalPosition().x) < 0.01f) return;
    group.SetLocalPosition({x, mSlideHome.y, mSlideHome.z});
}

void PWDM_ZuriredirDungeonInfo::RefreshAchievement() {
    if (!mAchievementData) return;
    for (const auto& entry : mAchieveRewardList) entry->CheckRefresh();
}

void PWDM_ZuriredirDungeonInfo::TakeAchievement(eACHIEVE_GROUP_TYPE group) {
    const auto row = AchievementInfoManager::Instance().GetInfoByGroupType(group);
    if (!row || PlayerAchieveData::IsRewardTakeAwaited()) return;
    C2G_AchievementTakeReward request;
    request.achievement_idn = row->IDN;
    // The lock outlasts the reply and is lifted by the handler, so each path from there must reach
    // UnlockInput or the player stays locked out.
    Network::Instance().Ask(request, Bind(this, &PWDM_ZuriredirDungeonInfo::G2C_AchievementTakeRewardAckHandler),
                            eAskLock::UntilHandlerUnlocks);
}

void PWDM_ZuriredirDungeonInfo::G2C_AchievementTakeRewardAckHandler(const G2C_AchievementTakeRewardAck& packet) {
    if (!packet.reward_data) return GameMain::UnlockInput();
    StartRoutine(AppearReward(packet.real_reward_list, packet.reward_data));
}

// The shared pointers are taken by value, so the routine still owns its data after the handler has
// returned and the packet is gone.
Routine PWDM_ZuriredirDungeonInfo::AppearReward(SharedList<Shared<CS_RewardData>> real_reward_list,
                                                Shared<CS_RewardApplyData> reward_data) {
    if (real_reward_list) {
        co_await PlayerData::Instance().RealRewardProcess(real_reward_list, reward_data, false,
                                                          eREWARD_EFFECT_ID::UI_GetItem);
    }
    GameMain::UnlockInput();
    // Comes after the effect, so the step changes its mark once the reward has been shown.
    RefreshAchievement();
}

void PWDM_ZuriredirDungeonInfo::UnInit() {
    mAchievementData = nullptr;
    for (const auto& entry : mAchieveRewardList) {
        entry->UnInit();
        // The source reward serves as the first step and is cloned again by the next InitAchieve,
        // so it is cleaned up but not destroyed.
        if (entry != m_AchieveRewardSrc) entry->Object().Destroy();
    }
    mAchieveRewardList.Clear();
}

}  // namespace zqd
