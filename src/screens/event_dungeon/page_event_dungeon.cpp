/*
 * Runs the event dungeon page from the list request to the move into battle preparation. Begin
 * requests the list, and the reply filters the cached records by time and marks one of them. A
 * marked entry arrives in OnSelectedDungeon, which uses the cached detail or requests it and hands
 * it to the difficulty list. RefreshDetailContents then makes a record current, and Ready acts on
 * that record alone. Requests keep their context in members until the reply, and mPauseTimeUpdate
 * holds back the timed reload until a list has arrived.
 */
#include "screens/event_dungeon/page_event_dungeon.h"

#include "client/network.h"
#include "engine/scene/describe.h"
#include "engine/scene/time.h"
#include "engine/toolkit/ui_widget.h"
#include "engine/tween/ui_tweens.h"
#include "net/packets/battle_enums.h"
#include "net/packets/event_dungeon.h"
#include "player/player_event_dungeon_data.h"
#include "qjlib/qjx_util.h"
#include "screens/event_dungeon/uied_difficulty_list.h"
#include "screens/event_dungeon/uied_dungeon_info.h"
#include "screens/event_dungeon/uied_dungeon_list.h"
#include "shell/game_main.h"
#include "system/halv_time.h"
#include "ui/alarm_manager.h"
#include "ui/anim/sound_manager.h"
#include "ui/services/tutorial.h"

