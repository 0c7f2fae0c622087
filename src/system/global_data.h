#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/format.h"
#include "base/value.h"
#include "base/vector.h"
#include "base/version.h"
#include "core/singleton.h"
#include "net/packets/account_login_enums.h"
#include "net/packets/battle_enums.h"
#include "net/packets/fwd.h"
#include "net/packets/reward_enums.h"
#include "tables/client_string_data.h"
#include "tables/edition.h"

namespace zqd {

class ZQDBuildInfoAsset;

ZQD_ENUM(eServiceType, int32_t, Local, Dev, Test, Release);

// The edition that the client runs as, and the lookup of every text that the player sees.
class GlobalData : public VRL::Singleton<GlobalData> {
public:
    ZQD_NESTED_FLAGS(eVersionCheckFlag, int32_t, None = 0, Higher = 1, Lower = 2, Equal = 4);

    static constexpr const char* WEBIMAGE_BASE_DIR = "webimage";

    // Edition

    // Derives the edition from the build-info record; in the editor it leaves it. Ends with `ConfigureTables`.
    static void Init();
    // Tells the tables the edition, their folders and their key. Call it again after changing the edition by hand.
    static void ConfigureTables();
    // Puts the edition and the build numbers back to their state before `Init`.
    static void Reset();
    static bool IsEditor();

    static eGlobalType g_GlobalType() { return mGlobalType; }
    static void SetGlobalType(eGlobalType region);
    static bool IsGlobal(const List<eGlobalType>& regions) { return regions.Contains(mGlobalType); }
    static bool IsGlobal(eGlobalType region) { return region == mGlobalType; }
    // Empty, "-CN", "-JP" or "-NE".
    static std::string g_GlobalTypeString();
    static std::string g_ServiceTypeText();
    static std::string g_ApplicationIdentifierText();
    static std::string AppId2BundleId(ApplicationIdentifier identifier);
    static ApplicationIdentifier BundleId2AppId(std::string_view bundle_id);
    static bool g_IsGooglePlaySupport();
    static bool g_IsDevVersion();
    static bool g_IsQAVersion();
    // Whether the image bundles hold optimised images.
    static bool UseOptmize();

    static eLoginAllowFlag g_LoginAllowFlag();
    static bool ContainAllowLogin(eLoginAllowFlag flag) { return HasAnyFlag(g_LoginAllowFlag(), flag); }
    static bool IsAllowLogin(LoginPlatform platform);
    // The language to start in when the player has chosen none.
    static std::string g_DefaultLocalize();
    // The key of the enciphered local files.
    std::string GET_EKEY() const;

    // Version

    static Version VERSION() { return kDevVersion; }
    static std::string VERSION_STRING() { return VERSION().ToString(); }
    static std::string PATCH_VERSION() { return "1.0"; }
    static std::string BUILD_VERSION_SHORT_STRING() { return VERSION().ToString(3); }
    static std::string VERSION_STRING_3_DIGIT();
    static std::string VERSION_TEXT();
    static int BUILD_NUMBER();
    static int XBUILD_NUM();
    static int XBUILD_REVISION();
    static int AOS_BUILD_NUMBER(int xbuildNum);
    static std::string IOS_BUILD_NUMBER(int xbuildNum);

    // All are false for a text that is no version.
    static bool IsVersionCheck(Version version, std::string_view text, eVersionCheckFlag flags);
    static bool IsServerVersionHigher(std::string_view text);
    static bool IsServerVersionLower(std::string_view text);
    static bool IsServerVersionEqual(std::string_view text);
    static bool IsServerVersion(std::string_view lowerVersion, std::string_view higherVersion);

    // Texts

    // A missing text gives its key, and one that cannot be formatted comes back as it is stored.
    template <class... Args>
    static std::string GetLocalizeText(const StringKey& key, const Args&... parameters) {
        return TableText(key, parameters...);
    }
    static std::string GetLocalizeText(const StringKey& key, const ValueList& parameters);
    static std::string GetLocalizeText(const StringKey& key, bool withCultureFormat, const ValueList& parameters);
    static bool LocalizeTextContain(const StringKey& key);
    // The text if there is one, found with one search; a missing one is not reported.
    static std::optional<std::string> FindLocalizeText(std::string_view key);
    static SharedList<std::string> GetStringAllList(const StringKey& key);
    static SharedList<Shared<VRL::StringManager::StringData>> GetStringCategoryAll(const FormatArg& category);

    // Replaces tags such as "[#card:12]" by names.
    static std::string GetLocalizeTextParse(std::string_view text, bool includeUrl = false, bool addGradeName = false,
                                            bool autoNameColor = false, std::string_view customNameColor = {});
    // Extends the prefix in `tag` to the first whole tag of the text, and gives what lies between it and the "]".
    static void CheckReplaceSuffix(std::string_view text, std::string& tag, std::string& suffix);
    static std::string ReplaceDesc(std::string_view text, std::string_view key, std::string_view replacement);

    // With `alreadyColorSetted` the text gets no colour at all; without `setColor`, none but that of a grade.
    static std::string GetRewardText(eREWARD_TYPE type, int value, int count, bool alreadyColorSetted = true,
                                     bool setColor = true, bool isNameOnly = false, bool isCountTextOnly = false);
    static std::string GetRewardText(const Shared<CS_RewardData>& reward, bool alreadyColorSetted);
    static std::string GetRewardNameText(eREWARD_TYPE type, bool alreadyColorSetted, int value);
    static std::string GetRewardNameText(const Shared<CS_RewardData>& reward, bool alreadyColorSetted);
    static std::string GetRewardCountText(const Shared<CS_RewardData>& reward, bool alreadyColorSetted = false);
    static std::string GetPointNameText(ePOINT_TYPE type, bool alreadyColorSetted);
    static std::string Tooltip_Point(ePOINT_TYPE type);
    static std::string GetFunctionDesc(eFUNCTION_TYPE type, float value);
    static std::string GetFunctionDesc(eFUNCTION_TYPE type, float value, std::string_view colorCode);
    static std::string GetLeaderBuffDesc(int card_idn);

    // Web images

    // Empty for an address whose last segment is no file name.
    static std::string WebImageSavePath(std::string_view subfolder, std::string_view url);
    static void WebImageCacheClear();

    static inline ApplicationIdentifier g_ApplicationIdentifier = ApplicationIdentifier::editor;
    static inline eServiceType g_ServiceType = eServiceType::Local;
    static inline eAppStoreType g_StoreType = eAppStoreType::None;
    // Of the current login.
    static inline LoginPlatform g_LoginPlatform = LoginPlatform::None;
    static inline eLoginTypeFlag g_LoginTypeFlag = eLoginTypeFlag::Normal;
    static inline bool g_LoginIDPWCannotRegist = false;

    // Where the lobby's background stood when the player left it.
    Vector3 PAGE_MAIN_LAST_BG_POSITION;

private:
    static constexpr Version kDevVersion{1, 1, 0, 8};

    static void CacheBuildNumbers();

    static inline eGlobalType mGlobalType = eGlobalType::NE;
    static inline Shared<ZQDBuildInfoAsset> gBuildInfoAsset;
    static inline int mCachedBuildNum = -1;
    static inline int mCachedXBuildNum = -1;
    static inline int mCachedXRevision = -1;
};

}  // namespace zqd
