#pragma once

#include "base/date_time.h"
#include "base/shared.h"
#include "engine/scene/component.h"
#include "net/packets/fwd.h"

namespace zqd {

class LocalizeText;
class UIAdReward;
class UIButton;
class UI_CardSmall;
class UIDisable;
class UILabel;
class UIPageSupportSupporterList;
class UISpriteMulti;
class UIWidget;

// One supporter of the support page's list: the card, its owner and its level, and a select button that also counts
// down a resting card, offers the video that ends the rest early, and shows a mercenary's price.
class UIPageSupportSupporterListContent : public Component {
    ZQD_COMPONENT(UIPageSupportSupporterListContent, Component);

public:
    void Init(Ref<UIPageSupportSupporterList> list);
    void UnInit() { mCardData = nullptr; }
    const Shared<CS_CardBaseShortData>& GetCardData() const { return mCardData; }
    void Setup(Shared<CS_CardBaseShortData> record, bool selected);
    void SetRestraint(bool not_allowed);
    void UpdateSelect(bool chosen);
    void OnClickCheck();
    void ADResultCallback(bool success, bool rewarded);

    bool IsChosen() const;
    bool HasWaittime() const { return mHasWaittime; }
    bool HasAdReward() const { return mHasAdReward; }

    Ref<SceneObject> m_CardParent;
    Ref<UILabel> m_PlayerName;
    Ref<UILabel> m_CardName;
    Ref<UILabel> m_CardType;
    Ref<UISpriteMulti> m_OutLine;
    Ref<UIButton> m_SelectBtn;
    Ref<UIDisable> m_SelectBtnDisabler;
    Ref<UIWidget> m_SelectBtnNormalRoot;
    Ref<UISpriteMulti> m_SelectBtnSprite;
    Ref<UISpriteMulti> m_SelectBtnIcon;
    Ref<LocalizeText> m_SelectBtnText;
    Ref<UIWidget> m_SelectBtnAdRoot;
    Ref<UIAdReward> m_AdReward;
    Ref<UILabel> m_LeftTimeText;
    Ref<UIWidget> m_PaymentRoot;
    Ref<UILabel> m_PaymentText;
    Ref<UILabel> m_Restraint;

private:
    void OnLateUpdate() override;
    static bool CheckEnableButton(const Shared<CS_CardBaseShortData>& record);
    static bool CheckEnableAD(const Shared<CS_CardBaseShortData>& record);
    void ButtonEnabled(bool enable, bool has_video, bool video_usable);
    void SetupVideo(int ad_idn, const std::string& message_key, std::string tag);
    void ShowRestTime(bool has_video);
    // A supporter who helped lately waits until `finish`; an advert, where there is one, may end the wait.
    void ShowWait(DateTime finish, int ad_idn, const std::string& message_key, std::string tag, bool video_usable);
    // A mercenary's price, with the discounts of the battle's mode.
    void ShowPrice(int32_t price_gold);
    void ShowCard();
    std::string RemainingTime() const;

    Ref<UI_CardSmall> mCardSmall;
    Ref<UIPageSupportSupporterList> mManager;
    bool mHasAdReward = false;
    bool mHasWaittime = false;
    DateTime mSupportWaitFinishTime;
    Shared<CS_CardBaseShortData> mCardData;
    bool mIsRestraint = false;
    bool mLastUseableAD = false;
    float tmpCheckSeconds = 0;
};

}  // namespace zqd
