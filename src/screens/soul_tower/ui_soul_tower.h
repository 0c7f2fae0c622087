#pragma once

#include <cstdint>
#include <string>

#include "base/delegate.h"
#include "base/list.h"
#include "base/shared.h"
#include "base/vector.h"
#include "engine/math/color.h"
#include "engine/scene/component.h"
#include "net/packets/common_enums.h"
#include "ui/widgets/ui_base.h"
#include "ui/widgets/ui_card_deck_base.h"

namespace zqd {

struct CS_RewardData;
class DP2ListItemBase;
class PAGE_SoulTower;
class QJUI_ImageLoader;
class UIDraggablePanel2;
class UILabel;
class UIRewardListItem;
class UISprite;
class UISpriteMulti;
class UIWidget;

ZQD_ENUM(eTOWER_DIRECTION, uint8_t, ToBelow, ToAbobe);

// A tower's floors as a scrolling column. `ToBelow` puts floor 1 first, `ToAbobe` the highest floor.
class UI_SoulTower : public UIBase {
    ZQD_COMPONENT(UI_SoulTower, UIBase);

public:
    void Setup(const Ref<PAGE_SoulTower>& page, const Ref<UIWidget>& root, int floor_count, eTOWER_DIRECTION direction);
    void MoveToFloor(int floor, bool instant);
    void Uninit() override;

    const List<int>& FloorList() const { return mFloorList; }

    Ref<SceneObject> m_TowerTrans;
    Ref<UIWidget> m_TowerTop;
    Ref<UIWidget> m_TowerBottomAnchor;
    Ref<UIWidget> m_TowerBottom;
    Ref<UIDraggablePanel2> m_TowerScroll;

private:
    using Items = List<Shared<DP2ListItemBase>>;

    void FloorInitDelegate(const Items& items);
    void FloorRemoveDelegate(const Items& items);
    void FloorChangeIndexDelegate(const Items& items);

    Ref<PAGE_SoulTower> mMainPage;
    eTOWER_DIRECTION mTowerDir = eTOWER_DIRECTION::ToBelow;
    List<int> mFloorList;
};

// A floor entry of either column, with its reward shown as an icon in a frame; 0 is no floor.
class UISoulTowerFloorItemBase : public Component {
    ZQD_COMPONENT(UISoulTowerFloorItemBase, Component);

public:
    virtual void Init(const Ref<PAGE_SoulTower>& page);
    virtual void UnInit();
    virtual void Setup(int floor) { mFloorIdn = floor; }
    virtual void SetupEmpty() { mFloorIdn = 0; }
    virtual void UpdateSelectedFloor(int /*selected_floor*/) {}

    int FloorIdn() const { return mFloorIdn; }

    Ref<UISpriteMulti> m_RewardFrame;
    Ref<UIRewardListItem> m_FirstReward;

protected:
    // The reward icon shows `reward`, and its tooltip `title`.
    void ShowFloorReward(const Shared<CS_RewardData>& reward, std::string title);

    int mFloorIdn = 0;
    Ref<PAGE_SoulTower> mPageSoulTower;
};

// A floor of the first tower: reached or not, boss or not, its first or repeat reward and the players standing on it.
class UISoulTowerFloorItem : public UISoulTowerFloorItemBase {
    ZQD_COMPONENT(UISoulTowerFloorItem, UISoulTowerFloorItemBase);

public:
    void UnInit() override;
    void Setup(int floor) override;
    void SetupEmpty() override;
    void UpdateUser();
    void OnFloorUsersClicked();

    Ref<UISpriteMulti> m_FloorFrame;
    Ref<UISpriteMulti> m_FloorOpen;
    Ref<UISprite> m_BossFloorOpen;
    Ref<UILabel> m_FloorText;
    Ref<UISprite> m_FloorFriendRoot;
    // The holder of the face and the dots, which take their content when the marker first shows somebody; none of
    // them until then.
    Ref<UIWidget> m_FloorFriendsFace;
    Ref<QJUI_ImageLoader> m_FloorFriendsImage;
    List<Ref<UISprite>> m_FloorFriendsItem;

private:
    bool TakeFace(bool make);
};

// A floor of the second tower: locked, cleared with its stars, or the selected one with its pulsing highlight.
class UISoulTower2FloorItem : public UISoulTowerFloorItemBase {
    ZQD_COMPONENT(UISoulTower2FloorItem, UISoulTowerFloorItemBase);

public:
    void Setup(int floor) override;
    void SetupEmpty() override;
    void UpdateSelectedFloor(int selected_floor) override;
    void OnClick();

    bool IsLocked() const { return mIsLocked; }

    Ref<UISpriteMulti> m_FloorFrame;
    Ref<UISpriteMulti> m_FloorOpen;
    Ref<UISprite> m_FloorSelected;
    Vector2 m_FloorSelectedEffectDurationMinMax{0.6f, 1.2f};
    Vector2 m_FloorSelectedEffectAlphaMinMax{0.3f, 0.7f};
    Ref<UISprite> m_FloorTextBG;
    Color m_FloorSelectedColor = Color::White();
    Color m_FloorUnselectedColor = Color::White();
    Ref<UILabel> m_FloorText;
    Ref<UIWidget> m_Locked;
    Ref<UISprite> m_ClearStarBG;
    List<Ref<UISpriteMulti>> m_ClearStart;

private:
    void OnUpdate() override;

    bool mIsLocked = true;
    bool mSelectedEffectPlay = false;
    float _tmp_alpha_time = 0;
    Ref<Component> _tmp_tween_alpha;
};

// The first tower's deck: three card slots, the deck's name and its fighting power.
class UISoulTowerDeck : public UICardDeckBase {
    ZQD_COMPONENT(UISoulTowerDeck, UICardDeckBase);

public:
    void Init(Delegate<void(int)> card_clicked, Delegate<void(uint8_t)> deck_changed);
    void UnInit() override;
    int GetPrevCardIDN(int card_idn) const override;
    int GetNextCardIDN(int card_idn) const override;
    void OnRefresh(uint8_t deck_idx) override;
    using UICardDeckBase::OnRefresh;

    Ref<UIDraggablePanel2> m_ScrollView;

private:
    using Items = List<Shared<DP2ListItemBase>>;

    void OnItemInit(const Items& items);
    void OnItemRemove(const Items& items);
    void OnScrollChangeCallback(const Items& items);

    Delegate<void(int)> mCard_clicked_callback;
};

}  // namespace zqd
