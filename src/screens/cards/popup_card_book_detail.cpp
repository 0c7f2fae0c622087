/*
 * Builds a card record from table data at a chosen level and enchant, computes its abilities, and
 * draws it on the large card and in the body of the selected tab. A change of card, by the arrows
 * or along a skill chain, plays the turning animation borrowed from `POPUP_CardDetail` and swaps
 * the record in the middle of it. Input is locked for the whole turn, so the callback that ends
 * the turn has to unlock it. The tab bodies read the record and its table row through the link
 * interface, and are refreshed after each change.
 */
#include "screens/cards/popup_card_book_detail.h"

#include "base/log.h"
#include "battle/game_calculator.h"
#include "engine/scene/describe.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_panel.h"
#include "engine/toolkit/ui_widget.h"
#include "engine/tween/clip_player.h"
#include "net/packets/card.h"
#include "net/packets/card_data.h"
#include "player/player_card_data.h"
#include "screens/cards/popup_card_detail.h"
#include "screens/cards/ui_popup_card_book_detail_body_base.h"
#include "screens/dungeons/popup_drop_guide.h"
#include "shell/game_main.h"
#include "tables/card_info.h"
#include "ui/alarm_manager.h"
#include "ui/anim/fx_particle_camera.h"
#include "ui/anim/sound_manager.h"
#include "ui/framework/popup_manager.h"
#include "ui/framework/prefab_manager.h"
#include "ui/tooltips/tooltip_card.h"
#include "ui/widgets/ui_card_large.h"
#include "ui/widgets/ui_card_small.h"

