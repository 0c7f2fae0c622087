#pragma once

#include "ui/framework/popup_base.h"
#include "ui/requests/chat.h"

namespace zqd {

class LocalizeText;
class UIInput;

// Asks for the text of one chat macro; an empty text empties the slot. Reports `kYes` with the slot and the text.
class POPUP_ChattingMacroMessage : public PopupOf<PopupChattingMacroMessage> {
    ZQD_COMPONENT(POPUP_ChattingMacroMessage, PopupBase);

public:
    static void OpenPopup(int slot, const std::string& text, delegatePopupCallback closed_callback);

    void Init(int addedPanelDepth, const Shared<PopupProperty>& property) override;
    void HandleBackKeyClicked() override { Close(); }

    Ref<UIInput> m_InputMacroMessage;
    Ref<LocalizeText> m_Description;

private:
    void OnOkClicked();
};

}  // namespace zqd
