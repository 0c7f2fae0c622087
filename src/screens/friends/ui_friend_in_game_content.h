/*
 * Declares a friend row that adds a gift countdown and actions on the friend to the shared row;
 * Init gives it its owning list, Setup its friend, and the inherited tick drives UpdateTime.
 */
#pragma once

#include "net/packets/common_enums.h"
#include "screens/friends/ui_friend_content_base.h"

namespace zqd {

class UIButton;
class UIDisable;
class UIFriendInGame;
class UILabel;
class UISpriteMulti;
class UIWidget;

// A friend in the list: the grade of the friendship, the BP gift with the time it still waits, and the buttons to
// remove, challenge and whisper.
class UIFriendInGameContent : public UIFriendContentBase {
    ZQD_COMPONENT(UIFriendInGameContent, UIFriendContentBase);

public:
    void Init(const Ref<UIFriendInGame>& owner) { mUIFriendInGame = owner; }
    void Setup(const Shared<CS_Friend>& friend_);
    void UpdateFriendshipType(eFRIEND_FRIENDSHIP_TYPE type);
    void UpdateSendBPButton();
    void UpdateTime() override;

    void OnClickedDelete();
    void OnClickedGiftBP();
    void OnClickedVisit();
    void OnPvPBattleClicked();
    void OnWhisperClicked();

    bool SendBPEnabled() const { return mSendBPEnabled; }

    Ref<UIWidget> m_FriendNameTable;
    Ref<UISpriteMulti> m_FriendGrade;
    Ref<UIWidget> m_BtnGrid;
    Ref<UISpriteMulti> m_FriendShip;
    Ref<UIDisable> m_SendBPBtnDisabler;
    Ref<UIButton> m_SendBPBtn;
    Ref<UILabel> m_RemainTimeSendBP;
    Ref<UIDisable> m_PvPBtnDisabler;
    Ref<UIButton> m_PvPBtn;
    Ref<UIDisable> m_WhisperDisabler;
    Ref<UIButton> m_WhisperBtn;

private:
    static void Enable(const Ref<UIDisable>& disabler, const Ref<UIButton>& button, bool enable);

    // The reply to a deletion redraws the list through this; while it is null, that reply is
    // dropped.
    Ref<UIFriendInGame> mUIFriendInGame;
    // Set by UpdateSendBPButton; the gift click relies on it instead of comparing times.
    bool mSendBPEnabled = false;
    // mLastSendBPTime plus the configured wait; it has meaning only while mSendBPEnabled is false.
    DateTime mSendBPWaitFinishTime = DateTime::Now();
    DateTime mLastSendBPTime = DateTime::Now();
    bool mIsTimeUpdate = false;
};

}  // namespace zqd
