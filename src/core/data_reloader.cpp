#include "core/data_reloader.h"

#include "base/files.h"
#include "base/text.h"
#include "base/xml.h"
#include "core/log.h"

namespace zqd::VRL {
namespace {

constexpr std::string_view kListElement = "ReloadDataInfo";

List<Shared<ReloadDataInfo>> ReadSavedList(const std::string& path) {
    const XmlNode root = XmlDocument::Load(path).Child(kListElement);
    if (!root) throw Error(Format("{0} has no {1} element", path, kListElement));

    List<Shared<ReloadDataInfo>> sources;
    for (const XmlNode& data : root.Children()) {
        ReloadDataInfo source{data.Attribute("id"), data.Attribute("url"), data.Attribute("custom_url")};
        const bool reachable = Contains(source.load_url, "http") || FileExists(source.load_url);
        if (!source.id.empty() && reachable) sources.Add(MakeShared<ReloadDataInfo>(std::move(source)));
    }
    return sources;
}

}  // namespace

std::string ReloadDataInfo::GetURL() const {
    return FileExists(custom_load_url) ? custom_load_url : load_url;
}

void DataReloader::AddTemp(ReloadDelegate del) {
    if (!m_temp_dels.Contains(del)) m_temp_dels.Add(std::move(del));
}

void DataReloader::AddReload(const std::string& name, ReloadDelegate del, const std::type_info& manager) {
    if (!mReloadNameList.TryAdd(name, std::move(del))) Log::WriteError("DataReloader already has {0}", name);
    m_types.insert(manager);
}

void DataReloader::CheckRegist(const Trackable& obj) const {
    if (!m_types.contains(typeid(obj))) Log::WriteWarning("DataReloader doesn't has {0}", TypeName(typeid(obj)));
}

std::string DataReloader::ReloadData(List<Shared<ReloadDataInfo>> info_list, std::string_view fileSuffix) {
    mReloadInfoList = info_list;

    std::string report = "Reload Data";
    for (const Shared<ReloadDataInfo>& source : info_list) {
        const ReloadDelegate* reload = mReloadNameList.Find(source->id);
        if (reload) (*reload)();
        report += Format(reload ? "\n{0}[OK]" : "\n{0}[Ignore]", source->id);
    }
    Log::WriteImportant(report);

    for (const ReloadDelegate& action : std::exchange(m_temp_dels, {})) action();

    ++mReloadCount;
    SaveReloadDataInfo(fileSuffix);
    return report;
}

void DataReloader::SaveReloadDataInfo(std::string_view fileSuffix) const {
    const std::optional<std::string> path = SavedListPath(fileSuffix);
    if (!path) return;

    const XmlDocument document;
    const XmlNode root = document.AppendChild(kListElement);
    for (const Shared<ReloadDataInfo>& source : mReloadInfoList) {
        const XmlNode data = root.AppendChild("Data");
        data.SetAttribute("id", source->id);
        data.SetAttribute("url", source->load_url);
        data.SetAttribute("custom_url", source->custom_load_url);
    }
    document.Save(*path);
}

void DataReloader::LoadFromCachedFile(std::string_view fileSuffix) {
    const std::optional<std::string> path = SavedListPath(fileSuffix);
    if (!path || !FileExists(*path)) return;
    try {
        List<Shared<ReloadDataInfo>> sources = ReadSavedList(*path);
        if (!sources.IsEmpty()) ReloadData(std::move(sources), fileSuffix);
    } catch (const std::exception& failure) {
        Log::WriteWarning(failure.what());
    }
}

Shared<ReloadDataInfo> DataReloader::GetInfo(std::string_view id) const {
    return mReloadInfoList.Find([id](const Shared<ReloadDataInfo>& source) { return source->id == id; });
}

std::optional<std::string> DataReloader::GetInfoURL(std::string_view id) const {
    const Shared<ReloadDataInfo> source = GetInfo(id);
    if (!source) return std::nullopt;
    return source->GetURL();
}

std::optional<std::string> DataReloader::SavedListPath(std::string_view fileSuffix) const {
    if (CurrentServiceType == "Local") return std::nullopt;
    return Format("{0}_{1}.xml", mReloadDataInfoFileName, fileSuffix);
}

}  // namespace zqd::VRL
