/*
 * Fills one dungeon's place on the map from its table row, keeps its lettering readable while the
 * map scales and scrolls, and drives the badge that hands out its achievement's reward. Setup has
 * to come first, since it stores the number and the home positions that the later calls read.
 * SetPlayableDungeon then decides between open, waiting and shut, and a tap on the picture follows
 * that decision. The badge works from the group and completion flag that SetupRewardIcon records:
 * a tap turns them into a request, and the answer's routine clears the badge before the map page
 * refreshes its achievements.
 */
#include "screens/dungeons/pwdm_dungeon_icon.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "base/format.h"
#include "client/network.h"
#include "engine/scene/describe.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_sprite.h"
#include "engine/toolkit/ui_widget.h"
#include "engine/tween/ui_tweens.h"
#include "net/packets/mission.h"
#include "net/packets/reward.h"
#include "player/battle_data.h"
#include "player/player_achieve_data.h"
#include "player/player_data.h"
#include "player/player_dungeon_data.h"
#include "screens/dungeons/map_side_slide.h"
#include "screens/dungeons/page_world_dungeon_map.h"
#include "screens/dungeons/popup_world_dungeon_stage.h"
#include "screens/dungeons/ui_world_dungeon_map_reward_icon.h"
#include "screens/lobby/ui_main_unlock_template.h"
#include "shell/game_main.h"
#include "system/localize_text.h"
#include "tables/achievement_info.h"
#include "tables/dungeon_info.h"
#include "ui/anim/sound_manager.h"
#include "ui/widgets/ui_icon.h"

