/*
 * Tests the XML document, its nodes and the step-by-step reader against small texts, most of them
 * the shelf below. Parsing is checked for content, line numbers and refusals, and writing is
 * checked by parsing the result again.
 */
#include "base/xml.h"

#include <gmock/gmock.h>

#include "base/format.h"

namespace zqd {
namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

constexpr std::string_view kShelf =
    "\xEF\xBB\xBF<Shelf id='1'>\n"
    "  <!-- note -->\n"
    "  <Book title='A &amp; B'>one<Page/><![CDATA[<two>]]></Book>\n"
    "  <Book title=''/>\n"
    "</Shelf>";

TEST(Xml, ANodeOutlivesItsDocumentAndKnowsItsLine) {
    // The document is a temporary that dies with this statement, so the node itself has to keep
    // the tree alive.
    const XmlNode shelf = XmlDocument::Parse(kShelf, "shelf.xml").Root();
    const List<XmlNode> books = shelf.Children();
    ASSERT_EQ(books.Count(), 2);
    EXPECT_EQ(books[0].Attribute("title"), "A & B");
    EXPECT_EQ(books[0].InnerText(), "one<two>");
    EXPECT_EQ(books[1].Location(), "shelf.xml:4");
    EXPECT_TRUE(books[1].HasAttribute("title"));
    EXPECT_FALSE(books[1].HasAttribute("tit"));
    EXPECT_EQ(shelf.SelectSingleNode("Book[@title='']"), books[1]);
    // A missing child gives an empty node that can still be read, down to the default. Writing to
    // it throws.
    EXPECT_EQ(shelf.Child("Lamp").Child("Bulb").Attribute("watts", "none"), "none");
    EXPECT_THROW(shelf.SelectNodes("Book["), Error);
    EXPECT_THROW(shelf.Child("Lamp").AppendChild("Bulb"), Error);
}

TEST(Xml, RefusesMalformedText) {
    EXPECT_THAT([] { XmlDocument::Parse("<a>\n<b></a>", "bad.xml"); }, ThrowsMessage<Error>(HasSubstr("bad.xml:2")));
    for (const char* text : {"", "words", "<a>", "<a/><b/>"}) EXPECT_THROW(XmlDocument::Parse(text), Error) << text;

    // Lines are counted through a text far longer than the pieces in which it is copied for the parser.
    std::string rows = "<a>\n";
    for (int line = 2; line <= 9001; ++line) rows += line % 1000 == 0 ? "<b\n/>\n" : "<b/>\n";
    EXPECT_EQ(XmlDocument::Parse(rows + "<c/></a>", "long.xml").Root().Child("c").Location(), "long.xml:9011");
    EXPECT_THAT([&] { XmlDocument::Parse(rows + "<c></a>", "long.xml"); },
                ThrowsMessage<Error>(HasSubstr("long.xml:9011")));
}

TEST(Xml, WhatIsWrittenReadsBack) {
    // XML parsers turn a raw line break or tab in an attribute into a space, so these survive only
    // if written as character references.
    const std::string awkward = "<\"가\"> & \r\n\t'";
    const XmlDocument document;
    const XmlNode note = document.AppendChild("Save").AppendChild("Note");
    note.SetAttribute("text", "replaced");
    note.SetAttribute("text", awkward);
    note.SetInnerText("a < b");

    const std::string text = document.ToString({.byte_order_mark = true});
    EXPECT_TRUE(text.starts_with("\xEF\xBB\xBF<?xml"));
    const XmlNode read = XmlDocument::Parse(text).SelectSingleNode("/Save/Note");
    EXPECT_EQ(read.Attribute("text"), awkward);
    EXPECT_EQ(read.InnerText(), "a < b");
}

TEST(XmlReader, VisitsTagsAndTextsInOrder) {
    XmlReader reader(XmlDocument::Parse(kShelf));
    std::string steps;
    // An empty element is one step without an end step, an end tag has the depth of its start, and
    // the comment and the blank text between tags give no step.
    while (reader.Read()) {
        steps += Format("{0}{1}{2}{3}:{4} ", reader.NodeType() == XmlNodeType::EndElement ? "/" : "", reader.Name(),
                        reader.Text(), reader.IsEmptyElement() ? "/" : "", reader.Depth());
    }
    EXPECT_EQ(steps, "Shelf:0 Book:1 one:2 Page/:2 <two>:2 /Book:1 Book/:1 /Shelf:0 ");
    EXPECT_TRUE(reader.AtEnd());
    EXPECT_FALSE(reader.Read());
}

}  // namespace
}  // namespace zqd
