/*
 * Lets the player tick rewards of a choice box and sends the choice to the server. Begin takes the
 * reward list from the player data or asks for it, and both ways end in Setup, which clears the
 * ticks and redraws. A click on a row goes to the popup, which changes mSelectedIndexList and
 * calls Refresh; the rows hold no tick state of their own. OK sends the ticked indexes, and the
 * popup closes when the reply arrives.
 */
#include "screens/inventory/popup_gift_box_select_open.h"

#include "client/network.h"
#include "client/network_handler.h"
#include "engine/scene/describe.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_rect.h"
#include "net/packets/item.h"
#include "net/packets/reward.h"
#include "player/player_data.h"
#include "shell/game_main.h"
#include "system/global_data.h"
#include "tables/game_item_info.h"
#include "ui/anim/sound_manager.h"
#include "ui/framework/popup_manager.h"
#include "ui/tooltips/tooltip_game_item.h"
#include "ui/ui_color.h"
#include "ui/widgets/list_rows.h"
#include "ui/widgets/ui_disable.h"
#include "ui/widgets/ui_reward_list_item.h"

namespace zqd {

ZQD_DESCRIBE(UIPopupGiftBoxSelectOpenContent) {
    ZQD_FIELDS(m_Reward, m_Check);
    ZQD_HANDLERS(OnClickedReward);
}

ZQD_DESCRIBE(POPUP_GiftBoxSelectOpen) {
    ZQD_FIELDS(m_Title, m_RewardScrollView, m_Description, m_DisableOKButton);
    ZQD_HANDLERS(OnClickedOK);
}

// A reward

void UIPopupGiftBoxSelectOpenContent::Init(const Ref<POPUP_GiftBoxSelectOpen>& popup) {
    mPopupGiftBoxRewardList = popup;
    m_Reward->Init(nullptr);
    m_Reward->SetIsIconOnly(true);
}

void UIPopupGiftBoxSelectOpenContent::UnInit() {
    m_Reward->UnInit();
}

void UIPopupGiftBoxSelectOpenContent::Setup(const Shared<CS_GiftBoxRewardData>& reward, bool ticked) {
    // Kept so that a click can hand the same record to the popup.
    mRewardData = reward;
    m_Reward->Setup(reward->reward_type, reward->reward_value, reward->reward_count);
    m_Check->SetAlpha(ticked ? 1 : 0);
}

void UIPopupGiftBoxSelectOpenContent::OnClickedReward() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
    // A row that has not been filled yet has no record, so its click only makes the sound.
    if (mRewardData) mPopupGiftBoxRewardList->OnClickedCheckBox(mRewardData);
}

// The popup

void POPUP_GiftBoxSelectOpen::OpenPopup(int gameitem_idn, delegatePopupCallback callback) {
    const auto request = MakeShared<PopupGiftBoxSelectOpenProperty>();
    request->m_GameItemIDN = gameitem_idn;
    request->m_Callback = std::move(callback);
    PopupManager::Instance().OpenPopup(request);
}

void POPUP_GiftBoxSelectOpen::Init(int addedPanelDepth, const Shared<PopupProperty>& property) {
    // Set before PopupBase::Init, which is handed this property.
    property->m_AnimationType = ePOPUP_ANIMATION_TYPE::None;
    PopupBase::Init(addedPanelDepth, property);
    // Null for an unknown item. The title is then empty, Begin loads nothing, and OK just closes
    // the popup.
    mGameItemInfo = GameItemInfoManager::Instance().GetInfoByIntKey(mProp->m_GameItemIDN);
    m_Title->SetText(mGameItemInfo ? Tooltip_GameItem::GetName(mProp->m_GameItemIDN) : std::string());
    InitRowList<UIPopupGiftBoxSelectOpenContent>(*m_RewardScrollView, this, 0, Bind(this, [this](const Items& items) {
        FillRows<UIPopupGiftBoxSelectOpenContent>(
            items, mServerRewardList,
            [this](UIPopupGiftBoxSelectOpenContent& row, const Shared<CS_GiftBoxRewardData>& reward) {
                // The tick is worked out from the popup's list at each fill, so a row reused for
                // another reward cannot keep the old one.
                row.Setup(reward, IsSelected(reward->reward_idx));
            });
    }));
    m_Description->SetText({});
    // Until the list has come, nothing is chosen and nothing can be.
    m_DisableOKButton->SetDisable(true);
}

void POPUP_GiftBoxSelectOpen::Begin() {
    PopupBase::Begin();
    // Leaves the list empty and OK disabled, as Init set it.
    if (!mGameItemInfo) return;
    SharedRecords<CS_GiftBoxRewardData> known;
    uint8_t select_max = 0;
    // An empty list counts as not known, so the server is asked in that case too.
    if (PlayerData::Instance().TryGetServerGiftBoxReward(mProp->m_GameItemIDN, known, select_max) && known &&
        !known->IsEmpty()) {
        return Setup(select_max, known);
    }
    C2G_GiftBoxRewardListGet request;
    request.gameitem_idn = mProp->m_GameItemIDN;
    Network::Instance().Ask(request, Bind(this, &POPUP_GiftBoxSelectOpen::G2C_GiftBoxRewardListGetAckHandler));
}

