/*
 * Shows one dungeon of the first world with its difficulties, stages, monsters, drops, story and
 * bonus chests, and starts battles or sweeps from it. Setting loads a dungeon and fetches its
 * records if needed; BeginDungeonStage then derives the open difficulties and playable stages, and
 * UpdateStage fills the icons and selects one. OnStageSelected carries that choice on to the
 * lists, the SP cost and the sweep controls. The dungeon id lives in the property and is changed
 * there when the player pages through dungeons. Battles and sweeps leave their last stage in
 * BattleData, which is taken out again on return.
 */
#include "screens/dungeons/popup_world_dungeon_stage.h"

#include <algorithm>
#include <cmath>

#include "base/checked.h"
#include "base/format.h"
#include "client/network.h"
#include "engine/scene/describe.h"
#include "engine/templates/layout_box.h"
#include "engine/toolkit/controls/ui_button.h"
#include "engine/toolkit/controls/ui_scroll_view.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_panel.h"
#include "engine/toolkit/ui_sprite.h"
#include "engine/toolkit/ui_widget.h"
#include "engine/tween/ui_tweens.h"
#include "net/packets/card_data.h"
#include "net/packets/dungeon.h"
#include "player/player_data.h"
#include "player/player_dungeon_data.h"
#include "player/player_game_buff_data.h"
#include "qjlib/engine/qjui_image_loader.h"
#include "screens/dungeons/ui_popup_world_dungeon_stage_appear_content.h"
#include "screens/dungeons/ui_popup_world_dungeon_stage_difficulty_button.h"
#include "screens/dungeons/ui_popup_world_dungeon_stage_icon.h"
#include "shell/game_main.h"
#include "system/global_data.h"
#include "system/halv_time.h"
#include "system/localize_text.h"
#include "system/save/save_data.h"
#include "system/url_data.h"
#include "tables/dungeon_info.h"
#include "tables/equipment_info.h"
#include "ui/alarm_manager.h"
#include "ui/anim/fx_particle_camera.h"
#include "ui/anim/sound_manager.h"
#include "ui/framework/popup_manager.h"
#include "ui/framework/popup_message.h"
#include "ui/framework/prefab_manager.h"
#include "ui/requests/battle.h"
#include "ui/services/tutorial.h"
#include "ui/tooltips/tooltip_dynamic_text_property.h"
#include "ui/tooltips/tooltip_manager.h"
#include "ui/widgets/ui_card_small.h"
#include "ui/widgets/ui_draggable_panel2.h"
#include "ui/widgets/ui_equip.h"
#include "ui/widgets/ui_game_buff_tip.h"
#include "ui/widgets/ui_sprite_multi.h"

