/*
 * Fills the information column for the chosen dungeon. UpdateInfo finds the main record and the
 * list record, sets the title and texts, passes the data to the monster, reward and paid item
 * panels, and then sets the battle event, the daily reset and the entry cost. A linked difficulty
 * borrows its name, and any text it lacks, from its main dungeon. While a reset time is set,
 * OnLateUpdate renews the countdown about once a second until that time has passed.
 */
#include "screens/event_dungeon/uied_dungeon_info.h"

#include "base/format.h"
#include "base/log.h"
#include "base/text.h"
#include "engine/scene/describe.h"
#include "engine/scene/time.h"
#include "engine/toolkit/controls/ui_progress_bar.h"
#include "engine/toolkit/controls/ui_scroll_view.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_rect.h"
#include "engine/toolkit/ui_widget.h"
#include "net/packets/event_dungeon.h"
#include "player/player_event_dungeon_data.h"
#include "qjlib/engine/qjui_image_loader.h"
#include "qjlib/qjx_bytes.h"
#include "qjlib/qjx_text.h"
#include "screens/event_dungeon/page_event_dungeon.h"
#include "screens/event_dungeon/ui_page_event_dungeon_cost.h"
#include "screens/event_dungeon/uied_details.h"
#include "system/global_data.h"
#include "system/halv_time.h"
#include "system/localize_text.h"

