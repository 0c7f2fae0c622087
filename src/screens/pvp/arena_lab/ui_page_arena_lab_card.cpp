/*
 * Fills one deck slot with a card and its three equipment widgets, and turns taps on the slot into
 * edits of the play data held by PlayerArenaData. Init has to run before Setup, because it takes
 * the pooled widgets that Setup fills. The popups opened by a tap leave the edit to their close
 * callbacks, which write it and then ask the page to redraw. mCardData tells a filled slot from an
 * empty one, and mQuickSelectionPopup carries the open picker from the selection callback to the
 * close callback. Without mEnableModify a card can still be looked at, but nothing is written.
 */
#include "screens/pvp/arena_lab/ui_page_arena_lab_card.h"

#include <algorithm>
#include <map>

#include "engine/scene/describe.h"
#include "engine/toolkit/ui_sprite.h"
#include "net/packets/arena_lab.h"
#include "net/packets/card_data.h"
#include "player/player_arena_data.h"
#include "screens/cards/popup_card_detail.h"
#include "screens/cards/popup_quick_selection.h"
#include "screens/equipment/popup_equipment.h"
#include "screens/pvp/arena_lab/page_arena_lab.h"
#include "tables/card_pair_data_info.h"
#include "ui/alarm_manager.h"
#include "ui/anim/sound_manager.h"
#include "ui/framework/prefab_manager.h"
#include "ui/services/card_picker_roles.h"
#include "ui/widgets/ui_card_middle.h"
#include "ui/widgets/ui_equip.h"

namespace zqd {

ZQD_DESCRIBE(UIPageArenaLabCard) {
    ZQD_FIELDS(m_ParentCard, m_ParentWeapon, m_ParentArmor, m_ParentAccessory, m_AddIcon, m_ChangeIconWeapon,
               m_ChangeIconArmor, m_ChangeIconAccessory);
    // A slot may come without blocks; the loop over them in Init then does nothing.
    ZQD_OPTIONAL_FIELDS(m_Blocks);
    ZQD_HANDLERS(OnClickedCard, OnClickedWeapon, OnClickedArmor, OnClickedAccessory);
}

namespace {

using eFORCE_DECK_STATE = POPUP_CardDetail::eFORCE_DECK_STATE;
using eLEFT_SHOW_TYPE = POPUP_CardDetail::eLEFT_SHOW_TYPE;
// The button number CardDetailPopupClose reads as the deck button: it takes the card out of a
// filled slot and puts one into an empty slot.
constexpr int kDeckButton = 2;

PlayerArenaData& Lab() {
    return PlayerArenaData::Instance();
}

void Click() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
}

void Toast(const std::string& key, ValueList arguments = {}) {
    AlarmManager::Instance().Show(key, arguments);
}

// A missing card list counts as no card in play.
bool InPlay(int card_idn) {
    const auto cards = Lab().GetArenaLabPlayCards();
    return cards && cards->Exists([&](const auto& card) { return card->card_idn == card_idn; });
}

// With the card added, the most copies of one card in the whole deck.
int CopiesWith(int card_idn) {
    std::map<int, int> counts;
    // The candidate is counted first, so the result is at least 1 even for an empty deck. With A,
    // A and B in play, adding A counts A up to 3 and returns 3.
    int largest = ++counts[card_idn];
    for (const auto& card : OrEmpty(Lab().GetArenaLabPlayCards()))
        largest = std::max(largest, ++counts[card->card_idn]);
    return largest;
}

}  // namespace

