#pragma once

#include "base/delegate.h"
#include "engine/scene/component.h"
#include "net/packets/fwd.h"
#include "net/packets/guild_enums.h"
#include "player/record_lists.h"

namespace zqd {

class UIIcon;
class UILabel;
class UISprite;
class UIWidget;

// One skill of the grid at one step: learned or not, locked or not, and linked to its next step.
class UIPageGuildSkillListContentSkill : public Component {
    ZQD_COMPONENT(UIPageGuildSkillListContentSkill, Component);

public:
    using OnSkillClickedCallback = Delegate<void(Ref<UIWidget>, eGuildSkillGroupType, int)>;

    void Init(OnSkillClickedCallback clicked) { mSkillClickedCallback = std::move(clicked); }
    void Setup(eGuildSkillGroupType group, int level);
    void SetSkillActive(bool on);
    void SetNextLink(bool on);
    void SetNextLinkActive(bool on);
    void SetLock(bool on);
    void OnClick();

    Ref<UISprite> m_BackGround;
    Ref<UISprite> m_NextSkillLink;
    Ref<UISprite> m_NextSkillLinkActive;
    Ref<UIIcon> m_SkillIcon;
    Ref<UIIcon> m_SkillLevel;
    Ref<UISprite> m_Lock;
    Ref<UISprite> m_SkillActive;

private:
    eGuildSkillGroupType mGuildSkillType = eGuildSkillGroupType::None;
    int mGuildskillLevel = 0;
    OnSkillClickedCallback mSkillClickedCallback;
    bool mIsSkillLock = false;
};

// A row of the skill grid: one step level, with an icon for each of the four skills.
class UIPageGuildSkillListContent : public Component {
    ZQD_COMPONENT(UIPageGuildSkillListContent, Component);

public:
    void Init(const UIPageGuildSkillListContentSkill::OnSkillClickedCallback& clicked);
    // The guild's level and learned skills are the caller's; the steps and the highest level are the player's.
    void Setup(int guild_level, int skill_level, const SharedRecords<CS_Guild_Skill>& learned);
    static void _SetupIcon(UIPageGuildSkillListContentSkill& icon, eGuildSkillGroupType group, int level,
                           int guild_level, const SharedRecords<CS_Guild_Skill>& learned);

    Ref<UILabel> m_SkillLevel;
    List<Ref<UIPageGuildSkillListContentSkill>> m_Skills;
};

}  // namespace zqd
