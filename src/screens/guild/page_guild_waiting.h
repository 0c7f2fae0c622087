#pragma once

#include "base/value.h"
#include "net/packets/fwd.h"
#include "player/record_lists.h"
#include "ui/framework/page_base.h"

namespace zqd {

class UITabManager;
class UIPageGuildWaitingGuildList;
class UIPageGuildWaitingJoinRequestList;
class UIWidget;

// The page of a player without a guild: guilds to join, recommended batch by batch or found by name, the player's own
// join requests, and the founding of a guild. A member of a guild may browse it too, without the controls to join.
class PAGE_GuildWaiting : public PageBase {
    ZQD_COMPONENT(PAGE_GuildWaiting, PageBase);

public:
    // The recommended guilds last shown, kept until the player leaves the page by going back.
    struct CGuildWaitingMemory {
        SharedRecords<CS_GuildListData> LastRecommandedGuildList;
        bool IsExistGuildList() const { return LastRecommandedGuildList && !LastRecommandedGuildList->IsEmpty(); }
    };
    static CGuildWaitingMemory& GuildWaitingMemory();

    bool ProcessWhenPageBack() override;
    Routine PostInit() override;
    void UnInit() override;
    void Begin() override;

    void OnGuildCreateClicked();

    Ref<UITabManager> m_TabManager;
    Ref<UIPageGuildWaitingGuildList> m_GuildListBody;
    Ref<UIPageGuildWaitingJoinRequestList> m_StandByJoinBody;
    List<Ref<UIWidget>> m_CheckGuildButtons;

private:
    void OnGuildCreateCallback(int button, const ValueList& params);
    void G2C_GuildCreateAckHandler(const G2C_GuildCreateAck& packet);
};

}  // namespace zqd