void UIPageArenaLabCard::Init(const Ref<PAGE_ArenaLab>& page, uint8_t deck_idx, bool enable_modify) {
    mDeckGroupIDX = 1;
    mDeckIDX = deck_idx;
    mEnableModify = enable_modify;
    mPageArenaLab = page;
    for (const auto& block : m_Blocks) block->SetAlpha(0);
    const float marks = enable_modify ? 1.0f : 0.0f;
    for (const auto& mark : {m_AddIcon, m_ChangeIconWeapon, m_ChangeIconArmor, m_ChangeIconAccessory})
        mark->SetAlpha(marks);
    PrefabManager& prefabs = PrefabManager::Instance();
    mCardUI = prefabs.TakeUI<UI_CardMiddle>(m_ParentCard);
    mWeaponUI = prefabs.TakeUI<UI_Equip>(m_ParentWeapon);
    mArmorUI = prefabs.TakeUI<UI_Equip>(m_ParentArmor);
    mAccessaryUI = prefabs.TakeUI<UI_Equip>(m_ParentAccessory);
    if (mCardUI) mCardUI->AddWidgetsDepth(30, 50);
    for (const Ref<UI_Equip>& equip : {mWeaponUI.Get(), mArmorUI.Get(), mAccessaryUI.Get()}) {
        if (!equip) continue;
        equip->AddWidgetsDepth(30, 50);
        // The equipment widgets take no clicks themselves; the slot's own handlers answer for the
        // three sockets.
        equip->ClickEnable(false, {});
    }
}

// The card data goes together with the widgets, so CardData() gives null until the next Setup.
void UIPageArenaLabCard::UnInit() {
    mCardUI.Reset();
    mWeaponUI.Reset();
    mArmorUI.Reset();
    mAccessaryUI.Reset();
    mPlayCard = nullptr;
    mCardData = nullptr;
}

// Gives null for a socket this slot doesn't show and for a widget Init could not get, so callers
// check the result.
Ref<UI_Equip> UIPageArenaLabCard::EquipWidget(eEQUIP_SOCKET_TYPE socket) const {
    switch (socket) {
        case eEQUIP_SOCKET_TYPE::Weapon: return mWeaponUI;
        case eEQUIP_SOCKET_TYPE::Armor: return mArmorUI;
        case eEQUIP_SOCKET_TYPE::Accessary: return mAccessaryUI;
        default: return nullptr;
    }
}

// A null play_card makes the slot empty. Otherwise the play card is converted to CS_CardData, the
// form the widgets and popups work with.
void UIPageArenaLabCard::Setup(const Shared<CS_ArenaLabPlayCardData>& play_card, uint8_t deck_group_idx) {
    mDeckGroupIDX = deck_group_idx;
    mPlayCard = play_card;
    mCardData = play_card ? Lab().ArenaLabPlayCardToCSCard(play_card) : nullptr;
    // Equipment is hidden before the new card is looked at, so a socket the new card leaves empty
    // doesn't keep showing the previous card's item.
    for (const Ref<UI_Equip>& equip : {mWeaponUI.Get(), mArmorUI.Get(), mAccessaryUI.Get()}) {
        if (equip) equip->SetShow(false);
    }
    if (!mCardUI) return;
    if (!mPlayCard || !mCardData) {
        mCardUI->SetShow(false);
        return;
    }
    mCardUI->SetShow(true);
    mCardUI->Setup(mCardData, false);
    for (const auto& equip : OrEmpty(mCardData->equipment_list)) {
        const Ref<UI_Equip> widget = equip ? EquipWidget(equip->socket_type) : nullptr;
        if (!widget) continue;
        widget->Setup(equip);
        // An entry without an equipment number stays hidden.
        widget->SetShow(equip->equipment_idn > 0);
    }
}

void UIPageArenaLabCard::Refresh() {
    if (mPageArenaLab) mPageArenaLab->Refresh();
}

// Touching the slot

void UIPageArenaLabCard::OnClickedCard() {
    Click();
    // A filled slot opens its detail even when changes are disabled; the close callback checks
    // mEnableModify before it writes. During battle the deck button state is Close instead of
    // UnSetDeck.
    if (mCardData) {
        const auto state = Lab().CheckArenaLabStep() == PlayerArenaData::eArenaLabStep::InBattle
                               ? eFORCE_DECK_STATE::Close
                               : eFORCE_DECK_STATE::UnSetDeck;
        POPUP_CardDetail::OpenPopup(eLEFT_SHOW_TYPE::None, mCardData, eBattleMode::ArenaLab, mDeckIDX, {}, {}, {}, {},
                                    Bind(this, &UIPageArenaLabCard::CardDetailPopupClose), state);
        return;
    }
    if (!mEnableModify) return Toast("PAGE_ArenaLab_IsModifyDisabledAlarm");
    const auto offered = Lab().GetArenaLabOfferCardPairDataList();
    if (IsNullOrEmpty(offered)) return;
    List<Shared<CardPairDataInfo>> cards = *offered;
    // Banned cards move to the front and the rest keep their offered order, because the sort is
    // stable: A, B (banned), C, D (banned) becomes B, D, A, C.
    std::stable_sort(cards.begin(), cards.end(), [](const auto& a, const auto& b) {
        return Lab().IsBan(a->m_Card->card_idn) && !Lab().IsBan(b->m_Card->card_idn);
    });
    POPUP_QuickSelection::OpenPopupMiddle(false, "PAGE_ArenaLab_Title_SelectCardForBattle", "", "", std::move(cards),
                                          POPUP_QuickSelection::eShowTabButtonType::ExistsGrade,
                                          Bind(this, &UIPageArenaLabCard::OnSelectedMiddleCallback),
                                          Bind(this, &UIPageArenaLabCard::OnCheckedMiddleCallback),
                                          Bind(this, [this](int) { mQuickSelectionPopup = nullptr; }));
}