namespace zqd {

ZQD_DESCRIBE(POPUP_WorldDungeonStage) {
    ZQD_FIELDS(m_DungeonName, m_DungeonImage, m_DifficultyGrid, m_StageGrid, m_SelectedMarker, m_PopupPanel,
               m_EffectPanel, m_StaminaTable, m_SPLabel, m_DungeonBonusObject, m_BonusGauge, m_BonusGaugeText,
               m_ChestEnableIcon, m_BonusAlarm, m_BonusAlarmCount, m_BonusAlarmTween, m_StoryButton, m_StoryIcon,
               m_StoryBackground, m_StoryScroll, m_StoryText, m_RewardTab, m_RewardTabLabel, m_MonsterTab,
               m_MonsterTabLabel, m_InformationList, m_SweepPossible, m_ImpossibleStageSweep, m_TicketTable,
               m_TicketCount, m_MultiSweepText, m_PrevButton, m_NextButton, m_Guide_ReadyBtn, m_Guide_ReadyBtnWithSweep,
               m_Guide_CloseBtn, m_SweepBuffTip);
    ZQD_HANDLERS(OnReadyClicked, OnClickStageSweep, OnClickMultiStageSweep, OnClickDifficultyLeftArrow,
                 OnClickDifficultyRightArrow, OnStageDifficultyTooltip, OnClickedPrevStage, OnClickedNextStage,
                 OnDungeonBonusClicked, OnAppearListRewardClicked, OnAppearListMonsterClicked, OnStoryButtonClicked);
}

namespace {

using enum eDUNGEON_DIFFICULTY;
// PostInit loads these, UpdateEffectRenderQueue moves them and UnInit destroys them, each by
// looping over this array, so an effect added here is covered by all three.
constexpr const char* kStageEffects[] = {UIPopupWorldDungeonStageIcon::kBossDecoEffect,
                                         UIPopupWorldDungeonStageIcon::kBossOpenEffect,
                                         UIPopupWorldDungeonStageIcon::kNormalOpenEffect};
// Without a record of the dungeon, a chest takes this many points.
constexpr int kDefaultPointsPerBonus = 10;
// What the stage row keeps clear on either side of its grid.
constexpr float kStageGridSide = 24;

// Must not be given Normal, as nothing lies below it; both callers rule that out first.
eDUNGEON_DIFFICULTY Easier(eDUNGEON_DIFFICULTY difficulty) {
    return static_cast<eDUNGEON_DIFFICULTY>(ToNumber(difficulty) - 1);
}

// Its one caller lets only Normal and Hard through, so the result stays within VeryHard.
eDUNGEON_DIFFICULTY Harder(eDUNGEON_DIFFICULTY difficulty) {
    return static_cast<eDUNGEON_DIFFICULTY>(ToNumber(difficulty) + 1);
}

// Without the config this is 0, and so are the star thresholds built on it.
int StarsPerStage() {
    const auto& config = PlayerDungeonData::Instance().DungeonConfig();
    return config ? config->dungeon_result_star_max : 0;
}

// Changes just the alpha and leaves the object's active state alone.
void SetShown(const Ref<UIWidget>& widget, bool shown) {
    widget->SetAlpha(shown ? 1.0f : 0.0f);
}

}  // namespace

// One instance for the whole run of the program. It carries the chosen tab from one opening of the
// popup to the next: Init reads it and the two tab handlers write it.
POPUP_WorldDungeonStage::CPopupWorldDungeonStageMemory& POPUP_WorldDungeonStage::PopupWorldDungeonStageMemory() {
    static CPopupWorldDungeonStageMemory memory;
    return memory;
}

// Packs the arguments into the property that the popup later reads as mProp. new_open makes the
// story start unfolded, open_difficulty counts only if the dungeon has stage records, and a
// non-empty target_drop_stages marks stages and keeps the previous and next buttons disabled.
void POPUP_WorldDungeonStage::OpenPopup(int dungeon_idn, delegatePopupCallback callback, bool new_open,
                                        eDUNGEON_DIFFICULTY open_difficulty,
                                        List<Shared<DungeonDropItemInfo>> target_drop_stages, float block_alpha,
                                        ValueList callback_params) {
    const auto request = MakeShared<PopupWorldDungeonStageProperty>();
    request->m_DungeonIDN = dungeon_idn;
    request->m_Callback = std::move(callback);
    request->m_NewOpen = new_open;
    request->m_OpenDifficulty = open_difficulty;
    request->m_TargetDropStages = std::move(target_drop_stages);
    request->m_PopupBlockAlpha = block_alpha;
    request->SetCallbackParams(std::move(callback_params));
    PopupManager::Instance().OpenPopup(request);
}

// Life cycle

void POPUP_WorldDungeonStage::Init(int addedPanelDepth, const Shared<PopupProperty>& property) {
    PopupBase::Init(addedPanelDepth, property);
    // Paired with the Unload in UnInit.
    SoundManager::Instance().Load<eSound>();
    // The list copies its item with both icons in it.
    const Ref<SceneObject> item = m_InformationList->TemplatePrefab;
    const Ref<UIPopupWorldDungeonStageAppearContent> content =
        item->GetComponent<UIPopupWorldDungeonStageAppearContent>();
    // Both icons are kept as members so that UnInit can give them back after the list has
    // destroyed its items.
    mAppearEquipment = PrefabManager::Instance().TakeUI<UI_Equip>(content->m_IconParent);
    mAppearMonster = PrefabManager::Instance().TakeUI<UI_CardSmall>(content->m_IconParent);
    // Starts with no rows, since monsters and drops are known only after a stage is selected.
    m_InformationList->Init(0, Bind(this, &POPUP_WorldDungeonStage::AppearInitDelegate),
                            Bind(this, &POPUP_WorldDungeonStage::AppearRemoveDelegate),
                            Bind(this, &POPUP_WorldDungeonStage::AppearChangeIndexDelegate));
    mCurrentAppearShowType = PopupWorldDungeonStageMemory().InformationShowType;
    // Paints the tabs for the remembered choice; passing false skips the rows, which have no data
    // yet.
    UpdateInformationList(false);
}

// Collects the buttons and icons from the template and puts everything in a neutral state, which
// is what the player sees until Setting and the server's answer fill it.
void POPUP_WorldDungeonStage::PostInit() {
    m_PopupPanel->Refresh();
    // Remembered so that OnLateUpdate can tell when the panel's queue moves; the effects are
    // placed one step above it.
    mLastEffectRenderQUpdate = m_EffectPanel->StartingRenderQueue();
    if (const Ref<FxParticleCamera> camera = FxParticleCamera::Find()) {
        for (const char* effect : kStageEffects) camera->LoadEffectImmediate(effect, mLastEffectRenderQUpdate + 1);
    }

    for (const Ref<SceneObject>& child : m_DifficultyGrid->Children()) {
        const Ref<UIPopupWorldDungeonStageDifficultyButton> button =
            child->GetComponent<UIPopupWorldDungeonStageDifficultyButton>();
        if (!button) continue;
        // The number of buttons gathered so far is the next one's difficulty, so the order of the
        // grid's children matters. A child without the component is skipped and uses up no number.
        const auto difficulty = static_cast<eDUNGEON_DIFFICULTY>(mStageDifficultyButton.Count());
        child->SetName(EnumName(difficulty));
        button->Init(this, difficulty);
        button->SetShow(false);
        mStageDifficultyButton.Add(button);
    }
    for (const Ref<SceneObject>& child : m_StageGrid->Children()) {
        const Ref<UIPopupWorldDungeonStageIcon> icon = child->GetComponent<UIPopupWorldDungeonStageIcon>();
        if (!icon) continue;
        // Places count from 1, the same way as stage numbers: the icon at list index 0 stands for
        // stage 1.
        icon->SetPlace(mStageIconList.Count() + 1);
        icon->Hide(false);
        mStageIconList.Add(icon);
    }

    for (const auto& button : {m_PrevButton, m_NextButton}) {
        // Disabled and faded until UpdatePrevNextBTN decides; with drop targets that method
        // returns early and this state remains.
        button->SetIsEnabled(false);
        button->Object().GetComponent<UIWidget>()->SetAlpha(0.35f);
    }
    m_BonusGauge->SetFillAmount(0);
    m_BonusGaugeText->SetText("");
    for (const auto& widget : {m_ChestEnableIcon, m_BonusAlarm, m_SweepPossible, m_ImpossibleStageSweep}) {
        SetShown(widget, false);
    }
    m_SelectedMarker->SetAlpha(0);
    m_DungeonName->SetText("");
    mIsShowStory = mProp->m_NewOpen;
    UpdateStory();
}

void POPUP_WorldDungeonStage::Begin() {
    PopupBase::Begin();
    // Takes the same path as the previous and next buttons, so opening the popup and paging load a
    // dungeon in the same way.
    Setting(mProp->m_DungeonIDN);
}

void POPUP_WorldDungeonStage::UnInit() {
    SoundManager::Instance().Unload<eSound>();
    mPrevStageInfo = nullptr;
    mSelectedStage = nullptr;
    mDungeonInfo = nullptr;
    m_DungeonImage->UnSet();
    // The icons are released while the list still holds them; clearing it first would leave
    // nothing to loop over.
    for (const auto& icon : mStageIconList) icon->UnSet();
    mStageIconList.Clear();
    // -1 stops OnLateUpdate from moving effects that are destroyed just below.
    mLastEffectRenderQUpdate = -1;
    if (const Ref<FxParticleCamera> camera = FxParticleCamera::Find()) {
        for (const char* effect : kStageEffects) camera->DestroyEffect(effect);
    }
    // The list's items go before the two icons that were placed in their template.
    m_InformationList->ItemDestroy();
    mAppearEquipment.Reset();
    mAppearMonster.Reset();
    PopupBase::UnInit();
}

// A dungeon

void POPUP_WorldDungeonStage::Setting(int dungeon_idn) {
    // Written back to the property because requests, the story, the paging buttons and the sweep
    // all read the id from there.
    mProp->m_DungeonIDN = dungeon_idn;
    mDungeonInfo = DungeonInfoManager::Instance().GetInfoByIntKey(dungeon_idn);
    // Blocks Ready and Sweep until BeginDungeonStage has worked out the new dungeon's stages, as
    // the old selection may still be set while the answer is on its way.
    mReadyEnable = false;
    m_DungeonName->SetText(DungeonInfo::GetDungeonInfo(dungeon_idn, DungeonInfo::eDungeonInfoCategory::Name, true));

    // An unknown dungeon has 0 stages, which turns the icons off.
    const int stages = mDungeonInfo ? mDungeonInfo->Stages().Count() : 0;
    AddStageIcons(stages);
    for (int i = 0; i < mStageIconList.Count(); ++i) {
        const Ref<UIPopupWorldDungeonStageIcon>& icon = mStageIconList[i];
        icon->SetActive(i < stages);
        if (i < stages) icon->Hide(i + 1 == mLastStage);
    }
    // Has to come after the icons were switched on or off, because the row's width is measured
    // from them.
    FitStageGrid();
    m_SelectedMarker->SetAlpha(0);

    const URLData::Image image = URLData::GetDungeonImageURL(
        eDUNGEON_IMAGE_TYPE::MSIZE,
        DungeonInfo::GetDungeonInfo(dungeon_idn, DungeonInfo::eDungeonInfoCategory::BackGroundImage, false));
    m_DungeonImage->UnSet();
    m_DungeonImage->Setup(image.tag, image.url, image.file_path);

    // Both branches end in BeginDungeonStage, either at once or from the answer's handler. The two
    // updates at the end need nothing but the id and do not wait for it.
    if (PlayerDungeonData::Instance().IsNeedGetInfoDungeon(dungeon_idn)) {
        C2G_WorldDungeonStageInfoGet request;
        request.dungeon_idn = dungeon_idn;
        Network::Instance().Ask(request, Bind(this, &POPUP_WorldDungeonStage::G2C_WorldDungeonStageInfoGetAckHandler));
    } else {
        BeginDungeonStage();
    }
    UpdatePrevNextBTN();
    UpdateStory();
}

// The icons follow the dungeon's stages: the template's are copied for a dungeon that has more.
void POPUP_WorldDungeonStage::AddStageIcons(int stages) {
    // Needs at least one icon to copy from; the emptiness test also keeps Last from being called
    // on an empty list. Icons are not removed here: Setting deactivates those beyond the stage
    // count, so a later, longer dungeon can use them again.
    while (!mStageIconList.IsEmpty() && mStageIconList.Count() < stages) {
        const Ref<UIPopupWorldDungeonStageIcon> copy = CloneObjectOf(mStageIconList.Last(), m_StageGrid);
        copy->SetPlace(mStageIconList.Count() + 1);
        copy->Hide(false);
        mStageIconList.Add(copy);
    }
}

// A row of more icons than the grid was made for shrinks until it fits between the grid's sides.
void POPUP_WorldDungeonStage::FitStageGrid() {
    // The scale left by the previous dungeon is undone and the layout flushed, so that the width
    // read below is the unscaled one of the present icons.
    m_StageGrid->SetLocalScale({1, 1, 1});
    LayoutBox::Flush();
    const Ref<UIWidget> row = m_StageGrid->GetComponent<UIWidget>();
    const Ref<UIWidget> grid = m_StageGrid->Parent()->GetComponent<UIWidget>();
    if (!row || !grid) return;
    const float room = static_cast<float>(grid->Width()) - 2 * kStageGridSide;
    // A grid 600 wide leaves 600 - 48 = 552 of room, so a row of 690 is scaled by 0.8 while a row
    // of 500 stays at 1. Raising the width to at least 1 avoids a division by zero for an empty
    // row.
    const float scale = std::min(1.0f, room / static_cast<float>(std::max(row->Width(), 1)));
    m_StageGrid->SetLocalScale({scale, scale, 1});
}

// The packet is not read; BeginDungeonStage takes the records from PlayerDungeonData.
void POPUP_WorldDungeonStage::G2C_WorldDungeonStageInfoGetAckHandler(const G2C_WorldDungeonStageInfoGetAck&) {
    BeginDungeonStage();
}

// Which stage of which difficulty can be played, and which one to show first.
void POPUP_WorldDungeonStage::BeginDungeonStage() {
    mMaxPlayableStageIdx.clear();
    BattleData& battle = BattleData::Instance();
    // Taken and cleared in one go, so the battle's stage steers the selection once and does not
    // affect the next dungeon or opening.
    mPrevStageInfo = battle.GetPrevStageInfo();
    battle.ClearPrevStageInfo();
    mReadyEnable = true;
    mNormalStarCount = mHardStarCount = 0;
    const int dungeon_idn = mProp->m_DungeonIDN;
    // Needed by the frontier below, the star threshold and the boss checks, so it is set before
    // them.
    mLastStage = mDungeonInfo ? Narrow<uint8_t>(mDungeonInfo->GetLastStage()) : 0;

    // Gives the furthest playable stage from the highest completed one: with 10 stages, 4
    // completed gives 5 and 10 completed stays 10.
    const auto frontier = [&](int completed) {
        return Narrow<uint8_t>(completed >= mLastStage ? completed : completed + 1);
    };
    const auto records = PlayerDungeonData::Instance().GetStageListAll(dungeon_idn);
    int normal = 0;
    int hard = 0;
    int very_hard = 0;
    if (records && !records->IsEmpty()) {
        for (const auto& record : *records) {
            // Records of unfinished stages count neither as progress nor towards the stars.
            if (!record->is_complete) continue;
            switch (record->difficulty) {
                case Normal:
                    normal = std::max<int>(normal, record->stage_idx);
                    mNormalStarCount += record->result_star;
                    break;
                case Hard:
                    hard = std::max<int>(hard, record->stage_idx);
                    mHardStarCount += record->result_star;
                    break;
                // No stars are summed here, because there is no harder difficulty for them to
                // open.
                case VeryHard: very_hard = std::max<int>(very_hard, record->stage_idx); break;
                default: break;
            }
        }
        mCurrentSelectDifficulty = mProp->m_OpenDifficulty;
        mCurrentStageIdx = frontier(normal);
    } else {
        // Without records the requested open difficulty is ignored and the player starts at the
        // first stage of Normal.
        mCurrentSelectDifficulty = Normal;
        mCurrentStageIdx = 1;
    }
    // At this point mCurrentStageIdx still holds Normal's frontier in both cases; the code for a
    // return from battle may change it later, so the order matters.
    mMaxPlayableStageIdx[Normal] = mCurrentStageIdx;

    mMaxStageDifficulty = Normal;
    mMaxStep = mDungeonInfo ? mDungeonInfo->GetMaxStep() : 1;
    // The number of steps says how many difficulties the dungeon has: 2 adds Hard, 3 adds VeryHard
    // as well. Difficulties it lacks get no entry in the map.
    if (mMaxStep >= 2) {
        mMaxStageDifficulty = Hard;
        mMaxPlayableStageIdx[Hard] = frontier(hard);
    }
    if (mMaxStep >= 3) {
        mMaxStageDifficulty = VeryHard;
        mMaxPlayableStageIdx[VeryHard] = frontier(very_hard);
    }
    // An open difficulty above the dungeon's steps falls back to the highest it has.
    if (mCurrentSelectDifficulty == None || ToNumber(mCurrentSelectDifficulty) > ToNumber(mMaxStageDifficulty))
        mCurrentSelectDifficulty = Normal;

    // Back from a battle: a win moves on to the stage it opened, a replay stays on the stage played. A win before the
    // boss always goes on to the boss.
    if (mPrevStageInfo && mPrevStageInfo->m_DungeonIdn == dungeon_idn && mPrevStageInfo->m_Difficulty != None) {
        mCurrentSelectDifficulty = mPrevStageInfo->m_Difficulty;
        const uint8_t played = mPrevStageInfo->m_StageIdx;
        // With 10 stages, winning stage 4 moves to 5, unless 5 already has a record on this
        // difficulty, in which case 4 stays selected. Winning 9 moves to 10 either way, since the
        // check below covers stages before the last. Losing stays on the stage played.
        mCurrentStageIdx = mPrevStageInfo->m_IsWin && played < mLastStage ? Narrow<uint8_t>(played + 1) : played;
        if (mCurrentStageIdx < mLastStage &&
            PlayerDungeonData::Instance().GetStageData(dungeon_idn, mCurrentStageIdx, mCurrentSelectDifficulty))
            mCurrentStageIdx = played;
    }

    for (const auto& button : mStageDifficultyButton) {
        // Hides the difficulties this dungeon lacks; UpdateStep then skips the inactive buttons.
        button->Object().SetActive(ToNumber(button->Difficulty()) <= ToNumber(mMaxStageDifficulty));
    }
    UpdateStep();
    UpdateStage();
    UpdateDungeonBonus();
    // Raised last, when the buttons, icons and selection that a tutorial may want to point at are
    // in place.
    Tutorial::Current().CustomEvent("POPUP_WorldDungeonStage_Begin", Value(Ref<POPUP_WorldDungeonStage>(this)));
}

// Stars needed on one difficulty to open the next: full stars on each stage. 10 stages at 3 stars
// each need 30. The product saturates instead of overflowing.
int POPUP_WorldDungeonStage::RequiredStars() const {
    return SaturatingMul(int{mLastStage}, StarsPerStage());
}

bool POPUP_WorldDungeonStage::IsDifficultyOpen(eDUNGEON_DIFFICULTY difficulty) const {
    return CheckDifficultyOpen(difficulty, RequiredStars());
}

// Each difficulty is opened by the stars of the one below it: Normal's for Hard, Hard's for
// VeryHard. VeryHard also needs at least one Hard star, which matters when the threshold is 0.
bool POPUP_WorldDungeonStage::CheckDifficultyOpen(eDUNGEON_DIFFICULTY difficulty, int required_stars) const {
    switch (difficulty) {
        case Normal: return true;
        case Hard: return mNormalStarCount >= required_stars;
        case VeryHard: return mHardStarCount >= required_stars && mHardStarCount > 0;
        default: return false;
    }
}

// Tells each visible button whether it is selected, whether it is open, and whether it is the
// lowest or highest difficulty of this dungeon.
void POPUP_WorldDungeonStage::UpdateStep() {
    for (const auto& button : mStageDifficultyButton) {
        if (!button->Object().ActiveSelf()) continue;
        const eDUNGEON_DIFFICULTY difficulty = button->Difficulty();
        button->Setup(difficulty == mCurrentSelectDifficulty, IsDifficultyOpen(difficulty), difficulty == Normal,
                      difficulty == mMaxStageDifficulty);
    }
}

void POPUP_WorldDungeonStage::UpdateStage() {
    // OnStageSelected ignores the icon that is already selected. Without this reset, changing the
    // difficulty would keep the old difficulty's monsters, drops and cost whenever the same stage
    // is chosen again.
    mSelectedStage = nullptr;
    const int dungeon_idn = mProp->m_DungeonIDN;
    // Normal has no daily limit, so it asks for none and passes 0.
    const int daily_max = mCurrentSelectDifficulty == Normal
                              ? 0
                              : PlayerDungeonData::Instance().GetDungeonDifficultyDailyMax(
                                    ePORTAL_CONTENS::WorldDungeon, dungeon_idn, mCurrentSelectDifficulty);
    const auto found = mMaxPlayableStageIdx.find(mCurrentSelectDifficulty);
    const int playable_max = found == mMaxPlayableStageIdx.end() ? 1 : found->second;
    const bool has_targets = !mProp->m_TargetDropStages.IsEmpty();

    Ref<UIPopupWorldDungeonStageIcon> chosen;
    for (int i = 0; i < mStageIconList.Count(); ++i) {
        const Ref<UIPopupWorldDungeonStageIcon>& icon = mStageIconList[i];
        const auto stage = Narrow<uint8_t>(i + 1);
        // Done before the active check so that icons the dungeon does not use are cleared as well.
        icon->UnSet();
        if (!icon->Object().ActiveSelf()) continue;
        const bool target = IsTargetStage(stage);
        // The first match wins. Coming from the drop guide, that is the first marked stage the
        // player can reach: with 6 and 8 marked and 7 playable it is 6. Otherwise it is the
        // current stage.
        if (!chosen && (has_targets ? target && stage <= playable_max : stage == mCurrentStageIdx)) chosen = icon;
        const auto record = PlayerDungeonData::Instance().GetStageData(dungeon_idn, stage, mCurrentSelectDifficulty);
        // A stage without a record is shown with no plays and no stars, and takes the present time
        // as its check time, so OnLateUpdate does not see a change of day for it.
        icon->Setup(dungeon_idn, stage, mCurrentSelectDifficulty, record && record->is_complete, stage <= playable_max,
                    stage == mLastStage, record ? record->daily_play_count : 0, daily_max,
                    record ? record->result_star : 0,
                    record ? record->last_stage_start_check_time : HalvTime::REAL_TIME(), this, target);
    }
    // Falls back to the first icon, for instance when the marked stages are all out of reach.
    if (!chosen && !mStageIconList.IsEmpty()) chosen = mStageIconList[0];
    // Waits until the loop has set up the icons, since the selection reads its stage number, stars
    // and plays from the icon.
    if (chosen) OnStageSelected(chosen);
}

// A stage is marked if an entry lists it at the selected difficulty or an easier one. This matches
// the drop list in OnStageSelected, which includes easier drops too: a stage listed for Normal
// stays marked on VeryHard.
bool POPUP_WorldDungeonStage::IsTargetStage(uint8_t stage_idx) const {
    if (mProp->m_TargetDropStages.IsEmpty()) return false;
    for (int d = ToNumber(mCurrentSelectDifficulty); d >= ToNumber(Normal); --d) {
        const bool listed = mProp->m_TargetDropStages.Exists([&](const Shared<DungeonDropItemInfo>& entry) {
            return ToNumber(entry->dungeonDifficulty) == d && entry->dungeonStageIDXes.Contains(stage_idx);
        });
        if (listed) return true;
    }
    return false;
}

// A stage

void POPUP_WorldDungeonStage::OnStageSelected(const Ref<UIPopupWorldDungeonStageIcon>& icon) {
    // Repeated clicks on the selected icon end here, so the lists keep their scroll position.
    if (!icon || icon == mSelectedStage) return;
    mSelectedStage = icon;
    mCurrentStageIdx = icon->StageIdx();
    const Vector3 anchor = icon->m_SelectedIconParent->Position();
    const Vector3 marker = m_SelectedMarker->Object().Position();
    // Takes just the icon's x, so the marker slides along the row and keeps its own height and
    // depth.
    m_SelectedMarker->Object().SetPosition({anchor.x, marker.y, marker.z});
    m_SelectedMarker->SetAlpha(1);

    const int dungeon_idn = mProp->m_DungeonIDN;
    const auto stage = DungeonInfoManager::Instance().GetStageInfo(dungeon_idn, mCurrentStageIdx);
    // Emptied before the lookup, so a stage that is not in the table shows no monsters instead of
    // those of the previous one.
    mAppearMonsterList.Clear();
    if (stage) {
        mAppearMonsterList = stage->GetMonsterIDList(mCurrentSelectDifficulty);
        if (mCurrentStageIdx == mLastStage) {
            if (const auto boss = stage->GetBossMonster(mCurrentSelectDifficulty)) {
                // Moved to the front: AppearChangeIndexDelegate marks row 0 of the last stage as
                // the boss. Removing it first keeps it from being listed twice.
                mAppearMonsterList.Remove(boss->MobID);
                mAppearMonsterList.Insert(0, boss->MobID);
            }
        }
    }

    mDropEquipmentList.Clear();
    if (const auto drops = DungeonDropInfoManager::Instance().GetStageInfo(dungeon_idn, mCurrentStageIdx)) {
        for (const DungeonDropEquipInfo& drop : drops->DropEquipList) {
            // A difficulty also gives the drops of the easier ones, so just those of harder
            // difficulties are left out. An item found at several difficulties is kept once, as
            // its first entry in the table.
            if (ToNumber(drop.Difficulty) > ToNumber(mCurrentSelectDifficulty)) continue;
            if (mDropEquipmentList.Exists(
                    [&](const DungeonDropEquipInfo& kept) { return kept.EquipID == drop.EquipID; }))
                continue;
            mDropEquipmentList.Add(drop);
        }
        const EquipmentInfoManager& equipment = EquipmentInfoManager::Instance();
        std::stable_sort(mDropEquipmentList.begin(), mDropEquipmentList.end(),
                         [&](const DungeonDropEquipInfo& a, const DungeonDropEquipInfo& b) {
                             const int grade_a = equipment.GetGrade(a.EquipID);
                             const int grade_b = equipment.GetGrade(b.EquipID);
                             // Higher grades come first, and within a grade the lower rate: grade
                             // 5 at rate 10, then grade 5 at rate 30, then grade 4.
                             if (grade_a != grade_b) return grade_a > grade_b;
                             return a.EquipRate < b.EquipRate;
                         });
    }

    // Holds the cost for entering with the discount buff applied, as CheckDungeonEntry needs it.
    // The label shows the plain cost and the buff tip is worked out from that.
    mCurrentStageSP = stage ? stage->GetUseSP(eGameBuffType::DungeonEnterSPDiscount) : 0;
    const int use_sp = stage ? stage->UseSP : 0;
    m_SPLabel->SetText(Format("{0:N0}", use_sp));
    // Hides the tip of the previously selected stage before deciding whether this one needs it.
    UIGameBuffTip::HideUI(&m_SPLabel->Object());
    UIGameBuffTip::CheckGameBuffTip(&m_SPLabel->Object(), use_sp, false, {eGameBuffType::DungeonEnterSPDiscount});
    UpdateInformationList(true);
    UpdateSweepTicket();
}

// Without refresh just the scroll position and the tabs change. With it the row count is taken
// from whichever list the current tab shows, so both lists must be filled beforehand.
void POPUP_WorldDungeonStage::UpdateInformationList(bool refresh) {
    m_InformationList->ResetPosition();
    const bool rewards = mCurrentAppearShowType == eAppearShowType::Reward;
    m_RewardTab->SetActiveIndex(rewards ? 1 : 0);
    m_MonsterTab->SetActiveIndex(rewards ? 0 : 1);
    m_RewardTabLabel->ApplyColorPreset(rewards ? "White" : "BeigeStrong");
    m_MonsterTabLabel->ApplyColorPreset(rewards ? "BeigeStrong" : "White");
    if (!refresh) return;
    // Switching tabs or stages puts different content at the same index, so the rows are flagged
    // to make AppearChangeIndexDelegate fill them again.
    for (const auto& item : m_InformationList->GetList()) item->NeedRefresh = true;
    m_InformationList->Refresh(rewards ? mDropEquipmentList.Count() : mAppearMonsterList.Count());
}

void POPUP_WorldDungeonStage::AppearInitDelegate(const Items& items) {
    for (const auto& item : items) item->ItemComponent<UIPopupWorldDungeonStageAppearContent>()->Init(this);
}

void POPUP_WorldDungeonStage::AppearRemoveDelegate(const Items& items) {
    for (const auto& item : items) item->ItemComponent<UIPopupWorldDungeonStageAppearContent>()->UnInit();
}

void POPUP_WorldDungeonStage::AppearChangeIndexDelegate(const Items& items) {
    for (const auto& item : items) {
        // Rows that were not flagged keep their content.
        if (!item->NeedRefresh) continue;
        const int index = item->Index();
        const auto content = item->ItemComponent<UIPopupWorldDungeonStageAppearContent>();
        if (mCurrentAppearShowType == eAppearShowType::Reward) {
            // An index beyond the list is passed over, so a row left from a longer list is not
            // filled from outside it.
            if (mDropEquipmentList.HasIndex(index)) content->SetupEquipment(mDropEquipmentList[index].EquipID);
        } else if (mAppearMonsterList.HasIndex(index)) {
            content->SetupMonster(mAppearMonsterList[index], index == 0 && mCurrentStageIdx == mLastStage);
        }
    }
}

void POPUP_WorldDungeonStage::OnAppearListRewardClicked() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
    // The choice goes into the shared memory as well, so the popup opens on this tab next time.
    mCurrentAppearShowType = PopupWorldDungeonStageMemory().InformationShowType = eAppearShowType::Reward;
    UpdateInformationList(true);
}

