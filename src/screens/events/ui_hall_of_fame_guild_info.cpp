/*
 * Shows a small box for one guild and leads from it to that guild's page. Setup stores the guild's
 * index, and the info button works from that index: it opens the page through PlayerGuildData,
 * opens it from details that PlayerHallOfFameData already holds, or asks the server first and
 * opens it from the answer. Showing and hiding only change the panel's alpha.
 */
#include "screens/events/ui_hall_of_fame_guild_info.h"

#include "base/guards.h"
#include "client/network.h"
#include "engine/scene/describe.h"
#include "engine/scene/scene_object.h"
#include "engine/templates/layout_box.h"
#include "engine/toolkit/controls/ui_camera.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_panel.h"
#include "net/packets/guild.h"
#include "player/player_data.h"
#include "player/player_guild_data.h"
#include "player/player_hall_of_fame_data.h"
#include "shell/game_main.h"
#include "ui/alarm_manager.h"
#include "ui/anim/sound_manager.h"

namespace zqd {

ZQD_DESCRIBE(UIHallOfFameGuildInfo) {
    ZQD_FIELDS(m_Panel, m_Frame, m_GuildName, m_UpdatePivotList);
    ZQD_HANDLERS(OnInfoClicked, OnCloseClicked);
}

// The signs of x and y pick the quadrant, so (0, 0) has to be the middle of the screen: (-200,
// 150) gives TopLeft. A touch exactly on an axis passes none of the strict tests and gets
// TopRight.
UIHallOfFameGuildInfo::Pivot UIHallOfFameGuildInfo::PivotForTouch(float x, float y) {
    if (x < 0 && y > 0) return Pivot::TopLeft;
    if (x < 0 && y < 0) return Pivot::BottomLeft;
    if (x > 0 && y < 0) return Pivot::BottomRight;
    return Pivot::TopRight;
}

void UIHallOfFameGuildInfo::Setup(const std::string& name, int64_t guild_idx, Pivot pivot) {
    mGuildIdx = guild_idx;
    m_GuildName->SetText(PlayerText(name));
    m_Frame->SetPivot(pivot);
    // The name and the pivot are set before the layout, and the anchors follow the laid out frame.
    // The alpha comes last, so the box appears only once it is in place.
    LayoutBox::LayOutUnder(m_Frame->Object());
    for (const Ref<UIWidget>& widget : m_UpdatePivotList) {
        if (widget) widget->UpdateAnchors();
    }
    m_Frame->Object().SetPosition(UICamera::LastWorldPosition());
    m_Panel->SetAlpha(1);
}

void UIHallOfFameGuildInfo::Hide() {
    m_Panel->SetAlpha(0);
}

bool UIHallOfFameGuildInfo::IsShown() const {
    return m_Panel->Alpha() > 0;
}

void UIHallOfFameGuildInfo::OnCloseClicked() {
    Hide();
}

void UIHallOfFameGuildInfo::LoadGuildInformation() {
    const PlayerHallOfFameData& fame = PlayerHallOfFameData::Instance();
    GameMain::Instance().LoadPage("PAGE_GuildInformation",
                                  {fame.GetGuildDetailInfo(mGuildIdx), fame.GetGuildUserInfo(mGuildIdx)});
}

void UIHallOfFameGuildInfo::OnInfoClicked() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
    int unlock_level = 1;
    if (PlayerData::Instance().IsLockedContent("Guild", unlock_level)) {
        AlarmManager::Instance().Show("COMMON_LevelLockedContent", unlock_level);
        return;
    }
    PlayerGuildData& guild = PlayerGuildData::Instance();
    // Two zero indices must not count as the same guild.
    if (guild.CheckedGuildIdx() != 0 && guild.CheckedGuildIdx() == mGuildIdx) {
        guild.LoadGuildPage(eGuildResult::Success, {}, eGuildUITab::None);
        return;
    }
    if (PlayerHallOfFameData::Instance().IsExistGuildDetailInfo(mGuildIdx)) return LoadGuildInformation();
    C2G_GuildShortInfoGet request;
    request.guild_idx = mGuildIdx;
    Network::Instance().Ask(request, Bind(this, &UIHallOfFameGuildInfo::G2C_GuildShortInfoGetAckHandler));
}

void UIHallOfFameGuildInfo::G2C_GuildShortInfoGetAckHandler(const G2C_GuildShortInfoGetAck& packet) {
    switch (packet.result) {
        case eGuildResult::Success:
            // The handler takes only the result from the packet. The details are looked up in
            // PlayerHallOfFameData, and without them the box just stays open.
            if (PlayerHallOfFameData::Instance().IsExistGuildDetailInfo(mGuildIdx)) LoadGuildInformation();
            return;
        case eGuildResult::Invalid:
        // These two results also close the box, while other errors leave it open.
        case eGuildResult::IsDeleted: PlayerGuildData::Instance().ShowError(packet.result); return Hide();
        default: return PlayerGuildData::Instance().ShowError(packet.result);
    }
}

}  // namespace zqd
