#pragma once

#include "engine/scene/component.h"
#include "tables/world_map_icon_info.h"

namespace zqd {

class ClipPlayer;
class PAGE_WorldDungeonMap;
class UILabel;
class UISprite;
class UISpriteMulti;
class UIWidget;

// A stage of the second world's map: its number, its stars, won or playable or locked, a boss's stage, chosen, and
// marked when the drop guide points at it. A playable stage opens in the map's stage panel.
class PWDM_ZuriredirStageIcon : public Component {
    ZQD_COMPONENT(PWDM_ZuriredirStageIcon, Component);

public:
    void Setup(const Ref<PAGE_WorldDungeonMap>& page, const Shared<WorldMapIconInfo::StageData>& stage, int dungeon_idn,
               float map_scale, bool is_target_alert);
    // Its place is the table's, in the map picture's pixels, at the scale that the map is drawn with.
    void PlaceOnMap(float map_scale);
    void SetSelected(bool selected);
    void HideDungeon();
    void UnInit() {}
    void OnStageClicked();

    int DungeonIDN() const { return mDungeonIDN; }
    uint8_t StageIDX() const { return mStageIDX; }
    bool IsCompleted() const { return mIsCompleted; }
    bool IsPlayable() const { return mIsPlayable; }

    Ref<SceneObject> m_PositionRoot;
    Ref<UIWidget> m_Root;
    Ref<UILabel> m_StageTitle;
    Ref<UISprite> m_SelectedIcon;
    Ref<UIWidget> m_StarRoot;
    List<Ref<UISpriteMulti>> m_Stars;
    Ref<UIWidget> m_CompletedRoot;
    Ref<ClipPlayer> m_CompletedAnim;
    Ref<UIWidget> m_PlayableRoot;
    Ref<ClipPlayer> m_PlayableAnim;
    List<Ref<UISpriteMulti>> m_PlayStageIcons;
    Ref<UISprite> m_TargetAlertIcon;
    Ref<ClipPlayer> m_TargetAlertAnim;

private:
    void ShowTitle(const char* preset);

    int mDungeonIDN = 0;
    uint8_t mStageIDX = 0;
    Vector2 mMapPlace;
    std::string mStageTitleText;
    bool mIsCompleted = false;
    bool mIsPlayable = false;
    Ref<PAGE_WorldDungeonMap> mPageMap;
};

}  // namespace zqd
