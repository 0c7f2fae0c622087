#pragma once

#include "base/shared.h"
#include "engine/scene/component.h"
#include "net/packets/fwd.h"
#include "ui/framework/pooled_ui.h"

namespace zqd {

class UILabel;
class UI_CardSmall;

// One row of the key-card change popup: a card as a small icon and its leader buffs, at most two lines of them.
class UIKeyCardSetItem : public Component {
    ZQD_COMPONENT(UIKeyCardSetItem, Component);

public:
    void Init();
    void Setup(const Shared<CS_CardData>& card);
    void UnInit();

    Ref<UI_CardSmall> CardSmall() const { return mCardSmall.Get(); }

    Ref<UILabel> m_DeckBuff_Desc;
    Ref<UILabel> m_DeckBuff_Desc2;
    int m_AddWidgetDepth = 0;
    int m_ForcedLabelDepth = -1;

private:
    Shared<CS_CardData> mCardData;
    PooledUI<UI_CardSmall> mCardSmall;
};

}  // namespace zqd
