/*
 * Declares the shared base of the arena lab's tab bodies, the three bodies built on it and the row
 * components that their lists show. A body goes through Init, Setup, any number of refreshes and
 * UnInit. Init must come first, because it stores the page and the heights and binds the row
 * callbacks. A body holds the entries and the request state, while a row holds just its widgets
 * and, for a mission, the entry that its button acts on.
 */
#pragma once

#include <cstdint>

#include "base/date_time.h"
#include "base/routine.h"
#include "net/packets/fwd.h"
#include "player/record_lists.h"
#include "ui/framework/pooled_ui.h"
#include "ui/widgets/ui_draggable_panel2.h"
#include "ui/widgets/ui_tabs.h"

namespace zqd {

class LocalizeText;
class PAGE_ArenaLab;
class UIDisable;
class UIGrid;
class UILabel;
class UIPanel;
class UIProgressBar;
class UIRewardListItem;
class UISprite;
class UISpriteMulti;
class UITabManager;
class UI_GuildEmblem;

// A tab body of the arena lab page: placed in the big layout beside the season's picture or in the small one under the
// tabs of the other steps, with one message label that all bodies share.
class UIPageArenaLabTabBodyScroll : public UITabButtonBodyBase {
    ZQD_COMPONENT(UIPageArenaLabTabBodyScroll, UITabButtonBodyBase);

public:
    // Set by the page while it lives.
    static inline Ref<UILabel> m_ScrollMessagetext;
    // Anchors for the body as a whole. Parts inside a body have anchors of their own in the
    // position records of the subclasses.
    static inline Ref<SceneObject> m_BigScrollWidgetPosition;
    static inline Ref<SceneObject> m_SmalScrollWidgetPosition;

    // Overrides must call the base version, which keeps the shown state and the panel's alpha in
    // step.
    void Show() override;
    void Hide() override;
    // big_size and small_size are the list heights of the two layouts. They are 0 until this has
    // run, so a Setup before it would flatten the list.
    virtual void Init(const Ref<PAGE_ArenaLab>& page, int big_size, int small_size);
    virtual void UnInit() {}
    // May be called again to change the layout. Subclasses extend it with their own parts and end
    // by bringing the list up to date.
    virtual void Setup(bool is_big);
    virtual void Refresh() {}

    void SetShowNoDataScrollMessage(bool show);
    void SetShowLoadingScrollMessage();
    void ResetPositionScroll();

    Ref<UIPanel> m_Root;
    Ref<UIDraggablePanel2> m_Scroll;
    // The track behind the list's scroll bar.
    Ref<UISprite> m_ScrollBar;

protected:
    using Items = UIDraggablePanel2::Items;
    static void MoveTo(const Ref<SceneObject>& object, const Ref<SceneObject>& anchor);

    int mScrollSizeBig = 0;
    int mScrollSizeSmall = 0;
    Ref<PAGE_ArenaLab> mPageArenaLab;
    // The layout chosen by the last Setup. The reward body reads it to decide whether to look for
    // the player's line.
    bool mIsBig = false;
};

// One line of the lab's ranking.
class UIPageArenaLabRankingContent : public Component {
    ZQD_COMPONENT(UIPageArenaLabRankingContent, Component);

public:
    // Takes the emblem that UnInit gives back, so the two calls belong in pairs for a list row and
    // for the player's own line alike.
    void Init();
    void UnInit();
    void Setup(const Shared<CS_ArenaLabUserRanking>& ranking);
    void Setup(int64_t rank, const std::string& user_name, const std::string& guild_emblem,
               const std::string& guild_name, int win_count);
    void SetShow(bool show);

    Ref<UIWidget> m_Frame;
    Ref<UILabel> m_Rank;
    Ref<UISpriteMulti> m_RankBG;
    Ref<UILabel> m_UserName;
    Ref<SceneObject> m_ParentGuildEmblem;
    Ref<UILabel> m_GuildName;
    Ref<UILabel> m_WinCount;

private:
    // Held from Init to UnInit and hidden, not returned, while the line shows a player without a
    // guild.
    PooledUI<UI_GuildEmblem> mGuildEmblem;
};

// The season's ranking, page by page from the cache, with the player's own line above it.
class UIPageArenaLabTabBodyScrollRanking : public UIPageArenaLabTabBodyScroll {
    ZQD_COMPONENT(UIPageArenaLabTabBodyScrollRanking, UIPageArenaLabTabBodyScroll);

public:
    // One set of anchors for the parts of the ranking. The body has two, and Setup picks one by
    // layout.
    struct RankingPosiotion {
        ZQD_SCENE_RECORD(RankingPosiotion);
        Ref<SceneObject> m_MyInfomation;
        Ref<SceneObject> m_Split;
        Ref<SceneObject> m_Scroll;
        Ref<SceneObject> m_NoDataMssage;
        Ref<SceneObject> m_Information;
    };

