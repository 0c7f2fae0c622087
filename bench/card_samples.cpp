/*
 * Builds a large card table and a matching collection for the benchmarks. The table must be loaded
 * first, as the owned cards are taken from whatever CardInfoManager then holds.
 */
#include "bench/card_samples.h"

#include <regex>
#include <string>

#include "base/files.h"
#include "base/folders.h"
#include "base/format.h"
#include "net/packets/card_data.h"
#include "player/player_card_data.h"
#include "tables/card_info.h"

namespace zqd {

void LoadManyCardRows(int rows_wanted) {
    const std::string table = ReadTextFile(Folders::Program() + "/../assets/Config/TBL_Card-NE.xml");
    const size_t first = table.find("<Row");
    const size_t end = table.rfind("</DataList>");
    const std::string rows = table.substr(first, end - first);
    std::string many = table.substr(0, first);
    const std::regex key(R"x(IDN="(\d+)" ID="(\w+)")x");
    // For 1000 wanted rows this makes copies 0 to 25, so a table of 40 rows grows to 1040.
    for (int copy = 0; copy * 40 < rows_wanted + 40; ++copy) {
        // Copy 0 keeps the original ids; copy 1 turns IDN 12 into 12001, and the ID gets the same
        // ending.
        const std::string suffix = copy == 0 ? "" : Format("{0:000}", copy);
        // The end of the last key replaced: the text between keys is copied from here unchanged,
        // and the rest after the last one.
        size_t done = 0;
        for (std::sregex_iterator found(rows.begin(), rows.end(), key), last; found != last; ++found) {
            const std::smatch& match = *found;
            many += rows.substr(done, match.position() - done);
            many += Format(R"x(IDN="{0}{2}" ID="{1}{2}")x", match.str(1), match.str(2), suffix);
            done = match.position() + match.length();
        }
        many += rows.substr(done);
    }
    many += "</DataList>\n";
    CardInfoManager::Instance().ImmediateLoad(many);
}

void OwnManyCards(int count) {
    Records<CS_CardData> cards;
    int made = 0;
    for (const Shared<CardInfo>& info : CardInfoManager::Instance().Values()) {
        // A table with fewer rows than `count` gives fewer cards.
        if (made == count) break;
        const auto card = MakeShared<CS_CardData>();
        card->card_idn = info->IDN;
        // Levels run from 1 to 60 and then start again: the 61st card has level 1.
        card->level = 1 + made % 60;
        card->fighting_power = 1000 + (made * 7919) % 9000;
        card->attack_power = 100 + (made * 104729) % 900;
        cards.Add(card);
        ++made;
    }
    PlayerCardData::Instance().UpdateCardList({}, std::move(cards), {}, {});
}

}  // namespace zqd
