#pragma once

#include "base/delegate.h"
#include "base/vector.h"
#include "screens/cards/card_management_page_link.h"
#include "ui/widgets/ui_card_deck_card_item.h"

namespace zqd {

class GameTweenContainer;

// A slot of a deck on the card management page. A list card dropped on it goes into this slot; its own card, held
// and dragged off the deck, leaves the deck. It plays the take-out animation.
class UICardManagementCardInDeck : public UICardDeckCardItem {
    ZQD_COMPONENT(UICardManagementCardInDeck, UICardDeckCardItem);

public:
    void Init(int slot_idx, Delegate<void(int)> clicked) override;
    void SetupManagementCard(Ref<CardManagementPageLink> page) { mPAGE_CardManagement = std::move(page); }
    void UnEquipAni(Action finished);
    void DragAndDropEquipCard(int card_idn);
    void DragAndDropUnEquipCard(int card_idn);
    bool IsDragEnable() const;

    Ref<GameTweenContainer> m_AniContainer;

protected:
    void StartDragging() override;
    void OnDragDropStart() override;
    void OnDragDropRelease(Ref<SceneObject> surface) override;

private:
    Vector3 mCardParentBaseScale;
    Action mCardChangeAniEndCallback;
    Ref<CardManagementPageLink> mPAGE_CardManagement;
    static inline Ref<UICardManagementCardInDeck> mDragAndDropCardInDeck;
};

}  // namespace zqd
