/*
 * Checks how account, device and support data are saved as encrypted XML and read back. Setters on
 * the account singleton write its file when a value changes, and LogIn selects which account and
 * world that file belongs to. The tests write files by hand, restart the singletons or change
 * values, then look at the decrypted content or at whether a file appeared. The singletons and the
 * documents folder are shared state, so the order of logins, restarts and writes matters.
 */
#include "base/files.h"
#include "base/guards.h"
#include "qjlib/engine/qj_audio.h"
#include "qjlib/qjx_xml.h"
#include "system/app_settings.h"
#include "system/bundles/zqd_bundle_manager.h"
#include "system/global_data.h"
#include "system/localize_text.h"
#include "system/save/save_customer_service_data.h"
#include "system/save/save_data.h"
#include "system/save/save_main_data.h"
#include "tests/support/system/game_test.h"

namespace zqd {
namespace {

using testing::HasSubstr;
using testing::Not;

class SaveTest : public GameTest {
protected:
    // The name for LogIn's default arguments; worlds 0 and 1 add no suffix, while world 3 adds
    // "_S3".
    static constexpr const char* kFile = "save_ann_Guest.dat";

    // Fetches the instance on each call, so no reference outlives a Restart.
    static SaveUserData& Account() { return SaveData::Instance(); }
    static void LogIn(const std::string& id = "ann", int world = 1) {
        SaveData::MainInstance().LoadUserData(id, LoginPlatform::Guest, world, true);
    }
    // Clears the singletons and loads only the device data; account values seen afterwards must
    // have come from disk.
    static void Restart() {
        SaveMainData::ClearInstance();
        SaveData::ClearInstance();
        SaveCustomerServiceData::ClearInstance();
        SaveMainData::Instance().LoadData();
    }

