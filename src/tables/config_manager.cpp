/*
 * Loads each registered table in two layers: the resource built into the application, then at most
 * one local file over it. The version of the built-in layer is remembered, and a local file is
 * applied only when its own is higher; otherwise the file is deleted. A reload first removes
 * server data folders of other versions, then handles one table per step of a coroutine. A local
 * file that fails with an error is logged and deleted, and the reload goes on.
 */
#include "tables/config_manager.h"

#include "base/checked.h"
#include "base/files.h"
#include "base/resources.h"
#include "core/debug.h"
#include "core/xml_util.h"
#include "qjlib/qjx_xml.h"
#include "tables/data_list_manager.h"
#include "tables/table_settings.h"

namespace zqd {

using VRL::DataListManager;
using VRL::XMLUtil;

// The two flags decide which reader opens the file and whether it gets a key.
struct ConfigManager::LocalFile {
    std::string path;
    bool is_binary = false;
    bool is_encrypted = false;
};

namespace {

// A file that cannot be deleted is tried again at the next reload, and must not stop this one.
void Discard(bool (*remove)(const std::string&), const std::string& path) {
    try {
        remove(path);
    } catch (const FileError& failure) {
        Debug::LogWarning(failure);
    }
}

}  // namespace

void ConfigManager::Reload() {
    // Drives the coroutine to its end within this call, without waiting for frames between tables.
    const Routine routine = ReloadAsync(0, 0, nullptr);
    while (routine.Step()) {
    }
}

// The parameters are taken by value because the coroutine outlives the call that starts it; a
// reference could dangle after the first suspension.
Routine ConfigManager::ReloadAsync(int begin, int end, Delegate<void(int)> progress_callback) {
    _DeleteOldData();
    // The list is a copy, so it stays the same while the loop is suspended between frames.
    const List<std::string> data_ids = DataListManager::Instance().GetDataList();
    for (int i = 0; i < data_ids.Count(); ++i) {
        _LoadData(data_ids[i]);
        const float done = static_cast<float>(i + 1) / static_cast<float>(data_ids.Count());
        // Progress is spread evenly over the range by count of tables: from 20 to 60 with 4
        // tables, the calls report 30, 40, 50 and 60.
        progress_callback(begin + ToInt(done * static_cast<float>(end - begin)));
        co_await NextFrame();
    }
}

bool ConfigManager::LoadConfig(const std::string& data_id, std::optional<ByteSpan> bytes, const std::string& filepath,
                               bool is_binary, const std::string& encrypt_key) {
    return DataListManager::Instance().Load(
        data_id, {.bytes = bytes, .filepath = filepath, .is_binary = is_binary, .bin_encrypt_key = encrypt_key});
}

bool ConfigManager::LoadConfig(const std::string& data_id, std::string_view xml_str) {
    return DataListManager::Instance().Load(data_id, {.xml_str_or_url = xml_str});
}

// Tells whether the file should be loaded, and deletes it when it is outdated, so a false answer
// can mean that the file is gone.
bool ConfigManager::CheckFileVersion(const std::string& data_id, std::string_view xml_str, const std::string& filepath,
                                     bool is_binary, bool is_bin_encrypt) {
    int file_version = 0;
    if (is_binary) {
        const VRL::XmlBinary file(std::nullopt, filepath, true, is_bin_encrypt, TableSettings::Current().data_key);
        file_version = XMLUtil::ParseAttribute(file.Header(), "version", 0);
    } else {
        const XmlNode root = XmlDocument::Parse(xml_str, filepath).Child(VRL::XmlBinary::HEADER);
        // A document without the header element is refused but stays on disk.
        if (!root) return false;
        file_version = XMLUtil::ParseAttribute(root, "version", 0);
    }

    const int* built_in_version = mBuiltInVersions.Find(data_id);
    // With built-in version 5, a file of version 6 is loaded, while one of version 5 or 4 is
    // deleted. If no built-in version is known, every file passes. A file without a version counts
    // as 0.
    if (!built_in_version || *built_in_version < file_version) return true;
    Discard(&RemoveFile, filepath);
    return false;
}

std::string ConfigManager::FileStem(const std::string& data_id) {
    return data_id + TableSettings::Current().region_suffix;
}

std::optional<std::string> ConfigManager::ServerFilePath(const std::string& data_id) {
    const TableSettings& settings = TableSettings::Current();
    // Both settings are parts of the path, so without either there is no server file.
    if (settings.server_data_folder.empty() || settings.version_string.empty()) return {};
    return Format("{0}/{1}/{2}/{3}.xml", settings.server_data_folder, settings.version_string, FILE_PATH,
                  FileStem(data_id));
}

std::optional<ConfigManager::LocalFile> ConfigManager::ChooseLocalFile(const std::string& data_id) {
    // The order of adding is the order of preference: the server's file, then encrypted binary,
    // plain binary, encrypted XML and plain XML. The first that exists is taken, and its version
    // is not looked at here. If it is deleted later in the load, the next one gets its turn at the
    // next reload.
    List<LocalFile> by_rank;
    if (const auto path = ServerFilePath(data_id)) by_rank.Add({.path = path.value(), .is_encrypted = true});
    if (const std::string& folder = TableSettings::Current().data_folder; !folder.empty()) {
        const std::string base = JoinPath(JoinPath(folder, FILE_PATH), FileStem(data_id));
        by_rank.Add({.path = base + XMLUtil::EXT_BINARY_ENCRYPT, .is_binary = true, .is_encrypted = true});
        by_rank.Add({.path = base + XMLUtil::EXT_BINARY, .is_binary = true});
        by_rank.Add({.path = base + XMLUtil::EXT_XML_ENCRYPT, .is_encrypted = true});
        by_rank.Add({.path = base + ".xml"});
    }
    for (const LocalFile& file : by_rank) {
        if (FileExists(file.path)) return file;
    }
    return {};
}

void ConfigManager::_DeleteOldData() {
    const TableSettings& settings = TableSettings::Current();
    // The check on the version matters most: with an empty one, no folder name would match and the
    // loop would remove them all.
    if (settings.server_data_folder.empty() || settings.version_string.empty()) return;
    for (const std::string& folder : ListFolders(settings.server_data_folder)) {
        if (FileNameOf(folder) != settings.version_string) Discard(&RemoveFolder, folder);
    }
}

void ConfigManager::_LoadData(const std::string& data_id) {
    // The built-in table has to come first, since its version is what the local file is measured
    // against.
    LoadBuiltIn(data_id);
    const std::optional<LocalFile> file = ChooseLocalFile(data_id);
    if (!file) return;

    Debug::LogWarningFormat("- Load:File{0}:encrypted:{1}", file.value().path, file.value().is_encrypted);
    try {
        LoadLocalFile(data_id, file.value());
    } catch (const Error& failure) {
        Debug::LogWarning(failure);
        // Deleting the file keeps the next reload from failing on it again.
        Discard(&RemoveFile, file.value().path);
    }
}

void ConfigManager::LoadBuiltIn(const std::string& data_id) {
    const DataListManager& tables = DataListManager::Instance();
    const std::string name = JoinPath(RESOURCE_PATH, FileStem(data_id));
    // Binary resources are asked for with their extension, the others by bare name.
    const std::optional<Bytes> resource = Resources::Load(tables.UseXmlBinary(data_id) ? name + ".xml.bin" : name);
    if (!resource) {
        // Forgets the version noted by an earlier load, so local files are not compared with a
        // resource that was not found.
        mBuiltInVersions.Remove(data_id);
        return Debug::LogWarning("-- Config Resource Not found!");
    }
    LoadConfig(data_id, resource.value(), {}, true, {});
    // The version is read back between the built-in load and the local file; any later, it could
    // be that of the file.
    mBuiltInVersions.Set(data_id, tables.GetVersion(data_id));
}

void ConfigManager::LoadLocalFile(const std::string& data_id, const LocalFile& file) {
    // A plain file gets an empty key.
    const std::string key = file.is_encrypted ? TableSettings::Current().data_key : std::string();
    if (file.is_binary) {
        if (CheckFileVersion(data_id, {}, file.path, true, file.is_encrypted)) {
            LoadConfig(data_id, std::nullopt, file.path, true, key);
        }
        return;
    }
    const std::string text =
        file.is_encrypted ? QJX_XML::LoadXmlFromEncryptFile(file.path, key) : QJX_XML::LoadXmlFromFile(file.path);
    // The text is already decrypted, so the check takes it with both flags off and needs the path
    // only for messages and deletion. An empty text leaves the built-in table as it is.
    if (!text.empty() && CheckFileVersion(data_id, text, file.path, false, false)) LoadConfig(data_id, text);
}

}  // namespace zqd
