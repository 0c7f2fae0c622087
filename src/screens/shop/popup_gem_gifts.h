/*
 * Declares the popup that picks a friend for a gem gift, and the row it repeats for them. The
 * popup keeps the records from the server; a row keeps just the idn of the friend it shows, its
 * face card and a reference to the popup, through which it reports a tap.
 */
#pragma once

#include <cstdint>
#include <string>

#include "base/list.h"
#include "net/packets/fwd.h"
#include "player/record_lists.h"
#include "ui/framework/pooled_ui.h"
#include "ui/framework/popup_base.h"

namespace zqd {

class DP2ListItemBase;
class POPUP_GemGifts;
class TweenRotation;
class UIDraggablePanel2;
class UILabel;
class UIWidget;
class UI_CardSmall;

// A friend who may receive a gem gift: their face card and nickname, or their names.
class UI_GemGiftsFriend : public Component {
    ZQD_COMPONENT(UI_GemGiftsFriend, Component);

public:
    // Comes before Setup, which needs the card taken here.
    void Init(const Ref<POPUP_GemGifts>& popup);
    void UnInit();
    void Setup(int64_t friend_idn, int card_idn, const std::string& nickname);
    // Shows the name and nickname labels in place of the single nickname.
    void Setup(int64_t friend_idn, const std::string& image_id, const std::string& name, const std::string& nickname);
    void ShowRealFriendName(bool real);
    void OnClick();

    Ref<SceneObject> m_FriendFaceParent;
    Ref<UILabel> m_RealFriendName;
    Ref<UILabel> m_RealFriendNickName;
    Ref<UILabel> m_FriendNickName;

private:
    PooledUI<UI_CardSmall> mCardSmall;
    // Set by Init and cleared by UnInit; while it is null, clicks are ignored.
    Ref<POPUP_GemGifts> mPopupGemGits;
    // Changes with each Setup, as a row is reused for other friends.
    int64_t mFriend_idn = 0;
};

// Lists the friends who may receive gems and closes with the one chosen. It sends no gift itself.
class POPUP_GemGifts : public PopupBase {
    ZQD_COMPONENT(POPUP_GemGifts, PopupBase);

public:
    static void OpenPopup(delegatePopupCallback callback);

    void Init(int addedPanelDepth, const Shared<PopupProperty>& property) override;
    void PostInit() override;
    void UnInit() override;
    void Begin() override;

    void OnClickedFriend(int64_t friend_idn);
    int FriendCount() const { return mFriendList.Count(); }

    Ref<UIDraggablePanel2> m_FriendDragPanel;
    Ref<UIWidget> m_DownloadingIcon;
    Ref<UIWidget> m_DontHaveFriends;

private:
    using Items = List<Shared<DP2ListItemBase>>;
    void OnItemInit(const Items& items);
    void OnItemRemove(const Items& items);
    void OnScrollChangeCallback(const Items& items);
    void G2C_GiftsGemFriendGetAckHandler(const G2C_GemStoreFriendGetAck& packet);

    Ref<TweenRotation> mDownloadingIconRot;
    // Empty until the server replies. A row's index in the panel is its index here.
    Records<CS_GemStoreFriends> mFriendList;
};

}  // namespace zqd
