#pragma once

#include "base/delegate.h"
#include "base/vector.h"
#include "engine/scene/component.h"
#include "ui/framework/pooled_ui.h"

namespace zqd {

class GameTweenContainer;
class UI_CardMiddle;
class UIWidget;

// The card that flies into a deck slot when the player puts it into the deck.
class UICardManagementEquipCardAni : public Component {
    ZQD_COMPONENT(UICardManagementEquipCardAni, Component);

public:
    void Init();
    void UnInit();
    void Play(int card_idn, Vector3 world_position, Action finished);

    Ref<UIWidget> m_CardParent;
    Ref<GameTweenContainer> m_Animation;

private:
    // The middle card under the card parent, its clicks off.
    void MakeCard();

    PooledUI<UI_CardMiddle> mCardMiddle;
};

}  // namespace zqd
