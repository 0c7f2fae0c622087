/*
 * Takes pooled small card faces for a rival's deck panel and draws or blanks each one, with one
 * template doing the work for both card packet types.
 */
#include "screens/pvp/rival_cards.h"

#include "engine/toolkit/controls/ui_grid.h"
#include "net/packets/battle_card.h"
#include "net/packets/card_data.h"
#include "ui/framework/prefab_manager.h"
#include "ui/widgets/ui_card_small.h"

namespace zqd {

namespace {

template <class Card>
void Show(const Shared<Card>& card, const Ref<UI_CardSmall>& face) {
    // Only the alpha drops: the face's object stays active and Setup is not called.
    if (!card || card->card_idn < 1) {
        face->SetAlpha(0);
        return;
    }
    face->Setup(card, false);
    face->SetAlpha(1);
}

}  // namespace

void RivalCards::TakeFaces(List<PooledUI<UI_CardSmall>>& faces, UIGrid& grid, int count, int depth_step,
                           int label_depth) {
    for (int i = 0; i < count; ++i) {
        PooledUI<UI_CardSmall> face = PrefabManager::Instance().TakeUI<UI_CardSmall>(&grid.Object());
        // A face that the pool does not give is skipped, so `faces` may grow by fewer than
        // `count`.
        if (!face) continue;
        face->AddWidgetsDepth(depth_step, label_depth);
        faces.Add(std::move(face));
    }
}

void RivalCards::ShowCard(const Shared<CS_CardBaseData>& card, const Ref<UI_CardSmall>& face) {
    Show(card, face);
}

void RivalCards::ShowCard(const Shared<CS_CardBaseShortData>& card, const Ref<UI_CardSmall>& face) {
    Show(card, face);
}

}  // namespace zqd
