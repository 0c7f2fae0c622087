/*
 * Shows one raid room and carries the player's actions to the raid server. PostInit takes the room
 * from PlayerRaidData, fills the seats and registers the callbacks; Begin then starts the auto-ban
 * and the entrance animation, and UnInit detaches everything again. Requests go out from the click
 * methods, while most changes of the room come back as notifications that redraw the seats, the
 * title and the info line. All of them work on the one room pointer, which is null when no room
 * was found and after UnInit. Other timed work hangs on a tick of about one second.
 */
#pragma once

#include <string>

#include "base/date_time.h"
#include "base/list.h"
#include "base/routine.h"
#include "base/shared.h"
#include "net/packets/fwd.h"
#include "net/packets/raid_enums.h"
#include "ui/framework/page_base.h"

namespace zqd {

class ContentServer;
class LocalizeText;
class POPUP_Progress;
class PopupBase;
class QJUI_ImageLoader;
class RaidInfo;
class UIIcon;
class UILabel;
class UIPanel;
class UIRaidRoomUser;
class UISprite;
class UISpriteMulti;
class UIWidget;

// The room on the raid server in which up to four players wait for a raid: its members, the boss, the title, type and
// options, the entry cost and the ready button. The server starts the battle when all are ready. The page lives while
// the raid connection does, and leaves for the battle, for the lobby when the room is lost, or back.
class PAGE_RaidRoom : public PageBase {
    ZQD_COMPONENT(PAGE_RaidRoom, PageBase);

public:
    // Seconds for which the info line shows the chat tip before it gives way to the member count,
    // and the other way round.
    static constexpr float CHANGE_TIP_TIME = 5.0f;
    static constexpr int ADJUST_ADD_BAN_TIME_ON_GRAPH_IN_OTHERUSERS = 2;

    using delOneSecondsUpdateHandler = Action;
    // True when a support card was chosen.
    using delOnInvitePopupClosed = Delegate<void(bool)>;

    // The extra panel for guild boss raids. PostInit hides it, and it is filled only when the raid
    // has that content type.
    struct AddedInfo_GuildBoss {
        ZQD_SCENE_RECORD(AddedInfo_GuildBoss);
        Ref<UIWidget> m_Root;
        Ref<UIIcon> m_Icon;
        Ref<UILabel> m_IconText;
        Ref<UILabel> m_SubText;
    };
    // The counterpart for instance boss raids, hidden and filled under the same rule.
    struct AddedInfo_InstanceBoss {
        ZQD_SCENE_RECORD(AddedInfo_InstanceBoss);
        Ref<UIWidget> m_Root;
        Ref<UIIcon> m_GameItemIcon;
        Ref<UILabel> m_GameItemIconText;
        Ref<UILabel> m_RemainItemCountText;
        Ref<UIIcon> m_RaidIcon;
        Ref<UILabel> m_RaidIconText;
    };
    // A support card hired into the room. Exactly one of the two cards is set.
    struct CurrentSupportContainer {
        int64_t original_account_idx = 0;
        // The negative member index under which the card stands in the room.
        int64_t support_account_idx = 0;
        // Whichever card is set also decides its price at ready: a guild card is priced by the
        // guild's formula from its fighting power and use count, a mercenary from its own gold
        // price.
        Shared<CS_AttributeGuildSupportCardData> guild_support_card;
        Shared<CS_SupportMercenaryCardData> mercenary_card;
    };

    Routine PostInit() override;
    void Begin() override;
    void CheckMenu() override;
    void UnInit() override;
    ePageExitConfirmType PageExitConfirmType(bool is_back) override;
    std::string GetPageExitConfirmMessage(bool is_back) override;
    bool ProcessWhenPageBack() override;
    bool HandleBackKeyClicked() override;

    // Hands out the page's own pointer by reference. It turns null in UnInit, so a caller that has
    // to outlive the page should copy it.
    const Shared<P_RaidRoomEnterData>& RoomData() const { return mRoomData; }
    // Auto-ban is on exactly while its data is held; there is no separate switch to keep in step.
    bool UseAutoBan() const { return mAutoBanData != nullptr; }
    void SetUseAutoBan(bool use);
    void RefreshRoom();
    void ChangeRoomTitle(const std::string& title);
    void UpdateRoomState();
    void UpdateInfoText();
    Ref<UIRaidRoomUser> GetRoomUser(uint8_t position) const;

