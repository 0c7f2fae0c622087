#pragma once

#include "base/list.h"
#include "engine/scene/component.h"
#include "net/packets/fwd.h"
#include "net/packets/reward_enums.h"
#include "qjlib/engine/qjx_component_pool.h"

namespace zqd {

class LocalizeText;
class UILabel;
class UIRewardListItem;
class UIWidget;

// What entering a dungeon costs: its points and the game items it takes, as a row of entries taken from a pool.
class UIPageEventDungeonCost : public Component {
    ZQD_COMPONENT(UIPageEventDungeonCost, Component);

public:
    void Init();
    void UnInit();
    void Clear();
    void Setup(const CS_EventDungeonEntranceData& entrance);
    // A single cost shown on the template entry itself.
    void Setup(eREWARD_TYPE type, int value, int count);
    void Setup(ePOINT_TYPE type, int count);

    const List<Ref<UIRewardListItem>>& CostRewardListItem() const { return mCostRewardListItem; }

    Ref<UIWidget> m_Table;
    Ref<LocalizeText> m_CostName;
    Ref<UIRewardListItem> m_CostItem;
    Ref<UILabel> m_CostText;

private:
    Ref<SceneObject> DelegatInitCostItemCallback(Ref<SceneObject> source);
    void DelegatUnInitCostItemCallback(Ref<UIRewardListItem> entry);
    Ref<UIRewardListItem> TakeEntry(const std::string& name);

    List<Ref<UIRewardListItem>> mCostRewardListItem;
    QJX_ComponentPool<UIRewardListItem> mRewardPoolData;
};

}  // namespace zqd