void POPUP_WorldDungeonStage::OnAppearListMonsterClicked() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
    mCurrentAppearShowType = PopupWorldDungeonStageMemory().InformationShowType = eAppearShowType::Monster;
    UpdateInformationList(true);
}

int POPUP_WorldDungeonStage::LeftDailyPlays() const {
    // With no stage selected there are no plays left, which also rules out sweeps on the limited
    // difficulties.
    return mSelectedStage ? mSelectedStage->LeftDailyPlayCount() : 0;
}

void POPUP_WorldDungeonStage::UpdateSweepTicket() {
    // A stage can be swept once it has been cleared with full stars; until then the other panel is
    // shown and the rest of this method is skipped.
    const bool possible = mSelectedStage && mSelectedStage->StarCount() >= StarsPerStage();
    SetShown(m_SweepPossible, possible);
    SetShown(m_ImpossibleStageSweep, !possible);
    if (!possible) return;

    const int tickets = PlayerData::Instance().DungeonSweepTicket();
    const std::string text = Format("{0:N0}", tickets);
    m_TicketCount->SetText(text);
    // Measures the formatted text, so separators count too. Longer counts are shrunk into a fixed
    // width, shorter ones let the label grow with the text.
    if (Narrow<int>(text.size()) > SweepTicketResizeFreelyMaxLength) {
        m_TicketCount->SetOverflow(UILabel::Overflow::ShrinkContent);
        m_TicketCount->SetWidth(SweepTicketResizeFreelyMaxWidth);
    } else {
        m_TicketCount->SetOverflow(UILabel::Overflow::ResizeFreely);
    }

    const auto buffs = PlayerGameBuffData::Instance().GetBuff(eGameBuffType::DungeonSweepSPDiscount);
    if (buffs.IsEmpty()) {
        UIGameBuffTip::HideUI(m_SweepBuffTip);
    } else {
        UIGameBuffTip::CheckGameBuffTip(m_SweepBuffTip, mCurrentStageSP, false,
                                        {eGameBuffType::DungeonSweepSPDiscount});
    }

    // The number of sweeps offered on the multi button. Above Normal it is limited by tickets and
    // by the day's plays: 12 tickets with 3 plays left give 3. The plays left must not be
    // negative, as they are the upper bound of the clamp.
    const int count = mCurrentSelectDifficulty == Normal ? PlayerDungeonData::Instance().GetNormalSweepCount(
                                                               ePORTAL_CONTENS::WorldDungeon, mProp->m_DungeonIDN)
                                                         : std::clamp(tickets, 0, LeftDailyPlays());
    if (count < 1) {
        m_MultiSweepText->SetText("POPUP_WorldDungeonStage_ImpossibleStageSweep");
    } else {
        m_MultiSweepText->SetText("POPUP_WorldDungeonStage_MultiStageSweep", {count});
    }
}

