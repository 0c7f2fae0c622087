#pragma once

#include <cstdint>

#include "base/delegate.h"
#include "engine/scene/component.h"
#include "net/packets/fwd.h"
#include "net/packets/guild_enums.h"
#include "player/record_lists.h"
#include "ui/framework/pooled_ui.h"

namespace zqd {

class UIDisable;
class UIGrid;
class UIIcon;
class UILabel;
class UISprite;
class UIWidget;
class UI_GuildEmblem;

// One of a guild's four skills in a row of the waiting page: grey while the guild has not learned it. A tap tells
// what it does.
class UIPageGuildWaitingSkill : public Component {
    ZQD_COMPONENT(UIPageGuildWaitingSkill, Component);

public:
    void Setup(eGuildSkillGroupType group, const SharedRecords<CS_Guild_Skill>& guild_skills);
    void SetSkillActive(bool on);
    void OnGuildBuffClicked();

    int Level() const { return mGuildskillLevel; }

    Ref<UISprite> m_BackGround;
    Ref<UIIcon> m_SkillIcon;
    Ref<UIIcon> m_SkillLevel;

private:
    eGuildSkillGroupType mGuildSkillType = eGuildSkillGroupType::None;
    int mGuildskillLevel = 0;
    int mGuildSkillValue = 0;
};

// A guild in a list of the waiting page: its emblem, name, master, introduction, state and skills, with a left button
// (join, or cancel the request) and a right one (its information).
class UIPageGuildWaitingContent : public Component {
    ZQD_COMPONENT(UIPageGuildWaitingContent, Component);

public:
    using GuildCallback = Delegate<void(int64_t)>;

    void Init(GuildCallback left, GuildCallback right);
    void UnInit();
    void Setup(const CS_GuildListData& guild, bool left_enabled);
    virtual void UpdateGuildCurrentState(const CS_GuildListData& guild);
    void OnLeftButtonClicked();
    void OnRightButtonClicked();

    Ref<SceneObject> m_GuildEmblemParent;
    Ref<UILabel> m_GuildName;
    Ref<UILabel> m_GuildMasterName;
    Ref<UILabel> m_Introduce;
    Ref<UILabel> m_GuildCurrentState;
    Ref<UILabel> m_GuildMemberCount;
    Ref<UIDisable> m_LeftButtonDisable;
    Ref<UIWidget> m_OpenSkillRoot;
    Ref<SceneObject> m_SkillGrid;
    Ref<UIWidget> m_CloseSkillRoot;

protected:
    PooledUI<UI_GuildEmblem> mGuildEmblem;
    List<Ref<UIPageGuildWaitingSkill>> mGuildSkillList;
    GuildCallback mOnLeftButtonClickedCallback;
    GuildCallback mOnRightButtonClickedCallback;
    int64_t mGuildIDX = 0;
};

// A row of the player's own join requests: its state is the member count.
class UIPageGuildWaitingJoinRequestListContent : public UIPageGuildWaitingContent {
    ZQD_COMPONENT(UIPageGuildWaitingJoinRequestListContent, UIPageGuildWaitingContent);

public:
    void UpdateGuildCurrentState(const CS_GuildListData& guild) override;
};

}  // namespace zqd