    void Init(const Ref<PAGE_ArenaLab>& page, int big_size, int small_size) override;
    void UnInit() override;
    void Setup(bool is_big) override;
    void Refresh() override;
    // page counts from 1 and is not checked against the total here. The button handlers keep it in
    // range.
    void RetrieveArenaLabUserList(int page, bool force, bool time_check);

    void OnClickedPrevOnRanking();
    void OnClickedNextOnRanking();
    void OnClickedUpdateRanking();

    // In seconds, and applied only to calls that pass time_check.
    float REFRESH_GET_RANK_TIME = 3;
    Ref<UIPageArenaLabRankingContent> m_RankingMine;
    Ref<UIWidget> m_RankingSplit;
    Ref<LocalizeText> m_MyInfoNodataMessage;
    Ref<SceneObject> m_RankingInfo;
    Ref<UILabel> m_RankginPage;
    Ref<LocalizeText> m_LastUpdate;
    RankingPosiotion m_BigPosition;
    RankingPosiotion m_SmallPosition;

private:
    void OnInitRankingCallback(const Items& items);
    void OnUnInitRankingCallback(const Items& items);
    void OnChangedRankingCallback(const Items& items);
    void G2C_ArenaLabGetUserRankingAckHanlder(const G2C_ArenaLabGetUserRankingAck& packet);
    int TotalPages() const;

    int mCurrentRankingPage = 1;
    // The entries of the page on view, rebuilt by each Refresh. The row callback indexes into it,
    // so it must be filled before the scroll list is refreshed.
    List<Shared<CS_ArenaLabUserRanking>> mUserRankingList;
    // Starts at the smallest date, so the first press of the update button is never refused.
    DateTime mClickedGetRankLiastTime = DateTime::MinValue();
};

// One mission of the lab: its cycle, progress and reward, and the button that takes the reward or leads to the play.
class UIPageArenaLabMissionContent : public Component {
    ZQD_COMPONENT(UIPageArenaLabMissionContent, Component);

public:
    void Init(const Ref<PAGE_ArenaLab>& page);
    void UnInit();
    void Setup(const Shared<CS_MissionData>& mission);
    void OnClickedTakeReward();

    Ref<UISpriteMulti> m_Tag;
    Ref<LocalizeText> m_TagName;
    Ref<UILabel> m_MissionTitle;
    Ref<UIProgressBar> m_ProgressBar;
    Ref<UILabel> m_ProgressTxt;
    Ref<UIRewardListItem> m_Reward;
    Ref<UIDisable> m_TakeRewardBtnDisable;
    Ref<UIWidget> m_TakeRewardBtn;
    Ref<UISpriteMulti> m_TakeRewardBtnSprite;
    Ref<UISpriteMulti> m_TakeRewardIcon;
    Ref<UIWidget> m_Block;

private:
    void G2C_MissionTakeRewardAckHandler(const G2C_MissionTakeRewardAck& packet);

    // Null until the first Setup, and the button does nothing until then.
    Shared<CS_MissionData> mMissionData;
    Ref<PAGE_ArenaLab> mPageArenaLab;
    Routine mRewardRoutine;
};

// The lab's daily, round and season missions.
class UIPageArenaLabTabBodyScrollMission : public UIPageArenaLabTabBodyScroll {
    ZQD_COMPONENT(UIPageArenaLabTabBodyScrollMission, UIPageArenaLabTabBodyScroll);

public:
    void Init(const Ref<PAGE_ArenaLab>& page, int big_size, int small_size) override;
    void UnInit() override;
    void Setup(bool is_big) override;
    void Hide() override;
    // Goes through the fetch instead of a bare redraw, so a refresh of the body also notices that
    // the stored missions are out of date.
    void Refresh() override { GetMissionsData(); }
    void GetMissionsData();
    // Redraws from the stored missions without a request, and does nothing while the body is
    // hidden.
    void RefreshMissionScroll();

