/*
 * Runs the page of the player's own guild: a header, the tabs and their bodies. PostInit prepares
 * these and must be done before Begin, which picks the opening tab and refreshes the header. A tab
 * that is shown through the body's ShowTab records itself in the static page memory, which Begin
 * reads on the next entry. Refresh passes new guild data to the header and the visible body. A
 * body's failed request leads through GetForceGuildInfo, whose reply either refreshes the page or
 * leaves for the main page.
 */
#include "screens/guild/page_guild.h"

#include "base/guards.h"
#include "client/network.h"
#include "engine/scene/describe.h"
#include "engine/templates/layout_box.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_widget.h"
#include "net/packets/guild.h"
#include "net/packets/shop_enums.h"
#include "player/player_data.h"
#include "player/player_guild_data.h"
#include "screens/guild/guild_screens.h"
#include "screens/guild/popup_guild_management.h"
#include "screens/guild/ui_page_guild_administrator.h"
#include "screens/guild/ui_page_guild_battle.h"
#include "screens/guild/ui_page_guild_donation.h"
#include "screens/guild/ui_page_guild_lobby.h"
#include "screens/guild/ui_page_guild_skill.h"
#include "shell/game_main.h"
#include "system/localize_text.h"
#include "ui/alarm_manager.h"
#include "ui/anim/sound_manager.h"
#include "ui/services/tutorial.h"
#include "ui/widgets/ui_guild_emblem.h"