void UIPageArenaLabCard::OnCheckedMiddleCallback(CardPickerRowRole& row) {
    const int card_idn = row.CardIDN();
    // Both marks are cleared first, so a row that was marked on an earlier call doesn't keep them
    // once they no longer apply.
    row.SetRedBlock(false);
    row.SetTag(false, "", "");
    const bool banned = Lab().IsBan(card_idn);
    row.SetBanMark(banned, "img_tag_red", "PAGE_ArenaLab_Banned");
    const auto& season = Lab().ArenaLab_season_data();
    const auto& play = Lab().ArenaLab_play_data();
    // A ban outranks the in-play mark. Where the season has duplicate rules, a card in play isn't
    // blocked here, since further copies may be allowed; OnSelectedMiddleCallback applies that
    // limit.
    if (banned || (season && season->mode_dupcard_data) || !play || !play->card_list) return;
    if (!InPlay(card_idn)) return;
    row.SetRedBlock(true);
    row.SetTag(true, "PAGE_ArenaLab_CardMark", "6E4620");
    row.SetTagkImg("img_tag_gold");
}

void UIPageArenaLabCard::OnSelectedMiddleCallback(Ref<PopupBase> popup, CardPickerRowRole& row) {
    const int card_idn = row.CardIDN();
    if (Lab().IsBan(card_idn)) return Toast("PAGE_ArenaLab_IsBanAlarm");
    const auto& season = Lab().ArenaLab_season_data();
    if (season && season->mode_dupcard_data) {
        const int max_duplicate = season->mode_dupcard_data->max_duplicate;
        // The count already includes the chosen card, so reaching the limit is allowed. With a
        // limit of 3 and two copies in play it is 3 and passes; with three copies it is 4 and is
        // refused.
        if (CopiesWith(card_idn) > max_duplicate) {
            return Toast("PAGE_ArenaLab_CardSelectDuplicateMax_DuplCard", {max_duplicate});
        }
    }
    if (season && season->mode_pointcard_data) {
        // Under point rules a second copy is refused whatever it would cost.
        if (InPlay(card_idn)) return Toast("PAGE_ArenaLab_IsAlreadySelectedAlarm");
        const auto& play = Lab().ArenaLab_play_data();
        const int spent = play ? play->mode_point : 0;
        const int max_point = season->mode_pointcard_data->max_point;
        // Spending exactly the maximum is allowed. With 15 of 20 points spent, a card of 5 passes,
        // while one of 6 is refused and the alarm names the 5 points left.
        if (spent + Lab().ArenaLab_PointCardGradePoint(card_idn) > max_point) {
            return Toast("PAGE_ArenaLab_CardSelectPointMax_PointCard", {max_point - spent});
        }
    }
    // Kept so that CardDetailPopupClose can refresh or close the picker, which stays open behind
    // the card detail.
    mQuickSelectionPopup = popup;
    const auto pair = Lab().GetArenaLabOfferCardPairData(card_idn);
    if (!pair || !pair->m_Card) return;
    // The detail popup gets a new card object without equipment, so clearing the list here doesn't
    // touch the offered card.
    const auto card = MakeShared<CS_CardData>();
    card->Update(*pair->m_Card);
    card->equipment_list = nullptr;
    POPUP_CardDetail::OpenPopup(eLEFT_SHOW_TYPE::None, card, eBattleMode::ArenaLab, mDeckIDX, {}, {}, {}, {},
                                Bind(this, &UIPageArenaLabCard::CardDetailPopupClose), eFORCE_DECK_STATE::SetDeck);
}

