#include <benchmark/benchmark.h>

#include <pugixml.hpp>

#include "base/format.h"
#include "core/xml_util.h"

namespace zqd {
namespace {

constexpr int kRows = 10'000;
constexpr const char* kColumns[] = {"IDN",   "Grade",  "Level",    "Attack", "Defense", "Health",
                                    "Speed", "Weight", "ReqLevel", "Price",  "Reward",  "SortOrder"};

std::string TableText() {
    std::string text = "<DataList>\n";
    for (int row = 0; row < kRows; ++row) {
        text += "<Row";
        for (const char* column : kColumns) text += Format(" {0}=\"{1}\"", column, row);
        text += "/>\n";
    }
    return text + "</DataList>";
}

void ReadColumns(const auto& row) {
    for (const char* column : kColumns) benchmark::DoNotOptimize(VRL::XMLUtil::ParseAttribute(row, column, 0));
}

// What the library needs for the text alone: the yardstick for the two below.
void XmlBareParse(benchmark::State& state) {
    const std::string text = TableText();
    for (auto _ : state) benchmark::DoNotOptimize(pugi::xml_document().load_buffer(text.data(), text.size()));
}
BENCHMARK(XmlBareParse)->Unit(benchmark::kMillisecond);

void XmlReadEveryColumn(benchmark::State& state) {
    const std::string text = TableText();
    for (auto _ : state) {
        VRL::XmlSelector row;
        row.m_XmlReader = MakeShared<XmlReader>(XmlDocument::Parse(text));
        while (row.m_XmlReader->ReadToFollowing("Row")) ReadColumns(row);
    }
}
BENCHMARK(XmlReadEveryColumn)->Unit(benchmark::kMillisecond);

void XmlBinaryReadEveryColumn(benchmark::State& state) {
    VRL::XmlBinary::FieldDictionary columns;
    for (const char* column : kColumns) columns.Add(static_cast<int16_t>(columns.Count() + 1), column);
    Bytes bytes;
    VRL::XmlBinary::WriteXml(bytes, XmlDocument::Parse(TableText()), columns);
    for (auto _ : state) {
        const VRL::XmlBinary table(bytes);
        for (const VRL::XmlBinary::Node& row : table.RowList()) ReadColumns(row);
    }
}
BENCHMARK(XmlBinaryReadEveryColumn)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zqd
