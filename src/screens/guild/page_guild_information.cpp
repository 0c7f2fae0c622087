/*
 * Shows another guild from outside: its header, its members and introduction, its skills, and a
 * request to join. PostInit takes the guild and its members from the page parameters, shows blanks
 * for a missing guild, and hands the data to the two bodies, which size their lists in their own
 * Begin. Rows are filled through callbacks that read the lists held by the bodies. OnJoinClicked
 * sends the request after a confirmation, and the reply either leaves the player here or loads
 * another page.
 */
#include "screens/guild/page_guild_information.h"

#include <algorithm>

#include "base/guards.h"
#include "client/network.h"
#include "engine/scene/describe.h"
#include "engine/templates/layout_box.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_widget.h"
#include "net/packets/guild.h"
#include "player/player_guild_data.h"
#include "screens/guild/guild_screens.h"
#include "screens/guild/popup_guild_management.h"
#include "screens/guild/ui_page_guild_list_content.h"
#include "screens/guild/ui_page_guild_skill_list_content.h"
#include "shell/game_main.h"
#include "system/localize_text.h"
#include "ui/anim/sound_manager.h"
#include "ui/widgets/list_item.h"
#include "ui/widgets/list_rows.h"
#include "ui/widgets/ui_draggable_panel2.h"
#include "ui/widgets/ui_guild_emblem.h"

