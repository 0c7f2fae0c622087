/*
 * Gives each popup of the chat window a request type whose constructor fixes the popup's name, so
 * an opener can't misspell it. Three of the requests add nothing to the base; the two others carry
 * arguments that the opener fills in before opening.
 */
#pragma once

#include "net/packets/fwd.h"
#include "ui/requests/popup_property.h"

// The popup requests of the chat window.

namespace zqd {

class UIWidget;

struct PopupChattingChannelProperty : PopupProperty {
    PopupChattingChannelProperty() : PopupProperty("POPUP_ChattingChannel") {}
};

struct PopupChatBlockUserProperty : PopupProperty {
    PopupChatBlockUserProperty() : PopupProperty("POPUP_ChatBlockUser") {}
};

struct PopupChattingMacroEditorProperty : PopupProperty {
    PopupChattingMacroEditorProperty() : PopupProperty("POPUP_ChattingMacroEditor") {}
};

struct PopupChattingMacroMessage : PopupProperty {
    PopupChattingMacroMessage() : PopupProperty("POPUP_ChattingMacroMessage") {}

    std::string m_MacroMessage;
    // An unset index is 0, which can't be told from a deliberate 0, so set it together with the
    // message.
    int m_MacroIndex = 0;
};

struct PopupChattingMacroProperty : PopupProperty {
    PopupChattingMacroProperty() : PopupProperty("POPUP_ChattingMacro") {}

    Ref<UIWidget> m_TargetWidget;
    bool m_IsBattleMode = false;
    float m_AdjustMacroButtonSpace = 0;
};

}  // namespace zqd
