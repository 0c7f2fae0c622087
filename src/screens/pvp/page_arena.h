/*
 * Declares the arena page, whose methods fall into three groups: season and ranking, deck and card
 * choice, search and entry. The groups meet in mArenaInfo, which the season part fetches, the
 * options change and the search reads for its cost and its times. The search's own state, such as
 * mSearching, comes from the ArenaBattleSearch base, and the page overrides some of that base's
 * steps to add its own requests and tutorial events. PostInit sets up what Begin uses, and UnInit
 * releases it.
 */
#pragma once

#include <cstdint>
#include <string>

#include "base/date_time.h"
#include "base/routine.h"
#include "base/value.h"
#include "net/packets/arena_enums.h"
#include "net/packets/currency_enums.h"
#include "net/packets/fwd.h"
#include "net/packets/reward_enums.h"
#include "screens/pvp/arena_battle_search.h"
#include "ui/framework/page_base.h"
#include "ui/framework/pooled_ui.h"
#include "ui/services/page_roles.h"
#include "ui/widgets/ui_draggable_panel2.h"

namespace zqd {

class LocalizeText;
class POPUP_QuickSelection;
class PopupBase;
class UIArena_Deck;
class UIArena_OtherUserCardsInfo;
class UIArena_Ranker;
class UICardQuickSelectionItem;
class UILabel;
class UIPanel;
class UIProgressBar;
class UISprite;
class UISpriteMulti;
class UITable;
class UIWidget;
class UI_CardSmall;
class CardPickerRowRole;

// The arena: the player's place in the season's league, the ranking of the league group page by page with the decks of
// the others, the arena decks that the device keeps, the matching options, and the search for an opponent that ends
// on the arena's battle server.
class PAGE_Arena : public PageBase, public ArenaPageRole, public ArenaBattleSearch {
    ZQD_COMPONENT(PAGE_Arena, PageBase);

public:
    // Defined beside the search texts, which it hands to ArenaBattleSearch.
    PAGE_Arena();

    // Outlives the page, so that a page entered again opens the card detail that was open when it was left.
    struct CArenaMemory {
        // The card whose detail is open, or 0 for none. It is set when a card is clicked or chosen
        // and returns to 0 when the detail closes.
        int OpenPopupCardDetailIDN = 0;
    };
    static CArenaMemory& ArenaMemory();

    Routine PostInit() override;
    void Begin() override;
    void UnInit() override;
    bool HandleBackKeyClicked() override;
    // False during a search and also while the battle is being entered, so PvP is not offered in
    // between.
    bool PvPAvailable() override { return !mSearching && !mEnterBattleProcessing; }

    // The names of the tiers in play, lowest first.
    std::string CurrentTierTooltipText() const;
    bool IsSearching() const override { return mSearching; }
    // The qualified name matters: an unqualified call would reach this override again and never
    // end.
    void EndSearching(const std::string& textKey, bool immediate) override {
        ArenaBattleSearch::EndSearching(textKey, immediate);
    }
    // The tutorial's one search, against its guide.
    void OnStartEnermySerach();

    void G2C_ArenaInfoGetAckHandler(const G2C_ArenaInfoGetAck& packet);

    // Buttons
    void OnClickLeftRankerPage();
    void OnClickRightRankerPage();
    void OnRankRefreshClicked();
    void OnRewardListClicked();
    void OnAdviceClicked(Ref<UIWidget> button);
    void OnInitDeck();
    void OnClickedChangeKeyCard();
    void OnSettingClicked();
    void OnSettingMatchNotPrevUserClicked();
    void OnSettingMatchNotAIClicked();
    void OnSettingClosed();
    void OnClickStartBattle();
    void OnSearchingCancelClicked();

    Ref<SceneObject> m_Root;
    Ref<UIWidget> m_RootWidget;
    Ref<UIWidget> m_FrameWidget;
    Ref<UISpriteMulti> m_ArenaIcon;
    Ref<LocalizeText> m_ArenaTitle;
    Ref<UIDraggablePanel2> m_RankersScrollView;
    Ref<UIPanel> m_RankersPanel;
    Ref<LocalizeText> m_ArenaMessage;
    Ref<UILabel> m_Page;
    Ref<LocalizeText> m_LastUpdate;
    Ref<UIArena_OtherUserCardsInfo> m_OtherUserInfoTooltip;
    Ref<SceneObject> m_TooltipPosition;
    Ref<LocalizeText> m_History;
    Ref<LocalizeText> m_RatingPoint;
    Ref<LocalizeText> m_Ranking;
    Ref<LocalizeText> m_SeasonEndTimer;
    // Runs from 0 at the season's start to 1 at its finish.
    Ref<UIProgressBar> m_SeasonEndTimeGuage;
    Ref<UIArena_Deck> m_MyDeck;
    Ref<UITable> m_BattleTryTable;
    Ref<LocalizeText> m_BattleTryCount;
    Ref<UISprite> m_BatchingTag;
    // The tag's alpha while it is visible; UpdateSeasonInfo sets 0 to hide it.
    float m_BatchingTagAlpha = 1;
    Ref<UIPanel> m_SearchPanel;
    Ref<UIWidget> m_SearchBlock;
    // Handed to InitSearch together with the search widgets.
    float m_SearchBlockAlpha = 0.01f;
    Ref<UIWidget> m_SearchFrame;
    Ref<LocalizeText> m_SearchText;
    Ref<UIProgressBar> m_SearchProgress;
    // Its face parent is where PostInit places m_RankerFace.
    Ref<UIArena_Ranker> m_ArenaRankerTemplate;
    // Its alpha is the only record of whether the options are open: 1 is open, 0 is closed, and
    // the back key reads it.
    Ref<UIPanel> m_SettingPanel;
    Ref<LocalizeText> m_SettingNotMatchPrevUserText;
    Ref<UISprite> m_SettingNotMatchPrevUserChecked;
    Ref<UISprite> m_SettingNotMatchAIChecked;
    Ref<SceneObject> m_Guide_League;
    Ref<SceneObject> m_Guide_Rank;
    Ref<SceneObject> m_Guide_Start;

private:
    using Items = UIDraggablePanel2::Items;

