#pragma once

#include <string>

#include "engine/scene/component.h"
#include "ui/framework/pooled_ui.h"

namespace zqd {

class UI_CardSmall;

// A row of a card list that shows a small card from the table, made once from its template when the list makes the
// row.
class UICardSmallListItem : public Component {
    ZQD_COMPONENT(UICardSmallListItem, Component);

public:
    virtual void Init();
    virtual void UnInit();
    // An id without a table row changes nothing.
    virtual void Setup(int card_idn);
    virtual void Setup(const std::string& card_id);
    virtual void Setup(int card_idn, int16_t level, uint8_t enchant);
    virtual void UnSet();

    Ref<UI_CardSmall> CardSmall() const { return mCardSmall.Get(); }
    // The string id of the last card set up by one.
    const std::string& MobID() const { return mMobID; }

    int m_AddWidgetDepth = 0;
    // -1 leaves the labels to the depth step.
    int m_ForcedLabelDepth = -1;

protected:
    PooledUI<UI_CardSmall> mCardSmall;

private:
    std::string mMobID;
};

}  // namespace zqd