    // Actions
    Routine ChangeRoom(eRAID_ROOM_TYPE change_type, Action callback_changed);
    // False means that no supporter can be had for this raid: the panel is closed again and the
    // handler dropped without being called. True is returned both when the panel is open and when
    // closing was asked for.
    bool SetShowGuildInvitationPop(bool is_show, const Shared<RaidInfo>& raid, const Ref<SceneObject>& show_postiion,
                                   delOnInvitePopupClosed closed_handler);
    // `is_ready` is the state that the server answered with. On a failed request the button keeps
    // its look.
    void UpdateReadyButton(bool is_success, bool is_ready);
    void OnReadyClicked();
    // Also the reply to the ready that the tutorial sends for the player.
    void CS2C_RaidRoomReadyAckHandler(const CS2C_RaidRoomReadyAck& packet);
    void OnPublicClicked();
    void OnPrivateClicked();
    void OnRoomTitleChangeClicked();
    void OnInviteChatClicked();
    // Closes the choice without calling the handler, unlike the two invite clicks below.
    void OnCloseInvitationPopClicked();
    void OnInviteClicked();
    void OnSupportInviteClicked();

    // Support cards
    void AddGuildSupporterCard(const Shared<CS_AttributeGuildSupportCardData>& card, int64_t originAccountIdx);
    void AddMercenarySupportCard(const Shared<CS_SupportMercenaryCardData>& card, int64_t original_account_idx);
    // Takes `is_guild` because a container holds either a guild card or a mercenary.
    Shared<CurrentSupportContainer> GetSupporterCard(int64_t account_idx, int card_idn, bool is_guild) const;

    // Auto-ban
    bool EnableAutoBan() const;
    void UpdateAutoBan(bool is_enter);
    void UpdateAutoBanProgress(const Shared<CS_RaidPlayer>& enter_player);
    void DisconnectByAutoBan();

    // Read by the tests.
    bool IsSendingReadyPacket() const { return mSendingReadyPacket; }
    bool RunAutoBan() const { return mRunAutoBan; }
    DateTime AutoBanTime() const { return mAutoBanTime; }

    // Slot i shows the seat with position i + 1; RefreshRoom sets up the first four.
    List<Ref<UIRaidRoomUser>> m_RoomUsers;
    Ref<LocalizeText> m_RoomTitle;
    // Transparent until the flag beneath it has finished dropping.
    Ref<UIWidget> m_RoomStateParent;
    Ref<UIWidget> m_RoomStateFlag;
    Ref<UIWidget> m_RoomStateLeader;
    Ref<UISpriteMulti> m_RoomStatePublic;
    Ref<UISpriteMulti> m_RoomStatePrivate;
    Ref<UILabel> m_RoomStatePublicLabel;
    Ref<UILabel> m_RoomStatePrivateLabel;
    Ref<LocalizeText> m_RoomStateLabel;
    Ref<QJUI_ImageLoader> m_BGImage;
    Ref<QJUI_ImageLoader> m_BossImage;
    Ref<LocalizeText> m_BossName;
    Ref<LocalizeText> m_BossDescriptionText;
    Ref<UISpriteMulti> m_ReadyBtn;
    Ref<LocalizeText> m_ReadyBtnText;
    Ref<UIIcon> m_CostIcon;
    Ref<UILabel> m_CostText;
    Ref<SceneObject> m_ReadyBtnTable;
    Ref<LocalizeText> m_InfoText;
    Ref<SceneObject> m_Guide_Start;
    // Its alpha is the open state of the invitation choice: above zero the back key closes it
    // instead of leaving the room.
    Ref<UIPanel> m_InvitationPopupPanel;
    Ref<SceneObject> m_InvitationMain;
    Ref<LocalizeText> m_InvitatioinPopupBtnInvite;
    Ref<LocalizeText> m_InvitatioinPopupBtnMercenary;
    AddedInfo_GuildBoss m_AddedInfoGuildBoss;
    AddedInfo_InstanceBoss m_AddedInfoInstanceBoss;

private:
    void OnLateUpdate() override;
    void OnPaused(bool paused) override;
    void OnChatMessage(const Shared<CS_Chatting>& message);
    void AutoBanCheck();
    void LeaveFor(const std::string& page);
    bool IsLocalLeader() const;
    Shared<CS_RaidPlayer> LocalMember() const;
    Shared<RaidInfo> Raid() const;
    void ApplyTutorialName(CS_RaidPlayer& member) const;
    void RefreshAutoBan(const Shared<CS_RaidPlayer>& entered);

    // Notifications of the room server
    void RegisterHandlers(bool add);
    void CS2C_RaidRoomJoinPendingNotifyHandler(const CS2C_RaidRoomJoinPendingNotify& packet);
    void CS2C_RaidRoomEnterNotifyHandler(const CS2C_RaidRoomEnterNotify& packet);
    void CS2C_RaidRoomTypeChangeNotifyHandler(const CS2C_RaidRoomTypeChangeNotify& packet);
    void CS2C_RaidRoomExitNotifyHandler(const CS2C_RaidRoomExitNotify& packet);
    void CS2C_RaidRoomLeaderChangeNotifyHandler(const CS2C_RaidRoomLeaderChangeNotify& packet);
    void CS2C_RaidRoomCardChangeNotifyHandler(const CS2C_RaidRoomCardChangeNotify& packet);
    void CS2C_RaidRoomReadyNotifyHandler(const CS2C_RaidRoomReadyNotify& packet);
    void CS2C_RaidRoomInviteRejectNotifyHandler(const CS2C_RaidRoomInviteRejectNotify& packet);
    void CS2C_RaidBattlePrepareNotifyHandler(const CS2C_RaidBattlePrepareNotify& packet);
    void CS2C_RaidRoomInviteNotifyHandler(const CS2C_RaidRoomInviteNotify& packet);
    void CS2C_RaidroomTitleChangeNotifyHandler(const CS2C_RaidroomTitleChangeNotify& packet);

