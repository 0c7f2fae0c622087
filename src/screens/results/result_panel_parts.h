#pragma once

#include <string>

#include "base/delegate.h"
#include "base/list.h"
#include "base/routine.h"
#include "base/shared.h"
#include "base/shared_list.h"
#include "engine/scene/component.h"
#include "net/packets/config_enums.h"
#include "net/packets/fwd.h"
#include "player/battle_data.h"
#include "screens/results/panel_widgets.h"
#include "ui/widgets/ui_draggable_panel2.h"

namespace zqd {

// What the result panels do alike: the reward row with its buff tips, the card rows of the list, and the account's
// experience bar.
class ResultPanelParts {
public:
    // The pause between two rewards of a row that come in.
    static constexpr float kRewardInterval = 0.2f;

    // The account's experience: its level label, bar and percent, and their texts.
    struct ExpBar {
        Ref<UILabel> level;
        Ref<UIProgressBar> bar;
        Ref<UILabel> percent;
        std::string level_key;
        std::string max_level_key;
    };
    // How the bar moves: without a level gained, and for each level gained.
    struct ExpTiming {
        float plain_seconds = 0;
        float fill_seconds = 0;
        float level_count_seconds = 0;
        std::string loop_id;
        // Without it the level label keeps the level before.
        bool count_level = true;
        // The percent without decimals, and no test for the highest level while the bar moves.
        bool whole_percent = false;
    };

    // A panel's `SetShow`: hidden, it stays laid out at a trace of alpha; shown, its open animation plays with the
    // buttons hidden, and `opened` follows it, or runs at once without one.
    static void ShowPanel(bool show, const Ref<UIWidget>& root, const Ref<ClipPlayer>& animation,
                          const Ref<UIWidget>& buttons, const Action& opened);

    // False before the configuration has come.
    static bool HasConfigFlag(eGameConfigFlag flag);
    static int AccountLevelMax();
    static std::string WholePercent(float amount);

    // The rows of a result in their order: the first gold, then the rune that the stage grew by, if any, then every
    // other reward. Each buff category takes at most one tip, in the order in which its first reward comes.
    static void ListRewards(const List<Shared<CS_RewardData>>& rewards, const Shared<CS_RewardData>& rune,
                            const List<Ref<UIGameBuffTip>>& tips, List<Shared<CS_RewardData>>& rows);
    // The reward row shown when the list holds a reward, and hidden when it holds none; whether it holds any.
    static bool ShowRewardRow(UIScrollView& scroll, const SharedList<Shared<CS_RewardData>>& rewards);
    // Once the row's items are in: the source item put away and the grid laid out.
    static void LayOutRewardRow(const Component& source, UIGrid& grid);
    // The reward items of the rows, `UIPWDR_RewardResult` or `UIRewardListItem`.
    // A copy of the inactive source item in the grid, shown with the reward.
    template <class Item>
    static Ref<Item> AddReward(const Item& source, UIGrid& grid, const Shared<CS_RewardData>& reward);
    template <class Item>
    static void ReleaseRewards(List<Ref<Item>>& items);
    // A row of so many cells that fits in the view stands in its middle; a longer one keeps its start at the left,
    // where the reveal follows it.
    static void CentreRowThatFits(UIScrollView& scroll, UIGrid& grid, int count);
    // Brings the items in one by one, `interval` seconds apart, scrolling the row a cell to the left for each that
    // would not fit.
    template <class Item>
    static Routine RevealRewards(Ref<UIScrollView> scroll, Ref<UIGrid> grid, List<Ref<Item>> items,
                                 float interval = kRewardInterval);

    // The next of the defeat tips of that image row, which every defeat panel advances: its picture, and the title
    // and text of the keys under `prefix`. Nothing changes without the row.
    static void LoadDefeatTip(const Ref<QJUI_ImageLoader>& loader, const Ref<UILabel>& title,
                              const Ref<UILabel>& description, const std::string& prefix);

    // The cards among the rewards, each with its own presentation, unless the configuration turns that off.
    static Routine PresentCardRewards(List<Shared<CS_RewardData>> rewards, Shared<CS_RewardApplyData> apply_data);
    // Brings the deck's cards in the one-item list to the levels and experience that the account has now.
    static void UpdateCardResult(UIDraggablePanel2& list, const Shared<CS_ExpData>& exp_data, float seconds,
                                 const std::string& effect);

    static void InitCardGroups(const UIDraggablePanel2::Items& items);
    static void UnInitCardGroups(const UIDraggablePanel2::Items& items);
    // The one-item list of the deck's card rows, hidden until the reveal; a row shows the cards as they were before
    // the battle. Nothing is shown without that snapshot.
    static void InitCardList(UIDraggablePanel2& list, const Trackable* owner,
                             const Shared<BattleData::PrevBattleInfo>& before);

    // The account's name, and its level and bar as they were before the battle, or a full bar with the max-level
    // text at the highest level. Without the snapshot the level is the account's now and the bar starts empty.
    static void ShowAccountBefore(const ExpBar& bar, const Ref<UILabel>& name,
                                  const Shared<BattleData::PrevBattleInfo>& before);

    // The bar at that fraction, or full with the max-level text at the account's highest level.
    static void DrawExp(const ExpBar& bar, float value);
    // The bar at that fraction with the percent as the timing writes it.
    static void DrawExp(const ExpBar& bar, const ExpTiming& timing, float value);
    // Where the account's bar goes after a battle. It starts at the fraction and level before the battle, or empty at
    // the account's level without that snapshot; it ends at the account's fraction now, or with level data at that
    // data's fraction of `exp`'s experience (when `exp` is there) and the levels that the data gained.
    struct ExpMove {
        float begin = 0;
        float now = 0;
        float end = 0;
        int level_before = 0;
        int levels = 0;
    };
    static ExpMove AccountExpMove(const Shared<BattleData::PrevBattleInfo>& before,
                                  const Shared<CS_AccountLevelData>& level_data, const Shared<CS_ExpData>& exp);
    // From `begin` to `end`, with one fill of the bar for each level gained while the level label counts up.
    static Routine PlayExpAni(ExpBar bar, ExpTiming timing, float begin, float end, int level_before, int levels);
};

}  // namespace zqd
