#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "base/list.h"

namespace zqd {

struct XmlStorage;

// Points into its document: valid while that lives and the attribute is not changed.
struct XmlAttribute {
    std::string_view name;
    std::string_view value;
};

// The same as the parser keeps it, each text ended by a zero byte, for readers that need not measure
// every one.
struct XmlRawAttribute {
    const char* name;
    const char* value;
};

// A handle to a node of an `XmlDocument`, which it keeps alive. An empty handle tests false and
// reads as a node without name, attributes or children; changing it throws. The views that it gives
// out point into the document.
class XmlNode {
public:
    XmlNode() = default;

    explicit operator bool() const { return node_ != nullptr; }
    bool operator==(const XmlNode& other) const { return node_ == other.node_; }

    bool IsElement() const;
    bool IsText() const;
    std::string_view Name() const;
    // The text of this node and all below it, joined.
    std::string InnerText() const;
    std::string OuterXml() const;

    // Where the node was read, for messages: the line from 1 (0 if unknown), and "source:line".
    int Line() const;
    std::string Location() const;

    std::optional<std::string_view> FindAttribute(std::string_view name) const;
    std::string Attribute(std::string_view name, std::string_view fallback = {}) const;
    bool HasAttribute(std::string_view name) const { return FindAttribute(name).has_value(); }
    int AttributeCount() const;
    List<XmlAttribute> Attributes() const;
    // The same into a list that is used again and again.
    void ListAttributes(List<XmlAttribute>& attributes) const;
    // Fills as many as `attributes` holds, in order, and answers how many there are.
    size_t RawAttributes(std::span<XmlRawAttribute> attributes) const;

    XmlNode Parent() const;
    // The first child element of that name.
    XmlNode Child(std::string_view name) const;
    // The child elements: all, or those of one name.
    List<XmlNode> Children() const;
    List<XmlNode> Children(std::string_view name) const;
    // These two also visit text. Comments and white space between elements are not nodes.
    XmlNode FirstChild() const;
    XmlNode NextSibling() const;

    // By XPath, relative to this node. A malformed path throws.
    XmlNode SelectSingleNode(std::string_view path) const;
    List<XmlNode> SelectNodes(std::string_view path) const;

    XmlNode AppendChild(std::string_view name) const;
    void SetAttribute(std::string_view name, std::string_view value) const;
    // Replaces the element's own text, or gives it one.
    void SetInnerText(std::string_view text) const;

protected:
    XmlNode(std::shared_ptr<XmlStorage> storage, void* node) : storage_(std::move(storage)), node_(node) {}

    std::shared_ptr<XmlStorage> storage_;
    void* node_ = nullptr;

private:
    friend class XmlReader;
};

struct XmlSaveOptions {
    bool declaration = true;
    bool indent = true;
    bool byte_order_mark = false;
};

// An XML tree, and the node above its root element. Copies share the tree.
class XmlDocument : public XmlNode {
public:
    XmlDocument();

    // These throw for malformed XML, naming `source` and the line. A byte-order mark is honoured.
    static XmlDocument Parse(std::string_view text, std::string_view source = {});
    static XmlDocument Load(const std::string& path);

    XmlNode Root() const;

    std::string ToString(XmlSaveOptions options = {}) const;
    void Save(const std::string& path, XmlSaveOptions options = {}) const;
};

enum class XmlNodeType : uint8_t { None, Element, Text, EndElement };

// Walks a document forwards, one start tag, text or end tag at a time. An element without content
// is one step, with no end tag.
class XmlReader {
public:
    // Stands before the root element.
    explicit XmlReader(const XmlDocument& document) : current_(document) {}

    // False at the end of the document.
    bool Read();
    // Reads on to the next element of that name.
    bool ReadToFollowing(std::string_view name);
    bool AtEnd() const { return !current_; }

    XmlNodeType NodeType() const { return type_; }
    bool IsStartElement(std::string_view name) const;
    bool IsEmptyElement() const;
    // 0 for the root element.
    int Depth() const { return depth_; }
    std::string_view Name() const { return current_.Name(); }
    // The text, when the reader stands on one.
    std::string_view Text() const;
    std::optional<std::string_view> GetAttribute(std::string_view name) const;
    int AttributeCount() const;
    const XmlNode& Node() const { return current_; }

private:
    bool MoveTo(void* node);

    XmlNode current_;
    XmlNodeType type_ = XmlNodeType::None;
    int depth_ = -1;
};

}  // namespace zqd
