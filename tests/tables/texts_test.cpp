/*
 * Checks how localised texts are loaded, looked up, replaced and dropped. The tests feed XML to
 * the one ClientStringData instance through LoadTexts, which names the language itself, or
 * LoadDocument, which leaves language and culture to the document's attributes. Texts pile up
 * across loads in the same language, so later steps of a test depend on earlier ones.
 */
#include <set>

#include "net/packets/reward_enums.h"
#include "tests/tables/table_test.h"

namespace zqd {
namespace {

using testing::ElementsAre;

class Texts : public TableTest {
protected:
    static bool LoadDocument(std::string_view xml) { return Strings().LoadData(XmlDocument::Parse(xml)); }
    static VRL::ClientStringData& Strings() { return VRL::ClientStringData::Instance(); }
};

TEST_F(Texts, AreFoundInAnyCaseOrByMemberAndFallBackOnTheKey) {
    // In this raw literal \n is a backslash and an n, yet the lookup below yields a real line
    // break.
    LoadTexts(R"(<Popup><T id="Failed">Old</T><!-- note --><T id="Lines">a\nb {0}</T><T id="Empty"/></Popup>
                 <ePOINT_TYPE><T id="Gold">Coins</T></ePOINT_TYPE>)");
    LoadTexts(R"(<popup><T id="failed">New</T></popup>)");
    EXPECT_EQ(TableText("POPUP_FAILED"), "New");
    EXPECT_EQ(TableText("Popup_Lines", 7), "a\nb 7");
    EXPECT_EQ(TableText("Popup_Empty"), "");
    EXPECT_EQ(TableText(ePOINT_TYPE::Gold), "Coins");
    // An enum's key is its type name, an underscore and the member name. Gem has no text, so that
    // key itself comes back.
    EXPECT_EQ(TableText(ePOINT_TYPE::Gem), "ePOINT_TYPE_Gem");
    EXPECT_EQ(TableText("Missing_{0}", 1), "Missing_{0}");

    EXPECT_EQ(Strings().GetString("Popup_Lines", false, {}), "a\nb {0}");
    EXPECT_EQ(log.warnings.Count(), 1);
}

TEST_F(Texts, VariantsArePickedAtRandomAndListedInOrder) {
    LoadTexts(R"(<Tip><T id="Any"><a>one</a><!-- no --><b>two</b><c>three</c></T></Tip>)");
    EXPECT_THAT(*Strings().GetStringAllList("Tip_Any"), ElementsAre("one", "two", "three"));
    EXPECT_FALSE(Strings().GetStringAllList("Tip_None"));
    std::set<std::string> seen;
    // If the three variants are equally likely, 200 draws miss one with a chance of about 2 in
    // 10^35.
    for (int i = 0; i < 200; ++i) seen.insert(TableText("Tip_Any"));
    EXPECT_EQ(seen.size(), 3u);
}

TEST_F(Texts, CategoriesKeepTheirOrderAndFlags) {
    LoadTexts(
        R"(<A IgnoreTrans="true"><T id="z" IsEmpty="true"/><T id="b" IgnoreTagCheck="1"/></A><B><T id="c"/></B>)");
    const auto entries = Strings().GetStringCategoryAll("A");
    // Both carry 1 from the category's IgnoreTrans; z adds 2 for IsEmpty and b adds 4 for
    // IgnoreTagCheck.
    EXPECT_EQ(std::tuple((*entries)[0]->ID(), (*entries)[0]->TranslateFlags(), (*entries)[1]->TranslateFlags()),
              std::tuple("z", 3, 5));
    // Keys ignore case, so b_C collides with the loaded B_c, which throws unless replacing is
    // asked for.
    EXPECT_THROW(Strings().AddString("English", "B", "c", "b_C", {"again"}, false, 0), Error);

    // A replaced text keeps its place among all the texts, and so in its category, whichever category it then has.
    const auto ids = [&](std::string_view category) {
        List<std::string> found;
        const auto entries = Strings().GetStringCategoryAll(category);
        for (const auto& entry : OrEmpty(entries)) found.Add(entry->ID());
        return found;
    };
    Strings().AddString("English", "B", "d", "b_d", {"four"}, false, 0);
    Strings().AddString("English", "C", "e", "a_z", {"moved"}, true, 0);
    Strings().AddString("English", "B", "c", "b_c", {"again"}, true, 0);
    EXPECT_THAT(ids("A"), ElementsAre("b"));
    EXPECT_THAT(ids("B"), ElementsAre("c", "d"));
    EXPECT_THAT(ids("C"), ElementsAre("e"));
    EXPECT_EQ((*Strings().GetStringCategoryAll("B"))[0]->Text(), "again");
    // The key a_z was loaded first of all, so on joining B it comes before c and d.
    Strings().AddString("English", "B", "y", "a_z", {"back"}, true, 0);
    EXPECT_THAT(ids("B"), ElementsAre("y", "c", "d"));
    EXPECT_THAT(ids("C"), ElementsAre());

    Strings().RemoveCategory("English", "A");
    EXPECT_THAT(Strings().GetStringDatas().Keys(), ElementsAre("a_z", "b_c", "b_d"));
    EXPECT_THAT(ids("A"), ElementsAre());
    Strings().ClearStrings();
    EXPECT_FALSE(Strings().Contains("B_c"));
    EXPECT_THAT(ids("B"), ElementsAre());
}

TEST_F(Texts, TheCultureLastsUntilTheLanguageChanges) {
    const FormatArg number[] = {1234.5};
    LoadDocument(R"(<DataList localize="German" Culture="de-DE" WordWrap="0"><A><T id="n">{0:N1}</T></A></DataList>)");
    LoadDocument(R"(<DataList localize="German" Culture="en-US"/>)");
    // The second document's en-US does not displace de-DE, as the language is still German. The
    // flag decides whether that culture formats the number.
    EXPECT_EQ(Strings().GetString("A_n", true, number), "1.234,5");
    EXPECT_EQ(Strings().GetString("A_n", false, number), "1,234.5");

    EXPECT_FALSE(LoadDocument(R"(<Other localize="Korean"/>)"));
    EXPECT_THROW(LoadDocument(R"(<DataList localize="Korean"><A><T id="first"/><T/></A></DataList>)"), Error);
    // The throw undoes nothing: the first text was added before the one without an id failed, and
    // the German texts and culture are already gone.
    EXPECT_TRUE(Strings().Contains("A_first"));
    EXPECT_FALSE(Strings().Contains("A_n"));
    EXPECT_FALSE(Strings().GetCultureInfo());
    EXPECT_FALSE(Strings().WordWrapEnable());
}

}  // namespace
}  // namespace zqd
