/*
 * Loads a package in two stages that one routine runs in turn. BeginLoad or BeginLoadFromResource
 * makes the loader of the outer bundle and starts LoadStages. When that loader completes, the
 * description is read and the asset with the real bundle's bytes is kept, and LoadStages makes the
 * second loader from it. Both loaders report to the same private callbacks, which tell the stages
 * apart by id. The origin and the file path must be set before BeginLoad, which reads them.
 */
#include "qjlib/engine/qjx_asset_bundle_package.h"

#include "base/files.h"
#include "base/resources.h"
#include "engine/assets/asset_bundle.h"
#include "engine/scene/component.h"
#include "qjlib/engine/qjx_asset_bundle.h"
#include "qjlib/qjx_path.h"
#include "qjlib/qjx_text.h"
#include "qjlib/qjx_xml.h"

namespace zqd {
namespace {

constexpr const char* kMainStage = "0";
constexpr const char* kRealStage = "1";

}  // namespace

void QJX_AssetBundlePackage::AssetInfo::Describe(XmlFields& fields) {
    fields.Attribute("AssetName", AssetName);
    fields.Attribute("AssetType", AssetType);
}

// The quoted names are the ones a description is read by, so renaming one here stops it from
// matching descriptions that exist already.
void QJX_AssetBundlePackage::AssetBundleInfo::Describe(XmlFields& fields) {
    fields.Attribute("BundleName", BundleName);
    fields.Attribute("BundleVersion", BundleVersion);
    fields.Attribute("KorvelVersion", KorvelVersion);
    fields.Attribute("BuildTarget", BuildTarget);
    fields.Attribute("AssetsSize", AssetsSize);
    fields.Attribute("BuildTime", BuildTime);
    fields.Attribute("Author", Author);
    fields.Attribute("AssetInfoName", AssetInfoName);
    fields.Attribute("Security", Security);
    fields.Elements("Assets", mAssetInfos);
}

// Resets only the fields set here; the target, the author, the asset info name and the Security
// flag, among others, keep their values.
void QJX_AssetBundlePackage::AssetBundleInfo::Clear() {
    AssetsSize = 0;
    BundleName.clear();
    BundleVersion = 0;
    BuildTime = DateTime::Now();
    mAssetInfos.Clear();
}

QJX_AssetBundlePackage::QJX_AssetBundlePackage(Ref<Component> parent, std::string url, delegateComplete complete,
                                               delegateProgress progress, delegateError error)
    : QJX_AssetBundlePackage(std::move(parent), std::move(url), {}, std::move(complete), std::move(progress),
                             std::move(error)) {}

QJX_AssetBundlePackage::QJX_AssetBundlePackage(Ref<Component> parent, std::string url, std::string key,
                                               delegateComplete complete, delegateProgress progress,
                                               delegateError error)
    : mOnProgressHandler(std::move(progress)),
      mOnCompleteHandler(std::move(complete)),
      mOnErrorHandler(std::move(error)),
      mURL(std::move(url)),
      mDecryptKey(std::move(key)),
      mParent(std::move(parent)) {}

// An empty path is ignored and leaves an earlier one in place.
void QJX_AssetBundlePackage::WriteToFile(std::string path, bool /*writeBackground*/) {
    if (!path.empty()) mWriteFilePath = std::move(path);
}

// The types in source pick the loader's constructor: a string is an address, Bytes alone are a
// plain bundle, and Bytes with a string are an enciphered bundle and its key.
template <class... Source>
Shared<QJX_AssetBundle> QJX_AssetBundlePackage::MakeLoader(const char* id, Source... source) {
    using Self = QJX_AssetBundlePackage;
    return MakeShared<QJX_AssetBundle>(id, std::move(source)..., Bind(this, &Self::OnLoadProgress),
                                       Bind(this, &Self::OnLoadComplete), Bind(this, &Self::OnLoadError));
}

void QJX_AssetBundlePackage::BeginLoad() {
    mIsFileLoad = FileExists(mWriteFilePath);
    mMainBundleLoader = MakeLoader(kMainStage, mIsFileLoad ? QJX_Path::GetWWWFilePath(mWriteFilePath) : mURL);
    mMainBundleLoader->SetOrigin(mIsFileLoad ? AddressOrigin::Client : mOrigin);
    // Only a download is written; a bundle read from this very file needs no second copy.
    if (!mIsFileLoad) mMainBundleLoader->WriteToFile(mWriteFilePath);
    // The routine holds the shared pointer it is given, which keeps the package alive until both
    // stages end. shared_from_this needs a package that a Shared already owns.
    mParent->StartRoutine(LoadStages(shared_from_this()));
}

// A missing resource fails like an empty one.
void QJX_AssetBundlePackage::BeginLoadFromResource() {
    mMainBundleLoader = MakeLoader(kMainStage, Resources::Load(mURL).value_or(Bytes()));
    mParent->StartRoutine(LoadStages(shared_from_this()));
}

Routine QJX_AssetBundlePackage::LoadStages(Shared<QJX_AssetBundlePackage> self) {
    if (self->mIsCancel) co_return;
    self->mLoadedMainBundle = false;
    co_await self->mMainBundleLoader->Load();
    // Load also returns after an error, so the flag, set only once the description was read in
    // full, decides whether there is a second stage.
    if (self->mIsCancel || !self->mLoadedMainBundle) co_return;

    // Taking the asset out of the field drops the package's own hold on it as soon as its bytes
    // are handed over.
    Bytes bytes = std::exchange(self->mRealBundleDataAsset, nullptr)->Data();
    self->mRealBundleLoader = self->mBundleInfo->Security
                                  ? self->MakeLoader(kRealStage, std::move(bytes), self->mDecryptKey)
                                  : self->MakeLoader(kRealStage, std::move(bytes));
    co_await self->mRealBundleLoader->Load();
}

void QJX_AssetBundlePackage::Cancel() {
    mIsCancel = true;
    mOnProgressHandler = nullptr;
    mOnCompleteHandler = nullptr;
    mOnErrorHandler = nullptr;
    // Either loader may not exist yet. If the second is still to be made, mIsCancel stops
    // LoadStages before it gets there.
    if (mMainBundleLoader) mMainBundleLoader->Cancel();
    if (mRealBundleLoader) mRealBundleLoader->Cancel();
}

bool QJX_AssetBundlePackage::BundleContains(std::string_view name) const {
    return mRealBundle && mRealBundle->Contains(name);
}

Shared<Asset> QJX_AssetBundlePackage::BundleLoad(std::string_view name) const {
    return mRealBundle ? mRealBundle->LoadAny(name) : nullptr;
}

void QJX_AssetBundlePackage::Unload(bool unloadAllLoadedObjects) {
    if (mRealBundle) mRealBundle->Unload(unloadAllLoadedObjects);
}

void QJX_AssetBundlePackage::OnLoadProgress(const std::string& id, float progress) {
    // Each stage fills half of the bar: 0.4 of the outer bundle reports 0.2, and 0.4 of the real
    // one reports 0.7.
    mOnProgressHandler(progress * 0.5f + (id == kMainStage ? 0 : 0.5f));
}

void QJX_AssetBundlePackage::OnLoadComplete(const std::string& id, Shared<AssetBundle> bundle) {
    if (id != kMainStage) {
        mRealBundle = std::move(bundle);
        return mOnCompleteHandler();
    }
    try {
        ReadMainBundle(*bundle);
    } catch (const Error& failure) {
        // The flag stays false here, so LoadStages ends and the caller gets this error and no
        // completion.
        return mOnErrorHandler(failure.what());
    }
    mLoadedMainBundle = true;
    // Passing false spares the objects already loaded, because LoadStages still has to read
    // mRealBundleDataAsset.
    bundle->Unload(false);
}

void QJX_AssetBundlePackage::OnLoadError(const std::string& /*id*/, const std::string& message) {
    mOnErrorHandler(message);
}

void QJX_AssetBundlePackage::ReadMainBundle(AssetBundle& bundle) {
    const Shared<TextAsset> description = bundle.Load<TextAsset>(QJ_ASSET_BUNDLE_INFO_NAME);
    if (!description) throw Error("Bundle information is null!");
    mBundleInfo = QJX_XML::DeserializeObjectFromString<AssetBundleInfo>({}, description->Text());
    if (!mBundleInfo) throw Error(QJX_XML::GetErrorString());

    if (mBundleInfo->Security) {
        for (AssetInfo& asset : mBundleInfo->mAssetInfos) {
            DecryptInPlace(asset.AssetName);
            if (!asset.AssetType) throw Error("An asset of the secured package has no type");
            DecryptInPlace(*asset.AssetType);
        }
    }
    // BundleName is used as it stands in the description, even in a secured package; only the
    // asset names and types are deciphered.
    mRealBundleDataAsset = bundle.Load<TextAsset>(mBundleInfo->BundleName);
    if (!mRealBundleDataAsset) throw Error("Real Bundle load failed!");
}

// On failure output carries the error message instead of the plain text, and text keeps its old
// value.
void QJX_AssetBundlePackage::DecryptInPlace(std::string& text) const {
    std::string output;
    if (!QJX_Text::DESDecrypt(text, mDecryptKey, output)) throw Error(output);
    text = std::move(output);
}

}  // namespace zqd
