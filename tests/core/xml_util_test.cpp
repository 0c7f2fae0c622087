/*
 * Checks that XMLUtil turns attribute texts into typed values in the same way whether a selector
 * stands on an XML element, a reader or a row of a binary table. OnElement, OnReader and OnBinary
 * build the three from the one Table, each standing on its Row. A single value that cannot be
 * parsed becomes the default and a warning, while a list with a bad piece throws.
 */
#include "core/xml_util.h"

#include <gmock/gmock.h>

#include "base/date_time.h"
#include "base/version.h"
#include "tests/support/log_capture.h"

namespace zqd::VRL {
namespace {

using testing::ElementsAre;
using testing::StartsWith;

ZQD_ENUM(eLetter, uint8_t, A = 1, B = 2);

XmlDocument Table() {
    return XmlDocument::Parse(R"(<DataList><Row n=" 42 " f="1.5" e="b" t="Normal" d="2020-01-02 03:04:05" v="1.2.3"
                                   empty="" bad="4.0" list="1,2,3" letters="A, B" gap="1,,3" lower="a,B"/></DataList>)");
}

XmlSelector OnElement() {
    XmlSelector selector;
    selector.m_XmlNode = Table().Root().Child("Row");
    return selector;
}

XmlSelector OnReader() {
    XmlSelector selector;
    selector.m_XmlReader = MakeShared<XmlReader>(Table());
    // The row's attributes can be read only once the reader has moved onto the Row.
    selector.m_XmlReader->ReadToFollowing("Row");
    return selector;
}

XmlSelector OnBinary() {
    XmlBinary::FieldDictionary columns;
    const XmlNode row = OnElement().m_XmlNode;
    // Numbers the columns from 1 in the order of the attributes, so n is 1 and f is 2.
    for (const XmlAttribute& column : row.Attributes()) columns.Add(columns.Count() + 1, std::string(column.name));
    Bytes bytes;
    XmlBinary::WriteXml(bytes, Table(), columns);
    XmlSelector selector;
    selector.m_XmlBinary = MakeShared<XmlBinary>(bytes);
    // Points into the list of the table above, which the selector shares and so keeps alive.
    selector.m_XmlBinaryCurrNode = &selector.m_XmlBinary->RowList()[0];
    return selector;
}

TEST(XMLUtil, ReadsAlikeFromEverySource) {
    for (const XmlSelector& row : {OnElement(), OnReader(), OnBinary()}) {
        const LogCapture log;
        EXPECT_EQ(row.AttributeCount(), 12);
        EXPECT_TRUE(row.HasAttribute("empty"));
        EXPECT_EQ(XMLUtil::ParseAttribute(row, "n", 0), 42);
        EXPECT_EQ(XMLUtil::ParseAttribute(row, "f", 0.0f), 1.5f);
        EXPECT_EQ(XMLUtil::ParseAttribute(row, "e", eLetter::A), eLetter::B);
        EXPECT_EQ(XMLUtil::ParseAttribute(row, "t", ""), "Normal");
        EXPECT_EQ(XMLUtil::ParseAttribute(row, "d", DateTime()), DateTime(2020, 1, 2, 3, 4, 5));
        EXPECT_EQ(XMLUtil::ParseAttribute(row, "v", Version()), Version(1, 2, 3));
        EXPECT_EQ(XMLUtil::ParseAttribute(row, "empty", "default"), "default");
        EXPECT_EQ(XMLUtil::ParseAttribute(row, "absent", 7), 7);

        EXPECT_THAT(*XMLUtil::ParseAttributeToList<int>(row, "list", ","), ElementsAre(1, 2, 3));
        EXPECT_THAT(*XMLUtil::ParseAttributeToList<eLetter>(row, "letters", ","), ElementsAre(eLetter::A, eLetter::B));
        EXPECT_FALSE(XMLUtil::ParseAttributeToList<int>(row, "absent", ","));
        EXPECT_THROW(XMLUtil::ParseAttributeToList<int>(row, "gap", ","), Error);
        EXPECT_THROW(XMLUtil::ParseAttributeToList<eLetter>(row, "lower", ","), Error);

        EXPECT_EQ(XMLUtil::ParseAttribute(row, "bad", 7), 7);
        // The bad value is the only one to warn: empty and absent texts fall back silently.
        EXPECT_THAT(log.warnings, ElementsAre(StartsWith("XMLUtil.Exception:4.0[int]:")));
    }
}

TEST(XMLUtil, TakesTheFirstSourceThatIsPresent) {
    XmlSelector both = OnBinary();
    both.m_XmlNode = XmlDocument::Parse("<Row f='2'/>").Root();
    EXPECT_EQ(XMLUtil::ParseAttribute(both, "f", 0), 2);
    // The binary row has 42 for n, but the element is present and lacks n, so the default is taken
    // without looking further.
    EXPECT_EQ(XMLUtil::ParseAttribute(both, "n", 0), 0);
    EXPECT_EQ(XMLUtil::ParseAttribute(both.m_XmlBinaryCurrNode, "n", 0), 42);
    EXPECT_EQ(XMLUtil::ParseAttribute(XmlSelector(), "n", 5), 5);
    EXPECT_EQ(XMLUtil::ParseAttribute(both.m_XmlReader, "n", 5), 5);
}

TEST(XMLUtil, OnlyABarTextNeedsExactCase) {
    // Not the value of any readable case, so it shows that the default was taken.
    constexpr int kDefault = 99;
    const std::pair<const char*, int> cases[] = {
        {"A", 1},   {"B", 2},          {"a", 1},         {"a, b", 3},       {"A | B", 3},      {"7", 7},
        {"4|A", 5}, {"A|b", kDefault}, {"A|", kDefault}, {"256", kDefault}, {"A,2", kDefault}, {" ", kDefault}};
    for (const auto& [text, value] : cases) {
        const LogCapture log;
        // Names joined by a comma or a bar add up as flags: "a, b" is 1 | 2 = 3, and "4|A" is 4 |
        // 1 = 5. 256 is too big for the enum's uint8_t.
        EXPECT_EQ(ToNumber(XMLUtil::SafeParse(text, eLetter{kDefault})), value) << text;
        EXPECT_EQ(log.warnings.Count(), value == kDefault ? 1 : 0) << text;
    }
    EXPECT_THROW(XMLUtil::ParseEnumFlag<eLetter>("A|x"), Error);
    EXPECT_EQ(XMLUtil::SafeParse<std::string>("  ", "default"), "  ");
}

TEST(XMLUtil, LoadsAChildByItsPath) {
    struct Port : XMLUtil::ISingleNodeClass {
        void _Load(const XmlNode& node) override { number = XMLUtil::ParseAttribute(node, "number", 0); }
        int number = 0;
    };
    const XmlNode root = XmlDocument::Parse("<Config><Server><Port>main</Port></Server></Config>").Root();
    // The attribute is seen by the search below, as both reach the same node of the document.
    XMLUtil::AddAttribute(root.SelectSingleNode("Server/Port"), "number", 80);
    EXPECT_EQ(XMLUtil::ParseSingleNode<Port>(root, "Server/Port")->number, 80);
    // The path starts at the given node, and Port is not directly below Config.
    EXPECT_FALSE(XMLUtil::ParseSingleNode<Port>(root, "Port"));
    // Server has no text of its own; main comes from the Port inside it.
    EXPECT_EQ(XMLUtil::ParseInnerText(root, "Server"), "main");
    EXPECT_EQ(XMLUtil::ParseInnerText(root, "Client"), "");
}

}  // namespace
}  // namespace zqd::VRL
