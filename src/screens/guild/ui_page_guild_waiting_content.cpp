/*
 * Shows one guild of the waiting page's lists, with its texts, emblem, state and skill icons, and
 * reports taps on its two buttons by guild number. A row must go through Init, which makes the
 * emblem and gathers the skill icons, before Setup fills it; Setup may then run again for another
 * guild until UnInit lets those go. The skill icons look up their own step and value from the
 * guild's list and keep them for the tooltip. Rows of join requests differ just in how they write
 * the state.
 */
#include "screens/guild/ui_page_guild_waiting_content.h"

#include "base/guards.h"
#include "engine/scene/describe.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_sprite.h"
#include "net/packets/guild.h"
#include "player/player_game_buff_data.h"
#include "player/player_guild_data.h"
#include "screens/guild/guild_screens.h"
#include "system/global_data.h"
#include "tables/info_static.h"
#include "ui/anim/sound_manager.h"
#include "ui/tooltips/tooltip_dynamic_text_property.h"
#include "ui/tooltips/tooltip_manager.h"
#include "ui/ui_color.h"
#include "ui/widgets/ui_disable.h"
#include "ui/widgets/ui_guild_emblem.h"
#include "ui/widgets/ui_icon.h"

namespace zqd {

ZQD_DESCRIBE(UIPageGuildWaitingSkill) {
    ZQD_FIELDS(m_BackGround, m_SkillIcon, m_SkillLevel);
    ZQD_HANDLERS(OnGuildBuffClicked);
}

ZQD_DESCRIBE(UIPageGuildWaitingContent) {
    ZQD_FIELDS(m_GuildEmblemParent, m_GuildName, m_GuildMasterName, m_Introduce, m_GuildCurrentState, m_OpenSkillRoot,
               m_SkillGrid, m_CloseSkillRoot);
    ZQD_OPTIONAL_FIELDS(m_GuildMemberCount, m_LeftButtonDisable);
    ZQD_HANDLERS(OnLeftButtonClicked, OnRightButtonClicked);
}

ZQD_DESCRIBE(UIPageGuildWaitingJoinRequestListContent) {}

// A skill

void UIPageGuildWaitingSkill::Setup(eGuildSkillGroupType group, const SharedRecords<CS_Guild_Skill>& guild_skills) {
    // Cleared first, so an icon used again for another guild does not keep the last one's value.
    mGuildSkillValue = 0;
    int level = 0;
    bool on = false;
    const auto& infos = PlayerGuildData::Instance().GuildSkillInfoList();
    // A guild without a skill list gets grey icons at level 0.
    if (guild_skills) {
        // The group leads to a skill number through the player's own skill information, and that
        // number finds the guild's record. Until that information is loaded, every skill therefore
        // looks unlearned.
        const auto info = infos.Find([&](const auto& each) { return each->group_type == group; });
        const auto skill =
            info ? guild_skills->Find([&](const auto& each) { return each->skill_idn == info->skill_idn; }) : nullptr;
        if (skill) {
            level = skill->skill_step;
            mGuildSkillValue = skill->skill_value;
            on = true;
        }
    }
    mGuildSkillType = group;
    mGuildskillLevel = level;
    m_SkillIcon->SetupGuildSkill(group, true);
    m_SkillLevel->SetupGuildSkillLevel(level, true);
    SetSkillActive(on);
}

void UIPageGuildWaitingSkill::SetSkillActive(bool on) {
    const Color color = on ? Color(1, 1, 1, 1) : Color(0.5f, 0.5f, 0.5f, 1);
    m_SkillIcon->IconSprite()->SetColor(color);
    m_SkillLevel->IconSprite()->SetColor(color);
    m_BackGround->SetColor(color);
}

void UIPageGuildWaitingSkill::OnGuildBuffClicked() {
    // The group is None until Setup has run, so an icon not yet filled ignores taps.
    if (mGuildSkillType == eGuildSkillGroupType::None) return;
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_ToolTip);
    // For a skill the guild has not learned, the text is built with a value of 0.
    const std::string text =
        PlayerGameBuffData::GuildBuffTooltip(InfoStatic::GetGuildSkillGameBuffType(mGuildSkillType), mGuildSkillValue);
    const auto property = TooltipProperty::POP<TooltipDynamicTextProperty>();
    property->Setup(m_BackGround, {UIColor::GetColorizePreSetString(text, "GuildName")});
    TooltipManager::Instance().Open(property);
}

