#pragma once

#include <concepts>
#include <optional>
#include <string>
#include <string_view>

#include "base/bytes.h"
#include "base/event.h"
#include "base/format.h"
#include "core/singleton.h"
#include "tables/string_manager.h"

namespace zqd {

class XmlDocument;
class XmlNode;

// The key of a text. A member of an enumeration stands for "<type>_<member>".
class StringKey {
public:
    StringKey(const std::convertible_to<std::string_view> auto& key) : mText(std::string_view(key)) {}
    template <NamedEnum E>
    StringKey(E member) : mText(EnumInfoOf<E>().Name() + "_" + EnumName(member)) {}

    const std::string& ToString() const { return mText; }

private:
    std::string mText;
};

namespace VRL {

// Every text that the client shows. Documents are merged into it, the later over the earlier, and
// lookups answer in the language of the last. A missing text comes back as its key.
class ClientStringData : public StringManager, public Singleton<ClientStringData> {
public:
    std::string DATA_ID() const override { return "CLIENT_STRING"; }

    // No bytes are ignored; malformed ones throw.
    void LoadData(ByteSpan load_data, const std::string& localize);
    bool LoadData(const XmlDocument& doc, const std::string& localize) { return Load(doc, localize, false); }
    // In the language that the document names.
    bool LoadData(const XmlDocument& doc) { return Load(doc, {}, true); }
    // False for a document without "DataList". A string without "id" throws.
    bool Load(const XmlDocument& doc, const std::string& localize, bool use_data_localize);

    // Hears each key that is given back for want of a text. Plain texts are looked up too.
    static inline Event<const std::string&> OnKeyMissed;

    std::string GetString(const StringKey& id) const;
    // A text that cannot be formatted comes back as it is, with a warning.
    std::string GetString(const StringKey& id, bool with_culture_format, FormatArgs parms) const;
    bool Contains(const StringKey& id) const { return ContainsInternal(m_Localize, id.ToString()); }
    // The text, found with one search; none for a missing key, which is not reported.
    std::optional<std::string> FindString(std::string_view id) const { return GetStringInternal(m_Localize, id); }
    // No list for a missing key.
    SharedList<std::string> GetStringAllList(const StringKey& id) const;
    // No list while the language has never had a text.
    SharedList<Shared<StringData>> GetStringCategoryAll(const FormatArg& category) const;
    const Strings& GetStringDatas() const;

    const std::string& Localize() const { return m_Localize; }
    const std::optional<Culture>& GetCultureInfo() const { return mCultureInfo; }
    // Switches for the text layout.
    bool WordWrapEnable() const { return mWordWrapEnable; }
    bool RF2RHIgnore() const { return mRF2RHIgnore; }

private:
    void LoadHeader(const XmlNode& root, const std::string& localize);
    void LoadCategory(const XmlNode& category);

    std::string m_Localize;
    std::optional<Culture> mCultureInfo;
    bool mWordWrapEnable = true;
    bool mRF2RHIgnore = false;
};

}  // namespace VRL

// A text in the current language, formatted when there are arguments; for the layers below the application.
template <class... Args>
std::string TableText(const StringKey& key, const Args&... args) {
    const VRL::ClientStringData& strings = VRL::ClientStringData::Instance();
    if constexpr (sizeof...(args) == 0) {
        return strings.GetString(key);
    } else {
        return strings.GetString(key, false, std::initializer_list<FormatArg>{FormatArg(args)...});
    }
}

}  // namespace zqd
