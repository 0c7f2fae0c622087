#include <cstddef>
#include <cstdint>
#include <map>

#include "base/format.h"
#include "base/log.h"
#include "base/resources.h"
#include "base/text.h"
#include "base/xml.h"
#include "net/packets/account.h"
#include "tables/config_manager.h"
#include "tables/data_list_manager.h"
#include "tables/table_encoding.h"

// Feeds every table damaged binary files and damaged pushes. Random bytes would rarely get past a
// header, so an input can also be a list of edits to the table's own built-in file.
namespace zqd {
namespace {

enum class Route { Binary, PushedXml, PushedLzf, PushedBase64, Count };

List<std::string> RegisterTables() {
    SetConsoleLogLevel(LogLevel::Exception);
    ConfigManager::Instance().FirstInit();
    ConfigManager::Instance().Init();
    return VRL::DataListManager::Instance().GetDataList();
}

// The built-in table with its first rows only, which keeps a run short.
std::string ShortSample(const std::string& data_id) {
    constexpr int kRows = 4;
    const XmlDocument table = XmlDocument::Parse(Resources::LoadText("Config/" + data_id + "-NE.xml").value());
    const List<XmlNode> rows = table.Root().Children();
    std::string xml = Format(R"(<DataList data_id="{0}" version="1">)", data_id);
    for (int i = 0; i < std::min(kRows, rows.Count()); ++i) xml += rows[i].OuterXml();
    return xml + "</DataList>";
}

Bytes Sample(const std::string& data_id, Route route) {
    static std::map<std::string, std::string> samples;
    std::string& xml = samples[data_id];
    if (xml.empty()) xml = ShortSample(data_id);
    switch (route) {
        case Route::Binary: return ToBinaryTable(xml);
        case Route::PushedXml: return ToBytes(xml);
        case Route::PushedLzf: return FromBase64(ToPushedText(xml)).value();
        default: return ToBytes(ToPushedText(xml));
    }
}

// Each edit is two bytes of position and the byte to put there.
Bytes Edited(Bytes file, ByteSpan edits) {
    for (; edits.size() >= 3; edits = edits.subspan(3)) file[(edits[0] | edits[1] << 8) % file.size()] = edits[2];
    return file;
}

void Push(const std::string& data_id, std::string base64) {
    const auto chunk = MakeShared<CS_TBLClientData>();
    chunk->tbl_id = data_id;
    chunk->tbl_base64 = std::move(base64);
    chunk->is_eof = true;
    ConfigManager::Instance().ReloadTBLData(chunk, 1, true);
}

void Feed(const std::string& data_id, Route route, ByteSpan file) {
    if (route == Route::PushedXml) return Push(data_id, ToPushedText(AsText(file)));
    if (route == Route::PushedLzf) return Push(data_id, ToBase64(file));
    if (route == Route::PushedBase64) return Push(data_id, std::string(AsText(file)));
    try {
        ConfigManager::Instance().LoadConfig(data_id, file, {}, true, {});
    } catch (const Error&) {
        // Refusing the file is the right answer.
    }
}

void Fuzz(ByteSpan input) {
    static const List<std::string> data_ids = RegisterTables();
    if (input.size() < 3) return;
    const std::string& data_id = data_ids[input[0] % data_ids.Count()];
    const auto route = static_cast<Route>(input[1] % static_cast<int>(Route::Count));
    const bool is_whole_file = input[2] % 4 == 0;
    const ByteSpan rest = input.subspan(3);
    Feed(data_id, route, is_whole_file ? rest : ByteSpan(Edited(Sample(data_id, route), rest)));
}

}  // namespace
}  // namespace zqd

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    zqd::Fuzz({data, size});
    return 0;
}
