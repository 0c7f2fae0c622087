/*
 * Announces the end of an arena or soul tower season, each with its own panel. Open packs the
 * season type and the callbacks into a request. Init hides both panels, then lets the chosen one
 * show itself and fill its texts from the player data, and holds the tweens still until Begin
 * plays them. A panel's Setup also accepts missing info and then shows placeholders.
 */
#include "screens/pvp/popup_season_finish.h"

#include "base/date_time.h"
#include "base/enum.h"
#include "base/format.h"
#include "base/text.h"
#include "battle/game_calculator.h"
#include "engine/scene/describe.h"
#include "engine/toolkit/controls/ui_grid.h"
#include "engine/toolkit/ui_widget.h"
#include "engine/tween/ui_tweener.h"
#include "net/packets/arena.h"
#include "net/packets/soul_tower.h"
#include "player/player_arena_data.h"
#include "player/player_soul_tower_data.h"
#include "system/global_data.h"
#include "system/localize_text.h"
#include "ui/framework/popup_manager.h"
#include "ui/widgets/ui_sprite_multi.h"

namespace zqd {

namespace {

// A date not yet fixed is the smallest one.
Value NextSeason(DateTime start) {
    // Both results are a Value, so a dash or a date can fill the same slot of the next season
    // text.
    if (start == DateTime::MinValue()) return Value(std::string("-"));
    return Value(start);
}

std::string TierIcon(eARENA_LEAGUE_TIER tier) {
    // The icon name is lower case whatever the enum's spelling: Bronze gives icon_tier_bronze.
    return ToLower(Format("icon_tier_{0}", EnumName(tier)));
}

}  // namespace

ZQD_DESCRIBE(POPUP_SeasonFinish::ArenaUI) {
    ZQD_FIELDS(m_Root, m_Icon, m_LeagueText, m_RankText, m_InfoText, m_NextSeasonText);
}

ZQD_DESCRIBE(POPUP_SeasonFinish::SolutowerUI) {
    ZQD_FIELDS(m_Root, m_RankText, m_InfoText, m_NextSeasonText);
}

ZQD_DESCRIBE(POPUP_SeasonFinish) {
    ZQD_FIELDS(m_Title, m_BtnShowReward, m_Arena, m_Soultower);
    // A scene may leave these two out, which is why Init tests m_GridButton before using it; an
    // empty tween list simply gives the loops nothing to do.
    ZQD_OPTIONAL_FIELDS(m_GridButton, m_TweenList);
    ZQD_HANDLERS(OnClickedShowReward);
}

void POPUP_SeasonFinish::Open(eSeasonType type, Action reward, delegatePopupCallback closed) {
    const auto request = MakeShared<PopupSeasonFinishProperty>();
    request->m_Callback = std::move(closed);
    request->m_Type = type;
    request->m_ClickedRewardCallback = std::move(reward);
    PopupManager::Instance().OpenPopup(request);
}

void POPUP_SeasonFinish::Init(int addedPanelDepth, const Shared<PopupProperty>& property) {
    // Written before the base Init receives the property, so that the base finds this animation
    // type whatever the opener had set.
    property->m_AnimationType = ePOPUP_ANIMATION_TYPE::Default;
    PopupBase::Init(addedPanelDepth, property);
    // Both panels start invisible, and Setup raises the alpha of its own. A type that matches no
    // case therefore leaves both hidden under an empty title.
    m_Arena.m_Root->SetAlpha(0);
    m_Soultower.m_Root->SetAlpha(0);
    m_Title->SetText("");
    switch (mProp->m_Type) {
        case eSeasonType::Soultower:
            m_Title->SetText("PAGE_Soultower_SeasonFinishTitle");
            m_Soultower.Setup(PlayerSoulTowerData::Instance().SeasonFinishInfo());
            break;
        case eSeasonType::Arena:
            m_Title->SetText("PAGE_Arena_SeasonFinishTitle");
            m_Arena.Setup(PlayerArenaData::Instance().ArenaSeasonFinishInfo());
            break;
        default: break;
    }
    // The tweens are stopped here so that they do not run before Begin starts them.
    for (const Ref<UITweener>& tween : m_TweenList) tween->SetEnabled(false);
    if (!mProp->m_ClickedRewardCallback) {
        // With no reward callback the button has nothing to do. It is switched off before the grid
        // is repositioned, so that the remaining buttons are laid out without it.
        m_BtnShowReward->Object().SetActive(false);
        if (m_GridButton) m_GridButton->Reposition();
    }
}

void POPUP_SeasonFinish::Begin() {
    for (const Ref<UITweener>& tween : m_TweenList) {
        // Rewinding first makes the tweens play from their start even if they had already moved.
        tween->ResetToBeginning();
        tween->PlayForward();
    }
}

void POPUP_SeasonFinish::OnClickedShowReward() {
    if (mProp->m_ClickedRewardCallback) mProp->m_ClickedRewardCallback();
}

void POPUP_SeasonFinish::ArenaUI::Setup(const Shared<CS_ArenaSeasonFinishInfo>& info) {
    m_Root->SetAlpha(1);
    // With no season info the panel still fills its texts: the Bronze icon, dashes for league,
    // rank and next season, and the message used while the ranking is being calculated.
    if (!info) {
        m_Icon->SetActiveName(TierIcon(eARENA_LEAGUE_TIER::Bronze));
        m_LeagueText->SetText("-");
        m_RankText->SetText("-");
        m_InfoText->SetText("PAGE_Arena_SeasonFinishCalcRankingInfo");
        m_NextSeasonText->SetText("PAGE_Arena_SeasonNextInfo", {std::string("-")});
        return;
    }
    m_Icon->SetActiveName(TierIcon(info->tier));
    // League and division are localized on their own first and then passed as the two arguments of
    // the sentence.
    m_LeagueText->SetText("PAGE_Arena_SeasonFinishLeague",
                          {GlobalData::GetLocalizeText(Format("PAGE_Arena_League_{0}", EnumName(info->tier))),
                           GlobalData::GetLocalizeText(Format("PAGE_Arena_Division_{0}", info->division))});
    m_RankText->SetText("PAGE_Arena_SeasonFinishRank", {info->ranking});
    // The flag changes this message alone; the rank above is shown in either case.
    m_InfoText->SetText(info->is_ranking_calculating ? "PAGE_Arena_SeasonFinishCalcRankingInfo"
                                                     : "PAGE_Arena_SeasonFinishInfo");
    m_NextSeasonText->SetText("PAGE_Arena_SeasonNextInfo", {NextSeason(info->next_season_start_time)});
}

void POPUP_SeasonFinish::SolutowerUI::Setup(const Shared<CS_SoultowerSeasonFinishInfo>& info) {
    m_Root->SetAlpha(1);
    if (!info) {
        m_RankText->SetText("PAGE_Soultower_SeasonFinishRank", {std::string("-"), std::string("-")});
        m_InfoText->SetText("PAGE_Soultower_SeasonFinishCalcRankingInfo");
        m_NextSeasonText->SetText("PAGE_Soultower_SeasonNextInfo", {std::string("-")});
        return;
    }
    // A rate needs both a place and a number of rankers. A ranking of 0 among 500, or a total of
    // 0, shows two dashes and never reaches the calculation.
    if (info->my_ranking > 0 && info->total_ranker > 0) {
        const float rate =
            GameCalculator::CalcHighRankerRate(info->my_ranking, info->total_ranker, info->in_ranker_value);
        m_RankText->SetText("PAGE_Soultower_SeasonFinishRank", {info->my_ranking, rate});
    } else {
        // The sentence takes two arguments, rank and rate, so both get a dash.
        m_RankText->SetText("PAGE_Soultower_SeasonFinishRank", {std::string("-"), std::string("-")});
    }
    m_InfoText->SetText(info->is_ranking_calculating ? "PAGE_Soultower_SeasonFinishCalcRankingInfo"
                                                     : "PAGE_Soultower_SeasonFinishInfo");
    // As in the arena panel, a start date that is not fixed yet appears as a dash.
    m_NextSeasonText->SetText("PAGE_Soultower_SeasonNextInfo", {NextSeason(info->next_season_start_time)});
}

}  // namespace zqd
