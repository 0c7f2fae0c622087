/*
 * Draws the guild's skill steps as a scrolling grid with one row per step level, and sends the
 * requests that open or close the skills to outsiders. Showing the tab asks the server for skill
 * information; a successful reply sets the row count and then refreshes the check mark, the rows
 * and the buff labels. The records are read from PlayerGuildData at each use, so the page keeps
 * little beyond the row count, the labels, the time of the last toggle and a pending scroll. Begin
 * must run before a refresh, because it prepares the rows and gathers the labels.
 */
#include "screens/guild/ui_page_guild_skill.h"

#include <algorithm>

#include "base/format.h"
#include "client/network.h"
#include "engine/scene/describe.h"
#include "engine/templates/layout_box.h"
#include "engine/toolkit/ui_sprite.h"
#include "engine/toolkit/ui_widget.h"
#include "net/packets/guild.h"
#include "player/player_game_buff_data.h"
#include "player/player_guild_data.h"
#include "screens/guild/guild_screens.h"
#include "screens/guild/popup_guild_skill.h"
#include "screens/guild/ui_page_guild_skill_list_content.h"
#include "system/halv_time.h"
#include "system/localize_text.h"
#include "tables/info_static.h"
#include "ui/alarm_manager.h"
#include "ui/anim/sound_manager.h"
#include "ui/tooltips/tooltip_dynamic_text_property.h"
#include "ui/tooltips/tooltip_manager.h"
#include "ui/ui_color.h"
#include "ui/widgets/list_item.h"
#include "ui/widgets/list_rows.h"
#include "ui/widgets/ui_disable.h"
#include "ui/widgets/ui_draggable_panel2.h"

