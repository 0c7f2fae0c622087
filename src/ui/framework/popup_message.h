#pragma once

#include "net/packets/reward_enums.h"
#include "ui/framework/popup_base.h"
#include "ui/requests/common.h"

namespace zqd {

class LocalizeText;
class UIButtonOnCenterAlign;
class UIMessageReward;
class UIScrollView;

// The game's general dialog: a message, reward rows, a check box or a note, and up to three buttons. A message is a
// text key or a ready text. No and Cancel report `kNo`; Yes and an OK beside Cancel report `kYes`.
class POPUP_Message : public PopupOf<PopupMessageProperty> {
    ZQD_COMPONENT(POPUP_Message, PopupBase);

public:
    using ePopupType = PopupMessageProperty::ePopupType;
    using delCheckBoxClicked = PopupMessageProperty::delCheckBoxClicked;
    using Callback = delegatePopupCallback;
    using Buttons = List<PopupMessageButton>;

    // No reward, one, or a list.
    struct Rewards {
        Rewards(Shared<CS_RewardData> reward) {
            if (reward) list.Add(std::move(reward));
        }
        Rewards(List<Shared<CS_RewardData>> rewards) : list(std::move(rewards)) {}
        Rewards(const SharedList<Shared<CS_RewardData>>& rewards) : list(OrEmpty(rewards)) {}

        List<Shared<CS_RewardData>> list;
    };
    // Whether the back key closes the popup. It takes nothing but a bool, which a literal message would turn into.
    struct CloseWhenBack {
        CloseWhenBack(std::same_as<bool> auto closes) : value(closes) {}

        bool value;
    };

    // One OK button, which reports 0.
    static void OpenPopup(std::string message, Callback callback = {}, ValueList params = {});
    static void OpenWarning(std::string message, Callback callback = {});

    static void OpenNoYesPopup(std::string message, Callback callback, ValueList params = {});
    static void OpenNoYesPopup(CloseWhenBack back, std::string message, Callback callback, ValueList params = {});
    static void OpenNoYesPopup(std::string message, Rewards rewards, Callback callback, ValueList params = {});
    // Gives the request, by which the popup can be taken away again.
    static Shared<PopupMessageProperty> OpenNoYesPopup(CloseWhenBack back, std::string message, Rewards rewards,
                                                       Callback callback, ValueList params = {});
    static void OpenCancelOkPopup(std::string message, Callback callback, ValueList params = {});
    static void OpenCancelOkPopup(CloseWhenBack back, std::string message, Callback callback, ValueList params = {});
    static void OpenNoYesCheckBoxPopup(std::string message, std::string checkBoxKey, delCheckBoxClicked handler,
                                       Callback callback, ValueList params = {});

    static void OpenPopup(std::string message, Buttons buttons, Callback callback, ValueList params = {});
    static void OpenPopup(CloseWhenBack back, std::string message, Buttons buttons, Callback callback,
                          ValueList params = {});
    static void OpenPopup(std::string message, Rewards rewards, Buttons buttons, Callback callback,
                          ValueList params = {});
    static void OpenPopup(CloseWhenBack back, std::string message, Rewards rewards, Buttons buttons, Callback callback,
                          ValueList params = {});
    static Shared<PopupMessageProperty> OpenPopupDepth(CloseWhenBack back, std::string message, Rewards rewards,
                                                       Buttons buttons, Callback callback, int addedDepth,
                                                       ValueList params = {});

    // Requests to fill further. The back key closes the second and the third. A note that its opener changes while
    // the popup is open shows as it changes.
    static Shared<PopupMessageProperty> CreatePropertyOk(std::string message);
    static Shared<PopupMessageProperty> CreatePropertyCancelOk();
    static Shared<PopupMessageProperty> CreatePropertyNoYes(std::string message, Rewards rewards);
    static void OpenPopupProperty(const Shared<PopupMessageProperty>& request, Callback callback);

    // Offers to make up for a lack of `cost` by `charge`.
    static void OpenRewardChargePopup(const Shared<CS_RewardData>& cost, const Shared<CS_RewardData>& charge,
                                      Callback callback);
    // Offers to pay a price of `source` with the rewards together.
    static void OpenPointMixPopup(ePOINT_TYPE source, Rewards rewards, bool autoUseAllowed, delCheckBoxClicked handler,
                                  Callback callback);

    void Init(int addedPanelDepth, const Shared<PopupProperty>& property) override;
    void PostInit() override;
    void Begin() override;
    void HandleBackKeyClicked() override;
    void UnInit() override;
    void OnUpdate() override;

private:
    void ShowSubBox();
    void ShowRewards();
    void ShowButtons();
    void OnBtnClicked(const Value& value);
    void OnCheckBoxCheck();
    void AskCheckBox(bool first);

    Ref<LocalizeText> m_Message;
    // Each holds the buttons for one count.
    List<Ref<SceneObject>> m_ButtonArrange;
    Ref<UIScrollView> m_ScrollView;
    Ref<UIWidget> m_ScrollArea;
    Ref<UIWidget> m_ScrollContentsTable;
    Ref<UIMessageReward> m_RewardSource;
    Ref<SceneObject> m_SubBoxArea;
    Ref<SceneObject> m_CheckBoxBG;
    Ref<LocalizeText> m_CheckBoxText;
    Ref<UIWidget> m_CheckBoxChecker;
    Ref<LocalizeText> m_SubBoxText;

    List<Ref<UIMessageReward>> mMessageRewardList;
    List<Ref<UIButtonOnCenterAlign>> mUIButtonCenterAlignList;
    delCheckBoxClicked mOnCheckBoxHandler;
    std::string mShownNote;
    bool mClickEnable = false;
    bool mIsSettingButton = false;
};

}  // namespace zqd
