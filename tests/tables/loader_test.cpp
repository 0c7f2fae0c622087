/*
 * Runs the whole path of a table, from a built-in resource, a patched file, a server file or
 * pushed chunks to the rows in force, against real files in a temporary folder. The fixture points
 * the settings at that folder and writes a built-in card table at version 5, and the tests then
 * call Reload or Push and look at the card in force. Because the managers are singletons, what is
 * in force carries over between the steps of a test. The tests also check which files are deleted
 * or left, and what survives a restart.
 */
#include <filesystem>

#include "base/files.h"
#include "base/guards.h"
#include "core/des_cipher.h"
#include "net/packets/account.h"
#include "net/packets/account_login.h"
#include "tables/app_property_info.h"
#include "tables/card_info.h"
#include "tables/card_type_info.h"
#include "tables/data_list_manager.h"
#include "tables/table_encoding.h"
#include "tests/support/temp_folder.h"
#include "tests/tables/table_test.h"

namespace zqd {
namespace {

constexpr const char* kKey = "testkey1";

// A region of its own, whose only built-in table is the cards' at version 5.
class Loader : public TableTest, public Trackable {
protected:
    // The folder member exists before this body runs, so the paths can be built from it. The
    // settings must come first, since the suffix, version and key decide which files are looked
    // for and how they are decrypted.
    Loader() {
        TableSettings& settings = TableSettings::Current();
        settings.region_suffix = "-JP";
        settings.data_folder = folder / "data";
        settings.server_data_folder = folder / "server";
        settings.version_string = "1.2";
        settings.data_key = kKey;
        settings.add_critical_bug = Bind(this, [this](const std::string& text) { critical_bugs.Add(text); });
        WriteFileAtomically(BuiltInPath(), ToBinaryTable(Cards("BuiltIn", 5)));
        Resources::AddRoot(folder / "resources");
    }
    // The root goes while its folder still exists, because members are destroyed after this body.
    ~Loader() override { Resources::RemoveRoot(folder / "resources"); }

    static ConfigManager& Config() { return ConfigManager::Instance(); }
    // The escaped ampersand must come out as A&B from each file form, and the empty Grade must not
    // fail the load.
    static std::string Cards(std::string_view id, int version) {
        return TableXml("TBL_Card", Format(R"(<Row IDN="1" ID="{0}" Grade="" ActiveSkillID_4="A&amp;B"/>)", id),
                        version);
    }
    // The card that is in force, and the table's version.
    static std::string InForce() {
        const auto& cards = CardInfoManager::Instance();
        return Format("{0} {1}", cards.GetInfoByIntKey(1)->ID, cards.GetVersion());
    }

    std::string BuiltInPath() const { return folder / "resources/Config/TBL_Card-JP.xml.bin"; }
    std::string ServerPath() const { return folder / "server/1.2/config/TBL_Card-JP.xml"; }
    // Writes a patched file in the form that its ending stands for.
    std::string Patch(const std::string& ending, const std::string& xml) const {
        // Binary conversion comes before encryption, as a reader has to decrypt first. So
        // .xml.bytes is encrypted text, .xml.bin.bytes is plain binary, and .xml.bin.enc.bytes is
        // both.
        Bytes content = Contains(ending, ".bin") ? ToBinaryTable(xml) : ToBytes(xml);
        if (ending == ".xml.bytes" || Contains(ending, ".enc")) content = des::Encrypt(content, kKey);
        const std::string path = folder / ("data/config/TBL_Card-JP" + ending);
        WriteFileAtomically(path, content);
        return path;
    }

    // Hands over one chunk as if it came from the server; is_eof closes the table and is_endoflist
    // the whole list of tables.
    static void Push(const std::string& data_id, std::string base64, bool is_eof, bool is_endoflist = false) {
        const auto chunk = MakeShared<CS_TBLClientData>();
        chunk->tbl_id = data_id;
        chunk->tbl_base64 = std::move(base64);
        chunk->is_eof = is_eof;
        Config().ReloadTBLData(chunk, 0, is_endoflist);
    }