// The chest fills with the points of the dungeon's wins; a gauge of zero points per chest has no chest.
void POPUP_WorldDungeonStage::UpdateDungeonBonus() {
    const auto dungeon = PlayerDungeonData::Instance().GetDungeonData(mProp->m_DungeonIDN);
    mDungeonBonusPoint = dungeon ? dungeon->BonusPoint() : 0;
    mMaxPointPerDungeonBonus = dungeon ? dungeon->MaxPointPerBonus() : kDefaultPointsPerBonus;
    const int per_chest = mMaxPointPerDungeonBonus;
    // With 25 points at 10 per chest there are 2 chests ready, 5 points are left over, the gauge
    // is half full and reads 5/10. Testing for more than zero keeps the division valid.
    const int chests = per_chest > 0 ? mDungeonBonusPoint / per_chest : 0;
    const int rest = per_chest > 0 ? mDungeonBonusPoint - per_chest * chests : 0;
    m_BonusGauge->SetFillAmount(per_chest > 0 ? static_cast<float>(rest) / static_cast<float>(per_chest) : 0.0f);
    m_BonusGaugeText->SetText(Format("{0}/{1}", rest, per_chest));
    const bool ready = chests >= 1;
    SetShown(m_BonusAlarm, ready);
    SetShown(m_ChestEnableIcon, ready);
    m_BonusAlarmCount->SetText(ready ? Format("{0}", chests) : std::string());
    m_BonusAlarmTween->SetEnabled(ready);
    // Puts the alarm back to its starting look, so the stopped tween does not freeze halfway.
    if (!ready) m_BonusAlarmTween->ResetToBeginning();
}