namespace zqd {

ZQD_DESCRIBE(PWDM_DungeonIcon) {
    ZQD_FIELDS(m_DungeonIcon, m_DungeonNameFrame, m_DungeonName, m_EffectPosition, m_Guide_DungeonIcon, m_RewardIcon,
               m_RewardArrow, m_StarTable, m_StarRewardIcon, m_StarRewardTitle, m_NormalRewardTittle, m_RewardCaption,
               m_UnlockTemplate);
    ZQD_HANDLERS(OnDungeonClicked);
}

namespace {

constexpr char kContent[] = "WorldDungeon";
constexpr char kMapPage[] = "PAGE_WorldDungeonMap";
// What the plate adds to the name's width.
constexpr int kNamePlatePadding = 90;

// Table positions are map pixels that grow downwards.
void PlaceAt(SceneObject& object, Vector2 table_position) {
    // The y is negated and the object's own z is kept: a table position of (300, 120) becomes
    // (300, -120, z).
    const Vector3 at = object.LocalPosition();
    object.SetLocalPosition({table_position.x, -table_position.y, at.z});
}

// Corners 0 and 2 are diagonally opposite, so their x values are the left and right ends, in the
// same order in which the view's sides are passed to SlideIntoView.
std::pair<float, float> Ends(const std::array<Vector3, 4>& corners) {
    return {corners[0].x, corners[2].x};
}

bool IsReturnIcon(int dungeon_idn) {
    return dungeon_idn == WorldMapIconInfoManager::VIDODU_IDN;
}

}  // namespace

void PWDM_DungeonIcon::Setup(const Shared<WorldMapIconInfo::StageData>& icon_info, int dungeon_idn, float map_scale) {
    // The badge's state and the open flag are reset first, so a numbered dungeon counts as shut
    // until SetPlayableDungeon opens it.
    achieve_group_type = eACHIEVE_GROUP_TYPE::None;
    mIsComplate = false;
    mDungeonEnabled = false;
    mDungeonIDN = dungeon_idn;
    mStageIDX = icon_info->StageIDX;

    std::string name_key;
    if (IsReturnIcon(dungeon_idn)) {
        mDungeonID = kReturnDungeonID;
        Object().SetName(mDungeonID);
        m_DungeonNameFrame->SetAlpha(0);
    } else {
        name_key = DungeonInfo::GetDungeonInfo(dungeon_idn, DungeonInfo::eDungeonInfoCategory::Name, true);
        const auto row = DungeonInfoManager::Instance().GetInfoByIntKey(dungeon_idn);
        // Without a table row the ID is empty, and dungeon 7 is then named just "07.".
        mDungeonID = row ? row->ID : std::string();
        Object().SetName(Format("{0:00}.{1}", dungeon_idn, mDungeonID));
        m_DungeonNameFrame->SetAlpha(1);
    }

    m_DungeonIcon->SetupWorldMapIcon(mDungeonID);
    m_DungeonIcon->MakePixelPerfect();
    PlaceAt(m_DungeonIcon->Object(), icon_info->IconPosition);
    PlaceAt(m_DungeonNameFrame->Object(), icon_info->TextPosition);
    // The home place is read back after the table position is applied and before FitToMapScale,
    // which returns the plate to it.
    mNamePlace = m_DungeonNameFrame->Object().LocalPosition();
    PlaceAt(*m_EffectPosition, icon_info->EffectPosition);
    m_DungeonName->SetText(name_key);
    // The text must be set before this, as the plate takes its width from the label: a name 110
    // wide gives a plate of 200.
    m_DungeonNameFrame->SetWidth(m_DungeonName->Label()->Width() + kNamePlatePadding);
    FitToMapScale(map_scale);
    m_UnlockTemplate->Setup(kContent, dungeon_idn);
    m_UnlockTemplate->SetActive(false);

    PlaceAt(m_RewardIcon->Object(), icon_info->RewardIconPosition);
    m_RewardIcon->m_RewardRoot->SetAlpha(0);
    // Just the arrow with the table's index shows; an index outside the list hides them all.
    for (int i = 0; i < m_RewardArrow.Count(); ++i)
        m_RewardArrow[i]->SetAlpha(i == icon_info->RewardArrowIdx ? 1.0f : 0.0f);

    // A depth of 0 leaves the depths as they are. Otherwise picture, plate and name are stacked in
    // that order: a depth of 10 gives 10, 11 and 12.
    if (icon_info->ImageDepth != 0) {
        m_DungeonIcon->SetDepth(icon_info->ImageDepth);
        m_DungeonNameFrame->SetDepth(icon_info->ImageDepth + 1);
        m_DungeonName->Label()->SetDepth(icon_info->ImageDepth + 2);
    }
    ClearRewardTitles();
}

// Of the badge's two titles only one shows, right under the badge: the star table takes no room without its title.
void PWDM_DungeonIcon::ClearRewardTitles() {
    m_StarRewardTitle->SetText("");
    m_NormalRewardTittle->SetText("");
    m_StarRewardIcon->SetAlpha(0);
    m_StarTable->Object().SetActive(false);
}

void PWDM_DungeonIcon::SetNameAlpha(float alpha, bool tween, float seconds) {
    if (tween) {
        TweenAlpha::Begin(&m_DungeonNameFrame->Object(), seconds, alpha);
    } else {
        m_DungeonNameFrame->SetAlpha(alpha);
    }
}

// An open dungeon shows picture and name in full. A waiting one has both at half strength with the
// unlock plate, and a shut one keeps the half-strength picture but loses its name. Opening data
// counts only while bSet is false.
void PWDM_DungeonIcon::SetPlayableDungeon(bool bSet, bool is_name_tweenalpha, float alpha_time,
                                          const Shared<CS_PageMainContentOpenData>& open_data) {
    if (IsReturnIcon(mDungeonIDN)) return;
    mDungeonEnabled = bSet;
    m_DungeonIcon->SetAlpha(bSet ? 1.0f : 0.5f);
    const bool waiting = !bSet && open_data;
    m_UnlockTemplate->SetActive(waiting);
    if (waiting) m_UnlockTemplate->Setup(kContent, mDungeonIDN);
    SetNameAlpha(bSet ? 1.0f : waiting ? 0.5f : 0.0f, is_name_tweenalpha, alpha_time);
}

void PWDM_DungeonIcon::FitToMapScale(float map_scale) {
    // Undoes the layer's enlargement: at a map scale of 2 the plate is scaled by 0.5 and looks as
    // large as before. A scale of zero or less is taken as 1, which avoids the division.
    const float inverse = map_scale > 0 ? 1.0f / map_scale : 1.0f;
    SceneObject& plate = m_DungeonNameFrame->Object();
    plate.SetLocalScale({inverse, inverse, plate.LocalScale().z});
    // This also drops any slide from KeepNameInView, so the words have to be brought into view
    // again after a change of scale.
    plate.SetLocalPosition(mNamePlace);
    SceneObject& unlock = m_UnlockTemplate->Object();
    // The unlock plate is raised by half the name plate's scaled height: with a height of 60 and a
    // scale of 2 that is 0.5 * 60 * 0.5 = 15.
    mUnlockPlace = {mNamePlace.x, mNamePlace.y + inverse * static_cast<float>(m_DungeonNameFrame->Height()) * 0.5f,
                    unlock.LocalPosition().z};
    unlock.SetLocalPosition(mUnlockPlace);
}

void PWDM_DungeonIcon::KeepWordsInView(float left, float right) {
    if (!Object().ActiveInHierarchy()) return;
    KeepNameInView(left, right);
    KeepRewardCaptionInView(left, right);
}

void PWDM_DungeonIcon::KeepNameInView(float left, float right) {
    SceneObject& plate = m_DungeonNameFrame->Object();
    const SceneObject* holder = plate.RawParent();
    const Ref<UIWidget> picture = m_DungeonIcon->Object().GetComponent<UIWidget>();
    if (!holder || !picture || m_DungeonNameFrame->Width() <= 0) return;
    const std::array<Vector3, 4> corners = m_DungeonNameFrame->WorldCorners();
    const float half = (corners[2].x - corners[0].x) * 0.5f;
    // The margin is given in widget units and is converted to world units here: a plate 200 wide
    // that covers 0.5 of the world has 0.0025 to the unit. The width check above keeps this from
    // dividing by zero.
    const float margin = kMapWordsMargin * 2 * half / static_cast<float>(m_DungeonNameFrame->Width());
    // The slide is measured from the home place and not from where the plate stands now, so
    // repeated calls don't add up and the plate returns once there is room.
    const Vector3 home = holder->TransformPoint(mNamePlace);
    const float shift = SlideIntoView(home.x, half, margin, {left, right}, Ends(picture->WorldCorners()));
    const Vector3 moved = holder->InverseTransformPoint({home.x + shift, home.y, home.z}) - mNamePlace;
    // Leaves both plates alone when the name is already in place; the unlock plate was moved by
    // the same amount when the name last was.
    if (plate.LocalPosition() == Vector3{mNamePlace.x + moved.x, mNamePlace.y, mNamePlace.z}) return;
    plate.SetLocalPosition({mNamePlace.x + moved.x, mNamePlace.y, mNamePlace.z});
    SceneObject& unlock = m_UnlockTemplate->Object();
    unlock.SetLocalPosition({mUnlockPlace.x + moved.x, mUnlockPlace.y, mUnlockPlace.z});
}

// The caption stands centred under its badge by the layout, which keeps the shift that this gives it.
void PWDM_DungeonIcon::KeepRewardCaptionInView(float left, float right) {
    const Ref<UIWidget>& badge = m_RewardIcon->m_Widget;
    // A badge with no alpha has no caption to keep in view, and a caption without width would
    // break the division below.
    if (!badge || !m_RewardCaption || badge->FinalAlpha() == 0 || m_RewardCaption->Width() <= 0) return;
    const std::array<Vector3, 4> corners = m_RewardCaption->WorldCorners();
    const float per_unit = (corners[2].x - corners[0].x) / static_cast<float>(m_RewardCaption->Width());
    if (per_unit <= 0) return;
    const std::array<Vector3, 4> drawn = badge->WorldCorners();
    const float home = (drawn[0].x + drawn[2].x) * 0.5f;
    const float shift = SlideIntoView(home, (corners[2].x - corners[0].x) * 0.5f, kMapWordsMargin * per_unit,
                                      {left, right}, Ends(drawn));
    // The distance from the caption's present centre to the wanted one, in its own units. With
    // home 0.40, shift 0.10, a present centre of 0.45 and 0.005 per unit, it moves by 10.
    const float moved = (home + shift - (corners[0].x + corners[2].x) * 0.5f) / per_unit;
    // Differences this small come from rounding, and following them would move the caption again
    // on call after call.
    if (std::abs(moved) < 0.01f) return;
    SceneObject& caption = m_RewardCaption->Object();
    const Vector3 at = caption.LocalPosition();
    caption.SetLocalPosition({at.x + moved, at.y, at.z});
}

void PWDM_DungeonIcon::HideDungeon() {
    Object().SetActive(false);
}

void PWDM_DungeonIcon::OnDungeonClicked() {
    if (IsReturnIcon(mDungeonIDN)) {
        SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_B);
        return GameMain::Instance().LoadPage("PAGE_Main");
    }
    if (!mDungeonEnabled) {
        SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
        PlayerData::Instance().IsContentOpenWait(kContent, mDungeonIDN, true);
        return;
    }
    SoundManager::Instance().PlayOneShot(PAGE_WorldDungeonMap::eSound::UI_SelectDungeon);
    bool new_open = false;
    if (const Ref<PAGE_WorldDungeonMap> map = As<PAGE_WorldDungeonMap>(GameMain::Instance().CurrentPage())) {
        // Marks the first tap on the dungeon just after the last completed one: with 4 completed,
        // that is 5. The page's flag is cleared at once, so a second tap opens the popup without
        // it.
        new_open = map->WorldDungeonNewOpen() &&
                   mDungeonIDN == PlayerDungeonData::Instance().WorldDungeonLastCompleteIDN() + 1;
        if (new_open) map->SetWorldDungeonNewOpen(false);
    }
    BattleData& battle = BattleData::Instance();
    battle.LAST_PAGE_ENTER_BATTLE = kMapPage;
    battle.ClearPrevStageInfo();
    POPUP_WorldDungeonStage::OpenPopup(mDungeonIDN, {}, new_open, eDUNGEON_DIFFICULTY::Normal, {}, 0.6f, {});
}

