#include "tables/string_manager.h"

#include "base/format.h"
#include "base/text.h"
#include "core/random.h"

namespace zqd::VRL {

StringManager::StringData::StringData(std::string category, std::string id, const List<std::string>& variants,
                                      int translate_flags)
    : mCategoryName(std::move(category)), mID(std::move(id)), mTranslateFlags(translate_flags) {
    for (const std::string& variant : variants) mTexts.Add(Replace(variant, "\\n", "\n"));
}

std::string StringManager::StringData::Text() const {
    return mTexts.AtOr(Random::Instance().NextRange(0, mTexts.Count() - 1));
}

void StringManager::ClearStrings() {
    m_Version = 0;
    for (auto& [localize, strings] : mLocalizeStrings) strings.Clear();
}

void StringManager::AddString(const std::string& localize, const std::string& category, const std::string& id,
                              std::string_view key, const List<std::string>& variants, bool update_exist,
                              int translate_flags) {
    if (variants.IsEmpty()) return;
    if (!update_exist && ContainsInternal(localize, key)) throw Error(Format("Already has a key : {0}", key));
    mLocalizeStrings[localize].Set(ToLower(key), MakeShared<StringData>(category, id, variants, translate_flags));
}

void StringManager::RemoveCategory(const std::string& localize, std::string_view category) {
    Strings* strings = mLocalizeStrings.Find(localize);
    if (!strings) return;
    for (const auto& [key, entry] : *strings) {
        if (entry->Category() == category) strings->Remove(key);
    }
}

Shared<StringManager::StringData> StringManager::FindEntry(const std::string& localize, std::string_view key) const {
    const Strings* strings = FindLanguage(localize);
    return strings ? strings->GetOr(ToLower(key)) : nullptr;
}

std::optional<std::string> StringManager::GetStringInternal(const std::string& localize, std::string_view key) const {
    const auto entry = FindEntry(localize, key);
    return entry ? std::optional(entry->Text()) : std::nullopt;
}

bool StringManager::ContainsInternal(const std::string& localize, std::string_view key) const {
    return FindEntry(localize, key) != nullptr;
}

SharedList<std::string> StringManager::GetStringAllListInternal(const std::string& localize,
                                                                std::string_view key) const {
    const auto entry = FindEntry(localize, key);
    return entry ? ShareList(entry->GetAllList()) : nullptr;
}

SharedList<Shared<StringManager::StringData>> StringManager::GetStringCategoryAllInternal(
    const std::string& localize, std::string_view category) const {
    const Strings* strings = FindLanguage(localize);
    if (!strings) return nullptr;
    // Picked out as they are walked, not from a copy of every text of the language.
    List<Shared<StringData>> found;
    for (const auto& [key, entry] : *strings) {
        if (entry->Category() == category) found.Add(entry);
    }
    return ShareList(std::move(found));
}

}  // namespace zqd::VRL