    // True once the missions have been fetched or found current, and false while a request is
    // started or after the body is hidden.
    bool CheckMission() const { return mCheckMission; }
    void SetCheckMission(bool check) { mCheckMission = check; }
    // Setting true makes the next GetMissionsData() ask the server even if the stored missions do
    // not count as stale.
    void SetNeedGetMission(bool need) { mNeedGetMission = need; }
    // The length of the list last drawn, not the number of rows that fit on the screen. It is 0
    // before the first draw.
    int ShownCount() const { return mMissionList.Count(); }

private:
    void OnInitMissionCallback(const Items& items);
    void OnUnInitMissionCallback(const Items& items);
    void OnChangedMissionCallback(const Items& items);
    void G2C_MissionGetAckHandler(const G2C_MissionGetAck& packet);

    List<Shared<CS_MissionData>> mMissionList;
    bool mCheckMission = false;
    bool mNeedGetMission = true;
    // True from the request to its reply, so that repeated calls in between do not send another.
    bool mGettingMission = false;
};

// One line of the lab's rewards: a win count of the round, or a place or band of the season.
class UIPageArenaLabRewardContent : public Component {
    ZQD_COMPONENT(UIPageArenaLabRewardContent, Component);

public:
    void Init();
    void UnInit();
    void Setup(const Shared<CS_RankRewardItemData>& item, bool highlight);
    // row counts from 1, unlike the list's index, and prev may be null.
    void SetupSeason(int row, const Shared<CS_RankRewardItemData>& item, const Shared<CS_RankRewardItemData>& prev);
    void SetupReward(const SharedRecords<CS_RewardData>& rewards);

    Ref<UISpriteMulti> m_Cover;
    Ref<LocalizeText> m_RankText;
    // Indexed by the form given to PlaceRankText, as is m_RankTextPosition, which holds the
    // matching x offsets. An entry has to be changed in both for the label to fit its place.
    List<float> m_RankTextWidth{144, 84, 0};
    List<float> m_RankTextPosition{-204, -164};
    Ref<UIWidget> m_HighLight;
    Ref<UIWidget> m_RewardsGrid;

private:
    void PlaceRankText(int form);

    List<Ref<UIRewardListItem>> mRewards;
};

// The round's rewards by wins and the season's by place.
class UIPageArenaLabTabBodyScrollReward : public UIPageArenaLabTabBodyScroll {
    ZQD_COMPONENT(UIPageArenaLabTabBodyScrollReward, UIPageArenaLabTabBodyScroll);

public:
    // None is the state before a tab has been chosen, in which neither Refresh nor GetRewardData
    // fills the list or sends a request.
    ZQD_NESTED_ENUM(eArenaLabBattleRewardType, int32_t, None, RoundReward, SeasonReward);
    struct RewardPosition {
        ZQD_SCENE_RECORD(RewardPosition);
        Ref<SceneObject> m_Tabbutton;
        Ref<SceneObject> m_Scroll;
        int m_TabButtonBGWidth = 0;
    };

    void Begin() override;
    void Init(const Ref<PAGE_ArenaLab>& page, int big_size, int small_size) override;
    void UnInit() override;
    void Setup(bool is_big) override;
    void Refresh() override;
    // Run on every change of tab. It fetches the current tab's rewards if they are not held yet
    // and otherwise just draws them.
    void GetRewardData();

    Ref<UITabManager> m_RewardTypeTabManager;
    Ref<UIWidget> m_TabButtonBG;
    Ref<UITabButton> m_BattleReward;
    Ref<UIDisable> m_BattleRewardDisable;
    Ref<UITabButton> m_SeasonReward;
    Ref<UIDisable> m_SeasonRewardDisable;
    RewardPosition m_BigPosition;
    RewardPosition m_SmallPosition;

private:
    void RewardTypeTabChangedCallback(Ref<UITabButton> button, bool is_begin);
    void OnInitRewardCallback(const Items& items);
    void OnUnInitRewardCallback(const Items& items);
    void OnChangedRewardCallback(const Items& items);
    void G2C_RankRewardGetAckHandler(const G2C_RankRewardGetAck& packet);
    // The row of the player's wins: the largest listed at most.
    int FocusWinCount() const;

    eArenaLabBattleRewardType mCurrentRewardType = eArenaLabBattleRewardType::None;
    // Sorted by falling win count when it is filled. The season's list below rises within each
    // rank type instead.
    List<Shared<CS_RankRewardItemData>> mBattleRewardItemList;
    List<Shared<CS_RankRewardItemData>> mSeasonRewardItemList;
    // Set with each change of tab: true only for the round's rewards in the small layout. It
    // governs both the scrolling to the player's line and its highlight.
    bool mIsNeedFocusOnRewardList = false;
};

}  // namespace zqd
