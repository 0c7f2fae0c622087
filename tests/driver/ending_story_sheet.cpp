#include "app/game_main.h"
#include "engine/scene/describe.h"
#include "screens/dungeons/page_world_ending.h"
#include "ui/services/tutorial.h"

namespace zqd::driver {

// Stands in for the story that follows the first world's last stage: a button loads the ending page, and the sheet,
// as the page's controller, runs the phases one after another the way the story does, without its talks, and goes
// back to the lobby at the end.
class EndingStorySheet : public Tutorial {
    ZQD_COMPONENT(EndingStorySheet, Tutorial);

public:
    bool CheckAllDialogue() override {
        const Ref<PAGE_WorldEnding> page = EndingPage();
        if (!page) return false;
        if (!std::exchange(mStarted, true)) {
            page->Setup("WorldEnding_Realm",
                        {"PAGE_WorldEnding_Line1", "PAGE_WorldEnding_Line2", "PAGE_WorldEnding_Line3"});
            page->Play();
        }
        return true;
    }

    void CustomEvent(const std::string& name, const Value&) override {
        const Ref<PAGE_WorldEnding> page = EndingPage();
        if (!page) return;
        if (name == "UIEnding_TextAniFinish") {
            page->PlayBackgroundAni();
            page->Setup("VurizEnding_Heaven");
        } else if (name == "UIEnding_BackgroundAniFinish") {
            TalkOptions options;
            options.callback = Bind(this, [page](int) {
                if (page) page->PlayBackgroundEndAni();
            });
            Talk(kClosingTalk, options);
        } else if (name == "UIEnding_BackgroundEndAniFinish") {
            mRunning = false;
            GameMain::Instance().LoadPage("PAGE_Main");
        }
    }

    Ref<SceneObject> m_Sheet;

private:
    static constexpr int kClosingTalk = 1303;

    Ref<PAGE_WorldEnding> EndingPage() const {
        return mRunning ? As<PAGE_WorldEnding>(GameMain::Instance().CurrentPage()) : nullptr;
    }

    // The page installs the controller of its own template as it starts; this one takes the place while it loads.
    void OnUpdate() override {
        if (EndingPage() && !Tutorial::Exists()) Tutorial::Install(this);
    }

    void OnClickEnding() {
        m_Sheet->SetActive(false);
        mRunning = true;
        mStarted = false;
        GameMain::Instance().LoadPage("PAGE_WorldEnding");
    }

    bool mRunning = false;
    bool mStarted = false;
};

ZQD_DESCRIBE(EndingStorySheet) {
    ZQD_FIELDS(m_Sheet);
    ZQD_HANDLERS(OnClickEnding);
}

}  // namespace zqd::driver
