#pragma once

#include <string>

#include "net/packets/fwd.h"
#include "ui/framework/popup_base.h"

namespace zqd {

class LocalizeText;
class UIInput;

// Destroying the guild, once the player has typed the check word. It sends the request itself and, once the guild
// is gone, leaves for the lobby; a refusal leaves it open.
class POPUP_GuildDestroy : public PopupBase {
    ZQD_COMPONENT(POPUP_GuildDestroy, PopupBase);

public:
    static void OpenPopup(delegatePopupCallback callback = {});
    // Locked even without a connection; once the guild is gone, the lobby. `owner` keeps the reply's handler.
    static void SendDestroy(Component& owner);

    void Init(int addedPanelDepth, const Shared<PopupProperty>& property) override;
    void OnOkClicked();

    Ref<LocalizeText> m_Description;
    Ref<UIInput> m_UserInput;

private:
    void OnReallyDestroy(int button);

    std::string mDestroyCheckKey;
};

}  // namespace zqd
