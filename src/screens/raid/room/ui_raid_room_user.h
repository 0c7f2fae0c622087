#pragma once

#include <cstdint>

#include "base/enum.h"
#include "base/list.h"
#include "base/shared.h"
#include "base/value.h"
#include "engine/math/color.h"
#include "engine/scene/component.h"
#include "net/packets/fwd.h"
#include "ui/framework/pooled_ui.h"

namespace zqd {

class LocalizeText;
class PAGE_RaidRoom;
class POPUP_GuildSupporterInvite;
class PopupBase;
class UI_CardMiddle;
class UILabel;
class UIProgressBar;
class UISprite;
class UISpriteMulti;
class UITable;
class UITweener;
class UIWidget;

// One seat of the raid room: who holds it, with card, marks, chat balloon and countdowns, and one button whose meaning
// depends on who looks and what the seat holds: change one's card, invite into an empty seat, withdraw an invitation,
// show the ready mark, remove a hired card, or make a public room private before inviting. Inviting friends or guild
// members and hiring supporters and mercenaries start here too.
class UIRaidRoomUser : public Component {
    ZQD_COMPONENT(UIRaidRoomUser, Component);

public:
    ZQD_NESTED_ENUM(eButtonType, int32_t, None, ChangeCard, Invite, InviteCancel, Ready, Ban, PublicRoom);

    // Who an AI member stands for, so that the same card is not hired twice.
    struct tmp_ignore_support {
        int64_t ai_account_idx = 0;
        int card_idn = 0;
        int suppoter_idn = 0;
    };

    static inline const Color mAutoBanColorRight{1, 1, 0, 1};
    static inline const Color mAutoBanColorLeft{1, 0, 0, 1};

    // The room index of a card hired into a seat, and the owner's index back from it.
    static int64_t AIMemberIdx(int64_t owner_idx, int position);
    static int64_t AIOwnerIdx(int64_t player_idx, int position);

    void Init(const Ref<PAGE_RaidRoom>& page, int position, const Shared<CS_RaidPlayer>& player);
    void Setup(const Shared<CS_RaidPlayer>& player);
    void SetEmpty();
    void UpdateState();
    void UpdateButton(bool force);
    void UpdateCard();
    void PlayNetDisconnet(int seconds);
    void StartAutoBanPrograss(int seconds);
    void StopAutoBanProgress();
    void OnChatMessage(const CS_Chatting& chat);
    bool IsEmpty() const { return mPlayerData == nullptr; }
    bool IsAI() const;
    const Shared<CS_RaidPlayer>& GetRaidPlayerData() const { return mPlayerData; }
    int Position() const { return mPosition; }
    eButtonType CurrentButtonType() const { return mCurrBtnType; }
    bool IsAutoBanning() const { return mAutoBanning; }
    void UnInit();

    void OnButtonClicked();
    void OnPlayerBanClick();

    Ref<SceneObject> m_CardParent;
    Ref<SceneObject> m_LeaderIconTable;
    Ref<UISprite> m_LeaderIcon;
    Ref<SceneObject> m_InviteChatObj;
    Ref<UILabel> m_UserName;
    Ref<UISprite> m_EmptyCardImage;
    Ref<UISprite> m_CardShadow;
    Ref<UISprite> m_CardMask;
    Ref<UISpriteMulti> m_BtnSprite;
    Ref<LocalizeText> m_BtnText;
    Ref<UIWidget> m_WaitingIcons;
    Ref<UITweener> m_WaitingAnim;
    Ref<UIWidget> m_NetDisconnetedTimeoutRoot;
    Ref<UIProgressBar> m_NetDisconnectTimeoutProgress;
    Ref<UIWidget> m_TalkBalloon;
    Ref<UILabel> m_TalkText;
    float m_TalkIdleTime = 3;
    float m_TalkHideTime = 0.5f;
    Ref<UISprite> m_Ban;
    Ref<SceneObject> m_InvitePopupPosition;
    Ref<UIProgressBar> m_AutoBanProgress;
    Ref<UISprite> m_AutoBanProgressThumb;

private:
    void OnLateUpdate() override;
    bool IsMine() const;
    bool CheckNotReady() const;
    void RunButton(eButtonType type);
    void SendBan();
    void OpenCardChoice();
    void OnCardSelected(const Ref<PopupBase>& popup, int card_idn);
    void OnCardDetailClosed(int button, const ValueList& params);
    void SendCardChange(const Shared<CS_CardData>& card);
    void RefreshOwnCard();
    void CS2C_RaidRoomCardChangeAckHandler(const CS2C_RaidRoomCardChangeAck& packet);

    // Invitations, supporters and mercenaries
    void OnInvite();
    void OnInvitePopupClosed(bool support);
    void OpenFriendInvite(bool guild);
    void OnFriendInviteClosed(int button, const ValueList& params);
    void G2C_RaidRoomFriendInviteAckHandler(const G2C_RaidRoomFriendInviteAck& packet);
    void CancelInvite(bool is_silent);
    void OnConfirmedCancel();
    void CS2C_RaidRoomFriendInviteCancelAckHandler(const CS2C_RaidRoomFriendInviteCancelAck& packet);
    void RequestGuildSupporterList();
    void G2C_GuildSupporterListGetAckHandler(const G2C_GuildSupporterListGetAck& packet);
    void OnGuildSupporterChosen(int button, const ValueList& params);
    void G2C_GuildSupporterEmployAckHandler(const G2C_GuildSupporterEmployAck& packet);
    void RequestMercenaryList(bool forced);
    void G2C_BattleSupportMercenaryCardGetAckHandler(const G2C_BattleSupportMercenaryCardGetAck& packet);
    void OpenMercenaryList();
    void OnMercenaryChosen(int button, const ValueList& params);
    void G2C_RaidSupportMercenaryEmployAckHandler(const G2C_RaidSupportMercenaryEmployAck& packet);
    bool PositionTaken() const;
    List<tmp_ignore_support> CollectIgnoreSupports(bool is_guild, int& total) const;

    PooledUI<UI_CardMiddle> mCard;
    Shared<CS_RaidPlayer> mPlayerData;
    Ref<PAGE_RaidRoom> mPageRoom;
    int mPosition = 0;
    eButtonType mCurrBtnType = eButtonType::None;
    bool mGuildSupportRefresh = false;
    int64_t mCurrentSupporterAccount = 0;
    int mCurrentSupporterCardIDN = 0;
    Ref<POPUP_GuildSupporterInvite> tmpInvitePopup;
    bool mNetDisconnetedPlay = false;
    float mNetDisconnectedTimeout = 0;
    float mNetDisconnectedTimeoutCurr = 0;
    bool mAutoBanning = false;
    float mAutoBanCurrentTime = 0;
    float mAutoBanMaxTime = 0;
    int mSelected_card_idn = 0;
    int mSelected_card_level = 0;
    Ref<PopupBase> mQuickSelectionPopup;
    // The member whom a withdrawal was asked for; it goes ahead only while that member still holds the seat.
    Shared<CS_RaidPlayer> mCancelTarget;
};

}  // namespace zqd
