/*
 * Wraps a pugixml tree in handles that pair a shared `XmlStorage` with a raw node pointer, so a
 * handle keeps the whole tree alive. `Parse` copies the text, notes where its lines end, gives the
 * copy to pugixml and turns failures into errors with a line number. Queries unwrap the pointer,
 * ask pugixml and wrap the answer with the same storage. Reading from an empty handle gives empty
 * results, while edits pass through `Writable` and `Accepted`, which throw. `XmlReader` moves one
 * such handle through the tree in document order.
 */
#include "base/xml.h"

#include <algorithm>
#include <memory>
#include <new>
#include <pugixml.hpp>
#include <vector>

#include "base/files.h"
#include "base/format.h"
#include "base/guards.h"

namespace zqd {

struct XmlStorage {
    int LineAt(std::ptrdiff_t offset) const {
        if (offset < 0) return 0;
        return static_cast<int>(std::ranges::lower_bound(line_ends, offset) - line_ends.begin()) + 1;
    }
    std::string LocationOf(int line) const {
        return source.empty() ? Format("line {0}", line) : Format("{0}:{1}", source, line);
    }

    pugi::xml_document document;
    std::string source;
    // Offsets of the newlines in ascending order, as the binary search in `LineAt` requires.
    std::vector<std::ptrdiff_t> line_ends;
};

namespace {

// A null pointer makes pugixml's empty node, whose getters return empty strings and further empty
// nodes. The reading methods lean on this instead of testing for null.
pugi::xml_node Unwrap(void* node) {
    return pugi::xml_node(static_cast<pugi::xml_node_struct*>(node));
}

pugi::xml_node Writable(void* node) {
    if (!node) ThrowEmptyHandle(typeid(XmlNode));
    return Unwrap(node);
}

// pugixml refuses an edit by returning an empty node or attribute, or false. This turns each of
// those into an exception, for example when a child is appended to a text node.
template <class Made>
Made Accepted(Made made) {
    if (!made) throw Error("This XML node cannot take such content");
    return made;
}

bool IsTextNode(pugi::xml_node node) {
    return node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata;
}

// Stops at the first difference, where a comparison of views would measure the name first.
bool IsNamed(const char* actual, std::string_view wanted) {
    for (char c : wanted) {
        // The test for the zero byte comes before the step, so the pointer cannot run past the end
        // when `wanted` is longer than the name.
        if (*actual == '\0' || *actual++ != c) return false;
    }
    return *actual == '\0';
}

// The first match in document order wins. The result is empty if there is none or the node itself
// is empty.
pugi::xml_attribute AttributeNamed(pugi::xml_node node, std::string_view name) {
    pugi::xml_attribute attribute = node.first_attribute();
    while (attribute && !IsNamed(attribute.name(), name)) attribute = attribute.next_attribute();
    return attribute;
}

// Sorting puts the nodes in document order, which pugixml does not promise by itself and
// `SelectSingleNode` needs to pick the first. A path that yields a number instead of nodes, such
// as `count(a)`, ends in the same error as one with bad syntax.
pugi::xpath_node_set Select(pugi::xml_node node, std::string_view path) {
    try {
        pugi::xpath_node_set found = node.select_nodes(std::string(path).c_str());
        found.sort();
        return found;
    } catch (const pugi::xpath_exception& failure) {
        throw Error(Format("The XML path \"{0}\" is malformed: {1}", path, failure));
    }
}

struct TextCollector : pugi::xml_tree_walker {
    bool for_each(pugi::xml_node& node) override {
        if (IsTextNode(node)) text += node.value();
        // Returning false would end the walk at this node.
        return true;
    }
    std::string text;
};

struct TextWriter : pugi::xml_writer {
    // pugixml delivers its output in pieces, so each call appends.
    void write(const void* data, size_t size) override { text.append(static_cast<const char*>(data), size); }
    std::string text;
};

}  // namespace

bool XmlNode::IsElement() const {
    return Unwrap(node_).type() == pugi::node_element;
}

bool XmlNode::IsText() const {
    return IsTextNode(Unwrap(node_));
}

std::string_view XmlNode::Name() const {
    return Unwrap(node_).name();
}

std::string XmlNode::InnerText() const {
    // `traverse` visits what lies below the node but not the node itself, so a text node must give
    // its own value here.
    if (!node_ || IsText()) return Unwrap(node_).value();
    TextCollector collector;
    Unwrap(node_).traverse(collector);
    return collector.text;
}

std::string XmlNode::OuterXml() const {
    TextWriter writer;
    Unwrap(node_).print(writer, "", pugi::format_raw);
    return writer.text;
}

int XmlNode::Line() const {
    // A default-made handle has no storage either, so the node is tested before `storage_` is
    // touched.
    return node_ ? storage_->LineAt(Unwrap(node_).offset_debug()) : 0;
}

std::string XmlNode::Location() const {
    return node_ ? storage_->LocationOf(Line()) : "";
}

// Keeps a missing attribute apart from an empty one: `a=""` gives an empty view, no `a` gives
// nothing. `Attribute` therefore uses its fallback just for the missing case.
std::optional<std::string_view> XmlNode::FindAttribute(std::string_view name) const {
    const pugi::xml_attribute attribute = AttributeNamed(Unwrap(node_), name);
    if (!attribute) return std::nullopt;
    return attribute.value();
}

std::string XmlNode::Attribute(std::string_view name, std::string_view fallback) const {
    return std::string(FindAttribute(name).value_or(fallback));
}

int XmlNode::AttributeCount() const {
    const auto attributes = Unwrap(node_).attributes();
    return static_cast<int>(std::distance(attributes.begin(), attributes.end()));
}

List<XmlAttribute> XmlNode::Attributes() const {
    List<XmlAttribute> attributes;
    ListAttributes(attributes);
    return attributes;
}

void XmlNode::ListAttributes(List<XmlAttribute>& attributes) const {
    attributes.Clear();
    for (auto attribute = Unwrap(node_).first_attribute(); attribute; attribute = attribute.next_attribute()) {
        // The reference is finished with before the next `Add`, which may move the entries.
        XmlAttribute& entry = attributes.Add({});
        entry.name = attribute.name();
        entry.value = attribute.value();
    }
}

size_t XmlNode::RawAttributes(std::span<XmlRawAttribute> attributes) const {
    size_t count = 0;
    for (auto attribute = Unwrap(node_).first_attribute(); attribute; attribute = attribute.next_attribute()) {
        if (count < attributes.size()) attributes[count] = {attribute.name(), attribute.value()};
        // Counts on after the span is full: with room for two and three attributes present, two
        // are filled and 3 is returned, so the caller can tell that some were left out.
        ++count;
    }
    return count;
}

// The parent of the root element is the document node, and the parent of that is an empty handle.
XmlNode XmlNode::Parent() const {
    return {storage_, Unwrap(node_).parent().internal_object()};
}

XmlNode XmlNode::Child(std::string_view name) const {
    for (pugi::xml_node child : Unwrap(node_).children()) {
        // Text nodes have an empty name and would otherwise match an empty `name`.
        if (!IsTextNode(child) && IsNamed(child.name(), name)) return {storage_, child.internal_object()};
    }
    return {};
}

List<XmlNode> XmlNode::Children() const {
    List<XmlNode> children;
    for (pugi::xml_node child : Unwrap(node_).children()) {
        // Leaving out text is enough to get elements, because `Parse` uses pugixml's default
        // options, which build no nodes for comments, declarations or processing instructions.
        // Other options would need a stricter test here and in `Child`.
        if (!IsTextNode(child)) children.Add({storage_, child.internal_object()});
    }
    return children;
}

List<XmlNode> XmlNode::Children(std::string_view name) const {
    return Children().FindAll([name](const XmlNode& child) { return child.Name() == name; });
}

XmlNode XmlNode::FirstChild() const {
    return {storage_, Unwrap(node_).first_child().internal_object()};
}

XmlNode XmlNode::NextSibling() const {
    return {storage_, Unwrap(node_).next_sibling().internal_object()};
}

XmlNode XmlNode::SelectSingleNode(std::string_view path) const {
    return SelectNodes(path).AtOr(0);
}

List<XmlNode> XmlNode::SelectNodes(std::string_view path) const {
    List<XmlNode> nodes;
    // An empty handle returns before the path is compiled, so even a malformed path does not throw
    // here.
    if (!node_) return nodes;
    for (const pugi::xpath_node& found : Select(Unwrap(node_), path)) {
        // XPath can also select attributes, for which `node()` is empty. A path such as `@id` thus
        // gives an empty list.
        if (found.node()) nodes.Add({storage_, found.node().internal_object()});
    }
    return nodes;
}

XmlNode XmlNode::AppendChild(std::string_view name) const {
    return {storage_, Accepted(Writable(node_).append_child(std::string(name).c_str())).internal_object()};
}

void XmlNode::SetAttribute(std::string_view name, std::string_view value) const {
    // An existing attribute keeps its place and gets the new value; a missing one is added at the
    // end. Nothing is found on an empty handle, so that case reaches `Writable` and throws.
    pugi::xml_attribute attribute = AttributeNamed(Unwrap(node_), name);
    if (!attribute) attribute = Accepted(Writable(node_).append_attribute(std::string(name).c_str()));
    attribute.set_value(std::string(value).c_str());
}

// Changes the first text child and leaves the other children alone: setting `z` on `<a>x<b/>y</a>`
// gives `<a>z<b/>y</a>`. Without a text child, one is appended.
void XmlNode::SetInnerText(std::string_view text) const {
    Accepted(Writable(node_).text().set(std::string(text).c_str()));
}

XmlDocument::XmlDocument() : XmlNode(std::make_shared<XmlStorage>(), nullptr) {
    // The document node exists only once the storage has been made, so the base starts with null
    // and the pointer follows here.
    node_ = storage_->document.internal_object();
}

XmlDocument XmlDocument::Parse(std::string_view text, std::string_view source) {
    XmlDocument parsed;
    XmlStorage& storage = *parsed.storage_;
    storage.source = source;

    // The parser works in a copy of the text. The line ends are found piece by piece as it is made, while
    // each piece is still in the cache, instead of in a pass of their own over a text larger than the cache.
    constexpr size_t kPiece = 16 * 1024;
    // The document will free this buffer with pugixml's own deallocation function, so it must come
    // from the matching allocation function. Until `release`, the pointer frees it if something
    // throws.
    std::unique_ptr<char, pugi::deallocation_function> copy(
        text.empty() ? nullptr : static_cast<char*>(pugi::get_memory_allocation_function()(text.size())),
        pugi::get_memory_deallocation_function());
    if (!copy && !text.empty()) throw std::bad_alloc();
    for (size_t start = 0; start < text.size(); start += kPiece) {
        const std::string_view piece = text.substr(start, kPiece);
        std::ranges::copy(piece, copy.get() + start);
        for (size_t at = piece.find('\n'); at != std::string_view::npos; at = piece.find('\n', at + 1)) {
            // `at` counts within the piece, so the start of the piece is added: a newline at 5 in
            // the second piece is stored as 16384 + 5 = 16389.
            storage.line_ends.push_back(static_cast<std::ptrdiff_t>(start + at));
        }
    }
    // The document frees the copy.
    const pugi::xml_parse_result result = copy ? storage.document.load_buffer_inplace_own(copy.release(), text.size())
                                               : storage.document.load_buffer(text.data(), 0);
    if (!result) {
        throw Error(
            Format("{0}: malformed XML: {1}", storage.LocationOf(storage.LineAt(result.offset)), result.description()));
    }
    parsed.node_ = storage.document.internal_object();
    // pugixml accepts several elements at the top level, so `<a/><b/>` has to be rejected here,
    // with the line of `b`.
    if (const XmlNode second = parsed.Root().NextSibling()) {
        throw Error(second.Location() + ": malformed XML: a second root element");
    }
    return parsed;
}

// The path doubles as the source name, so parse errors and `Location` name the file.
XmlDocument XmlDocument::Load(const std::string& path) {
    return Parse(AsText(ReadFile(path)), path);
}

XmlNode XmlDocument::Root() const {
    return Children().AtOr(0);
}

std::string XmlDocument::ToString(XmlSaveOptions options) const {
    TextWriter writer;
    // The mark and the declaration are written by hand because printing a node, unlike saving a
    // pugixml document, adds neither. The mark has to be the very first bytes.
    if (options.byte_order_mark) writer.text += "\xEF\xBB\xBF";
    if (options.declaration) {
        writer.text += R"(<?xml version="1.0" encoding="utf-8"?>)";
        if (options.indent) writer.text += '\n';
    }
    Unwrap(node_).print(writer, "  ", options.indent ? pugi::format_indent : pugi::format_raw);
    return writer.text;
}

void XmlDocument::Save(const std::string& path, XmlSaveOptions options) const {
    WriteFileAtomically(path, ToString(options));
}

// Starts on the document node at depth -1. For `<a><b/>x</a>` the steps are `a` at depth 0, `b`
// and `x` at depth 1, the end of `a` at depth 0, and then false.
bool XmlReader::Read() {
    const pugi::xml_node node = Unwrap(current_.node_);
    if (!node) return false;
    // On an end tag the children have already been visited; entering them again would loop
    // forever.
    if (type_ != XmlNodeType::EndElement && node.first_child()) {
        ++depth_;
        return MoveTo(node.first_child().internal_object());
    }
    if (node.next_sibling()) return MoveTo(node.next_sibling().internal_object());
    // Climbing from the root's level would reach the document node, so the walk ends here instead.
    if (depth_ <= 0) return MoveTo(nullptr);

    --depth_;
    current_.node_ = node.parent().internal_object();
    type_ = XmlNodeType::EndElement;
    return true;
}

bool XmlReader::MoveTo(void* node) {
    current_.node_ = node;
    type_ = !node ? XmlNodeType::None : current_.IsText() ? XmlNodeType::Text : XmlNodeType::Element;
    return node != nullptr;
}

// Looks below the current node as well as after it, and never tests the node it starts on. If
// nothing matches, the reader is left at the end of the document.
bool XmlReader::ReadToFollowing(std::string_view name) {
    while (Read()) {
        if (IsStartElement(name)) return true;
    }
    return false;
}

bool XmlReader::IsStartElement(std::string_view name) const {
    return type_ == XmlNodeType::Element && Name() == name;
}

// `<a></a>` counts as empty just like `<a/>`, and so does a parsed element with nothing but white
// space, for which pugixml makes no text node by default.
bool XmlReader::IsEmptyElement() const {
    return type_ == XmlNodeType::Element && !Unwrap(current_.node_).first_child();
}

std::string_view XmlReader::Text() const {
    return Unwrap(current_.node_).value();
}

std::optional<std::string_view> XmlReader::GetAttribute(std::string_view name) const {
    // On an end tag the handle points at the element itself, so without this test its attributes
    // would show up a second time.
    return type_ == XmlNodeType::Element ? current_.FindAttribute(name) : std::nullopt;
}

int XmlReader::AttributeCount() const {
    return type_ == XmlNodeType::Element ? current_.AttributeCount() : 0;
}

}  // namespace zqd
