/*
 * Turns a raid's content type into SetPointShow calls on the current GameMenu. PrisonBoss2 is the
 * one type that makes two calls, for RP2 and Gold, and a type not listed leaves the menu as it
 * was.
 */
#include "screens/raid/raid_currencies.h"

#include "net/packets/reward_enums.h"
#include "ui/services/game_menu.h"

namespace zqd {

void ShowRaidCurrencies(eRAID_CONTENT_TYPE content_type) {
    GameMenu& menu = GameMenu::Current();
    switch (content_type) {
        case eRAID_CONTENT_TYPE::PrisonBoss: menu.SetPointShow(0, ePOINT_TYPE::Gold, true); break;
        case eRAID_CONTENT_TYPE::PrisonBoss2:
            menu.SetPointShow(1, ePOINT_TYPE::RP2, false);
            menu.SetPointShow(0, ePOINT_TYPE::Gold, true);
            break;
        case eRAID_CONTENT_TYPE::GuildBoss:
        case eRAID_CONTENT_TYPE::InstanceBoss:
        case eRAID_CONTENT_TYPE::GuildCrackBoss: menu.SetPointShow(1, ePOINT_TYPE::Gold, true); break;
        default: break;
    }
}

}  // namespace zqd
