#pragma once

#include <map>
#include <string>
#include <string_view>

#include "base/delegate.h"
#include "system/bundles/zqd_info_asset.h"

namespace zqd {

class AssetBundle;

// Opens the patched bundles of the data folder and keeps them, their index and their loaders.
//
//     ZQDBundleManager::GetAsset<ZQDSoundAsset>()->MakeSound("ui_confirm")
class ZQDBundleManager {
public:
    using OnLoadFailedDelegate = Delegate<void(const std::string& assetbundle_path)>;

    // `info_data` is empty when the index does not list the asset, and `bundle` also when its file cannot be opened.
    struct Found {
        Shared<AssetBundle> bundle;
        Shared<ZQDInfoAsset::InfoData> info_data;
        Shared<ZQDInfoAsset::InfoData::Data> asset_data;
    };

    static constexpr const char* kEnding = ".vexpak";

    // An index that could not be read is tried again at every call; one that is missing, once a patch has written
    // files or the CRCs have changed.
    static Shared<ZQDInfoAsset> InfoAsset();
    // A patch has written files: a missing index is looked for again.
    static void ForgetMissingIndex() { mIndexSettled = false; }
    static Found FindBundle(eBUNDLE_ASSET_TYPE bundle_type, std::string_view asset_name);
    static Shared<AssetBundle> LoadAssetBundleSync(std::string_view contain_asset_name,
                                                   eBUNDLE_ASSET_TYPE bundle_type) {
        return FindBundle(bundle_type, contain_asset_name).bundle;
    }
    // Opens one file, checked against the CRC of `bundle_name`, without keeping it. A failure goes to the handler.
    static Shared<AssetBundle> LoadAssetBundle(const std::string& assetbundle_path, const std::string& bundle_name);

    // A bundle that is already kept under the name stays.
    static void AddBundleToCache(const std::string& bundle_name, Shared<AssetBundle> bundle);
    static Shared<AssetBundle> GetBundleFromCache(const std::string& bundle_name);

    // The name has its ending; 0 means no check.
    static void AddAssetBundleCRC(const std::string& bundle_name, uint32_t crc);
    static uint32_t GetAssetBundleCRC(const std::string& bundle_name);

    // The loader that is kept for that kind; empty when it is no `T`.
    template <class T>
    static Shared<T> GetAsset(eBUNDLE_ASSET_TYPE assetType = T::kType) {
        Shared<ZQDAssetBase>& loader = mAssetCached[assetType];
        if (!loader) loader = MakeShared<T>();
        return As<T>(loader);
    }

    // Has everything read from disk again. What was taken from the bundles stays usable, and the CRCs and the handler
    // stay.
    static void DestroyAll();
    // Forgets those too.
    static void Reset();

    static inline OnLoadFailedDelegate m_OnLoadFailedHandler;

private:
    static inline std::map<eBUNDLE_ASSET_TYPE, Shared<ZQDAssetBase>> mAssetCached;
    static inline std::map<std::string, Shared<AssetBundle>> mAssetBundleCached;
    static inline std::map<std::string, uint32_t> mAssetBundleCRCCached;
    static inline Shared<ZQDInfoAsset> mInfoAsset;
    // The index was read or is missing, so that a lookup need not look for it again.
    static inline bool mIndexSettled = false;
};

}  // namespace zqd
