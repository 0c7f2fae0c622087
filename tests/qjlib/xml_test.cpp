/*
 * Follows XML from plain and encrypted files, resources and strings into documents, records and
 * typed values, and back again. Box is the record that makes the round trip, while the later tests
 * read single attributes, flags and loose parameters. Errors reach the caller in several ways: an
 * empty or null result with a stored error text, a logged warning, a fallback value or an
 * exception. Much of what follows pins down which way applies where.
 */
#include <gmock/gmock.h>

#include "base/files.h"
#include "base/guards.h"
#include "base/resources.h"
#include "core/des_cipher.h"
#include "qjlib/qjx_text.h"
#include "qjlib/qjx_util.h"
#include "qjlib/qjx_xml.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_folder.h"

namespace zqd {
namespace {

using testing::ElementsAre;
using testing::EndsWith;
using testing::StartsWith;

// The cipher takes keys of exactly eight characters, which this one has.
constexpr const char* kKey = "Test-Key";
// The values are separate bits, so both sides together read as 3.
ZQD_FLAGS(eSide, int16_t, A = 1, B = 2);

// One description serves both writing and reading, so each field is named in one place. A box may
// hold boxes, which makes the record recursive, and a field whose attribute is absent keeps its
// initial value, such as 3 for count.
struct Box : XmlRecord {
    std::string name;
    int count = 3;
    bool open = false;
    DateTime packed;
    List<Box> inner;

