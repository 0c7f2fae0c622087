#pragma once

#include "base/list.h"
#include "base/shared.h"
#include "net/packets/fwd.h"
#include "ui/framework/pooled_ui.h"

namespace zqd {

class UI_CardSmall;
class UIGrid;

// What the duel's and the arena's rival panels do alike with the rival's deck: small card faces taken into the grid,
// and each face showing its card or hidden for an empty place.
class RivalCards {
public:
    // `count` faces, each raised by the depths, at the end of `faces`.
    static void TakeFaces(List<PooledUI<UI_CardSmall>>& faces, UIGrid& grid, int count, int depth_step,
                          int label_depth);
    // A card without an id counts as an empty place.
    static void ShowCard(const Shared<CS_CardBaseData>& card, const Ref<UI_CardSmall>& face);
    static void ShowCard(const Shared<CS_CardBaseShortData>& card, const Ref<UI_CardSmall>& face);
};

}  // namespace zqd
