#pragma once

#include "engine/scene/component.h"

namespace zqd {

class PAGE_Battle;
class UIBattle_TextContainer;

// The layer over the board that holds the floating texts which stand above every card.
class UIBattle_Top : public Component {
    ZQD_COMPONENT(UIBattle_Top, Component);

public:
    void Init(Ref<PAGE_Battle> page);
    void UnInit();
    const Ref<UIBattle_TextContainer>& TextContainer() const { return m_TextContainer; }

protected:
    Ref<PAGE_Battle> mPageBattle;
    Ref<UIBattle_TextContainer> m_TextContainer;
};

}  // namespace zqd
