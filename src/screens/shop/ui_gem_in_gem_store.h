#pragma once

#include <array>
#include <string>

#include "base/date_time.h"
#include "base/list.h"
#include "base/shared.h"
#include "engine/scene/component.h"
#include "net/packets/fwd.h"
#include "net/packets/reward_enums.h"
#include "player/record_lists.h"

namespace zqd {

class LocalizeText;
class POPUP_GemStore;
class UIAdReward;
class UIIcon;
class UILabel;
class UISprite;
class UISpriteMulti;
class UIWidget;
enum class eAdType : uint8_t;

// One row of the gem store: a gem product for money, a product paid by watching a video, or a portion of another
// currency bought for gems. It shows the price, the bonus and the marks of running gem-store events, and counts down to
// the end of the latest of them.
class UI_GemInGemStore : public Component {
    ZQD_COMPONENT(UI_GemInGemStore, Component);

public:
    struct LegacyStoreItem {
        ZQD_SCENE_RECORD(LegacyStoreItem);
        Ref<UIWidget> m_Root;
        Ref<LocalizeText> m_Title;
        Ref<UIIcon> m_ItemBGIcon;
    };
    struct NewStoreItem {
        ZQD_SCENE_RECORD(NewStoreItem);
        Ref<UIWidget> m_Root;
        Ref<UIWidget> m_TitleTable;
        Ref<UIIcon> m_TitleIcon;
        Ref<UILabel> m_TitleText;
        Ref<UISpriteMulti> m_ItemBG;
        Ref<UIIcon> m_ItemBGIcon;
    };

    void Init(const Ref<POPUP_GemStore>& popup);
    void UnInit();
    void SetupForGem(const Shared<CS_GemStoreIAPData>& product);
    void SetupForPoint(ePOINT_TYPE target, const Shared<CS_PointChargePriceData>& portion);
    void OnClick();
    void OnBonusClicked();
    // Whether an event bonus applies to the product.
    bool SetupGemStoreEvent();
    // The configuration of a video that can be shown now, with its kind.
    static Shared<CS_AdRewardConfigData> GetAdRewardData(int ad_idn, eAdType& ad_type);

    bool HasEventEndTime() const { return mHasEventEndTime; }
    DateTime EventEndTime() const { return mEventEndTime; }
    const Shared<CS_GemStoreIAPData>& Product() const { return mProduct; }

    LegacyStoreItem m_LegacyStoreItem;
    NewStoreItem m_NewStoreItem;
    Ref<UIWidget> m_BonusInfo;
    Ref<UIWidget> m_BonusTable;
    Ref<UIIcon> m_BonusIcon;
    Ref<UILabel> m_BonusCount;
    Ref<UIWidget> m_BonusSpace;
    Ref<UIIcon> m_BonusIcon2;
    Ref<UILabel> m_BonusCount2;
    Ref<UIWidget> m_EventGroupRoot;
    Ref<UIWidget> m_EventFirstPurchaseIcon;
    Ref<UIWidget> m_EventBonusRoot;
    Ref<UIWidget> m_EventBonusRewardTable;
    List<Ref<UIIcon>> m_EventBonusRewardIcons;
    Ref<UIWidget> m_EventBonusSep;
    List<Ref<UILabel>> m_EventBonusRewardTexts;
    Ref<UIWidget> m_EventIconTable;
    List<Ref<UIWidget>> m_EventIcons;
    Ref<UIWidget> m_EventIconSep;
    List<Ref<UILabel>> m_EventTexts;
    Ref<UIWidget> m_PriceRoot;
    Ref<UIIcon> m_PointIcon;
    Ref<UIIcon> m_CurrencyIcon;
    Ref<UILabel> m_Price;
    Ref<UIWidget> m_AdRewardRoot;
    Ref<UIAdReward> m_AdReward;

private:
    void OnLateUpdate() override;
    void SetupBonus(const SharedRecords<CS_RewardData>& list);
    void SetupAdReward(const Shared<CS_AdRewardConfigData>& config, eAdType ad_type, bool gem_row);
    std::string CurrentAdRewardCount(const Shared<CS_AdRewardConfigData>& config, eAdType ad_type) const;
    void WriteGemTitle(const std::string& title);
    void ShowEventCountdown();

    Ref<POPUP_GemStore> mPopupStore;
    Shared<CS_GemStoreIAPData> mProduct;
    Shared<CS_PointChargePriceData> mPointPriceData;
    SharedRecords<CS_RewardData> mBonusList;
    bool mIsAdProduct = false;
    bool mHasEventEndTime = false;
    DateTime mEventEndTime = DateTime::MinValue();
    float tmp_one_sec = 0;
};

}  // namespace zqd
