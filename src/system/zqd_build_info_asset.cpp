/*
 * Reads the build settings from an XML text resource into a record and lets callers edit its lists
 * in memory. Load parses a new record each time, while Instance loads once and then shares that
 * one, editable record. The setters go through SetEntry, which keeps one entry for each
 * identifying value, whereas reading from the document appends entries as they stand.
 */
#include "system/zqd_build_info_asset.h"

#include "base/resources.h"
#include "qjlib/qjx_xml.h"

namespace zqd {
namespace {

// The field's present value is passed as the fallback, so an attribute that is absent leaves the
// member's initial value in place.
template <class T>
void Read(const XmlNode& node, std::string_view name, T& field) {
    field = QJX_XML::ParseAttribute(node, name, field);
}

template <class Entry>
void RemoveEntries(List<Entry>& list, std::string Entry::*identity, const std::string& value) {
    list.RemoveAll([&](const Entry& entry) { return entry.*identity == value; });
}

// The new entry goes to the end, not to the place of the old one: setting B in A, B, C gives A, C,
// B. Taking it by value keeps the identity readable while matching entries are being removed, even
// if the caller passed an element of this very list.
template <class Entry>
void SetEntry(List<Entry>& list, std::string Entry::*identity, Entry entry) {
    RemoveEntries(list, identity, entry.*identity);
    list.Add(std::move(entry));
}

}  // namespace

Shared<ZQDBuildInfoAsset> ZQDBuildInfoAsset::Load() {
    const std::optional<XmlDocument> document =
        QJX_XML::SafeLoad(Resources::LoadText("ZQDBuildInfoAsset").value_or(""));
    // Null tells a caller that there was no usable document, which a record full of defaults could
    // not.
    if (!document) return nullptr;
    const auto record = MakeShared<ZQDBuildInfoAsset>();
    record->ReadFields(document->Root());
    record->ReadLists(document->Root());
    return record;
}

// Falls back to a default record when loading fails, so callers need no null check. The outcome is
// kept for the rest of the run; a failed load is not tried again.
ZQDBuildInfoAsset& ZQDBuildInfoAsset::Instance() {
    static ZQDBuildInfoAsset record = [] {
        const Shared<ZQDBuildInfoAsset> loaded = Load();
        return loaded ? *loaded : ZQDBuildInfoAsset();
    }();
    return record;
}

void ZQDBuildInfoAsset::ReadFields(const XmlNode& root) {
    Read(root, "DO_NOT_MODIFY", DO_NOT_MODIFY);
    Read(root, "m_BuildNumber", m_BuildNumber);
    Read(root, "m_XBuildNumber", m_XBuildNumber);
    Read(root, "m_XRevision", m_XRevision);
    Read(root, "m_BuildVersion", m_BuildVersion);
    Read(root, "m_BundleIdentifier", m_BundleIdentifier);
    Read(root, "m_AOSLastBuildVersionCode", m_AOSLastBuildVersionCode);
    Read(root, "m_IOSlprojPath", m_IOSlprojPath);
    Read(root, "m_IOSMarketIconPath", m_IOSMarketIconPath);
    Read(root, "m_IPhoneXLaunchIconPath", m_IPhoneXLaunchIconPath);
    Read(root, "UseOptimize", UseOptimize);
}

// Appends without clearing first, so it expects the empty lists of a new record; a second run
// would double every entry.
void ZQDBuildInfoAsset::ReadLists(const XmlNode& root) {
    for (const XmlNode& node : root.Children("IOSBuildProperty")) {
        m_IOSBuildPropertyList.Add({node.Attribute("Key"), node.Attribute("Value"), node.Attribute("Value2")});
    }
    for (const XmlNode& node : root.Children("IOSUrlSchemes")) {
        m_IOSUrlSchemeList.Add(
            {node.Attribute("URL_Name"), node.Attribute("URL_Scheme"), QJX_XML::ParseAttribute(node, "URL_Order", 0)});
    }
    for (const XmlNode& node : root.Children("IOSTBDLibs")) {
        m_IOSTBDLibList.Add({node.Attribute("TBD_Name"), QJX_XML::ParseAttribute(node, "RemoveDylib", false)});
    }
    for (const XmlNode& node : root.Children("PlaybackEngeinOverwrite")) {
        m_PlaybackEngeinOverwriteList.Add(
            {node.Attribute("BuildTargetString"), node.Attribute("SourcePath"), node.Attribute("TargetPath")});
    }
    for (const XmlNode& node : root.Children("IOSPlist")) {
        m_IOSPlist.Add({node.Attribute("Key"), QJX_XML::ParseAttribute(node, "ValueType", eIOSPlistType::None),
                        QJX_XML::ParseAttribute(node, "ForcedNew", false), node.Attribute("Value")});
    }
    for (const XmlNode& node : root.Children("IOSRemoveFiles")) m_IOSRemoveFiles.Add({node.Attribute("FilePath")});
    for (const XmlNode& node : root.Children("IOSPlistRemoveKey")) m_IOSPlistRemoveKey.Add(node.Attribute("Key"));
}

void ZQDBuildInfoAsset::IOS_AddLib(IOSTBDLibs entry) {
    SetEntry(m_IOSTBDLibList, &IOSTBDLibs::TBD_Name, std::move(entry));
}

void ZQDBuildInfoAsset::IOS_SetBuildProperty(IOSBuildProperty entry) {
    SetEntry(m_IOSBuildPropertyList, &IOSBuildProperty::Key, std::move(entry));
}

void ZQDBuildInfoAsset::IOS_AddUrlScheme(IOSUrlSchemes entry) {
    SetEntry(m_IOSUrlSchemeList, &IOSUrlSchemes::URL_Name, std::move(entry));
}

// The source path alone identifies an entry, so a second target for the same source replaces the
// first, even for another build target.
void ZQDBuildInfoAsset::IOS_SetPlaybackEngeinOverwrite(PlaybackEngeinOverwrite entry) {
    SetEntry(m_PlaybackEngeinOverwriteList, &PlaybackEngeinOverwrite::SourcePath, std::move(entry));
}

void ZQDBuildInfoAsset::IOS_ZQDSetPlist(IOSPlist entry) {
    SetEntry(m_IOSPlist, &IOSPlist::Key, std::move(entry));
}

void ZQDBuildInfoAsset::IOS_SetRemoveFiles(IOSRemoveFiles entry) {
    SetEntry(m_IOSRemoveFiles, &IOSRemoveFiles::FilePath, std::move(entry));
}

// A path that is not in the list changes nothing.
void ZQDBuildInfoAsset::IOS_UnsetRemoveFiles(const std::string& path) {
    RemoveEntries(m_IOSRemoveFiles, &IOSRemoveFiles::FilePath, path);
}

// Gives back a copy, so changing it does not touch the record; use IOS_SetBuildProperty for that.
// If the document held a key twice, the first entry is found.
std::optional<ZQDBuildInfoAsset::IOSBuildProperty> ZQDBuildInfoAsset::IOS_FindBuildProperty(
    const std::string& key) const {
    for (const IOSBuildProperty& entry : m_IOSBuildPropertyList) {
        if (entry.Key == key) return entry;
    }
    return std::nullopt;
}

// Empties the three path strings along with the lists; the build numbers, version, bundle
// identifier and flags keep their values.
void ZQDBuildInfoAsset::ClearLists() {
    m_IOSBuildPropertyList.Clear();
    m_IOSUrlSchemeList.Clear();
    m_IOSTBDLibList.Clear();
    m_PlaybackEngeinOverwriteList.Clear();
    m_IOSPlist.Clear();
    m_IOSRemoveFiles.Clear();
    m_IOSPlistRemoveKey.Clear();
    m_IOSlprojPath.clear();
    m_IOSMarketIconPath.clear();
    m_IPhoneXLaunchIconPath.clear();
}

}  // namespace zqd
