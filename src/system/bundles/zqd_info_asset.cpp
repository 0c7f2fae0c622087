#include "system/bundles/zqd_info_asset.h"

#include "base/files.h"
#include "engine/assets/asset_bundle.h"
#include "qjlib/qjx_xml.h"
#include "system/bug_report.h"
#include "system/bundles/zqd_bundle_manager.h"
#include "system/url_data.h"

namespace zqd {
namespace {

using InfoData = ZQDInfoAsset::InfoData;

// `missing` tells an index that no patch has installed from one that could not be opened.
Shared<AssetBundle> OpenIndexBundle(bool& missing) {
    missing = false;
    if (Shared<AssetBundle> bundle = ZQDBundleManager::GetBundleFromCache(ZQDInfoAsset::BUNDLE_NAME)) return bundle;

    const std::string file = std::string(ZQDInfoAsset::BUNDLE_NAME) + ZQDBundleManager::kEnding;
    const std::string path = URLData::GetDataFilePath(Format("bundle/{0}/{1}", ZQDInfoAsset::BUNDLE_PATH, file));
    missing = !FileExists(path) && ZQDBundleManager::GetAssetBundleCRC(file) == 0;
    if (missing) return nullptr;

    const Shared<AssetBundle> bundle = ZQDBundleManager::LoadAssetBundle(path, file);
    if (bundle) ZQDBundleManager::AddBundleToCache(ZQDInfoAsset::BUNDLE_NAME, bundle);
    return bundle;
}

}  // namespace

Shared<InfoData::Data> InfoData::GetAsset(eBUNDLE_ASSET_TYPE bundle_type, std::string_view asset_name) const {
    if (bundle_type != BundleType) return nullptr;
    const bool is_optimised = UseOptimize && BundleType == eBUNDLE_ASSET_TYPE::Image;
    return mAssets.GetOr(std::string(asset_name) + (is_optimised ? "_opt" : ""));
}

void InfoData::AddAsset(const XmlNode& node) {
    const std::string name = node.Attribute("Name");
    if (!name.empty()) mAssets.TryAdd(name, MakeShared<Data>(Data{name, node.Attribute("Asset")}));
}

bool ZQDInfoAsset::MakeInfo() {
    bool missing = false;
    const Shared<AssetBundle> bundle = OpenIndexBundle(missing);
    if (!bundle) return missing;
    try {
        const Shared<TextAsset> index = bundle->Load<TextAsset>("assetbundleinfos");
        if (!index) throw Error("The index bundle holds no \"assetbundleinfos\"");
        const XmlDocument document = XmlDocument::Parse(AsText(index->Data()), index->Name());
        mInfoList.Clear();
        for (const XmlNode& node : document.Child("AssetInfoList").Children("Bundle")) AddBundle(node);
        return true;
    } catch (const Error& failure) {
        BugReport::AddCriticalBug(failure.what());
        return false;
    }
}

void ZQDInfoAsset::AddBundle(const XmlNode& node) {
    const auto info = MakeShared<InfoData>();
    info->BundleName = node.Attribute("Name");
    info->BundleType = QJX_XML::ParseAttribute(node, "Type", eBUNDLE_ASSET_TYPE::None);
    if (info->BundleName.empty() || info->BundleType == eBUNDLE_ASSET_TYPE::None) return;
    info->BundlePath = node.Attribute("Path");
    info->UseOptimize = QJX_XML::ParseAttribute(node, "Optimize", false);
    for (const XmlNode& asset : node.Children("Data")) info->AddAsset(asset);
    mInfoList.Add(info);
}

Shared<InfoData> ZQDInfoAsset::FindBundle(eBUNDLE_ASSET_TYPE bundle_type, std::string_view asset_name,
                                          Shared<InfoData::Data>& asset_data) const {
    asset_data = nullptr;
    for (const Shared<InfoData>& info : mInfoList) {
        asset_data = info->GetAsset(bundle_type, asset_name);
        if (asset_data) return info;
    }
    return nullptr;
}

List<Shared<InfoData>> ZQDInfoAsset::GetInfos(eBUNDLE_ASSET_TYPE bundle_type) const {
    return mInfoList.FindAll([&](const Shared<InfoData>& info) { return info->BundleType == bundle_type; });
}

Shared<InfoData> ZQDInfoAsset::FindInfo(eBUNDLE_ASSET_TYPE bundle_type, std::string_view contain_bundle_name) const {
    return GetInfos(bundle_type).Find([&](const Shared<InfoData>& info) {
        return Contains(info->BundleName, contain_bundle_name);
    });
}

}  // namespace zqd
