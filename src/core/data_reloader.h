#pragma once

#include <concepts>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_set>

#include "base/delegate.h"
#include "base/list.h"
#include "base/ordered_map.h"
#include "base/shared.h"
#include "core/singleton.h"

namespace zqd::VRL {

// One source of a reload.
struct ReloadDataInfo {
    // The local file while there is one, else `load_url`.
    std::string GetURL() const;

    std::string id;
    std::string load_url;
    std::string custom_load_url;
    List<std::string> asterisk_replace;
};

// Reloads named data sources on request, and can repeat the last reload from a saved list.
class DataReloader : public Singleton<DataReloader> {
public:
    using ReloadDelegate = Action;

    // With "Local" the list of sources is neither saved nor read.
    static inline std::string CurrentServiceType = "Local";

    // Runs once, after the next reload, however often it is added.
    void AddTemp(ReloadDelegate del);

    // `ManagerType` is the manager that the action belongs to. A repeated name keeps its first action.
    template <class ManagerType>
    void AddReload(const std::string& name, ReloadDelegate del) {
        AddReload(name, std::move(del), typeid(ManagerType));
    }
    // Warns about a manager that has added no named action.
    void CheckRegist(const Trackable& obj) const;

    // Returns the report.
    std::string ReloadData(List<Shared<ReloadDataInfo>> info_list, std::string_view fileSuffix);
    void SaveReloadDataInfo(std::string_view fileSuffix) const;
    void LoadFromCachedFile(std::string_view fileSuffix);

    Shared<ReloadDataInfo> GetInfo(std::string_view id) const;
    std::optional<std::string> GetInfoURL(std::string_view id) const;
    int ReloadCount() const { return mReloadCount; }

private:
    void AddReload(const std::string& name, ReloadDelegate del, const std::type_info& manager);
    // None for the local service type.
    std::optional<std::string> SavedListPath(std::string_view fileSuffix) const;

    std::string mReloadDataInfoFileName = "_ReloadDataInfo";
    List<ReloadDelegate> m_temp_dels;
    std::unordered_set<std::type_index> m_types;
    List<Shared<ReloadDataInfo>> mReloadInfoList;
    OrderedMap<std::string, ReloadDelegate> mReloadNameList;
    int mReloadCount = 0;
};

}  // namespace zqd::VRL
