/*
 * Fills and animates the pieces that versus end panels have in common: reward line, league badge,
 * rank text, counting label and fades. The functions keep no state of their own; each works on the
 * widgets it is given, and the duel rank also reads totals from the player's duel data. Callbacks
 * are handed on to the popup or tween that will run them.
 */
#include "screens/results/versus_panel_parts.h"

#include "base/enum.h"
#include "base/format.h"
#include "base/text.h"
#include "battle/game_calculator.h"
#include "engine/toolkit/controls/ui_grid.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_sprite.h"
#include "engine/toolkit/ui_widget.h"
#include "engine/tween/ui_tweens.h"
#include "net/packets/reward.h"
#include "player/player_duel_data.h"
#include "system/global_data.h"
#include "system/localize_text.h"
#include "ui/anim/frame_numeric.h"
#include "ui/framework/popup_manager.h"
#include "ui/requests/pvp.h"
#include "ui/services/tutorial.h"
#include "ui/widgets/ui_game_buff_tip.h"
#include "ui/widgets/ui_icon.h"

namespace zqd {

void VersusPanelParts::ShowFirstReward(const RewardLine& line, const SharedList<Shared<CS_RewardData>>& rewards,
                                       const std::string& text_key, eGameBuffType bp_buff) {
    // Without a reward the line leaves the panel, which closes up over its room.
    const bool shown = rewards && !rewards->IsEmpty();
    // Setting the alpha as well as the active flag lets a line that was hidden come back fully
    // visible on a later call.
    line.parent->Object().SetActive(shown);
    line.parent->SetAlpha(shown ? 1 : 0);
    if (!shown) return;
    const Shared<CS_RewardData>& reward = (*rewards)[0];
    line.text->SetText(GlobalData::GetLocalizeText(text_key, GlobalData::GetRewardNameText(reward, false)));
    // Hides any tip left from an earlier reward before the new one is known; only the BP branch at
    // the end shows it again.
    UIGameBuffTip::HideUI(&line.count->Object());
    line.count->SetText(ToText(reward->reward_count));
    line.icon->SetupRewardIcon(reward->reward_type, reward->reward_value);
    // The layout comes after text, count and icon, since it has to measure their new sizes.
    Reposition(line.table);
    if (reward->reward_type == eREWARD_TYPE::BP)
        UIGameBuffTip::CheckGameBuffTip(&line.count->Object(), 0, true, {bp_buff});
}

std::string VersusPanelParts::TierIcon(eARENA_LEAGUE_TIER tier) {
    // The name comes from the enumerator in lower case: a tier called Gold gives "icon_tier_gold".
    // Renaming an enumerator therefore requires renaming its sprite.
    return ToLower(Format("icon_tier_{0}", EnumName(tier)));
}

void VersusPanelParts::OpenLeagueUpdate(eARENA_LEAGUE_TIER tier, int division, bool up, delegatePopupCallback closed) {
    const auto request = MakeShared<PopupArenaLeagueUpdateProperty>();
    request->m_Tier = tier;
    request->m_Division = division;
    request->m_IsWin = up;
    request->m_Callback = std::move(closed);
    PopupManager::Instance().OpenPopup(request);
}

void VersusPanelParts::ShowLeague(const Ref<UISprite>& icon, const Ref<UILabel>& text, const std::string& prefix,
                                  eARENA_LEAGUE_TIER tier, int division) {
    icon->SetSpriteName(TierIcon(tier));
    // Three texts are looked up and joined: for prefix "P", tier Gold and division 2 the keys are
    // "P_Gold", "P_Division_2" and "P_League".
    text->SetText(Format("{0} {1} {2}", GlobalData::GetLocalizeText(Format("{0}_{1}", prefix, EnumName(tier))),
                         GlobalData::GetLocalizeText(Format("{0}_Division_{1}", prefix, division)),
                         GlobalData::GetLocalizeText(prefix + "_League")));
}

void VersusPanelParts::FadeIn(const Ref<UIWidget>& widget, float seconds, Action done) {
    // Only the target alpha of 1 is given here, so it is for the caller to make the widget
    // transparent beforehand.
    const auto tween = TweenAlpha::Begin(&widget->Object(), seconds, 1.0f);
    if (done) tween->on_finished_once.Set(std::move(done));
}

bool VersusPanelParts::CheckUnlocked(delegatePopupCallback closed) {
    return Tutorial::Current().CheckAllUnlockedPopup(std::move(closed));
}

void VersusPanelParts::Reposition(const Ref<UITable>& table) {
    // A missing table is allowed, so a label outside any table can use CountUp too.
    if (table) table->Reposition();
}

// The handles are taken by value on purpose: the routine goes on after the caller's statement has
// ended, and references could dangle by then.
Routine VersusPanelParts::CountUp(Ref<UILabel> label, Ref<UITable> table, int64_t from, int64_t to, float seconds) {
    FrameNumericLong counter(from, to, seconds);
    while (true) {
        // The end flag is kept until the label is written, so the final value is shown before the
        // routine returns.
        const bool end = counter.Update();
        label->SetText(ToText(counter.Value(), "N0"));
        Reposition(table);
        if (end) co_return;
        co_await NextFrame();
    }
}

void VersusPanelParts::ShowDuelRank(const Ref<LocalizeText>& text, const std::string& prefix, int64_t rank) {
    const PlayerDuelData& duels = PlayerDuelData::Instance();
    const float rate =
        GameCalculator::CalcHighRankerRate(rank, duels.LastSetTotalRanker(), duels.LastSetInRankerValue());
    // A rate of zero or less selects the text with the plain rank; a positive one is shown as the
    // rate itself. The totals are the last ones stored, so they must be up to date before this
    // call.
    if (rate <= 0) {
        text->SetText(prefix + "_RankRanker", {rank});
        return;
    }
    text->SetText(prefix + "_Rank", {rate});
}

}  // namespace zqd
