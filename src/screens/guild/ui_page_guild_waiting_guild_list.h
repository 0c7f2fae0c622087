/*
 * Declares the tab body that offers guilds to a player. Public methods are the entry points for
 * the owning page, the search field, the buttons and the rows, while private ones take the scroll
 * view's item lists, the popup's answer and the server's replies. The guilds on show and the
 * loading flag are members of this object.
 */
#pragma once

#include <cstdint>

#include "net/packets/fwd.h"
#include "player/record_lists.h"
#include "ui/widgets/ui_tabs.h"

namespace zqd {

// Forward declarations are enough here, because the class holds these types only through Ref or
// Shared.
class DP2ListItemBase;
class LocalizeText;
class PAGE_GuildWaiting;
class UIDraggablePanel2;
class UIInput;
class UISprite;
class UITweener;
class UIWidget;

// The waiting page's list of guilds: the recommended ones, a batch at each press of the search button while its
// field is empty, or those whose names match the search. Each row joins the guild or opens its information.
class UIPageGuildWaitingGuildList : public UITabButtonBodyBase {
    ZQD_COMPONENT(UIPageGuildWaitingGuildList, UITabButtonBodyBase);

public:
    void Init(const Ref<PAGE_GuildWaiting>& page);
    void UnInit();
    void Begin() override;
    void Show() override;
    void Hide() override;

    void RefreshGuildList(const Records<CS_GuildListData>& guilds);
    void Refresh();
    void GetRecommendGuildList();
    void GuildListLoading(bool on);

    void OnChangeGuildSearchInput();
    void OnGuildSearchClicked();
    void OnGuildSearchSubmit();
    // A guild is named by its 64-bit index and not by its place in the list, so the call still
    // means the same guild after the rows have been redrawn.
    void OnGuildJoin(int64_t guild_idx);
    void OnGuildInformation(int64_t guild_idx);
    void OnHelpTooltipClicked();

    Ref<UIWidget> m_GuildListWidget;
    Ref<UIInput> m_GuildSearchInput;
    Ref<LocalizeText> m_GuildSearchInputNextToButtonText;
    Ref<UIDraggablePanel2> m_GuildListScrollView;
    Ref<LocalizeText> m_LoadingText;
    Ref<UITweener> m_LoadingTween;
    Ref<UISprite> m_LoadingIcon;

private:
    using Items = List<Shared<DP2ListItemBase>>;
    void InitGuildListContentCallback(const Items& items);
    void RemoveGuildListContentCallback(const Items& items);
    void ChangeGuildListContentCallback(const Items& items);
    // The index travels with the pressed button, so no member has to remember which guild was
    // asked about.
    void OnJoinConfirmed(int64_t guild_idx, int button);

    void G2C_GuildMyJoinRequestListAckHandler(const G2C_GuildMyJoinRequestListAck& packet);
    void G2C_GuildRecommendGetAckHandler(const G2C_GuildRecommendGetAck& packet);
    void G2C_GuildSearchAckHandler(const G2C_GuildSearchAck& packet);
    void G2C_GuildJoinRequestAckHandler(const G2C_GuildJoinRequestAck& packet);
    void G2C_GuildUserListGetAckHandler(const G2C_GuildUserListGetAck& packet);

    bool mIsListLoading = false;
    // Held by value, which is why record_lists.h is included in full.
    Records<CS_GuildListData> mCurrentShowGuildDataList;
    Ref<PAGE_GuildWaiting> mPAGE_GuildWaiting;
};

}  // namespace zqd
