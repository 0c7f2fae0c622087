/*
 * Shows event dungeons as rows of a draggable panel and keeps track of the selected one.
 * UpdateList stores the records and refreshes the panel, whose callbacks fill the entries from
 * them through Setup. A click on an entry and SetSelectedDungeon both end in OnSelectedDungeon,
 * which moves the highlight and then tells the page. Counts come from the shared play and buff
 * data, and an entry remembers the arguments of its last count so that it can be worked out again.
 * UIED_DungeonList::Init must run first, since it binds the callbacks and stores the page.
 */
#include "screens/event_dungeon/uied_dungeon_list.h"

#include <algorithm>

#include "engine/scene/describe.h"
#include "engine/scene/time.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_rect.h"
#include "engine/toolkit/ui_sprite.h"
#include "engine/toolkit/ui_widget.h"
#include "net/packets/event_dungeon.h"
#include "player/player_event_dungeon_data.h"
#include "player/player_game_buff_data.h"
#include "qjlib/engine/qjui_image_loader.h"
#include "screens/event_dungeon/page_event_dungeon.h"
#include "system/halv_time.h"
#include "system/localize_text.h"
#include "system/url_data.h"
#include "ui/anim/sound_manager.h"
#include "ui/services/tutorial.h"
#include "ui/widgets/list_rows.h"
#include "ui/widgets/ui_disable.h"
#include "ui/widgets/ui_game_buff_tip.h"

