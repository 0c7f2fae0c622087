#pragma once

#include <string>
#include <string_view>

#include "base/delegate.h"
#include "base/ordered_map.h"
#include "core/singleton.h"
#include "tables/table_source.h"

namespace zqd::VRL {

// The registry through which the loader reaches every table by its data id. Ids are listed in the
// order in which they were first registered.
class DataListManager : public Singleton<DataListManager> {
public:
    using delDataLoadHandler = Delegate<void(const TableSource&)>;
    using delGetVersionHandler = Delegate<int()>;
    using delGetServerData = Delegate<bool()>;
    using delUseXmlBinary = Delegate<bool()>;

    // Replaces the id's handlers; an empty one removes the id from its list.
    void AddHandler(const std::string& data_id, delDataLoadHandler load, delGetVersionHandler version,
                    delGetServerData server_data, delUseXmlBinary use_xml_binary);

    List<std::string> GetDataList() const { return mDataLoadHandlers.Keys(); }
    // Every id that can answer `GetServerData`, whatever the answer.
    List<std::string> GetServerDataList() const { return mServerDataHandlers.Keys(); }

    // False for an unknown id. A failed load throws.
    bool Load(const std::string& data_id, const TableSource& source) const;
    // -1, false and false for an unknown id.
    int GetVersion(const std::string& data_id) const;
    bool GetServerData(const std::string& data_id) const { return mServerDataHandlers.GetOr(data_id)(); }
    bool UseXmlBinary(const std::string& data_id) const { return mUseXmlBinaryHandlers.GetOr(data_id)(); }

private:
    OrderedMap<std::string, delDataLoadHandler> mDataLoadHandlers;
    OrderedMap<std::string, delGetVersionHandler> mGetVersionHandlers;
    OrderedMap<std::string, delGetServerData> mServerDataHandlers;
    OrderedMap<std::string, delUseXmlBinary> mUseXmlBinaryHandlers;
};

}  // namespace zqd::VRL
