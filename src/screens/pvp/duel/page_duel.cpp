/*
 * Runs the duel page from network replies. PostInit prepares the deck widgets for the rules
 * version in the config, Begin asks for the duel info, and its reply handler fills the opponents,
 * the ranking and the times that the other methods work from. OnLateUpdate then advances the
 * count-ups and countdowns each frame, and RetrieveDuelList is the common way to reload, from
 * Begin, the challenge button or the end of a reward period. A battle passes from
 * OnDuelBattleClickedCallback through mSelectedDuelUser, which keeps the opponent until the reply
 * loads the battle page.
 */
#include "screens/pvp/duel/page_duel.h"

#include <algorithm>

#include "base/format.h"
#include "battle/game_calculator.h"
#include "client/network.h"
#include "client/network_handler.h"
#include "engine/scene/describe.h"
#include "engine/scene/time.h"
#include "engine/toolkit/controls/ui_progress_bar.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_sprite.h"
#include "engine/toolkit/ui_widget.h"
#include "net/packets/duel.h"
#include "net/packets/mission.h"
#include "net/packets/reward.h"
#include "player/battle_data.h"
#include "player/player_card_data.h"
#include "player/player_data.h"
#include "player/player_duel_data.h"
#include "screens/pvp/duel/popup_duel_history.h"
#include "screens/pvp/duel/ui_duel_other_user.h"
#include "screens/pvp/duel/ui_duel_other_user_cards_info.h"
#include "screens/pvp/duel/ui_duel_top_info.h"
#include "screens/pvp/duel/ui_page_duel_deck.h"
#include "screens/pvp/popup_rank_reward.h"
#include "shell/game_main.h"
#include "system/global_data.h"
#include "system/halv_time.h"
#include "system/localize_text.h"
#include "system/save/save_data.h"
#include "ui/alarm_manager.h"
#include "ui/anim/sound_manager.h"
#include "ui/framework/popup_message.h"
#include "ui/services/tutorial.h"
#include "ui/tooltips/tooltip_manager.h"
#include "ui/widgets/ui_card_deck_general.h"
#include "ui/widgets/ui_icon.h"