void POPUP_WorldDungeonStage::UpdateStory() {
    // Shown when the player has it unfolded and a dungeon is set. Setting calls this again, so an
    // unfolded story follows the player to the next dungeon.
    const bool shown = mIsShowStory && mProp->m_DungeonIDN > 0;
    m_StoryButton->SetActiveIndex(shown ? 1 : 0);
    m_StoryIcon->SetActiveIndex(shown ? 1 : 0);
    SetShown(m_StoryBackground, shown);
    if (!shown) return;
    m_StoryText->SetText(
        DungeonInfo::GetDungeonInfo(mProp->m_DungeonIDN, DungeonInfo::eDungeonInfoCategory::Description, true));
    // Goes back to the top after the text has changed, since the new one may be shorter.
    m_StoryScroll->ResetPosition();
}

void POPUP_WorldDungeonStage::OnStoryButtonClicked() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
    mIsShowStory = !mIsShowStory;
    UpdateStory();
}

// The next dungeon opens once this one is completed. With 5 as the last completed and 20 as the
// highest, dungeon 5 leads on to 6 but 6 does not lead to 7. The second test stops at the end of
// the opened range.
bool POPUP_WorldDungeonStage::IsNextDungeonEnable() const {
    const PlayerDungeonData& dungeons = PlayerDungeonData::Instance();
    const int idn = mProp->m_DungeonIDN;
    return idn <= dungeons.WorldDungeonLastCompleteIDN() &&
           idn < dungeons.GetMaxDungeonIDN(ePORTAL_CONTENS::WorldDungeon);
}

