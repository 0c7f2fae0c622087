#pragma once

#include <optional>

#include "base/list.h"
#include "base/shared_list.h"
#include "engine/scene/component.h"
#include "screens/cards/card_management_page_link.h"

namespace zqd {

class QJUI_ImageLoader;
class Texture;
class UICardManagementCardInDeck;
class UICardManagementDragDropEquipArea;
class UISprite;
class UIButton;

// One page of the deck scroll of the card management page: three slots with their restriction covers, the drop area
// and the reset button.
class UICardManagementDeck : public Component {
    ZQD_COMPONENT(UICardManagementDeck, Component);

public:
    void Init(Ref<CardManagementPageLink> page, const Shared<Texture>& background);
    void UnInit();
    // The tutorial switches the reset button off.
    void ResetButtonEnable(bool enable);
    void Setup(int card_idn_1, int card_idn_2, int card_idn_3);
    // A missing list, or a missing or zero place, empties the slot.
    void Setup(const SharedList<int>& card_idns);
    Ref<SceneObject> GetGuideCardObject(int card_idn) const;
    // 0 also when no slot shows the card.
    int GetGuideCardIndex(int card_idn) const;
    List<Ref<SceneObject>> GetDeckWidgets() const;
    void OnResetClicked();

    Ref<UISprite> m_LockImg;
    Ref<UIButton> m_ResetButton;
    List<Ref<UICardManagementCardInDeck>> m_Decks;
    List<Ref<UISprite>> m_Restraint;
    Ref<UICardManagementDragDropEquipArea> m_UIManagementCardDragDropEquipArea;
    Ref<QJUI_ImageLoader> m_BackGroundDeck;

private:
    // Whether the page's dungeon refuses the card; nothing when the mode has no such rule or no row.
    std::optional<bool> IsRefused(int card_idn) const;

    Ref<CardManagementPageLink> mCardManagement;
};

}  // namespace zqd
