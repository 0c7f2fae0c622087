#pragma once

#include "base/delegate.h"
#include "base/vector.h"
#include "ui/widgets/ui_card_deck_card_item.h"

namespace zqd {

class GameTweenContainer;

// A slot of a deck on the support page. It is tapped, never dragged, and plays the take-out animation when its card
// leaves the deck from the card detail popup.
class UIPageSupportCardInDeck : public UICardDeckCardItem {
    ZQD_COMPONENT(UIPageSupportCardInDeck, UICardDeckCardItem);

public:
    void Init(int slot_idx, Delegate<void(int)> clicked) override;
    // The slot is empty when the animation has ended; `finished` is called once then.
    void UnEquipAni(Action finished);

    Ref<GameTweenContainer> m_AniContainer;

private:
    void EndUnEquipAni();

    Vector3 mCardParentBaseScale;
    Action mCardChangeAniEndCallback;
};

}  // namespace zqd
