#pragma once

#include "net/packets/fwd.h"
#include "ui/framework/popup_base.h"
#include "ui/requests/guild.h"

namespace zqd {

class LocalizeText;
class UIIcon;
class UILabel;

// Buying the next step of a guild skill with guild points. It reports `kYes` after the purchase, or 2 with the result.
class POPUP_GuildSkill : public PopupOf<PopupGuildSkillProperty> {
    ZQD_COMPONENT(POPUP_GuildSkill, PopupBase);

public:
    static void OpenPopup(eGuildSkillGroupType group, int skill_idn, int level, int value, int req_guild_point,
                          delegatePopupCallback callback);

    void Init(int addedPanelDepth, const Shared<PopupProperty>& property) override;
    void OnOkClicked();

    Ref<UILabel> m_LearnSkill;
    Ref<UIIcon> m_SkillIcon;
    Ref<UIIcon> m_SkillLevel;
    Ref<SceneObject> m_ReqGPTable;
    Ref<LocalizeText> m_ReqGuildPoint;

private:
    void G2C_GuildSkillUpAckHandler(const G2C_GuildSkillUpAck& packet);
};

}  // namespace zqd
