#pragma once

#include "ui/framework/popup_base.h"
#include "ui/requests/card.h"

namespace zqd {

class UIKeyCardSetItem;
struct G2C_KeyCardChangeAck;

// Asks whether the chosen card becomes the account's key card, with both cards' leader buffs side by side. The server's
// answer is always taken as done: it closes with `kYes`, which also closes the selection beneath.
class POPUP_KeyCardSet : public PopupOf<PopupKeyCardSetProperty> {
    ZQD_COMPONENT(POPUP_KeyCardSet, PopupBase);

public:
    static void OpenPopup(const Shared<CS_CardData>& current, const Shared<CS_CardData>& chosen,
                          delegatePopupCallback closed);

    void Init(int addedPanelDepth, const Shared<PopupProperty>& property) override;
    void UnInit() override;
    void OnCancelClicked();
    void OnOKClicked();

    Ref<UIKeyCardSetItem> m_CurrKeyCardItem;
    Ref<UIKeyCardSetItem> m_SelectedKeyCardItem;

private:
    void G2C_KeyCardChangeAckHandler(const G2C_KeyCardChangeAck& packet);
};

}  // namespace zqd
