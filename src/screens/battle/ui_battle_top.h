#pragma once

#include "engine/scene/component.h"

namespace zqd {

class PAGE_Battle;

// The layer over the board that holds the floating texts which stand above every card.
class UIBattle_Top : public Component {
    ZQD_COMPONENT(UIBattle_Top, Component);

public:
    void Init(Ref<PAGE_Battle> page);
    void UnInit();

protected:
    Ref<PAGE_Battle> mPageBattle;
};

}  // namespace zqd