namespace zqd {

ZQD_DESCRIBE(UIPageGuildInfo) {
    ZQD_FIELDS(m_GuildInfoWidget, m_GuildName, m_GuildEmblemParent, m_GuildMasterName, m_GuildLevel, m_GuildPoint);
}

ZQD_DESCRIBE(UIPageGuildTabBody) {}

void UIPageGuildTabBody::ShowTab(const Ref<UIWidget>& root) {
    UITabButtonBodyBase::Show();
    root->SetAlpha(1);
}

void UIPageGuildTabBody::HideTab(const Ref<UIWidget>& root) {
    UITabButtonBodyBase::Hide();
    root->SetAlpha(0);
}

// Adds the page's side to the plain show: the header is switched for this tab, and the tab is
// stored for the next Begin. mPAGE_Guild is set by Init, so Init has to come first.
void UIPageGuildTabBody::ShowTab(const Ref<UIWidget>& root, eGuildUITab tab, bool with_guild_info) {
    ShowTab(root);
    mPAGE_Guild->GuildInfo()->SetShow(with_guild_info);
    PAGE_Guild::PageGuildMemory().LastTabType = tab;
}

void UIPageGuildTabBody::ShowFailure(eGuildResult result) const {
    PlayerGuildData::Instance().ShowError(result);
    mPAGE_Guild->GetForceGuildInfo();
}

void UIPageGuildTabBody::ShowMemberCount(LocalizeText& text, int members) {
    // Guild data may be absent, and then the room reads 0.
    const auto& guild = PlayerGuildData::Instance().GuildData();
    text.SetText("PAGE_Guild_GuildMemberCount", {members, guild ? guild->user_max_count : 0});
}

ZQD_DESCRIBE(PAGE_Guild::UITabKeyPair) {
    ZQD_FIELDS(tab_key, tab_button);
}

ZQD_DESCRIBE(PAGE_Guild) {
    ZQD_FIELDS(m_TabManager, m_TabBtnGrid, m_TabList, m_GuildLobby, m_GuildInfo);
    ZQD_OPTIONAL_FIELDS(m_GuildSkill, m_GuildEvent, m_GuildBattle, m_GuildAdministrator, m_GuildBoard, m_GuildDonation);
    ZQD_HANDLERS(OnGoRecommendGuildPageClicekd, OnGuildShopClicked);
}

namespace {

PlayerGuildData& Guild() {
    return PlayerGuildData::Instance();
}

void Sound(eSoundPreload sound) {
    SoundManager::Instance().PlayOneShot(sound);
}

// Each comparison answers below 0 when `a` comes first; the first one that tells them apart decides.
int Earlier(bool a, bool b) {
    return a == b ? 0 : a ? -1 : 1;
}

template <class T>
int Order(const T& a, const T& b, bool descending) {
    // Equality is settled first, so the last line only has to pick a side. With a = 5, b = 3 and
    // descending, a < b is false, which differs from true, so the result is -1 and 5 comes first;
    // ascending gives 1.
    if (a == b) return 0;
    return (a < b) != descending ? -1 : 1;
}

int CompareMembers(const CS_Guild_User& a, const CS_Guild_User& b, PAGE_Guild::eGUILD_USER_ORDER_BY order,
                   bool descending) {
    // Rank goes before the chosen order and ignores the direction. For a Manager against a plain
    // member the first two passes give 0 and the third gives -1; two members of equal rank get 0
    // from each pass and fall through to the order below.
    for (const eGuildUserType rank : {eGuildUserType::Master, eGuildUserType::SubMaster, eGuildUserType::Manager}) {
        if (const int by_rank = Earlier(a.guild_user_type == rank, b.guild_user_type == rank)) return by_rank;
    }
    const auto online = [](const CS_Guild_User& member) {
        return HasAnyFlag(member.guild_user_flag, eGuildUserFlag::Online);
    };
    // By connection time, members who are online come before the rest in both directions, and a
    // tie in time goes to the larger donation, again in both directions.
    if (order == PAGE_Guild::eGUILD_USER_ORDER_BY::LastConnectTime) {
        if (const int by_online = Earlier(online(a), online(b))) return by_online;
        if (const int by_time = Order(a.last_login_time, b.last_login_time, descending)) return by_time;
        return Order(a.total_donation_point, b.total_donation_point, true);
    }
    // By donation, being online plays no part, and both keys follow the chosen direction.
    if (const int by_points = Order(a.total_donation_point, b.total_donation_point, descending)) return by_points;
    return Order(a.last_login_time, b.last_login_time, descending);
}

}  // namespace

// The header

void UIPageGuildInfo::Init(int emblem_depth) {
    // The emblem is made first because Setup is called on it below and again in Refresh; UnInit
    // releases it.
    mGuildEmblem = GuildScreens::MakeEmblem(m_GuildEmblemParent, emblem_depth);
    m_GuildName->SetText("");
    m_GuildMasterName->SetText("");
    mGuildEmblem->Setup("");
    m_GuildLevel->SetText("PAGE_Guild_GuildLevel", {0});
    m_GuildPoint->SetText("PAGE_Guild_GuildPoint", {0});
}

void UIPageGuildInfo::UnInit() {
    mGuildEmblem.Reset();
}

void UIPageGuildInfo::Refresh() {
    const auto& guild = Guild().GuildData();
    // Without guild data the header keeps what it last showed, or the blanks and zeros from Init.
    if (!guild) return;
    m_GuildName->SetText(PlayerText(guild->guild_name));
    m_GuildMasterName->SetText(PlayerText(guild->master_nickname));
    mGuildEmblem->Setup(guild->emblem);
    m_GuildLevel->SetText("PAGE_Guild_GuildLevel", {guild->guild_level});
    m_GuildPoint->SetText("PAGE_Guild_GuildPoint", {guild->guild_point});
}

// Hidden, the header also leaves the page's column, so that the tabs and the body below move up into its room.
void UIPageGuildInfo::SetShow(bool show) {
    m_GuildInfoWidget->SetAlpha(show ? 1 : 0);
    m_GuildInfoWidget->Object().SetActive(show);
}

void UIPageGuildInfo::SetCustomName(const std::string& name) {
    mCustomName = name;
    if (name.empty()) return Refresh();
    m_GuildName->SetText(PlayerText(name));
}

// The page

PAGE_Guild::CPageGuildMemory& PAGE_Guild::PageGuildMemory() {
    // Built on the first call with the struct's defaults and returned by reference, so what a tab
    // writes here is what later visits read.
    static CPageGuildMemory memory;
    return memory;
}

Records<CS_Guild_User> PAGE_Guild::GetSortedGuildUserList() {
    const CPageGuildMemory& memory = PageGuildMemory();
    Records<CS_Guild_User> members = Guild().GuildMemberList();
    members.Sort([&](const Shared<CS_Guild_User>& a, const Shared<CS_Guild_User>& b) {
        return CompareMembers(*a, *b, memory.CurrentGuildUserOderBy, memory.IsDescending) < 0;
    });
    const int own = members.FindIndex([](const Shared<CS_Guild_User>& member) {
        return member->account_idx == PlayerData::Instance().AccountPlayerIdx();
    });
    // The player's row moves after the sort, so the others keep their order: from index 3 it goes
    // to 0, and rows 0 to 2 shift down by one. At index 0 there is nothing to move. TakeAt runs
    // before Insert, being its argument, so the row is not listed twice.
    if (own > 0) members.Insert(0, members.TakeAt(own));
    return members;
}

Routine PAGE_Guild::PostInit() {
    m_TabManager->Init({});
    // Each tab_key is tested as a flag against the configured set. Without a configuration the
    // buttons stay as the template has them.
    if (const auto& config = Guild().GuildConfig()) {
        for (const UITabKeyPair& pair : m_TabList)
            pair.tab_button->Object().SetActive(HasAnyFlag(pair.tab_key, config->guild_ui_tabs));
    }
    LayoutBox::Flush();
    m_GuildInfo->Init(30);
    const Ref<PAGE_Guild> self(this);
    for (const Ref<UIPageGuildTabBody>& body : Bodies()) body->Init(self);
    co_return;
}

void PAGE_Guild::Begin() {
    PageBase::Begin();
    Tutorial::Current().CheckAllDialogue();
    // The tab is chosen in steps: a third parameter other than None wins over the remembered tab,
    // None falls back to the lobby, and a tab without a button falls back to the first in the
    // list. Opened with fewer than three parameters, the page returns to the remembered tab.
    eGuildUITab chosen = PageGuildMemory().LastTabType;
    if (mParams.Count() >= 3) {
        const auto asked = mParams[2].GetOr<eGuildUITab>(eGuildUITab::None);
        if (asked != eGuildUITab::None) chosen = asked;
    }
    if (chosen == eGuildUITab::None) chosen = eGuildUITab::Lobby;
    Ref<UITabButton> button = TabButtonOf(chosen);
    if (!button && !m_TabList.IsEmpty()) button = m_TabList.First().tab_button;
    m_TabManager->Begin(button);
    m_GuildInfo->Refresh();
    if (mParams.Count() >= 2) {
        // The first two parameters carry a result to report and the user type that goes with its
        // message; Success shows nothing.
        const auto result = mParams[0].GetOr<eGuildResult>(eGuildResult::Success);
        if (result != eGuildResult::Success) Guild().ShowError(result, mParams[1].GetOr<eGuildUserType>({}));
    }
}

List<Ref<UIPageGuildTabBody>> PAGE_Guild::Bodies() const {
    List<Ref<UIPageGuildTabBody>> bodies;
    for (const Ref<UIPageGuildTabBody>& body :
         {Ref<UIPageGuildTabBody>(m_GuildLobby), Ref<UIPageGuildTabBody>(m_GuildSkill), m_GuildEvent,
          Ref<UIPageGuildTabBody>(m_GuildBattle), Ref<UIPageGuildTabBody>(m_GuildAdministrator), m_GuildBoard,
          Ref<UIPageGuildTabBody>(m_GuildDonation)}) {
        // Dropping null bodies here lets the callers use each entry without a check of their own.
        if (body) bodies.Add(body);
    }
    return bodies;
}

Ref<UITabButton> PAGE_Guild::TabButtonOf(eGuildUITab tab) const {
    for (const UITabKeyPair& pair : m_TabList)
        if (pair.tab_key == tab) return pair.tab_button;
    return nullptr;
}

void PAGE_Guild::UnInit() {
    for (const Ref<UIPageGuildTabBody>& body : Bodies()) body->UnInit();
    m_GuildInfo->UnInit();
    m_TabManager->UnInit();
    PageBase::UnInit();
}

void PAGE_Guild::Refresh() {
    m_GuildInfo->Refresh();
    // The board refreshes only by itself.
    for (const Ref<UIPageGuildTabBody>& body : Bodies()) {
        // The return ends the loop at the first visible body, so at most one body is refreshed per
        // call.
        if (body != m_GuildBoard && body->IsShow()) return body->RefreshFromPage();
    }
}

void PAGE_Guild::GetForceGuildInfo() {
    C2G_GuildInfoGet request;
    request.force_get = true;
    Network::Instance().Ask(request, Bind(this, &PAGE_Guild::G2C_GuildInfoGetAckHandler));
}

void PAGE_Guild::G2C_GuildInfoGetAckHandler(const G2C_GuildInfoGetAck& packet) {
    if (packet.result == eGuildResult::Success) return Refresh();
    Guild().ShowError(packet.result);
    GotoMainPage();
}

void PAGE_Guild::GotoMainPage() {
    GameMain::Instance().LoadPage("PAGE_Main");
}

void PAGE_Guild::OnGuildWithDrawalClicked() {
    Sound(eSoundPreload::UI_Button_A);
    const auto& guild = Guild().GuildData();
    POPUP_GuildManagement::OpenPopupGuildWithdrawal(guild ? guild->guild_name : "", guild ? guild->emblem : "",
                                                    Bind(this, &PAGE_Guild::OnWithdrawConfirmed));
}

void PAGE_Guild::OnWithdrawConfirmed(int button) {
    if (button != kYes) return;
    Network::Instance().Ask(C2G_GuildWithdraw(), Bind(this, &PAGE_Guild::G2C_GuildWithdrawAckHandler));
}

void PAGE_Guild::G2C_GuildWithdrawAckHandler(const G2C_GuildWithdrawAck& packet) {
    // A player who is no longer a member leaves the page, a master stays on it, and the default
    // case fetches the guild anew, so that the reply to that fetch decides whether the page can
    // stay.
    switch (packet.result) {
        case eGuildResult::Success:
            // The guild is forgotten by now; the header still names it.
            AlarmManager::Instance().Show("PAGE_Guild_WithdrawalGuild", m_GuildInfo->m_GuildName->Text());
            return GotoMainPage();
        case eGuildResult::IsNotMember: Guild().ShowError(packet.result); return GotoMainPage();
        case eGuildResult::IsGuildMaster: Guild().ShowError(packet.result); return Refresh();
        default: return GetForceGuildInfo();
    }
}

void PAGE_Guild::OnGoRecommendGuildPageClicekd() {
    Sound(eSoundPreload::UI_Button_A);
    GameMain::Instance().LoadPage("PAGE_GuildWaiting");
}

void PAGE_Guild::OnGuildShopClicked() {
    Sound(eSoundPreload::UI_Button_B);
    GameMain::Instance().LoadPage("PAGE_Shop", {eITEM_SHOP_TYPE::GuildShop});
}

}  // namespace zqd
