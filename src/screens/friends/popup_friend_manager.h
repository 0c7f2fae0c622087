#pragma once

#include <string>

#include "base/date_time.h"
#include "net/packets/fwd.h"
#include "ui/framework/popup_base.h"
#include "ui/requests/social.h"

namespace zqd {

class LocalizeText;
class QJUI_ImageLoader;
class UILabel;

// The confirmation of an action on another player: their card's face, name, level and online state or last
// connection above the question, with Yes and No.
class POPUP_FriendManager : public PopupOf<POPUPFriendManagerProperty> {
    ZQD_COMPONENT(POPUP_FriendManager, PopupBase);

public:
    static void OpenPopup(const CS_FriendBase& player, std::string description_key, delegatePopupCallback callback);
    static void OpenPopup(std::string nickname, int account_level, int card_idn, DateTime last_connected_time,
                          std::string description_key, delegatePopupCallback callback, bool is_online = false);

    void Init(int addedPanelDepth, const Shared<PopupProperty>& property) override;
    void UnInit() override;
    void OnYesClicked();
    void OnNoClicked();

    Ref<LocalizeText> m_UserName;
    Ref<QJUI_ImageLoader> m_Face;
    Ref<LocalizeText> m_LastConnect;
    Ref<LocalizeText> m_Description;
};

}  // namespace zqd
