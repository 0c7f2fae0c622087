#pragma once

#include <string>

#include "tables/card_info.h"
#include "tests/support/system/game_test.h"

namespace zqd {

// The first two cards named "Ann" and "Bo".
class GameTextsTest : public GameTest {
protected:
    GameTextsTest() {
        SetText(std::string(Card(1)->NameKey), "Ann");
        SetText(std::string(Card(2)->NameKey), "Bo");
    }

    static Shared<CardInfo> Card(int idn) { return CardInfoManager::Instance().GetInfoByIntKey(idn); }
};

}  // namespace zqd
