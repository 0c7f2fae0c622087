/*
 * Checks the sample world's cards, skills, use items and collections against the texts and rows
 * they refer to. The fixture's constructor loads the world into manager singletons, the tests read
 * it from there, and the destructor fails a test that ends with warnings in the log. The last two
 * tests load the world a second time, in Korean, over those same singletons, so whatever they
 * compare from the English texts has to be gathered before that load.
 */
#include <map>
#include <set>

#include "tables/app_property_info.h"
#include "tables/card_info.h"
#include "tables/card_level_exp_info.h"
#include "tables/card_level_param_info.h"
#include "tables/card_piece_info.h"
#include "tables/collection_info.h"
#include "tables/function_types.h"
#include "tables/skill_info.h"
#include "tables/use_item_info.h"
#include "tests/tables/table_test.h"

namespace zqd {
namespace {

class SampleCards : public TableTest {
protected:
    SampleCards() { LoadSampleWorld(); }
    // This runs before the base class is destroyed, so the log is still there, and it covers
    // warnings from the load as well as from the test body.
    ~SampleCards() override { EXPECT_THAT(log.warnings, testing::IsEmpty()); }

    static void ExpectText(const std::string& key) {
        EXPECT_TRUE(VRL::ClientStringData::Instance().Contains(key)) << key;
    }
    static void ExpectSkill(const std::string& id, eSKILL_TYPE type) {
        // The pointer is tested before its type is read, so an unknown id fails with that id in
        // the message instead of dereferencing null.
        const auto skill = SkillInfoManager::Instance().GetInfoByStrKey(id);
        EXPECT_TRUE(skill && skill->SkillType == type) << id;
    }
};

TEST_F(SampleCards, CardsResolve) {
    // Distinct values gathered over all cards; the totals are checked after the loop, where a
    // repeated race or type has counted once.
    std::set<eCARD_RACE_TYPE> races;
    std::set<eCARD_TYPE> types;
    for (const auto& card : CardInfoManager::Instance().Values()) {
        SCOPED_TRACE(card->ID);
        races.insert(card->RaceType);
        types.insert(card->GetMainCardType());
        // Two keys come from the row itself, the other three are composed from the card's enum
        // values, so a new race, type or grade needs its COMMON text too.
        for (const std::string& key :
             {std::string(card->NameKey), std::string(card->DescriptionKey),
              Format("COMMON_CardRace_{0}", card->RaceType), Format("COMMON_CardType_{0}", card->GetMainCardType()),
              Format("COMMON_CardGrade_{0}", card->Grade)}) {
            ExpectText(key);
        }
        for (const auto& buff : card->LeaderBuffList) ExpectText(Format("TBL_ActFunction_{0}", buff.FunctionType));
        for (const std::string& id : card->ActiveSkillIDList) ExpectSkill(id, eSKILL_TYPE::Active);
        for (const std::string& id : card->PassiveSkillIDList) ExpectSkill(id, eSKILL_TYPE::Passive);
        // Level costs and parameters are looked up by grade, so each card's grade must be covered
        // at every level in the table, with a gold cost above zero.
        for (const auto& level : CardLevelExpInfoManager::Instance().Values()) {
            EXPECT_GT(level->GetGoldUp(card->Grade), 0);
            EXPECT_TRUE(CardLevelParamInfoManager::Instance().GetCardLevelParam(level->Level, card->Grade));
        }
        for (const auto& enchant : CardPieceInfoManager::Instance().Values())
            EXPECT_TRUE(enchant->GetPieceInfo(card->Grade));
    }
    // A card of a new race or main type, or the loss of the last card of one, changes these totals
    // and must be matched here.
    EXPECT_EQ(races.size(), 8u);
    EXPECT_EQ(types.size(), 6u);
    EXPECT_FALSE(types.contains(eCARD_TYPE::None));
}

TEST_F(SampleCards, SkillsResolveAndUseEveryTriggerAndSpecialDuration) {
    std::set<eFUNCTION_TYPE> triggers;
    std::set<float> special_durations;
    for (const auto& skill : SkillInfoManager::Instance().Values()) {
        SCOPED_TRACE(skill->ID);
        EXPECT_TRUE(skill->IsValid());
        ExpectText(skill->NameKey);
        const std::string description = skill->GetDescription(true, SkillCardStats{100, 100, 100, 100});
        // Placeholders that cannot be filled stay in the text with their "[#", and a text that is
        // not found shows as its raw key, which contains underscores. Either one in the result
        // means that something did not resolve.
        EXPECT_FALSE(Contains(description, "[#") || Contains(description, "_")) << description;
        for (const auto& action : skill->SkillActionList) {
            EXPECT_TRUE(action->IsValid());
            // An action that refers to no skill gives an empty optional and passes; the test for
            // that comes first, so value() is read only when there is one.
            const auto fired_idn = action->ReferencedSkillIDN();
            EXPECT_TRUE(!fired_idn || SkillInfoManager::Instance().ContainsIntKey(fired_idn.value()));
            if (FunctionTypes::IsActSkill(action->FunctionType)) triggers.insert(action->FunctionType);
            if (action->Duration < 0) special_durations.insert(action->Duration);
        }
    }
    EXPECT_EQ(triggers.size(), 18u);
    // The set is ordered, so the three distinct negative durations are listed from the lowest up.
    EXPECT_THAT(special_durations, testing::ElementsAre(-100, -2, -1));
}

TEST_F(SampleCards, ItemsAndCollectionsResolve) {
    for (const auto& item : UseItemInfoManager::Instance().Values()) {
        ExpectText(item->NameKey);
        ExpectSkill(item->ActiveSkillID, eSKILL_TYPE::Active);
    }
    for (const auto& collection : CollectionInfoManager::Instance().Values()) {
        EXPECT_TRUE(collection->IsValid());
        ExpectText(collection->TitleKey);
        ExpectText(collection->DescKey);
        for (const auto& entry : collection->CollectDataList) {
            EXPECT_TRUE(CardInfoManager::Instance().ContainsIntKey(entry->IDN)) << entry->IDN;
        }
        for (const auto& bonus : OrEmpty(collection->Complete_SkillList)) {
            EXPECT_TRUE(SkillInfoManager::Instance().ContainsIntKey(bonus->SkillIDN)) << bonus->SkillIDN;
        }
        for (const auto& bonus : OrEmpty(collection->Complete_SkillFunctionList)) {
            ExpectText(Format("TBL_ActFunction_{0}", bonus->Function));
        }
    }
}

TEST_F(SampleCards, TheSecondLanguageHasNoKeyThatEnglishLacks) {
    // Held in a list of its own, because the load below puts the Korean texts where these keys
    // come from.
    const List<std::string> english = VRL::ClientStringData::Instance().GetStringDatas().Keys();
    const auto inferno = SkillInfoManager::Instance().GetInfoByStrKey("Inferno");
    EXPECT_EQ(inferno->GetDescription(false), "Deals 90% damage to all enemies, then burns them for 40% over 4s.");

    EXPECT_TRUE(AppPropertyInfoManager::Instance().CurrentAppInfo()->LocalizeProperty->IsSupport("Korean"));
    LoadSampleWorld("Korean");
    // A skill caches its composed description, and this one was composed in English above; without
    // the reset the next call could still return that text.
    inferno->ResetDescription();
    EXPECT_THAT(inferno->GetDescription(false), testing::HasSubstr("4초"));
    // This looks for surplus Korean keys only; keys that Korean lacks are the next test's part.
    for (const std::string& key : VRL::ClientStringData::Instance().GetStringDatas().Keys()) {
        EXPECT_TRUE(english.Contains(key)) << key;
    }
}

// A text that the second language lacks is shown to its players as its raw key, and one without a placeholder of
// the English text leaves out what fills it. A number or date is written as English writes it, or plainer: a
// translation adds no digit grouping or precision of its own. Choices of words ("{0:# win|# wins}") are its own.
TEST_F(SampleCards, TheSecondLanguageHasEveryKeyAndPlaceholderOfEnglish) {
    using VRL::StringManager;
    struct Placeholders {
        std::set<int> numbers;
        std::set<std::string> formats;  // "0:N0" for "{0:N0}"
    };
    // Scans every variant of a text for a brace followed by digits. "{0:N0} of {1}" gives the
    // numbers 0 and 1 and the format "0:N0"; "{0:# win|# wins}" gives the number 0 but no format,
    // because of its bar.
    const auto placeholders = [](const StringManager::StringData& text) {
        Placeholders found;
        for (const std::string& variant : text.GetAllList()) {
            for (size_t at = variant.find('{'); at != std::string::npos; at = variant.find('{', at + 1)) {
                const size_t end = variant.find_first_not_of("0123456789", at + 1);
                // No digit follows the brace, or the digits run to the end of the text. Skipping
                // the latter also keeps variant[end] below within the string.
                if (end == at + 1 || end == std::string::npos) continue;
                // std::stoi stops at the first character that is no digit, so the rest of the text
                // may follow the number.
                found.numbers.insert(std::stoi(variant.substr(at + 1)));
                const size_t close = variant.find('}', end);
                if (variant[end] != ':' || close == std::string::npos) continue;
                const std::string format = variant.substr(at + 1, close - at - 1);
                if (format.find('|') == std::string::npos) found.formats.insert(format);
            }
        }
        return found;
    };
    std::map<std::string, Placeholders> english;
    for (const auto& [key, text] : VRL::ClientStringData::Instance().GetStringDatas()) {
        english[key] = placeholders(*text);
    }
    LoadSampleWorld("Korean");
    const StringManager::Strings& korean = VRL::ClientStringData::Instance().GetStringDatas();
    for (const auto& [key, wanted] : english) {
        const Shared<StringManager::StringData>* text = korean.Find(key);
        if (!text) {
            ADD_FAILURE() << "no Korean text for " << key;
            // ADD_FAILURE does not end the test, so one run lists all the keys without a Korean
            // text.
            continue;
        }
        const Placeholders found = placeholders(**text);
        EXPECT_EQ(found.numbers, wanted.numbers) << key;
        // Numbers must match both ways, formats only one way: Korean may write {0} for an English
        // {0:N0}, but not {0:N0} for an English {0}.
        for (const std::string& format : found.formats) {
            EXPECT_TRUE(wanted.formats.contains(format)) << key << " writes {" << format << "}";
        }
    }
}

}  // namespace
}  // namespace zqd