    // Actions
    bool CheckClickTime();
    bool ChangeRoomType(eRAID_ROOM_TYPE type);
    void OnRoomEnterReady(int button);
    void OnEnoughCheckCallback(int button);
    bool OnRoomInfoChanged(const std::string& new_text, const std::string& def_text, int num, bool auto_select,
                           bool checked_value);
    // With `with_reply` the answer goes to CS2C_RaidRoomReadyAckHandler; without it the packet is
    // just sent, and nothing on the page waits for it.
    void SendReady(bool is_ready, bool use_auto_first_skill, bool with_reply);
    void CS2C_RaidRoomTypeChangeAckHandler(const CS2C_RaidRoomTypeChangeAck& packet);

    // The boss panels
    void UpdateGuildBossAddedInfo();
    void OnGuildBossAddedInfoUpdate();
    void UpdateInstanceBossAddedInfo();
    void G2C_GuildBossRaidInfoGetAckHandler_Begin(const G2C_GuildBossRaidInfoGetAck& packet);

    // Connection loss
    bool OnServerDisconnected(ContentServer& server, int error_code, const std::string& message);
    bool OnServerConnected(ContentServer& server, bool connected, bool fast_connect);
    void CS2C_ContentReconnectAckHandler(const CS2C_ContentReconnectAck& packet);
    void OnRoomEnteredAgain(bool is_success, int error_code);
    void ShowLossAndLeave(const std::string& message);

    // Battle entry
    void OnBattleEnterProgressCreated(const Ref<PopupBase>& popup);
    void OnBattleEnterProgressClosed(int button);
    void G2C_RaidBattlePrepareAckHandler(const G2C_RaidBattlePrepareAck& packet);
    void CS2C_RaidBattleEnterAckHandler(const CS2C_RaidBattleEnterAck& packet);

    // The same object that the raid connection keeps, not a copy, so changes made on either side
    // are seen on both.
    Shared<P_RaidRoomEnterData> mRoomData;
    // The title as displayed, after filtering or with the leader's name filled in; `room_title` in
    // the room stays as the server gave it.
    std::string mShownTitle;
    bool mIsFromBattle = false;
    // True when the ready came through a yes to paying, false for a ready that needed no payment;
    // OnRoomEnterReady clears it before it looks at the answer.
    bool mUseEnterChargePrice = false;
    // The flag's designed height, saved before PostInit flattens it.
    float mRoomStateFlagHeight = 0;
    // Clicks are refused until this moment. The minimum value lets the first click through.
    DateTime mBtnClickCheckTime = DateTime::MinValue();
    DateTime mSendInviteChatTime = DateTime::MinValue();
    Ref<POPUP_Progress> mProgressPopup;
    // Once raised by LeaveFor it lets the page go without a question.
    bool mIsPageExitConfirmIgnore = false;
    bool mIsShowTip = false;
    // Seconds in the current turn of the info line. Setting it to zero extends the text that is
    // showing now.
    float mCurrentShowTipTime = 0;
    DateTime mGuildBossExpireTime = DateTime::MinValue();
    bool mRunAutoBan = false;
    // Set from sending the ready until its answer arrives.
    bool mSendingReadyPacket = false;
    Shared<CS_RaidRoomAutoBanData> mAutoBanData;
    DateTime mAutoBanTime = DateTime::MaxValue();
    DateTime mAutoBanLastCheckTime = DateTime::MinValue();
    // Cards hired for this stay, whose gold is added up at ready. Emptied in PostInit, and thinned
    // out as the cards leave the room.
    List<Shared<CurrentSupportContainer>> mCurrent_supporter_list;
    // Held only while the invitation choice is open, and called at most once for each opening.
    delOnInvitePopupClosed mInvitePopupClosed;
    // ChangeRoom waits on this flag frame by frame; the answer to the type change clears it.
    bool mIsChangingRoomType = false;
    // While set, a further ready is ignored and going back does not exit the room.
    bool mIsGoingToBattle = false;
    float tmp_one_seconds = 0;
    delOneSecondsUpdateHandler mOneSecondsUpdateHandler;
    // What the ready click found the entry to cost, for the answer of the charge popup.
    Shared<CS_RaidEnterCostData> mReadyCost;
};

}  // namespace zqd
