#pragma once

#include <string>

#include "base/list.h"
#include "base/vector.h"
#include "net/packets/fwd.h"
#include "net/packets/purchase_enums.h"
#include "net/packets/reward_enums.h"
#include "player/record_lists.h"
#include "ui/framework/popup_base.h"
#include "ui/requests/shop.h"

namespace zqd {

class LocalizeText;
class UIIcon;
class UILabel;
class UIRewardListItem;
class UIScrollView;
class UISpriteMulti;
class UIWidget;

// A gem or blue-gem amount in the purchase confirmation, marked when an event adds it.
class UIGemConfirmGemGroup : public Component {
    ZQD_COMPONENT(UIGemConfirmGemGroup, Component);

public:
    void Setup(eREWARD_TYPE type, int count, const std::string& icon_id, const Shared<CS_UEventObject_GemStore>& event);

    Ref<UIIcon> m_GemStoreIcon;
    Vector3 m_GemIconBonusScale{0.8f, 0.8f, 1.0f};
    Ref<UIWidget> m_RewardTable;
    Ref<UIIcon> m_RewardIcon;
    Ref<UILabel> m_RewardText;
    Ref<UIWidget> m_EventRoot;
    Ref<UISpriteMulti> m_EventIcon;
    Ref<LocalizeText> m_EventText;
};

// Another reward in the purchase confirmation, with the same event mark.
class UIGemConfirmRewardGroup : public Component {
    ZQD_COMPONENT(UIGemConfirmRewardGroup, Component);

public:
    void Setup(const Shared<CS_RewardData>& reward, const Shared<CS_UEventObject_GemStore>& event);

    Ref<UIRewardListItem> m_RewardItem;
    Ref<UIWidget> m_EventRoot;
    Ref<UISpriteMulti> m_EventIcon;
    Ref<LocalizeText> m_EventText;
};

// The last step before gems are bought for money: what the product gives, with its bonus and the rewards of running
// events, and its price. "Buy" hands it to the store, and the result is told here.
class POPUP_GemConfirm : public PopupOf<PopupGemConfirmProperty> {
    ZQD_COMPONENT(POPUP_GemConfirm, PopupBase);

public:
    static constexpr char GEM_GROUP_NAME[] = "gem_group";
    static constexpr char REWARD_GROUP_NAME[] = "reward_group";

    // The callback gets `kYes` after a purchase.
    static void OpenPopup(const Shared<CS_GemStoreIAPData>& product, const std::string& currency,
                          delegatePopupCallback callback);

    void Init(int addedPanelDepth, const Shared<PopupProperty>& property) override;
    void UnInit() override;
    void HandleBackKeyClicked() override;

    void OnBuyClick();
    void OnCancelClick();
    void OnInformationClick(const std::string& link);
    void InAppPurchaseHandler(eInAppPurchaseResult result, const std::string& message);
    void SetupGemStoreEvent(const Shared<CS_GemStoreIAPData>& product);
    void SetupBonus(const SharedRecords<CS_RewardData>& list);

    int GemGroupCount() const { return mGemGroupList.Count(); }
    int RewardGroupCount() const { return mRewardGroupList.Count(); }

    Ref<LocalizeText> m_Title;
    Ref<UILabel> m_Price;
    Ref<UIIcon> m_CurrencyIcon;
    Ref<UILabel> m_Description;
    Ref<UIScrollView> m_Scroll;
    Ref<UIWidget> m_ScrollWidget;
    Ref<UIWidget> m_ScrollTable;
    Ref<UIWidget> m_BonusPlusIcon;
    Ref<UIGemConfirmGemGroup> m_GemGroup;
    Ref<UIGemConfirmRewardGroup> m_RewardGroup;

private:
    std::string NextGroupName(const char* kind) const;
    void AddRewardGroup(const Shared<CS_RewardData>& reward, const Shared<CS_UEventObject_GemStore>& event);

    List<Ref<UIGemConfirmGemGroup>> mGemGroupList;
    List<Ref<UIGemConfirmRewardGroup>> mRewardGroupList;
};

// What the player should know before paying money. It opens from a link.
class POPUP_GemPurchaseInformation : public PopupBase {
    ZQD_COMPONENT(POPUP_GemPurchaseInformation, PopupBase);

public:
    static void OpenPopup(delegatePopupCallback callback = {});
    // Opens this popup for the link "iappopup", and hands any other to the link handler.
    static void OpenLink(const std::string& link);

    void HandleBackKeyClicked() override;
};

}  // namespace zqd