namespace zqd {

ZQD_DESCRIBE(PAGE_EventDungeon) {
    ZQD_FIELDS(m_DungeonList, m_DifficultyList, m_DungeonInfo, m_LoadingRoot, m_LoadingTable, m_LoadingIconAni,
               m_ReadyButton);
    ZQD_HANDLERS(OnReadyClicked);
}

namespace {

PlayerEventDungeonData& Dungeons() {
    return PlayerEventDungeonData::Instance();
}

// A record without time data has no limit and counts as open.
bool IsOpenNow(const CS_EventDungeonListData& record) {
    return !record.time_data || record.time_data->IsAvailable(HalvTime::REAL_TIME());
}

}  // namespace

Routine PAGE_EventDungeon::PostInit() {
    m_DungeonList->Init(this);
    m_DifficultyList->Init(this);
    m_DungeonInfo->Init(this);
    m_LoadingRoot->SetAlpha(0);
    m_LoadingIconAni->SetEnabled(false);
    // The timed check stays off until the first list reply turns it on.
    mPauseTimeUpdate = true;
    co_await NextFrame();
}

void PAGE_EventDungeon::Begin() {
    PageBase::Begin();
    Loading(true);
    if (!mParams.IsEmpty()) {
        // The page can be opened with two values: the result of an attempt to start, and the
        // dungeon to mark. Missing values fall back to Success, which shows no alarm, and to 0,
        // which asks for no particular dungeon.
        const auto result = QJX_Util::SafeCast<eEventDungeonStartResult>(mParams, 0, eEventDungeonStartResult::Success);
        if (result == eEventDungeonStartResult::GameItemNotEnough) {
            AlarmManager::Instance().Show("COMMON_NotEnoughGameItem");
        } else if (result == eEventDungeonStartResult::TimeNotAvailable) {
            AlarmManager::Instance().Show("PAGE_EventDungeon_TimNotAvailable");
        }
    }
    GetDungeonList(QJX_Util::SafeCast<int>(mParams, 1, 0));
    Tutorial::Current().CheckAllDialogue();
}

void PAGE_EventDungeon::UnInit() {
    m_DungeonList->UnInit();
    m_DifficultyList->UnInit();
    m_DungeonInfo->UnInit();
    PageBase::UnInit();
}

// The information panel and the loading display exclude each other, so one call switches both, and
// the icon's animation runs only while it can be seen.
void PAGE_EventDungeon::Loading(bool show) {
    m_DungeonInfo->SetVisible(!show);
    m_LoadingRoot->SetAlpha(show ? 1.0f : 0.0f);
    m_LoadingIconAni->SetEnabled(show);
}

void PAGE_EventDungeon::GetDungeonList(int customSelectIDN) {
    // Kept until the reply, whose handler reads the wanted dungeon from here. A value below 1
    // means the one selected last.
    tempCustomSelectDungeonIDN = customSelectIDN;
    C2G_EventDungeonListGet request;
    request.reqeust_all = Dungeons().IsListUpdateAll();
    Network::Instance().Ask(request, Bind(this, &PAGE_EventDungeon::G2C_EventDungeonListGetAckHandler));
}

void PAGE_EventDungeon::G2C_EventDungeonListGetAckHandler(const G2C_EventDungeonListGetAck&) {
    // The packet itself is not read; the list comes from the player data's cache. The timer is
    // released after the list is set up, so a reset check cannot start another request in between.
    SetupDungeonList(tempCustomSelectDungeonIDN);
    mPauseTimeUpdate = false;
    Tutorial::Current().CustomEvent("EventDungeonListGetAck", Value(Ref<PAGE_EventDungeon>(this)));
}

// With no list, and as well when no dungeon of the list is open now, so that no earlier record stays enterable.
void PAGE_EventDungeon::ShowEmpty() {
    m_DungeonInfo->SetTitle("PAGE_EventDungeon_ListEmpty", 0);
    m_DungeonInfo->SetDungeonCostVisibleOff();
    m_DungeonList->UpdateList({});
    m_DungeonList->SetVisible(false);
    m_DifficultyList->SetVisible(false);
    Loading(true);
    mCurrData = nullptr;
}

void PAGE_EventDungeon::SetupDungeonList(int customSelectIDN) {
    const auto& cached = Dungeons().ListCached();
    if (!cached) return ShowEmpty();
    List<Shared<CS_EventDungeonListData>> shown;
    for (const auto& record : *cached) {
        if (IsOpenNow(*record)) shown.Add(record);
    }
    if (shown.IsEmpty()) return ShowEmpty();

    m_DungeonList->UpdateList(shown);
    m_DungeonList->SetVisible(true);
    // An explicit wish wins over the remembered dungeon. If the wanted one is not among the open
    // ones, FindIndex gives -1 and max turns it into 0, the first entry. With 11, 12 and 15 open,
    // a remembered 15 gives index 2, while a remembered 14 gives -1 and so marks 11.
    const int wanted = customSelectIDN >= 1 ? customSelectIDN : Dungeons().LAST_SELECTED_LIST_DUNGEON_IDN;
    const int index = shown.FindIndex([&](const auto& record) { return record->dungeon_idn == wanted; });
    m_DungeonList->SetSelectedDungeon(std::max(index, 0), true);
}

void PAGE_EventDungeon::OnSelectedDungeon(const Ref<UIED_ListContents>& entry) {
    const int dungeon_idn = entry->MainDungeonIDN();
    // Remembered before the detail is known, so that a reload of the list returns to this entry
    // even if the detail has not come yet.
    Dungeons().LAST_SELECTED_LIST_DUNGEON_IDN = dungeon_idn;
    if (const auto record = Dungeons().GetDungeonData(dungeon_idn)) {
        Loading(false);
        m_DifficultyList->UpdateInfo(record);
        return;
    }
    // Until the detail comes, the record shown before is not the marked one; without a connection the input stays free.
    ClearCurrentData();
    Loading(true);
    C2G_EventDungeonDataGet request;
    request.event_dungeon_idn = dungeon_idn;
    Network::Instance().Ask(request, Bind(this, &PAGE_EventDungeon::G2C_EventDungeonDataGetAckHandler));
}

void PAGE_EventDungeon::G2C_EventDungeonDataGetAckHandler(const G2C_EventDungeonDataGetAck& packet) {
    Loading(false);
    if (IsNullOrEmpty(packet.event_dungeon_data_list)) {
        // The panel still shows the dungeon marked before; Ready must not enter it for the one marked now.
        ClearCurrentData();
        return;
    }
    // Takes the first record of the reply, which the check above has shown to exist.
    m_DifficultyList->UpdateInfo(packet.event_dungeon_data_list->First());
}

// The data must not be null. This is where a record becomes the one that Ready enters.
void PAGE_EventDungeon::RefreshDetailContents(const Shared<CS_EventDungeonData>& data) {
    mCurrData = data;
    mSelectedListDungeonIDN = data->dungeon_idn;
    m_DungeonInfo->UpdateInfo(data);

    // The list shows main dungeons, so the play count of a linked one goes to its main dungeon's
    // entry. Whose count it is depends on the limits: a linked dungeon 102 of main 100 with a
    // daily limit of 3 is counted as 102, but with both limits 0 it uses the record and limits of
    // 100. If the main record is not cached, the linked one stands in with its own values.
    const int main_idn = data->is_linked_dungeon ? data->main_dungeon_idn : data->dungeon_idn;
    Shared<CS_EventDungeonData> counted = data;
    const auto& entrance = data->entrance_data;
    const bool has_own_limits = entrance && (entrance->daily_max_enter != 0 || entrance->time_max_enter != 0);
    if (data->is_linked_dungeon && !has_own_limits) {
        if (const auto main = Dungeons().GetDungeonData(data->main_dungeon_idn)) counted = main;
    }
    const auto& limits = counted->entrance_data;
    m_DungeonList->UpdatePlayCount(main_idn, counted->dungeon_idn, limits ? limits->daily_max_enter : 0,
                                   limits ? limits->time_max_enter : 0);
}

void PAGE_EventDungeon::ClearCurrentData() {
    mCurrData = nullptr;
}

void PAGE_EventDungeon::OnReadyClicked() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_B);
    // Without a current record, as while a detail is loading, the click makes its sound and does
    // nothing more.
    if (!mCurrData) return;
    Dungeons().CheckDungeonEntry(mCurrData->dungeon_idn, Bind(this, &PAGE_EventDungeon::OnCheckCallback));
}

void PAGE_EventDungeon::OnCheckCallback(int button, const ValueList&) {
    if (button != kYes) return;
    // Stores the id of the record shown in detail, which may be a linked dungeon, unlike the
    // list's own memory, which holds the main one. It is written before the page change and only
    // once the check has answered yes.
    Dungeons().LAST_SELECTED_DUNGEON_IDN = mSelectedListDungeonIDN;
    GameMain::Instance().LoadPage("PAGE_Support", {eBattleMode::EventDungeon});
}

void PAGE_EventDungeon::OnLateUpdate() {
    if (mPauseTimeUpdate) return;
    // Uses unscaled time, so a changed game speed does not shift the check. Starting again from 0
    // drops the excess: with frames of 0.4 seconds it runs at 1.2 and not at 1.0.
    tmpOneSecondsChek += Time::UnscaledDelta();
    if (tmpOneSecondsChek < 1) return;
    tmpOneSecondsChek = 0;
    if (!Dungeons().IsNeedReset()) return;
    // Set before the request, otherwise the check would send another one every second until the
    // reply clears it. The 0 below keeps the player's last selection if it is still open.
    mPauseTimeUpdate = true;
    GetDungeonList(0);
}

}  // namespace zqd
