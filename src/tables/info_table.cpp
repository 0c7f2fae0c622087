/*
 * Loads a table from binary data, plain XML text or a full XML document, and feeds its rows one by
 * one to the table's `ParsingRow`. `LoadData` opens the source at its header, checks the data id,
 * and only then replaces the rows. A single `XmlSelector` carries the position through all of
 * this, and which of its members is set decides how `ReadRows` steps. Failures travel as
 * exceptions, on which `ReplaceRows` restores the former table.
 */
#include "tables/info_table.h"

#include <algorithm>
#include <cstring>

#include "base/files.h"
#include "core/log.h"
#include "tables/columns.h"
#include "tables/data_list_manager.h"

namespace zqd::VRL {
namespace {

// Bytes in memory win over the string, which is a location or the XML itself depending on
// `is_url`.
XmlDocument ParseDocument(const TableSource& source) {
    if (source.bytes) return XmlDocument::Parse(AsText(source.bytes.value()));
    if (source.is_url) return XmlDocument::Load(std::string(source.xml_str_or_url));
    return XmlDocument::Parse(source.xml_str_or_url);
}

// A table whose rows hold nothing but attributes, as those of the binary form do, reads a text of the
// plain shape without a tree; any other falls back to the full parser, which reports what is wrong.
void OpenText(const TableSource& source, XmlSelector& selector) {
    Bytes file;
    if (!source.bytes && source.is_url) file = ReadFile(std::string(source.xml_str_or_url));
    const std::string_view text = source.bytes    ? AsText(*source.bytes)
                                  : source.is_url ? AsText(file)
                                                  : source.xml_str_or_url;
    if (std::optional<PlainXmlTable> table = PlainXmlTable::Open(text)) {
        // `text` may point into `file`, which ends with this function, so the table takes the
        // bytes over.
        table->Keep(std::move(file));
        selector.m_PlainTable = MakeShared<PlainXmlTable>(std::move(*table));
        return;
    }
    selector.m_XmlReader = MakeShared<XmlReader>(source.is_url ? XmlDocument::Parse(text, source.xml_str_or_url)
                                                               : XmlDocument::Parse(text));
    selector.m_XmlReader->ReadToFollowing(XmlBinary::HEADER);
}

}  // namespace

// The handlers capture `this` bare, so `owner` must not outlive the table. `InfoManager` passes
// itself as both.
void InfoTable::Register(Trackable& owner, TableFlags flags) {
    mFlags = flags;
    DataListManager::Instance().AddHandler(
        DATA_ID(), Bind(&owner, [this](const TableSource& source) { LoadData(source); }),
        Bind(&owner, [this] { return GetVersion(); }), Bind(&owner, [this] { return IsServerData(); }),
        Bind(&owner, [this] { return UseXmlBinary(); }));
}

void InfoTable::ImmediateLoad(std::string_view xml) {
    if (!xml.empty()) LoadData({.xml_str_or_url = xml});
}

void InfoTable::LoadData(const TableSource& source) {
    XmlSelector selector = OpenHeader(source);
    const auto data_id = Column<std::string>(selector, "data_id");
    // Checked before `ReplaceRows`, so a wrong table never touches the rows in force.
    if (data_id != DATA_ID()) throw Error(Format("Data id({0} != {1}) Not matched!", DATA_ID(), data_id));

    ReplaceRows([&] {
        // Set inside the callback, so that a failed load also rolls back the version and times.
        // The load time comes first because it stands in for a missing `created_time`.
        mLastLoadTime = DateTime::Now();
        mVersion = Column<int>(selector, "version");
        mCreatedTime = Column(selector, "created_time", mLastLoadTime);
        PreLoadData(selector);
        ReadRows(selector);
        PostLoadData(selector);
    });
}

XmlSelector InfoTable::OpenHeader(const TableSource& source) const {
    XmlSelector selector;
    // The binary form needs both a binary source and a table that allows it; otherwise the source
    // is read as text.
    if (source.is_binary && UseXmlBinary()) {
        const std::string& key = source.bin_encrypt_key;
        selector.m_XmlBinary =
            MakeShared<XmlBinary>(XmlBinary::OneRowAtATime{}, source.bytes, source.filepath, !key.empty(), key);
        selector.m_XmlBinaryCurrNode = &selector.m_XmlBinary->Header();
    } else if (UseXmlBinary() && UseXMLReader()) {
        OpenText(source, selector);
    } else if (UseXMLReader()) {
        selector.m_XmlReader = MakeShared<XmlReader>(ParseDocument(source));
        selector.m_XmlReader->ReadToFollowing(XmlBinary::HEADER);
    } else {
        selector.m_XmlNode = ParseDocument(source).Child(XmlBinary::HEADER);
    }
    return selector;
}

void InfoTable::ReadRows(XmlSelector& selector) {
    if (selector.m_XmlBinary) {
        ReserveRows(selector.m_XmlBinary->RowCount());
        while (selector.NextBinaryRow()) ParsingRow(selector);
    } else if (selector.m_PlainTable) {
        ReserveRows(selector.m_PlainTable->RowCount());
        while (selector.m_PlainTable->NextRow()) ParsingRow(selector);
    } else if (selector.m_XmlReader) {
        while (selector.m_XmlReader->ReadToFollowing(XmlBinary::ROW)) ParsingRow(selector);
    } else {
        // The list is taken first, because the loop points `m_XmlNode` at each row in turn and so
        // loses the header.
        const List<XmlNode> rows = selector.m_XmlNode.Children();
        for (const XmlNode& row : rows) {
            selector.m_XmlNode = row;
            ParsingRow(selector);
        }
    }
}

// Skips one character after each piece, where the separator already stands. For "TBL_Card", "Name"
// and "Aldric" the pieces start at 0, 9 and 14 in a key of 20 characters.
void InfoTable::PutTextKey(char* key, std::string_view data_id, std::string_view kind, std::string_view id) {
    // Short pieces, for which a call of the library's copy is quicker than a copy made here byte by byte.
    for (const std::string_view piece : {data_id, kind, id}) {
        // An empty view may hold a null pointer, which memcpy must not get even for a size of 0.
        if (!piece.empty()) std::memcpy(key, piece.data(), piece.size());
        key += piece.size() + 1;
    }
}

// Thrown while rows are being read, this ends the whole load, not just the one row.
void InfoTable::ThrowDuplicateKey(int int_key, const std::string& str_key) {
    const std::string message = Format("InfoManager AddInfo Exception : {0}-{1}", int_key, str_key);
    Log::WriteError(message);
    throw Error(message);
}

}  // namespace zqd::VRL
