#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "base/date_time.h"
#include "base/ordered_map.h"
#include "base/shared.h"

namespace zqd::VRL {

// A store of texts by language and key. Keys ignore letter case.
class StringManager {
public:
    // Notes for translators; no lookup depends on them.
    static constexpr int kIgnoreTrans = 1;
    static constexpr int kIsEmpty = 2;
    static constexpr int kIgnoreTagCheck = 4;

    // One key's text, or its variants.
    class StringData {
    public:
        // A backslash and an "n" in a variant become a line break.
        StringData(std::string category, std::string id, const List<std::string>& variants, int translate_flags);

        // One of the variants at random.
        std::string Text() const;
        const List<std::string>& GetAllList() const { return mTexts; }
        const std::string& Category() const { return mCategoryName; }
        const std::string& ID() const { return mID; }
        int TranslateFlags() const { return mTranslateFlags; }
        bool HasTranslateFlag(int flag) const { return (mTranslateFlags & flag) != 0; }

    private:
        List<std::string> mTexts;
        std::string mCategoryName;
        std::string mID;
        int mTranslateFlags;
    };

    // By lower-case key, in the order added.
    using Strings = OrderedMap<std::string, Shared<StringData>>;

    StringManager() { NoteChange(); }
    virtual ~StringManager() = default;
    virtual std::string DATA_ID() const = 0;

    // Counts every change of any store's texts or language, so that what is worked out from texts may be kept until
    // the count moves.
    static uint64_t Changes() { return changes_.load(std::memory_order_relaxed); }

    // Of the document loaded last.
    int GetVersion() const { return m_Version; }
    DateTime CreatedTime() const { return m_CreatedTime; }

    void ClearStrings();
    // Does nothing without variants. A key that exists is replaced with `update_exist`, and otherwise throws.
    void AddString(const std::string& localize, const std::string& category, const std::string& id,
                   std::string_view key, const List<std::string>& variants, bool update_exist, int translate_flags);
    void RemoveCategory(const std::string& localize, std::string_view category);

protected:
    // Null for a language without texts.
    const Strings* FindLanguage(const std::string& localize) const { return mLocalizeStrings.Find(localize); }
    std::optional<std::string> GetStringInternal(const std::string& localize, std::string_view key) const;
    bool ContainsInternal(const std::string& localize, std::string_view key) const;
    SharedList<std::string> GetStringAllListInternal(const std::string& localize, std::string_view key) const;
    SharedList<Shared<StringData>> GetStringCategoryAllInternal(const std::string& localize,
                                                                std::string_view category) const;

    static void NoteChange() { changes_.fetch_add(1, std::memory_order_relaxed); }

    int m_Version = 0;
    DateTime m_CreatedTime = DateTime::Now();

private:
    static inline std::atomic<uint64_t> changes_ = 0;

    using Category = List<Shared<StringData>>;

    Shared<StringData> FindEntry(const std::string& localize, std::string_view key) const;
    // The entries of one category in the order of the language's texts, found by walking them all.
    Category WalkCategory(const Strings& strings, std::string_view category) const;

    OrderedMap<std::string, Strings> mLocalizeStrings;
    // By language and category, in the order of the language's texts, so that a category is listed without a walk.
    std::map<std::string, std::map<std::string, Category, std::less<>>, std::less<>> mCategories;
};

}  // namespace zqd::VRL
