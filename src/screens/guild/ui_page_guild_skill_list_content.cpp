/*
 * Fills one row of the skill grid: the step's label and up to four icons, each showing whether the
 * guild has that step, whether it is locked and how it links to the next. Setup first puts an icon
 * in its plain locked state, and _SetupIcon then turns on what the learned skills and the guild's
 * level allow. Taps go back to the page through the callback given in Init.
 */
#include "screens/guild/ui_page_guild_skill_list_content.h"

#include "base/format.h"
#include "engine/scene/describe.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_sprite.h"
#include "net/packets/guild.h"
#include "player/player_guild_data.h"
#include "ui/anim/sound_manager.h"
#include "ui/widgets/ui_icon.h"

namespace zqd {

ZQD_DESCRIBE(UIPageGuildSkillListContentSkill) {
    ZQD_FIELDS(m_BackGround, m_NextSkillLink, m_NextSkillLinkActive, m_SkillIcon, m_SkillLevel, m_Lock, m_SkillActive);
    ZQD_HANDLERS(OnClick);
}

ZQD_DESCRIBE(UIPageGuildSkillListContent) {
    ZQD_FIELDS(m_SkillLevel, m_Skills);
}

namespace {

// Matched by position with m_Skills, so this order must be the order of the icons in the scene.
constexpr eGuildSkillGroupType kGroups[] = {eGuildSkillGroupType::GetExp, eGuildSkillGroupType::GetGold,
                                            eGuildSkillGroupType::EquipRate, eGuildSkillGroupType::CPRate};

void Show(const Ref<UISprite>& sprite, bool on) {
    sprite->SetAlpha(on ? 1 : 0);
}

}  // namespace

// An icon

void UIPageGuildSkillListContentSkill::Setup(eGuildSkillGroupType group, int level) {
    // Every mark is reset because a row can be filled again for another step; _SetupIcon relies on
    // this and mostly sets what differs.
    mGuildSkillType = group;
    mGuildskillLevel = level;
    m_SkillIcon->SetupGuildSkill(group, false);
    m_SkillLevel->SetupGuildSkillLevel(level, false);
    SetSkillActive(false);
    SetLock(true);
    SetNextLink(false);
    SetNextLinkActive(false);
}

void UIPageGuildSkillListContentSkill::SetSkillActive(bool on) {
    const Color color = on ? Color(1, 1, 1, 1) : Color(0.5f, 0.5f, 0.5f, 1);
    m_SkillIcon->IconSprite()->SetColor(color);
    m_SkillLevel->IconSprite()->SetColor(color);
    m_BackGround->SetColor(color);
    Show(m_SkillActive, on);
}

void UIPageGuildSkillListContentSkill::SetNextLink(bool on) {
    Show(m_NextSkillLink, on);
}

void UIPageGuildSkillListContentSkill::SetNextLinkActive(bool on) {
    Show(m_NextSkillLinkActive, on);
}

void UIPageGuildSkillListContentSkill::SetLock(bool on) {
    mIsSkillLock = on;
    Show(m_Lock, on);
}

// A locked icon passes its tap on too; what the tap may do is decided by the callback.
void UIPageGuildSkillListContentSkill::OnClick() {
    if (!mSkillClickedCallback) return;
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
    mSkillClickedCallback(m_BackGround, mGuildSkillType, mGuildskillLevel);
}

// A row

void UIPageGuildSkillListContent::Init(const UIPageGuildSkillListContentSkill::OnSkillClickedCallback& clicked) {
    for (const auto& icon : m_Skills) icon->Init(clicked);
}

void UIPageGuildSkillListContent::Setup(int guild_level, int skill_level,
                                        const SharedRecords<CS_Guild_Skill>& learned) {
    m_SkillLevel->SetText(Format("Lv.{0}", skill_level));
    // Bounded by both lists, so a row with fewer icons, or more than four, stays within range.
    for (int i = 0; i < m_Skills.Count() && i < 4; ++i)
        _SetupIcon(*m_Skills[i], kGroups[i], skill_level, guild_level, learned);
}

void UIPageGuildSkillListContent::_SetupIcon(UIPageGuildSkillListContentSkill& icon, eGuildSkillGroupType group,
                                             int level, int guild_level, const SharedRecords<CS_Guild_Skill>& learned) {
    icon.Setup(group, level);
    const PlayerGuildData& guild = PlayerGuildData::Instance();
    const int max_level = guild.GuildConfig() ? guild.GuildConfig()->max_level : 0;
    const auto info = guild.GuildSkillInfoList().Find([&](const auto& each) { return each->group_type == group; });
    // Learned records carry a skill number and not a group, so the group is first looked up in the
    // skill information. If either lookup fails, the skill counts as not learned.
    const auto skill =
        info && learned ? learned->Find([&](const auto& each) { return each->skill_idn == info->skill_idn; }) : nullptr;
    if (skill) {
        const int step = skill->skill_step;
        icon.SetSkillActive(step >= level);
        // The highest level has nothing after it and gets no link. With step 3 learned, the link
        // from Lv.2 is lit and the one from Lv.3 is shown unlit.
        if (level + 1 <= max_level) {
            icon.SetNextLink(true);
            icon.SetNextLinkActive(step >= level + 1);
        }
        // With step 3 learned, Lv.4 is unlocked and Lv.5 stays locked. A level above the guild's
        // own keeps the lock from Setup.
        if (level <= guild_level) icon.SetLock(step + 1 < level);
        return;
    }
    // For a skill not yet learned, just the first step is unlocked, whatever the guild's level.
    if (level == 1) {
        icon.SetNextLink(true);
        icon.SetLock(false);
    } else if (level < max_level) {
        icon.SetNextLink(true);
    }
}

}  // namespace zqd
