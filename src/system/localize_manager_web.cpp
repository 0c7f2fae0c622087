// The texts that a web service provides, and their cache.

#include "base/json.h"
#include "base/log.h"
#include "engine/http/http_request.h"
#include "engine/toolkit/ui_label.h"
#include "net/packets/config.h"
#include "qjlib/qjx_xml.h"
#include "system/global_data.h"
#include "system/localize_manager.h"
#include "system/localize_text.h"
#include "system/save/save_file.h"

namespace zqd {
namespace {

// The reply is an array whose first element holds the text.
std::optional<std::string> TextOfReply(const std::string& body) {
    // `[{"text": "Hi"}]` gives "Hi". An empty array gives nothing, and a malformed reply gives a
    // warning and nothing, so a bad answer never ends the routine.
    try {
        const Json reply = Json::Parse(body);
        if (reply.Count() > 0) return reply[0]["text"].AsString();
    } catch (const Error& failure) {
        LogWarning(failure.what());
    }
    return std::nullopt;
}

}  // namespace

Delegate<std::string()>& LocalizeManager::WebTextAddress() {
    static Delegate<std::string()> address;
    return address;
}

void LocalizeManager::ApplyWebLocalizeText(const std::string& key, const Ref<Component>& component,
                                           Action text_changed) {
    const Ref<LocalizeText> localized = As<LocalizeText>(component);
    // The callback is handed over before any text is set, so it is in place even when a cached
    // text is shown at once.
    if (const Ref<UILabel> label = localized ? localized->Label() : As<UILabel>(component)) {
        label->SetTextChangedCallback(std::move(text_changed));
    }

    if (!StartsWith(key, "_wt_")) return SetTextToComponet(GlobalData::GetLocalizeText(key), component);
    if (std::string text; GetWebLocalizeText(key, text)) return SetTextToComponet(text, component);
    const Delegate<std::string()>& address = WebTextAddress();
    // With no delegate installed or an empty address, the component keeps the text it has and
    // nothing is requested.
    if (const std::string base_url = address ? address() : std::string(); !base_url.empty()) {
        StartRoutine(FetchWebText(base_url, key, component));
    }
}

// The parameters are taken by value because the routine runs on over later frames, when references
// to the caller's strings could be dead.
Routine LocalizeManager::FetchWebText(std::string base_url, std::string key, Ref<Component> component) {
    // Fixed before the wait, so the reply is cached under the language it was requested for, even
    // if the player switches meanwhile.
    const std::string language = ToLower(GetLocalize());
    HttpRequest request(Format("{0}?text_key={1}&language={2}", base_url, PercentEncode(key), PercentEncode(language)));
    request.Send();
    while (!request.Poll()) co_await NextFrame();

    const std::optional<std::string> text = request.IsSuccess() ? TextOfReply(request.Text()) : std::nullopt;
    // A failed request caches nothing, so the next `ApplyWebLocalizeText` with this key asks
    // again.
    if (!text) co_return;
    CacheWebText(language, key, text.value());
    // The player may have chosen another language meanwhile.
    if (language == ToLower(GetLocalize())) SetTextToComponet(text.value(), component);
}

void LocalizeManager::SetTextToComponet(const std::string& text, const Ref<Component>& component) {
    // Components of any other type are left untouched.
    if (const Ref<LocalizeText> localized = As<LocalizeText>(component)) return localized->UpdateText(text);
    if (const Ref<UILabel> label = As<UILabel>(component)) label->SetText(text);
}

int LocalizeManager::FindWebText(const std::string& language, std::string_view key) const {
    return mCachedWebLocalizeList.FindIndex(
        [&](const WebLocalizeSaveData& entry) { return entry.language == language && entry.key == key; });
}

bool LocalizeManager::GetWebLocalizeText(std::string_view key, std::string& text) const {
    const int index = FindWebText(ToLower(GetLocalize()), key);
    // The output is written on a miss too, so callers must go by the returned value.
    text = mCachedWebLocalizeList.AtOr(index).text;
    return index >= 0;
}

void LocalizeManager::AddWebLocalizeText(const std::string& key, const std::string& text) {
    CacheWebText(ToLower(GetLocalize()), key, text);
}

void LocalizeManager::CacheWebText(const std::string& language, const std::string& key, const std::string& text) {
    if (text.empty()) return;
    // Removing before adding keeps one entry for each language and key and renews its time. The
    // whole cache is then written to disk, once for every text that arrives.
    if (const int index = FindWebText(language, key); index >= 0) mCachedWebLocalizeList.RemoveAt(index);
    mCachedWebLocalizeList.Add({language, key, text, DateTime::Now()});
    SaveWebLocalizeCached();
}

void LocalizeManager::LoadWebLocalizeCached() {
    const XmlNode root = SaveFile::Read(SaveFile::PathOf(WEB_LOCALIZE_SAVED_FILE), WEB_LOCALIZE_SAVED_ROOT_TITLE);
    // Without a readable file the list in memory stays as it is; it is cleared only once there is
    // something to replace it.
    if (!root) return;
    mCachedWebLocalizeList.Clear();
    for (const XmlNode& node : root.Children()) {
        // An entry without a time gets the smallest date: it serves for this session but is left
        // out at the next save. Entries without a language or key are dropped, since no lookup
        // should match them.
        WebLocalizeSaveData entry{node.Attribute("language"), node.Attribute("key"),
                                  QJX_XML::ReverseConvertXmlPreDefined(node.InnerText()),
                                  QJX_XML::ParseAttribute(node, "time", DateTime::MinValue())};
        if (!entry.language.empty() && !entry.key.empty()) mCachedWebLocalizeList.Add(std::move(entry));
    }
}

// A text that is left out for its age is fetched again after the next start.
void LocalizeManager::SaveWebLocalizeCached() const {
    // On 10 March, entries saved before 10 February are left out. Only the file is thinned; the
    // list in memory keeps them, so they go on being used until the program ends.
    const DateTime oldest = DateTime::Now().AddMonths(-1);
    const XmlDocument document;
    const XmlNode root = document.AppendChild(WEB_LOCALIZE_SAVED_ROOT_TITLE);
    for (const WebLocalizeSaveData& entry : mCachedWebLocalizeList) {
        if (entry.save_time < oldest) continue;
        const XmlNode node = root.AppendChild("Data");
        SaveFile::Put(node, "language", entry.language);
        SaveFile::Put(node, "key", entry.key);
        SaveFile::Put(node, "time", entry.save_time);
        // The text is escaped here and turned back in `LoadWebLocalizeCached`; the two conversions
        // must stay a pair, or markup in a text would change with each save and load.
        node.SetInnerText(QJX_XML::ConvertXmlTextPreDefined(entry.text, true, true));
    }
    SaveFile::Write(SaveFile::PathOf(WEB_LOCALIZE_SAVED_FILE), document);
}

}  // namespace zqd