namespace zqd {

ZQD_DESCRIBE(UIPageGuildSkill) {
    ZQD_FIELDS(m_Root, m_OpenSkillInfoDisable, m_OpenSkillInfoCheck, m_SkillScroll, m_GuildSkillBuffGrid);
    ZQD_HANDLERS(OnOpenSkillInfoClicked, OnHelpTooltipClicked);
}

namespace {

PlayerGuildData& Guild() {
    return PlayerGuildData::Instance();
}

// Zero while there is no guild data, which also stops a purchase, since the lowest step on sale is
// 1.
int GuildLevel() {
    const auto& guild = Guild().GuildData();
    return guild ? guild->guild_level : 0;
}

SharedRecords<CS_Guild_Skill> LearnedSkills() {
    return ShareList(Guild().GuildSkillList());
}

}  // namespace

void UIPageGuildSkill::Init(const Ref<PAGE_Guild>& page) {
    UIPageGuildTabBody::Init(page);
    // With a count of zero a refresh that comes before the first reply draws no rows.
    mMaxSkillLevel = 0;
}

void UIPageGuildSkill::UnInit() {
    // The rows are prepared in Begin, so a page that never got that far has none to destroy.
    if (mIsBeginRun) m_SkillScroll->ItemDestroy();
}

void UIPageGuildSkill::Begin() {
    UIPageGuildTabBody::Begin();
    InitRowListGivingOnly<UIPageGuildSkillListContent>(
        *m_SkillScroll, *this, 0,
        Bind(this,
             [](const Items& items) {
                 const auto learned = LearnedSkills();
                 for (const auto& item : items) {
                     // Rows without the flag keep what they already show.
                     if (!item->NeedRefresh) continue;
                     // Row indexes start at 0 and steps at 1, so index 0 becomes Lv.1.
                     item->ItemComponent<UIPageGuildSkillListContent>()->Setup(GuildLevel(), item->Index() + 1,
                                                                               learned);
                 }
             }),
        Bind(this, &UIPageGuildSkill::OnGuildSkillActive));
    // Emptied first so that another Begin does not list the same labels twice.
    mGuildBuffLabelList.Clear();
    for (const Ref<SceneObject>& child : m_GuildSkillBuffGrid->Children()) {
        if (const auto label = child->GetComponent<LocalizeText>()) mGuildBuffLabelList.Add(label);
    }
    // Arms one scroll to the next step, used up by the first successful reply.
    mFocusMaxSkill = true;
}

void UIPageGuildSkill::Show() {
    ShowTab(m_Root, eGuildUITab::Skill, true);
    GetSkillInfo();
}

void UIPageGuildSkill::Hide() {
    HideTab(m_Root);
}

void UIPageGuildSkill::GetSkillInfo() {
    Network::Instance().Ask(C2G_GuildSkillInfoGet(), Bind(this, &UIPageGuildSkill::G2C_GuildSkillInfoGetAckHandler));
}

void UIPageGuildSkill::G2C_GuildSkillInfoGetAckHandler(const G2C_GuildSkillInfoGetAck& packet) {
    // A failure leaves the row count and the pending scroll alone, so the next successful reply
    // still scrolls.
    if (packet.result != eGuildResult::Success) {
        return ShowFailure(packet.result);
    }
    // The highest step of any skill gives the row count: skills ending at steps 10, 8 and 5 need
    // 10 rows. Starting again from zero lets the count shrink as well as grow.
    mMaxSkillLevel = 0;
    for (const auto& info : Guild().GuildSkillInfoList()) {
        for (const auto& step : info->step_list) mMaxSkillLevel = std::max(mMaxSkillLevel, step->skill_step);
    }
    Refresh(mFocusMaxSkill);
    mFocusMaxSkill = false;
}

void UIPageGuildSkill::Refresh(bool focus_max_skill) {
    UpdateOpenSkillInfo();
    m_SkillScroll->Refresh(mMaxSkillLevel);
    const auto& learned = Guild().GuildSkillList();
    // Without rows the index below would be -1, so the scroll is skipped.
    if (focus_max_skill && !learned.IsEmpty() && mMaxSkillLevel > 0) {
        // Since indexes start at 0, the highest learned step is itself the index of the row after
        // it: step 3 of 10 gives index 3, which is Lv.4, and step 10 is held to index 9.
        int highest = 0;
        for (const auto& skill : learned) highest = std::max(highest, skill->skill_step);
        // The next step's row; at the last step, the last row.
        m_SkillScroll->UpdateHeadIndexMoveOnCenter(std::min(highest, mMaxSkillLevel - 1), true);
    }
    GuildScreens::ShowSkillBuffs(mGuildBuffLabelList, learned);
    LayoutBox::Flush();
}

void UIPageGuildSkill::UpdateOpenSkillInfo() {
    m_OpenSkillInfoDisable->SetDisable(!Guild().CheckAuthority(eGuildAuthority::OpenSkillInfo));
    const auto& guild = Guild().GuildData();
    m_OpenSkillInfoCheck->SetAlpha(guild && guild->open_skill_info ? 1 : 0);
}

void UIPageGuildSkill::OnOpenSkillInfoClicked() {
    // Tested here as well as in the button's look, so a tap that still arrives sends nothing.
    if (!Guild().CheckAuthority(eGuildAuthority::OpenSkillInfo)) return;
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
    const auto& config = Guild().GuildConfig();
    const int delay = config ? config->open_skill_info_input_delay_seconds : 0;
    // With a delay of 5 seconds, a toggle sent at 12:00:00 blocks taps up to and including
    // 12:00:05. A refused tap does not move the stored time, so tapping on does not lengthen the
    // wait.
    if (mLastSendOpenSkillInfoTime + TimeSpan::FromSeconds(delay) >= HalvTime::REAL_TIME())
        return AlarmManager::Instance().Show("PAGE_Guild_ErrRequestTooFast");
    // Stored on sending, so a toggle the server refuses starts the delay too.
    mLastSendOpenSkillInfoTime = HalvTime::REAL_TIME();
    const auto& guild = Guild().GuildData();
    C2G_GuildOpenSkillInfoChange request;
    request.open_skill_info = !(guild && guild->open_skill_info);
    Network::Instance().Ask(request, Bind(this, &UIPageGuildSkill::G2C_GuildOpenSkillInfoChangeAckHandler));
}

void UIPageGuildSkill::G2C_GuildOpenSkillInfoChangeAckHandler(const G2C_GuildOpenSkillInfoChangeAck& packet) {
    // The check mark is drawn from the player's guild data and not from the packet, so that data
    // must already hold the new state here.
    if (packet.result == eGuildResult::Success) return UpdateOpenSkillInfo();
    ShowFailure(packet.result);
}

void UIPageGuildSkill::OnGuildSkillActive(Ref<UIWidget> clicked, eGuildSkillGroupType group, int level) {
    const auto& infos = Guild().GuildSkillInfoList();
    const auto info = infos.Find([&](const auto& each) { return each->group_type == group; });
    const auto learned =
        info ? Guild().GuildSkillList().Find([&](const auto& each) { return each->skill_idn == info->skill_idn; })
             : nullptr;
    // Comes before the authority test, so members who may not buy can still read the tooltip.
    if (learned && learned->skill_step == level) {
        return GuildScreens::ShowSkillTooltip(clicked, group, learned->skill_value);
    }
    if (!Guild().CheckAuthority(eGuildAuthority::SkillUP) || !info) return;
    const int next = learned ? learned->skill_step + 1 : 1;
    // The guild's level caps the step: a level 3 guild cannot open the popup for step 4.
    if (next != level || GuildLevel() < next) return;
    const auto step = info->step_list.Find([&](const auto& each) { return each->skill_step == next; });
    // A skill at its last step has no next record, so nothing opens.
    if (!step) return;
    POPUP_GuildSkill::OpenPopup(group, info->skill_idn, step->skill_step, step->skill_value, step->req_guild_point,
                                Bind(this, &UIPageGuildSkill::OnSkillPopupClosed));
}

void UIPageGuildSkill::OnSkillPopupClosed(int button, const ValueList& params) {
    if (button == kYes) return mPAGE_Guild->Refresh();
    if (button != 2) return;
    // Button 2 brings the server's result as the first parameter; without a readable one the page
    // calls for the guild's information again.
    const auto result = params.AtOr(0).TryGet<eGuildResult>();
    if (!result) return mPAGE_Guild->GetForceGuildInfo();
    Guild().ShowError(*result);
    switch (*result) {
        case eGuildResult::NotEnoughPoint:
        case eGuildResult::NotAuthorize:
        case eGuildResult::AlreadyGuildSkillUp: return mPAGE_Guild->Refresh();
        case eGuildResult::IsNotMember: return mPAGE_Guild->GotoMainPage();
        default: return mPAGE_Guild->GetForceGuildInfo();
    }
}

void UIPageGuildSkill::OnHelpTooltipClicked() {
    const auto& config = Guild().GuildConfig();
    GuildScreens::ShowHelpTooltip("PAGE_Guild_HelpTooltip2", {config ? config->max_level : 0});
}

}  // namespace zqd
