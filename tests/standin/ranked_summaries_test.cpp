// The rankings find a place, and the player at a place, in the summaries' order without walking through the players
// above: that order must stay the full sort of the summaries as values come, change, tie and go, and after a start
// again.
#include <random>

#include "standin/ranked_keys.h"
#include "tests/standin/server_fixtures.h"

namespace zqd::standin {
namespace {

// Every place, every key's place and the places of texts and keys that are not held, against a sorted copy.
void ExpectOrder(const RankedKeys& ranked, const std::vector<RankedKeys::Key>& sorted, const std::string& when) {
    ASSERT_EQ(ranked.Size(), sorted.size()) << when;
    for (size_t index = 0; index < sorted.size(); ++index) {
        ASSERT_EQ(ranked.At(index), sorted[index]) << when << ", place " << index;
        ASSERT_EQ(ranked.CountBefore(sorted[index]), index) << when << ", place " << index;
    }
    for (const std::string& text : {std::string(), std::string("07"), std::string("07~"), std::string("~")}) {
        const auto up_to = std::ranges::count_if(sorted, [&](const auto& key) { return key.first <= text; });
        EXPECT_EQ(ranked.CountUpTo(text), static_cast<size_t>(up_to)) << when << ", up to " << text;
        const RankedKeys::Key absent{text, "~"};
        const auto before = std::ranges::count_if(sorted, [&](const auto& key) { return key < absent; });
        EXPECT_EQ(ranked.CountBefore(absent), static_cast<size_t>(before)) << when << ", before " << text;
    }
}

// Keys of few texts, so that many tie and a text's names span blocks, come and go at random, and twice their
// blocks' size is passed: the places stay those of the full sort.
TEST(RankedKeys, PlacesStayThoseOfTheFullSortAsKeysComeAndGo) {
    std::mt19937 random(80);
    std::set<RankedKeys::Key> held;
    RankedKeys ranked;
    const auto key = [&] {
        return RankedKeys::Key(Format("{0:D2}", random() % 12), Format("name{0:D5}", random() % 3000));
    };
    for (int round = 0; round < 6; ++round) {
        for (int step = 0; step < 700; ++step) {
            RankedKeys::Key next = key();
            // Fewer go than come, and a key that is held comes again as often as a key that is not goes.
            if (round < 4 ? random() % 4 == 0 : random() % 4 != 0) {
                ranked.Erase(next);
                held.erase(next);
            } else {
                ranked.Insert(next);
                held.insert(next);
            }
        }
        ExpectOrder(ranked, {held.begin(), held.end()}, Format("round {0}", round));
    }
    RankedKeys assigned;
    assigned.Assign({held.begin(), held.end()});
    ExpectOrder(assigned, {held.begin(), held.end()}, "assigned");
    for (const RankedKeys::Key& each : std::vector<RankedKeys::Key>(held.begin(), held.end())) {
        assigned.Erase(each);
        ranked.Erase(each);
    }
    ExpectOrder(assigned, {}, "all gone");
    ExpectOrder(ranked, {}, "all gone");
    ranked.Insert({"05", "again"});
    ExpectOrder(ranked, {{"05", "again"}}, "one again");
}

// The accounts' order by a field of their summaries, as values change, tie and go, and after a start again from the
// summaries that the files keep, is that of the field's values and names.
TEST_F(InProcess, ARankingOfTheSummariesFollowsTheirChangesAndAStartAgain) {
    WriteFileAtomically(folder / "data/accounts/sample/world.json", R"({"user_level": 5})");
    const auto level = [&](const std::string& name) -> int& {
        return server->GetAccounts().Open(name, "sample").Section<P_LoginV2Data>("world").user_level;
    };
    // A level below 0 has no value; the levels tie often.
    const auto start = [&] {
        Start();
        server->GetAccounts().Summarize({{"level", [](Account& account) {
                                              const int value = account.Section<P_LoginV2Data>("world").user_level;
                                              return value < 0 ? Json() : Json(Format("{0:D3}", value));
                                          }}});
    };
    const auto expect_full_sort = [&](const std::string& when) {
        Accounts& accounts = server->GetAccounts();
        // Asked first, as the rankings ask, so that the changes just made are in the summaries.
        const size_t count = accounts.RankedCount("level");
        std::vector<RankedKeys::Key> sorted;
        for (const auto& [text, names] : accounts.SummaryValues("level")) {
            for (const std::string& name : names) sorted.emplace_back(text, name);
        }
        ASSERT_EQ(count, sorted.size()) << when;
        for (size_t index = 0; index < sorted.size(); ++index) {
            ASSERT_EQ(accounts.RankedAt("level", index), sorted[index]) << when << ", place " << index;
            ASSERT_EQ(accounts.RankedBefore("level", sorted[index].first, sorted[index].second), index) << when;
        }
        const std::string text = Json("004").ToString();
        EXPECT_EQ(accounts.RankedUpTo("level", text), static_cast<size_t>(std::ranges::count_if(
                                                          sorted, [&](const auto& key) { return key.first <= text; })))
            << when;
    };
    std::mt19937 random(80);
    start();
    for (int i = 0; i < 700; ++i) level(Format("player{0:D4}", i)) = static_cast<int>(random() % 9);
    expect_full_sort("first made");
    for (int i = 0; i < 400; ++i) level(Format("player{0:D4}", random() % 700)) = static_cast<int>(random() % 10) - 1;
    expect_full_sort("changed");
    server->Settle();
    server->Settle();

    start();
    expect_full_sort("started again");
    for (int i = 0; i < 200; ++i) level(Format("player{0:D4}", random() % 800)) = static_cast<int>(random() % 10) - 1;
    expect_full_sort("changed after the start");
}

}  // namespace
}  // namespace zqd::standin
