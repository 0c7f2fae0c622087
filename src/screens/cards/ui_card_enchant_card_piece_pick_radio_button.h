#pragma once

#include "engine/scene/component.h"

namespace zqd {

class LocalizeText;
class PAGE_CardEnchant;
class UISprite;

// One of the enchant page's step buttons: how many pieces a tap on the list puts into the slots.
class UICardEnchantCardPiecePickRadioButton : public Component {
    ZQD_COMPONENT(UICardEnchantCardPiecePickRadioButton, Component);

public:
    void Init(Ref<PAGE_CardEnchant> page, int count);
    void SetupOn(bool on);
    void OnClick();

    int CardPieceCount = 0;

    Ref<UISprite> m_On;
    Ref<LocalizeText> m_RadioName;

private:
    Ref<PAGE_CardEnchant> mPAGE_CardEnchant;
};

}  // namespace zqd
