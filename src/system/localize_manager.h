#pragma once

#include <string>
#include <string_view>

#include "base/bytes.h"
#include "base/date_time.h"
#include "base/shared.h"
#include "engine/scene/component.h"
#include "net/packets/fwd.h"

namespace zqd {

class UIFont;
class XmlDocument;

// Loads the texts and the font of one language, has every label refreshed, and keeps the texts that come from the web.
class LocalizeManager : public Component {
    ZQD_COMPONENT(LocalizeManager, Component);

public:
    // A downloaded language file that was loaded.
    struct LoadedDataInfo {
        std::string m_Name;
        std::string m_FilePath;
        int m_Version = -1;
    };

    // Without a manager in the scene both warn; the first then gives none and the second throws.
    static Ref<LocalizeManager> Find();
    static LocalizeManager& Instance() { return *Find(); }

    // Loads the device's last language, or the edition's default, and the web texts.
    void Init();
    // Replaces all texts. Before `Init` it does nothing unless forced.
    void Load(std::string language, std::string fontName, std::same_as<bool> auto force) {
        if (mIsInit || force) LoadLanguage(language, fontName);
    }
    // These add one file's texts, if they are of the loaded language.
    void Load(const std::string& language, ByteSpan bytes);
    void Load(const std::string& language, std::string_view fontName, std::string_view xmlText);
    void LoadConfig(const CS_LocalizeConfig& config);
    void Reload();

    // An empty name stands for the edition's default font.
    void FontLoad(std::string fontName);
    void FontReload();

    std::string GetLocalize() const;
    bool IsKorean() const { return GetLocalize() == "Korean"; }
    // The device's own form of a code such as "en-US", if that is of the same language.
    static std::string FindLanguageRegionCode(const std::string& code);

    // Sends "OnLocalizeUpdate" to everything under the interface's roots.
    void OnRefresh();
    void OnLoadCallback() { OnRefresh(); }

    // -1 without one.
    static int GetFileVersion(const XmlDocument& document);
    // Whether a built-in file is to be loaded. A downloaded file that is no newer is deleted.
    static bool CheckResourceVersion(ByteSpan bytes, const LoadedDataInfo* info);

    // `component` is a label or a `LocalizeText`. A key that begins with "_wt_" is fetched, unless it is cached; any
    // other is looked up. `text_changed` becomes the label's callback.
    void ApplyWebLocalizeText(const std::string& key, const Ref<Component>& component, Action text_changed = {});
    // Where the texts that come from the web are fetched, which the player state gives from the server's configuration
    // once it has installed it; none until then.
    static Delegate<std::string()>& WebTextAddress();
    bool GetWebLocalizeText(std::string_view key, std::string& text) const;
    void AddWebLocalizeText(const std::string& key, const std::string& text);
    static void SetTextToComponet(const std::string& text, const Ref<Component>& component);
    void LoadWebLocalizeCached();
    void SaveWebLocalizeCached() const;

private:
    struct WebLocalizeSaveData {
        // In lower case.
        std::string language;
        std::string key;
        std::string text;
        DateTime save_time;
    };

    static constexpr const char* WEB_LOCALIZE_SAVED_FILE = "weblocalizecached.dat";
    static constexpr const char* WEB_LOCALIZE_SAVED_ROOT_TITLE = "WebLocalize";

    void OnCreated() override;
    void OnStart() override;

    void LoadLanguage(const std::string& language, const std::string& fontName);
    static List<LoadedDataInfo> LoadDownloadedFiles(const std::string& language);
    static void LoadBuiltInFiles(const std::string& language, const List<LoadedDataInfo>& downloaded);

    Routine FetchWebText(std::string base_url, std::string key, Ref<Component> component);
    int FindWebText(const std::string& language, std::string_view key) const;
    void CacheWebText(const std::string& language, const std::string& key, const std::string& text);

    static inline Ref<LocalizeManager> _instance;

    // Every label without a font of its own uses it; it stands for the language's font.
    Shared<UIFont> m_MainFontReference;
    bool mIsInit = false;
    // The installed font is the edition's default, because none was named.
    bool tmpDefaultFontAssetLoaded = false;
    List<WebLocalizeSaveData> mCachedWebLocalizeList;
};

}  // namespace zqd