namespace zqd {

ZQD_DESCRIBE(UIED_DungeonInfo) {
    ZQD_FIELDS(m_DungeonName, m_BGLoader, m_BGAsset, m_EventDungeonCost, m_TimeDescriptionParent, m_TimeProgress,
               m_TimeProgressText, m_ScrollView, m_DetailTable, m_DetailWidget, m_InfoObj, m_Info, m_WinConditionObj,
               m_WinCondition, m_EnterConditionObj, m_EnterCondition, m_Monster, m_Reward, m_PaidGameItem,
               m_BattleEventObj, m_BattleEventDescription);
}

namespace {

using TextField = std::string CS_EventDungeonDetailInfo::*;

// Gives an empty text when the record or its detail part is absent, so callers may pass a null
// main record.
std::string TextOf(const CS_EventDungeonData* record, TextField field) {
    return record && record->detailInfo ? record->detailInfo.Get()->*field : std::string();
}

// The record's own text, or its main record's; "//n" breaks the line.
void ShowServerText(const Ref<SceneObject>& object, const Ref<LocalizeText>& label, const CS_EventDungeonData& record,
                    const CS_EventDungeonData* main, TextField field) {
    std::string text = TextOf(&record, field);
    if (text.empty()) text = TextOf(main, field);
    // The whole section disappears when neither record has the text.
    object->SetActive(!text.empty());
    if (!text.empty()) label->SetText(Replace(text, "//n", "\n"));
}

}  // namespace

void UIED_DungeonInfo::Init(const Ref<PAGE_EventDungeon>& page) {
    mPage = page;
    m_Monster->Init(page);
    m_Reward->Init(page);
    m_PaidGameItem->Init(page);
    if (!m_BGAsset.empty()) {
        // The background is set only if the image loads; otherwise the loader is left alone.
        if (const auto texture = QJX_Bytes::ImageLoad(m_BGAsset, false)) m_BGLoader->SetupByTexture(texture);
    }
    SetVisible(false);
    m_EventDungeonCost->Init();
    m_TimeDescriptionParent->SetAlpha(0);
    m_InfoObj->SetActive(false);
    m_WinConditionObj->SetActive(false);
    m_EnterConditionObj->SetActive(false);
    // A null record makes each panel hide itself, so nothing is shown before the first dungeon is
    // chosen.
    m_Monster->UpdateInfo(nullptr);
    m_Reward->UpdateInfo(nullptr);
    m_PaidGameItem->UpdateInfo(nullptr);
    m_BattleEventObj->SetActive(false);
}

void UIED_DungeonInfo::UnInit() {
    m_BGLoader->UnSet();
    m_EventDungeonCost->UnInit();
    m_Monster->UnInit();
    m_Reward->UnInit();
    m_PaidGameItem->UnInit();
}

void UIED_DungeonInfo::SetVisible(bool visible) {
    // Only the alpha changes; the objects below stay active.
    m_ScrollView->Object().GetComponent<UIRect>()->SetAlpha(visible ? 1.0f : 0.0f);
}

void UIED_DungeonInfo::SetTitle(const std::string& key, uint8_t level) {
    // Level 0 means that the title carries no numeral.
    const std::string numeral = level == 0 ? std::string() : QJX_Text::IntToRoman(level);
    m_DungeonName->SetText(Format("{0} {1}", GlobalData::GetLocalizeText(key), numeral));
}

void UIED_DungeonInfo::SetDungeonCostVisibleOff() {
    m_EventDungeonCost->Clear();
}

void UIED_DungeonInfo::UpdateInfo(const Shared<CS_EventDungeonData>& data) {
    // Without a record the column is hidden, but its old contents and countdown are not reset.
    if (!data) {
        LogWarning("CS_EventDungeonData data is NULL");
        return SetVisible(false);
    }
    SetVisible(true);
    const PlayerEventDungeonData& dungeons = PlayerEventDungeonData::Instance();
    Shared<CS_EventDungeonData> main = data;
    Shared<CS_EventDungeonListData> list_record = dungeons.GetDungeonListData(data->dungeon_idn);
    if (data->is_linked_dungeon) {
        // The main record can be null here if it is not cached; the texts then come from the
        // linked record alone. The list record is looked up under the main number, and it supplies
        // both the name and the daily limit.
        main = dungeons.GetDungeonData(data->main_dungeon_idn);
        list_record = dungeons.GetDungeonListData(data->main_dungeon_idn);
    }

    // A dungeon with no difficulties to choose from shows its name alone, even if its record has a
    // level.
    const bool leveled = data->is_linked_dungeon || !IsNullOrEmpty(data->difficulty_list);
    SetTitle(list_record ? list_record->dungeon_name : std::string(), leveled ? data->dungeon_level : 0);

    const CS_EventDungeonData* main_ptr = main.Get();
    ShowServerText(m_InfoObj, m_Info, *data, main_ptr, &CS_EventDungeonDetailInfo::dungeonInfo);
    ShowServerText(m_WinConditionObj, m_WinCondition, *data, main_ptr, &CS_EventDungeonDetailInfo::win_condition);
    ShowServerText(m_EnterConditionObj, m_EnterCondition, *data, main_ptr,
                   &CS_EventDungeonDetailInfo::enters_condition);

    m_Monster->UpdateInfo(data);
    m_Reward->UpdateInfo(data);
    m_PaidGameItem->UpdateInfo(data);

    // Hidden first, so that the description of the previous dungeon's event does not remain when
    // no event runs or its text is empty.
    m_BattleEventObj->SetActive(false);
    const auto event = PlayerEventDungeonData::CurrentBattleEvent(*data);
    if (event && !event->desc_long.empty()) {
        m_BattleEventObj->SetActive(true);
        m_BattleEventDescription->SetText(event->desc_long);
    }

    m_ScrollView->ResetPosition();

    // Only a dungeon with a daily entry limit has a reset to count down to; a limit of 0 hides the
    // time section.
    if (list_record && list_record->daily_max_enter != 0) {
        mHasResetTime = true;
        m_TimeDescriptionParent->SetAlpha(1);
        // The span runs from the start of today to the start of tomorrow. At 18:00 the bar
        // therefore covers the whole day, while the text has 6 hours left.
        mHasPrevResetTime = HalvTime::REAL_TIME().Date();
        mHasNextResetTime = mHasPrevResetTime.AddDays(1);
        UpdateDailyTimeDescription();
    } else {
        mHasResetTime = false;
        m_TimeDescriptionParent->SetAlpha(0);
    }

    // The cost must be cleared when a dungeon has no entrance data, or the previous one's would
    // stay on screen.
    if (data->entrance_data) {
        m_EventDungeonCost->Setup(*data->entrance_data);
    } else {
        m_EventDungeonCost->Clear();
    }
}

void UIED_DungeonInfo::UpdateDailyTimeDescription() {
    if (!mHasResetTime) return;
    m_TimeProgressText->SetText(GlobalData::GetLocalizeText(
        "PAGE_EventDungeon_EntranceCountInitTime", HalvTime::Parser(mHasNextResetTime - HalvTime::REAL_TIME(), false)));
    m_TimeProgress->SetValue(HalvTime::CalcRemainTimeValue(mHasPrevResetTime, mHasNextResetTime, true));
}

void UIED_DungeonInfo::OnLateUpdate() {
    // Unscaled time keeps the countdown going when the game's time scale changes. Frames add up
    // until a full second is reached: three steps of 0.4 give 1.2, which triggers an update and
    // starts again from 0.
    tmpSeconds += Time::UnscaledDelta();
    if (tmpSeconds < 1) return;
    tmpSeconds = 0;
    if (!mHasResetTime) return;
    UpdateDailyTimeDescription();
    // Once the reset has passed, the countdown stops after this last update. Only another
    // UpdateInfo sets a new day span.
    if (HalvTime::REAL_TIME() > mHasNextResetTime) mHasResetTime = false;
}

}  // namespace zqd