    TempFolder folder;
    List<std::string> critical_bugs;
};

TEST_F(Loader, EveryFormLoadsAndOutranksTheOneBefore) {
    Config().Reload();
    EXPECT_EQ(InForce(), "BuiltIn 5");

    // Versions fall from 19 to 16 while the earlier files stay in place, so each new form wins by
    // its rank and not by a higher version. The server file then wins with only 6.
    int version = 20;
    for (const std::string ending : {".xml", ".xml.bytes", ".xml.bin.bytes", ".xml.bin.enc.bytes"}) {
        Patch(ending, Cards(ending, --version));
        Config().Reload();
        EXPECT_EQ(InForce(), Format("{0} {1}", ending, version));
        EXPECT_THAT(CardInfoManager::Instance().GetInfoByIndex(0)->ActiveSkillIDList, testing::ElementsAre("A&B"));
    }
    // The server file is encrypted although its name ends in plain .xml.
    WriteFileAtomically(ServerPath(), des::Encrypt(AsBytes(Cards("Server", 6)), kKey));
    Config().Reload();
    EXPECT_EQ(InForce(), "Server 6");
    // Being outranked does not delete a file: all four patched forms are still there.
    EXPECT_EQ(ListFiles(folder / "data/config").Count(), 4);
}

TEST_F(Loader, StaleAndBrokenFilesAreDeletedAndTheBuiltInTableStays) {
    // An equal version counts as stale, just as a lower one does. The other three are cut short,
    // carry an id in the wrong case, and repeat an ID under two numbers.
    const std::pair<std::string, std::string> files[] = {
        {".xml", Cards("Stale", 5)},
        {".xml.bin.enc.bytes", Cards("Stale", 4)},
        {".xml", R"(<DataList data_id="TBL_Card" version="9"><Row)"},
        {".xml.bytes", TableXml("tbl_card", "", 9)},
        {".xml.bin.bytes", TableXml("TBL_Card", R"(<Row IDN="1" ID="Twice"/><Row IDN="2" ID="Twice"/>)", 9)},
    };
    for (const auto& [ending, xml] : files) {
        const std::string path = Patch(ending, xml);
        Config().Reload();
        EXPECT_EQ(InForce(), "BuiltIn 5") << xml;
        EXPECT_FALSE(FileExists(path)) << xml;
    }
    EXPECT_TRUE(log.Has("Data id(TBL_Card != tbl_card) Not matched!"));
    EXPECT_TRUE(log.Has("InfoManager AddInfo Exception : 2-Twice"));
    // The repeated ID fails only at its second row, and still neither row of that table may be
    // left in force.
    EXPECT_FALSE(CardInfoManager::Instance().ContainsIntKey(2));

    // Well-formed XML that holds no table is passed over, not deleted.
    const std::string no_table = Patch(".xml", "<Other/>");
    Config().Reload();
    EXPECT_TRUE(FileExists(no_table));
}

TEST_F(Loader, AFileWithoutABuiltInTableSurvivesReloads) {
    RemoveFile(BuiltInPath());
    const std::string path = Patch(".xml", Cards("Patched", 0));
    Config().Reload();
    // The second reload meets the version that the first put in force. Were the file compared with
    // that instead of with a built-in table, it would count as stale and be deleted.
    Config().Reload();
    EXPECT_EQ(InForce(), "Patched 0");
    EXPECT_TRUE(FileExists(path));
    EXPECT_TRUE(log.Has("-- Config Resource Not found!"));
}

TEST_F(Loader, APatchEntryLoadsWhateverItsVersionAndHeldRowsOutliveIt) {
    Config().Reload();
    // Keeping this pointer keeps the old row alive after the table is replaced, and its content
    // does not change.
    const auto held = CardInfoManager::Instance().GetInfoByIndex(0);
    // Version 1 is below the 5 in force, but a direct load does not compare versions.
    EXPECT_TRUE(Config().LoadConfig("TBL_Card", ToBinaryTable(Cards("Older", 1)), "", true, ""));
    EXPECT_EQ(InForce(), "Older 1");
    EXPECT_EQ(held->ID, "BuiltIn");
    EXPECT_FALSE(CardInfoManager::Instance().Contains(-1));
    EXPECT_FALSE(Config().LoadConfig("TBL_Unknown", Cards("Other", 9)));
    EXPECT_EQ(VRL::DataListManager::Instance().GetVersion("TBL_Unknown"), -1);
}

TEST_F(Loader, ABrokenBuiltInTableFailsTheReload) {
    WriteFileAtomically(BuiltInPath(), std::string_view("junk"));
    // A bad patched file is deleted and skipped, but there is nothing to fall back on here, so the
    // error leaves Reload.
    EXPECT_THROW(Config().Reload(), Error);
}

TEST_F(Loader, OtherVersionsFoldersGoWithoutFollowingLinks) {
    // The version in the settings is 1.2, so the 1.1 folder has to go and 1.2 has to stay.
    for (const char* file : {"server/1.1/config/old.xml", "server/1.2/kept", "outside/precious"}) {
        WriteFileAtomically(folder / file, std::string_view("x"));
    }
    // One link stands beside the version folders and one inside the folder being deleted.
    // Following either would delete the file outside.
    std::filesystem::create_directory_symlink(folder / "outside", folder / "server/link");
    std::filesystem::create_directory_symlink(folder / "outside", folder / "server/1.1/link");
    Config().Reload();
    EXPECT_FALSE(FolderExists(folder / "server/1.1"));
    EXPECT_TRUE(FileExists(folder / "server/1.2/kept"));
    EXPECT_TRUE(FileExists(folder / "outside/precious"));
}

TEST_F(Loader, StartUpLoadsThePropertiesAloneAndThenOneTableAStep) {
    // The suffix changes before the singletons are reset, so that they start afresh under the new
    // region.
    TableSettings::Current().region_suffix = "-NE";
    VRL::ResetAllSingletons();
    // After FirstInit a reload fills the properties only: there are no cards, and the version list
    // is null until Init has run.
    Config().FirstInit();
    Config().Reload();
    EXPECT_EQ(AppPropertyInfoManager::Instance().CurrentAppInfo()->DefaultLocalize, "English");
    EXPECT_EQ(CardInfoManager::Instance().Count(), 0);
    EXPECT_FALSE(Config().GetTBLVersionList());

    Config().Init();
    const int tables = VRL::DataListManager::Instance().GetDataList().Count();
    List<int> progress;
    const Routine reload = Config().ReloadAsync(10, 90, Bind(this, [&](int value) { progress.Add(value); }));
    // Each step that returns true has reported exactly once, and the step that ends the routine
    // reports nothing.
    for (int step = 1; reload.Step(); ++step) EXPECT_EQ(progress.Count(), step);
    ASSERT_EQ(progress.Count(), tables);
    // The range of 80 is shared out in whole numbers. With three tables the first report would be
    // 10 + 26 = 36, but adding 26 each time would end at 88, so the last has to be worked out from
    // the whole range to reach 90.
    EXPECT_EQ(progress.First(), 10 + 80 / tables);
    EXPECT_EQ(progress.Last(), 90);
}

TEST_F(Loader, InterleavedChunksAreInForceAtOnceAndAfterARestart) {
    Config().Reload();
    const std::string cards = ToPushedText(Cards("Pushed", 6));
    const std::string types = ToPushedText(TableXml("TBL_CardType", R"(<Row IDN="7" ID="T"/>)"));
    // The cuts at 5, 9 and 15 characters are not multiples of four, so the pieces must be joined
    // by table before the Base64 is decoded.
    Push("TBL_Card", cards.substr(0, 5), false);
    Push("TBL_CardType", types.substr(0, 9), false);
    Push("TBL_Card", cards.substr(5, 10), false);
    // This empty chunk claims the end of the table and of the list, yet the pieces held for both
    // tables must stay for the pushes that follow.
    Push("TBL_Card", "", true, true);
    Push("TBL_CardType", types.substr(9), true);
    Push("TBL_Card", cards.substr(15), true, true);
    EXPECT_EQ(InForce(), "Pushed 6");
    EXPECT_FALSE(Contains(AsText(ReadFile(ServerPath())), "Pushed"));

    // After the restart the tables can only come from what the pushes stored on disk, where the
    // text is not readable as it stands.
    Restart();
    Config().Reload();
    EXPECT_EQ(InForce(), "Pushed 6");
    EXPECT_EQ(CardTypeInfoManager::Instance().GetTypeIDNByStringID("T"), 7);
    const auto versions = Config().GetTBLVersionList();
    EXPECT_EQ(versions->Find([](const auto& entry) { return entry->tbl_id == "TBL_Card"; })->version, 6);
    EXPECT_FALSE(versions->Exists([](const auto& entry) { return entry->tbl_id == "TBC_AppProperty"; }));
}

TEST_F(Loader, ADamagedPushChangesNothing) {
    Config().Reload();
    // Each text fails at a later stage than the one before: the Base64, the unpacking, the XML,
    // the table id and at last the rows.
    const std::string damaged[] = {
        "not base64!",
        ToBase64(Bytes{0xFF, 0xFF, 0xFF}),
        ToPushedText("<DataList"),
        ToPushedText(TableXml("TBL_Skill", "", 9)),
        ToPushedText(TableXml("TBL_Card", R"(<Row IDN="1" ID="Twice"/><Row IDN="2" ID="Twice"/>)", 9)),
    };
    for (const std::string& text : damaged) Push("TBL_Card", text, true);
    Push("../../TBL_Unknown", ToPushedText(Cards("Unknown", 9)), true);
    EXPECT_EQ(InForce(), "BuiltIn 5");
    // The five damaged tables are each reported; the push for an unknown id is not, and nothing is
    // written for any of them.
    EXPECT_EQ(critical_bugs.Count(), 5);
    EXPECT_FALSE(FolderExists(folder / "server"));
}

TEST_F(Loader, UnfinishedChunksEndWithTheListOrTheConnection) {
    // A chunk with data that ends the list without ending its table is dropped. Otherwise AAAA
    // would stand in front of the next push and spoil it.
    Push("TBL_Card", "AAAA", false, true);
    Push("TBL_Card", ToPushedText(Cards("First", 6)), true);
    EXPECT_EQ(InForce(), "First 6");

    Push("TBL_Card", "AAAA", false);
    // Asking for the version list also drops a half-received table.
    Config().GetTBLVersionList();
    Push("TBL_Card", ToPushedText(Cards("Second", 7)), true);
    EXPECT_EQ(InForce(), "Second 7");
}

}  // namespace
}  // namespace zqd