namespace zqd {

ZQD_DESCRIBE(PAGE_Duel) {
    ZQD_FIELDS(m_DuelInfoBG, m_Ranking, m_RankingPercent, m_RemainFinishTimeGauge, m_RemainFinishTimeText,
               m_DuelVersion2Tip, m_DuelDeckVersion_1, m_DuelDeckVersion_2, m_DuelLoadingText, m_OtherUsers,
               m_OtherUserCardsInfo, m_ChallengeWaitTimeText, m_ChallengeIcons, m_ChallengePriceIcon,
               m_ChallengeResetCashText, m_ChallengeBtnText, m_Guide_Slot2, m_Guide_Slot3, m_Guide_Rank, m_Guide_Start,
               m_Guide_History, m_TopInfo);
    ZQD_HANDLERS(RetrieveDuelList, OnChallengeBtnClicked, OnClickRewardInfo, OnClickDuelHistory,
                 OnDuelVersion2TipClicked, OnClickedChangeKeyCard);
}

namespace {

constexpr char kNoTime[] = "--:--:--";
constexpr float kCountUpSeconds = 0.5f;
constexpr char kRewardTitle[] = "PAGE_Duel_TodayRewardTitle";

void Sound(eSoundPreload sound) {
    SoundManager::Instance().PlayOneShot(sound);
}

// May be null; the callers below test it or fall back to 0.
const Shared<CS_DuelConfig>& Config() {
    return PlayerDuelData::Instance().DuelConfig();
}

int DailyFreeCount() {
    return Config() ? Config()->daily_free_challenge_count : 0;
}

// The attack deck as the battle start sends it; under the first rules a copy of the chosen regular deck.
Shared<CS_DuelDeckData> AttackDeck() {
    return PlayerDuelData::Instance().GetDuelDeck(eDuelDeckType::Attack);
}

// Leaves out empty slots, which hold 0 or less: 12, 0, 7 becomes 12, 7. A null deck gives an empty
// list, so callers can test for emptiness alone.
List<int> CardsOf(const Shared<CS_DuelDeckData>& deck) {
    List<int> cards;
    if (!deck) return cards;
    for (const int card_idn : deck->card_idns) {
        if (card_idn > 0) cards.Add(card_idn);
    }
    return cards;
}

}  // namespace

// Created at the first call and shared by all instances of the page.
PAGE_Duel::CDuelMemory& PAGE_Duel::DuelMemory() {
    static CDuelMemory memory;
    return memory;
}

// 0 stands for a config that is not there, and then neither deck widget is used.
int PAGE_Duel::Version() const {
    return Config() ? Config()->version : 0;
}

// Loading

Routine PAGE_Duel::PostInit() {
    // Arms one automatic reload for when the reward time passes; OnLateUpdate disarms it.
    mAutoRetrieveDuelList = true;
    m_Ranking->SetText("0");
    m_RankingPercent->SetText("0.00%");
    m_RemainFinishTimeGauge->SetValue(0);
    m_RemainFinishTimeText->SetText(kNoTime);
    m_OtherUserCardsInfo->SetShow(false);
    for (const Ref<UIDuel_OtherUser>& slot : m_OtherUsers) {
        slot->Init(Bind(this, &PAGE_Duel::OnDuelBattleClickedCallback), Ref<PAGE_Duel>(this));
    }
    // A version of 2 proves that Config() is set, so its card limit can be read here without a
    // test. The first rules pass a fixed limit of 3 instead.
    if (Version() == 2) {
        m_DuelVersion2Tip->SetAlpha(1);
        m_OtherUserCardsInfo->Init(5, 50, Config()->deck_card_max);
        m_DuelDeckVersion_1->SetShow(false);
        m_DuelDeckVersion_2->Init(eDuelDeckType::Attack, Bind(this, &PAGE_Duel::OnCardClickedVersion2_Callback));
        m_DuelDeckVersion_2->SetShow(true);
    } else if (Version() == 1) {
        m_DuelVersion2Tip->SetAlpha(0);
        m_OtherUserCardsInfo->Init(5, 50, 3);
        m_DuelDeckVersion_1->Init(Bind(this, &PAGE_Duel::OnCardClickedVersion1_Callback),
                                  Bind(this, &PAGE_Duel::OnDeckChangeVersion1_Callback));
        m_DuelDeckVersion_1->SetShow(true);
        m_DuelDeckVersion_2->SetShow(false);
    } else {
        m_DuelVersion2Tip->SetAlpha(0);
        m_DuelDeckVersion_1->SetShow(false);
        m_DuelDeckVersion_2->SetShow(false);
    }
    // The challenge area stays blank until the first reply, when UpdateChallengeButton fills it.
    m_ChallengeBtnText->SetText("");
    m_ChallengeWaitTimeText->SetText("");
    m_ChallengeIcons->SetAlpha(0);
    m_ChallengePriceIcon->SetAlpha(0);
    m_ChallengeResetCashText->SetText("");
    m_TopInfo->Unset();
    co_await NextFrame();
}

// The remembered card must be dropped before the list is asked for, because the reply opens its
// detail. Coming from the main page starts fresh; coming from elsewhere keeps the card.
void PAGE_Duel::Begin() {
    PageBase::Begin();
    if (GameMain::Instance().IsFromPageMain()) DuelMemory().OpenPopupCardDetailIDN = 0;
    // Clears the reward countdown, so that OnLateUpdate neither counts nor reloads on old times
    // until a reply brings new ones.
    UpdateRemainFinishTime(false);
    RetrieveDuelList();
    Tutorial::Current().CheckAllDialogue();
}

// Releases just the deck widget that PostInit initialised for this version, and leaves the base
// class for last.
void PAGE_Duel::UnInit() {
    mAutoRetrieveDuelList = false;
    for (const Ref<UIDuel_OtherUser>& slot : m_OtherUsers) slot->UnInit();
    m_OtherUserCardsInfo->UnInit();
    if (Version() == 2) m_DuelDeckVersion_2->UnInit();
    if (Version() == 1) m_DuelDeckVersion_1->UnInit();
    m_TopInfo->Unset();
    PageBase::UnInit();
}

// The opponents

void PAGE_Duel::RetrieveDuelList() {
    m_DuelLoadingText->SetText("PAGE_Duel_DuelLoading");
    for (const Ref<UIDuel_OtherUser>& slot : m_OtherUsers) slot->UnSet();
    // Hidden while the request runs; a successful reply then either sets it up again or unsets it.
    if (m_TopInfo->IsSetted()) m_TopInfo->m_Root->SetAlpha(0);
    Network::Instance().Ask(C2G_DuelInfoGet{}, Bind(this, &PAGE_Duel::G2C_DuelInfoGetAckHandler));
}

void PAGE_Duel::G2C_DuelInfoGetAckHandler(const G2C_DuelInfoGetAck& packet) {
    // Done ahead of the failure check, so the card detail reopens even when the duel info could
    // not be had. The memory is then cleared, so the next reload does not open it again.
    if (DuelMemory().OpenPopupCardDetailIDN > 0) {
        OpenPopupCardDetail(DuelMemory().OpenPopupCardDetailIDN);
        DuelMemory().OpenPopupCardDetailIDN = 0;
    }
    if (packet.fail_type != eDuelInfoFailType::None) {
        if (packet.fail_type == eDuelInfoFailType::Maintenance) m_DuelLoadingText->SetText("PAGE_Duel_Maintenance");
        // The button is still worked out on failure, from the price and the time that an earlier
        // reply left, or from their defaults.
        UpdateChallengeButton();
        return;
    }
    m_DuelLoadingText->SetText("");
    mNextRewardTime = packet.next_reward_time;
    // The same moments kept as spans, so that the gauge can reckon in plain seconds against
    // REAL_TIMESPAN.
    mLastRewardTimeSpan = TimeSpan(packet.last_reward_time.Ticks());
    mNextRewardTimeSpan = TimeSpan(packet.next_reward_time.Ticks());
    mRewardTimeSetted = true;
    mChallengeResetPrice = packet.challenge_reset_price;
    // The wait runs from the last challenge: one at 12:00:00 with 600 seconds to wait opens the
    // next at 12:10:00. Without a config there is no wait. This must be set before
    // UpdateChallengeButton reads it.
    mNextChallengeTime = packet.last_challenge_time.AddSeconds(Config() ? Config()->challenge_wait_seconds : 0);
    UpdateChallengeButton();
    UpdateRankingText(packet.ranking, packet.ranker_total, packet.in_ranker_value);
    UpdateRemainFinishTime(true);

    const List<Shared<CS_DuelUser>> users = OrEmpty(packet.duel_user_list);
    // Holds for a player ranked first who was sent exactly one opponent along with the top info;
    // the same flag goes to the opponent's slot and decides whether the top info is shown.
    const bool is_random = packet.top_info && packet.ranking == 1 && users.Count() == 1;
    // Bounded by both lists: surplus opponents are dropped, and slots without one stay unset as
    // RetrieveDuelList left them.
    for (int i = 0; i < users.Count() && i < m_OtherUsers.Count(); ++i) m_OtherUsers[i]->Setup(users[i], is_random);
    Tutorial::Current().CustomEvent("G2C_DuelInfoGetAckHandler");
    if (is_random) {
        m_TopInfo->Setup(packet.top_info);
    } else {
        m_TopInfo->Unset();
    }
    Refresh();
}

// The challenge

void PAGE_Duel::UpdateChallengeButton() {
    mChallengeWaitTimeSetted = false;
    mChallengeAvailable = false;
    const int free = DailyFreeCount();
    std::string free_line;
    if (free > 0) {
        // The count is read as the number of the next challenge. With 5 free, a count of 1 tells 5
        // left, a count of 5 tells 1 left and is still free, and 6 tells 0 and leaves the decision
        // to the wait.
        const int next = PlayerData::Instance().GetDailyCountCheckCount(eDailyCountCheckType::DuelFreeChallenge,
                                                                        HalvTime::REAL_TIME());
        // The day's count goes on past the free challenges; none left is the least that the line tells.
        free_line = GlobalData::GetLocalizeText("PAGE_Duel_ChallengeHasFreeCount", std::max(0, free - next + 1), free);
        if (next <= free) mChallengeAvailable = true;
    }
    if (!mChallengeAvailable) {
        // A time equal to now is already open, in step with the >= test in OnLateUpdate.
        // DateTime::MinValue, the value before any reply and after a paid reset, is open at once.
        if (mNextChallengeTime > HalvTime::REAL_TIME()) {
            mChallengeWaitTimeSetted = true;
        } else {
            mChallengeAvailable = true;
        }
    }
    if (!free_line.empty()) m_ChallengeWaitTimeText->SetAddedText(false, {free_line});

    if (mChallengeAvailable) {
        m_ChallengeBtnText->SetText("PAGE_Duel_RefreshDuelUser");
        m_ChallengeWaitTimeText->SetText("PAGE_Duel_ChallengeAvailable");
        m_ChallengeIcons->SetAlpha(1);
        m_ChallengePriceIcon->SetAlpha(0);
        m_ChallengeResetCashText->SetText("");
        return;
    }
    m_ChallengeIcons->SetAlpha(0);
    ShowChallengeWaitTime();
    // Without a price there is nothing to sell: the button says so, and OnChallengeBtnClicked
    // ignores the press.
    if (!mChallengeResetPrice) {
        m_ChallengeBtnText->SetText("PAGE_Duel_ChallengeResetCannotText");
        m_ChallengePriceIcon->SetAlpha(0);
        return;
    }
    m_ChallengeBtnText->SetText("PAGE_Duel_ChallengeResetText");
    m_ChallengePriceIcon->SetAlpha(1);
    m_ChallengePriceIcon->SetupRewardIcon(mChallengeResetPrice->reward_type, mChallengeResetPrice->reward_value);
    m_ChallengeResetCashText->SetText(ToText(mChallengeResetPrice->reward_count, "N0"));
}

// Shared by the button update and the tick each second, so both write the remaining time in the
// same form.
void PAGE_Duel::ShowChallengeWaitTime() {
    m_ChallengeWaitTimeText->SetText("PAGE_Duel_ChallengeWaitTime",
                                     {HalvTime::Parser(mNextChallengeTime - HalvTime::REAL_TIME(), false)});
}

// One button with two uses: while a challenge is open it fetches new opponents, and during the
// wait it offers the reset. The reset takes two steps, the confirmation and the check that the
// player can pay, before the request goes out.
void PAGE_Duel::OnChallengeBtnClicked() {
    Sound(eSoundPreload::UI_Button_A);
    if (mChallengeAvailable) return RetrieveDuelList();
    if (!mChallengeResetPrice) return;
    POPUP_Message::OpenPopup(POPUP_Message::CloseWhenBack(true), "PAGE_Duel_ChallengeResetConfirm",
                             POPUP_Message::Rewards(mChallengeResetPrice),
                             {PopupMessageButton(kNo, "ico_cancel", "POPUP_NO", true),
                              PopupMessageButton(kYes, "ico_ok", "POPUP_YES", true)},
                             Bind(this, &PAGE_Duel::OnChallengeResetConfirm));
}

void PAGE_Duel::OnChallengeResetConfirm(int button) {
    // The price is tested again because a reply that came while the message was open may have
    // replaced it.
    if (button != kYes || !mChallengeResetPrice) return;
    PlayerData::Instance().CheckEnoughReward(mChallengeResetPrice, Bind(this, &PAGE_Duel::OnChallengeResetEnough),
                                             ePointMixDisableContents::DuelReset, false);
}

void PAGE_Duel::OnChallengeResetEnough(int button) {
    if (button != kYes) return;
    Network::Instance().Ask(C2G_DuelChallengeReset{}, Bind(this, &PAGE_Duel::G2C_DuelChallengeResetAckHandler));
}

void PAGE_Duel::G2C_DuelChallengeResetAckHandler(const G2C_DuelChallengeResetAck& packet) {
    // Puts the next challenge in the past, so that the update below opens it without a new duel
    // list. On failure the time stands and the wait goes on.
    if (packet.result == eDuelChallengeResetResult::Success) mNextChallengeTime = DateTime::MinValue();
    UpdateChallengeButton();
}

void PAGE_Duel::OnDuelBattleClickedCallback(const Shared<CS_DuelUser>& user) {
    Sound(eSoundPreload::UI_Button_B);
    // The battle page comes at the reply: started again from here, another challenge of the day would be spent on a
    // duel that the player does not see.
    if (!user || NetworkHandler::Instance().IsAwaited_G2C<G2C_DuelBattleStartAck>()) return;
    bool has_deck = false;
    // The first rules look at the regular deck last selected for the duel; the others look at the
    // attack deck itself, where a deck of empty slots counts as none.
    if (Version() == 1) {
        const uint8_t deck_idx = SaveData::Instance().LastSelectedCardDeckIdx_OnDuel();
        has_deck = !IsNullOrEmpty(PlayerCardData::Instance().GetDeckCardList(deck_idx));
    } else {
        has_deck = !CardsOf(AttackDeck()).IsEmpty();
    }
    // An empty deck is reported before a closed challenge, so a player with both problems hears of
    // the deck first.
    if (!has_deck) return AlarmManager::Instance().Show("PAGE_Duel_DeckEmpty");
    if (!mChallengeAvailable) return AlarmManager::Instance().Show("PAGE_Duel_ChallengeNotAvailable");
    // Kept in a member because the reply handler needs the opponent's data again, while the
    // request carries just the index.
    mSelectedDuelUser = user;
    Tutorial::Current().CustomEvent("OnDuelBattleClickedCallback");
    OnSelectDuelUserBattleStart();
}

void PAGE_Duel::OnSelectDuelUserBattleStart() {
    if (!mSelectedDuelUser) return;
    C2G_DuelBattleStart request;
    request.duel_user_idx = mSelectedDuelUser->duel_user_idx;
    request.duel_deck_attack_data = AttackDeck();
    Network::Instance().Ask(request, Bind(this, &PAGE_Duel::G2C_DuelBattleStartAckHandler));
}

void PAGE_Duel::G2C_DuelBattleStartAckHandler(const G2C_DuelBattleStartAck& packet) {
    // Without a selected opponent there is no battle to set up, and the reply is dropped.
    if (!mSelectedDuelUser) return;
    const bool ready = BattleData::Instance().SetupBattleDuel(packet.background_image_name, packet.board_image_name,
                                                              packet.screen_effect_name, CardsOf(AttackDeck()),
                                                              mSelectedDuelUser, mRanking, packet.battle_flags);
    // The page changes only if the battle data accepted the setup; otherwise the player stays
    // here.
    if (ready) GameMain::Instance().LoadPage("PAGE_Battle");
}

// The ranking and the rewards

void PAGE_Duel::UpdateRankingText(int64_t ranking, int64_t ranker_total, int in_ranker_value) {
    // Unchanged numbers do not start the count again, so a plain refresh of the opponents leaves
    // the ranking still. The 0 of 0 held at first likewise leaves the texts from PostInit.
    if (ranking == mRanking && ranker_total == mRanker_total) return;
    mRanking = ranking;
    mRanker_total = ranker_total;
    const float rate = GameCalculator::CalcHighRankerRate(ranking, ranker_total, in_ranker_value);
    // Both counters start from 0 and replace any still running; OnLateUpdate draws them.
    mRankingNum.emplace(0, mRanking, kCountUpSeconds);
    mRankingPercentNum.emplace(0.0f, rate, kCountUpSeconds);
}

// A reward period of no length shows as full.
void PAGE_Duel::UpdateRemainFinishTime(bool is_set) {
    if (!is_set) {
        m_RemainFinishTimeText->SetText(kNoTime);
        m_RemainFinishTimeGauge->SetValue(0);
        mRewardTimeSetted = false;
        return;
    }
    mRewardTimeSetted = true;
    m_RemainFinishTimeText->SetText("PAGE_Duel_RemainFinishTime",
                                    {HalvTime::Parser(mNextRewardTime - HalvTime::REAL_TIME(), false)});
    const double now = HalvTime::REAL_TIMESPAN().TotalSeconds();
    const double last = mLastRewardTimeSpan.TotalSeconds();
    const double length = mNextRewardTimeSpan.TotalSeconds() - last;
    tmpFloat1 = static_cast<float>(now - last);
    tmpFloat2 = static_cast<float>(length);
    // The elapsed share of the period: from second 1000 to 5000, second 2000 gives 1000 / 4000 =
    // 0.25. The length is tested to avoid dividing by zero, and the clamp keeps a clock outside
    // the period within the gauge.
    const float fill = length > 0 ? static_cast<float>((now - last) / length) : 1.0f;
    m_RemainFinishTimeGauge->SetValue(std::clamp(fill, 0.0f, 1.0f));
}

void PAGE_Duel::OnLateUpdate() {
    if (mRankingNum) {
        tmpBool = mRankingNum->Update();
        // The text is written before the counter is dropped, so the last value is drawn. The
        // percentage below follows the same order.
        m_Ranking->SetText(ToText(mRankingNum->Value(), "N0"));
        if (tmpBool) mRankingNum.reset();
    }
    if (mRankingPercentNum) {
        tmpBool = mRankingPercentNum->Update();
        m_RankingPercent->SetText(ToText(mRankingPercentNum->Value(), "P2"));
        if (tmpBool) mRankingPercentNum.reset();
    }
    if (mRewardTimeSetted) {
        // Gathers frame time and redraws about once a second. Unscaled time keeps the countdown
        // going when the game's time scale changes.
        tmpTimeInterval += Time::UnscaledDelta();
        if (tmpTimeInterval >= 1.0f) {
            tmpTimeInterval = 0;
            UpdateRemainFinishTime(true);
        }
        if (mAutoRetrieveDuelList && HalvTime::REAL_TIME() > mNextRewardTime) {
            // Disarmed before the request, or every frame past the reward time would send another
            // one.
            mAutoRetrieveDuelList = false;
            RetrieveDuelList();
        }
    }
    if (mChallengeWaitTimeSetted) {
        tmpTimeInterval2 += Time::UnscaledDelta();
        if (tmpTimeInterval2 >= 1.0f) {
            tmpTimeInterval2 = 0;
            ShowChallengeWaitTime();
        }
        // Tested each frame rather than each second, so the button opens without delay. The update
        // clears mChallengeWaitTimeSetted, which ends this branch.
        if (HalvTime::REAL_TIME() >= mNextChallengeTime) UpdateChallengeButton();
    }
}

// Sends the idns of the rewards already cached; the reply names one idn, whose data the handler
// then looks up in PlayerData.
void PAGE_Duel::OnClickRewardInfo() {
    Sound(eSoundPreload::UI_Button_A);
    C2G_RankRewardGet request;
    request.get_type = eRankRewardKindType::Duel;
    request.cached_rank_reward_idns = PlayerData::Instance().GetRankRewardCached(eRankRewardKindType::Duel);
    Network::Instance().Ask(request, Bind(this, &PAGE_Duel::G2C_RankRewardGetAckHandler));
}

void PAGE_Duel::G2C_RankRewardGetAckHandler(const G2C_RankRewardGetAck& packet) {
    const auto reward = PlayerData::Instance().FindRankRewardData(eRankRewardKindType::Duel, packet.rank_reward_idn);
    // No popup opens when the named reward is not found.
    if (!reward) return;
    POPUP_RankReward::OpenPopup(kRewardTitle, mRanking, mRanker_total, reward);
}

void PAGE_Duel::OnClickDuelHistory() {
    Sound(eSoundPreload::UI_Button_A);
    Network::Instance().Ask(C2G_DuelHistoryGet{}, Bind(this, &PAGE_Duel::G2C_DuelHistoryGetAckHandler));
}

void PAGE_Duel::G2C_DuelHistoryGetAckHandler(const G2C_DuelHistoryGetAck& packet) {
    POPUP_DuelHistory::OpenPopup(packet.history_list);
}

void PAGE_Duel::OnDuelVersion2TipClicked() {
    Sound(eSoundPreload::UI_ToolTip);
    std::string text = GlobalData::GetLocalizeText("PAGE_Duel_HelpTooltip");
    // The sentence on free challenges is joined to the help text only when the config grants some.
    if (DailyFreeCount() > 0) text += GlobalData::GetLocalizeText("PAGE_Duel_HelpTooltipFreeAdded", DailyFreeCount());
    TooltipManager::Instance().ShowHelpTooltip(text);
}

void PAGE_Duel::OnClickedChangeKeyCard() {
    Sound(eSoundPreload::UI_Button_A);
    PlayerData::Instance().OpenPopupChangeKeyCard({});
}

}  // namespace zqd
