/*
 * Declares the mileage counters, the shop records with their limits, and a switch that decides
 * whether the limits apply. Counters and shop records are filled by separate updates, so either
 * can be held without the other.
 */
#pragma once

#include "client/player_data_base.h"
#include "net/packets/fwd.h"
#include "player/record_lists.h"

namespace zqd {

// The mileage points that draws earn, and the shop that takes them.
class PlayerMileageData : public PlayerDataSingleton<PlayerMileageData> {
public:
    void Init() override {}
    void SetupFromLogin(const G2C_AccountLoginAck&) override {}
    void SetupFromLoginPost(const G2C_AccountLoginPostNotify& login_post_packet) override;

    bool UseMileageSystem() const { return mUseMileageSystem; }
    void SetUseMileageSystem(bool bUse) { mUseMileageSystem = bUse; }

    const Records<CS_MileagePointData>& MileagePointList() const { return mMileagePointList; }
    int GetMileagePoint(int mileage_idn) const;
    // Null for a number without a counter, where GetMileagePoint gives 0. The record is the held
    // one, so a later single update shows in it.
    Shared<CS_MileagePointData> GetMileagePointData(int mileage_idn) const;
    void UpdateMileagePointData(int mileage_idn, int mileage_value);
    void UpdateMileagePointData(const CS_MileagePointData& p_data);

    const Records<CS_MileagePointShopData>& MiilagePointShopDataList() const { return mMiilagePointShopDataList; }
    void UpdateMiilagePointShopData(bool is_reset, const SharedRecords<CS_MileagePointShopData>& update_data);
    Shared<CS_MileagePointShopData> GetMiilagePointShopData(int mileage_idn) const;
    // 0 while mileage is switched off.
    int GetMileagePointShopMaxPoint(int mileage_idn) const;
    bool IsMileageMax(int mileage_idn) const;

private:
    // Off until SetUseMileageSystem turns it on; login leaves it as it is.
    bool mUseMileageSystem = false;
    Records<CS_MileagePointData> mMileagePointList;
    Records<CS_MileagePointShopData> mMiilagePointShopDataList;
};

}  // namespace zqd
