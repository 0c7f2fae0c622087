#pragma once

#include <map>
#include <optional>

#include "base/list.h"
#include "base/shared.h"
#include "base/vector.h"
#include "engine/scene/component.h"
#include "net/packets/battle_enums.h"
#include "net/packets/fwd.h"
#include "player/player_card_data.h"

namespace zqd {

class LocalizeText;
class UIGrid;
class UILabel;
class UIPopupCardDetailDetail;
class UIScrollView;
class UIWidget;

// One row of the status detail: a base value or a status function, with the part added on top of the card's own.
class UIPopupCardDetailDetailStatus : public Component {
    ZQD_COMPONENT(UIPopupCardDetailDetailStatus, Component);

public:
    using eDetailStatusType = PlayerCardData::eDetailStatusType;
    using FunctionValues = std::map<eFUNCTION_TYPE, float>;

    // `function` only for a function row.
    void Setup(Ref<UIPopupCardDetailDetail> view, eDetailStatusType type,
               const PlayerCardData::StatusFuncMinMaxData* function);
    void UpdateValue(const CS_CardData& card, const FunctionValues& values);
    void UnSet();
    void OnFunctionTextURLClicked(Ref<UILabel> label, const std::string& link, Vector3 world);
    eDetailStatusType StatusType() const { return mStatusType; }
    eFUNCTION_TYPE FunctionType() const;

    Ref<LocalizeText> m_StatName;
    Ref<UILabel> m_StatValue;
    Ref<UILabel> m_AddedValue;

private:
    eDetailStatusType mStatusType = eDetailStatusType::None;
    std::optional<PlayerCardData::StatusFuncMinMaxData> mFunctionMinMaxData;
    bool is_value_percent = true;
    Ref<UIPopupCardDetailDetail> mParentDetail;
};

// The status detail of the card detail popup: the card's base values and its status functions in battle, with what its
// equipment, its complete sets and, where the mode counts them, the player's collections add.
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
    const Shared<CS_CardData>& CardData() const { return mCardData; }
    const List<Ref<UIPopupCardDetailDetailStatus>>& StatusList() const { return mStatusList; }
    const std::map<eFUNCTION_TYPE, float>& FunctionValues() const { return mFunctionValueDic; }

    Ref<UIScrollView> m_Scrll;
    Ref<UIWidget> m_Widget;
    Ref<UIWidget> m_ScrollCollider;
    Ref<UIGrid> m_BaseStatusGrid;
    Ref<UIGrid> m_OptionStatusGrid;
    Ref<SceneObject> m_OptionStatusSource;

private:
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
