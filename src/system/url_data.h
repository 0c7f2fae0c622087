#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/ordered_map.h"
#include "system/bundles/bundle_enums.h"
#include "tables/edition.h"

namespace zqd {

ZQD_ENUM(eCARD_IMAGE_TYPE, int32_t, LSIZE, MSIZE, ISIZE);
ZQD_ENUM(eDUNGEON_IMAGE_TYPE, int32_t, LSIZE, MSIZE, ISIZE);
ZQD_ENUM(eBOARD_IMAGE_TYPE, int32_t, LSIZE, MSIZE, ISIZE);
ZQD_ENUM(eACTOR_IMAGE_TYPE, int32_t, L, S);
ZQD_ENUM(ePORTAL_TYPE, int32_t, None, Raid, SoulTower, Dungeon, Arena);

// Where downloadable and cached content lives.
class URLData {
public:
    // What an image loader is set up with. An image of the bundles has neither address nor file.
    struct Image {
        std::string tag;
        std::string url;
        std::string file_path;
        // False when there is no such image.
        bool is_cached = false;
    };

    static constexpr const char* SERVER_DATA_FILE_ROOT = "zqdserver";

    // The folder of the patch list and the patch files.
    static std::string g_URL_Patch();
    static std::string g_URL_Patch_KR() { return PatchAddress(eGlobalType::KR); }
    static std::string g_URL_Patch_JP() { return PatchAddress(eGlobalType::JP); }
    static std::string g_URL_Patch_NE() { return PatchAddress(eGlobalType::NE); }
    static std::string g_URL_Patch_CN() { return PatchAddress(eGlobalType::CN); }

    static std::string DATA_FILE_ROOT();
    // Full paths, which never lead out of their folder.
    static std::string GetDataFilePath(std::string_view file = {});
    static std::string GetServerDataFilePath(std::string_view file = {});

    // Each puts its image into the image cache.
    static Image GetCardImageURL(eCARD_IMAGE_TYPE type, std::string_view image_id);
    static Image GetDungeonImageURL(eDUNGEON_IMAGE_TYPE type, std::string_view image_id);
    static Image GetBoardImageURL(eBOARD_IMAGE_TYPE type, std::string_view image_id);
    static Image GetWorldMapImageURL(std::string_view image_id);
    static Image GetActorImageURL(eACTOR_IMAGE_TYPE type, std::string_view actor_name);
    static Image GetRaidBossImage(std::string_view boss_id);
    static Image GetRaidBossFace(std::string_view boss_id);
    static Image GetRaidRoomBG(std::string_view background_id);
    static Image GetPortalImageURL(ePORTAL_TYPE type, std::string_view image_id);
    static Image GetUIImage(std::string_view image_id);
    static Image GetDefeatImage(std::string_view image_id);
    static Image GetImageFromLoading(std::string_view image_id, std::string_view tag_prefix);
    static Image GetLoadingImage(std::string_view image_id);

    static void GetCardImagePreload(eCARD_IMAGE_TYPE type, std::string_view id) { GetCardImageURL(type, id); }
    static void GetDungeonImagePreload(eDUNGEON_IMAGE_TYPE type, std::string_view id) { GetDungeonImageURL(type, id); }
    static void GetActorImagePreload(eACTOR_IMAGE_TYPE type, std::string_view name) { GetActorImageURL(type, name); }
    static void GetRaidBossImagePreload(std::string_view boss_id) { GetRaidBossImage(boss_id); }

    // Whether the image is in the cache afterwards.
    static bool BundleImageLoadCache(eBUNDLE_IMAGE_KIND kind, const std::string& tag, std::string_view folder,
                                     std::string_view image_id);

    static std::optional<std::string> GetSubtitleText(std::string_view video_name, std::string_view language);

    // Downloads, in the background, each address whose file does not exist yet. Failures are dropped.
    static void PreDownloadWebData(const OrderedMap<std::string, std::string>& paths_by_url);

private:
    static std::string PatchAddress(eGlobalType region);
    static std::string _g_URL_PatchSuffix(const std::string& base);
    static std::string _g_URL_PatchPlatform(const std::string& base);
};

}  // namespace zqd
