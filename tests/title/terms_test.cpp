/*
 * Checks where the terms popup finds its texts and when it lets itself be closed. Texts come from
 * two temporary places, patched files in the data folder and built-in files under a resource root,
 * and each file's content names its origin, so the text returned tells which place won. The popup
 * tests then contrast account creation, where agreement is required, with the settings, where it
 * has been given already.
 */
#include "base/files.h"
#include "base/guards.h"
#include "base/resources.h"
#include "base/text.h"
#include "engine/toolkit/ui_widget.h"
#include "player/player_data.h"
#include "system/url_data.h"
#include "tables/terms_info.h"
#include "tests/support/game/shell_test.h"
#include "title/popup_terms_and_conditions.h"
#include "ui/framework/popup_manager.h"
#include "ui/widgets/ui_sprite_multi.h"

namespace zqd {
namespace {

using POPUP_TYPE = POPUP_TermsAndConditions::POPUP_TYPE;

class Terms : public ShellTest {
protected:
    // Row 1 is the default row and row 2 is not, which decides whether a row may serve another
    // language. The root is added here and taken away in the destructor, before the member that
    // owns the folder is destroyed, so later tests do not search it.
    Terms() {
        Resources::AddRoot(resources_.Path());
        TermsInfoManager::Instance().ImmediateLoad(R"(<DataList data_id="TBC_Terms" version="1">
            <Row Order="1" Localize="ko" IsDefault="true" TextSize="0" FileName="terms_ko"/>
            <Row Order="2" Localize="ja" TextSize="30" FileName="privacy_ja"/>
          </DataList>)");
        AddTemplate("PAGE_Plain", R"(<Page class="PageBase"/>)");
        GameMain::Instance().LoadPage("PAGE_Plain");
        Settle();
    }
    ~Terms() override { Resources::RemoveRoot(resources_.Path()); }

    static void Patch(const std::string& name) {
        WriteFileAtomically(URLData::GetDataFilePath("config/" + name + ".bytes"), "patched " + name);
    }
    void Resource(const std::string& name) {
        WriteFileAtomically(resources_.Path() + "/Config/" + name + ".txt", "built-in " + name);
    }

    TempFolder resources_;
    Trackable listener_;
};

// The first place that holds a text wins: the patch and then the resources, first under the language's own name with
// the agreement's suffix, then under the row's own name without it.
TEST_F(Terms, TextsAreLookedForInTheirOrder) {
    struct Case {
        List<std::string> patched, built_in;
        int agreement;
        std::string expected;
    };
    // In the third case the patched "terms_ja" is passed over: agreement 2 asks for "terms_ja_2",
    // which exists nowhere, and the search goes on to the row's own "terms_ko", where the patch
    // comes before the resources. The second case shows that the language's built-in text still
    // beats a patch under the row's name.
    const Case cases[] = {
        {{"terms_ja", "terms_ko"}, {"terms_ja"}, 0, "patched terms_ja"},
        {{"terms_ko"}, {"terms_ja", "terms_ko"}, 0, "built-in terms_ja"},
        {{"terms_ko", "terms_ja"}, {"terms_ko"}, 2, "patched terms_ko"},
        {{"terms_ja_2"}, {"terms_ja"}, 2, "patched terms_ja_2"},
        {{}, {"terms_ja_2", "terms_ko"}, 2, "built-in terms_ja_2"},
        {{}, {"terms_ko"}, 0, "built-in terms_ko"},
        {{}, {}, 0, ""},
    };
    for (const Case& c : cases) {
        // Both folders are emptied first, or a file from an earlier case could win in this one.
        RemoveFolder(URLData::GetDataFilePath("config"));
        RemoveFolder(resources_.Path() + "/Config");
        for (const std::string& name : c.patched) Patch(name);
        for (const std::string& name : c.built_in) Resource(name);
        EXPECT_EQ(POPUP_TermsAndConditions::FindText(1, "ja", c.agreement), c.expected)
            << Join(",", c.patched) << " | " << Join(",", c.built_in) << " | " << c.agreement;
    }
    // Only a default row stands in for another language.
    EXPECT_EQ(POPUP_TermsAndConditions::FindText(2, "ko", 0), "");
}

// A language code that is not a plain name could lead out of the data folder: only the row's own file counts then.
TEST_F(Terms, ALanguageCannotLeadOutOfTheDataFolder) {
    Patch("terms_ko");
    // Files lie directly above both text folders, so a language that did lead out would have
    // something to find.
    WriteFileAtomically(URLData::GetDataFilePath("secret.bytes"), "secret");
    WriteFileAtomically(resources_.Path() + "/secret.txt", "secret");
    for (const std::string language : {"../secret", "../../Config/../secret", "a/b"}) {
        EXPECT_EQ(POPUP_TermsAndConditions::FindText(1, language, 0), "patched terms_ko") << language;
    }
}

TEST_F(Terms, AtAccountCreationOnlyBothTicksCloseIt) {
    PlayerData::Instance().SetAccountNeedAgree(true);
    int closed = 0;
    POPUP_TermsAndConditions::OpenPopup(POPUP_TYPE::ACCOUNT_CREATE, Bind(&listener_, [&](int) { ++closed; }));
    Settle();
    ASSERT_EQ(TopPopup(), "POPUP_TermsAndConditions");
    EXPECT_TRUE(PopupShows("Read both documents"));

    // Neither the back key nor a press on the block closes the popup at account creation.
    PressBack();
    Press("Block");
    // Three presses tick, untick and tick the left box again. It ends ticked, so the single press
    // on the right box completes the pair, closes the popup and clears the demand to agree.
    Press("OnLeftTOSClick");
    Press("OnLeftTOSClick");
    Press("OnLeftTOSClick");
    EXPECT_EQ(TopPopup(), "POPUP_TermsAndConditions");
    EXPECT_TRUE(PlayerData::Instance().AccountNeedAgree());
    Press("OnRightTOSClick");
    EXPECT_EQ(TopPopup(), "");
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(PlayerData::Instance().AccountNeedAgree());
}

TEST_F(Terms, FromTheSettingsTheAgreementShowsTickedAndTheBackKeyClosesIt) {
    POPUP_TermsAndConditions::OpenPopup(POPUP_TYPE::SETTING, {});
    Settle();
    EXPECT_TRUE(PopupShows("You agreed to these documents"));
    const Ref<PopupBase> popup = PopupManager::Instance().CurrentPopup();
    for (const char* box : {"OnLeftTOSClick", "OnRightTOSClick"}) {
        // A box shows its state in two places, the active sprite and the alpha of its first child,
        // and both have to say ticked.
        const Ref<UISpriteMulti> sprite = popup->Object().FindDescendant(box)->GetComponentInChildren<UISpriteMulti>();
        EXPECT_EQ(sprite->ActiveIndex(), 1) << box;
        EXPECT_EQ(sprite->Object().Children()[0]->GetComponent<UIWidget>()->Alpha(), 1) << box << "'s tick";
    }
    PressBack();
    EXPECT_EQ(TopPopup(), "");
}

}  // namespace
}  // namespace zqd