    std::string_view XmlName() const override { return "Box"; }
    void Describe(XmlFields& fields) override {
        fields.Attribute("Name", name);
        fields.Attribute("Count", count);
        fields.Attribute("Open", open);
        fields.Attribute("Packed", packed);
        fields.Elements("Inner", inner);
    }
};

TEST(XmlFiles, TheMarkIsWrittenAlsoInsideTheCipher) {
    const TempFolder folder;
    const std::string path = folder / "new/save.dat";
    for (const std::string text : {"a", ""}) {
        // A text is preceded by the three bytes of the UTF-8 mark, but an empty text gives an
        // empty file without it.
        const Bytes plain = ToBytes(text.empty() ? "" : "\xEF\xBB\xBF" + text);
        ASSERT_TRUE(QJX_XML::SaveXmlToFile(path, text));
        EXPECT_EQ(ReadFile(path), plain);
        EXPECT_EQ(QJX_XML::LoadXmlFromFile(path), text);
        ASSERT_TRUE(QJX_XML::SaveXmlToEncryptFile(path, text, kKey));
        // Decrypting by hand shows that the mark is part of the encrypted content and not put in
        // front of it.
        EXPECT_EQ(des::Decrypt(ReadFile(path), kKey), plain);
        EXPECT_EQ(QJX_XML::LoadXmlFromEncryptFile(path, kKey), text);
        EXPECT_EQ(QJX_XML::GetErrorString(), "");
    }

    const XmlDocument document;
    QJX_XML::AddAttribute(document.AppendChild("Save"), "Name", "용사 (1)");
    ASSERT_TRUE(QJX_XML::SaveXmlDocToEncryptFile(path, document, kKey));
    const std::string text = QJX_XML::LoadXmlFromEncryptFile(path, kKey);
    EXPECT_THAT(text, StartsWith("<?xml"));
    // The round brackets are removed when the attribute is added, before anything is saved, so
    // they are not there to come back.
    EXPECT_EQ(QJX_XML::SafeLoad(text).value().Root().Attribute("Name"), "용사 1");
}

TEST(XmlFiles, OtherEncodingsAreRead) {
    const TempFolder folder;
    const std::pair<Bytes, std::string> cases[] = {
        {{0xFF, 0xFE, 0x00, 0xAC}, "가"}, {{0xFE, 0xFF, 0xAC, 0x00}, "가"}, {{'a', 0xFF}, "a\uFFFD"}};
    for (const auto& [bytes, text] : cases) {
        WriteFileAtomically(folder / "file", bytes);
        EXPECT_EQ(QJX_XML::LoadXmlFromFile(folder / "file"), text);
    }
}

TEST(XmlFiles, FailuresAreNamedAndSpareTheFile) {
    const TempFolder folder;
    const LogCapture log;
    const std::string path = folder / "save.dat";
    EXPECT_EQ(QJX_XML::LoadXmlFromFile(path), "");
    EXPECT_EQ(QJX_XML::GetErrorString(), "File(" + path + ") does not exists");
    // The file is missing as well, yet the error names the seven-character key, so the key is
    // checked first.
    EXPECT_EQ(QJX_XML::LoadXmlFromEncryptFile(path, "seven.."), "");
    EXPECT_EQ(QJX_XML::GetErrorString(), "invalid key : key length must be 8!");
    EXPECT_EQ(QJX_XML::LoadXmlFromResource("Data/", "None"), "");
    EXPECT_EQ(QJX_XML::GetErrorString(), "Resource(None) does not exists");
    EXPECT_TRUE(log.warnings.IsEmpty());

    ASSERT_TRUE(QJX_XML::SaveXmlToFile(path, "<kept/>"));
    EXPECT_FALSE(QJX_XML::SaveXmlToEncryptFile(path, "<new/>", "short"));
    // This key has the right length and is refused all the same. Neither refusal may touch the
    // file that is already there.
    EXPECT_FALSE(QJX_XML::SaveXmlToEncryptFile(path, "<new/>", std::string(8, '\x01')));
    EXPECT_EQ(QJX_XML::LoadXmlFromFile(path), "<kept/>");
    // The plain file holds ten bytes, the mark and seven characters, which is not a whole number
    // of eight-byte cipher blocks.
    EXPECT_EQ(QJX_XML::LoadXmlFromEncryptFile(path, kKey), "");
    // The two refused saves and the failed decryption each warn once, while the missing file, the
    // short key on loading and the missing resource above only set the error text.
    EXPECT_EQ(log.warnings.Count(), 3);
    EXPECT_EQ(QJX_XML::GetErrorString(), log.warnings.Last());
    // A path that leads through a file cannot be created, and this throws instead of returning
    // false.
    EXPECT_THROW(QJX_XML::SaveXmlToFile(path + "/below", "<a/>"), FileError);
}

TEST(XmlRecords, ComeBackFromFilesAndResources) {
    const TempFolder folder;
    Box box;
    box.name = "a <b> \"c\"";
    box.open = true;
    box.packed = DateTime(2020, 2, 29, 1, 2, 3);
    box.inner.Add({}).count = -9;
    ASSERT_TRUE(QJX_XML::SerializeObjectToFile(folder / "box.xml", box));
    ASSERT_TRUE(QJX_XML::SerializeEncryptObject(folder / "secret", box, kKey));
    // Resources are found by name without an extension, so box leads to box.xml. The root is added
    // to a shared list and must be removed again before the folder goes.
    Resources::AddRoot(folder.Path());
    for (const Shared<Box>& read : {QJX_XML::DeserializeObjectFromFile<Box>(folder / "box.xml"),
                                    QJX_XML::DeserializeObjectFromEncryptFile<Box>(folder / "secret", kKey),
                                    QJX_XML::DeserializeObjectFromResource<Box>("", "box")}) {
        EXPECT_EQ(read->name, box.name);
        EXPECT_TRUE(read->open);
        EXPECT_EQ(read->packed, box.packed);
        EXPECT_EQ(read->inner.First().count, -9);
    }
    Resources::RemoveRoot(folder.Path());
    // Text before the XML declaration is skipped, and a namespace declaration does not count as an
    // unknown attribute.
    EXPECT_EQ(QJX_XML::DeserializeObjectFromString<Box>("s", "junk<?xml version='1.0'?><Box xmlns:x='y'/>")->count, 3);

    // Unlike saving a text, writing a record does not create the missing folder.
    EXPECT_THROW(QJX_XML::SerializeObjectToFile(folder / "none/box.xml", box), FileError);
    std::string text = "kept";
    // XML 1.0 has no way to hold this control character, so writing fails and must leave the
    // caller's text as it was.
    box.name = "\x01";
    EXPECT_FALSE(QJX_XML::SerializeObjectToText(box, text));
    EXPECT_EQ(text, "kept");
    EXPECT_NE(QJX_XML::GetSerializedErrorString(), "");
}

TEST(XmlRecords, TheLastUnknownPartIsReported) {
    const std::pair<const char*, const char*> cases[] = {
        {"<Box Size='2'/>", "Unknown Attribute : (1) Size / 2::source"},
        {"<Box Size='2'>\n<Lid/></Box>", "Unknown Element : (2) Lid::source"},
        {"<Box><Lid/>\n\n<Inner>dust</Inner></Box>", "Unknown Node : (3) #text / dust::source"},
        {"<Box Count='x'/>", "::source"},
        {"<Crate/>", "::source"},
        {"<Box>", "::source"},
    };
    for (const auto& [text, error] : cases) {
        EXPECT_FALSE(QJX_XML::DeserializeObjectFromString<Box>("source", text));
        EXPECT_THAT(QJX_XML::GetErrorString(), EndsWith(error));
    }
}

TEST(XmlTexts, SafeLoadFindAndEscape) {
    int errors = 0;
    const auto count = Unowned([&](const std::string&) { ++errors; });
    EXPECT_FALSE(QJX_XML::SafeLoad("", count));
    EXPECT_FALSE(QJX_XML::SafeLoad("<open>", count));
    // Only the broken text calls back; the empty one is refused silently.
    EXPECT_EQ(errors, 1);

    const List<XmlNode> nodes = XmlDocument::Parse("<l><a k='X'/><b/><c k='x'/></l>").Root().Children();
    EXPECT_EQ(QJX_XML::FindNode("k", "x", nodes).Name(), "c");
    // A missing attribute compares equal to an empty value, so the search stops at b, which has no
    // k. Values are compared with case, which is why x above passes over X.
    EXPECT_EQ(QJX_XML::FindNode("k", "", nodes).Name(), "b");
    EXPECT_FALSE(QJX_XML::FindNode("k", "y", nodes));

    // Outer blanks and line breaks are trimmed, then a lone carriage return and a tab are written
    // as a backslash with a letter.
    EXPECT_EQ(QJX_XML::ConvertXmlTextPreDefined(" x<y&\r\tz\r\n\n", true, true), "x&lt;y&amp;\\n\\tz");
    EXPECT_EQ(QJX_XML::ConvertXmlTextPreDefined(" <", false, false), " <");
    // The text is converted in a single pass: the ampersand that comes out of the first entity
    // does not start a second one.
    EXPECT_EQ(QJX_XML::ReverseConvertXmlPreDefined("&amp;lt;&quot;\\n\\t"), "&lt;\"\n\t");
}

TEST(TypedReading, BadFlagPiecesAreSkipped) {
    const struct {
        const char* text;
        int value, warnings;
    } cases[] = {{"A|B", 3, 0}, {"a||b", 3, 0}, {"A|x", 1, 1}, {"x|y", 0, 2},
                 {"|", 0, 0},   {"x", 2, 1},    {"", 2, 0},    {"a", 1, 0}};
    for (const auto& [text, value, warnings] : cases) {
        const LogCapture log;
        EXPECT_EQ(ToNumber(QJX_Text::SafeParse(text, eSide::B)), value) << text;
        EXPECT_EQ(log.warnings.Count(), warnings) << text;
    }
}

TEST(TypedReading, AttributesListsAndVectors) {
    LogCapture log;
    const XmlDocument document = XmlDocument::Parse("<r n='300' l='A; B' low='a' v='1.5, 2' bad='1,x'/>");
    const XmlNode node = document.Root();
    VRL::XmlSelector selector;
    const Vector2 fallback(7, 7);
    // A selector without a reader answers with the fallback, so it needs no check before use.
    EXPECT_EQ(QJX_XML::ParseAttribute(selector, "n", -1), -1);
    EXPECT_EQ(QJX_XML::Vector2Parse(selector, "v", fallback), fallback);
    selector.m_XmlReader = MakeShared<XmlReader>(document);
    // The reader starts before the first node; this step brings it to the element whose attributes
    // are read.
    selector.m_XmlReader->Read();
    EXPECT_EQ(QJX_XML::ParseAttribute(selector, "n", -1), 300);
    EXPECT_EQ(QJX_XML::Vector2Parse(selector, "v", fallback), Vector2(1.5f, 2));
    // On a node an absent vector gives a default vector, not the fallback. The fallback is for
    // values that are there but do not fit, as with two numbers for a Vector3.
    EXPECT_EQ(QJX_XML::Vector2Parse(node, "absent", fallback), Vector2());
    EXPECT_EQ(QJX_XML::Vector3Parse(node, "v", Vector3::One()), Vector3::One());
    EXPECT_THAT(*QJX_XML::ParseAttributeToList<eSide>(node, "l", ",;"), ElementsAre(eSide::A, eSide::B));
    EXPECT_FALSE(QJX_XML::ParseAttributeToList<int>(node, "absent", ","));
    // Lists match names with case and throw, whereas the flag reading tested above forgives both.
    EXPECT_THROW(QJX_XML::ParseAttributeToList<eSide>(node, "low", ","), Error);
    QJX_XML::AddAttribute(node, "v", Vector3(1, 2.25f, 3));
    EXPECT_EQ(QJX_XML::Vector3Parse(node, "v", {}), Vector3(1, 2.25f, 3));
    EXPECT_TRUE(log.warnings.IsEmpty());

    // 300 does not fit into eight bits, so the fallback is returned with a warning instead of a
    // cut value.
    EXPECT_EQ(QJX_XML::ParseAttribute<uint8_t>(node, "n", 9), 9);
    EXPECT_EQ(QJX_XML::Vector2Parse(node, "bad", fallback), fallback);
    EXPECT_THAT(log.warnings, ElementsAre(StartsWith("QJX_XML:Warning Only:"), testing::Not(StartsWith("QJX_XML"))));
}

TEST(TypedReading, SafeCastWantsTheExactType) {
    const LogCapture log;
    const ValueList parameters = {1, "x", MakeShared<Box>()};
    EXPECT_EQ(QJX_Util::SafeCast(parameters, 0, -1), 1);
    EXPECT_EQ(QJX_Util::SafeCast(parameters, 0, eSide::B), eSide::B);
    EXPECT_EQ(QJX_Util::SafeCast(parameters, 1, -1), -1);
    // A box is accepted as its base record, so for shared records exact does not rule out a base
    // type.
    EXPECT_TRUE(QJX_Util::SafeCast<Shared<XmlRecord>>(parameters, 2));
    EXPECT_EQ(QJX_Util::SafeCast(parameters, 3, -1), -1);
    EXPECT_EQ(QJX_Util::SafeCast(parameters, -1, -1), -1);
    // Four of the calls above return their fallback, but only one of them warns.
    EXPECT_EQ(log.warnings.Count(), 1);
}

}  // namespace
}  // namespace zqd
