#pragma once

#include <string>

#include "base/date_time.h"
#include "net/packets/social_enums.h"
#include "ui/services/chat_window.h"

namespace zqd {

class ClipPlayer;
class TweenPosition;
class UIChattingTab;
class UIChattingTabModify;
class UIComboBox;
class UIGrid;
class UIPanel;
class UISprite;
class UISpriteMulti;
class UIWidget;
class UI_ChattingFilter;
class UI_ChattingInput;
class UI_ChattingNotification;
class UI_ChattingWindow;
struct CS_ChattingMessageTypeInfo;

// The chat window: a frame that slides in over any page, with the broadcasting lines on top, the player's tabs, the
// messages of the selected tab, the input row and the filter panel. It keeps the tabs in the account's settings and
// the chat server's delivery filter in step with them, and checks and sends what the player types.
class UI_Chatting : public ChatWindow {
    ZQD_COMPONENT(UI_Chatting, ChatWindow);

public:
    // A tab as a record; the tabs themselves live in the account's settings.
    struct TabData {
        std::string m_TabName;
        eCHATTING_MESSAGE_TYPE m_ChattingFilter{};
    };

    // What the chat client calls.
    void Init() override;
    bool IsShow() const override { return mIsChattingShow; }
    bool IsChattingShow() const { return mIsChattingShow; }
    void ChatOpen(bool is_open, bool is_instant, int added_depth) override;
    void SetupAfterLogin() override;
    void ChannelEnter(bool is_success) override;
    void SetWhisper(const std::string& nick_name) override;
    eCHATTING_MESSAGE_TYPE InputMode() const override { return mCurrentComboBoxType; }
    void PushMessageToChattingWindow(const Shared<Chatting_Message_Data>& entry, bool is_broadcasting) override;
    void RecivedMessage(const Shared<Chatting_Message_Data>& entry) override;
    void SetNotificationPosition(Vector3 world) override;

    // Sending: checks, then hands the record over and echoes it. True when it was handed over.
    bool SendChatMessage(eCHATTING_MESSAGE_TYPE message_type, const std::string& target_name,
                         const std::string& chatting_message) override;
    bool CheckSendMessage(const Shared<CS_ChattingMessageTypeInfo>& row, const std::string& chatting_message);
    void Send2Server(const Shared<CS_Chatting>& chat_message, bool notification) override;

    // What the window's widgets call.
    void OnTabButtonClick(int tab_index);
    void OnTabModify(int tab_index);
    void DeleteTabButton(int tab_index);
    void UpdateTabbutton(int channel);
    bool CheckTabName(const std::string& tab_name, const std::string& default_text, int number, bool choice,
                      bool checked);
    void ForceInputChange(eCHATTING_MESSAGE_TYPE message_type, bool is_input_save);
    bool IsOnFilter(eCHATTING_MESSAGE_TYPE message_type) const;
    void FilterClose(eCHATTING_MESSAGE_TYPE chatting_filter, eCHATTING_OPTION_TYPE option_filter);
    void UpdateFontSizePercent(int percent_size);
    void OnKeyboardOpen(bool is_open, int keyboard_height, int screen_height);
    void OnChangeInputComboBox(int key_idx, bool is_force);
    void OnOpenInputComboBox();
    void SetCurrentChatType(eCHATTING_MESSAGE_TYPE type) { mCurrentComboBoxType = type; }
    bool IsPlayingAni() const { return mIsPlayingAni; }
    void UnInit();

    int CurrentTabIndex() const { return mCurrentTabIndex; }
    const List<Ref<UIChattingTab>>& TabButtons() const { return mTabButtonList; }

    Ref<UIWidget> m_Root;
    Ref<UISprite> m_BlackBG;
    Ref<UIWidget> m_ChatFrame;
    Ref<UISprite> m_ChatFrameImage;
    Ref<UIWidget> m_TransparencyRoot;
    float m_ChattingAniOpenTime = 0.4f;
    Ref<ClipPlayer> m_ChattingAni;
    Ref<SceneObject> m_ChatDeactivePosition;
    Ref<SceneObject> m_ChatActivePosition;
    Ref<UI_ChattingWindow> m_BroadCastingWindow;
    Ref<UI_ChattingWindow> m_ChattingWindow;
    Ref<UI_ChattingFilter> m_ChattingFilter;
    Ref<UI_ChattingInput> m_MessageInput;
    Ref<UIComboBox> m_InputComboBox;
    Ref<UI_ChattingNotification> m_ChatNotification;
    Ref<UIChattingTabModify> m_TabModify;
    int m_BroadCastingMinimumHeight = 57;
    int m_BroadCastingMaximumHeight = 162;
    Ref<SceneObject> m_TabButtonGroup;
    Ref<UIGrid> m_TabButtonGrid;
    Ref<UISpriteMulti> m_TabButtonArrow;
    Ref<UIPanel> m_Panel;

private:
    void OnBackGroundClicked();
    void OnFilterClicked();
    void OnBroadCastingAdjusButtonClicked();
    void OnHelpToolClicked();
    void OnDefaultTabCreateClicked();
    void OnDefaultTabCreateConfirm(int button);

    void UpdateInputMode(const List<eCHATTING_MESSAGE_TYPE>& types);
    void RefreshUserChatting();
    void AutoFocusInputMode();
    void SyncChattingFilterWithServer();
    void CreateDefaultTabs();
    void SetShowFilter(bool show);
    void ComboBoxUpdateByFilterChange(bool top_only);
    void BroadCastingTextHeightUpdate(bool is_full);
    void UpdateAddPanelDepth(bool is_open, int added_depth);
    void OnAnimationFinished(bool is_open, int added_depth);
    void FitFrameToScreen();
    void OnRootResized();
    void AddTab(const std::string& name);

    Ref<TweenPosition> mKeyboardOpenTween;
    bool mIsFullShowBroadCasting = false;
    List<Ref<UIChattingTab>> mTabButtonList;
    int mCurrentTabIndex = -1;
    eCHATTING_MESSAGE_TYPE mCurrentComboBoxType = eCHATTING_MESSAGE_TYPE::None;
    bool mIsChattingShow = false;
    bool mIsPlayingAni = false;
    int mGapHeight = 0;
    DateTime mLastInputTime = DateTime::MinValue();
    List<eCHATTING_MESSAGE_TYPE> mChatInputList;
    List<Ref<UIPanel>> mCachedChildPanels;
    int mAddedPanelDepth = 0;
    int mDefaultFontSize = 24;
};

}  // namespace zqd
