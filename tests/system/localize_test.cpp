/*
 * Checks how localized texts are loaded, overridden, shown on labels and cached. Language data
 * comes from built-in texts, downloaded encrypted files or bytes handed to Load; GlobalData then
 * looks up a text under its group and id joined by an underscore. LocalizeText components turn
 * those lookups into label text and follow a change of language. The chosen language and font are
 * also written to the save singletons, which the tests read back.
 */
#include "base/files.h"
#include "base/guards.h"
#include "engine/templates/template.h"
#include "engine/toolkit/ui_font.h"
#include "net/packets/config.h"
#include "qjlib/qjx_xml.h"
#include "system/global_data.h"
#include "system/localize_text.h"
#include "system/save/save_data.h"
#include "system/save/save_main_data.h"
#include "system/url_data.h"
#include "tests/support/system/game_test.h"

namespace zqd {
namespace {

class LocalizeTest : public GameTest {
protected:
    // Gives Time_Day a new text and adds Time_Extra; the attributes argument is where a caller
    // puts the version.
    static std::string LanguageFile(const std::string& attributes) {
        return "<DataList " + attributes +
               "><Time><Text id='Day'>patched</Text><Text id='Extra'>extra</Text></Time></DataList>";
    }

    Ref<LocalizeText> AddText() { return AddLabel("")->Object().AddComponent<LocalizeText>(); }
};

TEST_F(LocalizeTest, ADownloadedFileWinsOnlyWithAHigherVersion) {
    const std::string path = URLData::GetDataFilePath("localize/units_English.xml.bytes");
    // Only version 2 replaces the built-in "1d". A file that loses still supplies Time_Extra, an
    // id the built-in texts lack, and is deleted from disk.
    for (const auto& [version, wins] : {std::pair{"version='2'", true}, {"version='1'", false}, {"", false}}) {
        QJX_XML::SaveXmlToEncryptFile(path, LanguageFile(version), GlobalData::Instance().GET_EKEY());
        localize_->Reload();
        EXPECT_EQ(GlobalData::GetLocalizeText("Time_Day", 1), wins ? "patched" : "1d") << version;
        EXPECT_EQ(GlobalData::GetLocalizeText("Time_Extra"), "extra");
        EXPECT_EQ(FileExists(path), wins);
    }

    // A file that cannot be decrypted is ignored but kept, unlike an outdated one. The second file
    // holds a text without an id, which must not stop the reload.
    WriteFileAtomically(path, "damaged");
    WriteFileAtomically(URLData::GetDataFilePath("localize/bad_GameCode.xml"), "<DataList><A><Text/></A></DataList>");
    localize_->Reload();
    EXPECT_EQ(GlobalData::GetLocalizeText("Time_Day", 1), "1d");
    EXPECT_FALSE(GlobalData::LocalizeTextContain("Time_Extra"));
    EXPECT_TRUE(FileExists(path));
}

TEST_F(LocalizeTest, AnotherLanguagesFileAndAPathForALanguageChangeNothing) {
    // English is current, so Korean bytes are not applied; the same content passed for English
    // further down is.
    localize_->Load("Korean", AsBytes(LanguageFile("")));
    localize_->Load("../Config", "", false);
    EXPECT_EQ(localize_->GetLocalize(), "English");
    EXPECT_EQ(GlobalData::GetLocalizeText("Time_Day", 1), "1d");
    localize_->Load("English", AsBytes(LanguageFile("")));
    EXPECT_EQ(GlobalData::GetLocalizeText("Time_Day", 1), "patched");
}

TEST_F(LocalizeTest, SwitchingRefreshesLabelsAndSwapsTheFont) {
    Template row("Row", "<Label text='Reward_Name_Gold'/>", "test");
    const Ref<UILabel> shown = row.Instantiate<UILabel>(root_);
    const Ref<UILabel> hidden = row.Instantiate<UILabel>(root_);
    // An inactive label is left out of the switch at first and has to catch up once it is
    // activated again.
    hidden->Object().SetActive(false);
    int updates = 0;
    shown->GetComponent<LocalizeText>()->SetLocalizeUpdateCallback(Bind(this, [&] { ++updates; }));
    EXPECT_EQ(shown->Text(), "Gold");

    localize_->Load("Korean", "Title", false);
    hidden->Object().SetActive(true);
    EXPECT_EQ(shown->Text(), "골드");
    EXPECT_EQ(hidden->Text(), "골드");
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(SaveMainData::Instance().LastLoadedLocalize(), "Korean");

    // An unknown font name leaves both the font in use and the saved name as they were.
    localize_->FontLoad("NoSuchFont");
    EXPECT_EQ(UIFont::Main()->Replacement()->Name(), "Title");
    EXPECT_EQ(SaveMainData::Instance().LastLoadedFontName(), "Title");

    // An empty name selects the usual font. Loading it twice keeps the same object, while
    // FontReload makes a new one; holding the old pointer keeps its address from being reused, so
    // the last comparison is reliable.
    localize_->FontLoad("");
    const Shared<UIFont> usual = UIFont::Main()->Replacement();
    localize_->FontLoad("");
    EXPECT_EQ(UIFont::Main()->Replacement(), usual);
    EXPECT_EQ(SaveData::Instance().FontName(), "");
    localize_->FontReload();
    EXPECT_NE(UIFont::Main()->Replacement(), usual);
}

TEST_F(LocalizeTest, ALabelComposesArgumentsReplacementsAndAddedTexts) {
    SetText("Test_Line", "{0} {1:N0} {2} <x><y>");
    SetText("eREWARD_TYPE_Gem", "jewels");
    const Ref<LocalizeText> text = AddText();
    // Leading texts are each put in front of the previous one, so A then B reads "BA"; trailing
    // ones are appended in order and may be text keys.
    text->SetAddedText(true, {"A", "B"});
    text->SetAddedText(false, {"C", "Reward_Name_Gem"});
    // A replacement without a value leaves its marker "<y>" in place, and an empty marker is
    // skipped. The enum argument is shown through the text eREWARD_TYPE_Gem.
    text->SetTextWithReplace("Test_Line", {{"<x>", "Reward_Name_Honor"}, {"<y>", std::nullopt}, {"", "never"}},
                             {"Reward_Name_Gold", 1200, eREWARD_TYPE::Gem});
    EXPECT_EQ(text->GetText(), "BAGold 1,200 jewels Honor<y>CGems");
    // A plain SetText drops the arguments and replacements but keeps the added texts.
    text->SetText("plain");
    EXPECT_EQ(text->GetText(), "BAplainCGems");
}

TEST_F(LocalizeTest, TheWebCacheKeepsTextsIntactForAMonth) {
    std::string text;
    localize_->AddWebLocalizeText("_wt_(old)", " a & <b>\n\tc\n");
    // Age alone does not hide the entry: a load 40 days later still returns it, trimmed at both
    // ends. Only after another text has been added does the next load come up without it.
    DateTime::AdvanceClock(TimeSpan::FromDays(40));
    localize_->LoadWebLocalizeCached();
    ASSERT_TRUE(localize_->GetWebLocalizeText("_wt_(old)", text));
    EXPECT_EQ(text, "a & <b>\n\tc");

    localize_->AddWebLocalizeText("_wt_new", "new");
    localize_->LoadWebLocalizeCached();
    EXPECT_FALSE(localize_->GetWebLocalizeText("_wt_(old)", text));
    EXPECT_TRUE(localize_->GetWebLocalizeText("_wt_new", text));
}

}  // namespace
}  // namespace zqd
