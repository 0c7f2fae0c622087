#pragma once

#include "net/packets/card_data.h"
#include "player/battle_data.h"
#include "screens/battle/page_battle.h"
#include "tables/card_info.h"
#include "tables/config_manager.h"
#include "tests/support/game/shell_test.h"

namespace zqd {

// A battle page of the prologue's battle, made without its template: no panels, decks or HUD, which the parts
// under test do without.
class BattlePageTest : public ShellTest {
protected:
    BattlePageTest() {
        if (CardInfoManager::Instance().Values().IsEmpty()) {
            ConfigManager::Instance().FirstInit();
            ConfigManager::Instance().Init();
            ConfigManager::Instance().Reload();
        }
        const auto cards = [](int first) {
            Records<CS_CardBaseData> list;
            for (int i = 0; i < 3; ++i) {
                const auto card = MakeShared<CS_CardBaseData>();
                card->card_idn = CardInfoManager::Instance().Values()[first + i]->IDN;
                card->level = 10;
                list.Add(card);
            }
            return list;
        };
        EXPECT_TRUE(BattleData::Instance().SetupBattleProlog("", "", "", cards(0), cards(3)));
        page_ = Make<PAGE_Battle>("PAGE_Battle");
    }

    Ref<PAGE_Battle> page_;
};

}  // namespace zqd