    // Encrypts with the same key the game uses, so a test can plant a file of its own making.
    void Store(const std::string& name, const std::string& content) {
        QJX_XML::SaveXmlToEncryptFile(documents_ / name, "<SaveData>" + content + "</SaveData>",
                                      GlobalData::Instance().GET_EKEY());
    }
    std::string Stored(const std::string& name = kFile) const {
        return QJX_XML::LoadXmlFromEncryptFile(documents_ / name, GlobalData::Instance().GET_EKEY());
    }
    // Deletes the file first, so its presence afterwards proves that the change wrote it. If
    // nothing was written the file stays missing for the next call.
    template <class Change>
    bool Writes(Change change) {
        RemoveFile(documents_ / kFile);
        change();
        return FileExists(documents_ / kFile);
    }
};

TEST_F(SaveTest, FilesAreNamedByAccountWorldAndRegion) {
    // The slash in the id becomes an underscore, since it would otherwise split the path.
    LogIn("a/b", 1);
    LogIn("a/b", 3);
    // Saving under another id keeps the current world, which gives save_new_Google_S3.dat.
    Account().DoSave("new", LoginPlatform::Google);
    // The region is appended to the extension, so the same account has a separate file for it.
    GlobalData::SetGlobalType(eGlobalType::CN);
    LogIn("a/b", 3);
    SaveCustomerServiceData::Instance().Save();
    for (const char* name : {"save_a_b_Guest.dat", "save_a_b_Guest_S3.dat", "save_new_Google_S3.dat",
                             "save_a_b_Guest_S3.datcn", "save_cs_a_b_Guest_S3.datcn"}) {
        EXPECT_TRUE(FileExists(documents_ / name)) << name;
    }
    // DoSave with a new id changes the remembered login; the plain LogIn after it does not.
    EXPECT_EQ(SaveMainData::Instance().LastLoginID(), "new");
}

TEST_F(SaveTest, AnAccountSurvivesARestart) {
    // Registers the login with the device data, since no LogIn follows the restart below.
    SaveMainData::Instance().UpdateAuthNode("ann", LoginPlatform::Guest);
    LogIn("ann", 0);
    localize_->Load("Korean", "", false);
    const auto types = eCHATTING_MESSAGE_TYPE::System | eCHATTING_MESSAGE_TYPE::Guild;
    Account().AddChattingFilter(false, "Mine", types, eCHATTING_MESSAGE_TYPE::Guild);
    // Quotes, an ampersand and white space at both ends must survive the trip through XML
    // unchanged.
    Account().SetMacroMessage(2, " :) <3 \"&\"\n");
    Account().ArenaDeckUpdate(2, "Deck (2)", {5, 0, 7});
    Account().SetAutoBattle(eBattleMode::Arena, true);
    Account().SetAutoFirstSkillBattle(eBattleMode::Duel2, false);
    Account().SetBattleSpeed(eBattleMode::Raid, 2);
    // The largest 64-bit value would be rounded if it passed through a double on the way.
    Account().SetLastRaidKey(INT64_MAX);
    Account().SetMusicVolume(0.35f);
    Account().SetNotificationFlag(eSettingNotificationFlag::FreeGacha, false);
    Account().SetPointMixChecked(ePOINT_TYPE::Gold, true);
    Account().AddUnlockedPopup("Arena", false);
    Account().IsFirstEnterIntoArenaLabAtNewRound(3, 4);
    Account().AddArenaLabShowedBanCardList({8, 8});
    const std::string before = Stored();
    EXPECT_THAT(before, HasSubstr("FilterData=\"System, Guild\""));
    EXPECT_THAT(ReadTextFile(documents_ / kFile), Not(HasSubstr("SaveData")));

    // Resets the loaded texts to an empty English table, so the Korean checked at the end has to
    // come from the save.
    VRL::ClientStringData::Instance().LoadData(XmlDocument::Parse("<DataList/>"), "English");
    Restart();
    // Loading must reproduce the content exactly; a value lost or reordered on the way would show
    // up here.
    EXPECT_EQ(Stored(), before);
    EXPECT_EQ(Account().GetMacroMessage(2), " :) <3 \"&\"\n");
    EXPECT_EQ(Account().GetArenaDeck(2)->deckname, "Deck (2)");
    EXPECT_EQ(Account().GetPointMixData(ePOINT_TYPE::Gold)->last_checked_time, kStart);
    EXPECT_EQ(QJ_Audio::MusicVolume(), 0.35f);
    EXPECT_TRUE(localize_->IsKorean());
}

TEST_F(SaveTest, ALoadLeavesTheFileAloneUntilItsEnd) {
    Store(kFile, "<App Localize='Korean'/><Raid LastRaidIdn='7'/>");
    const std::string before = Stored();
    std::string during;
    // The change of language in the middle of the load misses this key.
    VRL::ClientStringData::OnKeyMissed += Bind(this, [&](const std::string&) { during = Stored(); });
    // This label has a key without a text, so a refresh caused by the switch to Korean reports it
    // again, in the middle of the load.
    AddLabel("")->Object().AddComponent<LocalizeText>()->SetText("Test_Missing");
    // Setting the text may have reported the key already; clearing makes sure the copy was taken
    // during LogIn.
    during.clear();
    LogIn();
    // A save triggered halfway would have replaced the Raid value with a default before it was
    // read.
    EXPECT_EQ(during, before);
    EXPECT_EQ(Account().LastRaidIdn(), 7);
}

TEST_F(SaveTest, FilesOfEarlierVersionsAreRead) {
    Store(kFile, R"(
        <Battle AutoBattle="1023" AutoFirstSkillBattle="1">
          <BattleSpeed Mode="Arena" IDX="2"/><BattleSpeed Mode="Arena" IDX="3"/><BattleSpeed IDX="1"/>
        </Battle>
        <Chat LastChatOptionV2="8" LastChatOption="1" LastChatChannel="many"/>
        <Setting MaxStatminaPush="True" NotificationFlags="None" LowQuality="true"/>
        <Dialogue><Any DialogueType="ItemShop"/><Any/></Dialogue>
        <EventDungeonDeck><Deck IDX="3"/><Deck/><Deck IDX="1"/></EventDungeonDeck>)");
    LogIn();
    // 1023 has ten bits set and only the lower nine remain, giving 511. The 1 keeps its lowest bit
    // and gains bits 9 to 15: 65024 + 1 = 65025.
    EXPECT_THAT(Stored(), HasSubstr(R"(AutoBattle="511" AutoFirstSkillBattle="65025")"));
    // The first of two entries for a mode wins, and the entry without a mode is not applied to
    // Simulation.
    EXPECT_EQ(Account().GetBattleSpeed(eBattleMode::Arena), 2);
    EXPECT_EQ(Account().GetBattleSpeed(eBattleMode::Simulation), 0);
    EXPECT_EQ(Account().LastChatOption(), 65535);
    EXPECT_EQ(ToNumber(Account().NotificationFlag()), 1265);
    EXPECT_EQ(Time::FrameRateLimit(), 30);
    // An entry without a type is dropped.
    EXPECT_THAT(Account().ClientDialogueList(), testing::ElementsAre(eClientDialogueType::ItemShop));
    ASSERT_EQ(Account().EventDungeonDeckList().Count(), 2);
    // The deck without an index is dropped and the rest are sorted, so 1 comes ahead of 3.
    EXPECT_EQ(Account().EventDungeonDeckList()[0]->deck_idx, 1);
}

TEST_F(SaveTest, ADamagedFileGivesTheDefaultsAndAFailedWriteKeepsTheValues) {
    WriteFileAtomically(documents_ / kFile, "not a cipher text");
    LogIn();
    // After the unreadable file, LogIn leaves a readable one holding the defaults.
    EXPECT_THAT(Stored(), HasSubstr("AutoBattle=\"130\""));

    const Bytes before = ReadFile(documents_ / kFile);
    // With this key the write fails: the value stays in memory, and the bytes on disk must be the
    // previous ones, neither truncated nor removed.
    AppSettings::Current().local_file_key = "short";
    Account().SetLastRaidIdn(4);
    EXPECT_EQ(Account().LastRaidIdn(), 4);
    EXPECT_EQ(ReadFile(documents_ / kFile), before);
}

TEST_F(SaveTest, OnlyARealChangeWritesAndABatchWritesOnce) {
    // Nobody is logged in yet, so there is no account file to write.
    EXPECT_FALSE(Writes([] { Account().SetBGMOff(true); }));
    LogIn();
    EXPECT_FALSE(Writes([] { SaveData::MainInstance().LoadUserData("ann", LoginPlatform::Guest, 1, false); }));
    // This mode is on by default and the deck index below is already 0, so neither call changes
    // anything.
    EXPECT_FALSE(Writes([] { Account().SetAutoBattle(eBattleMode::ArenaLab, true); }));
    EXPECT_FALSE(Writes([] { Account().SetLastSelectedCardDeckIdx(0); }));
    EXPECT_TRUE(Writes([] { Account().SetAutoBattle(eBattleMode::ZuriredirDungeon, true); }));
    EXPECT_FALSE(Writes([] { Account().SetAutoBattle(eBattleMode::WorldDungeon, true); }));
    EXPECT_TRUE(Writes([] { Account().SetMacroMessage(3, "hi"); }));
    EXPECT_FALSE(Writes([] { Account().SetMacroMessage(3, "hi"); }));

    // Asking for a deck that does not exist creates it, so even this getter writes.
    EXPECT_TRUE(Writes([] { Account().GetArenaDeck(5); }));
    EXPECT_TRUE(Writes([] { Account().ArenaDeckInitial(3); }));
    // A smaller count than the present one leaves the decks alone; the last is still the one from
    // the call with 3.
    EXPECT_FALSE(Writes([] { Account().ArenaDeckInitial(2); }));
    EXPECT_EQ(Account().ArenaDeckList().Last()->deckname, "Arena Deck 2");

    // While saving is disabled a change only sets IsDirty. Saving must be enabled again before
    // DoSave, which writes once and clears the mark.
    Account().DoSaveEnable = false;
    EXPECT_FALSE(Writes([] { Account().SetVibration(false); }));
    EXPECT_TRUE(Account().IsDirty);
    Account().DoSaveEnable = true;
    EXPECT_TRUE(Writes([] { Account().DoSave(); }));
    EXPECT_FALSE(Account().IsDirty);
}

TEST_F(SaveTest, APointMixCheckExpiresByTheServersClock) {
    Account().SetPointMixChecked(ePOINT_TYPE::Gold, true);
    AdvanceServerTime(TimeSpan::FromMinutes(60));
    // A limit of 0 does not show the popup, and 61 minutes have not yet passed. The limit of 60
    // comes last because reaching it also removes the stored check.
    EXPECT_FALSE(Account().IsShowPointMixPopup(ePOINT_TYPE::Gold, 0));
    EXPECT_FALSE(Account().IsShowPointMixPopup(ePOINT_TYPE::Gold, 61));
    EXPECT_TRUE(Account().IsShowPointMixPopup(ePOINT_TYPE::Gold, 60));
    EXPECT_FALSE(Account().GetPointMixData(ePOINT_TYPE::Gold));
}

TEST_F(SaveTest, PasswordsLeaveTheDeviceFile) {
    // The repeated host a:1 must keep its first entry, and the empty one is skipped. The CRC is
    // above 2,147,483,647, so it does not fit a signed 32-bit number.
    Store("savemain.dat", R"(
        <Auth LoginID="ann" LoginPW="secret1" LastLoginHostPort="b:2" LastLoadedFontBundleName="f.vexpak"
              LastLoadedFontBundleCRC="4000000000">
          <LoginHost><Data HostPort="a:1" ID="bo" PW="secret2"/><Data HostPort="a:1" PW="other"/><Data/></LoginHost>
        </Auth>
        <AssetBundleFailed><Data BundlePath="x.vexpak"/><Data/></AssetBundleFailed>)");
    Restart();
    // Any save rewrites the device file; from then on it must hold none of the three passwords,
    // yet they have to be there after the next restart.
    SaveMainData::Instance().UpdateLastLoginByHost("b:2", "cy", "secret3");
    EXPECT_THAT(Stored("savemain.dat"), Not(HasSubstr("secret")));

    Restart();
    // Taken after the second restart, because Restart clears the instance a former reference would
    // point to.
    const SaveMainData& device = SaveMainData::Instance();
    EXPECT_EQ(device.LastLoginPW(), "secret1");
    ASSERT_EQ(device.LoginHostPortList().Count(), 2);
    EXPECT_EQ(device.LoginHostPortList()[0].login_pw, "secret2");
    // The new host b:2 joins a:1, which makes the two entries counted above.
    EXPECT_EQ(device.LoginHostPortList()[1].login_pw, "secret3");
    EXPECT_THAT(device.AssetbundleFailedList(), testing::ElementsAre("x.vexpak"));
    EXPECT_EQ(ZQDBundleManager::GetAssetBundleCRC("f.vexpak"), 4'000'000'000u);
}

TEST_F(SaveTest, SupportQuestionsBelongToTheirAccount) {
    SaveCustomerServiceData& contacts = SaveCustomerServiceData::Instance();
    LogIn("ann");
    // At most three questions are kept, those with the earliest dates: the fourth call, day 4,
    // pushes out day 9, and the list ends up as 3, 4, 5.
    for (const int day : {9, 5, 3, 4}) {
        contacts.AddData({1, Format("Help ({0})", day), "ann@example.com", kStart, kStart.AddDays(day)}, 3);
    }
    LogIn("bo");
    // The same object now serves the other account and must not offer the previous one's address.
    EXPECT_EQ(contacts.LastSavedEmail(), "");
    contacts.AddData({2, "Mine", "bo@example.com", kStart, kStart}, 3);
    EXPECT_THAT(Stored("save_cs_bo_Guest_S1.dat"), Not(HasSubstr("ann")));

    LogIn("ann");
    List<std::string> questions;
    for (const auto& question : contacts.SavedList()) questions.Add(question.contents);
    EXPECT_THAT(questions, testing::ElementsAre("Help (3)", "Help (4)", "Help (5)"));
}

}  // namespace
}  // namespace zqd
