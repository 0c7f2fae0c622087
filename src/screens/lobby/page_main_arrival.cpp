// What the lobby offers on arrival, one step after another: a resume, a forced nickname, the server's update check,
// attendance, purchases to restore, events, offers, notices, skill changes and the daily U-event.
#include "client/network.h"
#include "net/packets/account.h"
#include "net/packets/card_data.h"
#include "net/packets/config.h"
#include "net/packets/equipment.h"
#include "net/packets/event.h"
#include "net/packets/mission.h"
#include "net/packets/raid.h"
#include "net/packets/soul_tower.h"
#include "player/player_arena_data.h"
#include "player/player_card_data.h"
#include "player/player_data.h"
#include "player/player_equip_data.h"
#include "player/player_event_data.h"
#include "player/player_guild_data.h"
#include "player/player_notice_data.h"
#include "player/player_package_data.h"
#include "player/player_raid_data.h"
#include "player/player_soul_tower_data.h"
#include "screens/lobby/page_main.h"
#include "screens/lobby/ui_page_main_event.h"
#include "screens/lobby/ui_page_main_package_group.h"
#include "screens/lobby/ui_page_main_uevent_group.h"
#include "screens/lobby/ui_profile.h"
#include "shell/game_main.h"
#include "system/halv_time.h"
#include "system/save/save_data.h"
#include "system/save/save_user_data.h"
#include "tables/raid_info.h"
#include "title/login/popup_nickname.h"
#include "ui/alarm_manager.h"
#include "ui/anim/wait_event_delegate.h"
#include "ui/framework/popup_manager.h"
#include "ui/framework/popup_message.h"
#include "ui/requests/equipment.h"
#include "ui/requests/events.h"
#include "ui/requests/social.h"
#include "ui/services/game_menu.h"
#include "ui/services/tutorial.h"
#include "ui/widgets/icon_alarm_manager.h"

