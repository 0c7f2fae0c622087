/*
 * Builds a scrolling campaign map for one of two worlds, places its icons, and picks where the
 * view opens and what follows. PostInit reads the parameters first, since they choose the world,
 * then loads the images, whose height gives the scale that the icons are set up with. Begin asks
 * for the achievements, and their reply completes the opening with badges and a reopened stage, an
 * opening effect or a tutorial event. Map moves go through a spring on the scroll panel, whose x
 * runs from 0 at the map's left end into the negative. UnInit destroys the copies and keeps the
 * templates.
 */
#include "screens/dungeons/page_world_dungeon_map.h"

#include <algorithm>
#include <array>
#include <utility>

#include "base/checked.h"
#include "base/format.h"
#include "base/parse.h"
#include "base/text.h"
#include "client/network.h"
#include "engine/scene/describe.h"
#include "engine/templates/layout_box.h"
#include "engine/toolkit/controls/springs.h"
#include "engine/toolkit/controls/ui_scroll_view.h"
#include "engine/toolkit/ui_panel.h"
#include "engine/toolkit/ui_texture.h"
#include "engine/toolkit/ui_widget.h"
#include "engine/tween/tween.h"
#include "net/packets/dungeon.h"
#include "net/packets/mission.h"
#include "player/battle_data.h"
#include "player/player_achieve_data.h"
#include "player/player_data.h"
#include "player/player_dungeon_data.h"
#include "qjlib/engine/qjui_image_loader.h"
#include "qjlib/engine/qjx_transform.h"
#include "screens/dungeons/popup_world_dungeon_stage.h"
#include "screens/dungeons/pwdm_dungeon_cloud.h"
#include "screens/dungeons/pwdm_dungeon_icon.h"
#include "screens/dungeons/pwdm_dungeon_stage.h"
#include "screens/dungeons/pwdm_zuriredir_dungeon_info.h"
#include "screens/dungeons/pwdm_zuriredir_stage_icon.h"
#include "shell/game_main.h"
#include "system/save/save_data.h"
#include "system/url_data.h"
#include "tables/achievement_info.h"
#include "tables/dungeon_drop_info.h"
#include "tables/dungeon_info.h"
#include "tables/world_map_icon_info.h"
#include "ui/anim/fx_particle_camera.h"
#include "ui/anim/sound_manager.h"
#include "ui/anim/wait_event_delegate.h"
#include "ui/services/game_menu.h"
#include "ui/services/tutorial.h"

