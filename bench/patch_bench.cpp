/*
 * Serves generated files from a helper process and times two ways of fetching them. Sample makes
 * the content, its checksums and the patch list, and SampleOf keeps one Sample for each total
 * size. Documents gives a run its own documents folder and settings, and both benchmarks empty
 * that folder with the clock stopped before each iteration. BareFetch and Apply draw on the same
 * Sample, so their figures compare on equal data.
 */
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>

#include "base/digest.h"
#include "base/files.h"
#include "base/folders.h"
#include "base/format.h"
#include "base/guards.h"
#include "base/log.h"
#include "base/partial_file.h"
#include "client/patch/zqd_patch.h"
#include "core/singleton.h"
#include "engine/http/http_request.h"
#include "qjlib/lz4_file.h"
#include "qjlib/qjx_path.h"
#include "qjlib/zip_reader.h"
#include "system/app_settings.h"
#include "system/global_data.h"
#include "system/url_data.h"
#include "tests/support/standin/standin_process.h"

// A patch of eight files, plain, LZ4 and ZIP, over loopback HTTP: once through the patch, once as a plain loop that
// downloads, unpacks and checks the same files. The patch reports its longest step, which a frame would wait for,
// and how much its resident memory grew.
namespace zqd {
namespace {

constexpr int kFiles = 8;
constexpr size_t kReadBlock = 64 * 1024;

enum class Kind { Plain, LZ4, Zip };

// Indexes 0, 3 and 6 are plain, 1, 4 and 7 LZ4, 2 and 5 ZIP. Sample and BareFetch both derive the
// kind from the index, which keeps the served and the requested names in step.
Kind KindOf(int index) {
    return index % 3 == 0 ? Kind::Plain : index % 3 == 1 ? Kind::LZ4 : Kind::Zip;
}

std::string Ending(Kind kind) {
    return kind == Kind::LZ4 ? ".lz4" : kind == Kind::Zip ? ".zip" : "";
}

// Content that compresses about in half, as pictures and sounds in bundles do.
Bytes Content(size_t size, uint32_t seed) {
    Bytes bytes(size);
    uint32_t state = seed;
    for (size_t i = 0; i < size; ++i) {
        // Even positions take the top byte of a generator that moves on once for each pair, which
        // hardly compresses. Odd positions hold i / 4096 cut to a byte, 0 up to position 4095 and
        // 1 from 4097 to 8191, which compresses to almost nothing. The same seed gives the same
        // content.
        if (i % 2 == 0) state = state * 1664525 + 1013904223;
        bytes[i] = static_cast<uint8_t>(i % 2 == 0 ? state >> 24 : i / 4096);
    }
    return bytes;
}

uint32_t FileCrc(const std::string& path) {
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "rb"), std::fclose);
    Bytes block(kReadBlock);
    // The running value goes back into Crc32 with each block, so the result can be compared with
    // the checksum Sample took of the whole content, while one 64 KiB block is held at a time.
    uint32_t crc = 0;
    while (const size_t got = std::fread(block.data(), 1, block.size(), file.get()))
        crc = Crc32(ByteSpan(block.data(), got), crc);
    return crc;
}