namespace zqd {

ZQD_DESCRIBE(POPUP_CardBookDetail) {
    ZQD_FIELDS(m_CardParent, m_ParentChainCard, m_CardRotation, m_AniCardMinicontainer, m_PrevCardBtn, m_NextCardBtn,
               m_Tabs);
    ZQD_OPTIONAL_FIELDS(m_Panel);
    ZQD_HANDLERS(OnPrevCardClicked, OnNextCardClicked, OnBackToChainCard, OnGainRootClick);
}

namespace {

void Sound(eSoundPreload sound) {
    SoundManager::Instance().PlayOneShot(sound);
}

}  // namespace

void POPUP_CardBookDetail::OpenPopup(int card_idn, bool enable_root_button, Action refresh_handler,
                                     delegatePopupCallback callback) {
    // With no browse handlers both arrows stay hidden, so this form suits a card shown on its own.
    OpenPopup(card_idn, enable_root_button, std::move(refresh_handler), {}, {}, std::move(callback));
}

void POPUP_CardBookDetail::OpenPopup(int card_idn, bool enable_root_button, Action refresh_handler,
                                     PopupCardBookDetailProperty::delPrevCardHandler prev_handler,
                                     PopupCardBookDetailProperty::delNextCardHandler next_handler,
                                     delegatePopupCallback callback) {
    // The request keeps the handlers for the life of the popup. A browse handler receives the id
    // of the card shown and returns the id to show next; 0 or less means that there is none.
    const auto request = MakeShared<PopupCardBookDetailProperty>();
    request->m_CardIDN = card_idn;
    request->m_EnableRootButton = enable_root_button;
    request->m_RefreshHandler = std::move(refresh_handler);
    request->m_PrevCardHandler = std::move(prev_handler);
    request->m_NextCardHandler = std::move(next_handler);
    request->m_Callback = std::move(callback);
    PopupManager::Instance().OpenPopup(request);
}

int POPUP_CardBookDetail::CardMaxLevel() {
    const Shared<CS_CardConfig> config = PlayerCardData::Instance().CardConfig();
    // Level 1 stands in while there is no card configuration, so that `SetInitCard` still has a
    // level to build from.
    return config ? config->card_level_max : 1;
}

int POPUP_CardBookDetail::CardMaxEnchant() {
    return PlayerCardData::Instance().CardMaxEnchant();
}

void POPUP_CardBookDetail::Init(int addedPanelDepth, const Shared<PopupProperty>& property) {
    PopupBase::Init(addedPanelDepth, property);
    mCard = PrefabManager::Instance().TakeUI<UI_CardLarge>(m_CardParent);
    mCard->AddWidgetsDepth(30, 50);
    // Tabs and their bodies know the popup through this link only. They start unselected, because
    // no card is set up before `PostInit`.
    const Ref<CardDetailPopupLink> link(Ref<POPUP_CardBookDetail>(this));
    for (const Ref<UIPopupCardBookDetailTab>& tab : m_Tabs) {
        tab->Init(link);
        tab->Selected(false, true);
    }
    SetOnArrowButton(true);
    mChain.Reset(m_ParentChainCard);
}

eBattleMode POPUP_CardBookDetail::DetailBattleMode() const {
    return eBattleMode::_None_;
}

void POPUP_CardBookDetail::PostInit() {
    SetInitCard(mProp->m_CardIDN);
    // `SetInitCard` closes the popup when the card has no table row. The tabs and the effect must
    // not be started after that.
    if (IsClosed()) return;
    // The first tab marked as default is opened, after the card is in place, since its body draws
    // from the current record. With no tab marked, `mCurrentTab` stays null and `Refresh` draws
    // the large card alone.
    for (const Ref<UIPopupCardBookDetailTab>& tab : m_Tabs) {
        if (tab->m_IsDefaultSelected) {
            OnTabClicked(tab);
            break;
        }
    }
    FxParticleCamera::Instance().LoadEffectImmediate(CARD_SWITCH_EFFECT_ID,
                                                     m_PopupRoot->Panel()->StartingRenderQueue() + 5);
    PopupBase::PostInit();
}

void POPUP_CardBookDetail::Begin() {
    PopupBase::Begin();
    PlayShining();
}

void POPUP_CardBookDetail::PlayShining() {
    FxParticleCamera::Instance().PlayEffectEmitterStaticName(CARD_SWITCH_EFFECT_ID, "Act", "Act", 1, false,
                                                             m_CardParent, false);
}

void POPUP_CardBookDetail::UnInit() {
    // The tabs are released while the card and the chain still exist, and the base class comes
    // last.
    for (const Ref<UIPopupCardBookDetailTab>& tab : m_Tabs) tab->UnInit();
    mCurrentTab = nullptr;
    mCard.Reset();
    mChain.Release();
    FxParticleCamera::Instance().DestroyEffect(CARD_SWITCH_EFFECT_ID);
    PopupBase::UnInit();
}

void POPUP_CardBookDetail::SetInitCard(int card_idn) {
    // A card reached by opening, browsing or chaining starts at the highest level and enchant, so
    // a level picked for the previous card is not carried over.
    Setup(card_idn, CardMaxLevel(), CardMaxEnchant());
}

// Replaces the record instead of editing the old one: level and enchant are narrowed to the field
// types of the record, the abilities are calculated, and only then do the widgets see it. A card
// without a table row is logged and closes the popup.
void POPUP_CardBookDetail::Setup(int card_idn, int level, int enchant) {
    mCurrentCardIDN = card_idn;
    mCardLevel = level;
    mCardEnchant = enchant;
    const Shared<CardInfo> info = CardInfoManager::Instance().GetInfoByIntKey(card_idn);
    if (!info) {
        LogError(Format("Not founded Index : {0}Card", card_idn));
        Close();
        return;
    }
    const auto card = MakeShared<CS_CardData>();
    card->card_idn = card_idn;
    card->level = Narrow<int16_t>(level);
    card->enchant = Narrow<uint8_t>(enchant);
    // Has to come before the record is published below, as the card and the tab body draw what
    // this calculates.
    GameCalculator::Instance().CalcCardAbility(*card, *info);
    mCurrentCardData = card;
    mCurrentCardInfo = info;
    // The opener's refresh handler is not run here: showing another card changes nothing on the
    // opener's side.
    Refresh(false);
}

void POPUP_CardBookDetail::Refresh(bool run_refresh_handler) {
    // Nothing can be drawn before the first successful `Setup`.
    if (!mCurrentCardData) return;
    mCard->Setup(mCurrentCardData, false);
    if (mCurrentTab) mCurrentTab->m_Body->Refresh();
    if (run_refresh_handler && mProp->m_RefreshHandler) mProp->m_RefreshHandler();
}

// Tabs

void POPUP_CardBookDetail::OnClickedTab(Ref<UIPopupCardDetailTab> tab, bool /*at_start*/) {
    OnTabClicked(As<UIPopupCardBookDetailTab>(tab));
}

void POPUP_CardBookDetail::OnTabClicked(Ref<UIPopupCardBookDetailTab> tab) {
    // A tap on the open tab is ignored, so its body is not selected a second time.
    if (!tab || tab == mCurrentTab) return;
    if (mCurrentTab) mCurrentTab->Selected(false, false);
    tab->Selected(true, false);
    mCurrentTab = tab;
}

// Browsing and the skill chain

void POPUP_CardBookDetail::SetOnArrowButton(bool on) {
    // An arrow shows only if browsing is on and the opener supplied the handler for that
    // direction. With a next handler alone, for example, the right one gets alpha 1 and the left
    // one 0.
    m_NextCardBtn->SetAlpha(on && mProp && mProp->m_NextCardHandler ? 1 : 0);
    m_PrevCardBtn->SetAlpha(on && mProp && mProp->m_PrevCardHandler ? 1 : 0);
}

void POPUP_CardBookDetail::OnPrevCardClicked() {
    Sound(eSoundPreload::UI_Button_B);
    TurnCard(false);
}

void POPUP_CardBookDetail::OnNextCardClicked() {
    Sound(eSoundPreload::UI_Button_B);
    TurnCard(true);
}

void POPUP_CardBookDetail::TurnCard(bool to_right) {
    // The first callback runs with the card turned away, which hides the exchange; the second runs
    // when it has come back.
    POPUP_CardDetail::PlayCardTurn(m_AniCardMinicontainer, m_CardRotation, to_right,
                                   Bind(this,
                                        [this, to_right] {
                                            const auto& handler =
                                                to_right ? mProp->m_NextCardHandler : mProp->m_PrevCardHandler;
                                            // A result of 0, as when there is no handler, lets the
                                            // turn finish with the same card.
                                            const int next = handler ? handler(mCurrentCardIDN) : 0;
                                            if (next > 0) SetInitCard(next);
                                        }),
                                   Bind(this, &POPUP_CardBookDetail::AniCardTurnEnd));
}

void POPUP_CardBookDetail::AniCardTurnEnd() {
    PlayShining();
    // Releases the lock that `PlayCardTurn` took. Without it the screen would stay dead after a
    // turn.
    GameMain::UnlockInput();
}

void POPUP_CardBookDetail::ChainCardTurn(int card_idn, int skill_idn) {
    POPUP_CardDetail::PlayCardTurn(m_AniCardMinicontainer, m_CardRotation, true,
                                   Bind(this,
                                        [this, card_idn, skill_idn] {
                                            // The chain is told first, while `mCurrentCardIDN`
                                            // still names the card being left. The arrows
                                            // disappear as long as a chain is active, leaving the
                                            // chain card as the way back.
                                            if (mChain.Turn(card_idn, skill_idn, mCurrentCardIDN, m_ParentChainCard))
                                                SetOnArrowButton(!mChain.IsActive());
                                            if (card_idn > 0) SetInitCard(card_idn);
                                        }),
                                   Bind(this, &POPUP_CardBookDetail::AniCardTurnEnd));
}

void POPUP_CardBookDetail::OnBackToChainCard() {
    Sound(eSoundPreload::UI_Button_A);
    ChainCardTurn(mChain.CardIDN(), mChain.SkillIDN());
}

void POPUP_CardBookDetail::OnGainRootClick() {
    Sound(eSoundPreload::UI_Button_A);
    // The opener decides whether the guide to card pieces may be used; if not, the player gets a
    // message instead.
    if (!mProp->m_EnableRootButton) {
        AlarmManager::Instance().Show("POPUP_CardDetail_NotEnableRootButton");
        return;
    }
    // Closing the guide is the one case in which the opener's refresh handler runs.
    POPUP_DropGuide::OpenPopup_CardPiece(mCurrentCardIDN, "PAGE_CardBook",
                                         Bind(this, [this](int, const ValueList&) { Refresh(true); }));
}

}  // namespace zqd
