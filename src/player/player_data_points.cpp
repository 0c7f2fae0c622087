// The currencies and their timed recharge.

#include "base/format.h"
#include "client/network.h"
#include "net/packets/account_login.h"
#include "player/player_data.h"
#include "system/halv_time.h"

namespace zqd {

void PlayerData::PointData::SetPoint(int point, int max_point, DateTime last_charge_time) {
    // A negative max_point means that the caller has no maximum to report, so the held one stays:
    // with 100 held, an update to 40 points and maximum -1 gives 40 of 100.
    const bool has_new_maximum = max_point >= 0 && max_point != m_MaxPoint;
    const bool has_changed = point != m_Point || has_new_maximum;
    m_Point = point;
    if (has_new_maximum) m_MaxPoint = max_point;
    // Stored even when no number has changed, since the next recharge is timed from it.
    m_LastChargeTime = last_charge_time;
    // Raised after all fields are set, so that a listener that reads the currency back finds the
    // new state. An update that repeats the held numbers stays silent.
    if (has_changed && m_PointType != ePOINT_TYPE::None) g_OnUpdatePoint(m_PointType, m_Point, m_MaxPoint);
}

void PlayerData::SetupPoints(const G2C_AccountLoginAck& login) {
    using enum ePOINT_TYPE;
    // Comes first, so that a flag left from the last connection cannot block recharging after this
    // login.
    ForgetChargeRequests();
    const Shared<P_AccountPointData> points = OrBlank(login.point_data);
    UpdatePoint(SP, points->sp, points->sp_max, points->sp_last_charge_time);
    UpdatePoint(Gold, points->gold);
    UpdatePoint(Gem, points->gem);
    UpdatePoint(BlueGem, points->bluegem);
    UpdatePoint(BP, points->bp);
    UpdatePoint(RP, points->rp, points->rp_max, points->rp_last_charge_time);
    UpdatePoint(RP2, points->rp2, points->rp2_max, points->rp2_last_charge_time);
    UpdatePoint(AP, points->ap, points->ap_max, points->ap_last_charge_time);
    UpdatePoint(TP, points->tp, points->tp_max, points->tp_last_charge_time);
    UpdatePoint(Ether, points->ether);
    UpdatePoint(Honor, points->honor);
    // The sweep tickets are kept as a currency too, but their count stands in the login packet
    // itself and not in its point record.
    UpdatePoint(SweepTicket, login.dungeon_sweep_ticket);
    UpdatePoint(GCP, points->gcp);
}

// A request of an earlier connection is never answered.
void PlayerData::ForgetChargeRequests() {
    for (const auto& [type, point] : mPointDic) point->m_IsChargeWaiting = false;
}

// For callers that rely on the currency being there: a missing one is an error here, whereas
// FindPoint logs it and returns null.
Shared<PlayerData::PointData> PlayerData::GetPointData(ePOINT_TYPE point_type) const {
    const Shared<PointData> point = mPointDic.GetOr(point_type);
    if (!point) throw Error(Format("There is no currency {0}", point_type));
    return point;
}

Shared<PlayerData::PointData> PlayerData::FindPoint(ePOINT_TYPE point_type) const {
    const Shared<PointData> point = mPointDic.GetOr(point_type);
    // None is an ordinary way to say that no currency is meant, so it is not worth a warning.
    if (!point && point_type != ePOINT_TYPE::None) LogWarning(Format("Unknown currency {0} ignored", point_type));
    return point;
}

std::string PlayerData::PointDebug() const {
    std::string text;
    for (const auto& [type, point] : mPointDic)
        text += Format("{0} : {1}/{2}\n", type, point->m_Point, point->m_MaxPoint);
    return text;
}

void PlayerData::UpdatePoint(ePOINT_TYPE point_type, int point, int max_point, DateTime last_charge_time) {
    // A currency that the table does not hold is dropped after the warning from FindPoint, and the
    // rest of the update goes on.
    if (const Shared<PointData> held = FindPoint(point_type)) held->SetPoint(point, max_point, last_charge_time);
}

void PlayerData::UpdatePoint(ePOINT_TYPE point_type, int point, DateTime last_charge_time) {
    UpdatePoint(point_type, point, PointData::kNoMaximum, last_charge_time);
}

void PlayerData::UpdatePoint(ePOINT_TYPE point_type, int point) {
    if (const Shared<PointData> held = FindPoint(point_type)) held->SetPoint(point);
}

void PlayerData::UpdatePoint(const Shared<CS_Point>& point) {
    // An amount of -1 marks an entry without a new value, so the held amount is left as it is.
    if (point && point->point != -1) UpdatePoint(point->point_type, point->point);
}

Shared<CS_PointChargeConfig> PlayerData::GetPointChargetConfig(ePOINT_TYPE point_type) const {
    return FirstWith(mPointChargeConfigList, &CS_PointChargeConfig::point_type, point_type);
}

void PlayerData::UpdatePointChargeConfig(const Records<CS_PointChargeConfig>& charge_config) {
    for (const Shared<CS_PointChargeConfig>& config : charge_config) UpdatePointChargeConfig(config);
}

void PlayerData::UpdatePointChargeConfig(const SharedRecords<CS_PointChargeConfig>& charge_config) {
    UpdatePointChargeConfig(OrEmpty(charge_config));
}

void PlayerData::UpdatePointChargeConfig(const Shared<CS_PointChargeConfig>& charge_config) {
    // Only rules for known currencies get into the list. CheckEveryOneSeconds depends on this,
    // because its GetPointData throws for an unknown one.
    if (!charge_config || !FindPoint(charge_config->point_type)) return;
    PutLast(mPointChargeConfigList, &CS_PointChargeConfig::point_type, charge_config);
}

void PlayerData::CheckEveryOneSeconds() {
    // Walks by index and holds its own reference to the rule, so a change to the list during a
    // pass does not leave it with a dangling iterator or rule.
    for (int i = 0; i < mPointChargeConfigList.Count(); ++i) {
        const Shared<CS_PointChargeConfig> config = mPointChargeConfigList[i];
        if (config->auto_charge_time < 1 || config->auto_charge_count == 0) continue;
        const Shared<PointData> point = GetPointData(config->point_type);
        // One request at a time for a currency: until the answer arrives, the last charge time is
        // still the old one and would make the recharge look due again every time.
        if (point->IsMax() || point->m_IsChargeWaiting) continue;
        // With a recharge time of 300 seconds and a last charge at 12:00:00, the request goes out
        // from 12:05:00 on.
        if (HalvTime::REAL_TIME() < point->m_LastChargeTime.AddSeconds(config->auto_charge_time)) continue;

        Network& network = Network::Instance();
        // Leaves the whole pass rather than this rule, since the connection and the login are the
        // same for all currencies.
        if (!network.IsGameConnected() || !PlayerDataBaseManager::Instance().IsLogin()) return;
        C2G_PointAutoCharge request;
        request.point_type = config->point_type;
        request.last_charge_time = point->m_LastChargeTime;
        network.SendPacket(request);
        // Asked again after sending, because the connection may have been lost in doing so. The
        // flag would then wait for an answer that cannot come.
        if (network.IsGameConnected()) point->m_IsChargeWaiting = true;
    }
}

void PlayerData::G2C_PointAutoChargeAckHandler(const G2C_PointAutoChargeAck& packet) {
    HalvTime::SetSERVER_TIME(packet.server_time);
    const Shared<PointData> point = FindPoint(packet.point_type);
    if (!point) return;
    // Cleared before the update, so that listeners told of the new amount no longer find the
    // currency waiting.
    point->m_IsChargeWaiting = false;
    // This overload leaves the maximum alone. The time from the server starts the next recharge
    // interval.
    UpdatePoint(packet.point_type, packet.update_point, packet.last_charge_time);
}

}  // namespace zqd
