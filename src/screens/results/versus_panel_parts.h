#pragma once

#include <string>

#include "base/delegate.h"
#include "base/list.h"
#include "base/routine.h"
#include "base/shared_list.h"
#include "engine/scene/component.h"
#include "net/packets/account_enums.h"
#include "net/packets/arena_enums.h"
#include "net/packets/fwd.h"
#include "screens/results/panel_widgets.h"
#include "ui/requests/popup_property.h"

namespace zqd {

// What the end panels of the battles against other players do alike: the one reward line, the league badge, the count
// of points or rank, the fades that end their opening and the check for contents that the battle opened.
class VersusPanelParts {
public:
    struct RewardLine {
        Ref<UIWidget> parent;
        Ref<UILabel> text;
        Ref<UILabel> count;
        Ref<UIIcon> icon;
        Ref<UITable> table;
    };

    // Only the first reward of the list is shown; a BP reward carries the tip of the buff that raised it. Without a
    // reward the line is hidden and takes no room.
    static void ShowFirstReward(const RewardLine& line, const SharedList<Shared<CS_RewardData>>& rewards,
                                const std::string& text_key, eGameBuffType bp_buff);
    // The tier's icon and "tier division league" from the texts under `prefix`.
    static void ShowLeague(const Ref<UISprite>& icon, const Ref<UILabel>& text, const std::string& prefix,
                           eARENA_LEAGUE_TIER tier, int division);
    static std::string TierIcon(eARENA_LEAGUE_TIER tier);
    // Announces the move up or down to that league; any button of the announcement runs `closed`.
    static void OpenLeagueUpdate(eARENA_LEAGUE_TIER tier, int division, bool up, delegatePopupCallback closed);
    // Fades the widget in and then runs `done`, if any.
    static void FadeIn(const Ref<UIWidget>& widget, float seconds, Action done);
    // Opens the first pending unlock popup, whose closing runs `closed`. False when there is none.
    static bool CheckUnlocked(delegatePopupCallback closed);
    static void Reposition(const Ref<UITable>& table);
    // Counts the label from `from` to `to` in digit groups over `seconds`, a step a frame, the table laid out anew
    // at each step; it ends on the step that shows `to`.
    static Routine CountUp(Ref<UILabel> label, Ref<UITable> table, int64_t from, int64_t to, float seconds);
    // A duel rank among all duellists: the place itself inside the top group, otherwise the share of those above.
    static void ShowDuelRank(const Ref<LocalizeText>& text, const std::string& prefix, int64_t rank);
};

}  // namespace zqd