void UIPageArenaLabCard::ReplaceCard() {
    if (!mCardData) return;
    // The removal has to come first: it finds the card by slot indices, so after the add it would
    // take out the card just written.
    Lab().RemoveArenalLabOfferCard(mDeckGroupIDX, mDeckIDX);
    Lab().AddArenaLabOfferCard(mCardData, mDeckGroupIDX, mDeckIDX);
}

// Serves both ways into the card detail. From a filled slot mCardData is set, and from the picker
// it is null, which decides what the deck button does.
void UIPageArenaLabCard::CardDetailPopupClose(int button, const ValueList& params) {
    if (button == kNoChoice) {
        // Leaving the detail without a choice returns to the picker, if there is one, and writes a
        // filled slot's card back. On an empty slot ReplaceCard does nothing.
        if (const auto choice = As<POPUP_QuickSelection>(mQuickSelectionPopup)) choice->Refresh(false);
        if (mEnableModify) ReplaceCard();
    } else if (button == kDeckButton) {
        if (mEnableModify && mCardData) {
            Lab().RemoveArenalLabOfferCard(mDeckGroupIDX, mDeckIDX);
        } else if (mEnableModify && params.Count() >= 2 && params[1].Is<Shared<CS_CardData>>()) {
            Lab().AddArenaLabOfferCard(params[1].Get<Shared<CS_CardData>>(), mDeckGroupIDX, mDeckIDX);
        }
        if (mQuickSelectionPopup) {
            mQuickSelectionPopup->SetDefaultPlaySoundWhenClosed(false);
            mQuickSelectionPopup->Close();
        }
    }
    // Runs after the write, so that the page draws the new state.
    if (mEnableModify) Refresh();
    mQuickSelectionPopup = nullptr;
}

// Touching an equipment

void UIPageArenaLabCard::OnClickedWeapon() {
    Click();
    _OnClickedEquipment(eEQUIP_SOCKET_TYPE::Weapon);
}

void UIPageArenaLabCard::OnClickedArmor() {
    Click();
    _OnClickedEquipment(eEQUIP_SOCKET_TYPE::Armor);
}

void UIPageArenaLabCard::OnClickedAccessory() {
    Click();
    _OnClickedEquipment(eEQUIP_SOCKET_TYPE::Accessary);
}

void UIPageArenaLabCard::_OnClickedEquipment(eEQUIP_SOCKET_TYPE socket) {
    if (!mCardData) {
        return Toast(mEnableModify ? "PAGE_ArenaLab_CardNotSelectedAlarm" : "PAGE_ArenaLab_IsModifyDisabledAlarm");
    }
    if (const auto equip = mCardData->GetEquipExpandData(socket)) {
        // An entry without an equipment number ends the tap quietly; the card detail's equipment
        // side opens when the card has no entry for the socket at all.
        if (!EquipWidget(socket) || equip->equipment_idn < 1) return;
        POPUP_Equipment::OpenPopupEquiped(mCardData, equip->socket_type, eBattleMode::ArenaLab, {},
                                          Bind(this, [this](int) {
                                              if (!mEnableModify) return;
                                              ReplaceCard();
                                              Refresh();
                                          }));
        return;
    }
    if (!mEnableModify) return Toast("PAGE_ArenaLab_IsModifyDisabledAlarm");
    POPUP_CardDetail::OpenPopup(eLEFT_SHOW_TYPE::Equipment, mCardData, eBattleMode::ArenaLab, mDeckIDX, {}, {}, {}, {},
                                Bind(this, &UIPageArenaLabCard::CardDetailPopupCloseOnEquipment),
                                eFORCE_DECK_STATE::Close);
}

// Both arguments are ignored: however the popup was closed, the card is written back.
void UIPageArenaLabCard::CardDetailPopupCloseOnEquipment(int, const ValueList&) {
    if (!mEnableModify) return;
    ReplaceCard();
    Refresh();
}

}  // namespace zqd
