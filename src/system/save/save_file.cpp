/*
 * Gives the save classes one way to name, read and write their XML files. PathOf and RegionSuffix
 * build the path, Put turns a value into attribute text, and Read and Write handle the whole
 * document. An Error while reading or writing ends in the log, so the caller carries on with an
 * empty node or an unsaved change.
 */
#include "system/save/save_file.h"

#include "base/files.h"
#include "base/log.h"
#include "qjlib/qjx_file.h"
#include "qjlib/qjx_path.h"
#include "qjlib/qjx_xml.h"
#include "system/global_data.h"

namespace zqd {

std::string SaveFile::PathOf(std::string_view name) {
    return QJX_Path::GetDocumentsFilePath(QJX_File::ValidFileNameConvert(name, '_'));
}

std::string SaveFile::RegionSuffix() {
    return GlobalData::IsGlobal(eGlobalType::CN) ? "cn" : "";
}

XmlNode SaveFile::Read(const std::string& path, std::string_view root_name) {
    if (!FileExists(path)) return {};
    try {
        // Read and Write must choose the form by the same condition and with the same key, or a
        // file could not be read back.
        const std::optional<XmlDocument> document = QJX_XML::SafeLoad(
            GlobalData::IsEditor() ? QJX_XML::LoadXmlFromFile(path)
                                   : QJX_XML::LoadXmlFromEncryptFile(path, GlobalData::Instance().GET_EKEY()));
        // SafeLoad can also give no document without throwing, which ends in an empty node and no
        // warning from here.
        return document ? document->Child(root_name) : XmlNode();
    } catch (const Error& failure) {
        LogWarning(failure.what());
        return {};
    }
}

void SaveFile::Write(const std::string& path, const XmlDocument& document) {
    try {
        const bool written = GlobalData::IsEditor()
                                 ? QJX_XML::SaveXmlDocToFile(path, document)
                                 : QJX_XML::SaveXmlDocToEncryptFile(path, document, GlobalData::Instance().GET_EKEY());
        if (!written) LogWarning("Cannot write " + path);
    } catch (const Error& failure) {
        LogWarning(failure.what());
    }
}

void SaveFile::Put(const XmlNode& node, std::string_view name, const FormatArg& value) {
    node.SetAttribute(name, ToText(value));
}

}  // namespace zqd