// What the process holds in memory now.
int64_t ResidentKilobytes() {
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen("/proc/self/statm", "r"), std::fclose);
    long total = 0;
    long resident = 0;
    if (!file || std::fscanf(file.get(), "%ld %ld", &total, &resident) != 2) return 0;
    // statm counts in pages, and its second number is the resident part. With pages of 4,096
    // bytes, 1,000 pages give 1,000 * 4 = 4,000.
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// A folder that goes with this object.
struct BenchFolder {
    explicit BenchFolder(const std::string& name)
        : path(std::filesystem::temp_directory_path() / Format("zqd-bench-{0}-{1}", name, getpid())) {}
    ~BenchFolder() {
        // With an error_code a failed removal is not thrown, which from a destructor would end the
        // program.
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    std::string operator/(const std::string& name) const { return path + "/" + name; }
    std::string path;
};

// The served files, made once for each total size.
class Sample {
public:
    explicit Sample(int total_mb) {
        SetConsoleLogLevel(LogLevel::Error);
        const size_t size = static_cast<size_t>(total_mb) * 1024 * 1024 / kFiles;
        std::filesystem::create_directories(www_ / "p");
        std::string entries;
        for (int i = 0; i < kFiles; ++i) {
            const Kind kind = KindOf(i);
            const std::string name = Format("f{0}.bin", i);
            const Bytes content = Content(size, static_cast<uint32_t>(i + 1));
            crcs_.Add(Crc32(content));
            if (kind == Kind::LZ4) {
                WriteFileAtomically(www_ / ("p/" + name + ".lz4"), LZ4File::Compress(content));
            } else {
                WriteFileAtomically(www_ / ("p/" + name), content);
            }
            if (kind == Kind::Zip) {
                // zip runs inside the folder so that the entry is the bare file name, which
                // UnpackZip joins to its target folder. The plain file is then removed, leaving
                // the archive to be served. Without a zip tool the command fails and the
                // constructor throws.
                const std::string command =
                    Format("cd '{0}' && zip -q -1 '{1}.zip' '{1}' && rm '{1}'", www_ / "p", name);
                if (std::system(command.c_str()) != 0) throw Error("zip failed");
            }
            const int64_t served = FileSize(www_ / ("p/" + name + Ending(kind)));
            entries += Format(
                R"(<File PatchType="Download" ApplyType="{0}" Location="" FileName="{1}" {2} FileSize="{3}" CompressedFileSize="{4}" FileCRC="{5}"/>)",
                kind == Kind::Plain ? "None" : "Archive", name,
                kind == Kind::Plain ? "" : Format("ArchiveExt=\"{0}\"", Ending(kind).substr(1)), size, served,
                crcs_.Last());
        }
        // The server runs in a process of its own, so that its memory does not count. It serves the patch files
        // alone: the client's servers stay those of a client run that started before it.
        const LocalPorts servers = LocalPorts::Current();
        host_ = std::make_unique<StandinProcess>(std::vector<std::string>{"--www", www_.path});
        LocalPorts::Current() = servers;
        // The list is written last because its BaseURL needs the address of the running server.
        WriteFileAtomically(
            www_ / ("p/" + ZQDPatch::PatchListFileName()),
            Format(R"(<Patch BaseURL="{0}" Version="1.0" Checksum="CRC" Alert="0"><List>{1}</List></Patch>)",
                   host_->Address("/p"), entries));
    }

