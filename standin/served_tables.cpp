#include "standin/served_tables.h"

#include "base/files.h"
#include "base/format.h"
#include "base/resources.h"
#include "base/xml.h"
#include "net/packets/account.h"
#include "net/packets/account_login.h"
#include "standin/server.h"
#include "tables/config_manager.h"
#include "tables/data_list_manager.h"
#include "tables/table_encoding.h"
#include "tables/table_settings.h"

namespace zqd::standin {
namespace {

constexpr size_t kChunkSize = 2000;

const Area kArea([](Routes& routes) {
    routes.commands["table"] = [](Server& server, const std::string& path) {
        server.State<ServedTables>().Replace(ReadTextFile(path));
        return std::string();
    };
});

}  // namespace

void ServedTables::LoadBundled() {
    ConfigManager& config = ConfigManager::Instance();
    config.FirstInit();
    config.Init();
    config.Reload();
}

void ServedTables::Replace(const std::string& xml) {
    const std::string data_id = XmlDocument::Parse(xml).Child("DataList").Attribute("data_id");
    if (!ConfigManager::Instance().LoadConfig(data_id, xml)) throw Error("There is no table " + data_id);
    // Kept only after it has loaded, so a refused table leaves the earlier text to be sent.
    replaced_[data_id] = xml;
}

void ServedTables::SendNewer(Peer& peer, const SharedList<Shared<CS_TBLClientVersionData>>& client_versions) const {
    const VRL::DataListManager& tables = VRL::DataListManager::Instance();
    const auto outdated = OrEmpty(client_versions).FindAll([&](const auto& table) {
        return tables.GetServerData(table->tbl_id) && table->version < tables.GetVersion(table->tbl_id);
    });
    for (int i = 0; i < outdated.Count(); ++i) {
        const std::string text = ToPushedText(XmlOf(outdated[i]->tbl_id));
        // For a text of 4500 characters the chunks start at 0, 2000 and 4000, and the last holds
        // 500. At 4000 characters the second already ends the table, so no empty chunk follows.
        for (size_t start = 0; start < text.size(); start += kChunkSize) {
            G2C_TBLDataUpdateNotify chunk;
            // Counts tables, not chunks.
            chunk.total_count = static_cast<uint8_t>(outdated.Count());
            chunk.tbl_data = MakeShared<CS_TBLClientData>();
            chunk.tbl_data->tbl_id = outdated[i]->tbl_id;
            chunk.tbl_data->tbl_base64 = text.substr(start, kChunkSize);
            chunk.tbl_data->is_eof = start + kChunkSize >= text.size();
            chunk.is_endoflist = chunk.tbl_data->is_eof && i == outdated.Count() - 1;
            peer.Send(chunk);
        }
    }
}

std::string ServedTables::XmlOf(const std::string& data_id) const {
    // The text last put in force wins over the bundled one.
    if (const auto found = replaced_.find(data_id); found != replaced_.end()) return found->second;
    const std::string& region = TableSettings::Current().region_suffix;
    return Resources::LoadText(Format("{0}/{1}{2}.xml", ConfigManager::RESOURCE_PATH, data_id, region)).value();
}

}  // namespace zqd::standin
