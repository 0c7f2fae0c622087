/*
 * Finds the bundle that holds an asset and keeps opened bundles, loaders, checksums and the index
 * in state shared by the whole process. FindBundle asks the index first, then the cache, and only
 * then opens the file. A failed opening calls the failure handler, which may itself release
 * everything, so code that runs across that call holds its own handles. Checksums should be added
 * before the bundles they cover are opened, as they are read at that moment.
 */
#include "system/bundles/zqd_bundle_manager.h"

#include "base/files.h"
#include "base/format.h"
#include "base/guards.h"
#include "base/log.h"
#include "engine/assets/asset_bundle.h"
#include "system/bug_report.h"
#include "system/url_data.h"

namespace zqd {
namespace {

Shared<AssetBundle> OpenListedBundle(const ZQDInfoAsset::InfoData& info) {
    const std::string file = info.BundleName + ZQDBundleManager::kEnding;
    const std::string name = info.BundlePath.empty() ? file : info.BundlePath + "/" + file;
    // The path comes from the index, so it is joined only if it stays inside the data folder;
    // otherwise no file is opened.
    if (const std::optional<std::string> path = JoinInside(URLData::GetDataFilePath(), name)) {
        return ZQDBundleManager::LoadAssetBundle(path.value(), file);
    }
    LogWarning("The bundle " + name + " lies outside the data folder");
    return nullptr;
}

}  // namespace

Shared<ZQDInfoAsset> ZQDBundleManager::InfoAsset() {
    if (mInfoAsset && (mIndexSettled || !mInfoAsset->Invalid())) return mInfoAsset;
    // A handle of its own, because the failure handler may release everything.
    const Shared<ZQDInfoAsset> index = mInfoAsset = GetAsset<ZQDInfoAsset>();
    // The second test matters if the handler released the index during MakeInfo: the flag must not
    // then vouch for an index that is no longer held.
    mIndexSettled = index->MakeInfo() && mInfoAsset == index;
    return index;
}

ZQDBundleManager::Found ZQDBundleManager::FindBundle(eBUNDLE_ASSET_TYPE bundle_type, std::string_view asset_name) {
    Found found;
    found.info_data = InfoAsset()->FindBundle(bundle_type, asset_name, found.asset_data);
    if (!found.info_data) return found;

    // The cache is keyed by the bare bundle name, whereas checksums for listed bundles are looked
    // up by the file name with its ending.
    found.bundle = GetBundleFromCache(found.info_data->BundleName);
    if (!found.bundle) found.bundle = OpenListedBundle(*found.info_data);
    // A failure is not cached, so the next request tries the file again.
    if (found.bundle) AddBundleToCache(found.info_data->BundleName, found.bundle);
    return found;
}

Shared<AssetBundle> ZQDBundleManager::LoadAssetBundle(const std::string& assetbundle_path,
                                                      const std::string& bundle_name) {
    // Zero means that no checksum is known for this name.
    const uint32_t crc = GetAssetBundleCRC(bundle_name);
    const bool exists = FileExists(assetbundle_path);
    std::string message = Format("- AssetBundle File({0}-crc:{1} exist:{2}) Not Found", assetbundle_path, crc, exists);
    try {
        if (exists) return AssetBundle::FromFile(assetbundle_path, crc);
    } catch (const FileError& failure) {
        message = Format("- AssetBundle Load failed({0}):{1}", assetbundle_path, failure);
    } catch (const Error&) {
        // Damaged content or a wrong CRC counts as a file that holds no bundle.
    }
    LogWarning(message);
    // A file that is absent and has no known checksum is only logged. One that exists but fails,
    // or that has a checksum and so was expected, also goes into the bug report.
    if (exists || crc != 0) BugReport::AddCriticalBug(message);
    m_OnLoadFailedHandler(assetbundle_path);
    return nullptr;
}

void ZQDBundleManager::AddBundleToCache(const std::string& bundle_name, Shared<AssetBundle> bundle) {
    // A name already present keeps its first bundle.
    mAssetBundleCached.try_emplace(bundle_name, std::move(bundle));
}

Shared<AssetBundle> ZQDBundleManager::GetBundleFromCache(const std::string& bundle_name) {
    const auto found = mAssetBundleCached.find(bundle_name);
    return found == mAssetBundleCached.end() ? nullptr : found->second;
}

void ZQDBundleManager::AddAssetBundleCRC(const std::string& bundle_name, uint32_t crc) {
    mAssetBundleCRCCached[bundle_name] = crc;
    ForgetMissingIndex();
}

uint32_t ZQDBundleManager::GetAssetBundleCRC(const std::string& bundle_name) {
    const auto found = mAssetBundleCRCCached.find(bundle_name);
    return found == mAssetBundleCRCCached.end() ? 0 : found->second;
}

void ZQDBundleManager::DestroyAll() {
    mInfoAsset = nullptr;
    ForgetMissingIndex();
    // Both maps are emptied before their contents are released, so a call back into the manager
    // finds no half-released entry. Checksums and the handler survive; Reset drops those as well.
    for (const auto& [type, loader] : std::exchange(mAssetCached, {})) loader->Destroy();
    for (const auto& [name, bundle] : std::exchange(mAssetBundleCached, {})) {
        if (bundle) bundle->Unload(false);
    }
}

void ZQDBundleManager::Reset() {
    DestroyAll();
    mAssetBundleCRCCached.clear();
    m_OnLoadFailedHandler = nullptr;
}

}  // namespace zqd
