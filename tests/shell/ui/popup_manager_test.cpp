/*
 * Drives the popup queue, several popups and the stack of page names through requests, frames and
 * key presses. One request loads at a time while later ones wait, and popups that are ready stack
 * up, the topmost taking the presses. The popups' callbacks write name and button into one shared
 * list, with -1 for a popup closed without a choice, so a test can compare both the results and
 * their order. Tests that run several rounds clear that list and close all popups in between.
 */
#include "engine/scene/describe.h"
#include "engine/scene/scene.h"
#include "engine/scene/time.h"
#include "engine/toolkit/controls/ui_camera.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_panel.h"
#include "net/packets/config.h"
#include "player/player_data.h"
#include "system/app_settings.h"
#include "tests/support/game/shell_test.h"
#include "ui/alarm_manager.h"
#include "ui/framework/popup_input_text.h"
#include "ui/framework/popup_message.h"
#include "ui/framework/popup_number_input.h"
#include "ui/framework/popup_webview.h"
#include "ui/framework/prefab_manager.h"
#include "ui/framework/stack_page_names.h"
#include "ui/widgets/ui_combo_box.h"

namespace zqd {

namespace {

using testing::ElementsAre;

// Fails, or closes itself, in the step that its request names.
class UnrulyPopup : public PopupBase {
    ZQD_COMPONENT(UnrulyPopup, PopupBase);

public:
    void Init(int depth, const Shared<PopupProperty>& property) override {
        // The base runs first, so that a failure or a closing in this step meets a popup whose
        // base part is already set up.
        PopupBase::Init(depth, property);
        Act("Init");
    }
    void PostInit() override { Act("PostInit"); }
    void Begin() override { Act("Begin"); }

private:
    // The request's text picks the step: with "close Begin", Init and PostInit pass untouched and
    // Begin closes the popup. A text that names no step changes nothing.
    void Act(const std::string& step) {
        if (mProperty->m_CustomParams == "fail " + step) throw Error("unruly");
        if (mProperty->m_CustomParams == "close " + step) Close();
    }
};

ZQD_DESCRIBE(UnrulyPopup) {}

class PopupTest : public ShellTest {
protected:
    PopupTest() {
        AddTemplate("PAGE_Plain", R"(<Page class="PageBase"/>)");
        GameMain::Instance().LoadPage("PAGE_Plain");
        // Ends the page's load before a test asks for its first popup.
        Settle();
    }

    // The callback keeps its own copy of the name but reaches the list through the fixture, so it
    // must not run after the test has ended.
    delegatePopupCallback Note(std::string name) {
        return Unowned([this, name](int button) { results_.Add(Format("{0}:{1}", name, button)); });
    }
    // The name serves as both the message and the mark of its result. Yes reports 1, No reports 0
    // and the back key -1.
    void Ask(const std::string& name) { POPUP_Message::OpenNoYesPopup(true, name, Note(name)); }
    static PopupManager& Popups() { return PopupManager::Instance(); }

