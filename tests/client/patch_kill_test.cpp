#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <fcntl.h>

#include <random>

#include "base/parse.h"

#include "tables/table_settings.h"
#include "tests/client/patch_fixture.h"
#include "tests/support/standin/standin_process.h"

extern char** environ;

namespace zqd {
namespace {

constexpr const char* kDocumentsVariable = "ZQD_PATCH_CHILD_DOCUMENTS";
constexpr const char* kBaseVariable = "ZQD_PATCH_CHILD_BASE";

// Run by the test below in a process of its own: patches the documents folder that it is given and writes how it
// went into "outcome.txt" there.
TEST_F(PatchTest, ChildProcess) {
    const char* documents = std::getenv(kDocumentsVariable);
    if (!documents) GTEST_SKIP() << "Only as a child of the test below";
    Folders::SetDocuments(documents);
    TableSettings::Current().data_folder = URLData::GetDataFilePath();
    AppSettings::Current().patch_base = std::getenv(kBaseVariable);
    WriteFileAtomically(JoinPath(documents, "started"), "");
    const auto start = std::chrono::steady_clock::now();
    const std::optional<std::string> error = Patch();
    const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    WriteFileAtomically(JoinPath(documents, "outcome.txt"),
                        Format("{0}|{1}", error.value_or("none"), outcome_.size_checks.Count()));
    WriteFileAtomically(JoinPath(documents, "took"), ToText(took.count()));
}

class PatchKillTest : public ::testing::Test {
protected:
    // Starts a patch in a child process and kills it `milliseconds` after the patch began, or lets it end when that
    // is negative. Answers how long the patch took, when it ended.
    int RunChild(int milliseconds, const std::string& documents = {}) {
        const std::string folder = documents.empty() ? documents_.Path() : documents;
        RemoveFile(JoinPath(folder, "started"));
        RemoveFile(JoinPath(folder, "took"));
        const std::string filter = "--gtest_filter=PatchTest.ChildProcess";
        const std::string program = "/proc/self/exe";
        std::vector<std::string> variables = {Format("{0}={1}", kDocumentsVariable, folder),
                                              Format("{0}={1}", kBaseVariable, standin_.Address("/patch"))};
        std::vector<char*> environment;
        for (char** variable = environ; *variable; ++variable) environment.push_back(*variable);
        for (std::string& variable : variables) environment.push_back(variable.data());
        environment.push_back(nullptr);
        char* arguments[] = {const_cast<char*>(program.c_str()), const_cast<char*>(filter.c_str()), nullptr};
        posix_spawn_file_actions_t quiet;
        posix_spawn_file_actions_init(&quiet);
        posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
        pid_t child = 0;
        const int spawned = posix_spawn(&child, program.c_str(), &quiet, nullptr, arguments, environment.data());
        posix_spawn_file_actions_destroy(&quiet);
        EXPECT_EQ(spawned, 0);
        if (spawned != 0) return 0;
        if (milliseconds >= 0) {
            while (!FileExists(JoinPath(folder, "started")) && waitpid(child, nullptr, WNOHANG) == 0) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
            kill(child, SIGKILL);
        }
        int status = 0;
        EXPECT_EQ(waitpid(child, &status, 0), child);
        if (milliseconds < 0) EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        const std::string took = JoinPath(folder, "took");
        return FileExists(took) ? Parse<int>(ReadTextFile(took)) : 0;
    }

    std::string Outcome() {
        const std::string path = documents_ / "outcome.txt";
        const std::string text = FileExists(path) ? ReadTextFile(path) : "no outcome";
        RemoveFile(path);
        return text;
    }

    // Every file that the served lists name holds what they say, and nothing else is there.
    void ExpectPatched(int version) {
        const std::string folder =
            JoinPath(FolderOf(Folders::Program()), Format("resources/patch/v{0}/patch", version));
        List<std::string> listed;
        for (const std::string list : {"zqdpatchne.xml", "zqdpatchcommon.xml"}) {
            const XmlDocument document = XmlDocument::Load(JoinPath(folder, list));
            for (const XmlNode& entry : document.Root().Child("List").Children("File")) {
                if (entry.Attribute("ApplyType") == "FullPatch") continue;
                const std::string location = entry.Attribute("Location");
                const std::string key =
                    location.empty() ? entry.Attribute("FileName") : location + "/" + entry.Attribute("FileName");
                const std::string path = JoinPath(documents_ / "zqddatane", key);
                ASSERT_TRUE(FileExists(path)) << key;
                EXPECT_EQ(ToText(Crc32(ReadFile(path))), entry.Attribute("FileCRC")) << key;
                listed.Add(path);
            }
        }
        for (const std::string& file : ListFiles(documents_ / "zqddatane", Recursive::Yes)) {
            EXPECT_TRUE(listed.Contains(file)) << file << " is left over";
        }
    }

    StandinProcess standin_;
    TempFolder documents_;
};

TEST_F(PatchKillTest, APatchKilledAtAnyMomentCompletesAtTheNextStart) {
    const unsigned seed = std::random_device()();
    SCOPED_TRACE(Format("seed {0}", seed));
    std::mt19937 random(seed);

    // How long a whole first patch takes here, so that the kills fall inside it.
    standin_.Command("patch version 1");
    TempFolder trial;
    const int whole = std::max(RunChild(-1, trial.Path()), 50);
    std::uniform_int_distribution<int> moment(0, whole);

    for (int kill = 0; kill < 5; ++kill) RunChild(moment(random));
    RunChild(-1);
    // A child may have finished before it was killed, and then nothing is left to ask about.
    EXPECT_THAT(Outcome(), ::testing::StartsWith("|"));
    ExpectPatched(1);

    standin_.Command("patch version 3");
    for (int kill = 0; kill < 5; ++kill) RunChild(moment(random) / 8);
    RunChild(-1);
    EXPECT_THAT(Outcome(), ::testing::StartsWith("|"));
    ExpectPatched(3);

    // Complete means complete: the next start fetches nothing.
    RunChild(-1);
    EXPECT_EQ(Outcome(), "|0");
}

}  // namespace
}  // namespace zqd