namespace zqd {

ZQD_DESCRIBE(PAGE_WorldDungeonMap) {
    ZQD_FIELDS(m_RootWidget, m_MapImageParent, m_MapScroller, m_MapImage, m_IconParent, m_IconScaleParent,
               m_DungeonIconTemplate, m_DungeonCloudTemplate, m_ZuriredirStageIconTemplate,
               m_ZuriredirDungeonInfoTemplate, m_ScrollView, m_DungeonStage);
}

namespace {

constexpr char kMapPage[] = "PAGE_WorldDungeonMap";
constexpr int kZuriredirBegin = DungeonInfoManager::ZURIREDIR_BEGIN_IDN;
constexpr int kCloudLast = 999;
// The story scene and step that point at the menu's back button once the first stage popup closes.
constexpr int kBackGuideScene = 206;
constexpr int kBackGuideStep = 2;
constexpr int kBackGuideAfterStep = 3;

bool IsCloud(int idn) {
    // The lower bound is excluded and the upper one included.
    return idn > WorldMapIconInfoManager::CLOUD_BEGIN_IDN && idn <= kCloudLast;
}

// The template itself is the first of its kind; the others are copies beside it.
template <class T>
Ref<T> NextOf(const Ref<T>& source, bool first) {
    // Callers pass whether their list is still empty, so each result must be added to the list
    // before the next call, or the template would be handed out twice.
    if (first) return source;
    const Ref<SceneObject> copy = source->Object().Clone();
    QJX_Transform::SetUniformParent(copy, source->Object().Parent());
    return copy->template GetComponent<T>();
}

void ResetLastSelection() {
    PlayerDungeonData& dungeons = PlayerDungeonData::Instance();
    // A dungeon left here would override the requested one at the next start-up, so those who use
    // the selection copy it first and then reset it.
    dungeons.LAST_SELECTED_DUNGEON_IDN = 0;
    dungeons.LAST_SELECTED_STAGE_IDX = 0;
    dungeons.LAST_SELECTED_DIFFICULTY = eDUNGEON_DIFFICULTY::None;
}

}  // namespace

// "dungeon|stage|difficulty"; the difficulty is read and dropped.
ValueList PAGE_WorldDungeonMap::ConvertShortcutParams(const std::string& text) {
    // "12|3|2" gives dungeon 12 and stage 3, and "12" gives dungeon 12 and stage 1. An unreadable
    // dungeon becomes 0, which the start-up treats as no request.
    if (text.empty()) return {};
    const List<std::string> parts = Split(text, '|');
    const int dungeon = TryParse<int>(parts.AtOr(0)).value_or(0);
    const uint8_t stage = TryParse<uint8_t>(parts.AtOr(1)).value_or(1);
    return {dungeon, stage};
}

void PAGE_WorldDungeonMap::ReadParams() {
    // Parameters that are absent take the defaults given here. Stage 0 means that no stage was
    // asked for, unlike the shortcut's default of 1.
    const ValueList& params = Params();
    mCustomDungeonIDN = params.AtOr(0).GetOr<int>(0);
    mCustomStageIDX = params.AtOr(1).GetOr<uint8_t>(0);
    mCustomDifficulty = params.AtOr(2).GetOr<eDUNGEON_DIFFICULTY>(eDUNGEON_DIFFICULTY::Normal);
    mTargetDropItemList = params.AtOr(3).GetOr<SharedList<Shared<DungeonDropItemInfo>>>(nullptr);
    // The dungeon's number alone switches to the second world; a smaller one leaves the world as
    // it was.
    if (mCustomDungeonIDN >= kZuriredirBegin) mPortalContents = ePORTAL_CONTENS::Zuriredir;
}

// Start-up

Routine PAGE_WorldDungeonMap::PostInit() {
    ReadParams();
    mWorldDungeonNewOpen = false;
    SoundManager::Instance().Load<eSound>();
    co_await LoadMapImages();
    m_DungeonStage->Init(mPortalContents, this);
    if (mPortalContents == ePORTAL_CONTENS::Zuriredir) {
        co_await SecondWorldPostInit();
    } else {
        co_await FirstWorldPostInit();
    }
}

Routine PAGE_WorldDungeonMap::LoadMapImages() {
    const Shared<WaitEventDelegate> wait = WaitEventDelegate::POP();
    const WorldMapIconInfoManager& table = WorldMapIconInfoManager::Instance();
    const bool second = mPortalContents == ePORTAL_CONTENS::Zuriredir;
    // At least one piece is used, even if the table gives 0.
    const int split = std::max(1, second ? table.ZuriredirMapSplit : table.WorldMapSplit);
    const std::string& image_id = second ? table.ZuriredirMapImage : table.WorldMapImage;
    mMapBGImageList.Add(m_MapImage);
    // The page's own image is piece 1, so copying starts at 2.
    for (int i = 2; i <= split; ++i) {
        const Ref<SceneObject> copy = m_MapImage->Object().Clone(&m_MapImageParent->Object());
        mMapBGImageList.Add(copy->GetComponent<QJUI_ImageLoader>());
    }
    for (int i = 0; i < mMapBGImageList.Count(); ++i) {
        // A map named "map" in three pieces loads "map_01", "map_02" and "map_03"; an undivided
        // one uses the bare name.
        const std::string id = split > 1 ? Format("{0}_{1:00}", image_id, i + 1) : image_id;
        const URLData::Image image = URLData::GetWorldMapImageURL(id);
        const Ref<QJUI_ImageLoader>& loader = mMapBGImageList[i];
        // Each piece registers its callback before its load starts. The flag it receives is
        // dropped, so the wait ends whatever the flag says, and WorldMapImageResizing copes with
        // absent textures.
        const Action applied = wait->GetCallback();
        loader->SetCallbackApply(Bind(this, [applied](bool) { applied(); }));
        loader->SetMakePixelPerfect(true);
        loader->Setup(image.tag, image.url, image.file_path);
    }
    while (wait->IsWaitting()) co_await NextFrame();
    WaitEventDelegate::Release(wait);
}

Routine PAGE_WorldDungeonMap::FirstWorldPostInit() {
    // This comes before the icons because it sets the scale they are given; -1 means no width
    // limit.
    WorldMapImageResizing(-1);
    m_ZuriredirStageIconTemplate->Object().SetActive(false);
    m_ZuriredirDungeonInfoTemplate->Object().SetActive(false);
    const WorldMapIconInfoManager& table = WorldMapIconInfoManager::Instance();
    for (const auto& row : table.GetList(0, kZuriredirBegin)) {
        for (const auto& stage : row->StageDataList) {
            // Each stage entry of a row gets its own cloud or icon. Numbers that the dungeon table
            // does not know are passed over, with one special number excepted.
            if (IsCloud(row->DungeonIDN)) {
                const auto cloud = NextOf(m_DungeonCloudTemplate, mDungeonCloudList.IsEmpty());
                cloud->Setup(stage, row->DungeonIDN);
                mDungeonCloudList.Add(cloud);
            } else if (row->DungeonIDN == WorldMapIconInfoManager::VIDODU_IDN ||
                       DungeonInfoManager::Instance().ContainsIntKey(row->DungeonIDN)) {
                const auto icon = NextOf(m_DungeonIconTemplate, mDungeonIconList.IsEmpty());
                icon->Setup(stage, row->DungeonIDN, mMapScale);
                mDungeonIconList.Add(icon);
            }
        }
    }
    // A template that served as the first item belongs to the list; if nothing used it, it has to
    // be hidden or it would stand on the map without data.
    if (mDungeonCloudList.IsEmpty()) m_DungeonCloudTemplate->Object().SetActive(false);
    if (mDungeonIconList.IsEmpty()) m_DungeonIconTemplate->Object().SetActive(false);

    m_ScrollView->ResetPosition();
    PlayerDungeonData& dungeons = PlayerDungeonData::Instance();
    auto& save = SaveData::Instance();
    const int max = dungeons.GetMaxDungeonIDN(ePORTAL_CONTENS::WorldDungeon);
    const int last_complete = dungeons.WorldDungeonLastCompleteIDN();
    int playable = last_complete;
    // A saved value of -1, or one beyond the last completed dungeon, is replaced by the last
    // completed one.
    if (save.LastPlayedDungeonIDN() == -1 || save.LastPlayedDungeonIDN() > playable)
        save.SetLastPlayedDungeonIDN(last_complete);
    // Dungeon numbers are taken as consecutive, so the next one is the last completed plus 1.
    const int next = last_complete + 1;

    // A new dungeon is recognised in two ways: by a flag, which is used up here, or by a save that
    // has not recorded the opening effect for it yet.
    if (dungeons.WorldDungeonNewOpen()) {
        mWorldDungeonNewOpen = true;
        dungeons.SetWorldDungeonNewOpen(false);
        save.SetLastDungeonOpenEffect(next);
    } else if (last_complete < max && save.LastDungeonOpenEffect() <= last_complete) {
        // Whether the next dungeon is untouched can be told from its clear data alone, so that is
        // fetched first if needed, and the start-up waits for it frame by frame.
        if (dungeons.IsNeedGetInfoDungeon(next)) {
            RequestStageInfo(next);
            while (mWaitingReply) co_await NextFrame();
        }
        const auto clears = dungeons.GetDungeonClearData(next);
        // The effect is due when no stage of the dungeon has been cleared. Absent data or an
        // earlier clear means no effect.
        if (clears && clears->StageClearCacheList().IsEmpty()) {
            mWorldDungeonNewOpen = true;
            save.SetLastDungeonOpenEffect(next);
        }
    }
    // With dungeon 7 completed, 8 is normally playable at once. If 8 is about to have its opening
    // effect, the limit stays at 7, so its icon starts closed and NewDungeonOpenEffect opens it.
    if (!mWorldDungeonNewOpen) ++playable;

    // A request outside 1 to the playable limit falls back to the dungeon last played. A dungeon
    // the player has just come back from then takes precedence over both.
    if (mCustomDungeonIDN < 1 || mCustomDungeonIDN > playable) mCustomDungeonIDN = save.LastPlayedDungeonIDN();
    if (dungeons.LAST_SELECTED_DUNGEON_IDN > 0) mCustomDungeonIDN = dungeons.LAST_SELECTED_DUNGEON_IDN;

    // While the basic guide is outstanding, the view is not centred on a dungeon here.
    const bool guide_done = !PlayerData::Instance().NeedForcedDialogue(eFORCED_DIALOGUE_TYPE::BasicGuide);
    for (const auto& icon : mDungeonIconList) {
        const int idn = icon->DungeonIDN();
        // Up to the highest available number an icon is playable or closed. Beyond it, an icon is
        // shown closed with its pending opening if there is one, and is hidden otherwise.
        if (idn == WorldMapIconInfoManager::VIDODU_IDN || idn <= max) {
            if (idn > playable) {
                icon->SetPlayableDungeon(false, false, 0, nullptr);
            } else {
                icon->SetPlayableDungeon(true, false, 0, nullptr);
                if (guide_done && idn == mCustomDungeonIDN)
                    DungeonIconOnCenterForce(icon->m_EffectPosition->Position(), {}, true);
            }
        } else if (const auto open = PlayerData::Instance().GetContentOpenWait("WorldDungeon", idn)) {
            icon->SetPlayableDungeon(false, false, 0, open);
        } else {
            icon->HideDungeon();
        }
    }
    co_await NextFrame();
}

void PAGE_WorldDungeonMap::RequestStageInfo(int dungeon_idn) {
    // The flag is set before the request goes out, so that even an immediate reply leaves it
    // cleared. It serves one request at a time, since any reply ends the wait.
    mWaitingReply = true;
    C2G_WorldDungeonStageInfoGet request;
    request.dungeon_idn = dungeon_idn;
    Network::Instance().Ask(request,
                            Bind(this, [this](const G2C_WorldDungeonStageInfoGetAck&) { mWaitingReply = false; }));
}

// The second world's dungeons are fetched once a login; the map is cut at the highest open one.
Routine PAGE_WorldDungeonMap::SecondWorldPostInit() {
    PlayerDungeonData& dungeons = PlayerDungeonData::Instance();
    const int max = dungeons.GetMaxDungeonIDN(ePORTAL_CONTENS::Zuriredir);
    // A request beyond the highest available dungeon is lowered to that dungeon.
    if (mCustomDungeonIDN > kZuriredirBegin && mCustomDungeonIDN > max) mCustomDungeonIDN = max;
    if (!dungeons.ZuriredirStageCached()) {
        C2G_DungeonStageInfoGet request;
        request.dungeon_contents = ePORTAL_CONTENS::Zuriredir;
        for (int idn = kZuriredirBegin + 1; idn <= max; ++idn) {
            // The request names just the dungeons not held yet; if there are none, nothing is sent
            // and nothing is waited for.
            if (!dungeons.IsCachedDungeon(idn)) request.dungeon_idns.Add(idn);
        }
        if (!request.dungeon_idns.IsEmpty()) {
            mWaitingReply = true;
            Network::Instance().Ask(request,
                                    Bind(this, [this](const G2C_DungeonStageInfoGetAck&) { mWaitingReply = false; }));
            while (mWaitingReply) co_await NextFrame();
        }
    }
    const auto rows = WorldMapIconInfoManager::Instance().GetList(kZuriredirBegin, std::numeric_limits<int>::max());
    const auto top = rows.Find([&](const auto& entry) { return entry->DungeonIDN == max; });
    // The row of the highest available dungeon gives the width in image pixels at which the map is
    // cut. Without such a row the map keeps its full width.
    WorldMapImageResizing(top ? top->MaxWidth : -1);
    m_DungeonCloudTemplate->Object().SetActive(false);
    m_DungeonIconTemplate->Object().SetActive(false);

    for (const auto& row : rows) {
        const auto info = NextOf(m_ZuriredirDungeonInfoTemplate, mZuriredirDungeonInfoList.IsEmpty());
        info->Init(row, mMapScale);
        mZuriredirDungeonInfoList.Add(info);
        for (const auto& stage : row->StageDataList) {
            // A stage is marked as a drop target when the given list names its dungeon, its index
            // and Normal difficulty; without a list no stage is marked.
            const bool target = mTargetDropItemList && mTargetDropItemList->Exists([&](const auto& entry) {
                return entry->dungeonIdn == row->DungeonIDN &&
                       entry->dungeonDifficulty == eDUNGEON_DIFFICULTY::Normal &&
                       entry->dungeonStageIDXes.Contains(Narrow<uint8_t>(stage->StageIDX));
            });
            const auto icon = NextOf(m_ZuriredirStageIconTemplate, mZuriredirStageIconList.IsEmpty());
            icon->Setup(this, stage, row->DungeonIDN, mMapScale, target);
            mZuriredirStageIconList.Add(icon);
        }
    }
    // The rows are narrowed to this world's star groups once, so that each dungeon below searches
    // a short list.
    const auto achievements = AchievementInfoManager::Instance().Values().FindAll([](const auto& row) {
        const int group = ToNumber(row->AchieveGroup);
        return group >= ToNumber(eACHIEVE_GROUP_TYPE::Zuriredir1_ClearStar) &&
               group <= ToNumber(eACHIEVE_GROUP_TYPE::ZuriredirMaxClearStar);
    });
    for (const auto& info : mZuriredirDungeonInfoList) {
        // Dungeons beyond the highest available one are hidden and get no achievement.
        if (info->DungeonIDN() > max) {
            info->SetShow(false);
            continue;
        }
        // The group follows from the dungeon's number: 1001 would look for group 50. If no row
        // matches, the achievement is left unset.
        const int group = info->DungeonIDN() - 951;
        if (const auto found = achievements.Find([&](const auto& row) { return ToNumber(row->AchieveGroup) == group; }))
            info->InitAchieve(found);
    }

    // The stage after the last one won, or the next dungeon's first once a dungeon is finished.
    int initial_dungeon = 0;
    int initial_stage = 0;
    // When CheckAllDialogue reports true, the start stays at 0 and the view is not centred on a
    // stage.
    if (!Tutorial::Current().CheckAllDialogue()) {
        if (const auto last = dungeons.GetLastDungeonData()) {
            initial_dungeon = last->DungeonIDN();
            const int won = last->GetLastCompleteStageIdx();
            initial_stage = won + 1;
            // With 4 of 10 stages won the start is stage 5; with all 10 won it is stage 1 of the
            // next dungeon. In the highest available dungeon it stays on stage 10, as there is
            // nothing further to point at.
            if (won >= DungeonInfoManager::Instance().GetLastStageIdx(initial_dungeon)) {
                initial_stage = won;
                if (initial_dungeon < max) {
                    ++initial_dungeon;
                    initial_stage = 1;
                }
            }
        }
    }
    Ref<PWDM_ZuriredirStageIcon> initial;
    for (const auto& icon : mZuriredirStageIconList) {
        // The loop runs to its end even after a match, because it also hides the icons beyond the
        // limit.
        if (icon->DungeonIDN() == initial_dungeon && icon->StageIDX() == initial_stage) initial = icon;
        if (icon->DungeonIDN() > max) icon->HideDungeon();
    }
    // The reset comes before the centring, which it would otherwise undo.
    m_ScrollView->ResetPosition();
    co_await NextFrame();
    if (initial) DungeonIconOnCenterForce(initial->m_PositionRoot->Position(), {}, true);
    co_await NextFrame();
}

// Layout

// Pieces lie side by side at the screen's height; with a width limit the last one shown is cut.
void PAGE_WorldDungeonMap::WorldMapImageResizing(int max_width) {
    // The limit is kept for OnScreenResized, which also takes its presence as the sign that the
    // map has been laid out.
    mMapWidthLimit = max_width;
    const int root_width = m_RootWidget->Width();
    const int root_height = m_RootWidget->Height();
    // The map starts at the screen's left edge.
    const Vector3 start = m_MapImageParent->Object().LocalPosition();
    m_MapImageParent->Object().SetLocalPosition({-static_cast<float>(root_width) * 0.5f, start.y, start.z});
    int placed = 0;
    bool capped = false;
    for (const Ref<QJUI_ImageLoader>& loader : mMapBGImageList) {
        SceneObject& object = loader->Object();
        const Shared<Texture> texture = loader->GetTexture();
        // A piece that never arrived has no height to scale by.
        if (capped || !texture || texture->Height() <= 0) {
            // Pieces after the cut and pieces without a texture are hidden, and a skipped piece
            // takes up no width, so the next one closes the gap.
            object.SetActive(!capped && texture);
            continue;
        }
        // On a screen 720 high, a texture 1440 high gives a scale of 0.5, and a width of 2048
        // becomes 1024. Each piece sets the scale anew and the icons use the last one, so the
        // pieces need a common height.
        mMapScale = static_cast<float>(root_height) / static_cast<float>(texture->Height());
        const int width = RoundToInt<int>(static_cast<float>(texture->Width()) * mMapScale);
        int counted = width;
        const Ref<UITexture> picture = loader->GetUITexture();
        // An earlier layout may have cut this piece, so its full picture is restored first.
        picture->SetUVRect({0, 0, 1, 1});
        if (max_width >= 1) {
            // The limit is at least the screen's width, so a cut does not leave an empty strip.
            // With a maximum of 3000 at scale 0.5 the limit is 1500: after a first piece of 1024,
            // the second keeps 476 of its 1024 and shows that same share of its picture.
            const int limit = std::max(RoundToInt<int>(static_cast<float>(max_width) * mMapScale), root_width);
            if (placed + width > limit) {
                counted = limit - placed;
                picture->SetUVRect({0, 0, static_cast<float>(counted) / static_cast<float>(width), 1});
                capped = true;
            }
        }
        picture->SetDimensions(counted, root_height);
        object.SetLocalPosition({static_cast<float>(placed), 0, object.LocalPosition().z});
        placed += counted;
    }
    m_MapImageParent->SetDimensions(placed, root_height);
    m_MapScroller->SetDimensions(placed, root_height);
    // A map that fits the screen cannot be dragged. The result is kept so that
    // DoStageMoveToMapCenter can restore it after a move.
    mMapDragEnabled = placed > root_width;
    m_ScrollView->SetEnabled(mMapDragEnabled);
    const Vector3 parent_at = m_MapImageParent->Object().LocalPosition();
    m_MapScroller->Object().SetLocalPosition({parent_at.x + 2, parent_at.y, parent_at.z});
    m_IconParent->SetDimensions(placed, root_height);
    // In the first world the icons' common parent carries the scale; in the second, the icons and
    // dungeon groups are placed one by one with it.
    if (mPortalContents == ePORTAL_CONTENS::WorldDungeon) m_IconScaleParent->SetLocalScale({mMapScale, mMapScale, 1});
    // The table counts from the map's middle.
    const Vector3 icons_at = m_IconParent->Object().LocalPosition();
    // With a screen 1280 wide and a map of 1500, the map starts at -640 and the icons' parent
    // stands at 110, the map's middle.
    m_IconParent->Object().SetLocalPosition({parent_at.x + static_cast<float>(placed) * 0.5f, 0, icons_at.z});
}

void PAGE_WorldDungeonMap::OnScreenResized() {
    if (!mMapWidthLimit) return;  // not laid out yet: its start-up lays it out at the screen's shape
    // Pending layout is applied before anything is measured, since the values below depend on the
    // root widget's new size.
    LayoutBox::Flush();
    SceneObject& panel = m_ScrollView->Object();
    const Ref<SpringPanel> spring = panel.GetComponent<SpringPanel>();
    const bool moving = spring && spring->Enabled();
    // The place of the map, in its picture's pixels, that stands in the middle of the view, or will once the map has
    // come to rest.
    const float heading = moving ? spring->target.x - panel.LocalPosition().x : 0;
    // Dividing by the scale gives a place that stays valid when the scale changes. With the panel
    // at -300 heading for -500, the heading is -200: a middle now at 940 counts as 1140, which at
    // scale 0.5 is picture pixel 2280.
    const float middle =
        (m_MapImageParent->Object().InverseTransformPoint(m_RootWidget->WorldCenter()).x - heading) / mMapScale;

    WorldMapImageResizing(*mMapWidthLimit);
    // The icons were placed with the old scale and have to follow the new one before the scroll
    // bounds are measured again.
    for (const Ref<PWDM_DungeonIcon>& icon : mDungeonIconList) icon->FitToMapScale(mMapScale);
    for (const Ref<PWDM_ZuriredirStageIcon>& icon : mZuriredirStageIconList) icon->PlaceOnMap(mMapScale);
    for (const Ref<PWDM_ZuriredirDungeonInfo>& info : mZuriredirDungeonInfoList) info->PlaceOnMap(mMapScale);
    m_ScrollView->InvalidateBounds();
    LayoutBox::Flush();

    // An open stage panel decides the map's position itself, so the remembered middle is not used.
    if (mPortalContents == ePORTAL_CONTENS::Zuriredir && m_DungeonStage->IsOpen())
        return m_DungeonStage->MoveStageBeside(true);
    // The remembered pixel is multiplied by the new scale and turned back into a world position.
    const Vector3 point = m_MapImageParent->Object().TransformPoint({middle * mMapScale, 0, 0});
    if (!moving) return DungeonIconOnCenterForce(point, {}, true);
    // The move goes on, with what waits for its end, to the same place on the map.
    spring->target.x = CenteredX(point);
}

float PAGE_WorldDungeonMap::CenteredX(Vector3 world_position) const {
    const SceneObject& panel = m_ScrollView->Object();
    // The map's panel does not clip, so its corners travel with it; the middle of the view is the screen's.
    const Vector3 centre = m_RootWidget->WorldCenter();
    // Target and centre are brought into the space the panel moves in, so their distance is the
    // shift the panel needs.
    const Vector3 parent_space_target = panel.Parent()->InverseTransformPoint(world_position);
    const Vector3 parent_space_centre = panel.Parent()->InverseTransformPoint(centre);
    const float offset = parent_space_target.x - parent_space_centre.x;
    // A map narrower than the screen has no room to move.
    const float lowest = std::min(0.0f, static_cast<float>(m_RootWidget->Width() - m_MapImageParent->Width()));
    // With a screen of 1280 and a map of 1500 the panel may lie between -220 and 0: from -100, a
    // target 150 to the right of the centre asks for -250 and gets -220. Where the map is
    // narrower, both bounds are 0.
    return std::clamp(panel.LocalPosition().x - offset, lowest, 0.0f);
}

// A drag may carry the map past its ends; once let go it springs back within them. While the stage panel is shown the
// map may lie a panel's width further, so that the last stages stand beside it.
void PAGE_WorldDungeonMap::OnLateUpdate() {
    // The words are adjusted before the early return, so they also keep up during a drag.
    KeepWordsInView();
    if (!m_ScrollView || m_ScrollView->IsDragging() || mMapBGImageList.IsEmpty()) return;
    const SceneObject& panel = m_ScrollView->Object();
    const float x = panel.LocalPosition().x;
    const int beside = m_DungeonStage && m_DungeonStage->IsOpen() ? m_DungeonStage->m_UIFrame->Width() : 0;
    // With a screen of 1280, a map of 1500 and a stage panel of 400, the lowest position is -620
    // instead of -220.
    const float lowest = std::min(0.0f, static_cast<float>(m_RootWidget->Width() - m_MapImageParent->Width() - beside));
    const float inside = std::clamp(x, lowest, 0.0f);
    // Clamping returns an inside value unchanged, so an exact comparison is enough.
    if (inside == x) {
        mSpringingBack = false;
        return;
    }
    // The spring is started once for each excursion; without this flag it would begin again in
    // every frame until the map is back inside.
    if (mSpringingBack) return;
    mSpringingBack = true;
    const Vector3 at = panel.LocalPosition();
    SpringPanel::Begin(&m_ScrollView->Object(), {inside, at.y, at.z}, 8.0f);
}

// A dungeon near the view's side, on a map that a narrow screen shows larger, keeps its whole name and the whole
// caption of its badge in the view, and a second-world dungeon its whole group.
void PAGE_WorldDungeonMap::KeepWordsInView() {
    if (!m_RootWidget) return;
    // Corner 0 supplies the left side and corner 2 the right.
    const std::array<Vector3, 4> view = m_RootWidget->WorldCorners();
    for (const Ref<PWDM_DungeonIcon>& icon : mDungeonIconList) {
        if (icon) icon->KeepWordsInView(view[0].x, view[2].x);
    }
    // A second-world dungeon's group stays whole while the stages it names show.
    for (const Ref<PWDM_ZuriredirDungeonInfo>& info : mZuriredirDungeonInfoList) {
        if (!info) continue;
        std::optional<std::pair<float, float>> stages;
        for (const Ref<PWDM_ZuriredirStageIcon>& icon : mZuriredirStageIconList) {
            // Hidden stages do not count towards the span. If none of a dungeon's stages is
            // active, its group is left where it is.
            if (!icon || icon->DungeonIDN() != info->DungeonIDN() || !icon->Object().ActiveInHierarchy()) continue;
            const std::array<Vector3, 4> drawn = icon->m_Root->WorldCorners();
            // The first stage starts the span and later ones widen it: 100 to 140 and 300 to 340
            // together give 100 to 340.
            stages = stages ? std::pair{std::min(stages->first, drawn[0].x), std::max(stages->second, drawn[2].x)}
                            : std::pair{drawn[0].x, drawn[2].x};
        }
        if (stages) info->KeepInView(view[0].x, view[2].x, *stages);
    }
}

void PAGE_WorldDungeonMap::DungeonIconOnCenterForce(Vector3 world_position, Action finished, bool is_instant) {
    const Vector3 at = m_ScrollView->Object().LocalPosition();
    // An instant move uses the same spring with a much greater strength, 1000 against 8, so both
    // kinds end in the same way.
    const Ref<SpringPanel> spring = SpringPanel::Begin(&m_ScrollView->Object(), {CenteredX(world_position), at.y, at.z},
                                                       is_instant ? 1000.0f : 8.0f);
    // The action is attached for one arrival, so a later move does not run it again.
    if (spring && finished) spring->on_finished_once += finished;
}

// Showing

void PAGE_WorldDungeonMap::Begin() {
    PageBase::Begin();
    // The start-up has placed and hidden icons, so the scroll bounds have to be measured afresh.
    m_ScrollView->InvalidateBounds();
    for (const auto& cloud : mDungeonCloudList) cloud->PlayAnim();
    Network::Instance().Ask(C2G_AchievementGet{}, Bind(this, &PAGE_WorldDungeonMap::G2C_AchievementGetAckHandler));
}

void PAGE_WorldDungeonMap::G2C_AchievementGetAckHandler(const G2C_AchievementGetAck&) {
    // The badges are set first, because the steps after it may return early or open something over
    // the map.
    SetupAchievement();
    if (mPortalContents == ePORTAL_CONTENS::Zuriredir) return OnSecondWorldAchievement();
    OnFirstWorldAchievement();
}

Ref<PWDM_ZuriredirStageIcon> PAGE_WorldDungeonMap::FindStageIcon(int dungeon_idn, uint8_t stage_idx, int max) const {
    return mZuriredirStageIconList.Find([&](const Ref<PWDM_ZuriredirStageIcon>& icon) {
        // The limit keeps out icons beyond the highest available dungeon; a caller that wants them
        // too passes the largest int.
        return icon->DungeonIDN() <= max && icon->DungeonIDN() == dungeon_idn && icon->StageIDX() == stage_idx;
    });
}

// The stage the player came back from, the one the drop guide points at, or the one asked for.
void PAGE_WorldDungeonMap::OnSecondWorldAchievement() {
    PlayerDungeonData& dungeons = PlayerDungeonData::Instance();
    int target_dungeon = dungeons.LAST_SELECTED_DUNGEON_IDN;
    uint8_t target_stage = dungeons.LAST_SELECTED_STAGE_IDX;
    // A requested dungeon takes precedence over the one the player came back from. In the other
    // case the selection has already been copied, so it can be reset.
    if (mCustomDungeonIDN > kZuriredirBegin) {
        target_dungeon = mCustomDungeonIDN;
        target_stage = mCustomStageIDX;
    } else {
        ResetLastSelection();
    }
    if (Tutorial::Current().CheckAllDialogue()) return;
    const int max = dungeons.GetMaxDungeonIDN(ePORTAL_CONTENS::Zuriredir);

    bool from_guide = false;
    if (mTargetDropItemList) {
        Shared<DungeonDropItemInfo> entry = mTargetDropItemList->Find(
            [&](const Shared<DungeonDropItemInfo>& candidate) { return candidate->dungeonIdn == target_dungeon; });
        // The list's entry for the target dungeon is preferred. If it is absent, not available yet
        // or without stages, the highest available dungeon in the list takes its place.
        if (!entry || entry->dungeonIdn > max || entry->dungeonStageIDXes.IsEmpty()) {
            entry = nullptr;
            for (const auto& candidate : *mTargetDropItemList) {
                if (candidate->dungeonIdn > max) continue;
                if (!entry || candidate->dungeonIdn > entry->dungeonIdn) entry = candidate;
            }
        }
        if (entry && !entry->dungeonStageIDXes.IsEmpty()) {
            target_dungeon = entry->dungeonIdn;
            // Of the stages that the entry names, the highest is taken.
            target_stage = *std::max_element(entry->dungeonStageIDXes.begin(), entry->dungeonStageIDXes.end());
            from_guide = true;
        }
    }
    if (target_dungeon < 1) return;
    const auto cached = dungeons.GetDungeonData(target_dungeon);
    // The panel opens for stages up to one past the last won: with 4 won, 5 opens and 6 is just
    // centred on. A target from the drop guide is centred on too, without opening the panel.
    if (cached && !from_guide && target_stage != 0 && target_stage <= cached->GetLastCompleteStageIdx() + 1) {
        if (FindStageIcon(target_dungeon, target_stage, max))
            m_DungeonStage->Setup(target_dungeon, target_stage, eDUNGEON_DIFFICULTY::Normal);
    }
    if (m_DungeonStage->IsOpen()) return;
    // Stage 0 becomes 1 after the panel test, so a dungeon requested without a stage is centred on
    // but not opened.
    if (target_stage == 0) target_stage = 1;
    // No limit applies to this search, unlike the one that opens the panel.
    if (const auto icon = FindStageIcon(target_dungeon, target_stage, std::numeric_limits<int>::max()))
        DungeonIconOnCenterForce(icon->m_PositionRoot->Position(), {}, false);
}

void PAGE_WorldDungeonMap::OnFirstWorldAchievement() {
    PlayerDungeonData& dungeons = PlayerDungeonData::Instance();
    if (mWorldDungeonNewOpen) {
        // A new opening takes precedence over a return from battle, so the remembered stage is
        // dropped.
        ResetLastSelection();
        BattleData::Instance().ClearPrevStageInfo();
        const int open = dungeons.WorldDungeonLastCompleteIDN() + 1;
        // After the last available dungeon there is nothing to open.
        if (open > dungeons.GetMaxDungeonIDN(ePORTAL_CONTENS::WorldDungeon)) return;
        if (const Ref<PWDM_DungeonIcon> icon = FindIcon(open)) {
            DungeonIconOnCenterForce(icon->m_EffectPosition->Position(), {}, false);
            // The effect's routine starts while the map is still gliding to the icon.
            StartRoutine(NewDungeonOpenEffect(icon));
        }
        return;
    }
    if (Tutorial::Current().CheckAllDialogue()) return;
    // A new dungeon's introduction waits while a guide holds the map at the dungeon's opening, as the achievements'
    // guide does when the quests are visited first: it comes at the next visit that nothing else takes.
    if (dungeons.LAST_SELECTED_DUNGEON_IDN < 1) {
        Tutorial::Current().CustomEvent("PAGE_WorldDungeonMap_NewDungeonOpen", Value(Ref<PAGE_WorldDungeonMap>(this)));
        return;
    }
    // Back from a stage: its popup opens again on the dungeon played.
    BattleData::Instance().LAST_PAGE_ENTER_BATTLE = kMapPage;
    const int idn = dungeons.LAST_SELECTED_DUNGEON_IDN;
    ResetLastSelection();
    // With dungeon 7 completed, 8 can be reopened but 9 cannot.
    if (idn > dungeons.WorldDungeonLastCompleteIDN() + 1) return;
    POPUP_WorldDungeonStage::OpenPopup(idn, Bind(this, &PAGE_WorldDungeonMap::OnWorldDungeonStageClosed), false,
                                       eDUNGEON_DIFFICULTY::Normal, {}, 0.6f, {});
}

Ref<PWDM_DungeonIcon> PAGE_WorldDungeonMap::FindIcon(int dungeon_idn) const {
    return mDungeonIconList.Find([&](const Ref<PWDM_DungeonIcon>& icon) { return icon->DungeonIDN() == dungeon_idn; });
}

// The badges: each dungeon's star achievement, unless the dungeon-clear achievement's next step names it.
void PAGE_WorldDungeonMap::SetupAchievement() {
    if (mPortalContents == ePORTAL_CONTENS::Zuriredir) return RefreshAchievement();
    const int open = PlayerDungeonData::Instance().WorldDungeonLastCompleteIDN() + 1;
    const int version = PlayerAchieveData::Instance().Version();
    // Holds the dungeon whose badge the dungeon-clear achievement has taken, so that a star
    // achievement later in the list does not replace it.
    int last_clear = -1;
    for (const auto& entry : PlayerAchieveData::Instance().GetAchievementList(eACHIEVEMENT_CATEGORY_TYPE::Adventure)) {
        if (entry->m_IsFinished) continue;
        const auto row = AchievementInfoManager::Instance().GetInfoByIntKey(entry->achievement_idn);
        if (!row) continue;
        const auto step = row->GetStepInfo(entry->achieve_step, version);
        const int group = ToNumber(row->AchieveGroup);
        if (group >= ToNumber(eACHIEVE_GROUP_TYPE::Dungeon1_ClearStar) &&
            group <= ToNumber(eACHIEVE_GROUP_TYPE::DungeonMaxClearStar)) {
            // The dungeon is the group's distance from DungeonClear: three above it means dungeon
            // 3.
            const int dungeon = group - ToNumber(eACHIEVE_GROUP_TYPE::DungeonClear);
            if (dungeon > open || dungeon == last_clear) continue;
            if (const auto icon = FindIcon(dungeon))
                icon->SetupRewardIcon(row->AchieveGroup, step, entry->is_completed);
        } else if (row->AchieveGroup == eACHIEVE_GROUP_TYPE::DungeonClear && step) {
            const auto icon = FindIcon(step->AchieveValue);
            if (!icon || icon->DungeonIDN() > open) continue;
            const auto shown = row->StepList().Find([&](const Shared<AchievementStepInfo>& candidate) {
                return candidate->AchieveValue == icon->DungeonIDN();
            });
            // A star badge set earlier in the loop is removed first. Together with the test on
            // last_clear this gives the same result whichever achievement comes first.
            icon->UnInitRewardIcon();
            icon->SetupRewardIcon(eACHIEVE_GROUP_TYPE::DungeonClear, shown, entry->is_completed);
            last_clear = icon->DungeonIDN();
        }
    }
}

void PAGE_WorldDungeonMap::RefreshAchievement() {
    // This method and SetupAchievement call each other, each in the other's world; the test of the
    // world keeps that from going round in circles.
    if (mPortalContents == ePORTAL_CONTENS::Zuriredir) {
        for (const auto& info : mZuriredirDungeonInfoList) info->RefreshAchievement();
        return;
    }
    // SetupAchievement does not clear a badge whose achievement is finished, so the old ones are
    // removed beforehand.
    for (const auto& icon : mDungeonIconList) icon->UnInitRewardIcon();
    SetupAchievement();
}

Routine PAGE_WorldDungeonMap::NewDungeonOpenEffect(Ref<PWDM_DungeonIcon> icon) {
    co_await NextFrame();
    const Ref<FxParticleCamera> camera = FxParticleCamera::Find();
    float length = 0;
    // Without the effect camera the length stays 0, so the sound plays and the dungeon opens
    // without the effect.
    if (camera) {
        // The result is remembered so that UnInit destroys the effect if it was loaded.
        mOpenEffectLoaded =
            camera->LoadEffectImmediate(DUNGEON_OPEN_EFFECT_ID, m_ScrollView->Panel()->LastRenderQueue() + 5);
        co_await NextFrame();
        // The icon may be gone after a wait, so it is tested again each time before it is used.
        if (!icon) co_return;
        length = camera->PlayEffectEmitterStaticName(DUNGEON_OPEN_EFFECT_ID, "Act", "Act", 1.0f, false,
                                                     icon->m_EffectPosition, true);
    }
    SoundManager::Instance().PlayOneShot(eSound::UI_NewDungeon);
    // The icon opens shortly before the effect ends: an effect of 3 seconds with an offset of 1
    // would wait 2. The lower bound covers effects shorter than the offset.
    co_await WaitSeconds(std::max(0.0f, length - DUNGEON_OPEN_ENABLE_OFFSET_TIME));
    if (!icon) co_return;
    // This opens the icon that FirstWorldPostInit left closed.
    icon->SetPlayableDungeon(true, true, 1.0f, nullptr);
    if (!Tutorial::Current().CheckAllDialogue())
        Tutorial::Current().CustomEvent("PAGE_WorldDungeonMap_NewDungeonOpen", Value(Ref<PAGE_WorldDungeonMap>(this)));
}

void PAGE_WorldDungeonMap::OnWorldDungeonStageClosed(int, const ValueList&) {
    const PlayerData& player = PlayerData::Instance();
    // The hint needs both conditions: the basic guide is still outstanding and its last recorded
    // step is exactly the expected one.
    if (!player.NeedForcedDialogue(eFORCED_DIALOGUE_TYPE::BasicGuide) ||
        player.GetForcedDialogueLastStep(eFORCED_DIALOGUE_TYPE::BasicGuide) != kBackGuideAfterStep)
        return;
    const Ref<GameMenu> menu = GameMain::Instance().GetGameMenu();
    if (menu) Tutorial::Current().Guide(kBackGuideScene, kBackGuideStep, menu->BackButton(), true);
}

// Second world

void PAGE_WorldDungeonMap::OnDungeonStageClicked(int dungeon_idn, uint8_t stage_idx) {
    m_DungeonStage->Setup(dungeon_idn, stage_idx, eDUNGEON_DIFFICULTY::Normal);
}

// The chosen stage goes to the room beside the panel, and its dungeon's name steps aside for it.
void PAGE_WorldDungeonMap::DoStageMoveToMapCenter(bool is_reset, bool instant, int dungoen_idn, uint8_t stage_idx,
                                                  float pos_x, float ui_frame_width) {
    if (mPortalContents != ePORTAL_CONTENS::Zuriredir) return;
    Ref<PWDM_ZuriredirStageIcon> icon;
    for (const auto& candidate : mZuriredirStageIconList) {
        // Earlier selections are cleared even on a reset or when the stage is not found.
        candidate->SetSelected(false);
        if (candidate->DungeonIDN() == dungoen_idn && candidate->StageIDX() == stage_idx) icon = candidate;
    }
    if (!icon) return;
    if (is_reset) {
        if (instant) {
            DungeonIconOnCenterForce(icon->m_PositionRoot->Position(), {}, true);
        } else {
            // Dragging is off while the map glides. Afterwards the stored setting returns rather
            // than plain true, since a map that fits the screen stays fixed.
            m_ScrollView->SetEnabled(false);
            DungeonIconOnCenterForce(icon->m_PositionRoot->Position(),
                                     Bind(this, [this] { m_ScrollView->SetEnabled(mMapDragEnabled); }), false);
        }
        // On a reset the displaced dungeon group goes back to its own place and is forgotten.
        if (mCurrentDungeonInfo) mCurrentDungeonInfo->MoveToPosition(true, 0);
        mCurrentDungeonInfo = nullptr;
        return;
    }
    icon->SetSelected(true);
    // The icon's place on the map, counted from the map's left end.
    const float icon_x = m_MapImageParent->Object().InverseTransformPoint(icon->m_PositionRoot->Position()).x;
    // This is how far the map scrolls so that the icon stands at pos_x. With a map of 1500, a
    // screen of 1280 and a panel of 400 the most is 620: an icon at 900 with pos_x 400 gives 500,
    // while one at 1400 is held at 620. OnLateUpdate allows the same range while the panel is
    // open, so it does not pull the map back.
    const float x = std::clamp(
        icon_x - pos_x, 0.0f,
        std::max(0.0f, static_cast<float>(m_MapImageParent->Width() - m_RootWidget->Width()) + ui_frame_width));
    const Vector3 at = m_ScrollView->Object().LocalPosition();
    SpringPanel::Begin(&m_ScrollView->Object(), {-x, at.y, at.z}, instant ? 10000.0f : 8.0f);
    const auto info =
        mZuriredirDungeonInfoList.Find([&](const auto& candidate) { return candidate->DungeonIDN() == dungoen_idn; });
    // The group of another dungeon returns to its place first; within the same dungeon it moves
    // straight on.
    if (mCurrentDungeonInfo && mCurrentDungeonInfo != info) mCurrentDungeonInfo->MoveToPosition(true, 0);
    mCurrentDungeonInfo = info;
    if (info) {
        // The group goes to the map position that will stand at pos_x after the scroll, which
        // differs from the icon's own when the scroll was held at a bound. It is converted through
        // world space into the space of the group's parent.
        const float local = info->m_Root->Object()
                                .Parent()
                                ->InverseTransformPoint(m_MapImageParent->Object().TransformPoint({x + pos_x, 0, 0}))
                                .x;
        info->MoveToPosition(false, local);
    }
}

bool PAGE_WorldDungeonMap::HandleBackKeyClicked() {
    // The first press of back closes the open stage panel and counts as handled; without an open
    // panel the press is left to the caller.
    if (mPortalContents == ePORTAL_CONTENS::Zuriredir && m_DungeonStage->IsOpen()) {
        m_DungeonStage->SetShow(false, false, false);
        return true;
    }
    return false;
}

bool PAGE_WorldDungeonMap::ProcessWhenPageBack() {
    return HandleBackKeyClicked();
}

void PAGE_WorldDungeonMap::DebugWorldMap() {
    const auto corners = m_ScrollView->Panel()->WorldCorners();
    (void)corners;
}

// Leaving

void PAGE_WorldDungeonMap::UnInit() {
    SoundManager::Instance().Unload<eSound>();
    // Tweens are stopped before the objects they may be moving are destroyed.
    Tween::KillAll();
    for (const auto& loader : mMapBGImageList) {
        loader->UnSet();
        // The first entry is the page's own image, so it is emptied but not destroyed. The lists
        // below treat their templates in the same way.
        if (loader != m_MapImage) loader->Object().Destroy();
    }
    mMapBGImageList.Clear();
    for (const auto& icon : mDungeonIconList) {
        icon->UnInit();
        if (icon != m_DungeonIconTemplate) icon->Object().Destroy();
    }
    // An emptied list also makes NextOf start with the template again.
    mDungeonIconList.Clear();
    for (const auto& cloud : mDungeonCloudList) {
        if (cloud != m_DungeonCloudTemplate) cloud->Object().Destroy();
    }
    mDungeonCloudList.Clear();
    for (const auto& icon : mZuriredirStageIconList) {
        icon->UnInit();
        if (icon != m_ZuriredirStageIconTemplate) icon->Object().Destroy();
    }
    mZuriredirStageIconList.Clear();
    for (const auto& info : mZuriredirDungeonInfoList) {
        info->UnInit();
        if (info != m_ZuriredirDungeonInfoTemplate) info->Object().Destroy();
    }
    mZuriredirDungeonInfoList.Clear();
    mCurrentDungeonInfo = nullptr;
    // The effect belongs to the camera rather than to this page, so it has to be destroyed
    // separately.
    if (mOpenEffectLoaded) {
        if (const Ref<FxParticleCamera> camera = FxParticleCamera::Find())
            camera->DestroyEffect(DUNGEON_OPEN_EFFECT_ID);
    }
    m_DungeonStage->UnInit();
    PageBase::UnInit();
}

}  // namespace zqd
