/*
 * Keeps each language's texts twice: by lower-case key for lookups, and by category for listing.
 * Both hold the same entries, so every change must update the two together and call NoteChange,
 * which lets holders of derived texts see that they are stale. Lookups go through FindEntry, which
 * lowers the key's case and gives null for an unknown language or key.
 */
#include "tables/string_manager.h"

#include "base/format.h"
#include "base/text.h"
#include "core/random.h"

namespace zqd::VRL {

StringManager::StringData::StringData(std::string category, std::string id, const List<std::string>& variants,
                                      int translate_flags)
    : mCategoryName(std::move(category)), mID(std::move(id)), mTranslateFlags(translate_flags) {
    // Done once here, so Text and GetAllList both give texts with real line breaks.
    for (const std::string& variant : variants) mTexts.Add(Replace(variant, "\\n", "\n"));
}

// Draws anew on each call, so two lookups of a key with several variants may differ.
std::string StringManager::StringData::Text() const {
    return mTexts.AtOr(Random::Instance().NextRange(0, mTexts.Count() - 1));
}

void StringManager::ClearStrings() {
    NoteChange();
    m_Version = 0;
    // Languages stay known with an empty store; only their texts go. The category lists must go
    // too, or they would still hold the old entries.
    for (auto& [localize, strings] : mLocalizeStrings) strings.Clear();
    mCategories.clear();
}

void StringManager::AddString(const std::string& localize, const std::string& category, const std::string& id,
                              std::string_view key, const List<std::string>& variants, bool update_exist,
                              int translate_flags) {
    if (variants.IsEmpty()) return;
    // Thrown before anything is changed or counted, so a refused key leaves the store as it was.
    if (!update_exist && ContainsInternal(localize, key)) throw Error(Format("Already has a key : {0}", key));
    NoteChange();
    Strings& strings = mLocalizeStrings[localize];
    const std::string lower = ToLower(key);
    // Fetched before Set overwrites it, because the old entry is what locates the text in its
    // category list.
    const Shared<StringData> replaced = strings.GetOr(lower);
    const auto entry = MakeShared<StringData>(category, id, variants, translate_flags);
    strings.Set(lower, entry);

    // A replaced text keeps its place among the language's texts, and so in its category.
    auto& categories = mCategories[localize];
    Category& listed = categories[category];
    if (!replaced) {
        listed.Add(entry);
        return;
    }
    // The replaced text may have been in another category. References into a std::map survive
    // insertion, so `listed` stays valid if this adds one.
    Category& before = categories[replaced->Category()];
    const int index = before.IndexOf(replaced);
    if (&before == &listed && index >= 0) {
        listed[index] = entry;
        return;
    }
    if (index >= 0) before.RemoveAt(index);
    // The text has moved here from another category, and its place follows the language's order,
    // not the time of the move. If keys a, b and c were added in that order and b joins a category
    // listing a and c, the walk gives a, b, c, where appending would give a, c, b. It needs the
    // new entry already set in `strings`.
    listed = WalkCategory(strings, category);
}

void StringManager::RemoveCategory(const std::string& localize, std::string_view category) {
    Strings* strings = mLocalizeStrings.Find(localize);
    // An unknown language returns before the change is counted.
    if (!strings) return;
    NoteChange();
    for (const auto& [key, entry] : *strings) {
        if (entry->Category() == category) strings->Remove(key);
    }
    if (const auto found = mCategories.find(localize); found != mCategories.end()) {
        if (const auto listed = found->second.find(category); listed != found->second.end())
            found->second.erase(listed);
    }
}

Shared<StringManager::StringData> StringManager::FindEntry(const std::string& localize, std::string_view key) const {
    const Strings* strings = FindLanguage(localize);
    return strings ? strings->GetOr(ToLower(key)) : nullptr;
}

// No value means a missing key, which callers can thus tell from a text that is empty.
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
    if (!FindLanguage(localize)) return nullptr;
    const auto categories = mCategories.find(localize);
    // An unknown language gives null, but a known one without categories, as after ClearStrings,
    // gives an empty list.
    if (categories == mCategories.end()) return ShareList<Shared<StringData>>();
    const auto listed = categories->second.find(category);
    return ShareList(listed == categories->second.end() ? Category() : listed->second);
}

// Category names are compared exactly; only keys ignore letter case.
StringManager::Category StringManager::WalkCategory(const Strings& strings, std::string_view category) const {
    Category found;
    for (const auto& [key, entry] : strings) {
        if (entry->Category() == category) found.Add(entry);
    }
    return found;
}

}  // namespace zqd::VRL
