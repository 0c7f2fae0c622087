/*
 * Reports the versions of the server tables and takes in the tables that the server pushes in
 * answer. Chunks of Base64 text gather in `mTemporaryTBLData` under their table's id until the one
 * marked `is_eof` arrives; the joined text is then decoded, unpacked, loaded and written to disk.
 * Chunks of one table must arrive in order, since they are simply appended, but those of different
 * tables may be mixed.
 */
#include "base/lzf.h"
#include "base/shared_list.h"
#include "base/text.h"
#include "core/debug.h"
#include "net/packets/account.h"
#include "net/packets/account_login.h"
#include "qjlib/qjx_xml.h"
#include "tables/config_manager.h"
#include "tables/data_list_manager.h"
#include "tables/table_settings.h"

namespace zqd {
namespace {

void ReportFailedPush(const std::string& reason) {
    Debug::LogWarning(reason);
    TableSettings::Current().add_critical_bug(reason);
}

}  // namespace

SharedList<Shared<CS_TBLClientVersionData>> ConfigManager::GetTBLVersionList() {
    mTemporaryTBLData.Clear();

    const VRL::DataListManager& tables = VRL::DataListManager::Instance();
    SharedList<Shared<CS_TBLClientVersionData>> versions;
    for (const std::string& data_id : tables.GetServerDataList()) {
        // The list holds each id that has a handler, even one that answers no, so the answer
        // itself must be checked.
        if (!tables.GetServerData(data_id)) continue;
        const auto entry = MakeShared<CS_TBLClientVersionData>();
        entry->tbl_id = data_id;
        entry->version = tables.GetVersion(data_id);
        AddToList(versions, entry);
    }
    return versions;
}

void ConfigManager::ReloadTBLData(const Shared<CS_TBLClientData>& tbl_data, int total_count, bool is_endoflist) {
    if (!tbl_data || tbl_data->tbl_id.empty() || tbl_data->tbl_base64.empty()) return;

    const std::string& data_id = tbl_data->tbl_id;
    // The first chunk of a table creates its entry, empty, and later chunks find it again.
    std::string& pending = mTemporaryTBLData[data_id];
    pending += tbl_data->tbl_base64;
    if (tbl_data->is_eof) {
        // The text is moved out first because `pending` refers into the entry that the next line
        // removes. With the entry gone before the load, a later push of the same table starts from
        // nothing even if this one fails.
        const std::string base64 = std::move(pending);
        mTemporaryTBLData.Remove(data_id);
        LoadPushedText(data_id, base64);
    }
    if (is_endoflist) mTemporaryTBLData.Clear();
}

void ConfigManager::LoadPushedText(const std::string& data_id, std::string_view base64) {
    const std::optional<Bytes> packed = FromBase64(base64);
    // LZF lies inside the Base64, so the steps undo them from the outside in. Either failure
    // leaves `xml` without a value, whereas a text that unpacks to nothing is ignored without a
    // report.
    const std::optional<Bytes> xml = packed ? LzfDecompress(packed.value()) : std::nullopt;
    if (!xml) return ReportFailedPush(Format("The pushed table {0} cannot be decoded", data_id));
    if (!xml.value().empty()) LoadConfigFromServer(data_id, WithoutByteOrderMark(AsText(xml.value())));
}

void ConfigManager::LoadConfigFromServer(const std::string& data_id, std::string_view xml_str) {
    try {
        // Only a registered id gets past this, so the server cannot choose the path.
        if (!LoadConfig(data_id, xml_str)) return;
        // Storing comes after the load, so a text that makes the load throw never reaches the
        // disk. If storing fails, the table stays in force for this run.
        const std::optional<std::string> path = ServerFilePath(data_id);
        if (path && !QJX_XML::SaveXmlToEncryptFile(path.value(), xml_str, TableSettings::Current().data_key)) {
            ReportFailedPush(Format("The pushed table {0} cannot be stored", data_id));
        }
    } catch (const Error& failure) {
        ReportFailedPush(failure.what());
    }
}

}  // namespace zqd
