/*
 * Builds the addresses that patches come from and the local paths that data is kept under, and
 * fills the image cache from the asset bundles. A patch address starts from a configured base for
 * region and stage, may gain a store suffix, and ends in version and platform folder. The image
 * getters choose a kind, a folder and a tag prefix and hand them to CacheImage, which loads the
 * picture on a cache miss. Web files go to a singleton that holds the running requests and is
 * polled from the frame loop.
 */
#include "system/url_data.h"

#include <map>

#include "base/files.h"
#include "base/guards.h"
#include "engine/http/http_request.h"
#include "engine/scene/frame_loop.h"
#include "net/local_ports.h"
#include "qjlib/engine/qjx_image_loader_cache.h"
#include "qjlib/qjx_file.h"
#include "qjlib/qjx_path.h"
#include "system/app_settings.h"
#include "system/bundles/zqd_asset_loaders.h"
#include "system/global_data.h"

namespace zqd {
namespace {

using Kind = eBUNDLE_IMAGE_KIND;

bool IsDevelopmentStage() {
    return GlobalData::g_ServiceType == eServiceType::Local || GlobalData::g_ServiceType == eServiceType::Dev;
}

// Whether the edition patches from its region's server for quality assurance.
bool UsesQAServer(eGlobalType region) {
    using enum ApplicationIdentifier;
    const ApplicationIdentifier id = GlobalData::g_ApplicationIdentifier;
    if (GlobalData::g_ServiceType != eServiceType::Test) return false;
    if (region == eGlobalType::NE) return id == zqd_publisher_qa_android || id == zqd_publisher_qa_ios;
    // Regions other than NE and CN have no such editions, so the result for them is false.
    return region == eGlobalType::CN && List{zqd_qacn_channel, zqd_qacn_hms, zqd_qacn_ysdk, zqd_qacn_ios}.Contains(id);
}

// A configured patch_base overrides the table for every region and stage. Otherwise the key joins
// region and stage with a dot; Local and Dev share the stage "Dev", and a region without an entry
// gives an empty string, not an error.
std::string PatchBase(eGlobalType region) {
    const AppSettings& settings = AppSettings::Current();
    if (!settings.patch_base.empty()) return LocalPorts::Current().Expand(settings.patch_base);
    const std::string stage = IsDevelopmentStage()   ? "Dev"
                              : UsesQAServer(region) ? "QA"
                                                     : EnumName(GlobalData::g_ServiceType);
    const auto found = settings.patch_bases.find(Format("{0}.{1}", region, stage));
    return found == settings.patch_bases.end() ? "" : LocalPorts::Current().Expand(found->second);
}

// The suffix goes straight onto the base, so a base ending in "patch" becomes "patch_google".
// Apple in the JP edition and the stores not named here use the base as it is.
const char* StoreSuffix() {
    switch (GlobalData::g_StoreType) {
        case eAppStoreType::Google: return "_google";
        case eAppStoreType::Apple: return GlobalData::IsGlobal(eGlobalType::JP) ? "" : "_apple";
        case eAppStoreType::OneStore: return "_one";
        case eAppStoreType::CultureLand: return "_culture";
        case eAppStoreType::QuickSDK: return "_quick";
        case eAppStoreType::HMS: return "_hms";
        case eAppStoreType::YSDK: return "_ysdk";
        default: return "";
    }
}

// Null for a platform without patches of its own.
const char* PlatformFolder() {
    switch (AppSettings::Current().platform) {
        case RuntimePlatform::Editor: return "editor";
        // A Local build on Android takes the editor's patches, not those of a device.
        case RuntimePlatform::Android: return GlobalData::g_ServiceType == eServiceType::Local ? "editor" : "aos";
        case RuntimePlatform::IPhonePlayer: return "ios";
        case RuntimePlatform::WindowsPlayer: return "win";
        default: return nullptr;
    }
}

// When JoinInside refuses a name, the name is flattened to a single file directly under the root.
// The leading underscore matters even if the conversion changes nothing: ".." would become "_..",
// an ordinary file name.
std::string PathIn(const std::string& folder, std::string_view file) {
    const std::string root = QJX_Path::GetDocumentsFilePath(folder);
    if (file.empty()) return root;
    if (std::optional<std::string> inside = JoinInside(root, file)) return std::move(*inside);
    return JoinPath(root, "_" + QJX_File::ValidFileNameConvert(file, '_'));
}

// CN has the bare folder name; every other edition appends its own region string.
std::string LoadingFolder() {
    return GlobalData::IsGlobal(eGlobalType::CN) ? "Loading" : "Loading" + GlobalData::g_GlobalTypeString();
}

// The tag is the cache key, prefix and id joined by an underscore: "raidFace" and "b7" give
// "raidFace_b7". The 1 in the reserved size is that underscore. The tag is filled in even when no
// picture is found, so callers must look at is_cached.
URLData::Image CacheImage(Kind kind, std::string_view folder, std::string_view tag_prefix, std::string_view image_id) {
    URLData::Image image;
    image.tag.reserve(tag_prefix.size() + 1 + image_id.size());
    image.tag.append(tag_prefix).append("_").append(image_id);
    image.is_cached = URLData::BundleImageLoadCache(kind, image.tag, folder, image_id);
    return image;
}

// The downloads of `PreDownloadWebData` that are under way.
class WebPreDownloads : public VRL::Singleton<WebPreDownloads> {
public:
    // The hook is added once, when the first download creates the singleton. It calls back through
    // this, so the object has to outlive the hook.
    WebPreDownloads() { FrameLoop::AddHook(FramePhase::Services, Bind(this, &WebPreDownloads::Poll)); }

