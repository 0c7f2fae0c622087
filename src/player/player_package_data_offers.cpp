/*
 * Decides which self-opening offers may appear and how long each stays on show. Triggers compare
 * an offer's conditions with something that just happened, while limits compare them with the
 * player's state, past purchases and earlier showings. Recording a showing raises the offer's
 * counter, restarts its show time and reports the count to the server. The nearest end among the
 * offers is kept ready, so it must be worked out again whenever the offers or their counters
 * change.
 */
#include "player/player_package_data.h"

#include "base/checked.h"
#include "base/text.h"
#include "client/network.h"
#include "net/packets/purchase.h"
#include "player/player_data.h"
#include "system/halv_time.h"

namespace zqd {
namespace {

using Kind = eIAPPackagePopupCondition;
using Condition = CS_IAPPackagePopupConditionData;

// Both ends belong to the range: 10 to 20 accepts 10 and 20. If value2 is below value, nothing
// matches.
bool InRange(const Condition& condition, int value) {
    return condition.value <= value && value <= condition.value2;
}

// "3,4|1" is stage 3 or 4 on difficulty 1. What is left out matches anything.
bool ListsStage(const std::string& filter, int stage, int difficulty) {
    const List<std::string> lists = Split(filter, '|', EmptyPieces::Drop);
    // Numbers are compared as text, so "04" would not match stage 4. With "3,4|1", stage 4 on
    // difficulty 1 passes, while difficulty 2 fails the second list. A plain "3" has no second
    // list and accepts stage 3 on any difficulty.
    const auto holds = [&](int index, int value) {
        return !lists.HasIndex(index) || Split(lists[index], ',').Contains(std::to_string(value));
    };
    return holds(0, stage) && holds(1, difficulty);
}

bool Triggers(const Condition& trigger, int value, int value2, const std::string& text) {
    switch (trigger.condition) {
        case Kind::AccountLevelUP: return InRange(trigger, value);
        case Kind::CardPieceExtGrade: return value == trigger.value && value2 == trigger.value2;
        case Kind::DailyLogin:
        case Kind::RepeatBattleClick: return true;
        // The condition stores the name without its prefix: "Shop" matches only the text
        // "POPUP_Shop", and the value must agree too.
        case Kind::POPUPOpen: return value == trigger.value && text == "POPUP_" + trigger.str_value;
        case Kind::PAGEOpen: return value == trigger.value && text == "PAGE_" + trigger.str_value;
        // A stored 0 stands for any attendance; other values must match exactly.
        case Kind::AttendanceClose: return trigger.value == 0 || value == trigger.value;
        case Kind::Custom_HardCode:
            return value == trigger.value && value2 == trigger.value2 && text == trigger.str_value;
        // Kinds that act as limits, such as PopupCount, never set off an offer.
        default: return false;
    }
}

// The smallest and the largest date are markers for no time and no end, so neither may compete as
// an end.
bool IsRealTime(DateTime time) {
    return time != DateTime::MinValue() && time != DateTime::MaxValue();
}

}  // namespace

void PlayerPackageData::UpdatePackagePopupData(const SharedRecords<CS_IAPPackagePopupData>& list) {
    // Null leaves the current offers in place, whereas an empty list replaces them with none.
    if (!list) return;
    mPackagePopupList = list;
    UpdatePackagePopupRemainTime();
}

Shared<CS_IAPPackagePopupSaveData> PlayerPackageData::FindPopupCounter(int package_idn) const {
    return FirstWith(mPackagePopupSaveList, &CS_IAPPackagePopupSaveData::package_idn, package_idn);
}

void PlayerPackageData::UpdatePackagePopupSaveData(int package_idn) {
    auto counter = FindPopupCounter(package_idn);
    if (!counter) counter = mPackagePopupSaveList.Add(MakeShared<CS_IAPPackagePopupSaveData>());
    counter->package_idn = package_idn;
    // The count stops at the largest int instead of wrapping to a negative number, which would
    // pass the PopupCount limit again.
    counter->popup_count = SaturatingAdd(counter->popup_count, 1);
    counter->last_popup_time = HalvTime::REAL_TIME();

    C2G_UpdatePackagePopupData report;
    report.package_idn = package_idn;
    // Sends the new total, not the increase: the third showing reports 3.
    report.update_count = counter->popup_count;
    Network::Instance().SendPacket(report);
    // Must follow the change of last_popup_time, from which the end of the show time is derived.
    UpdatePackagePopupRemainTime();
}

DateTime PlayerPackageData::ShowTimeEnd(const CS_IAPPackagePopupData& popup) const {
    const auto window = FirstWith(popup.condition_list, &Condition::condition, Kind::ShowTimeMinutes);
    const auto counter = FindPopupCounter(popup.package_idn);
    // The window runs from the last showing: shown at 12:00 with 30 minutes, it ends at 12:30, and
    // another showing moves that end. An offer that has no window or was never shown gives the
    // smallest date.
    return window && counter ? counter->last_popup_time.AddMinutes(window->value) : DateTime::MinValue();
}

void PlayerPackageData::UpdatePackagePopupRemainTime() {
    mPackagePopupRemainTime = DateTime::MinValue();
    for (const auto& popup : OrEmpty(mPackagePopupList)) {
        const DateTime end = ShowTimeEnd(*popup);
        // Also skips offers without a show time, whose end is the smallest date. At 12:00, ends of
        // 11:00, 12:30 and 14:00 leave 12:30.
        if (end < HalvTime::REAL_TIME()) continue;
        if (mPackagePopupRemainTime == DateTime::MinValue() || end < mPackagePopupRemainTime)
            mPackagePopupRemainTime = end;
    }
}

DateTime PlayerPackageData::GetRemainTimeExist() const {
    DateTime earliest = DateTime::MinValue();
    for (const DateTime end : {mPackagePopupRemainTime, TimeLimitedNextEndTime}) {
        // `earliest` starts at the smallest date, which no real end could undercut, so the first
        // real end is taken without comparing. The clock is not consulted, so an end that passed
        // since the last update can still be returned.
        if (IsRealTime(end) && (!IsRealTime(earliest) || end < earliest)) earliest = end;
    }
    return earliest;
}

// May return an end that has already passed; IsPackagePopupShowTimeInPAGE filters those out.
DateTime PlayerPackageData::GetPackagePopupShowTimeEnd(int package_idn) const {
    const auto popup = FirstWith(mPackagePopupList, &CS_IAPPackagePopupData::package_idn, package_idn);
    return popup ? ShowTimeEnd(*popup) : DateTime::MinValue();
}

DateTime PlayerPackageData::IsPackagePopupShowTimeInPAGE(int package_idn) const {
    const DateTime end = GetPackagePopupShowTimeEnd(package_idn);
    return end > HalvTime::REAL_TIME() ? end : DateTime::MinValue();
}

// The limits of count and time bind only once the offer has been shown.
bool PlayerPackageData::IsWithinLimit(const Condition& limit, int package_idn) const {
    const auto counter = FindPopupCounter(package_idn);
    switch (limit.condition) {
        // With a limit of 3, an offer shown twice may open once more, and after the third showing
        // it is refused.
        case Kind::PopupCount: return !counter || counter->popup_count < limit.value;
        case Kind::ShowTimeMinutes:
            return !counter || counter->last_popup_time.AddMinutes(limit.value) > HalvTime::REAL_TIME();
        case Kind::AccountLevel: return InRange(limit, PlayerData::Instance().AccountLevel());
        case Kind::PurchasedPackage: return mPurchasedPackageIdnList.Contains(limit.value);
        case Kind::NotPurchasedPackage: return !mPurchasedPackageIdnList.Contains(limit.value);
        // Here the value is the id of a package, often another one, which lets one offer wait
        // until a different offer has been shown. The counter's existence decides, not its time.
        case Kind::PopupPackageShown: return FindPopupCounter(limit.value) != nullptr;
        case Kind::PopupPackageNotShown: return FindPopupCounter(limit.value) == nullptr;
        case Kind::ForcedDialogueCompleted:
            return !PlayerData::Instance().NeedForcedDialogue(static_cast<eFORCED_DIALOGUE_TYPE>(limit.value));
        // Triggers may stand in the same list as limits; they restrict nothing here.
        default: return true;
    }
}

bool PlayerPackageData::IsPackagePopupAvailable(const Shared<CS_IAPPackagePopupData>& popup,
                                                bool is_second_condition) const {
    if (!popup) return false;
    const auto& limits = is_second_condition ? OrEmpty(popup->seconds_condition_list) : popup->condition_list;
    // A single failing limit rules the offer out, and an offer without limits is available. The
    // second list may be missing, which counts as empty.
    return !AnyWhere(limits, [&](const Condition& limit) { return !IsWithinLimit(limit, popup->package_idn); });
}

// Any trigger will do, except among those of the campaign: there the last that covers the dungeon decides.
bool PlayerPackageData::_IsPackagePopupShowConditionMatch(const Records<Condition>& conditions, int check_value,
                                                          int check_value2, int check_value3,
                                                          const std::string& check_string) {
    // An empty list matches nothing. The order of campaign triggers matters: if the first covers
    // dungeons 1 to 10 for stage 3 and the next only dungeon 5 for stage 4, then dungeon 5 at
    // stage 3 matches the first but ends as false. A campaign trigger whose range misses the
    // dungeon leaves the result as it was.
    bool matches = false;
    for (const auto& trigger : conditions) {
        if (trigger->condition != Kind::WorldDungeonResult && trigger->condition != Kind::WorldDungeonDefeat) {
            matches = matches || Triggers(*trigger, check_value, check_value2, check_string);
        } else if (InRange(*trigger, check_value)) {
            matches = ListsStage(trigger->str_value, check_value2, check_value3);
        }
    }
    return matches;
}

}  // namespace zqd