namespace zqd {

ZQD_DESCRIBE(UIED_ListContents) {
    ZQD_FIELDS(m_Frame, m_SelectedFrame, m_FrameDisabler, m_BGImageLoader, m_TitleTable, m_TitleText, m_BattleEventIcon,
               m_DescText, m_RemainTime);
    ZQD_HANDLERS(OnClicked);
}

ZQD_DESCRIBE(UIED_DungeonList) {
    ZQD_FIELDS(m_EventDungeonList);
}

// An entry

void UIED_ListContents::Init() {
    m_Frame->SetAlpha(0);
}

// Dropping the record also stops the work in OnLateUpdate, which returns at once without one.
void UIED_ListContents::UnInit() {
    mDungeonListData = nullptr;
    mMainDungeonIDN = 0;
    m_BGImageLoader->UnSet();
}

// The record must not be null. It is stored before the calls below because CheckBattleEndTime and
// UpdatePlayCount read the member, not the parameter.
void UIED_ListContents::Setup(delegateSelect handler, const Shared<CS_EventDungeonListData>& record) {
    mOnSelectDungeonHandler = std::move(handler);
    mDungeonListData = record;
    m_Frame->SetAlpha(1);
    mMainDungeonIDN = record->dungeon_idn;
    m_TitleText->SetText(record->dungeon_name);
    CheckBattleEndTime();
    m_DescText->SetText(record->dungeon_description);

    const URLData::Image image = URLData::GetDungeonImageURL(eDUNGEON_IMAGE_TYPE::ISIZE, record->bg_image);
    // An entry filled again with the same picture keeps the one it has; for another tag the old
    // picture is let go before the new one is requested.
    if (m_BGImageLoader->ImageTag() != image.tag) {
        m_BGImageLoader->UnSet();
        m_BGImageLoader->Setup(image.tag, image.url, image.file_path);
    }
    UpdatePlayCount(record->dungeon_idn, record->daily_max_enter, record->time_max_enter);
    // An entry object can be filled with another dungeon, so the highlight is taken off here;
    // OnItemChanged puts it back on the selected one.
    m_SelectedFrame->SetAlpha(0);
}

void UIED_ListContents::SetSelected(bool selected) {
    // The list's UpdatePlayCount can put another dungeon's counts on this entry. Losing the
    // selection brings back those of its own record.
    if (!selected && mDungeonListData) {
        UpdatePlayCount(mDungeonListData->dungeon_idn, mDungeonListData->daily_max_enter,
                        mDungeonListData->time_max_enter);
    }
    m_SelectedFrame->SetAlpha(selected ? 1.0f : 0.0f);
}

void UIED_ListContents::UpdatePlayCount(int dungeonIDN, uint8_t dailyMax, uint8_t timeMax) {
    // Kept so that UpdatePlayCountCurrent can repeat the calculation with the same dungeon and
    // limits.
    mPlayCountCurrentDungeonIDN = dungeonIDN;
    mPlayCountCurrentDailyMax = dailyMax;
    mPlayCountCurrentTimeMax = timeMax;

    // Whether the entry is open depends on its own record, not on dungeonIDN, which may name
    // another dungeon. Without a record or time data it counts as open.
    const bool available = !mDungeonListData || !mDungeonListData->time_data ||
                           mDungeonListData->time_data->IsAvailable(HalvTime::REAL_TIME());
    // The buff is applied to the record's limit before anything is compared, so both the choice of
    // branch and the number shown follow the raised limit.
    const int daily_limit =
        PlayerGameBuffData::Instance().CalcBuffValue(eGameBuffType::EventDungeonDailyEnterMax, dailyMax);
    m_RemainTime->SetAddedText(false, {});
    if (timeMax != 0 || daily_limit > 0) {
        const auto play = PlayerEventDungeonData::Instance().GetPlayData(dungeonIDN);
        // A dungeon limited only per window counts its window's entries.
        const bool per_window = daily_limit <= 0;
        // The daily limit wins when both are set: with a daily limit of 5 and a window limit of 2,
        // the text counts against 5.
        const int limit = per_window ? timeMax : daily_limit;
        const int count = !play ? 0 : per_window ? play->time_play_count : play->daily_play_count;
        // With a limit of 3 and 1 entry made this shows 2 of 3. The count can exceed the limit,
        // for example 4 entries made under a buff that has since ended, and the clamp then shows 0
        // instead of -1.
        m_RemainTime->SetText("PAGE_EventDungeon_RemainDailyEnter", {std::max(limit - count, 0), limit});
        UIGameBuffTip::CheckGameBuffTip(&m_RemainTime->Object(), 0, true, {eGameBuffType::EventDungeonDailyEnterMax});
    } else {
        m_RemainTime->SetText("PAGE_EventDungeon_RemainTimeUnLimited");
    }
    mIsAvailable = available;
    m_FrameDisabler->SetDisable(!available);
}

void UIED_ListContents::UpdatePlayCountCurrent() {
    UpdatePlayCount(mPlayCountCurrentDungeonIDN, mPlayCountCurrentDailyMax, mPlayCountCurrentTimeMax);
}

// The mark shows while now lies in a window, begin included. The scan also notes the end of the first later window
// met after one that holds now, which the entry watches once a second.
void UIED_ListContents::CheckBattleEndTime() {
    // MaxValue means that there is no end to watch, and OnLateUpdate tests for it.
    mNextCheckBattleEventEndTime = DateTime::MaxValue();
    bool active = false;
    if (mDungeonListData && mDungeonListData->battle_event_group_time_list) {
        const DateTime now = HalvTime::REAL_TIME();
        // Windows may overlap, so the latest end among those holding now is kept. At 11:30,
        // windows of 10:00 to 12:00 and 11:00 to 13:00 both hold; with no other window the next
        // check falls at 13:00.
        DateTime latest_containing = DateTime::MinValue();
        for (const auto& window : *mDungeonListData->battle_event_group_time_list) {
            const bool contains = window->begin_time <= now && now < window->end_time;
            if (contains) {
                active = true;
                latest_containing = std::max(latest_containing, window->end_time);
                continue;
            }
            if (active && window->end_time > latest_containing) {
                mNextCheckBattleEventEndTime = window->end_time;
                break;
            }
        }
        // Without a later window the mark goes off when the latest one ends.
        if (active && mNextCheckBattleEventEndTime == DateTime::MaxValue()) {
            mNextCheckBattleEventEndTime = latest_containing;
        }
    }
    m_BattleEventIcon->Object().SetActive(active);
}

void UIED_ListContents::OnClicked() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_B);
    if (mOnSelectDungeonHandler) mOnSelectDungeonHandler(this);
}

// Unscaled time keeps the check going while the game's time scale is zero. The sum restarts from 0
// and drops the remainder, so checks come at least one second apart, not exactly one.
void UIED_ListContents::OnLateUpdate() {
    if (!mDungeonListData) return;
    tmpOneSecondsChek += Time::UnscaledDelta();
    if (tmpOneSecondsChek < 1) return;
    tmpOneSecondsChek = 0;
    // Reaching the end exactly is enough, because a window no longer holds at its end time.
    if (mNextCheckBattleEventEndTime != DateTime::MaxValue() && HalvTime::REAL_TIME() >= mNextCheckBattleEventEndTime)
        CheckBattleEndTime();
}

// The list

void UIED_DungeonList::Init(const Ref<PAGE_EventDungeon>& page) {
    mCurrentSelectIndex = -1;
    mPage = page;
    m_EventDungeonList->Init(0, Bind(this, &UIED_DungeonList::OnItemInit), Bind(this, &UIED_DungeonList::OnItemRemove),
                             Bind(this, &UIED_DungeonList::OnItemChanged));
    SetVisible(false);
}

