#pragma once

#include "base/date_time.h"
#include "net/packets/fwd.h"
#include "net/packets/guild_enums.h"
#include "screens/guild/page_guild.h"
#include "ui/framework/pooled_ui.h"

namespace zqd {

class DP2ListItemBase;
class QJUI_ImageLoader;
class UIDisable;
class UIDraggablePanel2;
class UILabel;
class UITable;
class UIWidget;
class UI_GuildEmblem;

// One entry of the guild's history: the guild's emblem or the member's card, what happened, and how long ago.
class UIPageGuildBoardHistoryContent : public Component {
    ZQD_COMPONENT(UIPageGuildBoardHistoryContent, Component);

public:
    void Init();
    void UnInit();
    void Setup(const CS_Guild_History& entry);
    void UpdateLastConnect();
    // A link in a server's free text opens its tooltip.
    void OnHistoryDescriptionClicked();

    // What an entry says after its prefix; empty for a kind that has no text, or a skill step the guild does not know.
    static std::string DescriptionOf(const CS_Guild_History& entry);

    Ref<QJUI_ImageLoader> m_UserCard;
    Ref<SceneObject> m_GuildEmblemParent;
    Ref<UILabel> m_Description;
    Ref<LocalizeText> m_LastUpdateTime;

private:
    DateTime mLastUpdateTime;
    PooledUI<UI_GuildEmblem> mGuildEmblemData;
};

// The guild's history on the board: every kind but the donations, or the donations alone, newest first, fetched from
// the server page by page and kept in the guild's state.
class UIPageGuildBoardHistory : public UIPageGuildTabBody {
    ZQD_COMPONENT(UIPageGuildBoardHistory, UIPageGuildTabBody);

public:
    ZQD_NESTED_ENUM(ShowHistoryType, uint8_t, None, Default, Donation);

    void Init(const Ref<PAGE_Guild>& page) override;
    void UnInit() override;
    void Begin() override;
    void Show() override;
    void Hide() override;

    void SetupShowHistoryType(ShowHistoryType type);
    void GetHistory(int64_t history_idx);
    void Refresh();
    void UpdateInformation();
    void UpdateRefreshTime();
    void OnRefreshClicked();
    void OnMoreGetHistoryClicked();

    const Records<CS_Guild_History>& ShownHistory() const { return mGuildHistoryList; }

    Ref<UIWidget> m_Root;
    Ref<UIDraggablePanel2> m_HistoryScrillView;
    Ref<UIDisable> m_GetMoreButton;
    Ref<UITable> m_GetMoreTable;
    Ref<LocalizeText> m_GetMoreText;
    Ref<LocalizeText> m_GuildMemberCount;
    Ref<LocalizeText> m_GuildInformation;

private:
    void ChangeGuildHistoryCallback(const List<Shared<DP2ListItemBase>>& items);
    void G2C_GuildHistoryGetAckHandler(const G2C_GuildHistoryGetAck& packet);

    Records<CS_Guild_History> mGuildHistoryList;
    DateTime mEnableRefreshTime = DateTime::MinValue();
    bool mNeedReposition = false;
    List<ShowHistoryType> mAlreadyGotTypeList;
    ShowHistoryType mCurrentHistoryType = ShowHistoryType::None;
};

}  // namespace zqd