    void Start(const std::string& url, const std::string& path) {
        mDownloads.Add({MakeShared<HttpRequest>(url), path}).request->Send();
    }

private:
    struct Download {
        Shared<HttpRequest> request;
        std::string path;
    };

    // Returning false keeps a request for the next poll, true drops it. A failed request is
    // dropped without writing a file, so a later PreDownloadWebData call will ask for it again.
    void Poll() {
        mDownloads.RemoveAll([](const Download& download) {
            if (!download.request->Poll()) return false;
            if (download.request->IsSuccess())
                QJX_File::BytesToFileBackground(download.path, download.request->TakeBody());
            return true;
        });
    }

    List<Download> mDownloads;
};

}  // namespace

std::string URLData::g_URL_Patch() {
    return PatchAddress(GlobalData::g_GlobalType());
}

// Development stages and the NE quality assurance editions have one base for all stores; the CN
// ones still take the suffix. For a CN test edition from HMS on Android the result is the base,
// "_hms", a slash, the patch version and "/aos".
std::string URLData::PatchAddress(eGlobalType region) {
    const bool is_plain = IsDevelopmentStage() || (region == eGlobalType::NE && UsesQAServer(region));
    return _g_URL_PatchPlatform(is_plain ? PatchBase(region) : _g_URL_PatchSuffix(PatchBase(region)));
}

std::string URLData::_g_URL_PatchSuffix(const std::string& base) {
    return base + StoreSuffix();
}

// Without a platform folder the version is left out too, and the base comes back unchanged.
std::string URLData::_g_URL_PatchPlatform(const std::string& base) {
    const char* folder = PlatformFolder();
    return folder ? Format("{0}/{1}/{2}", base, GlobalData::PATCH_VERSION(), folder) : base;
}

// Each of these editions has a folder of its own, so their data files do not mix; the rest share
// "zqddata".
std::string URLData::DATA_FILE_ROOT() {
    switch (GlobalData::g_GlobalType()) {
        case eGlobalType::CN: return "zqddatacn";
        case eGlobalType::JP: return "zqddatajp";
        case eGlobalType::NE: return "zqddatane";
        default: return "zqddata";
    }
}

std::string URLData::GetDataFilePath(std::string_view file) {
    return PathIn(DATA_FILE_ROOT(), file);
}

std::string URLData::GetServerDataFilePath(std::string_view file) {
    return PathIn(SERVER_DATA_FILE_ROOT, file);
}

URLData::Image URLData::GetCardImageURL(eCARD_IMAGE_TYPE type, std::string_view image_id) {
    // The folder and the tag of each size, named once: every card shown asks for them.
    struct Named {
        std::string folder;
        std::string tag_prefix;
    };
    // Allocated and never destroyed, so it can still be used while other statics are torn down at
    // exit. It has no lock, so calls must not overlap across threads.
    static auto& named = *new std::map<eCARD_IMAGE_TYPE, Named>;
    const auto [entry, is_new] = named.try_emplace(type);
    if (is_new) entry->second = {Format("Card/{0}", type), Format("card_{0}", type)};
    return CacheImage(Kind::card, entry->second.folder, entry->second.tag_prefix, image_id);
}

URLData::Image URLData::GetDungeonImageURL(eDUNGEON_IMAGE_TYPE type, std::string_view image_id) {
    return CacheImage(Kind::bgi, Format("BGI/{0}", type), Format("dungeon_{0}", type), image_id);
}

// The size is only in the tag, not in the folder: the same id in two sizes asks for the same
// picture but takes two cache entries.
URLData::Image URLData::GetBoardImageURL(eBOARD_IMAGE_TYPE type, std::string_view image_id) {
    return CacheImage(Kind::bgb, "BGB", Format("board_{0}", type), image_id);
}

URLData::Image URLData::GetWorldMapImageURL(std::string_view image_id) {
    return CacheImage(Kind::map, "Map", "worldmap", image_id);
}

URLData::Image URLData::GetActorImageURL(eACTOR_IMAGE_TYPE type, std::string_view actor_name) {
    return CacheImage(Kind::actor, "Actor", Format("actor_{0}", type), actor_name);
}

URLData::Image URLData::GetRaidBossImage(std::string_view boss_id) {
    return CacheImage(Kind::raid, "Raid", "raidPortrait", boss_id);
}

// Asks for the same picture as GetRaidBossImage does for the same id; only the tag, and so the
// cache entry, differs.
URLData::Image URLData::GetRaidBossFace(std::string_view boss_id) {
    return CacheImage(Kind::raid, "Raid", "raidFace", boss_id);
}

URLData::Image URLData::GetRaidRoomBG(std::string_view background_id) {
    return CacheImage(Kind::raid, "Raid", "raidroombg", background_id);
}

// Only raids have a banner of their own. The other types share tags, and so cache entries, with
// GetUIImage.
URLData::Image URLData::GetPortalImageURL(ePORTAL_TYPE type, std::string_view image_id) {
    return type == ePORTAL_TYPE::Raid ? CacheImage(Kind::raid, "Raid", "banner_portal", image_id)
                                      : GetUIImage(image_id);
}

URLData::Image URLData::GetUIImage(std::string_view image_id) {
    return CacheImage(Kind::ui, "UI", "uiimage", image_id);
}

URLData::Image URLData::GetDefeatImage(std::string_view image_id) {
    return GetImageFromLoading(image_id, "defeatimage");
}

URLData::Image URLData::GetImageFromLoading(std::string_view image_id, std::string_view tag_prefix) {
    return CacheImage(Kind::loading, LoadingFolder(), tag_prefix, image_id);
}

URLData::Image URLData::GetLoadingImage(std::string_view image_id) {
    return GetImageFromLoading(image_id, "loadingimage");
}

// A hit is decided by the tag alone, without looking at kind or folder, so two different pictures
// must never be given the same tag. A miss is not remembered: an id without a picture is looked up
// in the bundles again on each call.
bool URLData::BundleImageLoadCache(eBUNDLE_IMAGE_KIND kind, const std::string& tag, std::string_view folder,
                                   std::string_view image_id) {
    QJX_ImageLoaderCache& cache = QJX_ImageLoaderCache::Instance();
    if (cache.ExistImageData(tag)) return true;
    std::optional<ZQDImageAsset::Picture> picture =
        ZQDBundleManager::GetAsset<ZQDImageAsset>()->MakePicture(kind, folder, image_id);
    if (!picture) return false;
    const auto item = MakeShared<QJX_ImageLoaderCache::ImageCacheItem>(std::move(picture->bytes));
    item->m_IsWhole = picture->is_whole;
    cache.AddImageData(tag, item);
    return true;
}

// The language comes before the video in the asset's name, the reverse of the parameters: video
// "intro" in "en" is "Subtitle_en_intro".
std::optional<std::string> URLData::GetSubtitleText(std::string_view video_name, std::string_view language) {
    return ZQDBundleManager::GetAsset<ZQDTextAsset>()->MakeText("Subtitle",
                                                                Format("Subtitle_{0}_{1}", language, video_name));
}

void URLData::PreDownloadWebData(const OrderedMap<std::string, std::string>& paths_by_url) {
    for (const auto& [url, path] : paths_by_url) {
        // The file is looked for only here, before the request starts, not again when the body
        // arrives.
        if (!path.empty() && !FileExists(path)) WebPreDownloads::Instance().Start(url, path);
    }
}

}  // namespace zqd
