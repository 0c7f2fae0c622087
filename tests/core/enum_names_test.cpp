#include "core/enum_names.h"

#include <gmock/gmock.h>

namespace zqd::VRL {
namespace {

// Names that share their beginnings, their ends or their lengths, short and long, and two names of one value.
ZQD_ENUM(eEffect, int32_t, None, A, Ab, Abc, Abcd, Attack, AttackHPRatio, AttackHPRatioMax, AttackHPRatioEnemy,
         AttackHPRatioEnemyMax, ImmuneMarkerDamage, RemoveMarkerDamage, ImmuneMarkerState, RemoveMarkerState,
         RatioAttackPower, RatioDefensePower, Stun, Sleep, Shield, FinalLife, Same = FinalLife, Last = 999);

TEST(EnumNames, FindEveryMemberByItsExactName) {
    const EnumInfo& type = EnumInfoOf<eEffect>();
    for (const EnumInfo::Member& member : type.Members()) {
        EXPECT_EQ(EnumNamesOf<eEffect>().Find(member.name), member.value) << member.name;
    }
    EXPECT_EQ(EnumNamesOf<eEffect>().Find("Same"), ToNumber(eEffect::FinalLife));
    for (const std::string_view other : {"", "a", "stun", "Atta", "AttackHPRatioEnemyMa", "AttackHPRatioEnemyMaxx",
                                         " Stun", "999", "A|Ab", "None,A"}) {
        EXPECT_EQ(EnumNamesOf<eEffect>().Find(other), std::nullopt) << other;
    }
}

}  // namespace
}  // namespace zqd::VRL
