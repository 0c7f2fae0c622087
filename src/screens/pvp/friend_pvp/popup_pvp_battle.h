#pragma once

#include <optional>

#include "base/list.h"
#include "base/ref.h"
#include "net/packets/fwd.h"
#include "net/packets/pvp_enums.h"
#include "ui/anim/frame_numeric.h"
#include "ui/framework/popup_base.h"
#include "ui/requests/card.h"
#include "ui/requests/pvp.h"

namespace zqd {

class ContentServer;
class LocalizeText;
class UIProgressBar;
class UISprite;
class UIWidget;

// A friendly battle between two players, on both sides: the challenger's request with its wait and cancel, the
// challenged player's timed answer with the standing refusal options, and for both the way onto the battle server with
// a deck chosen from the saved arena decks. The callback hears 1 once the battle has been entered.
class POPUP_PvPBattle : public PopupOf<PopupPvPBattleProperty> {
    ZQD_COMPONENT(POPUP_PvPBattle, PopupBase);

public:
    using eOpenType = PopupPvPBattleProperty::eOpenType;

    POPUP_PvPBattle();

    static void OpenPopup(eOpenType open_type, ePvPType pvp_type, int64_t target_account_idx,
                          const std::string& target_nickname, int wait_timeout_seconds, delegatePopupCallback callback);

    void Init(int addedPanelDepth, const Shared<PopupProperty>& property) override;
    void UnInit() override;
    void Close() override;
    void Begin() override;

    void OnRequestCancelClicked();
    void OnAcceptClicked();
    void OnRejectClicked();
    void OnBlockClicked();
    void OnOptAllRejectClicked();
    void OnOptRejectTimeoutClicked();

    // Read by the tests.
    bool IsButtonDisabled() const { return mBtnDisable; }
    bool IsWaiting() const { return mNumFloat_Waiting.has_value(); }
    bool AutoReject() const { return mPvPAutoReject; }

    Ref<UIWidget> m_RequestRoot;
    Ref<UIProgressBar> m_RequestProgress;
    Ref<LocalizeText> m_RequestText;
    Ref<UIWidget> m_ResponseRoot;
    Ref<UIProgressBar> m_ResponseProgress;
    Ref<LocalizeText> m_ResponseText;
    Ref<UISprite> m_AutoRejectCheckIcon;
    Ref<LocalizeText> m_RejectTimeoutText;
    Ref<UISprite> m_RejectTimeoutCheckIcon;

private:
    void OnLateUpdate() override;
    bool Pressable() const;
    void Lock();
    void Unlock();
    void DrawOptions();
    void SendResponse(ePvPRequestResult result);
    void AnswerTimedOut();
    void G2C_PvPRequestAckHandler(const G2C_PvPRequestAck& packet);
    void G2C_PvPRequestCancelAckHandler(const G2C_PvPRequestCancelAck& packet);
    void G2C_PvPResponseNotifyHandler(const G2C_PvPResponseNotify& packet);
    bool OnServerConnected(ContentServer& server, bool connected, bool is_fast_connect);
    bool OnServerDisconnected(ContentServer& server, int error_code, const std::string& error_message);
    void CS2C_ContentReconnectAckHandler(const CS2C_ContentReconnectAck& packet);
    void OnDeckSelected(int button);
    void DoEnter(int deck_index);
    void CS2C_PvPEnterAckHandler(const CS2C_PvPEnterAck& packet);

    std::optional<FrameNumericFloat> mNumFloat_Waiting;
    std::optional<FrameNumericFloat> mNumFloat_Entering;
    Ref<UIProgressBar> mCurrProgressBar;
    Ref<LocalizeText> mCurrMainText;
    Shared<CS_PvPConnectionInfo> mPvPConnectionInfo;
    List<Shared<DeckSelectCardData>> mDeckCardList;
    Shared<CS_PvPBattleUser> mBattleUserData;
    bool mBtnDisable = false;
    bool mPvPAutoReject = false;
    bool mPvPRejectTimeoutDisable = false;
    // The input locks that this popup has taken and not yet given back.
    int mLocks = 0;
    bool mClosing = false;
    bool mDeckSelecting = false;
};

}  // namespace zqd
