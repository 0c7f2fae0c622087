#pragma once

#include "engine/scene/component.h"
#include "screens/cards/card_detail_popup_link.h"

namespace zqd {

class UILabel;
class UIPopupCardDetailBodyBase;
class UISprite;

// A tab of the card detail popup, which shows its body while it is chosen.
class UIPopupCardDetailTab : public Component {
    ZQD_COMPONENT(UIPopupCardDetailTab, Component);

public:
    void Init(Ref<CardDetailPopupLink> popup);
    void Selected(bool selected);
    void UnInit();
    void OnClick();
    bool IsSelected() const { return mIsSelected; }

    Ref<UISprite> m_Button;
    Ref<UILabel> m_Label;
    Ref<UIPopupCardDetailBodyBase> m_Body;
    bool m_IsDefaultSelected = false;

protected:
    // The next `Selected` applies its state even when it is the present one.
    void ForgetState() { mIsSelected = !mIsSelected; }

private:
    void ShowState();

    Ref<CardDetailPopupLink> mPopupDetail;
    bool mIsSelected = false;
};

}  // namespace zqd
