/*
 * Plans the local notifications that tell a player about full points, shops, free draws and event
 * openings. CreateLocalNotification clears the old plan and then lets one Schedule object go
 * through each topic. A topic checks its setting, works out the seconds left from a single start
 * time and passes a localized text through ParsePushMessage. Everything ends in
 * ScheduleLocalNotification, which drops times that are not in the future. Icon names found in one
 * message stay in the Schedule, so the order of the topics matters.
 */
#include "base/checked.h"
#include "base/text.h"
#include "net/packets/arena_lab.h"
#include "net/packets/currency.h"
#include "net/packets/shop.h"
#include "platform/qjn_system.h"
#include "platform/zqd_native.h"
#include "player/player_arena_data.h"
#include "player/player_card_data.h"
#include "player/player_data.h"
#include "player/player_gacha_shop_data.h"
#include "player/player_guild_data.h"
#include "player/player_shop_data.h"
#include "system/global_data.h"
#include "system/halv_time.h"
#include "system/save/save_data.h"
#include "system/save/save_user_data.h"

namespace zqd {

namespace {

using Flag = eSettingNotificationFlag;

template <class... Args>
std::string PushText(const std::string& name, const Args&... args) {
    // The name "FullSP" looks up the text "PUSH_Notification_FullSP".
    return GlobalData::GetLocalizeText("PUSH_Notification_" + name, args...);
}

// One run of scheduling. Icon names that a message carries stay for the later ones.
class Schedule {
public:
    void AddPoint(Flag flag, ePOINT_TYPE type, const char* name) {
        if (!ZQDNative::IsNotificationEnabled(flag)) return;
        const auto config = PlayerData::Instance().GetPointChargetConfig(type);
        // A charge count of 0 is turned away here because it is the divisor below.
        if (!config || config->auto_charge_time < 1 || config->auto_charge_count == 0) return;
        const auto point = PlayerData::Instance().GetPointData(type);
        if (!point || point->IsMax()) return;
        // Works out when the points will be full. With 40 of 100 points, 7 per charge and 300
        // seconds between charges, ceil(60 / 7) is 9 charges or 2700 seconds. If the last charge
        // was 120 seconds ago, the message is due in -120 + 2700 = 2580 seconds.
        const double charges =
            std::ceil((static_cast<double>(point->m_MaxPoint) - point->m_Point) / config->auto_charge_count);
        Add(PushText(name), (point->m_LastChargeTime - now_).TotalSeconds() + charges * config->auto_charge_time);
    }

    void AddExtraction() {
        const PlayerCardData& cards = PlayerCardData::Instance();
        if (!ZQDNative::IsNotificationEnabled(Flag::CardPieceExtractionNew)) return;
        // MinValue stands for no refresh time, so there is nothing to announce.
        if (cards.CardPieceExtractionRefreshTime() == DateTime::MinValue()) return;
        Add(PushText("EnabledCardPieceExtraction"), cards.GetLeftCardpieceExtractionRefreshTime().TotalSeconds());
    }

    void AddShops() {
        // With merging on, messages due in the same second become one. Two shops closing in 3600
        // seconds give a single EnabledShopCommon message, while a third closing in 7200 seconds
        // keeps its own text.
        const bool merge =
            !PlayerData::Instance().HasFlag_LoginPostHasFlag(eLOGINPOST_HAS_FLAG::LocalPushShopIndividual);
        if (ZQDNative::IsNotificationEnabled(Flag::ShopListReset)) {
            for (const auto& shop : PlayerShopData::Instance().CachedShopList()) {
                if (shop->end_time < shop->close_time) continue;
                AddOrCollect(merge, PushText("NewShop_" + ToText(shop->shop_type)), shop->close_time);
            }
        }
        if (ZQDNative::IsNotificationEnabled(Flag::FreeGacha)) AddFreeDraws(merge);
        // Sent after both shops and free draws have been collected, so that the two kinds can
        // share a message. Without merging the map is empty, because each message has already gone
        // out.
        for (const auto& [seconds, messages] : collected_) {
            Send(messages.Count() == 1 ? messages[0] : PushText("EnabledShopCommon"), seconds);
        }
    }

    void AddArenaLab() {
        if (!ZQDNative::IsNotificationEnabled(Flag::ArenaLabOpenTime)) return;
        const PlayerArenaData& arena = PlayerArenaData::Instance();
        const auto& season = arena.ArenaLab_season_data();
        const auto& round = arena.ArenaLab_round_data();
        // The round's own schedule is used when both season and round are known; otherwise the
        // separately held opening time stands in.
        const DateTime open =
            season && round ? round->FindNextOpenTime(now_, season->finish_time) : arena.TempArenaLabNextOpenTime();
        if (open != DateTime::MinValue()) Add(PushText("ArenaLabDailyOpen"), Until(open));
    }

