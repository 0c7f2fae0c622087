#pragma once

#include "net/packets/reward_enums.h"
#include "ui/framework/popup_base.h"
#include "ui/requests/shop.h"
#include "ui/widgets/ui_draggable_panel2.h"

namespace zqd {

class LocalizeText;
class UILabel;
class UIRewardListItem;

// One reward of a reward list: its icon and its name, in the colour of its kind, with the count or the range of
// counts it comes in.
class UIPopupGachaRewardListContent : public Component {
    ZQD_COMPONENT(UIPopupGachaRewardListContent, Component);

public:
    ZQD_NESTED_ENUM(RewardCountType, int32_t, Fix, Random);

    void Init();
    void UnInit();
    void Setup(const Shared<CS_ServerRewardData>& reward);
    // The colour code and the name of a reward, by its kind.
    static std::pair<std::string, std::string> ColorAndName(eREWARD_TYPE type, int value);

    Ref<UIRewardListItem> m_Reward;
    Ref<UILabel> m_RewardText;
};

// Everything that a reward source can give: a mix gacha, a box to open or choose from, a mix recipe. The lists come
// from the server once for each source, and later openings read them from the player's state.
class POPUP_GachaRewardList : public PopupOf<PopupGachaRewardListProperty> {
    ZQD_COMPONENT(POPUP_GachaRewardList, PopupBase);

public:
    static void OpenPopup(eREWARD_TYPE reward_type, int reward_value, std::string title,
                          delegatePopupCallback callback);

    void Init(int addedPanelDepth, const Shared<PopupProperty>& property) override;
    void PostInit() override;
    void UnInit() override;
    void Begin() override;

    Ref<UILabel> m_Title;
    Ref<LocalizeText> m_Description;
    Ref<UIDraggablePanel2> m_GachaRewardListScrollView;

private:
    using Items = UIDraggablePanel2::Items;

    void G2C_ServerRewardListGetAckHandler(const G2C_ServerRewardListGetAck& packet);
    void InitItems(const Items& items);
    void UnInitItems(const Items& items);
    void ChangeItems(const Items& items);

    eREWARD_TYPE mRewardType = eREWARD_TYPE::None;
    int mRewardValue = 0;
    List<Shared<CS_ServerRewardData>> mServerRewardList;
};

}  // namespace zqd
