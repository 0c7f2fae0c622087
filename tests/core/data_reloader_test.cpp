#include "core/data_reloader.h"

#include <gmock/gmock.h>

#include <filesystem>

#include "base/files.h"
#include "base/guards.h"
#include "core/log.h"
#include "tests/support/temp_folder.h"

namespace zqd::VRL {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// Runs in a working folder of its own, where the list of sources is saved.
class DataReloaderTest : public testing::Test, public Trackable {
protected:
    DataReloaderTest() {
        std::filesystem::current_path(folder.Path());
        Log::_LogError = Log::_LogWarning = Bind(this, [this](const std::string& text) { complaints.Add(text); });
        reloader.AddReload<DataReloader>("cards", Bind(this, [this] { ++reloads; }));
    }
    ~DataReloaderTest() override {
        std::filesystem::current_path(usual_folder);
        DataReloader::CurrentServiceType = "Local";
    }

    static Shared<ReloadDataInfo> Source(std::string id, std::string url, std::string custom_url = {}) {
        return MakeShared<ReloadDataInfo>(ReloadDataInfo{id, url, custom_url});
    }

    const std::filesystem::path usual_folder = std::filesystem::current_path();
    TempFolder folder;
    DataReloader reloader;
    List<std::string> complaints;
    int reloads = 0;
};

TEST_F(DataReloaderTest, RunsNamedActionsAndSavesNothingLocally) {
    reloader.AddReload<DataReloader>("cards", nullptr);
    reloader.CheckRegist(reloader);
    reloader.CheckRegist(Trackable());
    EXPECT_THAT(complaints, ElementsAre("DataReloader already has cards", "DataReloader doesn't has Trackable"));

    EXPECT_EQ(reloader.ReloadData({Source("cards", ""), Source("maps", "")}, "x"),
              "Reload Data\ncards[OK]\nmaps[Ignore]");
    EXPECT_EQ(reloads, 1);
    EXPECT_EQ(reloader.ReloadCount(), 1);
    EXPECT_TRUE(ListFiles(".").IsEmpty());
}

TEST_F(DataReloaderTest, AnActionAddedByAnActionWaitsForTheNextReload) {
    const Action later = Bind(this, [this] { ++reloads; });
    reloader.AddTemp(Bind(this, [this, later] {
        reloader.AddTemp(later);
        reloader.AddTemp(later);
    }));
    for (int expected : {0, 1, 1}) {
        reloader.ReloadData({}, "");
        EXPECT_EQ(reloads, expected);
    }
}

TEST_F(DataReloaderTest, RepeatsTheSavedReloadWithoutUnreachableSources) {
    DataReloader::CurrentServiceType = "Live";
    WriteFileAtomically("mine.xml", "");
    reloader.ReloadData({Source("cards", "http://host/a", "mine.xml"), Source("maps", "gone.xml")}, "x");
    reloader.LoadFromCachedFile("x");
    EXPECT_EQ(reloads, 2);
    EXPECT_EQ(reloader.GetInfoURL("cards"), "mine.xml");
    EXPECT_EQ(reloader.GetInfoURL("maps"), std::nullopt);

    WriteFileAtomically("_ReloadDataInfo_x.xml", "<cut");
    reloader.LoadFromCachedFile("x");
    EXPECT_EQ(reloads, 2);
    EXPECT_THAT(complaints, ElementsAre(HasSubstr("malformed XML")));
}

}  // namespace
}  // namespace zqd::VRL
