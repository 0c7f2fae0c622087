#pragma once

#include <optional>

#include "base/routine.h"
#include "base/vector.h"
#include "net/packets/common_enums.h"
#include "net/packets/dungeon_enums.h"
#include "ui/framework/page_base.h"

namespace zqd {

class PWDM_DungeonCloud;
class PWDM_DungeonIcon;
class PWDM_DungeonStage;
class PWDM_ZuriredirDungeonInfo;
class PWDM_ZuriredirStageIcon;
class QJUI_ImageLoader;
class UIScrollView;
class UIWidget;
struct DungeonDropItemInfo;
struct G2C_AchievementGetAck;
struct G2C_DungeonStageInfoGetAck;
struct G2C_WorldDungeonStageInfoGetAck;

// The campaign map: a picture wider than the screen, cut into pieces. In the first world its dungeons stand open,
// locked, waiting or hidden, with drifting clouds and the reward badges of their achievements; the second world shows
// every stage and opens it in a sliding stage panel. It fetches the progress it lacks before it shows, centres on the
// dungeon or stage the player is about, plays the opening of a newly won dungeon, and re-opens the stage popup or
// panel that a battle left.
class PAGE_WorldDungeonMap : public PageBase {
    ZQD_COMPONENT(PAGE_WorldDungeonMap, PageBase);

public:
    ZQD_NESTED_ENUM(eSound, int32_t, UI_SelectDungeon, UI_NewDungeon);

    static constexpr const char* DUNGEON_OPEN_EFFECT_ID = "UI_DungeonOpen";
    static constexpr float DUNGEON_OPEN_ENABLE_OFFSET_TIME = 2;

    ValueList ConvertShortcutParams(const std::string& text) override;
    Routine PostInit() override;
    void Begin() override;
    void UnInit() override;
    bool HandleBackKeyClicked() override;
    bool ProcessWhenPageBack() override;

    const List<Ref<PWDM_DungeonIcon>>& DungeonIconList() const { return mDungeonIconList; }
    const List<Ref<PWDM_DungeonCloud>>& DungeonCloudList() const { return mDungeonCloudList; }
    bool WorldDungeonNewOpen() const { return mWorldDungeonNewOpen; }
    void SetWorldDungeonNewOpen(bool value) { mWorldDungeonNewOpen = value; }
    ePORTAL_CONTENS PortalContents() const { return mPortalContents; }
    bool MapDragEnabled() const { return mMapDragEnabled; }
    eDUNGEON_DIFFICULTY CustomDifficulty() const { return mCustomDifficulty; }
    const List<Ref<QJUI_ImageLoader>>& MapBGImageList() const { return mMapBGImageList; }
    const List<Ref<PWDM_ZuriredirStageIcon>>& ZuriredirStageIconList() const { return mZuriredirStageIconList; }
    const List<Ref<PWDM_ZuriredirDungeonInfo>>& ZuriredirDungeonInfoList() const { return mZuriredirDungeonInfoList; }

    void OnDungeonStageClicked(int dungeon_idn, uint8_t stage_idx);
    void DoStageMoveToMapCenter(bool is_reset, bool instant, int dungoen_idn, uint8_t stage_idx, float pos_x,
                                float ui_frame_width);
    void RefreshAchievement();
    void DebugWorldMap();
    // The x to which the map would move to show that point in the middle, within the map's ends.
    float CenteredX(Vector3 world_position) const;
    void DungeonIconOnCenterForce(Vector3 world_position, Action finished, bool is_instant);
    void WorldMapImageResizing(int max_width);
    // A new screen shape lays the map out again at the new height: the pieces, the icons and their plates, with the
    // place that stood in the middle of the view (or that the map was moving to) in the middle again.
    void OnScreenResized() override;

    Ref<UIWidget> m_RootWidget;
    Ref<UIWidget> m_MapImageParent;
    Ref<UIWidget> m_MapScroller;
    Ref<QJUI_ImageLoader> m_MapImage;
    Ref<UIWidget> m_IconParent;
    Ref<SceneObject> m_IconScaleParent;
    Ref<PWDM_DungeonIcon> m_DungeonIconTemplate;
    Ref<PWDM_DungeonCloud> m_DungeonCloudTemplate;
    Ref<PWDM_ZuriredirStageIcon> m_ZuriredirStageIconTemplate;
    Ref<PWDM_ZuriredirDungeonInfo> m_ZuriredirDungeonInfoTemplate;
    Ref<UIScrollView> m_ScrollView;
    Ref<PWDM_DungeonStage> m_DungeonStage;

protected:
    void OnLateUpdate() override;

private:
    void ReadParams();
    Routine LoadMapImages();
    Routine FirstWorldPostInit();
    Routine SecondWorldPostInit();
    void SetupAchievement();
    void G2C_AchievementGetAckHandler(const G2C_AchievementGetAck& packet);
    void OnFirstWorldAchievement();
    void OnSecondWorldAchievement();
    Ref<PWDM_ZuriredirStageIcon> FindStageIcon(int dungeon_idn, uint8_t stage_idx, int max) const;
    Routine NewDungeonOpenEffect(Ref<PWDM_DungeonIcon> icon);
    void OnWorldDungeonStageClosed(int button, const ValueList& params);
    Ref<PWDM_DungeonIcon> FindIcon(int dungeon_idn) const;
    void RequestStageInfo(int dungeon_idn);
    void KeepWordsInView();

    int mCustomDungeonIDN = 0;
    uint8_t mCustomStageIDX = 0;
    eDUNGEON_DIFFICULTY mCustomDifficulty = eDUNGEON_DIFFICULTY::Normal;
    SharedList<Shared<DungeonDropItemInfo>> mTargetDropItemList;
    ePORTAL_CONTENS mPortalContents = ePORTAL_CONTENS::WorldDungeon;
    float mMapScale = 1;
    // The width limit that the map was laid out with, once it was.
    std::optional<int> mMapWidthLimit;
    bool mMapDragEnabled = true;
    bool mWorldDungeonNewOpen = false;
    bool mWaitingReply = false;
    bool mOpenEffectLoaded = false;
    bool mSpringingBack = false;
    List<Ref<PWDM_DungeonIcon>> mDungeonIconList;
    List<Ref<PWDM_DungeonCloud>> mDungeonCloudList;
    List<Ref<QJUI_ImageLoader>> mMapBGImageList;
    List<Ref<PWDM_ZuriredirStageIcon>> mZuriredirStageIconList;
    List<Ref<PWDM_ZuriredirDungeonInfo>> mZuriredirDungeonInfoList;
    Ref<PWDM_ZuriredirDungeonInfo> mCurrentDungeonInfo;
};

}  // namespace zqd
