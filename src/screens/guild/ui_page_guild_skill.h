#pragma once

#include "base/date_time.h"
#include "base/value.h"
#include "net/packets/fwd.h"
#include "net/packets/guild_enums.h"
#include "screens/guild/page_guild.h"

namespace zqd {

class DP2ListItemBase;
class LocalizeText;
class UIDisable;
class UIDraggablePanel2;
class UISprite;
class UIWidget;

// The skill tab: the grid of every skill's steps, the guild's buffs, and whether outsiders see its skills. A member
// with the authority buys the next step of a skill.
class UIPageGuildSkill : public UIPageGuildTabBody {
    ZQD_COMPONENT(UIPageGuildSkill, UIPageGuildTabBody);

public:
    void Init(const Ref<PAGE_Guild>& page) override;
    void UnInit() override;
    void Begin() override;
    void Show() override;
    void Hide() override;
    void GetSkillInfo();
    void Refresh(bool focus_max_skill);
    void RefreshFromPage() override { Refresh(false); }
    void UpdateOpenSkillInfo();

    void OnOpenSkillInfoClicked();
    void OnHelpTooltipClicked();
    void OnGuildSkillActive(Ref<UIWidget> clicked, eGuildSkillGroupType group, int level);

    Ref<UIWidget> m_Root;
    Ref<UIDisable> m_OpenSkillInfoDisable;
    Ref<UISprite> m_OpenSkillInfoCheck;
    Ref<UIDraggablePanel2> m_SkillScroll;
    Ref<SceneObject> m_GuildSkillBuffGrid;

private:
    using Items = List<Shared<DP2ListItemBase>>;
    void OnSkillPopupClosed(int button, const ValueList& params);
    void G2C_GuildSkillInfoGetAckHandler(const G2C_GuildSkillInfoGetAck& packet);
    void G2C_GuildOpenSkillInfoChangeAckHandler(const G2C_GuildOpenSkillInfoChangeAck& packet);

    int mMaxSkillLevel = 0;
    List<Ref<LocalizeText>> mGuildBuffLabelList;
    DateTime mLastSendOpenSkillInfoTime;
    bool mFocusMaxSkill = true;
};

}  // namespace zqd