// A guild

void UIPageGuildWaitingContent::Init(GuildCallback left, GuildCallback right) {
    mOnLeftButtonClickedCallback = std::move(left);
    mOnRightButtonClickedCallback = std::move(right);
    mGuildEmblem = GuildScreens::MakeEmblem(m_GuildEmblemParent, 30, 50);
    // Emptied so that another Init does not add the same icons twice.
    mGuildSkillList.Clear();
    for (const Ref<SceneObject>& child : m_SkillGrid->Children()) {
        if (const auto skill = child->GetComponent<UIPageGuildWaitingSkill>()) mGuildSkillList.Add(skill);
    }
}

void UIPageGuildWaitingContent::UnInit() {
    // Setup uses the emblem without a test, so the row needs a new Init after this.
    mGuildEmblem.Reset();
    mGuildSkillList.Clear();
}

void UIPageGuildWaitingContent::Setup(const CS_GuildListData& guild, bool left_enabled) {
    static const eGuildSkillGroupType kGroups[] = {eGuildSkillGroupType::GetExp, eGuildSkillGroupType::GetGold,
                                                   eGuildSkillGroupType::EquipRate, eGuildSkillGroupType::CPRate};
    // Both buttons send this number, so it has to change together with what the row shows.
    mGuildIDX = guild.guild_idx;
    m_GuildName->SetText(PlayerText(guild.name));
    mGuildEmblem->Setup(guild.emblem);
    m_GuildMasterName->SetText(PlayerText(guild.master_name));
    m_Introduce->SetText(PlayerText(guild.introduction));
    // Virtual, so a join request row writes its own state from within this shared Setup.
    UpdateGuildCurrentState(guild);
    GuildScreens::SetAlpha(m_OpenSkillRoot, guild.open_skill_info);
    GuildScreens::SetAlpha(m_CloseSkillRoot, !guild.open_skill_info);
    // When the skills are closed the icons keep their last contents, hidden by the alpha of their
    // root.
    if (guild.open_skill_info) {
        for (int i = 0; i < mGuildSkillList.Count() && i < 4; ++i)
            mGuildSkillList[i]->Setup(kGroups[i], guild.guild_skill_list);
    }
    // An optional field: rows without this widget simply do not show the disabled state.
    if (m_LeftButtonDisable) m_LeftButtonDisable->SetDisable(!left_enabled);
}

void UIPageGuildWaitingContent::UpdateGuildCurrentState(const CS_GuildListData& guild) {
    // The join type is part of the text key, so each type that can appear needs a text of its own.
    m_GuildCurrentState->SetText(
        GlobalData::GetLocalizeText(Format("PAGE_GuildWaiting_JoinType_{0}", guild.join_type)));
    if (m_GuildMemberCount) {
        m_GuildMemberCount->SetText(
            GlobalData::GetLocalizeText("PAGE_GuildWaiting_GuildMember", guild.user_count, guild.user_max_count));
    }
}

void UIPageGuildWaitingContent::OnLeftButtonClicked() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
    // The number is passed and not the record, so the receiver has to find the guild in its own
    // list.
    if (mOnLeftButtonClickedCallback) mOnLeftButtonClickedCallback(mGuildIDX);
}

void UIPageGuildWaitingContent::OnRightButtonClicked() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
    if (mOnRightButtonClickedCallback) mOnRightButtonClickedCallback(mGuildIDX);
}

// Replaces the base version without calling it, so the count goes into the state label and the
// join type is not shown.
void UIPageGuildWaitingJoinRequestListContent::UpdateGuildCurrentState(const CS_GuildListData& guild) {
    m_GuildCurrentState->SetText(
        GlobalData::GetLocalizeText("PAGE_GuildWaiting_GuildMember", guild.user_count, guild.user_max_count));
}

}  // namespace zqd
