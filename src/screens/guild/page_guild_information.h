#pragma once

#include "net/packets/fwd.h"
#include "net/packets/guild_enums.h"
#include "player/record_lists.h"
#include "ui/framework/page_base.h"
#include "ui/framework/pooled_ui.h"
#include "ui/widgets/ui_tabs.h"

namespace zqd {

class DP2ListItemBase;
class LocalizeText;
class UIDraggablePanel2;
class UILabel;
class UIWidget;
class UI_GuildEmblem;

// Another guild's members and introduction.
class UIPageGuildInformationLobby : public UITabButtonBodyBase {
    ZQD_COMPONENT(UIPageGuildInformationLobby, UITabButtonBodyBase);

public:
    void Init(const Shared<CS_GuildListData>& guild, const Records<CS_Guild_User>& members);
    void UnInit();
    void Begin() override;
    void Show() override;
    void Hide() override;

    Ref<UIWidget> m_Root;
    Ref<LocalizeText> m_GuildMemberCount;
    Ref<UIDraggablePanel2> m_GuildMemerScroll;
    Ref<UILabel> m_GuildIntroduce;

private:
    Shared<CS_GuildListData> mGuildData;
    Records<CS_Guild_User> mGuildUserList;
};

// Another guild's skills, shown only when the guild makes them public.
class UIPageGuildInformationSkill : public UITabButtonBodyBase {
    ZQD_COMPONENT(UIPageGuildInformationSkill, UITabButtonBodyBase);

public:
    void Init(const Shared<CS_GuildListData>& guild);
    void UnInit();
    void Begin() override;
    void Show() override;
    void Hide() override;
    void OnSkillClickedCallback(Ref<UIWidget> clicked, eGuildSkillGroupType group, int level);

    Ref<UIWidget> m_Root;
    Ref<UIDraggablePanel2> m_SkillScroll;
    Ref<SceneObject> m_GuildSkillBuffGrid;

private:
    List<Ref<LocalizeText>> mGuildBuffLabelList;
    Records<CS_Guild_Skill> mGuildSkillList;
    int mGuildLevel = 0;
};

// Another guild as a player sees it from outside: its emblem, name, master and level, its members and introduction,
// its skills when it shows them, and for a player without a guild the request to join.
class PAGE_GuildInformation : public PageBase {
    ZQD_COMPONENT(PAGE_GuildInformation, PageBase);

public:
    Routine PostInit() override;
    void UnInit() override;
    void Begin() override;
    void OnJoinClicked();

    Ref<UITabManager> m_TabButtonManager;
    Ref<UIWidget> m_TabSkillButton;
    Ref<UIPageGuildInformationLobby> m_LobbyBody;
    Ref<UIPageGuildInformationSkill> m_SkillBody;
    Ref<SceneObject> m_GuildEmblemParent;
    Ref<UILabel> m_GuildName;
    Ref<UILabel> m_GuildMasterName;
    Ref<LocalizeText> m_GuildLevel;
    List<Ref<UIWidget>> m_CheckGuildButtons;

private:
    void G2C_GuildJoinRequestAckHandler(const G2C_GuildJoinRequestAck& packet);

    PooledUI<UI_GuildEmblem> mGuildEmblem;
    Shared<CS_GuildListData> mGuildData;
};

}  // namespace zqd
