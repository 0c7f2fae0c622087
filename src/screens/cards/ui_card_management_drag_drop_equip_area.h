#pragma once

#include "engine/scene/component.h"
#include "screens/cards/card_management_page_link.h"

namespace zqd {

// The area of a deck on the card management page that takes a list card into the deck's first empty slot.
class UICardManagementDragDropEquipArea : public Component {
    ZQD_COMPONENT(UICardManagementDragDropEquipArea, Component);

public:
    void Init(Ref<CardManagementPageLink> page) { mPAGE_CardManagement = std::move(page); }
    void EquipCard(int card_idn);

private:
    Ref<CardManagementPageLink> mPAGE_CardManagement;
};

}  // namespace zqd
