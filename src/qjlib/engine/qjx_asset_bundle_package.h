#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "base/date_time.h"
#include "base/delegate.h"
#include "base/routine.h"
#include "base/shared.h"
#include "engine/http/http_request.h"
#include "qjlib/xml_record.h"

namespace zqd {

class Asset;
class AssetBundle;
class Component;
class QJX_AssetBundle;
class TextAsset;

// Loads a package: an outer bundle that holds a description and the bytes of the real bundle, which may be enciphered
// (see docs/formats.md). Make it with `MakeShared`; a running load keeps it alive.
class QJX_AssetBundlePackage : public Trackable, public std::enable_shared_from_this<QJX_AssetBundlePackage> {
public:
    static constexpr const char* QJ_ASSET_BUNDLE_INFO_NAME = "_QJ_ASSET_INFO_";

    using delegateProgress = Delegate<void(float progress)>;
    using delegateComplete = Delegate<void()>;
    using delegateError = Delegate<void(const std::string& message)>;

    struct AssetInfo : XmlRecord {
        std::string AssetName;
        std::optional<std::string> AssetType;

        std::string_view XmlName() const override { return "AssetInfo"; }
        void Describe(XmlFields& fields) override;
    };

    struct AssetBundleInfo : XmlRecord {
        // The outer bundle's asset that holds the real bundle.
        std::string BundleName;
        int BundleVersion = 0;
        std::string KorvelVersion;
        std::optional<std::string> BuildTarget;
        int AssetsSize = 0;
        DateTime BuildTime;
        std::string Author;
        std::string AssetInfoName;
        // Whether the real bundle, and the names and types in `mAssetInfos`, are enciphered.
        bool Security = false;
        List<AssetInfo> mAssetInfos;

        void Clear();
        std::string_view XmlName() const override { return "AssetBundleInfo"; }
        void Describe(XmlFields& fields) override;
    };

    // The load runs on `parent`. For `BeginLoadFromResource`, `url` is a resource path.
    QJX_AssetBundlePackage(Ref<Component> parent, std::string url, delegateComplete complete, delegateProgress progress,
                           delegateError error);
    QJX_AssetBundlePackage(Ref<Component> parent, std::string url, std::string key, delegateComplete complete,
                           delegateProgress progress, delegateError error);

    // None after a description that could not be read.
    const Shared<AssetBundleInfo>& BundleInfo() const { return mBundleInfo; }
    bool IsFileLoad() const { return mIsFileLoad; }

    void SetOrigin(AddressOrigin origin) { mOrigin = origin; }
    // Saves the downloaded outer bundle, always at once; a file that is there already is read instead of the address.
    void WriteToFile(std::string path, bool writeBackground = false);
    void BeginLoad();
    void BeginLoadFromResource();
    // No callback runs from now on.
    void Cancel();

    // The real bundle, once it is loaded.
    bool BundleContains(std::string_view name) const;
    Shared<Asset> BundleLoad(std::string_view name) const;
    void Unload(bool unloadAllLoadedObjects);

private:
    template <class... Source>
    Shared<QJX_AssetBundle> MakeLoader(const char* id, Source... source);
    static Routine LoadStages(Shared<QJX_AssetBundlePackage> self);
    void OnLoadProgress(const std::string& id, float progress);
    void OnLoadComplete(const std::string& id, Shared<AssetBundle> bundle);
    void OnLoadError(const std::string& id, const std::string& message);
    // Throws the text that the error callback is to get.
    void ReadMainBundle(AssetBundle& bundle);
    void DecryptInPlace(std::string& text) const;

    delegateProgress mOnProgressHandler;
    delegateComplete mOnCompleteHandler;
    delegateError mOnErrorHandler;
    Shared<AssetBundleInfo> mBundleInfo = MakeShared<AssetBundleInfo>();
    Shared<TextAsset> mRealBundleDataAsset;
    Shared<AssetBundle> mRealBundle;
    Shared<QJX_AssetBundle> mMainBundleLoader;
    Shared<QJX_AssetBundle> mRealBundleLoader;
    std::string mURL;
    AddressOrigin mOrigin = AddressOrigin::Outside;
    std::string mDecryptKey;
    bool mIsFileLoad = false;
    Ref<Component> mParent;
    bool mLoadedMainBundle = false;
    bool mIsCancel = false;
    std::string mWriteFilePath;
};

}  // namespace zqd