namespace zqd {

namespace {

constexpr char kDailyUEvent[] = "UEvent_DailyAlarm";

// Each flag asks the server for something that is absent here or out of date, so data already held
// is not requested again. With just the web view list and the gem store list missing, the result
// is WebViewForced | CheckUEventGemStore; with nothing missing it is None.
eCheckUpdateRequestFlag UpdateRequestFlags() {
    using enum eCheckUpdateRequestFlag;
    eCheckUpdateRequestFlag flags = None;
    const auto set = [&](bool condition, eCheckUpdateRequestFlag flag) {
        if (condition) flags = flags | flag;
    };
    PlayerPackageData& packages = PlayerPackageData::Instance();
    set(!PlayerNoticeData::Instance().WebViewDataList(), WebViewForced);
    set(packages.NeedUpdatePackageNameList(), PackageForced);
    set(!packages.PackagePopupList(), PackageGroupForced);
    set(!PlayerEquipData::Instance().EquipSkilChangeStandbyCompleted, CheckEquipSkillStandby);
    set(!packages.GemStoreEventList(), CheckUEventGemStore);
    set(!PlayerArenaData::Instance().ArenaLab_round_data(), CheckArenaLabOpenTime);
    set(PlayerGuildData::Instance().IsNeedUpdateRaidCrackBossNextBegin(), CrackBossBegin);
    set(PlayerData::Instance().AddictionAlarmGlobalNotifyID() == 0, AddictionAlarm);
    return flags;
}

// The list itself must not be null, though its entries may be. When sorted is set, the smallest
// event_idn is taken out again and again: 7, 3, 5 gives 3, then 5, then 7. Without it the server's
// order stays.
Records<CS_PlayerEventData> ValidOfType(const SharedRecords<CS_PlayerEventData>& events, ePlayerEventType type,
                                        bool sorted) {
    Records<CS_PlayerEventData> found;
    for (const Shared<CS_PlayerEventData>& event : *events) {
        if (event && event->event_type == type && event->IsRewardValid()) found.Add(event);
    }
    if (sorted) {
        List<Shared<CS_PlayerEventData>> ordered = found;
        found.Clear();
        while (!ordered.IsEmpty()) {
            int least = 0;
            for (int i = 1; i < ordered.Count(); ++i) {
                if (ordered[i]->event_idn < ordered[least]->event_idn) least = i;
            }
            found.Add(ordered.TakeAt(least));
        }
    }
    return found;
}

}  // namespace

// The old routines have to stop before the new one starts, or two chains would open popups side by
// side. This works because the chain's routines all start under the tag "arrival"; a new step must
// use it too.
void PAGE_Main::RestartArrival() {
    StopRoutines("arrival");
    StartRoutine(BeginForcedContents(), "arrival");
}

// The chain's first step. An unfinished raid comes before an unfinished soul tower, and either
// ends this routine, so the nickname and the update check are reached only when there is nothing
// to resume. The order matters: popups opened below would stand in the way of the resume.
Routine PAGE_Main::BeginForcedContents() {
    SaveUserData& save = SaveData::Instance();
    const Shared<RaidInfo> raid =
        save.LastRaidIdn() >= 1 ? RaidInfoManager::Instance().GetInfoByIntKey(save.LastRaidIdn()) : nullptr;
    // A resume needs a raid that the tables still know and a key above zero; a stored id of 0 is
    // not even looked up.
    if (raid && save.LastRaidKey() > 0) {
        if (PlayerRaidData::Instance().FindConfig(raid->ContentType)) {
            // The config is already here, so the handler runs at once, and null tells it that
            // there was no reply.
            G2C_RaidInfoGetAckHandler(nullptr);
        } else {
            C2G_RaidInfoGet request;
            request.content_type = raid->ContentType;
            request.forced = true;
            Network::Instance().Ask(
                request, Bind(this, [this](const G2C_RaidInfoGetAck& reply) { G2C_RaidInfoGetAckHandler(&reply); }));
        }
        co_return;
    }

    if (PlayerSoulTowerData::Instance().ResumeSoulTower) {
        POPUP_Message::OpenNoYesPopup("Main_ResumeSoulTower", Bind(this, [this](int button) {
                                          if (button == kYes) {
                                              Network::Instance().Ask(
                                                  C2G_SoulTowerResume{},
                                                  Bind(this, &PAGE_Main::G2C_SoulTowerResumeAckHandler));
                                              return;
                                          }
                                          // The local flag is cleared along with telling the
                                          // server, so that the next run of the chain does not ask
                                          // again.
                                          PlayerSoulTowerData::Instance().ResumeSoulTower = false;
                                          Network::Instance().SendPacket(C2G_SoulTowerResumeCanceled{});
                                      }));
        co_return;
    }

    // The flag is a member and survives a routine that was stopped during the wait, so it is reset
    // before use. It is set again ahead of the popup, so that a callback arriving early is not
    // overwritten.
    mForcedContentsWait = false;
    if (PlayerData::Instance().HasFlag_LoginPostHasFlag(eLOGINPOST_HAS_FLAG::NicknameChangeForced)) {
        mForcedContentsWait = true;
        POPUP_Nickname::OpenPopupChangeForced(Bind(this, [this] { mForcedContentsWait = false; }));
    }
    while (mForcedContentsWait) co_await NextFrame();

    // The server is asked only once the next check time is reached. Otherwise the same handler
    // runs with null, so the buttons and trays are refreshed on both paths.
    if (PlayerData::Instance().NextCheckUpdateTime() <= HalvTime::REAL_TIME()) {
        C2G_CheckUpdateData request;
        request.notice_alert_last_idx = PlayerNoticeData::Instance().NoticeAlertLastIdx();
        request.request_flag = UpdateRequestFlags();
        Network::Instance().Ask(request, Bind(this, [this](const G2C_CheckUpdateDataAck& reply) {
                                    G2C_CheckUpdateDataAckHandler(&reply);
                                }));
    } else {
        G2C_CheckUpdateDataAckHandler(nullptr);
    }
}

// The refresh at the top runs with or without a packet. A notice alert delays the next step until
// its popup closes; if there is none, the step is called directly.
void PAGE_Main::G2C_CheckUpdateDataAckHandler(const G2C_CheckUpdateDataAck* packet) {
    IconAlarmManager::Instance().AllUpdate();
    m_Profile->UpdateGameBuffs();
    m_MainUEventGroup->UpdateButtons();
    m_RecommandPackegeGroup->UpdateButtons();
    m_AttendanceEvent->UpdateButtons();
    GameMenu::Current().CheckUpdate();
    // The flag must surround both Open calls: a SubMenuBlocked(true) that comes after it is
    // lowered counts as the player's own opening, and the touch that closes the trays would then
    // not be passed on.
    mOpeningOnArrival = true;
    if (PAGEMainMemory().OpenShortCutRecommandPackage) m_RecommandPackegeGroup->Open();
    if (PAGEMainMemory().OpenShortCutUEvent) m_MainUEventGroup->Open();
    mOpeningOnArrival = false;
    CheckShopIconAndEffect(false);

    if (packet && packet->notice_alert_list && !packet->notice_alert_list->IsEmpty()) {
        const auto request = MakeShared<PopupNoticeAlertProperty>();
        request->m_AlertList = *packet->notice_alert_list;
        request->m_Callback = Bind(this, &PAGE_Main::OnNoticeAlertPopupClosed);
        PopupManager::Instance().OpenPopup(request);
        return;
    }
    OnNoticeAlertPopupClosed();
}

void PAGE_Main::OpenAttendance(delegatePopupCallback callback) {
    const auto request = MakeShared<PopupAttendanceProperty>();
    request->m_Callback = std::move(callback);
    PopupManager::Instance().OpenPopup(request);
}

// The stored button is reset first, so that an answer from an earlier arrival cannot trigger the
// offer tied to closing attendance. The popup opens if today's attendance is still enabled or if
// the sequence has something to take; when today's is done but the sequence is ready, it still
// opens.
void PAGE_Main::OnNoticeAlertPopupClosed() {
    tmp_attendance_close_btn_idn = -1;
    const PlayerData& account = PlayerData::Instance();
    const Shared<CS_AttendnaceData> attendance = account.AttendanceData();
    const Shared<CS_SequenceAttendanceData> sequence = account.SeqAttendanceData();
    if (attendance && (attendance->is_today_enabled || (sequence && sequence->IsTakeEnable()))) {
        OpenAttendance(Bind(this, [this](int button) {
            tmp_attendance_close_btn_idn = button;
            DoIAPRestoreCheck();
        }));
        return;
    }
    DoIAPRestoreCheck();
}

// A result of true leaves the chain to the callback, and false means that it must be continued
// here. Exactly one of the two may call DoEventCheck, or the following popups would be opened
// twice.
void PAGE_Main::DoIAPRestoreCheck() {
    if (!GameMain::Instance().CheckIAPRestoreSilent(Bind(this, &PAGE_Main::DoEventCheck), false, false)) DoEventCheck();
}

// Three ways on: with nothing to take, the events are skipped; on the first opening of the day the
// event list is fetched from the server before it is shown; otherwise the list already held is
// used. The first-opening flag is only read here, as OnEventAutoViewFinished still needs it.
void PAGE_Main::DoEventCheck() {
    const PlayerEventData& events = PlayerEventData::Instance();
    if (!events.ExistRewardTakeTakeEnable()) return OnEventAutoViewFinished();
    if (events.IsOpenWhenFirst()) return DoPlayerEventRewardAutoViewCheck();
    StartRoutine(PlayerEventPopupRoutine(), "arrival");
}

void PAGE_Main::DoPlayerEventRewardAutoViewCheck() {
    Network::Instance().Ask(C2G_PlayerEventGet{}, Bind(this, &PAGE_Main::G2C_PlayerEventGetAckHandler_Auto));
}

// The reply's own contents are not read. The events come from PlayerEventData, which therefore has
// to be updated before this handler is called.
void PAGE_Main::G2C_PlayerEventGetAckHandler_Auto(const G2C_PlayerEventGetAck&) {
    const SharedRecords<CS_PlayerEventData>& events = PlayerEventData::Instance().EventDataList();
    const bool any = events && events->Exists([](const auto& event) { return event && event->IsRewardValid(); });
    if (!any) return OnEventAutoViewFinished();
    StartRoutine(PlayerEventPopupRoutine(), "arrival");
}

// Shows the event popups one at a time: a single popup for the RewardTake events together, then
// one for each weekly event and one for each timed event, both by ascending event_idn. The three
// lists are fixed before the first popup, so events that arrive during the waits are left for a
// later arrival.
Routine PAGE_Main::PlayerEventPopupRoutine() {
    const SharedRecords<CS_PlayerEventData> events = PlayerEventData::Instance().EventDataList();
    if (!events || events->IsEmpty()) {
        OnEventAutoViewFinished();
        co_return;
    }
    const Records<CS_PlayerEventData> takes = ValidOfType(events, ePlayerEventType::RewardTake, false);
    const Records<CS_PlayerEventData> weekly = ValidOfType(events, ePlayerEventType::WeeklyRewardTake, true);
    const Records<CS_PlayerEventData> timed = ValidOfType(events, ePlayerEventType::DailyTimeRewardTake, true);

    const auto wait_for = [this](Shared<PopupProperty> request) {
        mEventPopupWait = true;
        request->m_Callback = Bind(this, [this] { mEventPopupWait = false; });
        // A popup may be discarded without being closed in the normal way. Both endings clear the
        // flag, or the routine would wait for ever.
        request->m_DiscardCallback = Bind(this, [this] { mEventPopupWait = false; });
        PopupManager::Instance().OpenPopup(request);
    };
    const auto takeable = [](const Shared<CS_PlayerEventData>& event) {
        return event->HasTakeEnable(HalvTime::REAL_TIME());
    };
    if (takes.Exists(takeable)) {
        wait_for(MakeShared<PopupEventProperty>());
        while (mEventPopupWait) co_await NextFrame();
    }
    for (const Shared<CS_PlayerEventData>& event : weekly) {
        // Tested right before the popup and not when the list is made, because time passes while
        // the earlier popups are open and an event may have changed by then.
        if (!takeable(event)) continue;
        const auto request = MakeShared<PopupWeekAttendanceProperty>();
        request->m_EventData = event;
        wait_for(request);
        while (mEventPopupWait) co_await NextFrame();
    }
    for (const Shared<CS_PlayerEventData>& event : timed) {
        if (!takeable(event)) continue;
        const auto request = MakeShared<PopupTimeEventProperty>();
        request->m_EventData = event;
        wait_for(request);
        while (mEventPopupWait) co_await NextFrame();
    }
    OnEventAutoViewFinished();
}

// All paths through the events meet here. The first-opening flag is read before it is cleared, and
// its old value is passed on, since the daily offer depends on it.
void PAGE_Main::OnEventAutoViewFinished() {
    PlayerEventData& events = PlayerEventData::Instance();
    const bool is_daily_first = events.IsOpenWhenFirst();
    if (is_daily_first) events.SetIsOpenWhenFirst(false);
    StartRoutine(DoCheckPackagePopup(is_daily_first), "arrival");
}

// Makes up to two offers in turn, first for the button that closed attendance, then for the day's
// first login; the second waits until the first is closed. Without either, both loops end at once
// and the chain moves on in the same call.
Routine PAGE_Main::DoCheckPackagePopup(bool is_daily_first) {
    const Shared<WaitEventDelegate> wait = WaitEventDelegate::POP();
    wait->IgnoreWaitingTimeout = true;
    PlayerPackageData& packages = PlayerPackageData::Instance();
    const auto offer = [&](eIAPPackagePopupCondition condition, int value) {
        // Counted up before the call, so that a callback that comes at once still finds a count to
        // take down. If nothing is shown no callback is expected, and the count is taken back by
        // hand; each offer thus returns to the count it started from.
        wait->IncrementWaitCount();
        const bool shown = packages.CheckPackagePopupShowCondition(condition, value,
                                                                   Bind(this, [wait] { wait->DecrementWaitCount(); }));
        if (!shown) wait->DecrementWaitCount();
    };
    if (tmp_attendance_close_btn_idn >= 0)
        offer(eIAPPackagePopupCondition::AttendanceClose, tmp_attendance_close_btn_idn);
    while (wait->IsWaitting()) co_await NextFrame();
    if (is_daily_first) offer(eIAPPackagePopupCondition::DailyLogin, 0);
    while (wait->IsWaitting()) co_await NextFrame();
    // Given back after the last wait, when no offer still counts on it.
    WaitEventDelegate::Release(wait);
    DoWebViewCheck();
}

void PAGE_Main::DoWebViewCheck() {
    PlayerData& account = PlayerData::Instance();
    if (account.ShowWebViewWhenFirst()) {
        account.SetShowWebViewWhenFirst(false);
        GameMain::Instance().CheckWebView(eWebViewCondition::None, "", true, Bind(this, &PAGE_Main::OnWebViewClosed));
    }
    OnWebViewClosed();
}

void PAGE_Main::OnWebViewClosed() {
    _OnNoticeClicked(true, true);
}

// The notice is opened only if the config has a link for it, but the arrival chain goes on either
// way.
void PAGE_Main::_OnNoticeClicked(bool check_hide_today, bool is_main_page_auto) {
    PlayerData::Instance().SetHasWebNoticeNew(false);
    IconAlarmManager::Instance().AllUpdate();
    if (const Shared<CS_UrlConfig> notice = LinkOf(eLinkURLType::WebNotice))
        GameMain::Instance().OpenURLText(notice->url, check_hide_today, {});
    if (!is_main_page_auto) return;
    // The order of the two checks counts: if the skill popup opens, DoUEventCheck is not called
    // here but at the end of that popup's routine. The closing step runs when neither has taken
    // over.
    if (DoEquipChangeStandbyCheck() || DoUEventCheck()) return;
    PostPageMainAutoProcessFinished();
}

bool PAGE_Main::DoEquipChangeStandbyCheck() {
    const SharedRecords<CS_EquipChangeSkillStandByData> standby =
        PlayerEquipData::Instance().EquipSkillChangeStandbyList;
    if (!standby || standby->IsEmpty()) return false;
    // The callback holds the list itself, so the entries stay alive until the player answers, even
    // if PlayerEquipData is given another list.
    POPUP_Message::OpenPopup("POPUP_EquipmentSkillChangeSelect_StandbyExistMessage", Bind(this, [this, standby] {
                                 StartRoutine(_DoEquipChangeStandbyCheck(standby), "arrival");
                             }));
    return true;
}

// The list is taken by value, because the routine sleeps across frames and a reference could
// outlive its owner.
Routine PAGE_Main::_DoEquipChangeStandbyCheck(SharedRecords<CS_EquipChangeSkillStandByData> standby_list) {
    for (const Shared<CS_EquipChangeSkillStandByData>& entry : *standby_list) {
        if (!entry || !entry->update_skill_data) continue;
        Shared<CS_EquipmentExpandData> equipment;
        // A positive card_idn means that the equipment is looked up on that card; otherwise it is
        // looked up by expand_idn in PlayerEquipData.
        if (entry->card_idn > 0) {
            const Shared<CS_CardData> card = PlayerCardData::Instance().GetCard(entry->card_idn);
            equipment = card ? card->GetEquipmentExpandDataById(entry->expand_idn) : nullptr;
        } else {
            equipment = PlayerEquipData::Instance().FindExpandEquipData(entry->expand_idn);
        }
        // The equipment may be gone, or may have no skill in that slot, so such an entry is passed
        // over instead of opening a popup with nothing to compare.
        if (!equipment || !equipment->GetSkill(entry->update_skill_data->slot_idx)) continue;
        const auto request = MakeShared<PopupEquipmentSkillChangeSelectProperty>();
        request->m_CardIDN = entry->card_idn;
        request->m_ExpandData = equipment;
        request->m_NewSkill = entry->update_skill_data;
        mStandbyWait = true;
        request->m_Callback = Bind(this, [this] { mStandbyWait = false; });
        request->m_DiscardCallback = Bind(this, [this] { mStandbyWait = false; });
        PopupManager::Instance().OpenPopup(request);
        while (mStandbyWait) co_await NextFrame();
    }
    PlayerEquipData& equipment = PlayerEquipData::Instance();
    // Cleared after the last popup, so a routine stopped halfway leaves the list in place for the
    // next arrival. The completed flag also keeps UpdateRequestFlags from asking for it again.
    equipment.EquipSkillChangeStandbyList = nullptr;
    equipment.EquipSkilChangeStandbyCompleted = true;
    if (!DoUEventCheck()) PostPageMainAutoProcessFinished();
}

// Returns true when it has started LoadUEvent, which tells the caller not to run the closing step.
// A forced basic guide or an open tutorial holds it back before the day is marked, so the day's
// turn is not used up by them.
bool PAGE_Main::DoUEventCheck() {
    PlayerNoticeData& notices = PlayerNoticeData::Instance();
    if (!notices.IsEnableDailyAlarmData(kDailyUEvent) ||
        PlayerData::Instance().NeedForcedDialogue(eFORCED_DIALOGUE_TYPE::BasicGuide) ||
        (Tutorial::Exists() && Tutorial::Current().IsShow()))
        return false;
    // Marked before the events are looked at, so a day without any is also done with after one
    // try.
    notices.AddDailyAlarmData(kDailyUEvent);
    PlayerEventData& events = PlayerEventData::Instance();
    // Expired events go first, or the test for an empty list below would count them. The server's
    // flag alone is enough to load, even when the list is empty.
    events.UEvent_RemoveExpired();
    if (!PlayerData::Instance().HasFlag_CheckUpdateData2(eCheckUpdateDataFlag2::HasUEvent) &&
        events.UEventList().IsEmpty())
        return false;
    events.LoadUEvent();
    return true;
}

// The end of the automatic steps. Collection notifications are switched on only now, since the
// page overrides AutoEnableCollectionNotification to return false and so keeps them from mixing
// with the arrival popups.
void PAGE_Main::PostPageMainAutoProcessFinished() {
    AlarmManager::Instance().SetEnabledCollectionNotification(true);
    PlayerPackageData::Instance().CheckPackagePopupShowCondition(eIAPPackagePopupCondition::PAGEOpen, 0, 0, 0,
                                                                 "PAGE_Main", {});
}

}  // namespace zqd
