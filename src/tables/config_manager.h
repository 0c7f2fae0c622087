#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/bytes.h"
#include "base/delegate.h"
#include "base/ordered_map.h"
#include "base/routine.h"
#include "base/shared.h"
#include "core/singleton.h"
#include "net/packets/fwd.h"

namespace zqd {

// Registers the static tables and loads each from the newest of its sources: the built-in resource, a
// patched file, or a table that the game server has pushed. `TableSettings` says where those lie.
class ConfigManager : public VRL::Singleton<ConfigManager> {
public:
    static constexpr const char* FILE_PATH = "config";
    static constexpr const char* RESOURCE_PATH = "Config";

    // Registers the application properties, which the start-up needs first, and then all the others.
    void FirstInit();
    void Init();

    // Loads every registered table. A broken built-in table throws; a broken or stale file is deleted.
    void Reload();
    // The same, one table a step.
    Routine ReloadAsync(int begin, int end, Delegate<void(int)> progress_callback);

    // These replace a table whatever its version. False for an unknown id; a failed load throws and
    // leaves the table as it was. Without bytes the binary form is read from the file.
    bool LoadConfig(const std::string& data_id, std::optional<ByteSpan> bytes, const std::string& filepath,
                    bool is_binary, const std::string& encrypt_key);
    bool LoadConfig(const std::string& data_id, std::string_view xml_str);

    // Whether a file, whose text is given unless it is binary, is newer than the built-in table. One
    // that is not is deleted.
    bool CheckFileVersion(const std::string& data_id, std::string_view xml_str, const std::string& filepath,
                          bool is_binary, bool is_bin_encrypt);

    // For the login request; no list without server tables. It begins a new push: the chunks of an
    // earlier connection are dropped.
    SharedList<Shared<CS_TBLClientVersionData>> GetTBLVersionList();
    // Takes one chunk of a pushed table. It never throws: a damaged table is a warning and changes nothing.
    void ReloadTBLData(const Shared<CS_TBLClientData>& tbl_data, int total_count, bool is_endoflist);
    // Puts a pushed table in force and stores it for later runs.
    void LoadConfigFromServer(const std::string& data_id, std::string_view xml_str);

private:
    struct LocalFile;

    // The table's name with the region suffix.
    static std::string FileStem(const std::string& data_id);
    // None when pushed tables are not kept.
    static std::optional<std::string> ServerFilePath(const std::string& data_id);
    static std::optional<LocalFile> ChooseLocalFile(const std::string& data_id);
    static void _DeleteOldData();

    void _LoadData(const std::string& data_id);
    void LoadBuiltIn(const std::string& data_id);
    void LoadLocalFile(const std::string& data_id, const LocalFile& file);
    void LoadPushedText(const std::string& data_id, std::string_view base64);

    // Has no entry for a table without a built-in resource.
    OrderedMap<std::string, int> mBuiltInVersions;
    // The Base64 text so far of each table that is being pushed.
    OrderedMap<std::string, std::string> mTemporaryTBLData;
};

}  // namespace zqd
