/*
 * Shows one status label and offers click handlers that open popups, raise alarms, change page or
 * switch the language. The label is held back until the loading gauge has filled. The popups
 * answer later, through callbacks bound to the page, and those callbacks write their result to the
 * same label. The table at the end names the label and the click handlers for the engine.
 */
#include "base/text.h"
#include "engine/scene/describe.h"
#include "engine/toolkit/ui_label.h"
#include "net/packets/reward.h"
#include "shell/game_main.h"
#include "system/localize_manager.h"
#include "system/save/save_main_data.h"
#include "ui/alarm_manager.h"
#include "ui/framework/page_base.h"
#include "ui/framework/popup_input_text.h"
#include "ui/framework/popup_message.h"

namespace zqd {

// The pages of the shell's journey, which open each of the common popups.
class SamplePage : public PageBase {
    ZQD_COMPONENT(SamplePage, PageBase);

public:
    Routine PostInit() override {
        // One frame passes between steps, so the status text below waits until the gauge has
        // reached 30.
        for (mLoadingGaugeMax = 30; mLoadingGaugeStep < mLoadingGaugeMax; LoadingStep()) co_await NextFrame();
        // Opened without a parameter, the page shows "Visit 1".
        m_Status->SetText("Visit " + ToText(mParams.AtOr(0).GetOr(1)));
    }

    bool HandleBackKeyClicked() override {
        GameMain::Instance().ApplicationQuit(true);
        return true;
    }

private:
    void OnClickGo(std::string page) { GameMain::Instance().LoadPage("PAGE_PageRelay", {page}); }
    void OnClickReload() { GameMain::Instance().LoadPage("PAGE_PageRelay", {m_PageName, 2}); }
    void OnClickToast() { GameMain::DevelopAlarm(); }
    void OnClickBanner() { AlarmManager::Instance().AddCompleteAchievement(1, 1); }
    void OnClickFail() { throw Error("The bridge is out"); }
    void OnAnswer(int button) { m_Status->SetText("Answer " + ToText(button)); }

    void OnClickAsk() {
        // The label is written before the button is judged, so "Why?" leaves "Answer 2" behind the
        // second popup. The 2 tested here must stay equal to the value given to "Why?" below.
        const auto on_answer = [this](int button) {
            OnAnswer(button);
            if (button == 2) POPUP_Message::OpenPopup("The road is long, and there is no inn.");
        };
        POPUP_Message::OpenPopup(true, "Will you leave the camp tonight?",
                                 {{2, "Why?", false}, {kNo, "POPUP_NO", true}, {kYes, "ico_ok", "POPUP_YES", true, 2}},
                                 Bind(this, on_answer));
    }

    void OnClickPay() {
        const List<Shared<CS_RewardData>> price{MakeShared<CS_RewardData>(eREWARD_TYPE::BlueGem, 0, 40),
                                                MakeShared<CS_RewardData>(eREWARD_TYPE::Gem, 0, 1260)};
        // The lambda keeps its own state between calls and uses nothing of the page. A call with
        // `first` set gives false; the calls after it give true, false, true and so on.
        const auto toggle = [checked = false](bool first, PopupMessageProperty&) mutable {
            return checked = !first && !checked;
        };
        POPUP_Message::OpenPointMixPopup(ePOINT_TYPE::BlueGem, price, true, Unowned(toggle),
                                         Bind(this, &SamplePage::OnAnswer));
    }

    void OnClickStory() {
        POPUP_Message::OpenPopup(
            Repeat("The wardens walked on through the mist, and the trees closed behind them. ", 12));
    }

    void OnClickRoom() {
        const auto request = MakeShared<PopupInputTextProperty>();
        // The complement of None holds every flag that None lacks, so the settings for text,
        // number, check box and choice are all filled in below.
        request->m_PopupType = ~POPUP_InputText::ePopupTypeFlag::None;
        request->m_Title = "New room";
        request->m_Desc = "Give your room a name.";
        request->m_Text = "Open room";
        request->m_MaxLength = 20;
        request->m_NumFieldString = "Least power";
        request->m_RadioBtnString = "+{0}";
        request->m_Radio_num = {10, 100, 1000};
        request->m_Min = 10;
        request->m_Max = 5000;
        request->m_DefaultNum = 50;
        request->m_CheckFieldString = "Start when full";
        request->m_CheckHelpTooltip = "The raid begins as soon as every seat is taken.";
        request->m_BoolFieldString = "Who may join";
        request->m_BoolField_RaidoBtnString = {"Anyone", "Friends"};
        request->m_DefaultBool = true;
        // The status is written before the name is judged, so "taken" shows up there too, although
        // the callback then returns false.
        request->m_SubmitCallback =
            Bind(this, [this](const std::string& text, const std::string&, int number, bool choice, bool checked) {
                m_Status->SetText(Format("{0}; {1}; {2}; {3}", text, number, choice, checked));
                return text != "taken";
            });
        POPUP_InputText::OpenPopup(request);
    }

    void OnClickLanguage() {
        LocalizeManager& texts = LocalizeManager::Instance();
        // Korean changes to English, and any other language to Korean.
        texts.Load(texts.IsKorean() ? "English" : "Korean", "", true);
    }

    Ref<UILabel> m_Status;
};

ZQD_DESCRIBE(SamplePage) {
    ZQD_FIELDS(m_Status);
    ZQD_HANDLERS(OnClickGo, OnClickReload, OnClickToast, OnClickBanner, OnClickFail, OnClickAsk, OnClickPay,
                 OnClickStory, OnClickRoom, OnClickLanguage);
}

}  // namespace zqd
