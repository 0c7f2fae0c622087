#pragma once

#include <cstdint>
#include <string>

#include "base/date_time.h"
#include "base/routine.h"
#include "net/packets/arena_lab_enums.h"
#include "net/packets/fwd.h"
#include "player/player_arena_data.h"
#include "screens/pvp/arena_battle_search.h"
#include "ui/framework/page_base.h"

namespace zqd {

class LocalizeText;
class UILabel;
class UIPanel;
class UIProgressBar;
class UITabButtonBodyBase;
class UIWidget;
class UIPageArenaLabElement;
class UIPageArenaLabStep;
class UIPageArenaLabStepEnter;
class UIPageArenaLabStepReady;
class UIPageArenaLabStepInBattle;
class UIPageArenaLabTabBodyScroll;
class UIPageArenaLabTabBodyScrollReward;
class UIPageArenaLabTabBodyScrollMission;
class UIPageArenaLabTabBodyScrollRanking;

// The arena lab: a season of rounds in which the player enters a round, builds a deck from the cards that the season
// lends, and fights other players' decks on the battle server until the round's win or defeat limit; then the round's
// reward is claimed and the player may enter again. The page shows one of three steps, keeps the round clock, runs the
// search and the entry into the battle, and hosts the reward, mission and ranking tabs.
class PAGE_ArenaLab : public PageBase, public ArenaBattleSearch {
    ZQD_COMPONENT(PAGE_ArenaLab, PageBase);

public:
    using eArenaLabStep = PlayerArenaData::eArenaLabStep;
    ZQD_NESTED_ENUM(eTimeCheckType, int32_t, Season, Round, RoundOpen);
    ZQD_NESTED_ENUM(eTimeCheckResult, int32_t, Normal, SeasonFinished, RoundFinished, RoundOpenWait);

    // The key of the text that buttons and toasts show for a state.
    static std::string TimeCheckKey(eTimeCheckResult result);

    PAGE_ArenaLab();

    Routine PostInit() override;
    void UnInit() override;
    void Refresh() override;
    void Begin() override;
    bool HandleBackKeyClicked() override;
    void OnReActive(const std::string& prevPopupName, bool hasInteraction) override;
    bool PvPAvailable() override { return !mSearching && !mEnterBattleProcessing; }

    eArenaLabStep CurrentStep() const { return mCurrentStep; }
    const Ref<UIPageArenaLabStep>& CurrentProcessStep() const { return mCurrentProcessStep; }
    eTimeCheckResult TimeCheckResult() const { return mTimeCheckResult; }
    void SetBattleStartDisable(bool disable) { mBattleStartDisable = disable; }
    uint8_t CurrentDeckGroupIDX() const { return mCurrentDeckGroupIDX; }
    void SetCurrentDeckGroupIDX(uint8_t value);

    void MoveToStep(eArenaLabStep step, bool is_first);
    // A step that has just taken its content brings elements of its own: they join the others, transparent.
    void AdoptElements(const SceneObject& step);
    void SetScroll(const Ref<UITabButtonBodyBase>& body, bool is_big);
    void ProcessRoundFinished();
    void ProcessRoundReward(const Shared<CS_ArenaLabPlayRoundData>& data);

    // The round clock (page_arena_lab_clock.cpp)
    void RefreshTime();
    eTimeCheckResult GetRoundTimeState();
    void ProcessNewRoundStart();
    void SetupTimeInfoProgressBar(const Ref<UIProgressBar>& bar, const Ref<LocalizeText>& text);

    // Buttons
    void OnClickedStartBattle();
    void OnSearchingCancelClicked();
    void OnClickedHelpTooltip();
    void OnClickedShowOpenTimeInformation();
    void OnClickedPrevTimeInfoType();
    void OnClickedNextTimeInfoType();

    // Read by the tests and the tutorial.
    bool IsSearching() const { return mSearching; }
    bool IsCheckRoundTime() const { return mCheckRoundTime; }
    bool IsBattleStartDisable() const { return mBattleStartDisable; }
    eTimeCheckType TimeCheckType() const { return mTimeCheckType; }
    DateTime RefreshTimeAt() const { return mRefreshTime; }
    const Ref<UIPageArenaLabTabBodyScroll>& CurrentScroll() const { return mCurrentScroll; }

