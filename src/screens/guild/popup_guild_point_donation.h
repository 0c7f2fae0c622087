#pragma once

#include <string>

#include "base/vector.h"
#include "net/packets/currency_enums.h"
#include "net/packets/fwd.h"
#include "net/packets/reward_enums.h"
#include "player/record_lists.h"
#include "ui/framework/popup_base.h"

namespace zqd {

class DP2ListItemBase;
class LocalizeText;
class POPUP_GuildPointDonation;
class UIDisable;
class UIDraggablePanel2;
class UIGameBuffTip;
class UIIcon;
class UILabel;

// One kind of donation: the guild points that it gives, the rewards of the donor and its price.
class UIPopupGuildPointDonationListContent : public Component {
    ZQD_COMPONENT(UIPopupGuildPointDonationListContent, Component);

public:
    struct RewardBase {
        ZQD_SCENE_RECORD(RewardBase);
        Ref<UIIcon> m_RewardIcon;
        Ref<UILabel> m_RewardCount;
    };

    void Init(const Ref<POPUP_GuildPointDonation>& popup) { mPOPUP_GuildPointDonation = popup; }
    void Setup(const CS_GuildDonationData& donation);
    void OnDonationClicked();

    Ref<UIGameBuffTip> m_GameBuffTip;
    Ref<UILabel> m_GuildPoint;
    Ref<UIDisable> m_DonationBtnDisabler;
    Ref<SceneObject> m_DonationBtnTable;
    Ref<UIIcon> m_DonationCostIcon;
    Ref<UILabel> m_DonationCostText;
    Vector2 m_RewardTableBuffPositionY = {-26, -45};
    Ref<SceneObject> m_RewardTable;
    List<RewardBase> m_Rewards;

private:
    int mDonationID = 0;
    Ref<POPUP_GuildPointDonation> mPOPUP_GuildPointDonation;
};

// The kinds of donation that the server offers, with a line of advice that changes every five seconds. It reports
// `kYes` after a donation, or 2 with the result of a refused one.
class POPUP_GuildPointDonation : public PopupBase {
    ZQD_COMPONENT(POPUP_GuildPointDonation, PopupBase);

public:
    static void OpenPopup(delegatePopupCallback callback);

    void Init(int addedPanelDepth, const Shared<PopupProperty>& property) override;
    void PostInit() override;
    void UnInit() override;
    void Close() override;
    void Begin() override;
    void OnDonation(int donation_id);

    Ref<UIDraggablePanel2> m_GuildPointScrollView;
    Ref<LocalizeText> m_Information;

protected:
    void OnLateUpdate() override;

private:
    using Items = List<Shared<DP2ListItemBase>>;
    void ShowNextDescription();
    void Donate(int donation_id);
    void G2C_GuildDonationAckHandler(const G2C_GuildDonationAck& packet);

    Records<CS_GuildDonationData> mDonationList;
    List<std::string> mDescTextList;
    int mDescIdx = 0;
    ePOINT_TYPE mPrevMenuPointType_0 = ePOINT_TYPE::None;
    float tmp_five_sec = 0;
};

}  // namespace zqd
