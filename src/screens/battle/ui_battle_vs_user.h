/*
 * Public calls drive the plate: Init takes the mode and the side, BattleStart the deck, and
 * separate calls bring in hit points, chat and the network state. The getters only read back
 * private state, so a caller can poll the monitored value and the wait without touching the
 * widgets.
 */
#pragma once

#include <string>

#include "base/shared.h"
#include "engine/scene/component.h"
#include "net/packets/battle_enums.h"
#include "net/packets/fwd.h"
#include "ui/anim/frame_numeric.h"

namespace zqd {

class PopupBase;
class QJUI_ImageLoader;
class TweenAlpha;
class UIBattle_Deck;
class UILabel;
class UISprite;
class UISpriteMulti;
// This opaque declaration works only because the underlying type is fixed; it must match the one
// at the enum's definition.
enum class eTooltipMessageType : int32_t;

// One player's plate in a battle against another player: nickname and key card, league or side flag, the deck's
// total hit points, the deck number, chat bubbles and the wait for a player who lost the connection.
class UIBattle_VSUser : public Component {
    ZQD_COMPONENT(UIBattle_VSUser, Component);

public:
    void Init(eBattleMode mode, bool is_right);
    void UnInit();
    void BattleStart(Ref<UIBattle_Deck> deck);
    void BattleFinished();
    void SetupDeckNumber(int number);
    void OnChatMessage(const Shared<CS_Chatting>& message);
    void UpdateVersusNetworkState(int timeout);
    void OnUpdateTotalHP(int total, int max);
    void UpdateHPGauge(float value, FrameNumericMonitoringType type);
    void Tooltip_Draw(bool show);
    void OnCreateConnectionPopupCreated(Ref<PopupBase> popup);

    float HPMonitorValue() const { return mHPMonitorValue; }
    bool IsNetWaiting() const { return mNetWait; }
    float NetWaitTimeout() const { return mNetWaitTimeout; }

    Ref<QJUI_ImageLoader> m_ProfileImage;
    Ref<UILabel> m_Nickname;
    Ref<UISprite> m_HPGauge;
    Ref<UISprite> m_HPGaugeBack;
    Ref<UISpriteMulti> m_Flag;
    Ref<UISpriteMulti> m_FlagIcon;
    Ref<UISprite> m_PvPFlagIcon;
    Ref<UISprite> m_ChatBalloon;
    Ref<UISprite> m_DeckNumberIcon;
    Ref<UILabel> m_ChatText;
    // This and the idle time below are starting values, which hold until something assigns others.
    int m_ChatBalloonMinHeight = 140;
    float m_ChatBalloonIdleTime = 2;
    Ref<TweenAlpha> m_NetWaitIconTween;
    Ref<UISprite> m_NetWaitIcon;
    Ref<UILabel> m_NetWaitTimeText;

private:
    // Private here, so code that holds a UIBattle_VSUser can't call it directly; it is reached
    // through the base class's virtual call.
    void OnLateUpdate() override;
    void CloseConnectionPopup();

    // Until these two are assigned, the plate counts as the left one in a duel.
    eBattleMode mBattleMode = eBattleMode::Duel;
    bool mIsRight = false;
    bool mHPIncrement = true;
    float mHPMonitorValue = 0;
    Shared<FrameNumericMonitoringFloat> mHPMonitor;
    FrameNumericMonitoringManager mMonitor;
    Ref<UIBattle_Deck> mBattleDeck;
    int mKeyCardIDN = 0;
    float mNetWaitTimeout = 0;
    // Kept apart from the timeout, so a timeout of 0 does not by itself say that no wait is on.
    bool mNetWait = false;
    Ref<PopupBase> mNetWaitProgress;
};

}  // namespace zqd
