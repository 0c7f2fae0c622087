#pragma once

#include <cstdint>
#include <string>

#include "net/packets/fwd.h"
#include "player/player_hall_of_fame_data.h"
#include "screens/events/ui_hall_of_fame_detail.h"
#include "ui/framework/page_base.h"

namespace zqd {

class LocalizeText;
class UIHallOfFameGuildInfo;
class UIHallOfFameMenu;

// The server's rankings of the arena, duels, the soul tower, guilds and the arena lab: a menu of the contents that
// the login offers, and the chosen ranking, fetched page by page as the list reaches its end, with the player's own
// entry above it. An arena or duel entry shows the player's deck; a guild entry opens a box that leads to the guild.
class PAGE_HallOfFame : public PageBase {
    ZQD_COMPONENT(PAGE_HallOfFame, PageBase);

public:
    using eContents = eHallOfFameContents;

    Routine PostInit() override;
    void UnInit() override;
    void OnScreenResized() override;
    bool HandleBackKeyClicked() override;

    // The menu's choice of a content and a ranking kind.
    void OnSelectSubContent(eContents contents, const std::string& key);
    // The list has drawn the row of its last entry.
    void OnDetailInfoScrollEnd();
    void SendContentsPacket(eContents contents, const std::string& key, bool first_page);
    void SetupDetailInfoExeptMyInfo(eContents contents, const std::string& key, const HallOfFameEntries& entries,
                                    const Shared<CS_HallOfFame_BaseUserInfo>& own_entry, bool reset_scroll);
    void SetupDetailInfoExeptMyInfo(eContents contents, const std::string& key, const HallOfFameEntries& entries,
                                    bool reset_scroll);
    void ShowGuildInfoPopup(const std::string& name, int64_t guild_idx);

    void G2C_HallOfFameArenaAckHandler(const G2C_HallOfFameArenaAck& packet);
    void G2C_HallOfFameDuelAckHandler(const G2C_HallOfFameDuelAck& packet);
    void C2G_HallOfFameSoulTowerHandler(const G2C_HallOfFameSoulTowerAck& packet);
    void C2G_HallOfFameGuildHandler(const G2C_HallOfFameGuildAck& packet);
    void G2C_HallOfFameArenaLabAckHandler(const G2C_HallOfFameArenaLabAck& packet);

    bool IsScrollFinish() const { return mScrollFinish; }
    bool IsFirstSend() const { return mFirstSend; }
    bool IsPagePending() const { return mPagePending; }
    eContents LastContents() const { return mLastContents; }
    const std::string& LastSubKey() const { return mLastSubKey; }

    Ref<UIHallOfFameMenu> m_Menu;
    Ref<UIHallOfFameDetail> m_Detail;
    Ref<UIHallOfFameGuildInfo> m_GuildInfoPopup;
    Ref<LocalizeText> m_LastUpdateText;

private:
    // Steps 2 to 5 of every reply: the end of the pages, the list and the time of the ranking.
    void ShowReply(eContents contents, bool page_empty, bool reset);

    bool mScrollFinish = false;
    eContents mLastContents = eContents::None;
    std::string mLastSubKey;
    bool mFirstSend = false;
    // A request is out; the end of the list asks for no other meanwhile.
    bool mPagePending = false;
    // The entries held when the next page was asked for: a reply that adds none ends the paging.
    int mCountBeforePage = 0;
};

}  // namespace zqd