void POPUP_WorldDungeonStage::UpdatePrevNextBTN() {
    // Coming from the drop guide, the marked stages belong to this one dungeon, so paging stays
    // off.
    if (!mProp->m_TargetDropStages.IsEmpty()) return;
    m_PrevButton->SetIsEnabled(mProp->m_DungeonIDN != 1);
    m_NextButton->SetIsEnabled(IsNextDungeonEnable());
    for (const auto& button : {m_PrevButton, m_NextButton})
        button->Object().GetComponent<UIWidget>()->SetAlpha(button->IsEnabled() ? 1.0f : 0.35f);
}

void POPUP_WorldDungeonStage::OnClickedPrevStage() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_B);
    // Dungeon ids start at 1, so there is nothing before it.
    if (mProp->m_DungeonIDN == 1) return AlarmManager::Instance().Show("POPUP_WorldDungeonStage_NotEnableDungeon");
    Setting(mProp->m_DungeonIDN - 1);
}

void POPUP_WorldDungeonStage::OnClickedNextStage() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_B);
    // Checked here as well as in UpdatePrevNextBTN, which just sets how the button looks and
    // whether it is enabled.
    if (!IsNextDungeonEnable()) return AlarmManager::Instance().Show("POPUP_WorldDungeonStage_NotEnableDungeon");
    Setting(mProp->m_DungeonIDN + 1);
}

// Difficulties

void POPUP_WorldDungeonStage::ToastDifficultyShort(eDUNGEON_DIFFICULTY short_difficulty) {
    AlarmManager::Instance().Show("POPUP_WorldDungeonStage_DifficultyAlarm",
                                  GlobalData::GetLocalizeText(Format("POPUP_WorldDungeonStage_{0}", short_difficulty)));
}

void POPUP_WorldDungeonStage::ShowDifficulty(eDUNGEON_DIFFICULTY difficulty) {
    const auto found = mMaxPlayableStageIdx.find(difficulty);
    const uint8_t frontier = found == mMaxPlayableStageIdx.end() ? 1 : found->second;
    // Starts on the furthest playable stage, or on stage 1 when that is the last: with 10 stages a
    // frontier of 4 selects 4 and a frontier of 10 selects 1. Drop targets take precedence over
    // this in UpdateStage.
    mCurrentStageIdx = frontier == mLastStage ? 1 : frontier;
    mCurrentSelectDifficulty = difficulty;
    UpdateStep();
    UpdateStage();
}

