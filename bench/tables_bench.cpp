#include <benchmark/benchmark.h>

#include <pugixml.hpp>

#include "base/format.h"
#include "tables/card_info.h"
#include "tables/table_encoding.h"

namespace zqd {
namespace {

std::string CardTable(int64_t rows) {
    std::string xml = "<DataList data_id=\"TBL_Card\" version=\"1\">\n";
    for (int i = 1; i <= rows; ++i) {
        xml += Format(R"(  <Row IDN="{0}" ID="Card{0}" ImageID="card_{0}" Grade="{1}" Type="Guardian" Race="Human" )"
                      R"(EffectID="fx_slash" CPMake="50" UpgradeCost="400" CPValue="10" ManageFilter="47" )"
                      R"(ActiveSkillID_1="ShieldBash" ActiveSkillID_2="StandFast" PassiveSkillID_1="Bulwark" )"
                      R"(LeaderBuff_Function_1="RatioDefensePower" LeaderBuff_Value_1="15"/>)"
                      "\n",
                      i, i % 5 + 1);
    }
    return xml + "</DataList>";
}

// The parser alone, against which a load is measured. Each turn frees its document, as each load frees the rows of
// the one before.
void BareParse(benchmark::State& state) {
    const std::string xml = CardTable(state.range());
    for (auto _ : state) {
        pugi::xml_document document;
        benchmark::DoNotOptimize(document.load_buffer(xml.data(), xml.size()));
    }
}

void Load(benchmark::State& state, const VRL::TableSource& source) {
    CardInfoManager cards;
    cards.Regist({.use_xml_reader = true, .use_xml_bin = true});
    // Each load replaces the rows of the one before and frees them, as a reload does.
    for (auto _ : state) cards.LoadData(source);
    if (cards.Count() != state.range()) state.SkipWithError("Rows are missing");
    state.SetItemsProcessed(state.iterations() * state.range());
}

void LoadXml(benchmark::State& state) {
    Load(state, {.xml_str_or_url = CardTable(state.range())});
}

void LoadBinary(benchmark::State& state) {
    Load(state, {.bytes = ToBinaryTable(CardTable(state.range())), .is_binary = true});
}

void Sizes(benchmark::internal::Benchmark* run) {
    run->Arg(2500)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond);
}

BENCHMARK(BareParse)->Name("tables/bare_parse")->Apply(Sizes);
BENCHMARK(LoadXml)->Name("tables/load_xml")->Apply(Sizes);
BENCHMARK(LoadBinary)->Name("tables/load_binary")->Apply(Sizes);

}  // namespace
}  // namespace zqd
