#include "system/global_data.h"

#include "base/files.h"
#include "base/guards.h"
#include "base/log.h"
#include "base/text.h"
#include "battle/game_calculator.h"
#include "engine/device/device_facts.h"
#include "engine/math/engine_random.h"
#include "qjlib/qjx_log.h"
#include "qjlib/qjx_path.h"
#include "system/app_settings.h"
#include "system/bug_report.h"
#include "system/url_data.h"
#include "system/zqd_build_info_asset.h"
#include "tables/app_property_info.h"
#include "tables/player_hooks.h"
#include "tables/table_settings.h"

namespace zqd {
namespace {

using Id = ApplicationIdentifier;
using Region = eGlobalType;
using Stage = eServiceType;
using Store = eAppStoreType;

enum Trait { kPlayGames = 1, kDevEdition = 2, kQAEdition = 4 };

struct Edition {
    Id identifier{};
    Region region = Region::NE;
    Stage stage = Stage::Local;
    Store store = Store::None;
    const char* label = "";
    int traits = 0;
};

// The editions of the Korean line run as NE.
constexpr Edition kEditions[] = {
    {Id::editor, Region::NE, Stage::Local, Store::None, "Editor"},
    {Id::zqd_dev_android, Region::NE, Stage::Dev, Store::Develop, "DEV", kPlayGames},
    {Id::zqd_dev_inhouse, Region::NE, Stage::Dev, Store::Develop, "DEV"},
    {Id::zqd_dev_windows, Region::NE, Stage::Dev, Store::None, "DEV"},
    {Id::zqd_local_android, Region::NE, Stage::Local, Store::Develop, "Local", kPlayGames},
    {Id::zqd_devjp_android, Region::JP, Stage::Dev, Store::Develop, "DEVJP", kPlayGames},
    {Id::zqd_devjp_inhouse, Region::JP, Stage::Dev, Store::Develop, "DEVJP"},
    {Id::zqd_devne_android, Region::NE, Stage::Dev, Store::Develop, "DEVNE", kPlayGames},
    {Id::zqd_devne_inhouse, Region::NE, Stage::Dev, Store::Develop, "DEVNE"},
    {Id::zqd_publisher_dev_windows, Region::NE, Stage::Dev, Store::Develop, "DEVNE", kDevEdition},
    {Id::zqd_publisher_dev_android, Region::NE, Stage::Dev, Store::Develop, "DEVNE", kPlayGames | kDevEdition},
    {Id::zqd_publisher_dev_ios, Region::NE, Stage::Dev, Store::Develop, "DEVNE", kDevEdition},
    {Id::zqd_publisher_devcn_windows, Region::CN, Stage::Dev, Store::Develop, "DEVCN", kDevEdition},
    {Id::zqd_battletest, Region::NE, Stage::Local, Store::None, ""},
    {Id::zqd_test_android, Region::NE, Stage::Test, Store::Develop, "TEST", kPlayGames},
    {Id::zqd_test_inhouse, Region::NE, Stage::Test, Store::Develop, "TEST"},
    {Id::zqd_test_windows, Region::NE, Stage::Test, Store::None, "TEST"},
    {Id::zqd_testcn_android, Region::CN, Stage::Test, Store::Develop, "TEST"},
    {Id::zqd_testjp_android, Region::JP, Stage::Test, Store::Develop, "TESTJP", kPlayGames},
    {Id::zqd_test_google, Region::NE, Stage::Test, Store::Google, "TEST(G)", kPlayGames},
    {Id::zqd_test_onestore, Region::NE, Stage::Test, Store::OneStore, "TEST(O)"},
    {Id::zqd_test_cultureland, Region::NE, Stage::Test, Store::CultureLand, "TEST(C)"},
    {Id::zqd_testjp_inhouse, Region::JP, Stage::Test, Store::Develop, "TESTJP"},
    {Id::zqd_testne_android, Region::NE, Stage::Test, Store::Develop, "TESTNE", kPlayGames},
    {Id::zqd_testne_inhouse, Region::NE, Stage::Test, Store::Develop, "TESTNE"},
    {Id::zqd_publisher_qa_android, Region::NE, Stage::Test, Store::Google, "QANE", kPlayGames | kQAEdition},
    {Id::zqd_publisher_qa_ios, Region::NE, Stage::Test, Store::Apple, "QANE", kQAEdition},
    {Id::zqd_qacn_channel, Region::CN, Stage::Test, Store::QuickSDK, "QACN", kQAEdition},
    {Id::zqd_qacn_hms, Region::CN, Stage::Test, Store::HMS, "QACN", kQAEdition},
    {Id::zqd_partner_qa_channel, Region::CN, Stage::Test, Store::QuickSDK, "QACN", kQAEdition},
    {Id::zqd_qacn_ysdk, Region::CN, Stage::Test, Store::YSDK, "QACN", kQAEdition},
    {Id::zqd_qacn_ios, Region::CN, Stage::Test, Store::Apple, "QACN", kQAEdition},
    {Id::zqd_kr_beta, Region::NE, Stage::Release, Store::None, "NBeta"},
    {Id::zqd_kr_naver, Region::NE, Stage::Release, Store::Naver, "Naver"},
    {Id::zqd_kr_google, Region::NE, Stage::Release, Store::Google, "GPK", kPlayGames},
    {Id::zqd_kr_onestore, Region::NE, Stage::Release, Store::OneStore, "OneStore"},
    {Id::zqd_kr_cultureland, Region::NE, Stage::Release, Store::CultureLand, "CultureLand"},
    {Id::zqd_jp_google, Region::JP, Stage::Release, Store::Google, "GPJ", kPlayGames},
    {Id::zqd_ne_google, Region::NE, Stage::Release, Store::Google, "G", kPlayGames},
    {Id::zqd_publisher_google, Region::NE, Stage::Release, Store::Google, "G", kPlayGames},
    {Id::zqd_kr_ios, Region::NE, Stage::Release, Store::Apple, "AKR"},
    {Id::zqd_jp_ios, Region::JP, Stage::Release, Store::Apple, "AJP"},
    {Id::zqd_ne_ios, Region::NE, Stage::Release, Store::Apple, "A"},
    {Id::zqd_publisher_ios, Region::NE, Stage::Release, Store::Apple, "A"},
    {Id::zqd_partner_channel, Region::CN, Stage::Release, Store::QuickSDK, "UC(T)"},
};

Edition RunningEdition() {
    for (const Edition& edition : kEditions) {
        if (edition.identifier == GlobalData::g_ApplicationIdentifier) return edition;
    }
    return {};
}

bool HasTrait(Trait trait) {
    return GlobalData::IsEditor() || (RunningEdition().traits & trait) != 0;
}

eLoginAllowFlag AllowFlagOf(LoginPlatform platform) {
    switch (platform) {
        case LoginPlatform::DeviceKey:
        case LoginPlatform::Guest: return eLoginAllowFlag::Guest;
        case LoginPlatform::ID_PW:
        case LoginPlatform::ID_PW_CANTREGIST: return eLoginAllowFlag::IDPW;
        case LoginPlatform::Naver: return eLoginAllowFlag::Naver;
        case LoginPlatform::Facebook: return eLoginAllowFlag::Facebook;
        case LoginPlatform::Google: return eLoginAllowFlag::Google;
        case LoginPlatform::AppleGameCenter: return eLoginAllowFlag::AppleGameCenter;
        case LoginPlatform::Line: return eLoginAllowFlag::Line;
        case LoginPlatform::QuickSDK: return eLoginAllowFlag::QuickSDK;
        case LoginPlatform::HMS: return eLoginAllowFlag::HMS;
        case LoginPlatform::YSDK_QQ:
        case LoginPlatform::YSDK_WX:
        case LoginPlatform::YSDK_Guest: return eLoginAllowFlag::YSDK;
        default: return eLoginAllowFlag::None;
    }
}

std::string DeviceLanguage() {
    const std::string language = DeviceFacts::SystemLanguage();
    if (language == "ChineseSimplified") return "Chinese";
    return language == "ChineseTraditional" ? "ChineseTW" : language;
}

std::string LanguageOf(Region region) {
    switch (region) {
        case Region::CN: return "Chinese";
        case Region::JP: return "Japanese";
        case Region::NE: return "English";
        default: return "Korean";
    }
}

}  // namespace

void GlobalData::Init() {
    if (!IsEditor()) {
        gBuildInfoAsset = ZQDBuildInfoAsset::Load();
        if (const std::string& chosen = AppSettings::Current().bundle_identifier; !chosen.empty()) {
            g_ApplicationIdentifier = BundleId2AppId(chosen);
        } else if (gBuildInfoAsset) {
            g_ApplicationIdentifier = BundleId2AppId(gBuildInfoAsset->m_BundleIdentifier);
        }
        const Edition edition = RunningEdition();
        SetGlobalType(edition.region);
        g_ServiceType = edition.stage;
        g_StoreType = edition.store;
    }
    ConfigureTables();
}

void GlobalData::ConfigureTables() {
    QJX_LOG::IsEditor = IsEditor();
    TableSettings& tables = TableSettings::Current();
    tables.application = g_ApplicationIdentifier;
    tables.region_suffix = g_GlobalTypeString();
    tables.is_iphone = AppSettings::Current().platform == RuntimePlatform::IPhonePlayer;
    tables.data_folder = URLData::GetDataFilePath();
    tables.server_data_folder = URLData::GetServerDataFilePath();
    tables.version_string = VERSION_STRING();
    tables.data_key = Instance().GET_EKEY();
    tables.add_critical_bug = [](const std::string& text) { BugReport::AddCriticalBug(text); };
    tables.set_store_type = [](eAppStoreType store) { g_StoreType = store; };
    TablePlayerHooks::Current().general_random = [](int min, int max) { return EngineRandom::Range(min, max); };
}

void GlobalData::Reset() {
    g_ApplicationIdentifier = Id::editor;
    SetGlobalType(Region::NE);
    g_ServiceType = Stage::Local;
    g_StoreType = Store::None;
    g_LoginPlatform = LoginPlatform::None;
    g_LoginTypeFlag = eLoginTypeFlag::Normal;
    gBuildInfoAsset = nullptr;
    mCachedBuildNum = mCachedXBuildNum = mCachedXRevision = -1;
}

bool GlobalData::IsEditor() {
    return AppSettings::Current().platform == RuntimePlatform::Editor;
}

void GlobalData::SetGlobalType(eGlobalType region) {
    mGlobalType = region;
    GameCalculator::Instance().g_GLOBAL_TYPE = region;
}

std::string GlobalData::g_GlobalTypeString() {
    return IsGlobal(Region::KR) ? "" : "-" + EnumName(mGlobalType);
}

std::string GlobalData::g_ServiceTypeText() {
    return (g_ServiceType == Stage::Release ? "" : ToUpper(EnumName(g_ServiceType))) + g_GlobalTypeString();
}

std::string GlobalData::g_ApplicationIdentifierText() {
    return RunningEdition().label;
}

std::string GlobalData::AppId2BundleId(ApplicationIdentifier identifier) {
    return Replace(EnumName(identifier), "_", ".");
}

ApplicationIdentifier GlobalData::BundleId2AppId(std::string_view bundle_id) {
    const EnumInfo::Member* member = EnumInfoOf<Id>().Find(Replace(bundle_id, ".", "_"), LetterCase::Ignore);
    return member ? static_cast<Id>(member->value) : Id::editor;
}

bool GlobalData::g_IsGooglePlaySupport() {
    return HasTrait(kPlayGames);
}

bool GlobalData::g_IsDevVersion() {
    return HasTrait(kDevEdition);
}

bool GlobalData::g_IsQAVersion() {
    return HasTrait(kQAEdition);
}

bool GlobalData::UseOptmize() {
    if (!gBuildInfoAsset) gBuildInfoAsset = ZQDBuildInfoAsset::Load();
    return gBuildInfoAsset && gBuildInfoAsset->UseOptimize;
}

eLoginAllowFlag GlobalData::g_LoginAllowFlag() {
    if (const Shared<AppPropertyInfo> row = AppPropertyInfoManager::Instance().CurrentAppInfo())
        return row->LoginAllowFlag;
    return IsEditor() ? eLoginAllowFlag::ALL : eLoginAllowFlag::Guest;
}

bool GlobalData::IsAllowLogin(LoginPlatform platform) {
    return ContainAllowLogin(AllowFlagOf(platform));
}

std::string GlobalData::g_DefaultLocalize() {
    const AppPropertyInfoManager& properties = AppPropertyInfoManager::Instance();
    const std::string language = DeviceLanguage();
    if (const auto languages = properties.CurrentLocalizeInfo(); languages && languages->IsSupport(language))
        return language;
    const Shared<AppPropertyInfo> row = properties.CurrentAppInfo();
    return row && !row->DefaultLocalize.empty() ? row->DefaultLocalize : LanguageOf(mGlobalType);
}

std::string GlobalData::GET_EKEY() const {
    return AppSettings::Current().local_file_key;
}

std::string GlobalData::VERSION_STRING_3_DIGIT() {
    return BUILD_VERSION_SHORT_STRING() + ToText(VERSION().Revision());
}

std::string GlobalData::VERSION_TEXT() {
    const std::string label = g_ApplicationIdentifierText();
    if (g_ServiceType == Stage::Release) return Format("{0}(r{1} {2})", VERSION_STRING(), XBUILD_REVISION(), label);
    return Format("{0}({1}/{2} r{3} s:{4})", VERSION_STRING(), label, g_ServiceTypeText(), XBUILD_REVISION(),
                  g_StoreType);
}

void GlobalData::CacheBuildNumbers() {
    if (mCachedBuildNum != -1) return;
    const Shared<ZQDBuildInfoAsset> record = ZQDBuildInfoAsset::Load();
    mCachedBuildNum = record ? record->m_BuildNumber : 0;
    mCachedXBuildNum = record ? record->m_XBuildNumber : 0;
    mCachedXRevision = record ? record->m_XRevision : 0;
}

int GlobalData::BUILD_NUMBER() {
    CacheBuildNumbers();
    return mCachedBuildNum;
}

int GlobalData::XBUILD_NUM() {
    CacheBuildNumbers();
    return mCachedXBuildNum;
}

int GlobalData::XBUILD_REVISION() {
    CacheBuildNumbers();
    return mCachedXRevision;
}

int GlobalData::AOS_BUILD_NUMBER(int xbuildNum) {
    const Version version = VERSION();
    return version.Major() * 100'000'000 + version.Minor() * 1'000'000 + version.Build() * 10'000 +
           version.Revision() * 100 + xbuildNum % 100;
}

std::string GlobalData::IOS_BUILD_NUMBER(int xbuildNum) {
    const Version version = VERSION();
    return Format("{0}.{1}{2}{3}.{4}", version.Major(), version.Minor(), version.Build(), version.Revision(),
                  xbuildNum);
}

bool GlobalData::IsVersionCheck(Version version, std::string_view text, eVersionCheckFlag flags) {
    const std::optional<Version> other = Version::TryParse(text);
    if (!other) return false;
    if (version == other) return HasFlag(flags, eVersionCheckFlag::Equal);
    return HasFlag(flags, version > other ? eVersionCheckFlag::Higher : eVersionCheckFlag::Lower);
}

std::string GlobalData::WebImageSavePath(std::string_view subfolder, std::string_view url) {
    if (!IsPlainFileName(url.substr(url.rfind('/') + 1))) return {};
    return QJX_Path::URLImage2FilePath(JoinPath(WEBIMAGE_BASE_DIR, subfolder), url);
}

void GlobalData::WebImageCacheClear() {
    try {
        RemoveFolder(QJX_Path::GetTemporaryCachedPath(WEBIMAGE_BASE_DIR));
    } catch (const FileError&) {
        // What stays is only a cache.
    }
}

}  // namespace zqd