void POPUP_WorldDungeonStage::OnDungeonDifficultyStageSelect(eDUNGEON_DIFFICULTY difficulty) {
    if (difficulty == mCurrentSelectDifficulty) return;
    const int required = RequiredStars();
    bool open = difficulty == Normal;
    if (difficulty == Hard) open = mNormalStarCount >= required;
    if (difficulty == VeryHard) open = mHardStarCount >= required && mHardStarCount > 0;
    if (!open) {
        // Keeps Easier within its range; the toast names the difficulty below, because its stars
        // open the one chosen.
        if (difficulty != Normal && ToNumber(difficulty) <= ToNumber(VeryHard))
            ToastDifficultyShort(Easier(difficulty));
        return;
    }
    ShowDifficulty(difficulty);
}

void POPUP_WorldDungeonStage::OnClickDifficultyRightArrow() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
    // Leaves Harder with a valid step up; from VeryHard the button does nothing.
    if (mCurrentSelectDifficulty != Normal && mCurrentSelectDifficulty != Hard) return;
    const eDUNGEON_DIFFICULTY target = Harder(mCurrentSelectDifficulty);
    // Without this check the arrow could lead to a difficulty that this dungeon lacks and whose
    // button is hidden.
    if (ToNumber(target) > ToNumber(mMaxStageDifficulty)) return;
    const int required = RequiredStars();
    const bool open = target == Hard ? mNormalStarCount >= required : mHardStarCount >= required;
    // The target is opened by the stars of the current difficulty, so that is the one to name.
    if (!open) return ToastDifficultyShort(mCurrentSelectDifficulty);
    ShowDifficulty(target);
}

void POPUP_WorldDungeonStage::OnClickDifficultyLeftArrow() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
    if (mCurrentSelectDifficulty != Hard && mCurrentSelectDifficulty != VeryHard) return;
    // Stepping down checks no stars and begins at stage 1, unlike ShowDifficulty, which goes to
    // the furthest playable stage.
    mCurrentSelectDifficulty = Easier(mCurrentSelectDifficulty);
    mCurrentStageIdx = 1;
    UpdateStep();
    UpdateStage();
}

void POPUP_WorldDungeonStage::OnStageDifficultyTooltip(Ref<UIWidget> widget) {
    // A dungeon with a single step has no further difficulties to explain.
    if (mMaxStep <= 1) return;
    const auto property = TooltipProperty::POP<TooltipDynamicTextProperty>();
    property->Setup(widget, {GlobalData::GetLocalizeText("POPUP_WorldDungeonStage_DifficultyTooltip")});
    TooltipManager::Instance().Open(property);
}

// Playing and sweeping

bool POPUP_WorldDungeonStage::CheckDungeonEntry() {
    // Comes before the SP check, so the player is not offered SP for a stage whose plays for the
    // day are used up.
    if (mCurrentSelectDifficulty != Normal && LeftDailyPlays() < 1) {
        AlarmManager::Instance().Show("POPUP_WorldDungeonStage_NotEnoughPlayCount");
        return false;
    }
    if (PlayerData::Instance().IsEnoughPoint(ePOINT_TYPE::SP, mCurrentStageSP,
                                             ePointMixDisableContents::WorldDungeonEnter))
        return true;
    // Still answers false: after buying SP the player has to press Ready again.
    PlayerData::Instance().PurchasePoint(ePOINT_TYPE::SP);
    return false;
}

void POPUP_WorldDungeonStage::OnReadyClicked() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_B);
    // CheckDungeonEntry comes last because it can show a toast or the purchase, which would be out
    // of place while the dungeon is loading.
    if (!mReadyEnable || !mSelectedStage || !CheckDungeonEntry()) return;
    PlayerDungeonData& dungeons = PlayerDungeonData::Instance();
    // The next page is given no arguments, so the choice is stored here before it is loaded. A
    // stage without a record counts as 0 stars.
    dungeons.LAST_SELECTED_DUNGEON_IDN = mProp->m_DungeonIDN;
    dungeons.LAST_SELECTED_STAGE_IDX = mCurrentStageIdx;
    dungeons.LAST_SELECTED_DIFFICULTY = mCurrentSelectDifficulty;
    const auto record = dungeons.GetStageData(mProp->m_DungeonIDN, mCurrentStageIdx, mCurrentSelectDifficulty);
    dungeons.LAST_SELECTED_STAGE_STARS = record ? record->result_star : 0;
    GameMain::Instance().LoadPage("PAGE_Support");
}

void POPUP_WorldDungeonStage::OnClickStageSweep() {
    Sweep(false);
}

void POPUP_WorldDungeonStage::OnClickMultiStageSweep() {
    Sweep(true);
}

// Both sweep buttons end here. CheckSweepTicket turns the stage, its stars and the plays left into
// a number of sweeps; below 1 nothing is sent.
void POPUP_WorldDungeonStage::Sweep(bool multi) {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_B);
    if (!mReadyEnable || !mSelectedStage) return;
    const int count = PlayerDungeonData::Instance().CheckSweepTicket(
        ePORTAL_CONTENS::WorldDungeon, mProp->m_DungeonIDN, mCurrentStageIdx, mCurrentSelectDifficulty,
        mSelectedStage->StarCount(), LeftDailyPlays(), multi);
    if (count >= 1) UseSweepTicket(count);
}

// The state before the sweep lets the result show what changed, and the popup find its stage again.
void POPUP_WorldDungeonStage::UseSweepTicket(int count) {
    const int dungeon_idn = mProp->m_DungeonIDN;
    const int runes = PlayerDungeonData::Instance().GetStageRuneCount(dungeon_idn, mCurrentStageIdx);
    const uint8_t deck = SaveData::Instance().LastSelectedCardDeckIdx();
    const auto stage = DungeonInfoManager::Instance().GetStageInfo(dungeon_idn, mCurrentStageIdx);
    // Sweeping has a discount buff of its own, so the cost is worked out anew and not taken from
    // mCurrentStageSP, which carries the discount for entering. That value serves just when the
    // stage is not in the table.
    const int sp_per_sweep = stage ? stage->GetUseSP(eGameBuffType::DungeonSweepSPDiscount) : mCurrentStageSP;
    BattleData& battle = BattleData::Instance();
    const int sp_now = PlayerData::Instance().GetPoint(ePOINT_TYPE::SP);
    // Stores the SP expected after the sweep: 100 SP and 3 sweeps at 12 give 64. Saturating
    // arithmetic keeps large values from overflowing.
    battle.SetPrevBattleInfo(eBattleMode::WorldDungeon, deck, runes,
                             SaturatingSub(sp_now, SaturatingMul(count, sp_per_sweep)));
    // Recorded as a win before the server has answered, which is why ShowSweepAnswer has to clear
    // it on a refusal.
    battle.SetPrevStageInfo(dungeon_idn, mCurrentStageIdx, mCurrentSelectDifficulty, true, runes);

    C2G_WorldDungeonSweepDirect request;
    request.contents = ePORTAL_CONTENS::WorldDungeon;
    request.sweep_count = count;
    request.dungeon_idn = dungeon_idn;
    request.stage_idx = mSelectedStage->StageIdx();
    request.difficulty = mCurrentSelectDifficulty;
    request.last_selected_deck_idx = deck;
    Network::Instance().Ask(request, Bind(this, &POPUP_WorldDungeonStage::G2C_WorldDungeonSweepDirectAckHandler));
}

