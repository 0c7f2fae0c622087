/*
 * Draws one stage's button on the map and decides whether it can be entered. Setup works out the
 * completed and playable flags from the player's records, then picks the stars, animation and
 * title colour from them. SetSelected and OnStageClicked rely on those flags, so they follow the
 * last Setup, and an accepted click is passed to the map page.
 */
#include "screens/dungeons/pwdm_zuriredir_stage_icon.h"

#include "base/format.h"
#include "engine/scene/describe.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_sprite.h"
#include "engine/tween/clip_player.h"
#include "net/packets/dungeon.h"
#include "player/player_dungeon_data.h"
#include "screens/dungeons/page_world_dungeon_map.h"
#include "tables/dungeon_info.h"
#include "ui/anim/sound_manager.h"
#include "ui/ui_color.h"
#include "ui/widgets/ui_sprite_multi.h"

namespace zqd {

ZQD_DESCRIBE(PWDM_ZuriredirStageIcon) {
    ZQD_FIELDS(m_PositionRoot, m_Root, m_StageTitle, m_SelectedIcon, m_StarRoot, m_Stars, m_CompletedRoot,
               m_CompletedAnim, m_PlayableRoot, m_PlayableAnim, m_PlayStageIcons, m_TargetAlertIcon, m_TargetAlertAnim);
    ZQD_HANDLERS(OnStageClicked);
}

namespace {

// Dungeon numbers of this world start one above the base, so the base plus 1 is its first dungeon.
constexpr int kFirstDungeon = DungeonInfoManager::ZURIREDIR_BEGIN_IDN + 1;

bool IsWon(int dungeon_idn, int stage_idx) {
    const auto record = PlayerDungeonData::Instance().GetStageData(dungeon_idn, stage_idx, eDUNGEON_DIFFICULTY::Normal);
    // A stage without a record counts as not won.
    return record && record->is_complete;
}

// Hides by alpha and leaves the object active, so the clip has to be stopped separately.
void Run(const Ref<UIWidget>& root, const Ref<ClipPlayer>& clip, bool run) {
    root->SetAlpha(run ? 1.0f : 0.0f);
    if (run) {
        clip->Play();
    } else {
        clip->Stop();
    }
}

}  // namespace

void PWDM_ZuriredirStageIcon::Setup(const Ref<PAGE_WorldDungeonMap>& page,
                                    const Shared<WorldMapIconInfo::StageData>& stage, int dungeon_idn, float map_scale,
                                    bool is_target_alert) {
    mPageMap = page;
    mDungeonIDN = dungeon_idn;
    mStageIDX = Narrow<uint8_t>(stage->StageIDX);
    mMapPlace = stage->IconPosition;
    PlaceOnMap(map_scale);
    mIsCompleted = false;
    mIsPlayable = false;

    const auto dungeon = DungeonInfoManager::Instance().GetInfoByIntKey(dungeon_idn);
    // The dungeon's last stage gets the boss picture; a dungeon missing from the table gets the
    // ordinary one.
    const bool boss = dungeon && mStageIDX == dungeon->GetLastStage();
    for (const auto& icon : m_PlayStageIcons) icon->SetActiveIndex(boss ? 1 : 0);

    const auto record = PlayerDungeonData::Instance().GetStageData(dungeon_idn, mStageIDX, eDUNGEON_DIFFICULTY::Normal);
    m_StarRoot->SetAlpha(record ? 1.0f : 0.0f);
    if (record) {
        // A result of 2 lights the stars at index 0 and 1 and leaves the third dark.
        for (int j = 0; j < m_Stars.Count(); ++j) m_Stars[j]->SetActiveIndex(record->result_star >= j + 1 ? 1 : 0);
        mIsCompleted = record->is_complete;
        mIsPlayable = true;
    }
    if (!mIsCompleted) {
        const auto previous = DungeonInfoManager::Instance().GetInfoByIntKey(dungeon_idn - 1);
        // A stage opens with its own record or once the one before it is won: stage 4 needs stage
        // 3, and stage 1 needs the last stage of the previous dungeon. Stage 1 of the first
        // dungeon has nothing before it and is open from the start.
        mIsPlayable = mIsPlayable || (mStageIDX != 1 && IsWon(dungeon_idn, mStageIDX - 1)) ||
                      (mStageIDX == 1 && dungeon_idn == kFirstDungeon) ||
                      (mStageIDX == 1 && previous && IsWon(dungeon_idn - 1, previous->GetLastStage()));
    }
    // Both states are switched off first, because a repeated Setup may find the stage in another
    // state than before.
    Run(m_CompletedRoot, m_CompletedAnim, false);
    Run(m_PlayableRoot, m_PlayableAnim, false);

    // Stage 5 of the third dungeon reads "3-5", as the base number is taken off.
    mStageTitleText = Format("{0}-{1}", dungeon_idn - DungeonInfoManager::ZURIREDIR_BEGIN_IDN, mStageIDX);
    ShowTitle("White");
    m_SelectedIcon->SetAlpha(0);
    if (mIsCompleted) {
        Run(m_CompletedRoot, m_CompletedAnim, true);
    } else if (mIsPlayable) {
        Run(m_PlayableRoot, m_PlayableAnim, true);
    } else {
        ShowTitle("BeigeStrong");
    }
    Run(m_TargetAlertIcon, m_TargetAlertAnim, is_target_alert);
}

void PWDM_ZuriredirStageIcon::PlaceOnMap(float map_scale) {
    const Vector3 at = m_PositionRoot->LocalPosition();
    m_PositionRoot->SetLocalPosition({mMapPlace.x * map_scale, -mMapPlace.y * map_scale, at.z});
}

void PWDM_ZuriredirStageIcon::ShowTitle(const char* preset) {
    m_StageTitle->SetText(UIColor::GetColorizePreSetString(mStageTitleText, preset));
}

void PWDM_ZuriredirStageIcon::SetSelected(bool selected) {
    m_SelectedIcon->SetAlpha(selected ? 1.0f : 0.0f);
    if (selected) return ShowTitle("Green");
    // Must match the colours chosen in Setup, or a deselected icon would look different from one
    // never selected.
    ShowTitle(mIsCompleted || mIsPlayable ? "White" : "BeigeStrong");
}

// Setup does not activate the object again, so whoever hides an icon has to show it before reuse.
void PWDM_ZuriredirStageIcon::HideDungeon() {
    Object().SetActive(false);
}

void PWDM_ZuriredirStageIcon::OnStageClicked() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
    // A locked stage still gives the click sound but does not reach the map page.
    if (mPageMap && mIsPlayable) mPageMap->OnDungeonStageClicked(mDungeonIDN, mStageIDX);
}

}  // namespace zqd
