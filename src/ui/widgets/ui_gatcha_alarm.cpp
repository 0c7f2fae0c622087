/*
 * Lights the badge while a free draw is there and the shop is unlocked, and polls for that only
 * while it is dark.
 */
#include "ui/widgets/ui_gatcha_alarm.h"

#include "engine/scene/describe.h"
#include "engine/scene/time.h"
#include "player/player_data.h"
#include "player/player_gacha_shop_data.h"

namespace zqd {

ZQD_DESCRIBE(UIGatchaAlarm) {}

void UIGatchaAlarm::StateUpdate() {
    const bool free = PlayerGachaShopData::Instance().IsExistEnableFreeGacha() &&
                      !PlayerData::Instance().IsLockedContent("GachaShop");
    // Once lit, it stops polling; going dark again takes a call of StateUpdate from elsewhere.
    mOnUpdate = !free;
    SetShowIcon(free);
}

void UIGatchaAlarm::OnLateUpdate() {
    if (!mOnUpdate) return;
    tmpCheckSeconds += Time::UnscaledDelta();
    if (tmpCheckSeconds < 1) return;
    tmpCheckSeconds = 0;
    StateUpdate();
}

}  // namespace zqd