    void OnLateUpdate() override;
    void OnPaused(bool paused) override;

    // Season and ranking (page_arena.cpp)
    void RefreshAreanInfo();
    void SeasonClosed();
    void UpdateSeasonInfo();
    void UpdateSeasonFinishGuage();
    void UpdateSeasonEndText();
    void ShowRatingAndRanking();
    void RetrieveArenaUserList(int page);
    void G2C_ArenaUserListGetAckHandler(const G2C_ArenaUserListGetAck& packet);
    void RefreshRankerPage();
    void InitScrollViewCallback(const Items& items);
    void ChangeIndexScrollViewCallback(const Items& items);
    void RemoveScrollViewCallback(const Items& items);
    void ToolTip(const Shared<CS_ArenaUser>& user, const Ref<UIWidget>& widget, bool show);

    // Deck and card choice (page_arena_deck.cpp)
    void OnCardClicked(int card_idn);
    void OnChangeDeck(uint8_t deck_idx);
    void OpenCardDetail(int card_idn, bool from_choice);
    void OnCardSelected(Ref<PopupBase> popup, CardPickerRowRole& item);
    void OnCheckedCard(CardPickerRowRole& item);
    void CardDetailPopupClose(int button, const ValueList& params);
    void OnRefreshOnDetail();
    // Flips one option in the season record and sets its check mark to match.
    void ToggleOption(eArenaPlayerOptionFlag flag, const Ref<UISprite>& check);

    // Search and entry (page_arena_search.cpp)
    void OnStartWarningPopup(int button);
    void CheckOpenTime();
    // Null stands for the tutorial's way in, where no reply from the server exists.
    void G2C_ArenaOpenTimeCheckAckHandler(const G2C_ArenaOpenTimeCheckAck* packet);
    void OnBeginSearchWaitPointCheck(int button);
    void OnBeginSearch(int button);
    Routine ArenaSearchEnemy(ePOINT_TYPE charge_price_type);
    // Fills in what both kinds of search share. The caller still has to set is_guide, step, wait
    // and charge_price_type.
    C2G_ArenaSearchEnemy SearchRequest() const;
    void UpdateSearching(float progress) override;
    void CancelSearching(bool is_timeout) override;
    void G2C_ArenaSearchEnemyAckHandler(const G2C_ArenaSearchEnemyAck& packet);
    void G2C_ArenaSearchCancelAckHandler(const G2C_ArenaSearchCancelAck& packet);
    void AskBattleEnter() override;
    void CS2C_ArenaEnterAckHandler(const CS2C_ArenaEnterAck& packet);
    void RegisterSearchHandlers(bool add);

    // Taken in PostInit and given up in UnInit.
    PooledUI<UI_CardSmall> m_RankerFace;
    // Counts from 1. It is changed before the page's data arrives, so it can run ahead of the rows
    // on screen.
    int mNowShowRankersPage = 1;
    // 0 while there is no season record, which keeps the right arrow from asking for a page.
    int mRankerTotalPage = 0;
    // Null when there is no season. It shares the record with PlayerArenaData and is no copy: a
    // flag that ToggleOption changes through it is found by SearchRequest there. It is fetched
    // again at several points, so check it before use and keep no plain reference across a
    // callback.
    Shared<CS_ArenaPlayerInfo> mArenaInfo;
    // Seconds between two search requests, set from the season record when a search begins.
    float mSearchRetryTime = 0;
    // The whole length of the season, against which the gauge measures the time left.
    TimeSpan mSeasonTotalTime;
    // The card choice from which the detail was opened. It gives the arrows their list and is what
    // the closing detail returns to.
    Ref<PopupBase> mQuickSelectionPopup;
    // Seconds gathered since the countdown was last redrawn, set back once they reach 1.
    float tmpTimeInterval = 0;
};

}  // namespace zqd
