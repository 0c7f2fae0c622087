#pragma once

#include <optional>
#include <string>

#include "base/delegate.h"
#include "base/event.h"
#include "base/list.h"
#include "base/ref.h"
#include "base/shared.h"
#include "base/vector.h"
#include "client/chatting_message_data.h"
#include "core/singleton.h"
#include "net/packets/fwd.h"
#include "net/packets/social_enums.h"

namespace zqd {

class ChatWindow;

// The chat client. It keeps the connection to the chat server (address and key from the game server, then a channel),
// stores and filters what arrives, holds the block list, and opens and closes the chat window for every screen.
class ChattingManager : public VRL::Singleton<ChattingManager> {
public:
    using delegateMessageCallback = Delegate<void(const Shared<CS_Chatting>&)>;
    using delegateChattingOnOpenCallBack = Delegate<void(bool)>;
    using delegateChattingEnterCallback =
        Delegate<void(int channel, bool is_success, bool is_max, const std::optional<std::string>& error_message)>;

    // Time allowed for one attempt, from the address request to the connect result.
    static constexpr float TIME_OUT_OF_GETTING_CHATTING_SERVER_INFO = 30.0f;
    static constexpr const char* CHATTING_COLOR_SPLIT_CHAR = "@";

    ChattingManager();

    // Once; later calls return at once.
    void Init();
    void SetupFromLogin(const G2C_AccountLoginAck& packet);
    void SetupFromFastLogin();
    void SetupFromLoginPost(const G2C_AccountLoginPostNotify& packet);
    // Empties the messages; the block list, the connection and the configuration stay.
    void Clear();

    // Connection and channels.
    void TryConnectChattingServer(int channel);
    void ConnectServer(const G2C_ChatConnectionInfoAck& packet);
    void ChatEnterAck(const CS2C_ChatEnterAck& packet);
    void OnConnected(bool connected);
    void OnDisconnected(int error_code);
    std::string GetChannelName(int channel) const;
    // Called with the next channel-entry result; whoever waits for it sets it.
    delegateChattingEnterCallback ChattingEnterCallback;

    // Messages.
    void PushMessage(const Shared<CS_Chatting>& message, bool is_mine, bool notification);
    void PushMessageSystem(const std::string& str_message, bool notification);
    void EnterBattleChannel(bool bEnter);
    // After dropping the expired invitations.
    const List<Shared<Chatting_Message_Data>>& GetAllMessage();
    const List<Shared<Chatting_Message_Data>>& GetBroadcastingMessage() const { return mBroadcastingDataList; }
    Shared<Chatting_Message_Data> FindMessageData(int idx) const;
    void AddMessageCallback(const delegateMessageCallback& callback) { mMessageCallback += callback; }
    void RemoveMessageCallback(const delegateMessageCallback& callback) { mMessageCallback -= callback; }
    Shared<CS_ChattingMessageTypeInfo> GetMessageTypeInfo(eCHATTING_MESSAGE_TYPE filter_type) const;
    static bool IsSystemMessage(eCHATTING_MESSAGE_TYPE type);
    bool IsOnOption(eCHATTING_OPTION_TYPE option_type) const;
    void EnableFilter(bool bEnable, eCHATTING_MESSAGE_TYPE filter);
    static std::string CombineColorWithChattingMessage(const std::string& chatting_color,
                                                       const std::string& chatting_message);
    // Splits at the first separator, which must not open the text.
    static bool ChattingMessageColorParse(const std::string& chatting_message, std::optional<std::string>& parse_color,
                                          std::optional<std::string>& parse_message);
    std::string GetInviteRaidTitle(const CS_Chatting& chat_data) const;
    void SendMacroMessage(int macro_index);

    // Block list.
    void SetupBlockUser(const SharedList<std::string>& names);
    void UpdateBlockUser(eChatBlockUserResult result, eChatBlockUserCommand command, const std::string& nickname,
                         bool is_setup);
    bool IsBlocked(const std::string& nickname) const;
    bool IsBlockedContain(const std::string& nickname) const;
    const List<std::string>& BlockUserList() const { return mBlockedUserList; }

    // Chat window.
    // Null without a window.
    ChatWindow* UIChatting() const;
    // Null before `Init`.
    const Shared<CS_ChattingConfig>& ChattingConfig() const { return mChattingConfig; }
    bool IsChattingShow() const;
    void Open(bool is_open, bool is_force_open, int added_depth);
    void OpenToggle(int added_depth);
    void StartToWisper(const std::string& nick_name);
    void SetNotificationPosition(Vector3 world_pos);
    // Called with the new shown state after every `Open`.
    Event<bool> ChattingOnOpenCallBack;

    std::string LastWhisperNickName;
    std::string LastGMChattingColor;

    // What the connection looks like now; for the screens and for tests.
    bool IsConnectedChattingServer() const { return mIsConnectedChattingServer; }
    bool IsConnectingChattingServer() const { return mIsConnectingChattingServer; }
    float WaitingReconnectTime() const { return mWaitingReconnectTimeChattingServer; }

private:
    static Shared<CS_ChattingConfig> MakeDefaultConfig();
    void ChatEnter(int channel);
    void ChannelEnterCallback(int channel, bool is_success, bool is_max,
                              const std::optional<std::string>& error_message);
    void SetupWisperCallback(bool is_show);
    void ScheduleReconnect(float seconds) { mWaitingReconnectTimeChattingServer = seconds; }
    float ReconnectTime() const;
    void AddToList(const Shared<Chatting_Message_Data>& entry, bool is_broadcasting);
    // False when the listeners must not hear of it either.
    bool Notify(const Shared<Chatting_Message_Data>& entry);
    void Update();

    bool mIsInit = false;
    bool mIsConnectedChattingServer = false;
    bool mIsConnectingChattingServer = false;
    // The connection was closed to move to another server, and its report belongs to the old one.
    bool mIsClosingForMove = false;
    float mTimeOutConnectingChattingServer = 0;
    float mWaitingReconnectTimeChattingServer = 0;
    std::string mConnectHost;
    int mConnectPort = 0;
    int mIncrementMessageIndex = 0;
    Shared<CS_ChattingConfig> mChattingConfig;
    List<Shared<Chatting_Message_Data>> mChattingDataList;
    List<Shared<Chatting_Message_Data>> mBroadcastingDataList;
    int mBroadcastLastGroupIdx = 0;
    int mBroadcastLastMessageIdx = 0;
    List<std::string> mBlockedUserList;
    Event<const Shared<CS_Chatting>&> mMessageCallback;
};

}  // namespace zqd