    std::string Address(const std::string& name) const { return host_->Address("/p/" + name); }
    uint32_t Crc(int index) const { return crcs_[index]; }

private:
    // The object's address in the name keeps the 50 MB and 200 MB samples apart, as both live in
    // one process. Members are destroyed in reverse order, so host_ goes before the folder it
    // serves.
    BenchFolder www_{Format("patch-www-{0}", reinterpret_cast<uintptr_t>(this))};
    std::unique_ptr<StandinProcess> host_;
    List<uint32_t> crcs_;
};

// The library may call a benchmark function several times while it settles on an iteration count,
// so a sample is built on the first call for its size and kept until the process ends. If its
// constructor throws, the slot stays null and the next call tries again.
Sample& SampleOf(int total_mb) {
    static std::map<int, std::unique_ptr<Sample>> samples;
    std::unique_ptr<Sample>& sample = samples[total_mb];
    if (!sample) sample = std::make_unique<Sample>(total_mb);
    return *sample;
}

// A documents folder that each run empties. The folder and the settings that held before come back at the end, so
// that a client run of another benchmark after it goes on with its own.
struct Documents {
    Documents() : path(std::filesystem::temp_directory_path() / Format("zqd-bench-documents-{0}", getpid())) {
        Folders::SetDocuments(path);
        GlobalData::Init();
        AppSettings::Current().platform = RuntimePlatform::Other;
    }
    ~Documents() {
        Empty();
        // The singletons and GlobalData are reset while the benchmark's own folder and settings
        // are still in force; the earlier ones come back after that.
        VRL::ResetAllSingletons();
        GlobalData::Reset();
        AppSettings::Current() = settings_before;
        Folders::SetDocuments(documents_before);
    }
    void Empty() const {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    // These two initialisers run before the constructor's body replaces the folder and the
    // settings, so they hold the earlier values.
    const std::string documents_before = Folders::DocumentsSet();
    const AppSettings settings_before = AppSettings::Current();
    std::string path;
};

void UnpackZip(const std::string& archive, const std::string& folder) {
    const ZipReader reader = ZipReader::FromFile(archive);
    Bytes buffer;
    for (int64_t index = 0; index < reader.EntryCount(); ++index) {
        ZipReader::Stream stream = reader.Open(index);
        PartialFile output(JoinInside(folder, reader.EntryAt(index).path).value());
        while (true) {
            buffer.clear();
            if (stream.Read(buffer, kReadBlock) == 0) break;
            output.Append(buffer);
        }
        output.Commit();
    }
}

void BareFetch(benchmark::State& state) {
    const int total_mb = static_cast<int>(state.range(0));
    Sample& sample = SampleOf(total_mb);
    const Documents documents;
    const std::string folder = documents.path + "/data";
    const int64_t memory_before = ResidentKilobytes();
    int64_t memory_most = memory_before;
    for (auto _ : state) {
        state.PauseTiming();
        documents.Empty();
        MakeFolder(folder);
        state.ResumeTiming();
        for (int i = 0; i < kFiles; ++i) {
            const Kind kind = KindOf(i);
            const std::string name = Format("f{0}.bin", i);
            const std::string file = folder + "/" + name;
            const std::string download = file + Ending(kind);
            HttpRequest request(sample.Address(name + Ending(kind)));
            request.StreamToFile(download);
            request.Send();
            while (!request.Poll()) {
                memory_most = std::max(memory_most, ResidentKilobytes());
                HttpRequest::WaitForAll(std::chrono::milliseconds(1));
            }
            if (!request.IsSuccess()) state.SkipWithError(request.ErrorText().c_str());
            if (kind == Kind::LZ4 && LZ4File::DecompressFile(download, file, nullptr) != LZ4File::kSuccess)
                state.SkipWithError("LZ4 failed");
            if (kind == Kind::Zip) UnpackZip(download, folder);
            if (kind != Kind::Plain) RemoveFile(download);
            if (FileCrc(file) != sample.Crc(i)) state.SkipWithError("wrong CRC");
        }
    }
    // Counts unpacked megabytes, as Apply does, so the two rates compare although fewer bytes
    // travel over HTTP.
    state.SetBytesProcessed(state.iterations() * int64_t{total_mb} * 1024 * 1024);
    state.counters["memory_growth_mb"] = static_cast<double>(memory_most - memory_before) / 1024.0;
}
// Real time, because part of the work is waiting for a server in another process, which this
// process's CPU time leaves out.
BENCHMARK(BareFetch)->Name("patch/bare_fetch")->Arg(50)->Arg(200)->Unit(benchmark::kMillisecond)->UseRealTime();

void Apply(benchmark::State& state) {
    const int total_mb = static_cast<int>(state.range(0));
    Sample& sample = SampleOf(total_mb);
    const Documents documents;
    // The address for an empty name ends in "/p/"; dropping the last character leaves the base
    // without its slash.
    AppSettings::Current().patch_base = sample.Address("").substr(0, sample.Address("").size() - 1);
    double longest_step = 0;
    int64_t steps = 0;
    int64_t slow_steps = 0;
    const int64_t memory_before = ResidentKilobytes();
    int64_t memory_most = memory_before;
    std::string failure;
    for (auto _ : state) {
        state.PauseTiming();
        documents.Empty();
        state.ResumeTiming();
        ZQDPatch& patch = ZQDPatch::Instance();
        // The list routine is stepped to its end before CheckPatchInfo begins. Its steps are
        // inside the timed part but enter neither the step counters nor the memory peak.
        const Routine list = patch.Begin(false, nullptr);
        while (list.Step()) HttpRequest::WaitForAll(std::chrono::milliseconds(1));
        const Routine files = patch.CheckPatchInfo(
            nullptr, Bind(&patch, [&](const std::string& error, bool) { failure = error; }), nullptr);
        // Unlike the loop above, this one does not wait between steps, so the step total depends
        // on how quickly the loop turns as well as on the work.
        while (true) {
            const auto start = std::chrono::steady_clock::now();
            const bool more = files.Step();
            memory_most = std::max(memory_most, ResidentKilobytes());
            const double took =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            longest_step = std::max(longest_step, took);
            ++steps;
            // Longer than a frame at 60 per second.
            if (took > 1000.0 / 60) ++slow_steps;
            if (!more) break;
        }
        if (!failure.empty()) state.SkipWithError(failure.c_str());
    }
    state.SetBytesProcessed(state.iterations() * int64_t{total_mb} * 1024 * 1024);
    state.counters["longest_step_ms"] = longest_step;
    // A total over the run's iterations, not an average: 3 iterations of 400 steps show 1,200.
    state.counters["steps"] = static_cast<double>(steps);
    state.counters["steps_over_a_frame"] = static_cast<double>(slow_steps);
    state.counters["memory_growth_mb"] = static_cast<double>(memory_most - memory_before) / 1024.0;
}
BENCHMARK(Apply)->Name("patch/apply")->Arg(50)->Arg(200)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace zqd
