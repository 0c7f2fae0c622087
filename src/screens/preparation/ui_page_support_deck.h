#pragma once

#include "base/list.h"
#include "base/shared_list.h"
#include "engine/scene/component.h"

namespace zqd {

class PAGE_Support;
class QJUI_ImageLoader;
class Texture;
class UIPageSupportCardInDeck;
class UISprite;

// One deck of the support page's deck view: three slots, and over each a cover when the chosen event dungeon or
// tower floor does not allow its card.
class UIPageSupportDeck : public Component {
    ZQD_COMPONENT(UIPageSupportDeck, Component);

public:
    void Init(Ref<PAGE_Support> page, const Shared<Texture>& background);
    void UnInit();
    // A missing list, or a missing or zero place, empties the slot.
    void Setup(const SharedList<int>& card_idns);
    void Setup(int card_idn_1, int card_idn_2, int card_idn_3);
    // The middle card of the first slot that shows the card.
    Ref<SceneObject> GetGuideCardObject(int card_idn) const;

    Ref<QJUI_ImageLoader> m_DeckBackGround;
    List<Ref<UIPageSupportCardInDeck>> m_Decks;
    List<Ref<UISprite>> m_Restraint;
    Ref<SceneObject> m_Guide_DeckEdit;

private:
    // Shows or hides the covers of these cards by the rule of the page's mode; a mode without one leaves them.
    void UpdateCovers(const List<int>& card_idns);

    Ref<PAGE_Support> mPage_support;
};

}  // namespace zqd
