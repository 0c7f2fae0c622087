#pragma once

#include <map>
#include <string>

#include "base/value.h"
#include "net/packets/fwd.h"
#include "net/packets/guild_enums.h"
#include "player/record_lists.h"
#include "ui/framework/page_base.h"
#include "ui/framework/pooled_ui.h"
#include "ui/widgets/ui_tabs.h"

namespace zqd {

class LocalizeText;
class PAGE_Guild;
class UILabel;
class UITabManager;
class UIWidget;
class UI_GuildEmblem;
class UIPageGuildAdministrator;
class UIPageGuildBattle;
class UIPageGuildDonation;
class UIPageGuildLobby;
class UIPageGuildSkill;

// The guild's header above every tab: name, master, emblem, level and points.
class UIPageGuildInfo : public Component {
    ZQD_COMPONENT(UIPageGuildInfo, Component);

public:
    void Init(int emblem_depth);
    void UnInit();
    void Refresh();
    void SetShow(bool show);
    // Shown in place of the guild's name; an empty one shows the name again.
    void SetCustomName(const std::string& name);

    Ref<UIWidget> m_GuildInfoWidget;
    Ref<UILabel> m_GuildName;
    Ref<SceneObject> m_GuildEmblemParent;
    Ref<UILabel> m_GuildMasterName;
    Ref<LocalizeText> m_GuildLevel;
    Ref<LocalizeText> m_GuildPoint;

private:
    PooledUI<UI_GuildEmblem> mGuildEmblem;
    std::string mCustomName;
};

// What the guild page asks of each tab body.
class UIPageGuildTabBody : public UITabButtonBodyBase {
    ZQD_COMPONENT(UIPageGuildTabBody, UITabButtonBodyBase);

public:
    virtual void Init(const Ref<PAGE_Guild>& page) { mPAGE_Guild = page; }
    virtual void UnInit() {}
    // The page's refresh while the body is shown.
    virtual void RefreshFromPage() {}

protected:
    // The body's own show and hide, with its root.
    void ShowTab(const Ref<UIWidget>& root);
    void HideTab(const Ref<UIWidget>& root);
    // A tab of the page: with the guild's header or without it, and the tab that the page opens with when it is
    // entered again.
    void ShowTab(const Ref<UIWidget>& root, eGuildUITab tab, bool with_guild_info);
    // A request of the tab that failed: the server's reason, and the guild fetched anew.
    void ShowFailure(eGuildResult result) const;
    // "members / room" of the guild's header line.
    static void ShowMemberCount(LocalizeText& text, int members);

    Ref<PAGE_Guild> mPAGE_Guild;
};

// The page of a guild's member: the header, the tabs that the server's configuration allows, and their bodies. It
// keeps what the tabs share: the last tab and the member order for the whole run, the forced fetch of the guild
// after a failed request, and leaving the guild.
class PAGE_Guild : public PageBase {
    ZQD_COMPONENT(PAGE_Guild, PageBase);

public:
    ZQD_NESTED_ENUM(eGUILD_USER_ORDER_BY, int32_t, LastConnectTime, TotalDonationPoint);

    struct CPageGuildMemory {
        eGUILD_USER_ORDER_BY CurrentGuildUserOderBy = eGUILD_USER_ORDER_BY::LastConnectTime;
        bool IsDescending = true;
        eGuildUITab LastTabType = eGuildUITab::Lobby;
    };

    struct UITabKeyPair {
        ZQD_SCENE_RECORD(UITabKeyPair);
        eGuildUITab tab_key = eGuildUITab::None;
        Ref<UITabButton> tab_button;
    };

    // Kept for the whole run, through logouts too.
    static CPageGuildMemory& PageGuildMemory();
    // The members in the remembered order, the player first.
    static Records<CS_Guild_User> GetSortedGuildUserList();

    Routine PostInit() override;
    void UnInit() override;
    void Refresh() override;
    void Begin() override;

    void GetForceGuildInfo();
    void GotoMainPage();
    void OnGuildWithDrawalClicked();
    void OnGoRecommendGuildPageClicekd();
    void OnGuildShopClicked();

    const std::map<int, std::string>& OrderByGuildUser() const { return mOrderByGuildUserDic; }
    const Ref<UIPageGuildInfo>& GuildInfo() const { return m_GuildInfo; }
    Ref<UITabButton> TabButtonOf(eGuildUITab tab) const;

    Ref<UITabManager> m_TabManager;
    Ref<UIWidget> m_TabBtnGrid;
    List<UITabKeyPair> m_TabList;
    Ref<UIPageGuildLobby> m_GuildLobby;
    Ref<UIPageGuildSkill> m_GuildSkill;
    Ref<UIPageGuildTabBody> m_GuildEvent;
    Ref<UIPageGuildBattle> m_GuildBattle;
    Ref<UIPageGuildAdministrator> m_GuildAdministrator;
    Ref<UIPageGuildTabBody> m_GuildBoard;
    Ref<UIPageGuildDonation> m_GuildDonation;
    Ref<UIPageGuildInfo> m_GuildInfo;

private:
    // The bodies that the template has, in the order of their set-up.
    List<Ref<UIPageGuildTabBody>> Bodies() const;
    void OnWithdrawConfirmed(int button);
    void G2C_GuildInfoGetAckHandler(const G2C_GuildInfoGetAck& packet);
    void G2C_GuildWithdrawAckHandler(const G2C_GuildWithdrawAck& packet);

    std::map<int, std::string> mOrderByGuildUserDic = {{0, "PAGE_Guild_OrderByLastConnectTime"},
                                                       {1, "PAGE_Guild_OrderByTotalDonationPoint"}};
};

}  // namespace zqd
