#pragma once

#include "base/date_time.h"
#include "net/packets/fwd.h"
#include "ui/widgets/ui_draggable_panel2.h"

namespace zqd {

class LocalizeText;
class PAGE_UEvent;
class UIDisable;
class UILabel;
class UISimpleRankingList;
class UISprite;
class UIWidget;

// One plain line of a ranking: the place in its colour, the ranker and the count.
class UIUEventRankingItem : public Component {
    ZQD_COMPONENT(UIUEventRankingItem, Component);

public:
    void Setup(int row_index, int place, const std::string& colour, const std::string& ranker,
               const std::string& count);

    Ref<UISprite> m_Frame;
    Ref<UILabel> m_Rank;
    Ref<UILabel> m_Ranker;
    Ref<UILabel> m_StackCount;
};

// The detail of a ranking event: one of its rankings at a time, with the player's own place, a throttled refresh, a
// way to the content and the rank rewards. Once the event's progress ends, the ranks are final.
class UIUEventRanking : public Component {
    ZQD_COMPONENT(UIUEventRanking, Component);

public:
    void Init(const Ref<PAGE_UEvent>& page);
    void SetHide();
    void UnInit();
    void Setup(const Shared<CS_UEventDetailData>& detail);
    // False once the event's progress has ended.
    bool UpdateRemainText();
    void UpdateFinishedTexts();
    void UpdateRankingObject(int index);
    void UpdateRankingList();
    void OnRefreshRankingClicked();
    void OnShowRewardClicked();
    void OnShortcutJumpClicked();
    void OnPrevObjectArrowClicked();
    void OnNextObjectArrowClicked();
    bool IsShow() const { return mIsShow; }

    Ref<UIWidget> m_Root;
    Ref<UILabel> m_Title;
    Ref<UILabel> m_RemainTimeText;
    Ref<UILabel> m_Description;
    Ref<UILabel> m_MissionTitle;
    Ref<UIWidget> m_ArrowGroup;
    Ref<UISimpleRankingList> m_EventRanking;
    Ref<LocalizeText> m_CurrRank;
    Ref<LocalizeText> m_CurrStackScore;
    Ref<LocalizeText> m_RankingRefreshTimeText;
    List<Ref<UIDisable>> m_DisableButtonsWhenFinished;

protected:
    void OnLateUpdate() override;

private:
    void _OnRefreshRanking();
    void G2C_UEventRankingGetAckHandler(const G2C_UEventRankingGetAck& packet);
    void G2C_RankRewardGetAckHandler(const G2C_RankRewardGetAck& packet);

    void SetUpContent();

    bool mUpdateEnable = false;
    bool mContentSetUp = false;
    bool mIsEventFinished = false;
    Ref<PAGE_UEvent> mPage;
    Shared<CS_UEventDetailData> mData;
    Shared<CS_UEventObject_Ranking> mSelectedObject;
    int mSelectedValueIdx = -1;
    DateTime mLastGetTime = DateTime::MinValue();
    bool mIsShow = false;
    List<std::string> mPlayerTypeFieldList;
    List<std::string> mGuildTypeFieldList;
    float mSeconds = 0;
};

}  // namespace zqd
