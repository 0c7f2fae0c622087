#pragma once

#include <string>
#include <string_view>

#include "base/list.h"
#include "base/ordered_map.h"
#include "base/shared.h"
#include "system/bundles/zqd_asset_base.h"

namespace zqd {

class XmlNode;

// The bundle index: which bundle file holds which asset (see docs/application.md).
class ZQDInfoAsset : public ZQDAssetOf<eBUNDLE_ASSET_TYPE::Info> {
public:
    class InfoData {
    public:
        struct Data {
            std::string Name;
            // The path inside the bundle.
            std::string Asset;
        };

        // An optimised image bundle lists an image under its name followed by "_opt".
        Shared<Data> GetAsset(eBUNDLE_ASSET_TYPE bundle_type, std::string_view asset_name) const;
        // Of two assets of one name the first stays.
        void AddAsset(const XmlNode& node);
        List<Shared<Data>> AssetList() const { return mAssets.Values(); }

        eBUNDLE_ASSET_TYPE BundleType = eBUNDLE_ASSET_TYPE::None;
        // Without the ending.
        std::string BundleName;
        // Below the data folder.
        std::string BundlePath;
        bool UseOptimize = false;

    private:
        OrderedMap<std::string, Shared<Data>> mAssets;
    };

    static constexpr const char* BUNDLE_PATH = "info";
    static constexpr const char* BUNDLE_NAME = "info";

    // Until a patch has installed an index, its absence is no failure. Whether the index was read or is missing: false
    // when it could not be read.
    bool MakeInfo();
    bool Invalid() const { return mInfoList.IsEmpty(); }
    void Destroy() override { mInfoList.Clear(); }

    // The first bundle that lists the asset.
    Shared<InfoData> FindBundle(eBUNDLE_ASSET_TYPE bundle_type, std::string_view asset_name,
                                Shared<InfoData::Data>& asset_data) const;
    List<Shared<InfoData>> GetInfos(eBUNDLE_ASSET_TYPE bundle_type) const;
    Shared<InfoData> FindInfo(eBUNDLE_ASSET_TYPE bundle_type, std::string_view contain_bundle_name) const;

private:
    void AddBundle(const XmlNode& node);

    List<Shared<InfoData>> mInfoList;
};

}  // namespace zqd
