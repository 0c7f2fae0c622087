#pragma once

#include "net/packets/fwd.h"
#include "ui/framework/popup_base.h"
#include "ui/requests/guild.h"

namespace zqd {

class LocalizeText;

// Raising the guild's level: the current and next level, the guild points that it takes and the members it adds.
// It sends the request and reports `kYes` on success, or 2 with the result.
class POPUP_GuildLevelUp : public PopupOf<PopupGuildLevelupProperty> {
    ZQD_COMPONENT(POPUP_GuildLevelUp, PopupBase);

public:
    static void OpenPopup(int current_level, delegatePopupCallback callback);

    void Init(int addedPanelDepth, const Shared<PopupProperty>& property) override;
    void OnOkClicked();

    Ref<LocalizeText> m_CurrentLevel;
    Ref<LocalizeText> m_NextLevel;
    Ref<SceneObject> m_ReqGPTable;
    Ref<LocalizeText> m_ReqGuildPoint;
    Ref<LocalizeText> m_Description;

private:
    void G2C_GuildLevelUpAckHandler(const G2C_GuildLevelUpAck& packet);

    int mRequirePoint = 0;
};

}  // namespace zqd