    // Holds results in the order the callbacks ran, which need not be the order the popups were
    // asked for.
    List<std::string> results_;
};

TEST_F(PopupTest, StackInTheOrderAskedAndCloseFromAnywhere) {
    Ask("first");
    // Taken while this popup is the one being loaded; after Settle, CurrentPopup gives the third
    // one instead.
    const Ref<PopupBase> first = Popups().LoadingPopup();
    Ask("second");
    Ask("third");
    Settle();
    EXPECT_TRUE(PopupShows("third"));
    EXPECT_EQ(Popups().CurrentPopup()->GetComponent<UIPanel>()->Depth(), 600);
    // The next popup would lie 50 above the third: 600 + 50 = 650.
    EXPECT_EQ(Popups().NextPopupPanelDepth(), 650);

    first->Close();
    // A second Close on the same popup must not report again, so the results hold "first:-1" once.
    first->Close();
    Settle();
    EXPECT_TRUE(PopupShows("third"));
    Press("Yes");
    PressBack();
    EXPECT_THAT(results_, ElementsAre("first:-1", "third:1", "second:-1"));
    EXPECT_EQ(TopPopup(), "");
}

// A popup over another takes the screen to itself: nothing of the one beneath shows beside it until it is on top
// again, also under a number pad that tells it each number as it is typed.
TEST_F(PopupTest, OnlyThePopupOnTopIsInSight) {
    // A popup counts as in sight if at least one of its labels has a final alpha above 0, so this
    // works only for popups that have labels.
    const auto in_sight = [](const Ref<PopupBase>& popup) {
        return popup->GetComponentsInChildren<UILabel>().Exists(
            [](const Ref<UILabel>& label) { return label->FinalAlpha() > 0; });
    };
    const auto ask = [&](const std::string& name) {
        Ask(name);
        Settle();
        return Popups().CurrentPopup();
    };
    const Ref<PopupBase> first = ask("first");
    const Ref<PopupBase> second = ask("second");
    const Ref<PopupBase> third = ask("third");
    EXPECT_TRUE(in_sight(third));
    EXPECT_FALSE(in_sight(second));
    EXPECT_FALSE(in_sight(first));
    // Removing the middle popup must not uncover the first, because the third still lies on top.
    second->Close();
    Settle();
    EXPECT_FALSE(in_sight(first));
    Press("Yes");
    EXPECT_TRUE(in_sight(first));

    // Starts outside the pad's range of 1 to 9, so the 7 below can only have come from the
    // callback, and before Enter is pressed.
    int told = 0;
    POPUP_NumberInput::OpenPopup(1, 1, 9, Unowned([&](int number) { told = number; }), {});
    Settle();
    Press("7");
    EXPECT_EQ(told, 7);
    EXPECT_FALSE(in_sight(first));
    Press("Enter");
    EXPECT_TRUE(in_sight(first));
    EXPECT_EQ(TopPopup(), "POPUP_Message");
}

// The back key closes an open drop-down, on a popup or on the page, and only then what it lies on.
TEST_F(PopupTest, TheBackKeyClosesAnOpenDropDownFirst) {
    AddTemplate("PAGE_Sorted", R"(<Page class="PageBase"><ComboBox entries="2"/></Page>)");
    GameMain::Instance().LoadPage("PAGE_Sorted");
    Settle();
    const Ref<UIComboBox> box = Scene::FindComponents<UIComboBox>().First();
    box->Init(0, {.keys = List<int>{0, 1}, .titles = {"Newest", "Oldest"}}, Unowned([](int, bool) {}));
    box->Open(true, true);
    ASSERT_TRUE(box->IsOpen());
    PressBack();
    EXPECT_FALSE(box->IsOpen());
    EXPECT_EQ(GameMain::Instance().CurrentPageName(), "PAGE_Sorted");

    Ask("POPUP_Message_Leave");
    Settle();
    // The box belongs to the page beneath the popup, yet while it is open it takes the back key
    // first. The popup gets the second press.
    box->Open(true, true);
    PressBack();
    EXPECT_FALSE(box->IsOpen());
    EXPECT_EQ(TopPopup(), "POPUP_Message");
    PressBack();
    EXPECT_EQ(TopPopup(), "");
}

TEST_F(PopupTest, CloseAllRunsNoResultAndSparesTheRunningLoad) {
    Ask("shown");
    Settle();
    // With one popup on screen, this request becomes the running load and the next one waits, so
    // CloseAll meets all three states at once.
    Ask("loading");
    Ask("waiting");
    Popups().CloseAll();
    Settle();
    EXPECT_TRUE(PopupShows("loading"));
    Press("No");
    EXPECT_THAT(results_, ElementsAre("loading:0"));
    EXPECT_EQ(TopPopup(), "");
}

TEST_F(PopupTest, OneThatCannotBeShownReportsAndLetsTheQueueGoOn) {
    for (const char* name : {"POPUP_Missing", "../shell/POPUP_Message", "POPUP_NumberInput", "PAGE_PageRelay"}) {
        SCOPED_TRACE(name);
        results_.Clear();
        // While this one loads, the bad request has to wait in the queue, and the one after it
        // shows that the queue moved on. CloseAll then clears the round without adding results.
        Ask("before");
        Popups().OpenPopup(name, Note("bad"));
        Ask("after");
        Settle();
        EXPECT_THAT(results_, ElementsAre("bad:-1"));
        EXPECT_TRUE(PopupShows("after"));
        EXPECT_FALSE(UICamera::LockInputNotify);
        Popups().CloseAll();
    }
    // Covers all four rounds: the page logs the one error, and the other names fail with nothing
    // but their -1.
    EXPECT_THAT(TakeErrors(), ElementsAre("Invalide Popup compoent:PAGE_PageRelay"));
}

TEST_F(PopupTest, OneThatFailsOrClosesWhileOpeningLeavesNoLock) {
    AddTemplate("POPUP_Unruly", R"(<Dialog class="UnrulyPopup"/>)");
    for (const auto animation : {ePOPUP_ANIMATION_TYPE::None, ePOPUP_ANIMATION_TYPE::Soft}) {
        for (const std::string what : {"close Init", "close PostInit", "close Begin", "fail Init", "fail PostInit"}) {
            SCOPED_TRACE(what);
            results_.Clear();
            const auto request = MakeShared<PopupProperty>("POPUP_Unruly");
            request->m_AnimationType = animation;
            request->m_CustomParams = what;
            request->m_Callback = Note("unruly");
            Popups().OpenPopup(request);
            FrameLoop::StepFor(1);
            EXPECT_THAT(results_, ElementsAre("unruly:-1"));
            // A failing step leaves a message popup on top and one logged error, while a popup
            // that closes itself leaves neither. Both report -1 exactly once.
            EXPECT_EQ(TopPopup(), what.starts_with("fail") ? "POPUP_Message" : "");
            EXPECT_EQ(TakeErrors().Count(), what.starts_with("fail") ? 1 : 0);
            // These flags are static, so a lock left on would carry over into the next round.
            EXPECT_FALSE(UICamera::LockInputNotify || UICamera::LockOnKey);
            Popups().CloseAll();
        }
    }
}

TEST_F(PopupTest, TheServerLetsASingleChoiceCloseOnTheDimmedScreen) {
    for (const bool flag : {false, true}) {
        SCOPED_TRACE(flag);
        results_.Clear();
        PlayerData::Instance().GameConfig()->gameconfig_flags =
            flag ? eGameConfigFlag::EnableClosePopupOnlyHasCloseButton : eGameConfigFlag{};
        POPUP_Message::OpenPopup("one", Note("one"));
        Settle();
        Press("Block");
        EXPECT_EQ(TopPopup(), flag ? "" : "POPUP_Message");
        Popups().CloseAll();
        Ask("two");
        Settle();
        Press("Block");
        EXPECT_EQ(TopPopup(), "POPUP_Message") << "two choices never close outside";
        Popups().CloseAll();
        // With the flag on, the press on Block closes the first popup, which reports -1. With it
        // off, that popup stays until CloseAll, which reports nothing.
        EXPECT_EQ(results_, flag ? List<std::string>{"one:-1"} : List<std::string>{});
    }
}

TEST_F(PopupTest, WhatCountsAsOpenAndAClosingWithoutItsResult) {
    Ask("shown");
    Settle();
    POPUP_Message::OpenPopup("loading", Note("loading"));
    POPUP_InputText::OpenPopup("waiting", "", "", 10, nullptr);
    // One message popup is shown and another is loading, while the text input is merely waiting,
    // so the second check proves that a waiting request counts as open.
    EXPECT_TRUE(Popups().IsAlreadyOpen("POPUP_Message"));
    EXPECT_TRUE(Popups().IsAlreadyOpen("POPUP_InputText"));
    Popups().CloseAll();
    EXPECT_FALSE(Popups().IsAlreadyOpen("POPUP_Message")) << "the one that is being loaded does not count";
    Settle();
    EXPECT_TRUE(Popups().IsAlreadyOpen("POPUP_Message"));

    // A plain Close would add "loading:-1" to the results.
    Popups().CurrentPopup()->CloseDontCallback();
    Settle();
    EXPECT_EQ(TopPopup(), "");
    EXPECT_TRUE(results_.IsEmpty());
}

TEST_F(PopupTest, MessageButtonsWaitStayOrLackALayout) {
    // A stopped game clock must not keep popups from opening or their buttons from answering.
    Time::SetScale(0);
    POPUP_Message::OpenPopup(true, "?", {{7, "Stay", false}, {8, "", "Late", true, 3}}, Note("m"));
    Settle();
    // The title carries the wait that is left, and a press during it does nothing: 8 never appears
    // among the results.
    Press("Late(2)");
    // This button reports 7 but leaves the popup open, so the same popup reports again, with -1,
    // on the back key.
    Press("Stay");
    PressBack();
    POPUP_Message::OpenPopup("?", POPUP_Message::Buttons::Filled(4, {1, "A", true}), Note("four"));
    Settle();
    EXPECT_THAT(results_, ElementsAre("m:7", "m:-1", "four:-1"));
    EXPECT_THAT(TakeErrors(), ElementsAre("not exist button count : 4 "));
}

TEST_F(PopupTest, NumberPadStaysInRange) {
    // In the last case 9 and three times "000" make 9,000,000,000, past the largest int of
    // 2,147,483,647. The pad has to stop at the limit without overflowing and stay there for the
    // remaining keys.
    constexpr int kLargest = std::numeric_limits<int>::max();
    // The pad opens at 20, and the first digit replaces what stands there: 5 gives 5, raised to
    // the minimum of 10, and 7 with "000" gives 7000, cut to 5000. Digits after Max start afresh
    // too, so 4 and 2 give 42.
    const struct {
        int min, max;
        List<std::string> keys;
        int result;
    } cases[] = {
        {10, 5000, {}, 20},
        {10, 5000, {"5"}, 10},
        {10, 5000, {"7", "000"}, 5000},
        {1, 5000, {"Max", "4", "2"}, 42},
        {0, kLargest, {"9", "000", "000", "000", "000", "9"}, kLargest},
    };
    for (const auto& test : cases) {
        int result = 0;
        POPUP_NumberInput::OpenPopup(20, test.min, test.max, nullptr,
                                     Unowned([&](int, const ValueList& params) { result = params[0].Get<int>(); }));
        Settle();
        for (const std::string& key : test.keys) Press(key);
        Press("Enter");
        EXPECT_EQ(result, test.result);
    }
}

TEST_F(PopupTest, ARegionHasItsVariant) {
    // Fetches the popup anew on each call, so the second check fails if the layout from before the
    // change of region is handed out again.
    const auto has_myriads = [] {
        return static_cast<bool>(
            PrefabManager::Instance().GetPopup("POPUP_NumberInput")->Object().FindDescendant("Key0000"));
    };
    EXPECT_FALSE(has_myriads());
    GlobalData::SetGlobalType(eGlobalType::JP);
    EXPECT_TRUE(has_myriads());
}

TEST_F(PopupTest, WebViewRefusesOtherAddressesAndWalksItsList) {
    POPUP_Webview::OpenPopup(List<std::string>{"http://127.0.0.1:1/a", "http://127.0.0.1:1/b"}, true, Note("web"));
    while (!Popups().CurrentPopup()) FrameLoop::Step();
    // The loop above stops as soon as the popup is there. It walks its list and closes by itself,
    // so a longer wait could lose it before the messages are sent.
    const Ref<POPUP_Webview> popup = As<POPUP_Webview>(Popups().CurrentPopup());
    const auto send = [&](WebViewMessage message) {
        return popup->OnWebViewEvent(ZQDNative::eWebViewState::Message, message, "");
    };
    // A scheme that merely begins with "http" is refused, and the marker in front of a file path
    // does not help it either.
    for (const char* target : {"", "httpx:run", "file:///etc/passwd", "[zqdweb]file:///etc/passwd"}) {
        EXPECT_FALSE(send({std::string("app://openurl?url=") + target, "app", "openurl"})) << target;
    }
    EXPECT_TRUE(send({"app://openurl?url=[ZQDWEB]http://127.0.0.1:1/c", "app", "openurl"}));
    EXPECT_FALSE(send({"", "app", "purchase", {{"package", "x"}}}));
    EXPECT_THAT(AlarmManager::Instance().ShownText(), testing::HasSubstr("cannot be bought"));

    List<std::string> shown;
    // The reference turns false once the popup is gone, which ends the loop; the limit of 1000
    // frames stops a popup that never closes from hanging the test.
    for (int frame = 0; frame < 1000 && popup; ++frame) {
        if (!popup->CurrentURL().empty() && !shown.Contains(popup->CurrentURL())) shown.Add(popup->CurrentURL());
        FrameLoop::Step(0.1f);
    }
    // The address accepted from the message above does not join the list.
    EXPECT_THAT(shown, ElementsAre("http://127.0.0.1:1/a", "http://127.0.0.1:1/b"));
    EXPECT_THAT(results_, ElementsAre("web:-1"));
}

TEST(StackPageNamesTest, RemovesFromTheLowestMatch) {
    StackPageNames stack;
    int number = 0;
    for (const char* name : {"A", "B", "A", "C", "B", "C"}) stack.Push(name, {++number});
    // The lowest C is the fourth entry, so it goes with everything above it, leaving A1, B2, A3.
    stack.RemoveStackRange2End("C");
    // Removes just the lowest A and passes over X, which has no match. B2 and A3 remain, so the
    // first Pop gives A with 3.
    stack.RemovePageNames({"A", "X"});
    ValueList params;
    EXPECT_EQ(stack.Pop(params), "A");
    EXPECT_EQ(params, ValueList{3});
    EXPECT_EQ(stack.Pop(params), "B");
    // An empty stack gives an empty name and also clears the parameters left by the Pop before.
    EXPECT_EQ(stack.Pop(params), "");
    EXPECT_TRUE(params.IsEmpty());
}

}  // namespace

}  // namespace zqd
