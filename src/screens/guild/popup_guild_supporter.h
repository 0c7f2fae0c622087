#pragma once

#include "net/packets/fwd.h"
#include "ui/framework/pooled_ui.h"
#include "ui/framework/popup_base.h"
#include "ui/requests/guild.h"

namespace zqd {

class DP2ListItemBase;
class LocalizeText;
class POPUP_GuildSupporter;
class SmallCardPickerRowRole;
class UIDraggablePanel2;
class UILabel;
class UISprite;
class UIWidget;
class UI_CardSmall;

// One supporter slot: locked until its account level, empty with a button to lend a card, or holding a card with
// its time out and the gold that it has earned.
class UIGuildSupporterListItem : public Component {
    ZQD_COMPONENT(UIGuildSupporterListItem, Component);

public:
    void Init(const Ref<POPUP_GuildSupporter>& popup);
    void Setup(const Shared<CS_GuildSupporterSlotConfigData>& config, const Shared<CS_GuildSupporterSlot>& slot);
    void OnDispatch();
    void OnReturnSupporter();

    Ref<UIWidget> m_Open;
    Ref<UILabel> m_GoldText;
    Ref<LocalizeText> m_TimeText;
    Ref<UIWidget> m_Empty;
    Ref<UIWidget> m_Dispatch;
    Ref<UISprite> m_DispatchIcon;
    Ref<UILabel> m_DispatchText;
    Ref<UISprite> m_LockIcon;
    Ref<LocalizeText> m_Description;
    Ref<SceneObject> m_CardPos;

private:
    void OnCardSelected(Ref<PopupBase> popup, SmallCardPickerRowRole& row);
    void OnCheckedCard(SmallCardPickerRowRole& row);
    void Dispatch();
    void G2C_GuildSupporterDispatchAckHandler(const G2C_GuildSupporterDispatchAck& packet);

    Ref<UI_CardSmall> mCardSmall;
    Shared<CS_GuildSupporterSlotConfigData> mConfigData;
    Shared<CS_GuildSupporterSlot> mSlotData;
    int mSelectedCardIDN = 0;
    Ref<POPUP_GuildSupporter> mPOPUP_GuildSupporter;
};

// The player's supporter slots, where cards are lent to the guild and called back with their earnings.
class POPUP_GuildSupporter : public PopupOf<PopupGuildSupporterProperty> {
    ZQD_COMPONENT(POPUP_GuildSupporter, PopupBase);

public:
    static void OpenPopup();

    void Init(int addedPanelDepth, const Shared<PopupProperty>& property) override;
    void UnInit() override;
    // With the reward panel up, only the panel closes.
    void Close() override;
    void SetSupporterReturn(int supporter_idn, const CS_GuildSupporterSlot& slot, bool show_reward);
    void OnGuildSupportDispatchAck(eGuildResult result);
    void OnRewardOK();
    void OnRewardCancel();
    void OnHelpTooltipClicked();

    Ref<UIDraggablePanel2> m_ScrollView;
    Ref<UIGuildSupporterListItem> m_SupprotContentTemplate;
    Ref<UIWidget> m_RewardPopup;
    Ref<UILabel> m_Reward_Dispatch;
    Ref<UILabel> m_Reward_Emploryment;
    Ref<UILabel> m_Reward_Total;

private:
    using Items = List<Shared<DP2ListItemBase>>;
    void RedrawRows();
    void SendReturn();
    void G2C_GuildSupporterReturnAckHandler(const G2C_GuildSupporterReturnAck& packet);

    int current_supporter_idn = 0;
    int current_card_idn = 0;
    PooledUI<UI_CardSmall> mSupportContentCard;
};

}  // namespace zqd
