#include "engine/templates/template.h"
#include "engine/toolkit/controls/ui_progress_bar.h"
#include "engine/toolkit/ui_sprite.h"
#include "tests/support/game/shell_test.h"
#include "ui/framework/popup_manager.h"
#include "ui/widgets/popup_progress.h"
#include "ui/widgets/ui_guild_emblem.h"
#include "ui/widgets/ui_icon.h"

namespace zqd {
namespace {

using ProgressPopupTest = ShellTest;

TEST_F(ProgressPopupTest, TheBarRunsAndIsFullForTheWaitBeforeTheResult) {
    Ref<POPUP_Progress> popup;
    int result = -1;
    const Ref<UISprite> owner = Add<UISprite>();
    POPUP_Progress::OpenPopup(0.2f,
                              Bind(owner, [&](Ref<PopupBase> made) { popup = made->GetComponent<POPUP_Progress>(); }),
                              Bind(owner, [&](int id) { result = id; }));
    Settle();
    const Ref<UIProgressBar> bar = popup->GetComponentInChildren<UIProgressBar>();
    SetText("Entering", "Entering the room");
    popup->ShowProgress("Entering", 0.2f, 0.6f, 2);
    StepFor(1);
    EXPECT_NEAR(bar->GetValue(), 0.4f, 0.03f);
    popup->CloseAdvance(7, 1);
    StepFor(0.8f);
    EXPECT_EQ(bar->GetValue(), 1);
    EXPECT_FALSE(popup->IsClosed());
    StepFor(1);
    EXPECT_EQ(result, 7);
}

// The reply that a progress waits for may finish it after the popup was taken away in the same frame (all popups
// closed, as a page switch or a re-login closes them): it finishes nothing and throws nothing. Found by random play in
// the raid lobby (seed 7232), where a refused room leads to the lobby before the progress is finished.
TEST_F(ProgressPopupTest, AReplyAfterThePopupWasTakenAwayFinishesNothing) {
    Ref<POPUP_Progress> popup;
    int closes = 0;
    const Ref<UISprite> owner = Add<UISprite>();
    POPUP_Progress::OpenPopup(0.2f,
                              Bind(owner, [&](Ref<PopupBase> made) { popup = made->GetComponent<POPUP_Progress>(); }),
                              Bind(owner, [&](int) { ++closes; }));
    Settle();
    ASSERT_TRUE(popup);
    PopupManager::Instance().CloseAll();
    ASSERT_TRUE(popup) << "the popup goes at the end of the frame";
    const int closes_before = closes;
    for (const float wait : {0.0f, 1.0f}) EXPECT_NO_THROW(popup->CloseAdvance(-1, wait));
    StepFor(1.5f);
    EXPECT_EQ(closes, closes_before);
}

using GuildEmblemTest = ShellTest;

TEST_F(GuildEmblemTest, DrawsTheTextAndNothingForIndexesWithoutPictures) {
    const auto emblem = Template::Get("UI_GuildEmblem")->Instantiate<UI_GuildEmblem>(root_);
    emblem->SetShow(false);
    emblem->Setup("E_3_EC_2_P_5_PC_1_BC_3");
    EXPECT_EQ(emblem->m_EmblemIMG->IconName(), "guild_emblem_03");
    EXPECT_EQ(emblem->m_PatternIMG->IconName(), "guild_sub_05");
    EXPECT_EQ(emblem->m_EmblemIMG->IconSprite()->GetColor().ToHex(true), "E2B960FF");
    EXPECT_EQ(emblem->m_BackGround->GetColor().ToHex(true), "E2574CFF");
    for (const char* text : {"", "E_500_P_x_BC_500"}) {
        emblem->Setup(text);
        EXPECT_EQ(emblem->m_EmblemIMG->IconName(), "");
        EXPECT_EQ(emblem->m_BackGround->GetColor(), Color::White());
    }
}

}  // namespace
}  // namespace zqd
