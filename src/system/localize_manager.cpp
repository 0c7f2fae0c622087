/*
 * Switches the game to a language: it clears the old texts, installs the font, reads the
 * downloaded files and then the built-in ones, and finally tells the interface to refresh. The
 * version numbers decide between a downloaded and a built-in file of the same name. The chosen
 * language and font are written to the save data, from which the reloads take them again. The font
 * is swapped behind one reference font, so labels that use that reference need no change of their
 * own.
 */
#include "system/localize_manager.h"

#include "base/files.h"
#include "base/guards.h"
#include "base/resources.h"
#include "engine/device/device_facts.h"
#include "engine/scene/describe.h"
#include "engine/toolkit/ui_font.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_root.h"
#include "net/packets/config.h"
#include "qjlib/qjx_xml.h"
#include "system/bundles/zqd_asset_loaders.h"
#include "system/global_data.h"
#include "system/save/save_data.h"
#include "system/save/save_main_data.h"
#include "system/scene_instance.h"
#include "system/url_data.h"
#include "tables/app_property_info.h"
#include "tables/skill_info.h"

namespace zqd {
namespace {

VRL::ClientStringData& Strings() {
    return VRL::ClientStringData::Instance();
}

// A "GameCode" file serves every language.
bool BelongsTo(std::string_view name, std::string_view language) {
    return EndsWith(name, language) || Contains(name, "GameCode");
}

std::optional<XmlDocument> ReadDownloadedFile(const std::string& path) {
    // The ending decides how a file is read: ".bytes" is decrypted with the key from the global
    // data, anything else is read as plain XML.
    if (!EndsWithIgnoreCase(path, ".bytes")) return QJX_XML::SafeLoad(QJX_XML::LoadXmlFromFile(path));
    return QJX_XML::SafeLoad(QJX_XML::LoadXmlFromEncryptFile(path, GlobalData::Instance().GET_EKEY()));
}

}  // namespace

ZQD_DESCRIBE(LocalizeManager) {
    ZQD_OPTIONAL_FIELDS(m_MainFontReference);
}

Ref<LocalizeManager> LocalizeManager::Find() {
    return FindSceneInstance(_instance);
}

void LocalizeManager::OnCreated() {
    _instance = this;
    if (!m_MainFontReference) m_MainFontReference = UIFont::Main();
}

void LocalizeManager::OnStart() {
    if (!Object().Parent()) Object().KeepAcrossScenes();
}

void LocalizeManager::Init() {
    // Must be set before `Load`, which does nothing while it is false and not forced.
    mIsInit = true;
    SaveMainData& device = SaveMainData::Instance();
    std::string language = device.LastLoadedLocalize();
    if (!IsPlainFileName(language)) {
        language = GlobalData::g_DefaultLocalize();
        // The saved font went with the rejected language; an empty name makes `FontLoad` choose
        // the default.
        device.SetLastLoadedFontName("");
    }
    Load(language, device.LastLoadedFontName(), false);
    LoadWebLocalizeCached();
}

void LocalizeManager::LoadLanguage(const std::string& language, const std::string& fontName) {
    // The name may come from the server, and it becomes a folder.
    if (!IsPlainFileName(language)) return LogWarning("\"" + language + "\" is no name of a language");

    Strings().ClearStrings();
    SkillInfoManager::Instance().ResetDescriptions();
    SaveData::Instance().SetLocalize(language);
    FontLoad(fontName);
    // The downloaded files come first, because the list of those that loaded decides which
    // built-in files are skipped.
    LoadBuiltInFiles(language, LoadDownloadedFiles(language));
    OnRefresh();
}

List<LocalizeManager::LoadedDataInfo> LocalizeManager::LoadDownloadedFiles(const std::string& language) {
    List<LoadedDataInfo> loaded;
    for (const std::string& path : ListFiles(URLData::GetDataFilePath("localize"))) {
        // Double endings such as ".xml.bytes" are removed in full, since the name must equal the
        // stem of the built-in file for the versions to be compared.
        const std::string name = Replace(Replace(FileStemOf(path), ".xml", ""), ".bytes", "");
        if (!BelongsTo(name, language)) continue;
        try {
            const std::optional<XmlDocument> document = ReadDownloadedFile(path);
            // Only files that really loaded are listed, so a broken download gives a warning and
            // does not keep its built-in counterpart out.
            if (document && Strings().LoadData(*document, language))
                loaded.Add({name, path, GetFileVersion(*document)});
        } catch (const Error& failure) {
            LogWarning(failure.what());
        }
    }
    return loaded;
}

void LocalizeManager::LoadBuiltInFiles(const std::string& language, const List<LoadedDataInfo>& downloaded) {
    List<std::string> paths = Resources::ListFolder("Localize/common", Recursive::Yes);
    paths.AddRange(Resources::ListFolder("Localize/" + language, Recursive::Yes));
    for (const std::string& path : paths) {
        const std::string name = FileStemOf(path);
        if (!BelongsTo(name, language)) continue;
        const Bytes bytes = Resources::Load(path).value();
        const int index = downloaded.FindIndex([&](const LoadedDataInfo& file) { return file.m_Name == name; });
        if (!CheckResourceVersion(bytes, index < 0 ? nullptr : &downloaded[index])) continue;
        Strings().LoadData(XmlDocument::Parse(AsText(bytes), path), language);
    }
}

int LocalizeManager::GetFileVersion(const XmlDocument& document) {
    return QJX_XML::ParseAttribute(document.Child("DataList"), "version", -1);
}

bool LocalizeManager::CheckResourceVersion(ByteSpan bytes, const LoadedDataInfo* info) {
    if (!info) return true;
    const XmlNode root = XmlDocument::Parse(AsText(bytes)).Child("DataList");
    // With a downloaded version 5, a built-in 4 is skipped, while a built-in 5 is loaded and the
    // download deleted. A missing version counts as 0 here but as -1 in `GetFileVersion`, so if
    // neither file has one, the built-in wins.
    if (!root || QJX_XML::ParseAttribute(root, "version", 0) < info->m_Version) return false;
    try {
        RemoveFile(info->m_FilePath);
    } catch (const FileError& failure) {
        // A file that cannot be deleted does no more than warn; the built-in one is still loaded,
        // and the next load compares them again.
        LogWarning(failure.what());
    }
    return true;
}

void LocalizeManager::Load(const std::string& language, ByteSpan bytes) {
    Load(language, {}, AsText(bytes));
}

void LocalizeManager::Load(const std::string& language, std::string_view, std::string_view xmlText) {
    if (language != GetLocalize()) return;
    SaveData::Instance().SetLocalize(language);
    if (const std::optional<XmlDocument> document = QJX_XML::SafeLoad(xmlText)) Strings().LoadData(*document, language);
    OnRefresh();
}

void LocalizeManager::LoadConfig(const CS_LocalizeConfig& config) {
    SaveMainData::Instance().SetLastLoadedLocalizeIsFirstCheck(config.localize);
    // Not forced, so before `Init` this loads nothing.
    Load(config.localize, config.font_asset_name, false);
}

void LocalizeManager::Reload() {
    const std::string language = SaveData::Instance().Localize();
    Load(language, SaveData::Instance().FontName(), false);
}

void LocalizeManager::FontReload() {
    // Clearing the flag makes `FontLoad` build the default font again even if it is already
    // installed. A named font that is in place is still kept.
    tmpDefaultFontAssetLoaded = false;
    FontLoad(SaveData::Instance().FontName());
}

// The reference font holds the only handle to the font that it stands for, so a replaced font goes by itself.
void LocalizeManager::FontLoad(std::string fontName) {
    const Shared<UIFont> current = m_MainFontReference->Replacement();
    // An empty name, which asks for the default, is meant to pass this check and be resolved
    // below.
    if (current && current->Name() == fontName) return UIFont::SetFallback(m_MainFontReference);

    const bool is_default = fontName.empty();
    if (is_default) {
        const auto properties = AppPropertyInfoManager::Instance().CurrentLocalizeInfo();
        if (!properties || properties->DefaultFont.empty()) return;
        fontName = properties->DefaultFont;
        if (tmpDefaultFontAssetLoaded && current && !current->IsBitmap() && current->Name() == fontName) return;
    }

    const Shared<UIFont> font = ZQDBundleManager::GetAsset<ZQDFontAsset>()->MakeFont(fontName);
    // On failure the font in use, the flag and the saved name all stay as they were.
    if (!font) return;
    tmpDefaultFontAssetLoaded = is_default;
    m_MainFontReference->SetReplacement(font);
    UIFont::SetFallback(m_MainFontReference);
    // The default is saved as an empty name, so that a later load resolves it anew for the
    // language then in force.
    SaveData::Instance().SetFontName(is_default ? "" : fontName);
}

std::string LocalizeManager::GetLocalize() const {
    return Strings().Localize();
}

std::string LocalizeManager::FindLanguageRegionCode(const std::string& code) {
    const std::string culture = DeviceFacts::CultureName();
    // For "en-US" a device set to "en-GB" gives "en-GB", while one set to "de-DE" leaves the code
    // alone. A culture of two letters or fewer has no region to offer.
    if (Utf16Length(code) != 5 || culture.size() <= 2) return code;
    return StartsWithIgnoreCase(code, culture.substr(0, 2)) ? culture : code;
}

void LocalizeManager::OnRefresh() {
    // Set before the broadcast, so that labels which lay out their text again already follow the
    // new wrapping.
    UILabel::SetAlphabetWordWrap(Strings().WordWrapEnable());
    // Walks a copy and tests each root, because a handler may add or destroy roots during the
    // broadcast.
    for (const Ref<UIRoot>& root : List(UIRoot::All())) {
        if (root) root->Object().BroadcastMessage("OnLocalizeUpdate");
    }
}

}  // namespace zqd
