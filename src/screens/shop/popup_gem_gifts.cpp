/*
 * Asks the server for a list of friends and lets the player pick one from a scrolling list of
 * reused rows. Init hooks the row callbacks to the panel, PostInit sets the waiting look, and
 * Begin sends the request. The reply fills mFriendList and refreshes the panel, whose rows
 * OnScrollChangeCallback fills by index. A tap goes from the row back to the popup, which closes
 * with that friend's idn.
 */
#include "screens/shop/popup_gem_gifts.h"

#include "base/guards.h"
#include "client/network.h"
#include "engine/scene/describe.h"
#include "engine/toolkit/controls/click_area.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_panel.h"
#include "engine/toolkit/ui_widget.h"
#include "engine/tween/ui_tweens.h"
#include "net/packets/purchase.h"
#include "ui/alarm_manager.h"
#include "ui/framework/popup_manager.h"
#include "ui/framework/prefab_manager.h"
#include "ui/widgets/list_rows.h"
#include "ui/widgets/ui_card_small.h"
#include "ui/widgets/ui_draggable_panel2.h"

namespace zqd {

ZQD_DESCRIBE(UI_GemGiftsFriend) {
    ZQD_FIELDS(m_FriendFaceParent, m_RealFriendName, m_RealFriendNickName, m_FriendNickName);
    ZQD_HANDLERS(OnClick);
}

ZQD_DESCRIBE(POPUP_GemGifts) {
    ZQD_FIELDS(m_FriendDragPanel, m_DownloadingIcon, m_DontHaveFriends);
}

namespace {

constexpr float kFadeSeconds = 1.0f;

}  // namespace

// A friend

void UI_GemGiftsFriend::Init(const Ref<POPUP_GemGifts>& popup) {
    // Has to happen before the first Setup with a card, which uses mCardSmall without a test.
    mPopupGemGits = popup;
    mCardSmall = PrefabManager::Instance().TakeUI<UI_CardSmall>(m_FriendFaceParent);
    mCardSmall->AddWidgetsDepth(20, 0);
    // The row takes the touch.
    if (const Ref<ClickArea> area = mCardSmall->Object().GetComponent<ClickArea>()) area->SetEnabled(false);
}

void UI_GemGiftsFriend::UnInit() {
    // Without the popup a late OnClick on this row does nothing.
    mPopupGemGits = nullptr;
    mCardSmall.Reset();
}

void UI_GemGiftsFriend::Setup(int64_t friend_idn, int card_idn, const std::string& nickname) {
    mFriend_idn = friend_idn;
    ShowRealFriendName(false);
    m_FriendNickName->SetText(PlayerText(nickname));
    mCardSmall->Setup(card_idn, false);
}

void UI_GemGiftsFriend::Setup(int64_t friend_idn, const std::string& /*image_id*/, const std::string& name,
                              const std::string& nickname) {
    mFriend_idn = friend_idn;
    ShowRealFriendName(true);
    m_RealFriendName->SetText(PlayerText(name));
    m_RealFriendNickName->SetText(PlayerText(nickname));
}

void UI_GemGiftsFriend::ShowRealFriendName(bool real) {
    // Either the two real-name labels are visible or the single nickname. Hidden labels keep their
    // old text, so both Setup overloads choose the form again whenever a row is filled.
    m_RealFriendName->SetAlpha(real ? 1 : 0);
    m_RealFriendNickName->SetAlpha(real ? 1 : 0);
    m_FriendNickName->SetAlpha(real ? 0 : 1);
}

void UI_GemGiftsFriend::OnClick() {
    if (mPopupGemGits) mPopupGemGits->OnClickedFriend(mFriend_idn);
}

// The popup

void POPUP_GemGifts::OpenPopup(delegatePopupCallback callback) {
    PopupManager::Instance().OpenPopup("POPUP_GemGifts", std::move(callback));
}

void POPUP_GemGifts::Init(int addedPanelDepth, const Shared<PopupProperty>& property) {
    PopupBase::Init(addedPanelDepth, property);
    m_FriendDragPanel->Init(0, Bind(this, &POPUP_GemGifts::OnItemInit), Bind(this, &POPUP_GemGifts::OnItemRemove),
                            Bind(this, &POPUP_GemGifts::OnScrollChangeCallback));
}

void POPUP_GemGifts::PostInit() {
    // Only the reply raises the alpha of the list and of the empty notice, so both stay hidden
    // while it is awaited and also when it reports maintenance.
    m_DownloadingIcon->SetAlpha(1);
    m_FriendDragPanel->GetComponent<UIPanel>()->SetAlpha(0);
    m_DontHaveFriends->SetAlpha(0);
}

void POPUP_GemGifts::Begin() {
    PopupBase::Begin();
    // One turn a second, repeated. The angle stops just short of 360 degrees, since a full turn is
    // the same orientation as the start.
    mDownloadingIconRot = TweenRotation::Begin(&m_DownloadingIcon->Object(), 1.0f, {0, 0, -359.99f});
    mDownloadingIconRot->style = UITweener::Style::Loop;
    Network::Instance().Ask(C2G_GemStoreFriendGet(), Bind(this, &POPUP_GemGifts::G2C_GiftsGemFriendGetAckHandler));
}

void POPUP_GemGifts::G2C_GiftsGemFriendGetAckHandler(const G2C_GemStoreFriendGetAck& packet) {
    TweenAlpha::Begin(&m_DownloadingIcon->Object(), kFadeSeconds, 0);
    if (packet.maintenance) return AlarmManager::Instance().Show(packet.maintenance_text);
    TweenAlpha::Begin(&m_FriendDragPanel->Object(), kFadeSeconds, 1);
    // A null friend_list counts as empty. The list must be in place before Refresh, because the
    // rows read it by index.
    mFriendList = OrEmpty(packet.friend_list);
    if (mFriendList.IsEmpty()) TweenAlpha::Begin(&m_DontHaveFriends->Object(), kFadeSeconds, 1);
    m_FriendDragPanel->Refresh(mFriendList.Count());
}

void POPUP_GemGifts::OnItemInit(const Items& items) {
    for (const auto& item : items) item->ItemComponent<UI_GemGiftsFriend>()->Init(this);
}

void POPUP_GemGifts::OnItemRemove(const Items& items) {
    EachRow<UI_GemGiftsFriend>(items, [](UI_GemGiftsFriend& row) { row.UnInit(); });
}

void POPUP_GemGifts::OnScrollChangeCallback(const Items& items) {
    for (const auto& item : items) {
        // Rows that need no new content are skipped, and an index outside the list leaves its row
        // as it was.
        if (!item->NeedRefresh) continue;
        const auto entry = mFriendList.AtOr(item->Index());
        if (!entry) continue;
        item->ItemComponent<UI_GemGiftsFriend>()->Setup(entry->friend_idn, entry->friend_face_card_idn,
                                                        entry->friend_nick_name);
    }
}

void POPUP_GemGifts::OnClickedFriend(int64_t friend_idn) {
    // The button value below is a fixed -1, so a caller has to take the friend from the first
    // parameter. The property gets the same idn before the close begins.
    GetProperty()->m_CallbackParams = {Value(friend_idn)};
    CloseWith(-1, {Value(friend_idn)});
}

void POPUP_GemGifts::UnInit() {
    PopupBase::UnInit();
    m_FriendDragPanel->ItemDestroy();
}

}  // namespace zqd
