/*
 * Fills the strip that shows what entering an event dungeon costs and, if sweeping is enabled, the
 * tickets held and the size of a multiple sweep. Setup takes the cost from the entrance data and
 * the sweep count from SweepsLeft, which sets the player's play counts against the limits after
 * buffs. The numbers are a snapshot, so Setup has to be called again when plays, buffs or tickets
 * change.
 */
#include "screens/event_dungeon/uied_enter_btn.h"

#include "base/text.h"
#include "engine/scene/describe.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_widget.h"
#include "net/packets/event_dungeon.h"
#include "player/player_data.h"
#include "player/player_event_dungeon_data.h"
#include "player/player_game_buff_data.h"
#include "screens/event_dungeon/page_event_dungeon.h"
#include "system/localize_text.h"
#include "ui/anim/sound_manager.h"
#include "ui/widgets/ui_icon.h"

namespace zqd {

ZQD_DESCRIBE(UIED_EnterBtn::SweepData) {
    ZQD_FIELDS(m_SweepEnable);
    // These may be left unset in a scene, which is why Setup tests the two texts before writing to
    // them.
    ZQD_OPTIONAL_FIELDS(m_SweepTicketTable, m_SweepTicketCountText, m_MultipleSweepText);
}

ZQD_DESCRIBE(UIED_EnterBtn) {
    ZQD_FIELDS(m_Root, m_PointArrange, m_PointTypeIcon, m_PointText, m_SweepData);
    ZQD_HANDLERS(OnEnterClicked, OnSweepClicked, OnMultipleSweepClicked);
}

namespace {

// How many entries a multiple sweep would use now.
int SweepsLeft(const CS_EventDungeonData& data, const CS_EventDungeonEntranceData& entrance) {
    const int daily_limit = PlayerGameBuffData::Instance().CalcBuffValue(eGameBuffType::EventDungeonDailyEnterMax,
                                                                         entrance.daily_max_enter);
    // A dungeon without play data counts as not yet entered.
    const auto play = PlayerEventDungeonData::Instance().GetPlayData(data.dungeon_idn);
    const int daily = play ? play->daily_play_count : 0;
    const int in_window = play ? play->time_play_count : 0;
    // Zero after buffs means that there is no daily limit to subtract from, so a single entry is
    // reported.
    if (daily_limit == 0) return 1;
    if (entrance.time_max_enter != 0 && in_window >= entrance.time_max_enter) return 0;
    // Keeps the subtraction below from going negative when the limit has dropped under the plays
    // already made. With a limit of 5 and 2 plays the result is 3.
    if (daily >= daily_limit) return 0;
    return daily_limit - daily;
}

}  // namespace

void UIED_EnterBtn::SetActive(bool active) {
    m_Root->SetAlpha(active ? 1.0f : 0.0f);
}

void UIED_EnterBtn::Setup(const Ref<PAGE_EventDungeon>& page, const CS_EventDungeonData& data) {
    SetActive(true);
    mPage = page;
    // The strip is already visible here; without entrance data its texts stay as they were.
    if (!data.entrance_data) return;
    const CS_EventDungeonEntranceData& entrance = *data.entrance_data;
    m_PointTypeIcon->SetupPointIcon(entrance.point_type);
    m_PointText->SetText(ToText(entrance.point, "N0"));
    // Both sides must allow sweeping: the dungeon's data and the flag set on this strip.
    if (!entrance.sweep_enable || !m_SweepData.m_SweepEnable) return;
    if (m_SweepData.m_SweepTicketCountText)
        m_SweepData.m_SweepTicketCountText->SetText(ToText(PlayerData::Instance().DungeonSweepTicket()));
    if (m_SweepData.m_MultipleSweepText)
        m_SweepData.m_MultipleSweepText->SetText("PAGE_EventDungeon_SweepMultiple", {SweepsLeft(data, entrance)});
}

void UIED_EnterBtn::OnEnterClicked() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_B);
}

void UIED_EnterBtn::OnSweepClicked() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_B);
}

void UIED_EnterBtn::OnMultipleSweepClicked() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_B);
}

}  // namespace zqd
