#pragma once

#include "base/list.h"
#include "base/shared.h"
#include "engine/scene/component.h"
#include "ui/framework/pooled_ui.h"

namespace zqd {

class Card;
class UILabel;
class UIProgressBar;
class UIWidget;
class UI_CardMiddle;

// One card of a result panel's deck: its picture, the hit points it kept as a bar and a percentage, grey when dead.
class UIBattleResultUserCard : public Component {
    ZQD_COMPONENT(UIBattleResultUserCard, Component);

public:
    void Init(Shared<Card> card);
    void UnInit();
    // The widgets to turn grey when the card died; none otherwise.
    virtual List<Ref<UIWidget>> CollectShaderWidgets();

    Ref<UI_CardMiddle> CardMiddle() const { return mCardMiddle.Get(); }

    Ref<SceneObject> m_Parent;
    Ref<UIProgressBar> m_HP;
    Ref<UILabel> m_HPText;

private:
    PooledUI<UI_CardMiddle> mCardMiddle;
    Shared<Card> mBattleCard;
};

}  // namespace zqd