namespace zqd {

ZQD_DESCRIBE(UIPageGuildInformationLobby) {
    ZQD_FIELDS(m_Root, m_GuildMemberCount, m_GuildMemerScroll, m_GuildIntroduce);
}

ZQD_DESCRIBE(UIPageGuildInformationSkill) {
    ZQD_FIELDS(m_Root, m_SkillScroll, m_GuildSkillBuffGrid);
}

ZQD_DESCRIBE(PAGE_GuildInformation) {
    ZQD_FIELDS(m_TabButtonManager, m_TabSkillButton, m_LobbyBody, m_SkillBody, m_GuildEmblemParent, m_GuildName,
               m_GuildMasterName, m_GuildLevel);
    ZQD_OPTIONAL_FIELDS(m_CheckGuildButtons);
    ZQD_HANDLERS(OnJoinClicked);
}

namespace {

using Items = List<Shared<DP2ListItemBase>>;

PlayerGuildData& Guild() {
    return PlayerGuildData::Instance();
}

// The master, the sub-masters, the managers, then everyone else; the longest absent first within each.
int RankOrder(eGuildUserType type) {
    // Tested from the highest rank down, so a type carrying several flags takes the best one:
    // Master together with Manager gives 0.
    if (HasAnyFlag(type, eGuildUserType::Master)) return 0;
    if (HasAnyFlag(type, eGuildUserType::SubMaster)) return 1;
    if (HasAnyFlag(type, eGuildUserType::Manager)) return 2;
    return 3;
}

}  // namespace

// The members

void UIPageGuildInformationLobby::Init(const Shared<CS_GuildListData>& guild, const Records<CS_Guild_User>& members) {
    mGuildData = guild;
    // The callback reads mGuildUserList when rows are filled, so the list can be assigned after
    // this call. The number of rows is handed over in Begin.
    UIPageGuildListContent::InitList(*m_GuildMemerScroll, *this, {}, Bind(this, [this](const Items& items) {
        FillRows<UIPageGuildListContent>(items, mGuildUserList, [](UIPageGuildListContent& row, const auto& entry) {
            const CS_Guild_User& member = *entry;
            row.Setup(member.account_idx, member.key_card_idn, member.account_level, member.nickname,
                      member.guild_user_type, member.last_login_time, member.total_donation_point, true, false,
                      HasAnyFlag(member.guild_user_flag, eGuildUserFlag::Online), false);
        });
    }));
    mGuildUserList = members;
}

void UIPageGuildInformationLobby::UnInit() {
    m_GuildMemerScroll->ItemDestroy();
}

void UIPageGuildInformationLobby::Begin() {
    UITabButtonBodyBase::Begin();
    // Without a guild both figures are 0 and the introduction is empty. This line uses the guild's
    // own figures, while the scroll below takes the number of member records.
    m_GuildMemberCount->SetText("PAGE_GuildInformation_GuildMemberCount",
                                {mGuildData ? mGuildData->user_count : 0, mGuildData ? mGuildData->user_max_count : 0});
    m_GuildIntroduce->SetText(mGuildData ? PlayerText(mGuildData->introduction).ToString() : "");
    m_GuildMemerScroll->Refresh(mGuildUserList.Count());
}

void UIPageGuildInformationLobby::Show() {
    UITabButtonBodyBase::Show();
    m_Root->SetAlpha(1);
}

void UIPageGuildInformationLobby::Hide() {
    UITabButtonBodyBase::Hide();
    m_Root->SetAlpha(0);
}

// The skills

void UIPageGuildInformationSkill::Init(const Shared<CS_GuildListData>& guild) {
    // A null guild becomes level 0 with no skills, so the code below needs no further check for
    // it.
    mGuildLevel = guild ? guild->level : 0;
    mGuildSkillList = guild ? OrEmpty(guild->guild_skill_list) : Records<CS_Guild_Skill>();
}

void UIPageGuildInformationSkill::UnInit() {
    // The skill list is set up in Begin, unlike the member list, which is set up in Init, so there
    // is something to destroy here only after Begin has run.
    if (mIsBeginRun) m_SkillScroll->ItemDestroy();
}

void UIPageGuildInformationSkill::Begin() {
    UITabButtonBodyBase::Begin();
    InitRowListGivingOnly<UIPageGuildSkillListContent>(
        *m_SkillScroll, *this, 0,
        Bind(this,
             [this](const Items& items) {
                 const auto learned = ShareList(mGuildSkillList);
                 for (const auto& item : items) {
                     if (!item->NeedRefresh) continue;
                     // Rows count from 0 and levels from 1, so row 0 is set up for level 1.
                     item->ItemComponent<UIPageGuildSkillListContent>()->Setup(mGuildLevel, item->Index() + 1, learned);
                 }
             }),
        Bind(this, &UIPageGuildInformationSkill::OnSkillClickedCallback));
    const auto& config = Guild().GuildConfig();
    // One row for each level up to the configured maximum, whatever the guild has learned; no
    // configuration means no rows.
    const int rows = config ? config->max_level : 0;
    m_SkillScroll->Refresh(rows);
    // With 10 rows and a highest step of 4, index 4 is the row of level 5; at step 10, min(10, 9)
    // stays on the last row. The check on rows matters because 0 rows would give the index -1.
    if (!mGuildSkillList.IsEmpty() && rows > 0) {
        int highest = 0;
        for (const auto& skill : mGuildSkillList) highest = std::max(highest, skill->skill_step);
        // The next step's row; at the last step, the last row.
        m_SkillScroll->UpdateHeadIndexMoveOnCenter(std::min(highest, rows - 1), true);
    }
    // Cleared first so that running Begin again would not list the labels twice; children without
    // a LocalizeText are passed over.
    mGuildBuffLabelList.Clear();
    for (const Ref<SceneObject>& child : m_GuildSkillBuffGrid->Children()) {
        if (const auto label = child->GetComponent<LocalizeText>()) mGuildBuffLabelList.Add(label);
    }
    GuildScreens::ShowSkillBuffs(mGuildBuffLabelList, mGuildSkillList);
    LayoutBox::Flush();
}

void UIPageGuildInformationSkill::Show() {
    UITabButtonBodyBase::Show();
    m_Root->SetAlpha(1);
}

void UIPageGuildInformationSkill::Hide() {
    UITabButtonBodyBase::Hide();
    m_Root->SetAlpha(0);
}

void UIPageGuildInformationSkill::OnSkillClickedCallback(Ref<UIWidget> clicked, eGuildSkillGroupType group, int level) {
    // A click brings only the group and the level, so the skill information supplies the skill_idn
    // by which the guild's own skill is found. The tooltip opens only for the step the guild is
    // at: with step 3, a click on level 2 or 4 shows nothing.
    const auto info = Guild().GuildSkillInfoList().Find([&](const auto& each) { return each->group_type == group; });
    const auto skill =
        info ? mGuildSkillList.Find([&](const auto& each) { return each->skill_idn == info->skill_idn; }) : nullptr;
    if (skill && skill->skill_step == level) GuildScreens::ShowSkillTooltip(clicked, group, skill->skill_value);
}

// The page

Routine PAGE_GuildInformation::PostInit() {
    // A missing parameter or one of another type becomes a null guild, which the code below and
    // both bodies handle.
    mGuildData = mParams.AtOr(0).TryGet<Shared<CS_GuildListData>>().value_or(nullptr);
    Records<CS_Guild_User> members;
    // The first check is for a parameter of the right type, the second for a null list inside it.
    if (const auto given = mParams.AtOr(1).TryGet<SharedRecords<CS_Guild_User>>(); given && *given) {
        members = **given;
        members.Sort([](const Shared<CS_Guild_User>& a, const Shared<CS_Guild_User>& b) {
            const int rank_a = RankOrder(a->guild_user_type);
            const int rank_b = RankOrder(b->guild_user_type);
            if (rank_a != rank_b) return rank_a < rank_b;
            return a->last_login_time < b->last_login_time;
        });
    }
    mGuildEmblem = GuildScreens::MakeEmblem(m_GuildEmblemParent, 30);
    if (mGuildData) {
        mGuildEmblem->Setup(mGuildData->emblem);
        m_GuildName->SetText(PlayerText(mGuildData->name));
        m_GuildMasterName->SetText(PlayerText(mGuildData->master_name));
        m_GuildLevel->SetText("PAGE_GuildInformation_GuildLevel", {mGuildData->level});
    } else {
        mGuildEmblem->Setup(0, 0, 0, 0, 0);
        m_GuildName->SetText("");
        m_GuildMasterName->SetText("");
        m_GuildLevel->SetText("");
    }
    if (Guild().CheckedGuildIdx() > 0) {
        for (const Ref<UIWidget>& widget : m_CheckGuildButtons) widget->SetAlpha(0);
    }
    m_TabButtonManager->Init({});
    m_LobbyBody->Init(mGuildData, members);
    m_SkillBody->Init(mGuildData);
    // The skill body is initialised in either case; only its tab button is made transparent when
    // there is no guild or its skills are not open.
    if (!mGuildData || !mGuildData->open_skill_info) m_TabSkillButton->SetAlpha(0);
    co_return;
}

void PAGE_GuildInformation::Begin() {
    PageBase::Begin();
    m_TabButtonManager->Begin(nullptr);
}

void PAGE_GuildInformation::UnInit() {
    mGuildEmblem.Reset();
    m_LobbyBody->UnInit();
    m_SkillBody->UnInit();
    m_TabButtonManager->UnInit();
    PageBase::UnInit();
}

void PAGE_GuildInformation::OnJoinClicked() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
    if (!mGuildData) return;
    // A request already pending is answered here, before the popup opens and without asking the
    // server.
    if (Guild().IsExistJoinRequestGuild(mGuildData->guild_idx))
        return Guild().ShowError(eGuildResult::AlreadyJoinRequest);
    // Captured by value, so the request names the guild that was shown when the popup opened.
    const int64_t guild_idx = mGuildData->guild_idx;
    POPUP_GuildManagement::OpenPopupJoin(
        mGuildData->name, mGuildData->emblem, Bind(this, [this, guild_idx](int button) {
            if (button != kYes) return;
            C2G_GuildJoinRequest request;
            request.guild_idx = guild_idx;
            Network::Instance().Ask(request, Bind(this, &PAGE_GuildInformation::G2C_GuildJoinRequestAckHandler));
        }));
}

// The reply's own handler has shown the toast of a refusal already; the page stays.
void PAGE_GuildInformation::G2C_GuildJoinRequestAckHandler(const G2C_GuildJoinRequestAck& packet) {
    // AlreadyJoined and Invalid hand over to LoadGuildPage with the result, other refusals end
    // here, and only Success goes on to the join type below.
    switch (packet.result) {
        case eGuildResult::AlreadyJoined:
        case eGuildResult::Invalid: return Guild().LoadGuildPage(packet.result, {}, eGuildUITab::None);
        case eGuildResult::Success: break;
        default: return;
    }
    if (packet.join_type == eGuildJoinType::AcceptJoin) return GameMain::Instance().LoadPage("PAGE_GuildWaiting");
    if (packet.join_type == eGuildJoinType::FreeJoin)
        Guild().LoadGuildPage(eGuildResult::Success, {}, eGuildUITab::None);
}

}  // namespace zqd