// Badges

void PWDM_DungeonIcon::SetupRewardIcon(eACHIEVE_GROUP_TYPE type, const Shared<AchievementStepInfo>& info,
                                       bool isComplete) {
    // Without a step or while the dungeon still waits for its opening, the badge stays as it was,
    // which after Setup means hidden.
    if (!info || PlayerData::Instance().IsContentOpenWait(kContent, mDungeonIDN, false)) return;
    achieve_group_type = type;
    mIsComplate = isComplete;
    m_RewardIcon->m_RewardRoot->SetAlpha(1);
    m_RewardIcon->Init(this, MakeShared<CS_RewardData>(info->RewardType, info->RewardValue, info->RewardCount));
    m_RewardIcon->m_isComplete = isComplete;

    const bool clear = type == eACHIEVE_GROUP_TYPE::DungeonClear;
    // Both titles are emptied first, because the branches below fill just one and the badge may
    // still carry the other from an earlier step.
    ClearRewardTitles();
    // Completion comes before the group: a finished star achievement shows the claim title, not
    // its star count.
    if (isComplete) {
        m_NormalRewardTittle->SetText("PAGE_WorldDungeonMap_Reward_Get");
    } else if (clear) {
        m_NormalRewardTittle->SetText("PAGE_WorldDungeonMap_Reward_ClearDungeon");
    } else {
        m_StarTable->Object().SetActive(true);
        m_StarRewardTitle->SetText("PAGE_WorldDungeonMap_Reward_ClearStar", {info->AchieveValue});
        m_StarRewardIcon->SetAlpha(1);
    }
    m_RewardIcon->SetIsIconOnly(clear);
    m_RewardIcon->m_TooltipDescriptionKey = (clear ? "PAGE_WorldDungeonMap_Reward_ClearDungeon_Description"
                                                   : "PAGE_WorldDungeonMap_Reward_ClearStar_Description");
    m_RewardIcon->Setup();
}

