/*
 * Merges string documents into the store of the base class and answers lookups from it in one
 * current language. A load reads the header first, which settles the language, and then files the
 * strings of each category under that language. Lookups pass the same language to the base's
 * internal searches. Only the GetString overloads report a missing key to listeners.
 */
#include "tables/client_string_data.h"

#include "core/xml_util.h"

namespace zqd::VRL {
namespace {

// Each child node is a variant, so a plain text is the only one.
List<std::string> VariantsOf(const XmlNode& string) {
    List<std::string> variants;
    for (XmlNode child = string.FirstChild(); child; child = child.NextSibling()) variants.Add(child.InnerText());
    // Even a string without child nodes gets one variant, an empty text, so the list handed on has
    // a first element.
    if (variants.IsEmpty()) variants.Add({});
    return variants;
}

// An absent switch keeps its setting.
void ReadSwitch(const XmlNode& root, std::string_view name, bool& setting) {
    // The default of -1 marks an absent switch. Of the values present only 1 turns the setting on,
    // so 0 and 2 both turn it off.
    const int value = XMLUtil::ParseAttribute(root, name, -1);
    if (value != -1) setting = value == 1;
}

std::string Missed(const StringKey& id) {
    ClientStringData::OnKeyMissed(id.ToString());
    return id.ToString();
}

}  // namespace

void ClientStringData::LoadData(ByteSpan load_data, const std::string& localize) {
    if (!load_data.empty()) LoadData(XmlDocument::Parse(AsText(load_data)), localize);
}

bool ClientStringData::Load(const XmlDocument& doc, const std::string& localize, bool use_data_localize) {
    const XmlNode root = doc.Child("DataList");
    if (!root) return false;
    // This must come before the categories, since LoadCategory files its strings under the
    // language set here.
    LoadHeader(root, use_data_localize ? root.Attribute("localize") : localize);
    for (const XmlNode& category : root.Children()) LoadCategory(category);
    return true;
}

void ClientStringData::LoadHeader(const XmlNode& root, const std::string& localize) {
    // A culture belongs to its language, so a change of language drops it and lets the new
    // document name its own.
    if (localize != m_Localize) {
        mCultureInfo.reset();
        NoteChange();
    }
    m_Localize = localize;
    m_Version = XMLUtil::ParseAttribute(root, "version", 0);
    m_CreatedTime = XMLUtil::ParseAttribute(root, "created_time", DateTime::Now());
    ReadSwitch(root, "WordWrap", mWordWrapEnable);
    ReadSwitch(root, "RF2RH", mRF2RHIgnore);

    const std::string culture = root.Attribute("Culture");
    // The first culture named for a language stays: a later document in the same language does not
    // replace it.
    if (!mCultureInfo && !culture.empty()) mCultureInfo = Culture::FromName(culture);
}

void ClientStringData::LoadCategory(const XmlNode& category) {
    const std::string name(category.Name());
    const bool ignore_trans = XMLUtil::ParseAttribute(category, "IgnoreTrans", false);
    for (const XmlNode& string : category.Children()) {
        if (!string.HasAttribute("id")) throw Error(Format("{0}: a text of {1} has no id", string.Location(), name));
        const std::string id = string.Attribute("id");

        int flags = 0;
        // The mark on a category covers all its strings, and a single string cannot take it back.
        if (ignore_trans || XMLUtil::ParseAttribute(string, "IgnoreTrans", false)) flags |= kIgnoreTrans;
        if (XMLUtil::ParseAttribute(string, "IsEmpty", false)) flags |= kIsEmpty;
        if (XMLUtil::ParseAttribute(string, "IgnoreTagCheck", 0) == 1) flags |= kIgnoreTagCheck;
        // The lookup key joins category and id: "EmptyDeckName" under "COMMON" is found as
        // "COMMON_EmptyDeckName".
        AddString(m_Localize, name, id, name + "_" + id, VariantsOf(string), true, flags);
    }
}

std::string ClientStringData::GetString(const StringKey& id) const {
    std::optional<std::string> text = GetStringInternal(m_Localize, id.ToString());
    return text ? std::move(text).value() : Missed(id);
}

std::string ClientStringData::GetString(const StringKey& id, bool with_culture_format, FormatArgs parms) const {
    const std::optional<std::string> text = GetStringInternal(m_Localize, id.ToString());
    if (!text) return Missed(id);
    // A default Culture is used both when none was asked for and when no document has named one.
    const Culture culture = with_culture_format ? mCultureInfo.value_or(Culture()) : Culture();
    return TryFormatList(text.value(), parms, culture).value_or(text.value());
}

SharedList<std::string> ClientStringData::GetStringAllList(const StringKey& id) const {
    return GetStringAllListInternal(m_Localize, id.ToString());
}

SharedList<Shared<StringManager::StringData>> ClientStringData::GetStringCategoryAll(const FormatArg& category) const {
    return GetStringCategoryAllInternal(m_Localize, ToText(category));
}

const StringManager::Strings& ClientStringData::GetStringDatas() const {
    // The result is a reference, so the empty answer has to outlive the call.
    static const Strings kNoStrings;
    const Strings* strings = FindLanguage(m_Localize);
    return strings ? *strings : kNoStrings;
}

}  // namespace zqd::VRL