// Only a sweep that the server carried out has a result; any refusal leaves no won stage behind.
void POPUP_WorldDungeonStage::ShowSweepAnswer(const G2C_WorldDungeonSweepDirectAck& packet, eBattleMode mode,
                                              delegatePopupCallback closed) {
    if (packet.result != eWorldDungeonStageStartAckResult::Success) {
        BattleData::Instance().ClearPrevStageInfo();
        BattleData::Instance().ClearPrevBattleInfo();
        // Running out of plays gets a text of its own; the other refusals share one.
        const bool no_plays = packet.result == eWorldDungeonStageStartAckResult::StageLimitCount;
        AlarmManager::Instance().Show(no_plays ? "POPUP_BattleResult_NotEnoughPlayCount"
                                               : "POPUP_WorldDungeonStage_SweepFailed");
        return;
    }
    // Stores the deck that the server names in its answer.
    SaveData::Instance().SetLastSelectedCardDeckIdx(packet.deck_idx);
    const auto result = MakeShared<Popup_WorldDungeonSweepResultProperty>(mode);
    result->m_DungeonRuneCount = 0;
    result->m_ExpData = packet.exp_simulation_data;
    // The account data may be absent, in which case the result popup gets a null level record.
    result->m_AccountLevelData =
        packet.apply_account_exp_data ? packet.apply_account_exp_data->account_level_data : nullptr;
    result->m_RewardList = packet.reward_list;
    result->m_RewardApplyData = packet.reward_apply_data;
    result->m_SweepDeckIdx = packet.deck_idx;
    result->m_SweepApplyKey = packet.apply_key;
    result->m_Callback = std::move(closed);
    PopupManager::Instance().OpenPopup(result);
}

void POPUP_WorldDungeonStage::G2C_WorldDungeonSweepDirectAckHandler(const G2C_WorldDungeonSweepDirectAck& packet) {
    ShowSweepAnswer(packet, eBattleMode::WorldDungeon, Bind(this, &POPUP_WorldDungeonStage::OnPOPUP_SweepResult));
}

// Runs when the result popup closes. The stage stored for the sweep is moved out of BattleData, so
// a later opening does not take it for a battle just fought.
void POPUP_WorldDungeonStage::OnPOPUP_SweepResult(int, const ValueList&) {
    SaveData::Instance().SetLastPlayedDungeonIDN(mProp->m_DungeonIDN);
    BattleData& battle = BattleData::Instance();
    mPrevStageInfo = battle.GetPrevStageInfo();
    battle.ClearPrevStageInfo();
    battle.ClearPrevBattleInfo();
    // The icon's play count has to be brought up to date first, because UpdateSweepTicket reads
    // the plays left from it.
    if (mSelectedStage) mSelectedStage->UpdatePlayCount();
    UpdateSweepTicket();
    UpdateDungeonBonus();
}

// Bonus chests

void POPUP_WorldDungeonStage::OnDungeonBonusClicked() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_B);
    // Testing for a positive size first also protects the division below.
    if (mMaxPointPerDungeonBonus <= 0 || mDungeonBonusPoint < mMaxPointPerDungeonBonus)
        return AlarmManager::Instance().Show("POPUP_WorldDungeonStage_BonusNotEnableAlarm");
    const int chests = mDungeonBonusPoint / mMaxPointPerDungeonBonus;
    if (chests <= 1) return SendDungeonBonus(1);
    const auto& config = PlayerDungeonData::Instance().DungeonConfig();
    // With 7 chests ready and a limit of 5 the player is asked about 5. Without the config the
    // limit is 1.
    const int most = std::min(chests, config ? int{config->bonus_open_max} : 1);
    POPUP_Message::OpenNoYesPopup(
        GlobalData::GetLocalizeText("POPUP_WorldDungeonStage_BonusOpenCountConfirm", most),
        Bind(this, [this, most](int button) { SendDungeonBonus(button == kYes ? most : 1); }));
}

void POPUP_WorldDungeonStage::SendDungeonBonus(int open_count) {
    C2G_DungeonBonus request;
    request.dungeon_idn = mProp->m_DungeonIDN;
    request.open_count = open_count;
    // Input stays locked beyond the answer, so a second tap cannot send another request while
    // rewards are being shown. The handler is responsible for ending the lock.
    Network::Instance().Ask(request, Bind(this, &POPUP_WorldDungeonStage::G2C_DungeonBonusAckHandler),
                            eAskLock::UntilHandlerUnlocks);
}

void POPUP_WorldDungeonStage::G2C_DungeonBonusAckHandler(const G2C_DungeonBonusAck& packet) {
    UpdateDungeonBonus();
    // No reward routine follows in this case, so the lock is ended here; otherwise the screen
    // would stay blocked.
    if (!packet.real_reward_list) return GameMain::UnlockInput();
    StartRoutine(PlayerData::Instance().RealRewardProcess(packet.real_reward_list, packet.reward_apply_data, true,
                                                          eREWARD_EFFECT_ID::UI_BonusChest));
}

// Each frame

void POPUP_WorldDungeonStage::OnLateUpdate() {
    if (mSelectedStage) {
        const DateTime today = HalvTime::REAL_TIME().Date();
        // Compares calendar days, not 24 hours: a check at 23:50 and a frame at 00:10 are one day
        // apart. The popup can stay open past midnight, and the day's plays and the sweep button
        // then have to be reset.
        if ((today - mSelectedStage->LastStageStartCheckTime().Date()).TotalDays() >= 1) {
            mSelectedStage->ResetPlayCount();
            UpdateSweepTicket();
        }
    }
    // Follows the panel when its queue changes, so the effects stay just above it. The effects are
    // touched on a change, not on every frame.
    if (mLastEffectRenderQUpdate != -1) {
        const int queue = m_EffectPanel->StartingRenderQueue();
        if (queue != mLastEffectRenderQUpdate) UpdateEffectRenderQueue(queue);
    }
}

void POPUP_WorldDungeonStage::UpdateEffectRenderQueue(int render_queue) {
    mLastEffectRenderQUpdate = render_queue;
    for (const char* effect : kStageEffects) FxParticleCamera::UpdateRenderQueue(effect, render_queue + 1);
}

}  // namespace zqd
