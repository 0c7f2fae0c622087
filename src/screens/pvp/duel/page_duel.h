#pragma once

#include <cstdint>
#include <optional>

#include "base/date_time.h"
#include "base/routine.h"
#include "base/value.h"
#include "net/packets/fwd.h"
#include "ui/anim/frame_numeric.h"
#include "ui/framework/page_base.h"

namespace zqd {

class CardPickerRowRole;
class LocalizeText;
class PopupBase;
class UICardDeckGeneral;
class UIDuelTopInfo;
class UIDuel_OtherUser;
class UIDuel_OtherUserCardsInfo;
class UIIcon;
class UILabel;
class UIPageDuelDeck;
class UIProgressBar;
class UISprite;
class UIWidget;

// The duel: up to three opponents' stored decks to challenge in a battle that the client plays, the player's ranking
// with its share of all rankers and the countdown to the next rank reward, the daily free challenges and the wait after
// each other one with its paid reset, and the deck that the player fights with.
class PAGE_Duel : public PageBase {
    ZQD_COMPONENT(PAGE_Duel, PageBase);

public:
    // Outlives the page, so that a page entered again opens the card detail that was open when it was left.
    struct CDuelMemory {
        int OpenPopupCardDetailIDN = 0;
    };
    static CDuelMemory& DuelMemory();

    Routine PostInit() override;
    void UnInit() override;
    void Refresh() override;
    void Begin() override;

    void RetrieveDuelList();
    void UpdateChallengeButton();
    void UpdateRankingText(int64_t ranking, int64_t ranker_total, int in_ranker_value);
    void UpdateRemainFinishTime(bool is_set);
    void OnDuelBattleClickedCallback(const Shared<CS_DuelUser>& user);
    void OnSelectDuelUserBattleStart();

    // Buttons
    void OnChallengeBtnClicked();
    void OnClickRewardInfo();
    void OnClickDuelHistory();
    void OnDuelVersion2TipClicked();
    void OnClickedChangeKeyCard();

    // The deck (page_duel_deck.cpp)
    void OnDeckChangeVersion1_Callback(uint8_t deck_idx);
    void OnCardClickedVersion1_Callback(int card_idn);
    void OnCardClickedVersion2_Callback(int card_idn);
    void OnQuickSelectionCardSelectedCallback(Ref<PopupBase> popup, CardPickerRowRole& item);
    void OnQuickSelectionCardCheckedCallback(CardPickerRowRole& item);
    void OpenPopupCardDetail(int card_idn);
    void OnPopupCardDetailClosedCallback(int button, const ValueList& params);

    // Read by the tests.
    bool ChallengeAvailable() const { return mChallengeAvailable; }
    int64_t Ranking() const { return mRanking; }

    Ref<UIWidget> m_DuelInfoBG;
    Ref<UILabel> m_Ranking;
    Ref<UILabel> m_RankingPercent;
    Ref<UIProgressBar> m_RemainFinishTimeGauge;
    Ref<LocalizeText> m_RemainFinishTimeText;
    Ref<UIWidget> m_DuelVersion2Tip;
    Ref<UICardDeckGeneral> m_DuelDeckVersion_1;
    Ref<UIPageDuelDeck> m_DuelDeckVersion_2;
    Ref<LocalizeText> m_DuelLoadingText;
    List<Ref<UIDuel_OtherUser>> m_OtherUsers;
    Ref<UIDuel_OtherUserCardsInfo> m_OtherUserCardsInfo;
    Ref<LocalizeText> m_ChallengeWaitTimeText;
    Ref<UISprite> m_ChallengeIcons;
    Ref<UIIcon> m_ChallengePriceIcon;
    Ref<UILabel> m_ChallengeResetCashText;
    Ref<LocalizeText> m_ChallengeBtnText;
    Ref<SceneObject> m_Guide_Slot2;
    Ref<SceneObject> m_Guide_Slot3;
    Ref<SceneObject> m_Guide_Rank;
    Ref<SceneObject> m_Guide_Start;
    Ref<SceneObject> m_Guide_History;
    Ref<UIDuelTopInfo> m_TopInfo;

private:
    void OnLateUpdate() override;
    int Version() const;
    void ShowChallengeWaitTime();
    void G2C_DuelInfoGetAckHandler(const G2C_DuelInfoGetAck& packet);
    void G2C_DuelBattleStartAckHandler(const G2C_DuelBattleStartAck& packet);
    void G2C_DuelChallengeResetAckHandler(const G2C_DuelChallengeResetAck& packet);
    void G2C_RankRewardGetAckHandler(const G2C_RankRewardGetAck& packet);
    void G2C_DuelHistoryGetAckHandler(const G2C_DuelHistoryGetAck& packet);
    void OnChallengeResetConfirm(int button);
    void OnChallengeResetEnough(int button);

    bool mChallengeAvailable = false;
    Shared<CS_RewardData> mChallengeResetPrice;
    bool mChallengeWaitTimeSetted = false;
    DateTime mNextChallengeTime = DateTime::MinValue();
    bool mRewardTimeSetted = false;
    DateTime mNextRewardTime = DateTime::MinValue();
    TimeSpan mNextRewardTimeSpan;
    TimeSpan mLastRewardTimeSpan;
    bool mAutoRetrieveDuelList = false;
    int64_t mRanking = 0;
    int64_t mRanker_total = 0;
    Shared<CS_DuelUser> mSelectedDuelUser;
    float tmpTimeInterval = 0;
    float tmpTimeInterval2 = 0;
    std::optional<FrameNumericLong> mRankingNum;
    std::optional<FrameNumericFloat> mRankingPercentNum;
    bool tmpBool = false;
    float tmpFloat1 = 0;
    float tmpFloat2 = 0;
    Ref<PopupBase> mQuickSelectionPopup;
};

}  // namespace zqd
