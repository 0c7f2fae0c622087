#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>

#include "base/files.h"
#include "base/folders.h"
#include "base/guards.h"
#include "base/log.h"
#include "client/patch/patch_info.h"
#include "client/patch/zqd_patch.h"
#include "engine/http/http_request.h"
#include "qjlib/qjx_path.h"
#include "system/app_settings.h"
#include "system/global_data.h"

// Feeds the patch damaged lists: the stored one and the new one, split at the first NUL byte. The new list is read
// through the client's own address from a folder; what it names outside goes to a proxy that refuses at once, so no
// run leaves the machine. Every entry is then decided and given its address and path, and the file phase sums the
// sizes of what it would fetch.
namespace zqd {
namespace {

struct Setup {
    Setup() {
        SetConsoleLogLevel(LogLevel::Exception);
        setenv("ALL_PROXY", "http://127.0.0.1:9", 1);
        setenv("http_proxy", "http://127.0.0.1:9", 1);
        setenv("https_proxy", "http://127.0.0.1:9", 1);
        folder = std::filesystem::temp_directory_path() / ("zqd-fuzz-patch-" + std::to_string(getpid()));
        std::filesystem::create_directories(folder);
        Folders::SetDocuments(folder + "/documents");
        GlobalData::Init();
        AppSettings::Current().platform = RuntimePlatform::Other;
        AppSettings::Current().patch_base = "file://" + folder + "/www";
    }
    ~Setup() {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    std::string folder;
};

}  // namespace
}  // namespace zqd

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace zqd;
    static Setup setup;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const size_t split = text.find('\0');
    const std::string_view stored = split == std::string_view::npos ? std::string_view() : text.substr(0, split);
    const std::string_view served = split == std::string_view::npos ? text : text.substr(split + 1);

    const std::string stored_path = QJX_Path::GetDocumentsFilePath(ZQDPatch::PatchListFileName());
    if (stored.empty()) {
        RemoveFile(stored_path);
    } else {
        WriteFileAtomically(stored_path, stored);
    }
    WriteFileAtomically(setup.folder + "/www/" + ZQDPatch::PatchListFileName(), served);

    ZQDPatch& patch = ZQDPatch::Instance();
    const Routine begin = patch.Begin(false, nullptr);
    while (begin.Step()) HttpRequest::WaitForAll(std::chrono::seconds(5));
    patch.CheckFileListNotExist();
    for (const Shared<PatchInfo>& info : patch.NewList()) {
        bool exist_check = false;
        patch.IsNewVersion(*info, exist_check);
        info->GetURL();
        info->GetFilePath(info->ArchiveExt());
        info->IsIgnoreVersion();
        for (const Shared<PatchInfo>& delta : info->DeltaPatchList()) delta->GetFilePath(delta->ArchiveExt());
    }
    // The file phase as far as the size check, which sums what is to be fetched, or the first fetch.
    bool stop = false;
    {
        const Routine files = patch.CheckPatchInfo(
            Unowned([&stop](int, int, float, int, eZQDPatch_ApplyState state, int64_t, int64_t, bool) {
                if (state != eZQDPatch_ApplyState::RecoveryCheck) stop = true;
            }),
            Unowned([&stop](const std::string&, bool) { stop = true; }),
            Unowned([&stop](int64_t, bool) { stop = true; }));
        while (!stop && files.Step()) HttpRequest::WaitForAll(std::chrono::seconds(5));
    }
    patch.Clear();
    patch.VariableReset();
    return 0;
}
