#include "battle/battle.h"
#include "battle/card.h"
#include "client/network_content.h"
#include "engine/scene/time.h"
#include "net/packets/battle_action.h"
#include "net/packets/content_server.h"
#include "player/battle_data.h"
#include "player/player_data.h"
#include "screens/battle/page_battle.h"
#include "screens/battle/ui_battle_card.h"
#include "screens/battle/ui_battle_command_container.h"
#include "screens/battle/ui_battle_deck.h"
#include "screens/battle/ui_battle_ui.h"
#include "ui/anim/wait_event_delegate.h"

namespace zqd {

// What the battle server's command window asks of the page; the window itself is the turn playback's, the rest of
// what the server drives is the link's.

namespace {

constexpr int kArenaGuideTalk = 1003;

}  // namespace

void PAGE_Battle::TurnPlaybackHost::ShowServerCommandGuide() {
    BattleData& data = BattleData::Instance();
    if (PlayerData::Instance().NeedForcedDialogue(eFORCED_DIALOGUE_TYPE::PvP_Arena) &&
        data.GuideSceneStep == "1003_0") {
        mPage.TalkOnPage(kArenaGuideTalk);
        data.GuideSceneStep = "1003_1";
    }
}

void PAGE_Battle::TurnPlaybackHost::SendCommandWindowOpened() {
    C2CS_Battle_CardActivatedNotify opened;
    opened.battle_mode = mPage.GetBattle()->BattleMode();
    opened.battle_key = mPage.GetBattle()->BattleKey();
    NetworkContent::Instance().SendBattlePacket(opened, opened.battle_mode);
}

}  // namespace zqd