void PWDM_DungeonIcon::UnInitRewardIcon() {
    m_RewardIcon->UnInit();
    m_RewardIcon->m_RewardRoot->SetAlpha(0);
    // With the group at None, OnRewardIconClicked ignores further taps.
    achieve_group_type = eACHIEVE_GROUP_TYPE::None;
    mIsComplate = false;
    ClearRewardTitles();
}

void PWDM_DungeonIcon::UnInit() {
    UnInitRewardIcon();
}

void PWDM_DungeonIcon::OnRewardIconClicked() {
    if (achieve_group_type == eACHIEVE_GROUP_TYPE::None || !mIsComplate) return;
    const auto achievement = AchievementInfoManager::Instance().GetInfoByGroupType(achieve_group_type);
    // One claim at a time: while an earlier one is awaited, no second request goes out.
    if (!achievement || PlayerAchieveData::IsRewardTakeAwaited()) return;
    C2G_AchievementTakeReward request;
    request.achievement_idn = achievement->IDN;
    // Input stays locked past the answer until the handler's side releases it, so every path from
    // there on has to end in UnlockInput.
    Network::Instance().Ask(request, Bind(this, &PWDM_DungeonIcon::G2C_AchievementTakeRewardAckHandler),
                            eAskLock::UntilHandlerUnlocks);
}

void PWDM_DungeonIcon::G2C_AchievementTakeRewardAckHandler(const G2C_AchievementTakeRewardAck& packet) {
    if (!packet.reward_data) return GameMain::UnlockInput();
    StartRoutine(AppearAchievementReward(packet.achievement_idn, packet.complete_step, packet.real_reward_list,
                                         packet.reward_data));
}

// The badge stays up until the reward has been presented, and only then is it cleared and the page
// asked for the next state. The two unnamed numbers aren't needed for this.
Routine PWDM_DungeonIcon::AppearAchievementReward(int, int, SharedList<Shared<CS_RewardData>> real_reward_list,
                                                  Shared<CS_RewardApplyData> reward_apply_data) {
    if (real_reward_list) {
        co_await PlayerData::Instance().RealRewardProcess(real_reward_list, reward_apply_data, false,
                                                          eREWARD_EFFECT_ID::UI_GetItem);
    }
    UnInitRewardIcon();
    // The current page is looked up after the wait, as it need not be the map any more.
    if (const Ref<PAGE_WorldDungeonMap> map = As<PAGE_WorldDungeonMap>(GameMain::Instance().CurrentPage()))
        map->RefreshAchievement();
    GameMain::UnlockInput();
}

}  // namespace zqd
