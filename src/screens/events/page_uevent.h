#pragma once

#include "base/delegate.h"
#include "net/packets/fwd.h"
#include "player/record_lists.h"
#include "qjlib/engine/qjx_component_pool.h"
#include "ui/framework/page_base.h"

namespace zqd {

class LocalizeText;
class PAGE_UEvent;
class QJUI_ImageLoader;
class TweenRotation;
class UIGrid;
class UILabel;
class UIScrollView;
class UISimpleIconAlarm;
class UISprite;
class UIUEventMileage;
class UIUEventRanking;
class UIUEventStep;
class UIWidget;

// The banner of one user event in the page's list, loaded one after another.
class UIUEventBannerItem : public Component {
    ZQD_COMPONENT(UIUEventBannerItem, Component);

public:
    void Init(const Ref<PAGE_UEvent>& page, const CS_UEventListData& entry, int place);
    void UnInit();
    void SetupBlock(bool block);
    void SetupActiveFrame(bool active);
    void PlayLoadingIcon(bool play);
    bool IsNeedBannerLoad() const;
    void LoadBanner(Action callback);
    void OnClick();

    int EventIDN = 0;
    int ScrollIdx = 0;

    Ref<QJUI_ImageLoader> m_Banner;
    Ref<UISprite> m_Block;
    Ref<UILabel> m_BannerText;
    Ref<UISprite> m_ActiveFrame;
    Ref<TweenRotation> m_LoadingTween;
    Ref<UISprite> m_LoadingIcon;
    Ref<UISimpleIconAlarm> m_Alarm;

private:
    void OnBannerApplied(bool applied);

    Action mBannerLoadingEndCallback;
    std::string mBannerURL;
    Ref<PAGE_UEvent> mPage;
};

// The detail of an event that is one picture, with a button to where it leads.
class UIUEventImageOnly : public Component {
    ZQD_COMPONENT(UIUEventImageOnly, Component);

public:
    void Init();
    void SetHide();
    void UnInit();
    void Setup(const Shared<CS_UEventDetailData>& detail);
    void OnJumpClicked();

    Ref<UIWidget> m_Root;
    Ref<QJUI_ImageLoader> m_ImageLoader;
    Ref<UIWidget> m_JumpBtn;
    Ref<LocalizeText> m_JumpBtnText;

private:
    Shared<CS_UEventDetailData> mData;
};

// The user events: a banner for each, and the detail of the selected one in the widget of its kind. Steps and mileage
// are fetched at every selection, pictures and rankings shown from what is held.
class PAGE_UEvent : public PageBase {
    ZQD_COMPONENT(PAGE_UEvent, PageBase);

public:
    static constexpr char UEVENT_IMAGE_PATH[] = "uevent";

    Routine PostInit() override;
    void Begin() override;
    void Refresh() override;
    void OnReActive(const std::string& prevPopupName, bool hasInteraction) override;
    void UnInit() override;

    void OnBannerClicked(const Ref<UIUEventBannerItem>& banner);
    // True when the event has ended and the page was made again.
    bool CheckExpired(int event_idn);
    void DoRefreshDetailGet(int event_idn);
    void RefreshDetailPage(int event_idn);
    void OnRewardTake(int event_idn, int object_idx);
    void OnShortcutJump(const Shared<CS_ShortcutContentsData>& jump);
    void PlayLoading(bool play);
    // The press of an objective's button: the take of a finished one, or the way to an unfinished one's content.
    void OnObjectButton(int event_idn, const CS_UEventObject_Base& objective, bool completed, bool taken);
    // The time left until the event's end; false once it has ended, when the expiry has been handled.
    bool ShowExpireTime(UILabel& label, const CS_UEventDetailData* detail);

    int SelectedEventIdn() const { return mSelectedEventIdn; }
    const List<Ref<UIUEventBannerItem>>& Banners() const { return mBannerUseList; }
    static std::string ImagePath(const std::string& url);

    Ref<UIScrollView> m_BannerScroll;
    Ref<UIGrid> m_BannerGrid;
    Ref<UIUEventBannerItem> m_BannerTemplate;
    Ref<TweenRotation> m_LoadingTween;
    Ref<UISprite> m_LoadingIcon;
    Ref<UIUEventImageOnly> m_ImageOnly;
    Ref<UIUEventStep> m_Step;
    Ref<UIUEventMileage> m_Mileage;
    Ref<UIUEventRanking> m_Ranking;
    Ref<LocalizeText> m_EmptyText;

private:
    void Clear();
    Routine SmallBannerLoad();
    Routine AppearReward(SharedRecords<CS_RewardData> real_reward_list, Shared<CS_RewardApplyData> reward_apply_data);
    Ref<UIUEventBannerItem> FindBanner(int event_idn) const;
    void HideDetails();
    void G2C_UEventDetailGetAckHandler(const G2C_UEventDetailGetAck& packet);
    void G2C_UEventRewardTakeAckHandler(const G2C_UEventRewardTakeAck& packet);

    QJX_ComponentPool<UIUEventBannerItem> mBannerTemplatePool;
    List<Ref<UIUEventBannerItem>> mBannerUseList;
    bool mSmallBannerCoroutine = false;
    int mSelectedEventIdn = -1;
};

}  // namespace zqd
