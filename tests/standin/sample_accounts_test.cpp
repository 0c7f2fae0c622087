// The sample accounts against the tables that the stand-in plays by.

#include <gtest/gtest.h>

#include <filesystem>

#include "base/files.h"
#include "base/folders.h"
#include "base/json.h"
#include "core/singleton.h"
#include "standin/served_tables.h"
#include "tables/account_level_info.h"

namespace zqd::standin {
namespace {

class SampleAccounts : public testing::Test {
protected:
    SampleAccounts() { ServedTables::LoadBundled(); }
    ~SampleAccounts() override { VRL::ResetAllSingletons(); }
};

// Each account begins within the level that it names, from the end of the level before up to short of its own, so
// that no lobby shows its experience bar past its end or behind its start.
TEST_F(SampleAccounts, EachBeginsWithinItsLevel) {
    const AccountLevelInfoManager& levels = AccountLevelInfoManager::Instance();
    const std::filesystem::path folder = JoinPath(FolderOf(Folders::Program()), "standin-data/accounts");
    int accounts = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::filesystem::path path = entry.path() / "login.json";
        if (!std::filesystem::exists(path)) continue;
        ++accounts;
        const Json login = Json::Parse(ReadTextFile(path.string()), path.string());
        const int level = login.Contains("level") ? login["level"].AsInt() : 1;
        const int exp = login.Contains("exp") ? login["exp"].AsInt() : 0;
        const auto row = levels.GetInfoByIntKey(level);
        ASSERT_TRUE(row) << path << " names level " << level;
        const int begin = level > 1 ? levels.GetInfoByIntKey(level - 1)->Exp : 0;
        EXPECT_GE(exp, begin) << path << " at level " << level;
        EXPECT_LT(exp, row->Exp) << path << " at level " << level;
    }
    EXPECT_GT(accounts, 1);
}

}  // namespace
}  // namespace zqd::standin