// Only the alpha changes; the panel object stays active and keeps its items.
void UIED_DungeonList::SetVisible(bool visible) {
    m_EventDungeonList->Object().GetComponent<UIRect>()->SetAlpha(visible ? 1.0f : 0.0f);
}

void UIED_DungeonList::UnInit() {
    m_EventDungeonList->ItemDestroy();
    mListContents.Clear();
    // OnSelectedDungeon tests the page for null, so a selection after this point no longer reaches
    // it.
    mPage = nullptr;
    mCurrentSelectIndex = -1;
}

void UIED_DungeonList::UpdateList(const List<Shared<CS_EventDungeonListData>>& records) {
    // The records are replaced before the refresh because OnItemChanged fills the rows from
    // mListData. The items already there are flagged first, so that they are filled again from the
    // new records.
    mListData = records;
    for (const auto& item : m_EventDungeonList->GetList()) item->NeedRefresh = true;
    m_EventDungeonList->Refresh(mListData.Count());
    m_EventDungeonList->ResetPosition();
}

// Here index is a position in the list, not a dungeon IDN. If the panel has no item for it after
// the move, the selection stays as it was.
void UIED_DungeonList::SetSelectedDungeon(int index, bool immediate) {
    m_EventDungeonList->UpdateHeadIndexMoveOnCenter(index, immediate);
    const auto item = m_EventDungeonList->GetItem(index);
    if (item) OnSelectedDungeon(item->ItemComponent<UIED_ListContents>());
}

void UIED_DungeonList::OnSelectedDungeon(const Ref<UIED_ListContents>& entry) {
    // This member holds the main dungeon IDN of the selection, not a row index, so the selection
    // can be found again when OnItemChanged fills an entry.
    mCurrentSelectIndex = entry->MainDungeonIDN();
    // The chosen entry is deselected along with the others, which resets its counts too. This
    // comes before the page is told, so counts that the page then sets on the entry are not
    // overwritten here.
    for (const auto& item : m_EventDungeonList->GetList()) item->ItemComponent<UIED_ListContents>()->SetSelected(false);
    entry->SetSelected(true);
    if (mPage) mPage->OnSelectedDungeon(entry);
    Tutorial::Current().CustomEvent("OnSelectedDungeon", Value(entry));
}

void UIED_DungeonList::UpdatePlayCount(int mainIDN, int dungeonIDN, uint8_t dailyMax, uint8_t timeMax) {
    for (const auto& entry : mListContents) {
        // mainIDN picks the entry, while dungeonIDN says whose entries are counted, so a row can
        // show the counts of a different dungeon than its own.
        if (entry && entry->MainDungeonIDN() == mainIDN) entry->UpdatePlayCount(dungeonIDN, dailyMax, timeMax);
    }
}

void UIED_DungeonList::UpdatePlayCountAll() {
    for (const auto& entry : mListContents) {
        // An entry showing another dungeon's counts goes on showing that dungeon, with its play
        // data and buffs read anew.
        if (entry) entry->UpdatePlayCountCurrent();
    }
}

Ref<SceneObject> UIED_DungeonList::GetDungeonGameObject(int mainDungeonIDN) const {
    for (const auto& item : m_EventDungeonList->GetList()) {
        const auto entry = item->ItemComponent<UIED_ListContents>();
        if (entry->MainDungeonIDN() == mainDungeonIDN) return &entry->m_Frame->Object();
    }
    // A dungeon can be in mListData and still give null here, as only the panel's present items
    // are searched.
    return nullptr;
}

// Every entry object in use stays in the list, also those made by a later refresh.
void UIED_DungeonList::OnItemInit(const Items& items) {
    for (const auto& item : items) {
        const auto entry = item->ItemComponent<UIED_ListContents>();
        // Init makes the entry transparent, and it stays so until Setup fills it.
        entry->Init();
        mListContents.Add(entry);
    }
}

void UIED_DungeonList::OnItemRemove(const Items& items) {
    for (const auto& item : items) {
        const auto entry = item->ItemComponent<UIED_ListContents>();
        entry->UnInit();
        mListContents.Remove(entry);
    }
}

void UIED_DungeonList::OnItemChanged(const Items& items) {
    FillRows<UIED_ListContents>(items, mListData, [this](UIED_ListContents& entry, const auto& dungeon) {
        entry.Setup(Bind(this, &UIED_DungeonList::OnSelectedDungeon), dungeon);
        // Setup has just cleared the highlight, so it is restored here directly. Going through
        // OnSelectedDungeon would notify the page and the tutorial again on a mere refill. While
        // nothing is selected the value is -1.
        if (entry.MainDungeonIDN() == mCurrentSelectIndex) entry.SetSelected(true);
    });
}

}  // namespace zqd
