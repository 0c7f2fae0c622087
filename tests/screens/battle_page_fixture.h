#pragma once

#include <functional>
#include <string>

#include "net/packets/card_data.h"
#include "player/battle_data.h"
#include "screens/battle/page_battle.h"
#include "screens/battle/ui_battle_card.h"
#include "screens/battle/ui_battle_deck.h"
#include "shell/game_main.h"
#include "tables/card_info.h"
#include "tables/config_manager.h"
#include "tests/support/game/shell_test.h"
#include "tests/support/game/talk_reader.h"

namespace zqd {

// A battle page of the prologue's battle, made without its template: no panels, decks or HUD, which the parts
// under test do without.
class BattlePageTest : public ShellTest {
public:
    BattlePageTest() {
        MakeBattle();
        page_ = Make<PAGE_Battle>("PAGE_Battle");
    }

    // What a test changes in the record of the first own card before the battle is made.
    using DressCard = std::function<void(CS_CardBaseData&)>;

    // Three cards a side, from the sample card table, before the named picture.
    static void MakeBattle(const DressCard& dress = {}, const std::string& background = {}) {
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
        const Records<CS_CardBaseData> own = cards(0);
        if (dress) dress(*own[0]);
        EXPECT_TRUE(BattleData::Instance().SetupBattleProlog(background, "", "", own, cards(3)));
    }

protected:
    Ref<PAGE_Battle> page_;
};

// A player of a battle against another player, named by its side, with three cards of level 10 from the table's
// `first` on.
template <typename User, typename Card>
Shared<User> SamplePlayer(int battle_index, int first) {
    const auto record = MakeShared<User>();
    record->battle_index = Narrow<uint8_t>(battle_index);
    record->user_nickname = battle_index == 0 ? "Maelis" : "Torvald";
    for (int i = 0; i < 3; ++i) {
        const auto card = MakeShared<Card>();
        card->card_idn = CardInfoManager::Instance().Values()[first + i]->IDN;
        card->level = 10;
        record->card_list.Add(card);
    }
    return record;
}

// The prologue's battle page, loaded as the game loads it, with its decks of card views.
class LoadedBattlePageTest : public ShellTest {
protected:
    explicit LoadedBattlePageTest(const BattlePageTest::DressCard& dress = {}, const std::string& background = {}) {
        GameMain::Instance().Object().AddComponent<TalkReader>();
        BattlePageTest::MakeBattle(dress, background);
        GameMain::Instance().LoadPage("PAGE_Battle", {});
        Settle();
        page_ = As<PAGE_Battle>(GameMain::Instance().CurrentPage());
        // Past the entrance, so that the begin's playback is over.
        for (int i = 0; i < 600 && page_ && !page_->BattleBegun(); ++i) Step();
        StepFor(2);
    }

    // The model and the playback stand still between two actions, so that the page plays nothing into a test and
    // no card is left in front of the board.
    void HoldBattle() {
        for (int i = 0; i < 1200 && page_->HasActionProcess(); ++i) Step();
        page_->DoPause(true);
    }

    Ref<UIBattle_Card> CardView(int deck, int card) const { return page_->CardDecks()[deck]->GetCard(card); }

    Ref<PAGE_Battle> page_;
};

}  // namespace zqd