    void AddRaidBoss() {
        const PlayerGuildData& guild = PlayerGuildData::Instance();
        if (!ZQDNative::IsNotificationEnabled(Flag::RaidCrackBossNextBegin) || guild.CheckedGuildIdx() <= 0) return;
        const DateTime begin = guild.RaidCrackBossNextBeginTime();
        // Both extremes mean that no start is known.
        if (begin == DateTime::MinValue() || begin == DateTime::MaxValue()) return;
        Add(PushText("RaidCrackBossNextBegin"), Until(begin));
    }

private:
    void AddFreeDraws(bool merge) {
        const eGlobalType region = GlobalData::g_GlobalType();
        const PlayerGachaShopData& gacha = PlayerGachaShopData::Instance();
        for (const auto& goods : gacha.GachaShopGoodsList()) {
            if (!goods->IsFreeEnable() || gacha.IsFreeGachaNow(goods)) continue;
            // Free draws join the shop messages only in the NE and CN regions; elsewhere each gets
            // its own notification even when shops are merged.
            AddOrCollect(merge && (region == eGlobalType::NE || region == eGlobalType::CN),
                         PushText("EnabledFreeGacha", goods->gacha_name), gacha.GetNextFreeGachaTime(goods));
        }
    }

    double Until(DateTime time) const { return (time - now_).TotalSeconds(); }
    std::string Parse(const std::string& text) { return ZQDNative::ParsePushMessage(text, icon_small_, icon_big_); }
    void Add(const std::string& text, double seconds) { Send(Parse(text), ToInt(seconds)); }
    void AddOrCollect(bool collect, const std::string& text, DateTime time) {
        if (!collect) return Add(text, Until(time));
        // Equal times give equal keys because now_ stays fixed for the whole run.
        collected_[ToInt(Until(time))].Add(Parse(text));
    }
    void Send(const std::string& message, int seconds) const {
        ZQDNative::Instance().ScheduleLocalNotification(title_, message, icon_small_, icon_big_, seconds);
    }

    // Read once, so every delay in a run is measured from the same moment.
    DateTime now_ = HalvTime::REAL_TIME();
    std::string title_ = PushText("Title");
    // Defaults from the localized texts, used until a message brings its own icon names.
    std::string icon_small_ = PushText("LocalPushIconSmall");
    std::string icon_big_ = PushText("LocalPushIconBig");
    std::map<int, List<std::string>> collected_;
};

}  // namespace

bool ZQDNative::IsNotificationEnabled(eSettingNotificationFlag flag) {
    return PlayerData::Instance().HasSettingNotificationFlag(flag) && SaveData::Instance().HasNotificationFlag(flag);
}

void ZQDNative::CreateLocalNotification() {
    if (!DeviceServices::Instance().notifications) return;
    // Clears the earlier plan first, so calling this again does not pile up duplicates.
    DeleteLocalNotification();
    Schedule schedule;
    schedule.AddPoint(Flag::SPCharge, ePOINT_TYPE::SP, "FullSP");
    schedule.AddPoint(Flag::RPCharge, ePOINT_TYPE::RP, "FullRP");
    schedule.AddPoint(Flag::RP2Charge, ePOINT_TYPE::RP2, "FullRP2");
    schedule.AddPoint(Flag::TPCharge, ePOINT_TYPE::TP, "FullTP");
    schedule.AddPoint(Flag::APCharge, ePOINT_TYPE::AP, "FullAP");
    schedule.AddExtraction();
    schedule.AddShops();
    schedule.AddArenaLab();
    schedule.AddRaidBoss();
}

void ZQDNative::DeleteLocalNotification() {
    const auto center = DeviceServices::Instance().notifications;
    if (!center) return;
    // When the service merely keeps records, the notifications themselves were handed to
    // QJN_System and must be cancelled there by id. The ids are read before CancelAll.
    if (center->OnlyRecords()) {
        for (const int id : center->PendingIds()) QJN_System::Instance().CancelLocalNotification(id);
    }
    center->CancelAll();
    QJN_System::Instance().ClearAllLocalNotications();
}

int ZQDNative::ScheduleLocalNotification(Text title, Text message, Text icon_small, Text icon_big, int seconds) {
    const auto center = DeviceServices::Instance().notifications;
    // Callers pass times that may already be over and rely on this check to drop them.
    if (seconds <= 0 || !center) return 0;
    const LocalNotification notification{center->NextId(),  title,  message, ToLower(icon_small),
                                         ToLower(icon_big), seconds};
    center->Add(notification);
    // A service that only keeps records does not deliver, so the notification is also passed to
    // QJN_System.
    if (center->OnlyRecords()) QJN_System::Instance().ScheduleLocalNotification(notification);
    return notification.id;
}

std::string ZQDNative::ParsePushMessage(Text message, std::string& icon_small, std::string& icon_big) {
    // "Hi|a|b" returns "Hi" and sets the small icon to a and the big one to b; "Hi" alone leaves
    // both icons as they were. Empty pieces are dropped before counting, so "Hi||b" puts b in the
    // small icon.
    const List<std::string> pieces = Split(message, '|', EmptyPieces::Drop);
    if (pieces.Count() > 1) icon_small = pieces[1];
    if (pieces.Count() > 2) icon_big = pieces[2];
    // A message with no pieces, such as "|", is returned unchanged.
    return pieces.IsEmpty() ? message : pieces[0];
}

}  // namespace zqd
