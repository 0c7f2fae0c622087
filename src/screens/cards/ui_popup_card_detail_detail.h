#pragma once

#include <map>

#include "base/list.h"
#include "base/shared.h"
#include "base/vector.h"
#include "engine/scene/component.h"
#include "net/packets/battle_enums.h"
#include "net/packets/fwd.h"
#include "ui/widgets/ui_card_status_row.h"

namespace zqd {

class UIGrid;
class UIPopupCardDetailDetail;
class UIScrollView;
class UIWidget;

// One row of the status detail: a base value or a status function, with the part added on top of the card's own.
class UIPopupCardDetailDetailStatus : public UICardStatusRow {
    ZQD_COMPONENT(UIPopupCardDetailDetailStatus, UICardStatusRow);

public:
    using FunctionValues = std::map<eFUNCTION_TYPE, float>;

    void UpdateValue(const CS_CardData& card, const FunctionValues& values);
};

// The status detail of the card detail popup: the card's base values and its status functions in battle, with what its
// equipment, its complete sets and, where the mode counts them, the player's collections add. Its content may wait for
// its first show: the rows are made then, and take the values of the latest `Setup`.
class UIPopupCardDetailDetail : public Component {
    ZQD_COMPONENT(UIPopupCardDetailDetail, Component);

public:
    void Init();
    void UnInit();
    void SetShow(bool show, bool force);
    bool IsShow() const { return mIsShow; }
    void Setup(const Shared<CS_CardData>& card, bool add_collection_buffs);
    void AddFunctionValue(eFUNCTION_TYPE function, float value, eFUNCTION_VALUE_TYPE value_type);
    void OnClickedClose();
    const List<Ref<UIPopupCardDetailDetailStatus>>& StatusList() const { return mStatusList; }
    const std::map<eFUNCTION_TYPE, float>& FunctionValues() const { return mFunctionValueDic; }

    Ref<UIScrollView> m_Scrll;
    Ref<UIWidget> m_Widget;
    Ref<UIWidget> m_ScrollCollider;
    Ref<UIGrid> m_BaseStatusGrid;
    Ref<UIGrid> m_OptionStatusGrid;
    Ref<SceneObject> m_OptionStatusSource;

private:
    void MakeRows();
    void AddEquipment(const CS_EquipmentExpandData& item);
    void AddSets(const CS_CardData& card);
    void AddCollections();

    Shared<CS_CardData> mCardData;
    bool mIsShow = false;
    List<Ref<UIPopupCardDetailDetailStatus>> mStatusList;
    std::map<eFUNCTION_TYPE, float> mFunctionValueDic;
    List<Ref<SceneObject>> mOptionStatusObjList;
};

}  // namespace zqd
