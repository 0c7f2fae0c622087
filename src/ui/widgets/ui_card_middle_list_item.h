#pragma once

#include "base/shared.h"
#include "engine/scene/component.h"
#include "net/packets/fwd.h"
#include "ui/framework/pooled_ui.h"

namespace zqd {

class CardInfo;
class UI_CardMiddle;

// A row of a card list that shows a middle-sized card, made once from its template when the list makes the row, or
// carried by the row's clone where the list's template holds one.
class UICardMiddleListItem : public Component {
    ZQD_COMPONENT(UICardMiddleListItem, Component);

public:
    virtual void Init();
    virtual void UnInit();
    // The player's own card when it is owned, else the card of the table.
    virtual void Setup(int card_idn);
    virtual void Setup(int card_idn, int level, int enchant);
    virtual void Setup(const Shared<CS_CardBaseData>& card, const Shared<CardInfo>& info);
    virtual void UnSet();

    // 0 while there is no card widget.
    int CardIDN() const;
    Ref<UI_CardMiddle> CardMiddle() const { return mCardMiddle.Get(); }

protected:
    PooledUI<UI_CardMiddle> mCardMiddle;
};

}  // namespace zqd
