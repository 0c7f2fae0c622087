/*
 * Shows the current and the chosen card side by side and, on OK, asks the server to make the
 * chosen one the key card. OpenPopup packs both cards and the close callback into a request, and
 * Init hands the cards to the two item views. OK only sends the card's id and leaves the popup
 * open until the acknowledgement arrives, while Cancel closes at once and sends nothing.
 */
#include "screens/cards/popup_key_card_set.h"

#include "client/network.h"
#include "engine/scene/describe.h"
#include "net/packets/account.h"
#include "net/packets/card_data.h"
#include "screens/cards/ui_key_card_set_item.h"
#include "shell/game_main.h"
#include "ui/alarm_manager.h"
#include "ui/anim/sound_manager.h"
#include "ui/framework/popup_manager.h"

namespace zqd {

namespace {

constexpr float kBlockAlpha = 0.3f;

}  // namespace

ZQD_DESCRIBE(POPUP_KeyCardSet) {
    ZQD_FIELDS(m_CurrKeyCardItem, m_SelectedKeyCardItem);
    ZQD_HANDLERS(OnCancelClicked, OnOKClicked);
}

void POPUP_KeyCardSet::OpenPopup(const Shared<CS_CardData>& current, const Shared<CS_CardData>& chosen,
                                 delegatePopupCallback closed) {
    const auto request = MakeShared<PopupKeyCardSetProperty>();
    request->m_Callback = std::move(closed);
    request->m_CurrKeyCard = current;
    request->m_SelectedKeyCard = chosen;
    PopupManager::Instance().OpenPopup(request);
}

void POPUP_KeyCardSet::Init(int addedPanelDepth, const Shared<PopupProperty>& property) {
    // Written before the base Init, so that the value is in place when the property is handed
    // over.
    property->m_PopupBlockAlpha = kBlockAlpha;
    PopupBase::Init(addedPanelDepth, property);
    m_CurrKeyCardItem->Init();
    m_CurrKeyCardItem->Setup(mProp->m_CurrKeyCard);
    m_SelectedKeyCardItem->Init();
    m_SelectedKeyCardItem->Setup(mProp->m_SelectedKeyCard);
}

void POPUP_KeyCardSet::UnInit() {
    m_CurrKeyCardItem->UnInit();
    m_SelectedKeyCardItem->UnInit();
    PopupBase::UnInit();
}

void POPUP_KeyCardSet::OnCancelClicked() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
    // The button has just played its own sound, so the default closing sound is switched off.
    SetDefaultPlaySoundWhenClosed(false);
    Close();
}

void POPUP_KeyCardSet::OnOKClicked() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_B);
    C2G_KeyCardChange request;
    // Needs a chosen card: OpenPopup must not be given null for it.
    request.key_card_idn = mProp->m_SelectedKeyCard->card_idn;
    Network::Instance().Ask(request, Bind(this, &POPUP_KeyCardSet::G2C_KeyCardChangeAckHandler));
}

// The network layer has stored the reply's key card already.
void POPUP_KeyCardSet::G2C_KeyCardChangeAckHandler(const G2C_KeyCardChangeAck&) {
    AlarmManager::Instance().Show("POPUP_KeyCardSet_SuccessAlarm");
    CloseWith(kYes);
}

}  // namespace zqd
