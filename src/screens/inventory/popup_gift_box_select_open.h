/*
 * Declares the choice popup and its reward row, which refer to each other: the popup fills a row
 * with a record and a tick, and the row reports clicks back to the popup. The popup alone holds
 * the choice, as a list of reward indexes.
 */
#pragma once

#include <cstdint>

#include "net/packets/fwd.h"
#include "player/record_lists.h"
#include "ui/framework/popup_base.h"
#include "ui/requests/equipment.h"
#include "ui/widgets/ui_draggable_panel2.h"

namespace zqd {

// UIDraggablePanel2 is not among these, because Items below names a type nested in it and so needs
// its full header.
class GameItemInfo;
class POPUP_GiftBoxSelectOpen;
class UIDisable;
class UILabel;
class UIRect;
class UIRewardListItem;

// A reward of a choice box, ticked or not.
class UIPopupGiftBoxSelectOpenContent : public Component {
    ZQD_COMPONENT(UIPopupGiftBoxSelectOpenContent, Component);

public:
    void Init(const Ref<POPUP_GiftBoxSelectOpen>& popup);
    void UnInit();
    void Setup(const Shared<CS_GiftBoxRewardData>& reward, bool ticked);
    void OnClickedReward();

    Ref<UIRewardListItem> m_Reward;
    Ref<UIRect> m_Check;

private:
    Ref<POPUP_GiftBoxSelectOpen> mPopupGiftBoxRewardList;
    // Empty until the first Setup.
    Shared<CS_GiftBoxRewardData> mRewardData;
};

// Opens one choice box with exactly its number of rewards ticked. A further tick drops the earliest one.
class POPUP_GiftBoxSelectOpen : public PopupOf<PopupGiftBoxSelectOpenProperty> {
    ZQD_COMPONENT(POPUP_GiftBoxSelectOpen, PopupBase);

public:
    static void OpenPopup(int gameitem_idn, delegatePopupCallback callback);

    void Init(int addedPanelDepth, const Shared<PopupProperty>& property) override;
    void UnInit() override;
    void Begin() override;

    // Starts the choice afresh: earlier ticks are lost, and a null list is taken as empty.
    void Setup(uint8_t select_max, const SharedRecords<CS_GiftBoxRewardData>& rewards);
    void Refresh();
    void OnClickedCheckBox(const Shared<CS_GiftBoxRewardData>& reward);
    void OnClickedOK();

    const List<uint8_t>& SelectedIndexList() const { return mSelectedIndexList; }
    // Goes by the server's reward index, not by the row's position.
    bool IsSelected(uint8_t reward_idx) const { return mSelectedIndexList.Contains(reward_idx); }

    Ref<UILabel> m_Title;
    Ref<UIDraggablePanel2> m_RewardScrollView;
    Ref<UILabel> m_Description;
    Ref<UIDisable> m_DisableOKButton;

private:
    using Items = UIDraggablePanel2::Items;
    void G2C_GiftBoxRewardListGetAckHandler(const G2C_GiftBoxRewardListGetAck& packet);
    void G2C_GiftBoxSelectOpenAckHandler(const G2C_GiftBoxSelectOpenAck& packet);

    Shared<GameItemInfo> mGameItemInfo;
    // Zero until the list has come, and while it is zero no tick is accepted.
    uint8_t mSelectMax = 0;
    Records<CS_GiftBoxRewardData> mServerRewardList;
    // Oldest tick first, without duplicates, and never longer than mSelectMax.
    List<uint8_t> mSelectedIndexList;
};

}  // namespace zqd