void POPUP_GiftBoxSelectOpen::UnInit() {
    // The rows are destroyed before the base class takes the popup down.
    m_RewardScrollView->ItemDestroy();
    PopupBase::UnInit();
}

void POPUP_GiftBoxSelectOpen::G2C_GiftBoxRewardListGetAckHandler(const G2C_GiftBoxRewardListGetAck& packet) {
    Setup(packet.select_max, packet.giftbox_reward_list);
}

void POPUP_GiftBoxSelectOpen::Setup(uint8_t select_max, const SharedRecords<CS_GiftBoxRewardData>& rewards) {
    mSelectMax = select_max;
    // A null list becomes an empty one, so Refresh can count it without a test.
    mServerRewardList = rewards ? Records<CS_GiftBoxRewardData>(*rewards) : Records<CS_GiftBoxRewardData>();
    // Ticks are reward indexes of the list being replaced and would mean nothing, or something
    // else, in the new one.
    mSelectedIndexList.Clear();
    Refresh();
}

void POPUP_GiftBoxSelectOpen::Refresh() {
    m_RewardScrollView->Refresh(mServerRewardList.Count());
    // With two to choose, one tick gives the red preset and two give BeigeWeak. With a maximum of
    // 0 this is true at once, though OK stays disabled because nothing is ticked.
    const bool full = mSelectedIndexList.Count() >= mSelectMax;
    const std::string colour =
        UIColor::GetPresetColorString(full ? UIColor::eCOLOR_PRE_SET::BeigeWeak : UIColor::eCOLOR_PRE_SET::Red);
    // The maximum is a uint8_t, which is a character type in C++; the cast makes sure it is
    // written as a number.
    m_Description->SetText(GlobalData::GetLocalizeText("POPUP_GiftBoxSelectOpen_Description", colour,
                                                       mSelectedIndexList.Count(), static_cast<int>(mSelectMax)));
    m_DisableOKButton->SetDisable(mSelectedIndexList.IsEmpty() || mSelectedIndexList.Count() < mSelectMax);
}

// A box that lets nothing be chosen takes no tick.
void POPUP_GiftBoxSelectOpen::OnClickedCheckBox(const Shared<CS_GiftBoxRewardData>& reward) {
    if (mSelectMax == 0) return;
    // Remove succeeds when the reward was already ticked, so the same click unticks it. Otherwise
    // the oldest tick, at the front, makes room if needed. With a maximum of two and 3 and 5
    // ticked, clicking 7 leaves 5 and 7; clicking 5 then leaves 7.
    if (!mSelectedIndexList.Remove(reward->reward_idx)) {
        if (mSelectedIndexList.Count() + 1 > mSelectMax) mSelectedIndexList.RemoveAt(0);
        mSelectedIndexList.Add(reward->reward_idx);
    }
    Refresh();
}

void POPUP_GiftBoxSelectOpen::OnClickedOK() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
    // An item of another type closes the popup without a request and without setting the kYes
    // result.
    if (!mGameItemInfo || mGameItemInfo->ItemType != eGameItemType::GiftSelect) return Close();
    // Nothing chosen is never enough: before the list has come the number to choose is not known yet.
    if (mSelectedIndexList.IsEmpty() || mSelectedIndexList.Count() != mSelectMax) return;
    // The popup closes at the reply: opened again, the box would be one that the account no longer holds, which the
    // server refuses.
    if (NetworkHandler::Instance().IsAwaited_G2C<G2C_GiftBoxSelectOpenAck>()) return;
    C2G_GiftBoxSelectOpen request;
    request.gameitem_idn = mProp->m_GameItemIDN;
    // The request gets its own copy, in the order of ticking, so ticks changed while the reply is
    // awaited do not alter it.
    request.selected_reward_list = MakeShared<List<uint8_t>>(mSelectedIndexList);
    Network::Instance().Ask(request, Bind(this, &POPUP_GiftBoxSelectOpen::G2C_GiftBoxSelectOpenAckHandler));
}

// The rewards are shown by the shell after this popup has closed, with input locked until they have been.
void POPUP_GiftBoxSelectOpen::G2C_GiftBoxSelectOpenAckHandler(const G2C_GiftBoxSelectOpenAck& packet) {
    // Started on GameMain because this popup closes below, before the routine has finished.
    GameMain::Instance().StartRoutine(PlayerData::Instance().RealRewardProcess(
        packet.real_reward_list, packet.reward_apply_data, false, eREWARD_EFFECT_ID::UI_GetItem));
    // The result has to be set before Close, so that the popup ends as accepted.
    mProp->SetCallbackBtnID(kYes);
    Close();
}

}  // namespace zqd
