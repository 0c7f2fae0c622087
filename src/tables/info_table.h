#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "base/date_time.h"
#include "base/ref.h"
#include "tables/table_source.h"

namespace zqd::VRL {

class XmlSelector;

struct TableFlags {
    // The game server learns the table's version at login and may push a newer table.
    bool is_server_data = false;
    // Rows get a forward-only reader; without this they get their element of a document tree.
    bool use_xml_reader = false;
    bool use_xml_bin = false;
};

// The half of `InfoManager` that does not depend on the row class: reading a table in any of its forms.
class InfoTable {
public:
    virtual ~InfoTable() = default;

    virtual std::string DATA_ID() const = 0;
    virtual std::string DebugInfo() const { return {}; }

    // Replaces the table. A load that fails, also for a wrong data id, throws and changes nothing.
    void LoadData(const TableSource& source);
    // The same for an XML text; an empty one is ignored.
    void ImmediateLoad(std::string_view xml);

    int GetVersion() const { return mVersion; }
    DateTime CreatedTime() const { return mCreatedTime; }
    DateTime LastLoadTime() const { return mLastLoadTime; }
    bool IsServerData() const { return mFlags.is_server_data; }
    bool UseXMLReader() const { return mFlags.use_xml_reader; }
    bool UseXmlBinary() const { return mFlags.use_xml_bin; }

protected:
    // Reads one source row, and adds a row or extends one.
    virtual void ParsingRow(const XmlSelector& row) = 0;
    // Before the first row, with the selector on the file's header.
    virtual void PreLoadData(const XmlSelector& header) {}
    virtual void PostLoadData(const XmlSelector& header) {}

    // Enters the table into `DataListManager` for as long as `owner` lives.
    void Register(Trackable& owner, TableFlags flags);
    // Empties the table and runs `read`; when that throws, the manager is put back as it was.
    virtual void ReplaceRows(const std::function<void()>& read) = 0;
    // Makes room for about so many rows before they are read.
    virtual void ReserveRows(int count) {}
    [[noreturn]] static void ThrowDuplicateKey(int int_key, const std::string& str_key);
    // "data id_kind_id", made at its size at once: every row makes a few.
    static std::string JoinTextKey(std::string_view data_id, std::string_view kind, std::string_view id) {
        std::string key;
        JoinTextKey(key, data_id, kind, id);
        return key;
    }
    // The same into a text of any allocator.
    template <class Text>
    static void JoinTextKey(Text& key, std::string_view data_id, std::string_view kind, std::string_view id) {
        key.assign(data_id.size() + kind.size() + id.size() + 2, '_');
        PutTextKey(key.data(), data_id, kind, id);
    }

private:
    // Puts the pieces of a text key at their places in `key`, whose separators are set.
    static void PutTextKey(char* key, std::string_view data_id, std::string_view kind, std::string_view id);
    XmlSelector OpenHeader(const TableSource& source) const;
    void ReadRows(XmlSelector& selector);

    TableFlags mFlags;
    int mVersion = 0;
    DateTime mCreatedTime;
    DateTime mLastLoadTime;
};

}  // namespace zqd::VRL
