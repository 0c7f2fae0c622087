#pragma once

#include "base/list.h"
#include "base/shared_list.h"
#include "base/vector.h"
#include "engine/scene/component.h"
#include "net/packets/fwd.h"
#include "ui/framework/pooled_ui.h"
#include "ui/requests/equipment.h"

namespace zqd {

class CardInfo;
class EquipmentInfo;
class GameItemInfo;
class UIBase;
class UILabel;
class UIResourceInfo;
class UseItemInfo;
namespace VRL {
class InfoBase;
}

// What an item popup shows of one thing that can be sold: its icon, a heading, its name, a description and how many
// the player holds; equipment adds its upgrade and its sockets. Links in the texts open tooltips.
class UIHaveItemInfo : public Component {
    ZQD_COMPONENT(UIHaveItemInfo, Component);

public:
    // Chooses the kind and makes its icon; `None` only lifts the icon held.
    void Init(eSELLABLE_ITEM_TYPE type, bool tooltipEnable, int addedIconDepth, int addedFontDepth);
    // A negative expand id names an owned piece of equipment.
    void Setup(int idn, int expandIDN);
    void SetupCard(const Shared<CardInfo>& info);
    void SetupEquipment(const Shared<EquipmentInfo>& info, int expandIDN, bool hideHaveCount);
    void SetupUseItem(const Shared<UseItemInfo>& info);
    void SetupGameItem(const Shared<GameItemInfo>& info);
    void UpdateHaveCount();
    // Either may be none.
    void UpdateEquipment(const Shared<CS_EquipmentUpgradeData>& upgrade,
                         const SharedList<Shared<CS_EquipmentResourceData>>& resources);
    void UnInit();

    eSELLABLE_ITEM_TYPE ItemType() const { return mItemType; }
    int ItemIDN() const { return mItemIDN; }
    int HaveCount() const { return mHaveCount; }
    Ref<UIBase> ItemIcon() const { return mItemIcon.Get(); }

    Ref<SceneObject> m_IconParent;
    Ref<UILabel> m_ItemUpper;
    Ref<UILabel> m_ItemName;
    Ref<UILabel> m_ItemHaveCount;
    Ref<UILabel> m_CardDescription;
    Ref<UILabel> m_UseItemDescription;
    Ref<UILabel> m_EquipmentDescription;
    Ref<UILabel> m_GameItemDescription;
    List<Ref<UIResourceInfo>> m_ResourceInfo;

private:
    // The icon of that kind of item; none for a kind without one.
    PooledUI<UIBase> MakeIcon(eSELLABLE_ITEM_TYPE type) const;

    void ShowLinks(const Ref<UILabel>& label);
    void OnLinkClicked(Ref<UILabel> label, const std::string& link, Vector3 world);
    static void SetText(const Ref<UILabel>& label, const std::string& text);

    PooledUI<UIBase> mItemIcon;
    Shared<VRL::InfoBase> mItemInfoBase;
    eSELLABLE_ITEM_TYPE mItemType = eSELLABLE_ITEM_TYPE::None;
    int mItemIDN = 0;
    int mExpandIDN = 0;
    int mHaveCount = 0;
};

}  // namespace zqd
