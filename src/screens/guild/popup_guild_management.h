#pragma once

#include <string>

#include "ui/framework/pooled_ui.h"
#include "ui/framework/popup_base.h"
#include "ui/requests/guild.h"

namespace zqd {

class LocalizeText;
class UILabel;
class UI_GuildEmblem;

// The confirmation before a join request, the cancelling of one, or leaving the guild, with the guild's emblem and
// name. It only confirms: the opener sends the request on its OK.
class POPUP_GuildManagement : public PopupOf<PopupGuildManagementProperty> {
    ZQD_COMPONENT(POPUP_GuildManagement, PopupBase);

public:
    using eMANAGE_TYPE = PopupGuildManagementProperty::eMANAGE_TYPE;

    static void OpenPopupJoin(std::string guild_name, std::string emblem, delegatePopupCallback callback);
    static void OpenPopupGuildJoinCancel(std::string guild_name, std::string emblem, delegatePopupCallback callback);
    static void OpenPopupGuildWithdrawal(std::string guild_name, std::string emblem, delegatePopupCallback callback);

    void Init(int addedPanelDepth, const Shared<PopupProperty>& property) override;
    void UnInit() override;
    void OnOkClicked();

    Ref<LocalizeText> m_Title;
    Ref<SceneObject> m_GuildEmblemParent;
    Ref<UILabel> m_GuildName;
    Ref<LocalizeText> m_TopDescription;
    Ref<LocalizeText> m_CenterDescription;
    Ref<LocalizeText> m_BottomDescription;
    Ref<LocalizeText> m_OkButtonName;

private:
    static void Open(eMANAGE_TYPE type, std::string guild_name, std::string emblem, delegatePopupCallback callback);

    PooledUI<UI_GuildEmblem> mGuildEmblem;
};

}  // namespace zqd
