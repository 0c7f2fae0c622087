/*
 * Keeps four maps of handlers under the same data ids, so that callers can load and question a
 * table without knowing its type. `AddHandler` fills the maps together, and the lookups fall back
 * to a fixed answer when an id has no handler.
 */
#include "tables/data_list_manager.h"

namespace zqd::VRL {
namespace {

template <class Handler>
void SetHandler(OrderedMap<std::string, Handler>& handlers, const std::string& data_id, Handler handler) {
    // An empty handler is taken out rather than stored, since the lists of ids are the keys of
    // these maps.
    if (handler) {
        handlers.Set(data_id, std::move(handler));
    } else {
        handlers.Remove(data_id);
    }
}

}  // namespace

void DataListManager::AddHandler(const std::string& data_id, delDataLoadHandler load, delGetVersionHandler version,
                                 delGetServerData server_data, delUseXmlBinary use_xml_binary) {
    SetHandler(mDataLoadHandlers, data_id, std::move(load));
    SetHandler(mGetVersionHandlers, data_id, std::move(version));
    SetHandler(mServerDataHandlers, data_id, std::move(server_data));
    SetHandler(mUseXmlBinaryHandlers, data_id, std::move(use_xml_binary));
}

bool DataListManager::Load(const std::string& data_id, const TableSource& source) const {
    const delDataLoadHandler load = mDataLoadHandlers.GetOr(data_id);
    // An id that is not in the map yields an empty handler, which must not be called.
    if (!load) return false;
    load(source);
    return true;
}

int DataListManager::GetVersion(const std::string& data_id) const {
    const delGetVersionHandler version = mGetVersionHandlers.GetOr(data_id);
    return version ? version() : -1;
}

}  // namespace zqd::VRL