    Ref<UIWidget> m_RootWidget;
    Ref<UILabel> m_Title;
    Ref<SceneObject> m_ParentElements;
    Ref<UILabel> m_ScrollMessagetext;
    Ref<SceneObject> m_BigScrollWidgetPosition;
    Ref<SceneObject> m_SmalScrollWidgetPosition;
    Ref<UIPageArenaLabTabBodyScrollReward> m_ScrollReward;
    Ref<UIPageArenaLabTabBodyScrollMission> m_ScrollMission;
    Ref<UIPageArenaLabTabBodyScrollRanking> m_ScrollRanking2;
    Ref<UIPageArenaLabStepEnter> m_StepEnter;
    Ref<UIPageArenaLabStepReady> m_StepReady;
    Ref<UIPageArenaLabStepInBattle> m_StepInBattle;
    Ref<UIPanel> m_SearchPanel;
    Ref<UIWidget> m_SearchBlock;
    float m_SearchBlockAlpha = 0.6f;
    Ref<UIWidget> m_SearchFrame;
    Ref<LocalizeText> m_SearchText;
    Ref<UIProgressBar> m_SearchProgress;

private:
    void OnLateUpdate() override;
    void OnPaused(bool paused) override;

    // Round end and rewards (page_arena_lab.cpp)
    void G2C_ArenaLabRoundRewardAckHandler(const G2C_ArenaLabRoundRewardAck& packet);
    Routine AppearDefaultReward(SharedRecords<CS_RewardData> real_reward_list, Shared<CS_RewardApplyData> apply,
                                eArenaLabResultType result);
    void EndRewardFlow(eArenaLabResultType result);
    void RestoreRoundWatch();

    // Search and entry (page_arena_lab_search.cpp)
    Routine StartBattle();
    void BeginSearch();
    Routine SearchEnemy();
    void CancelSearching(bool is_timeout) override;
    void OnSearchCancelFinished() override;
    void G2C_ArenaLabBattleSearchAckHandler(const G2C_ArenaLabBattleSearchAck& packet);
    void G2C_ArenaLabSearchCancelAckHandler(const G2C_ArenaLabSearchCancelAck& packet);
    void AskBattleEnter() override;
    void CS2C_ArenaLabEnterAckHandler(const CS2C_ArenaLabEnterAck& packet);
    void RegisterSearchHandlers(bool add);

    List<Ref<UIPageArenaLabElement>> mAllElements;
    Ref<UIPageArenaLabTabBodyScroll> mCurrentScroll;
    eArenaLabStep mCurrentStep = eArenaLabStep::None;
    Ref<UIPageArenaLabStep> mCurrentProcessStep;
    DateTime mCurrentBeginTime = DateTime::MaxValue();
    DateTime mCurrentEndTime = DateTime::MaxValue();
    DateTime mNextBeginTime = DateTime::MaxValue();
    DateTime mRefreshTime = DateTime::MaxValue();
    bool mCheckRoundTime = false;
    eTimeCheckType mTimeCheckType = eTimeCheckType::Season;
    eTimeCheckResult mTimeCheckResult = eTimeCheckResult::Normal;
    bool mBattleStartDisable = false;
    bool mForceTimeUpdate = false;
    uint8_t mCurrentDeckGroupIDX = 1;
    Ref<UIProgressBar> mLastUpdatedTimeProgoressBar;
    Ref<LocalizeText> mLastUpdatedTimeProgressText;
    DateTime mNextRoundStateUpdateTime = DateTime::MinValue();
    bool mTmpRoundFinishedReserve = false;
    bool mTmpCheckRoundTime = false;
    // A round end is being processed: it is saved once and claimed once.
    bool mRoundFinishProcessing = false;
    float tmpCheckSeconds = 0;
    Routine mStartRoutine;
    Routine mRewardRoutine;
};

}  // namespace zqd
