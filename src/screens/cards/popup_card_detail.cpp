/*
 * Shows one card of the player, or a record handed in by the caller, with its tabs and with one
 * exchangeable view at the left: equipment, experience items, details or automatic skill. Opening,
 * browsing and skill chains all end in `Setup`, which takes over a record and redraws through
 * `Refresh`. Lock and favorite marks change locally at once, while the server is told later, when
 * the card is left, the popup closes or the game pauses. Equipment is chosen in a popup of its own
 * whose result is sent to the server, except in the arena lab, where just the offered record is
 * edited. Part of the state sits in a static memory that outlives the popup.
 */
#include "screens/cards/popup_card_detail.h"

#include "base/log.h"
#include "battle/game_calculator.h"
#include "client/network.h"
#include "client/network_handler.h"
#include "engine/scene/describe.h"
#include "engine/toolkit/controls/ui_button.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_panel.h"
#include "engine/toolkit/ui_sprite.h"
#include "engine/toolkit/ui_widget.h"
#include "engine/tween/clip_player.h"
#include "engine/tween/ui_tweens.h"
#include "net/packets/account_login.h"
#include "net/packets/arena_lab.h"
#include "net/packets/card.h"
#include "net/packets/card_data.h"
#include "net/packets/equipment.h"
#include "net/packets/guild_battle.h"
#include "player/player_arena_data.h"
#include "player/player_card_data.h"
#include "player/player_collection_data.h"
#include "player/player_data.h"
#include "player/player_guild_data.h"
#include "screens/cards/popup_card_level_up.h"
#include "screens/cards/ui_popup_card_detail_auto_skill.h"
#include "screens/cards/ui_popup_card_detail_body_base.h"
#include "screens/cards/ui_popup_card_detail_detail.h"
#include "screens/cards/ui_popup_card_detail_equipment_list.h"
#include "screens/cards/ui_popup_card_detail_game_item_list.h"
#include "screens/cards/ui_popup_card_detail_information.h"
#include "screens/cards/ui_popup_card_detail_tab.h"
#include "screens/dungeons/popup_drop_guide.h"
#include "shell/game_main.h"
#include "system/localize_text.h"
#include "tables/card_info.h"
#include "tables/equipment_info.h"
#include "ui/alarm_manager.h"
#include "ui/anim/fx_particle_camera.h"
#include "ui/anim/sound_manager.h"
#include "ui/framework/popup_manager.h"
#include "ui/framework/prefab_manager.h"
#include "ui/requests/equipment.h"
#include "ui/services/tutorial.h"
#include "ui/tooltips/tooltip_card.h"
#include "ui/widgets/ui_card_large.h"
#include "ui/widgets/ui_card_small.h"
#include "ui/widgets/ui_disable.h"
#include "ui/widgets/ui_sprite_multi.h"

namespace zqd {

ZQD_DESCRIBE(POPUP_CardDetail) {
    ZQD_FIELDS(m_CardParent, m_TabSets, m_ParentChainCard, m_CardRotation, m_AniCardMinicontainer, m_EquipmentList,
               m_EquipmentAnim, m_GameItemList, m_GameItemAnim, m_CardDetail, m_CardDetailAnim, m_AutoSkill,
               m_AutoSkillAnim, m_PrevCardBtn, m_NextCardBtn, m_DeckEquipTxt, m_DeckEquipDisable, m_LockBtn,
               m_FavoriteBtn, m_AutoSkillButton, m_GearOfAutoSkillButton, m_DisassembleBtn, m_DisassembleLockImg,
               m_Guide_DeckEquip, m_Guide_LevelUP, m_Guide_Disassemble);
    // The single optional buttons, labels and slots are tested for null before use below, and the
    // optional lists may be empty. A new use of one needs the same care.
    ZQD_OPTIONAL_FIELDS(m_EquipText, m_EquipLockImg, m_EquipBtn, m_EquipBG, m_EquipDisableBtn, m_ItemEquipText,
                        m_ItemEquipLockImg, m_ItemEquipBtn, m_ItemEquipDisableBtn, m_WeaponSlot, m_ArmorSlot,
                        m_AccesorySlot, m_ArenaLabDisableButtons, m_Guide_Equipment, m_Guide_Enchant_Small);
    ZQD_HANDLERS(OnPrevCardClicked, OnNextCardClicked, OnBackToChainCard, OnLockClicked, OnFavoriteClicked,
                 OnClickedAutoSkill, OnEquipDisableBtnClicked, OnItemEquipDisableBtnClicked, OnClickedEquipDeck,
                 OnDisassembleClicked, OpenPopupCardPieceDropGuide, OnCardDetail);
}

namespace {

void Sound(eSoundPreload sound) {
    SoundManager::Instance().PlayOneShot(sound);
}

// The card turns away on one side and comes back from the other.
constexpr Vector3 kTurnRight[3] = {{0, 0, 0}, {0, -110, 0}, {0, 70, 0}};
// The right turn with its last two angles exchanged. Each entry belongs to the object at the same
// index in the list of rotations.
constexpr Vector3 kTurnLeft[3] = {{0, 0, 0}, {0, 70, 0}, {0, -110, 0}};

// Nearly everything is hidden by alpha, which also keeps touches from it.
void SetAlpha(const Component& component, float alpha) {
    // An object without a widget is left as it is.
    if (const Ref<UIWidget> widget = component.Object().GetComponent<UIWidget>()) widget->SetAlpha(alpha);
}

// The marks under the card leave their row when hidden, so that those shown stand in its middle.
void ShowMark(const Component& mark, bool shown) {
    SetAlpha(mark, shown ? 1 : 0);
    mark.Object().SetActive(shown);
}

}  // namespace

// Resets the memory to its defaults but carries the piece flag over. Opening and closing the popup
// both clear the memory, and the flag must outlast that: it is taken back only when the piece
// guide closes.
void POPUP_CardDetail::CPopupCardDetailMemory::Clear() {
    const bool piece = IsOpenPopupCardPiece;
    *this = {};
    IsOpenPopupCardPiece = piece;
}

POPUP_CardDetail::CPopupCardDetailMemory& POPUP_CardDetail::PopupCardDetailMemory() {
    // One instance for all popups, created at the first call and kept until the program ends.
    static CPopupCardDetailMemory memory;
    return memory;
}

// Opening

void POPUP_CardDetail::OpenPopup(eLEFT_SHOW_TYPE first_show_type, int card_idn, Shared<CS_CardData> card_data,
                                 eBattleMode battle_mode, uint8_t deck_idx, Action refresh_handler,
                                 Handler prev_handler, Handler next_handler,
                                 PopupCardDetailProperty::delChangedCardHandler changed_handler,
                                 delegatePopupCallback callback, eFORCE_DECK_STATE force_deck_state) {
    // With no record given, the card has to be one the player owns, because `Setup` will look it
    // up by id. Otherwise no popup is opened at all.
    if (!card_data && !PlayerCardData::Instance().IsExistCard(card_idn)) return;
    const auto request = MakeShared<PopupCardDetailProperty>();
    request->m_CardIDN = card_idn;
    request->m_CardData = std::move(card_data);
    request->m_BattleMode = battle_mode;
    request->m_DeckIdx = deck_idx;
    request->m_RefreshHandler = std::move(refresh_handler);
    request->m_PrevCardHandler = std::move(prev_handler);
    request->m_NextCardHandler = std::move(next_handler);
    request->m_ChangedCardHandler = std::move(changed_handler);
    request->m_Callback = std::move(callback);
    // The request carries both enums as plain integers; `Begin` and `OnEquipmentList` cast them
    // back.
    request->m_FirstShowType = static_cast<int32_t>(first_show_type);
    request->m_ForceDeckState = static_cast<int32_t>(force_deck_state);
    PopupManager::Instance().OpenPopup(request);
}

void POPUP_CardDetail::OpenPopup(eLEFT_SHOW_TYPE first_show_type, const Shared<CS_CardData>& card_data,
                                 eBattleMode battle_mode, uint8_t deck_idx, Action refresh_handler,
                                 Handler prev_handler, Handler next_handler,
                                 PopupCardDetailProperty::delChangedCardHandler changed_handler,
                                 delegatePopupCallback callback, eFORCE_DECK_STATE force_deck_state) {
    // A null record ends here. Passed on, it would be taken as a request to look the card up by
    // id.
    if (!card_data) return;
    OpenPopup(first_show_type, card_data->card_idn, card_data, battle_mode, deck_idx, std::move(refresh_handler),
              std::move(prev_handler), std::move(next_handler), std::move(changed_handler), std::move(callback),
              force_deck_state);
}

void POPUP_CardDetail::OpenPopup(int card_idn, eBattleMode battle_mode, uint8_t deck_idx, Action refresh_handler,
                                 Handler prev_handler, Handler next_handler,
                                 PopupCardDetailProperty::delChangedCardHandler changed_handler,
                                 delegatePopupCallback callback, eFORCE_DECK_STATE force_deck_state) {
    // The null record makes `PostInit` fetch the player's own card, and `None` leaves the view at
    // the left unchanged in `Begin`.
    OpenPopup(eLEFT_SHOW_TYPE::None, card_idn, nullptr, battle_mode, deck_idx, std::move(refresh_handler),
              std::move(prev_handler), std::move(next_handler), std::move(changed_handler), std::move(callback),
              force_deck_state);
}

// Life cycle

// The two sets are alike, and the second a copy of the first, so that they are found in their rows rather than bound.
void POPUP_CardDetail::TakeTabSets() {
    // The order of the children matters: row 0 is the default set and row 1 the one with
    // disassembly.
    const List<Ref<SceneObject>> rows = m_TabSets->Children();
    const auto take = [&](int index, Ref<UIWidget>& widget, List<Ref<UIPopupCardDetailTab>>& tabs) {
        widget = rows.HasIndex(index) ? rows[index]->GetComponent<UIWidget>() : nullptr;
        tabs = widget ? widget->GetComponentsInChildren<UIPopupCardDetailTab>() : List<Ref<UIPopupCardDetailTab>>{};
    };
    take(0, m_DefaultTabsWidget, m_DefaultTabs);
    take(1, m_DissasembleTabsWidget, m_DissassembleTabs);
}

eBattleMode POPUP_CardDetail::DetailBattleMode() const {
    // Stays usable without a property, when the world dungeon is assumed.
    return mProp ? mProp->m_BattleMode : eBattleMode::WorldDungeon;
}

void POPUP_CardDetail::Init(int addedPanelDepth, const Shared<PopupProperty>& property) {
    PopupBase::Init(addedPanelDepth, property);
    mCard = PrefabManager::Instance().TakeUI<UI_CardLarge>(m_CardParent);
    mCard->AddWidgetsDepth(30, 50);

    TakeTabSets();
    // The battle mode picks the set of tabs and decides which buttons work. Both sets stay in the
    // scene and the unused one is only made transparent.
    const eBattleMode mode = DetailBattleMode();
    const bool disassemble_tabs = mode == eBattleMode::WorldDungeon || mode == eBattleMode::ZuriredirDungeon;
    m_DissasembleTabsWidget->SetAlpha(disassemble_tabs ? 1 : 0);
    m_DefaultTabsWidget->SetAlpha(disassemble_tabs ? 0 : 1);
    // Only the chosen set is initialized, and `UnInit` walks the same list, so it must not change
    // while the popup lives.
    mActivatedTabs = disassemble_tabs ? m_DissassembleTabs : m_DefaultTabs;
    if (mode == eBattleMode::ArenaLab) {
        // An offered card in the arena lab is not in the player's collection, so these buttons are
        // disabled and the lock and favorite marks stay away.
        for (const Ref<UIDisable>& button : m_ArenaLabDisableButtons) button->SetDisable(true);
        mEnableAttributeBtns = false;
    }
    if (mode == eBattleMode::_None_) mEnableAttributeBtns = false;

    const Ref<CardDetailPopupLink> link(Ref<POPUP_CardDetail>(this));
    for (const Ref<UIPopupCardDetailTab>& tab : mActivatedTabs) tab->Init(link);
    // The lists get the wider actions interface, through which they can ask the popup to do
    // things, where the tabs get the link.
    const Ref<CardDetailPopupActions> actions(Ref<POPUP_CardDetail>(this));
    m_EquipmentList->Init(actions);
    m_GameItemList->Init(actions);
    m_CardDetail->Init();

    // Everything starts enabled. `Refresh` later disables disassembly again if the card turns out
    // to be locked.
    SetOnArrowButton(true);
    SetEquipBtnEnable(true);
    SetDisassembleBtnEnable(true);
    SetItemEquipBtnEnable(true);
    m_DeckEquipDisable->SetDisable(false);
    // `UpdateAttributBtn` can only show these two marks and never hides them, so hidden has to be
    // the starting state.
    ShowMark(*m_LockBtn, false);
    ShowMark(*m_FavoriteBtn, false);
    mChain.Reset(m_ParentChainCard);

    const Shared<CS_GameConfig> config = PlayerData::Instance().GameConfig();
    // No automatic skill can be picked in these modes, or when the game configuration turns the
    // feature off. The equip button then moves to the middle of the row, at x = 0.
    if (mode == eBattleMode::ArenaLab || mode == eBattleMode::_None_ ||
        (config && HasAnyFlag(config->gameconfig_flags, eGameConfigFlag::DisableAutoFirstSkill))) {
        ShowMark(*m_AutoSkillButton, false);
        if (m_EquipBtn) {
            Vector3 position = m_EquipBtn->Object().LocalPosition();
            position.x = 0;
            m_EquipBtn->Object().SetLocalPosition(position);
        }
    }
}

void POPUP_CardDetail::PostInit() {
    // Has to precede `Setup`, which writes the current view into this memory.
    PopupCardDetailMemory().Clear();
    // A record from the caller wins over the player's own card with the same id.
    if (mProp->m_CardData) {
        Setup(mProp->m_CardData);
    } else {
        Setup(mProp->m_CardIDN);
    }
    // `Setup` closes the popup when the card has no table row, and nothing below may run then.
    if (IsClosed()) return;
    for (const Ref<UIPopupCardDetailTab>& tab : mActivatedTabs) {
        if (tab->m_IsDefaultSelected) {
            // The start flag keeps the tab from switching the view at the left, as a tap would.
            OnClickedTab(tab, true);
            break;
        }
    }
    m_AutoSkill->Init(Ref<CardDetailPopupLink>(Ref<POPUP_CardDetail>(this)));
    UpdateLeftShowType(PopupCardDetailMemory().LeftShowType);
    FxParticleCamera::Instance().LoadEffectImmediate(CARD_SWITCH_EFFECT_ID,
                                                     m_PopupRoot->Panel()->StartingRenderQueue() + 5);
    PopupBase::PostInit();
}

void POPUP_CardDetail::Begin() {
    PopupBase::Begin();
    // The tutorial hears of the popup in these two modes only.
    const eBattleMode mode = DetailBattleMode();
    if (mode == eBattleMode::WorldDungeon || mode == eBattleMode::Duel2) {
        Tutorial::Current().CustomEvent("POPUP_CardDetail_Begin", this);
    }
    const auto first = static_cast<eLEFT_SHOW_TYPE>(mProp->m_FirstShowType);
    // The view asked for by the opener is applied here, once the first tab and the auto skill view
    // have been initialized.
    if (first != eLEFT_SHOW_TYPE::None) UpdateLeftShowType(first);
    // The shine plays around the large card, so it is left out when another view opens first.
    if (mLeftShowType == eLEFT_SHOW_TYPE::None || mLeftShowType == eLEFT_SHOW_TYPE::Card) PlayShining();
}

void POPUP_CardDetail::PlayShining() {
    FxParticleCamera::Instance().PlayEffectEmitterStaticName(CARD_SWITCH_EFFECT_ID, "Act", "Act", 1, false,
                                                             m_CardParent, false);
}

void POPUP_CardDetail::Close() {
    // Guards against a second call. The pending attribute change is sent before the base class
    // closes the popup.
    if (IsClosed()) return;
    PopupCardDetailMemory().Clear();
    SendAttributeChanged();
    PopupBase::Close();
}

void POPUP_CardDetail::OnPaused(bool paused) {
    // A paused game may never come back, so the change goes out now. Resuming needs nothing.
    if (paused) SendAttributeChanged();
}

// A page change releases the popup without closing it, so a pending change goes out here too.
void POPUP_CardDetail::UnInit() {
    // Must run before the record is dropped below, since it compares and sends from it. After a
    // normal `Close` the attributes match already, and nothing is sent twice.
    SendAttributeChanged();
    if (m_AutoSkill) m_AutoSkill->UnInit();
    // Just the set that `Init` initialized is released.
    for (const Ref<UIPopupCardDetailTab>& tab : mActivatedTabs) tab->UnInit();
    mCurrentTab = nullptr;
    mCard.Reset();
    mChain.Release();
    FxParticleCamera::Instance().DestroyEffect(CARD_SWITCH_EFFECT_ID);
    FxParticleCamera::Instance().DestroyEffect(CARD_LEVEUP_EFFECT_ID);
    if (m_CardDetail) m_CardDetail->UnInit();
    if (m_EquipmentList) m_EquipmentList->UnInit();
    if (m_GameItemList) m_GameItemList->UnInit();
    mCurrentCardIDN = 0;
    mCurrentCardData = nullptr;
    mCurrentCardInfo = nullptr;
    // A chain in the arena lab may still hold the offered record when the popup goes away.
    mTempSaveCardDataForOffer = nullptr;
    PopupBase::UnInit();
}

// The card shown

void POPUP_CardDetail::Setup(const Shared<CS_CardData>& card) {
    // The table row is looked up before any member changes, so an unknown card leaves the previous
    // one complete while the popup closes.
    if (!card) return;
    const Shared<CardInfo> info = CardInfoManager::Instance().GetInfoByIntKey(card->card_idn);
    if (!info) {
        LogError(Format("Not founded Index : {0}Card", card->card_idn));
        Close();
        return;
    }
    mCurrentCardData = card;
    mCurrentCardInfo = info;
    mCurrentCardIDN = card->card_idn;
    // Remembers the attributes as the server knows them. `SendAttributeChanged` compares against
    // this value, so a change to the previous card has to be sent before it is overwritten;
    // `Setup` by id does so.
    mCurrentAttribute = card->attribute;
    // The opener learns of the new card before it is drawn.
    if (mProp->m_ChangedCardHandler) mProp->m_ChangedCardHandler(mCurrentCardIDN);
    Refresh(false, false);
    UpdateDeckEquipButton();
    PopupCardDetailMemory().LeftShowType = mLeftShowType;
}

void POPUP_CardDetail::Setup(int card_idn) {
    if (DetailBattleMode() == eBattleMode::ArenaLab) {
        // The offered card is not the player's: a chain card takes its level and enchant, and the way back
        // returns to the offered record.
        if (!mChain.IsActive()) {
            // The held record is taken out before it is shown, so the next chain starts afresh.
            // With nothing held, the card on display stays.
            if (const Shared<CS_CardData> held = std::exchange(mTempSaveCardDataForOffer, nullptr)) Setup(held);
            return;
        }
        // Only the first step of a chain stores the offered card. Going from an offered A to B and
        // on to C keeps A, and both B and C are built with the level and enchant of A.
        if (!mTempSaveCardDataForOffer) mTempSaveCardDataForOffer = mCurrentCardData;
        if (!mTempSaveCardDataForOffer) return;
        const auto chain = MakeShared<CS_CardData>();
        chain->card_idn = card_idn;
        chain->level = mTempSaveCardDataForOffer->level;
        chain->enchant = mTempSaveCardDataForOffer->enchant;
        if (const Shared<CardInfo> info = CardInfoManager::Instance().GetInfoByIntKey(card_idn)) {
            GameCalculator::Instance().CalcCardAbility(*chain, *info);
        }
        // A chain card without a table row gets no abilities above and is then turned down by
        // `Setup`, which logs it and closes the popup.
        Setup(chain);
        return;
    }
    // The last chance to send a change made to the card being left, as `mCurrentAttribute` is
    // about to be replaced.
    if (mCurrentCardData && mCurrentCardIDN != card_idn) SendAttributeChanged();
    // A card the player does not own is skipped, and the current one remains.
    if (const Shared<CS_CardData> card = PlayerCardData::Instance().GetCard(card_idn)) Setup(card);
}

// Redraws everything that depends on the current record. The first flag also runs the opener's
// handler, for changes the opener has to show; the second rebuilds the equipment pairs, needed
// when items were put on, taken off or gained.
void POPUP_CardDetail::Refresh(bool run_refresh_handler, bool rebuild_equipment_pairs) {
    if (!mCurrentCardData) return;
    mCard->Setup(mCurrentCardData, false);
    const eBattleMode mode = DetailBattleMode();
    if (mode != eBattleMode::_None_ && mode != eBattleMode::ArenaLab) mCard->UpdateAttributeIcons();
    if (mCurrentTab) mCurrentTab->m_Body->Refresh();
    if (run_refresh_handler && mProp->m_RefreshHandler) mProp->m_RefreshHandler();
    m_EquipmentList->Refresh(rebuild_equipment_pairs);
    // Whether bonuses from completed collections count depends on the battle mode, so the answer
    // is asked for anew each time.
    m_CardDetail->Setup(mCurrentCardData, PlayerCollectionData::Instance().IsUseCollectionCompleteBuff(mode));
    // This view is filled by `UpdateLeftShowType` when it opens, so it needs a refresh only while
    // it is shown.
    if (mLeftShowType == eLEFT_SHOW_TYPE::AutoSkill) m_AutoSkill->Refresh();
    SetDisassembleBtnEnable(!mCurrentCardData->HasAttribute(eCARD_ATTRIBUTE_FLAG::Locked));
    UpdateAttributBtn();
    UpdateAutoSkillButton();
}

// Recalculates the abilities inside the held record. Nothing is drawn here; that takes a
// `Refresh`.
void POPUP_CardDetail::UpdateFightingPower() {
    if (!mCurrentCardData || !mCurrentCardInfo) return;
    GameCalculator::Instance().CalcCardAbility(*mCurrentCardData, *mCurrentCardInfo);
}

// Attributes

void POPUP_CardDetail::UpdateAttributBtn() {
    // The marks wait until the shop content is unlocked, and never appear in modes where `Init`
    // turned them off.
    if (!mEnableAttributeBtns || !mCurrentCardData || PlayerData::Instance().IsLockedContent("GachaShop")) return;
    ShowMark(*m_LockBtn, true);
    ShowMark(*m_FavoriteBtn, true);
    m_LockBtn->SetActiveIndex(mCurrentCardData->HasAttribute(eCARD_ATTRIBUTE_FLAG::Locked) ? 1 : 0);
    m_FavoriteBtn->SetActiveIndex(mCurrentCardData->HasAttribute(eCARD_ATTRIBUTE_FLAG::Favorite) ? 1 : 0);
}

// Flips one flag in the record and in the player's card data and redraws the opener too, but sends
// nothing. Locking a card and unlocking it again before leaving ends on the old value, so no
// packet is sent for it.
void POPUP_CardDetail::ToggleAttribute(eCARD_ATTRIBUTE_FLAG flag) {
    Sound(eSoundPreload::UI_Button_A);
    if (!mCurrentCardData) return;
    mCurrentCardData->SetAttribute(flag, !mCurrentCardData->HasAttribute(flag));
    PlayerCardData::Instance().UpdateCardAttribute(mCurrentCardIDN, mCurrentCardData->attribute);
    Refresh(true, false);
}

void POPUP_CardDetail::OnLockClicked() {
    ToggleAttribute(eCARD_ATTRIBUTE_FLAG::Locked);
}

void POPUP_CardDetail::OnFavoriteClicked() {
    ToggleAttribute(eCARD_ATTRIBUTE_FLAG::Favorite);
}

// Reports the attributes once if they differ from what the server knows. It may be called at any
// time and as often as wanted, and every way of leaving a card relies on that.
void POPUP_CardDetail::SendAttributeChanged() {
    if (!mCurrentCardData || mCurrentCardData->attribute == mCurrentAttribute) return;
    // The card may have left the player's collection meanwhile, or never have been in it, as with
    // an offered card.
    if (!PlayerCardData::Instance().GetCard(mCurrentCardIDN)) return;
    // Updated before sending, so a `Close` followed by `UnInit` produces one packet.
    mCurrentAttribute = mCurrentCardData->attribute;
    C2G_CardAttributeSet request;
    request.card_idn = mCurrentCardIDN;
    request.update_attribute = mCurrentAttribute;
    Network::Instance().SendPacket(request);
}

void POPUP_CardDetail::UpdateAutoSkillButton() {
    // Without a record an empty set of flags is used, which leaves the button unlit.
    const eCARD_ATTRIBUTE_FLAG attribute = mCurrentCardData ? mCurrentCardData->attribute : eCARD_ATTRIBUTE_FLAG{};
    // An index of -1 means that no automatic skill is chosen. The gear turns only while one is.
    const bool chosen = GameCalculator::GetAutoSkillActiveIndex(attribute) != -1;
    m_AutoSkillButton->SetActiveIndex(chosen ? 1 : 0);
    if (const Ref<TweenRotation> gear = m_GearOfAutoSkillButton->GetComponent<TweenRotation>())
        gear->SetEnabled(chosen);
}

void POPUP_CardDetail::OnClickedAutoSkill() {
    Sound(eSoundPreload::UI_Button_A);
    UpdateLeftShowType(eLEFT_SHOW_TYPE::AutoSkill);
}

// Tabs

void POPUP_CardDetail::OnClickedTab(Ref<UIPopupCardDetailTab> tab, bool at_start) {
    // Tapping the open tab changes nothing, the view at the left included.
    if (!tab || tab == mCurrentTab) return;
    if (mCurrentTab) mCurrentTab->Selected(false);
    tab->Selected(true);
    mCurrentTab = tab;
    if (!at_start) UpdateLeftShowType(eLEFT_SHOW_TYPE::Card);
}

// The view left of the card

void POPUP_CardDetail::UpdateLeftShowType(eLEFT_SHOW_TYPE type, const Value& parameter) {
    // Asking for the view already open does nothing. A caller that only wants other content in it,
    // such as a different sort order, has to address the view directly.
    if (type == mLeftShowType) return;
    const bool hide =
        type == eLEFT_SHOW_TYPE::Card || type == eLEFT_SHOW_TYPE::CardEXP || type == eLEFT_SHOW_TYPE::AutoSkill;
    // The target decides how the other views leave. Opening the equipment list or the details
    // plays the disappearing clip on them, while going to the card, the experience items or the
    // automatic skill plays the hiding one.
    const std::string others = EnumName(hide ? eLEFT_SHOW_ANIM_NAME::Hide : eLEFT_SHOW_ANIM_NAME::Disappear);
    using eEquipmentOrderBy = UIPopupCardDetailEquipmentList::eEquipmentOrderBy;
    // The content is prepared first, so that the view does not slide in with the data of an
    // earlier card.
    switch (type) {
        case eLEFT_SHOW_TYPE::Equipment:
            m_EquipmentList->PrepareView();
            // A caller may pass the kind of equipment to sort by. Any other parameter, or none,
            // gives a plain refresh.
            if (parameter.Is<eEquipmentOrderBy>()) {
                m_EquipmentList->OnForceSort(parameter.Get<eEquipmentOrderBy>(), true);
            } else {
                m_EquipmentList->Refresh(true);
            }
            break;
        case eLEFT_SHOW_TYPE::CardEXP: m_GameItemList->Setup(eGameItem_FunctionType::EXP_Card); break;
        case eLEFT_SHOW_TYPE::Detail:
            m_CardDetail->Setup(mCurrentCardData,
                                PlayerCollectionData::Instance().IsUseCollectionCompleteBuff(DetailBattleMode()));
            break;
        case eLEFT_SHOW_TYPE::AutoSkill: m_AutoSkill->Setup(mCurrentCardData, mCurrentCardInfo); break;
        default: break;
    }
    const std::string show = EnumName(eLEFT_SHOW_ANIM_NAME::Show);
    // The lists' animations fade their own views, and a view that waits for its first show has nothing to hide.
    const auto play = [&](eLEFT_SHOW_TYPE panel, const Ref<ClipPlayer>& animation, bool waits = false) {
        // The target is skipped because it gets its own clip further down.
        if (!animation || panel == type || waits) return;
        animation->Play(others);
    };
    play(eLEFT_SHOW_TYPE::Equipment, m_EquipmentAnim, !m_EquipmentList->Object().IsBuilt());
    play(eLEFT_SHOW_TYPE::Detail, m_CardDetailAnim);
    play(eLEFT_SHOW_TYPE::CardEXP, m_GameItemAnim, !m_GameItemList->Object().IsBuilt());
    play(eLEFT_SHOW_TYPE::AutoSkill, m_AutoSkillAnim);
    // From here on `Refresh` and the other readers see the new view, although the clips are still
    // running.
    mLeftShowType = type;
    // Runs on each change to another view, whether or not the experience items were open.
    if (type != eLEFT_SHOW_TYPE::CardEXP) m_GameItemList->UnSet();
    switch (type) {
        case eLEFT_SHOW_TYPE::Equipment:
            // Only the equipment list reports the end of its clip, for a tutorial step that waits
            // for it.
            m_EquipmentAnim->Play(show, Bind(this, &POPUP_CardDetail::OnEquipListAniFinish));
            break;
        case eLEFT_SHOW_TYPE::Detail: m_CardDetailAnim->Play(show); break;
        case eLEFT_SHOW_TYPE::CardEXP: m_GameItemAnim->Play(show); break;
        case eLEFT_SHOW_TYPE::AutoSkill: m_AutoSkillAnim->Play(show); break;
        default: break;
    }
    m_CardDetail->SetShow(type == eLEFT_SHOW_TYPE::Detail, false);
    mLeftShowType = type;
}

// The button that asks for it has played its sound already.
void POPUP_CardDetail::OnCardDetail() {
    // The same button opens the details and returns to the card.
    UpdateLeftShowType(mLeftShowType == eLEFT_SHOW_TYPE::Detail ? eLEFT_SHOW_TYPE::Card : eLEFT_SHOW_TYPE::Detail);
}

// Browsing and the skill chain

void POPUP_CardDetail::SetOnArrowButton(bool on) {
    // Being switched on is not enough: an arrow without a handler from the opener remains hidden.
    SetAlpha(*m_NextCardBtn, on && mProp && mProp->m_NextCardHandler ? 1 : 0);
    SetAlpha(*m_PrevCardBtn, on && mProp && mProp->m_PrevCardHandler ? 1 : 0);
}

void POPUP_CardDetail::OnPrevCardClicked() {
    Sound(eSoundPreload::UI_Button_A);
    // The card has to be in view before it turns.
    UpdateLeftShowType(eLEFT_SHOW_TYPE::Card);
    TurnCard(false);
}

void POPUP_CardDetail::OnNextCardClicked() {
    Sound(eSoundPreload::UI_Button_A);
    UpdateLeftShowType(eLEFT_SHOW_TYPE::Card);
    TurnCard(true);
}

void POPUP_CardDetail::ApplyTurnRotations(const List<Ref<SceneObject>>& transforms, bool to_right) {
    const Vector3* turn = to_right ? kTurnRight : kTurnLeft;
    // Stops at the shorter of the two, so fewer than three objects are fine and further ones keep
    // their angles.
    for (int i = 0; i < transforms.Count() && i < 3; ++i) transforms[i]->SetLocalEulerAngles(turn[i]);
}

// Plays a turn in two clips: `Rotation` takes the card away, `turned` exchanges it, and `Ing`
// brings the result back before `ended` runs. Input is locked at the start and not released here,
// so the caller's `ended` must unlock it. `POPUP_CardBookDetail` uses it as well.
void POPUP_CardDetail::PlayCardTurn(const Ref<ClipPlayer>& clips, const List<Ref<SceneObject>>& rotations,
                                    bool to_right, Action turned, Action ended) {
    GameMain::LockInput(false, false);
    ApplyTurnRotations(rotations, to_right);
    // Ends the shine of the previous card; the popups start it again when the turn is over.
    FxParticleCamera::Instance().StopEffect(CARD_SWITCH_EFFECT_ID);
    clips->Play("Rotation", Bind(clips, [clips, turned = std::move(turned), ended = std::move(ended)] {
                    turned();
                    clips->Play("Ing", ended);
                }));
}

void POPUP_CardDetail::TurnCard(bool to_right) {
    // A level-up effect still running belongs to the card that is about to leave.
    FxParticleCamera::Instance().StopEffect(CARD_LEVEUP_EFFECT_ID);
    PlayCardTurn(m_AniCardMinicontainer, m_CardRotation, to_right,
                 Bind(this,
                      [this, to_right] {
                          const Handler& handler = to_right ? mProp->m_NextCardHandler : mProp->m_PrevCardHandler;
                          // The handler is given the current id and answers with the next. At 0 or
                          // less the same card turns back into view.
                          const int next = handler ? handler(mCurrentCardIDN) : 0;
                          if (next > 0) Setup(next);
                      }),
                 Bind(this, &POPUP_CardDetail::AniCardTurnEnd));
}

void POPUP_CardDetail::AniCardTurnEnd() {
    PlayShining();
    // The counterpart of the lock in `PlayCardTurn`.
    GameMain::UnlockInput();
}

void POPUP_CardDetail::ChainCardTurn(int card_idn, int skill_idn) {
    PlayCardTurn(m_AniCardMinicontainer, m_CardRotation, true,
                 Bind(this,
                      [this, card_idn, skill_idn] {
                          // Must come before `Setup`. The chain needs the id of the card being
                          // left, which `Setup` replaces, and in the arena lab `Setup` asks the
                          // chain whether to build a chain card or restore the offered one.
                          if (mChain.Turn(card_idn, skill_idn, mCurrentCardIDN, m_ParentChainCard))
                              SetOnArrowButton(!mChain.IsActive());
                          if (card_idn > 0) Setup(card_idn);
                      }),
                 Bind(this, &POPUP_CardDetail::AniCardTurnEnd));
}

void POPUP_CardDetail::OnBackToChainCard() {
    Sound(eSoundPreload::UI_Button_A);
    // Both ids are read at the tap and travel with the callback, so the chain may change during
    // the turn.
    ChainCardTurn(mChain.CardIDN(), mChain.SkillIDN());
}

int POPUP_CardDetail::GetFocusSkillIDN() {
    return mChain.TakeFocusSkillIDN();
}

// Level-up

void POPUP_CardDetail::StartCardLevelUpEffect() {
    // Runs as a routine because the effect takes time and the popup stays usable meanwhile.
    StartRoutine(PlayCardLeveUpEffect());
}

void POPUP_CardDetail::SendTutorialEvent(const std::string& name) {
    Tutorial::Current().CustomEvent(name, this);
}

Ref<UIPopupCardDetailBodyBase> POPUP_CardDetail::CurrentBody() const {
    // Null until a first tab has been opened.
    return mCurrentTab ? mCurrentTab->m_Body : nullptr;
}

void POPUP_CardDetail::OnEquipListAniFinish() {
    Tutorial::Current().CustomEvent("POPUP_CardDetail_EquipListAniFinish", this);
}

Routine POPUP_CardDetail::PlayCardLeveUpEffect() {
    FxParticleCamera& fx = FxParticleCamera::Instance();
    // Queued above the shine, at 10 past the popup's starting queue against 5.
    fx.LoadEffectImmediate(CARD_LEVEUP_EFFECT_ID, m_PopupRoot->Panel()->StartingRenderQueue() + 10);
    // Playing the effect returns its length in seconds, which is waited out before collection
    // notifications are enabled. None of them covers the effect that way.
    co_await WaitSeconds(
        fx.PlayEffectEmitterStaticName(CARD_LEVEUP_EFFECT_ID, "Act", "Act", 1, false, m_CardParent, false));
    AlarmManager::Instance().SetEnabledCollectionNotification(true);
}

// Button locks

void POPUP_CardDetail::SetEquipBtnEnable(bool enable) {
    // Layouts without this button are accepted, and its decoration is then left alone too.
    if (!m_EquipBtn) return;
    if (m_EquipLockImg) m_EquipLockImg->SetAlpha(enable ? 0 : 1);
    if (m_EquipText) m_EquipText->ApplyColorPreset(enable ? "White" : "BeigeStrong");
    const float shade = enable ? 1.0f : 0.7f;
    for (const Ref<UISprite>& sprite : m_EquipBG) sprite->SetTint(Color{shade, shade, shade, 1});
    m_EquipBtn->SetIsEnabled(enable);
    // The substitute button appears exactly while the real one is disabled, and answers a tap with
    // the level that unlocks the content.
    if (m_EquipDisableBtn) m_EquipDisableBtn->Object().SetActive(!enable);
}

void POPUP_CardDetail::SetDisassembleBtnEnable(bool enable) {
    m_DisassembleLockImg->SetAlpha(enable ? 0 : 1);
    m_DisassembleBtn->SetIsEnabled(enable);
}

void POPUP_CardDetail::SetItemEquipBtnEnable(bool enable) {
    if (m_ItemEquipText) m_ItemEquipText->ApplyColorPreset(enable ? "White" : "BeigeStrong");
    if (m_ItemEquipLockImg) m_ItemEquipLockImg->SetAlpha(enable ? 0 : 1);
    if (m_ItemEquipBtn) m_ItemEquipBtn->SetIsEnabled(enable);
    if (m_ItemEquipDisableBtn) m_ItemEquipDisableBtn->Object().SetActive(!enable);
    // The three equipment slots follow the button, so that neither way leads to a locked feature.
    for (const Ref<UIButton>& slot : {m_WeaponSlot, m_ArmorSlot, m_AccesorySlot}) {
        if (slot) slot->SetIsEnabled(enable);
    }
}

void POPUP_CardDetail::ShowLockedContentToast(const std::string& content) {
    // Says nothing if the content has been unlocked in the meantime, as there is no level to name.
    if (const Shared<CS_ClientUnlockContent> locked = PlayerData::Instance().GetLockedContent(content)) {
        AlarmManager::Instance().Show("COMMON_LevelLockedButton", locked->unlocked_level);
    }
}

void POPUP_CardDetail::OnEquipDisableBtnClicked() {
    ShowLockedContentToast("GachaShop");
}

void POPUP_CardDetail::OnItemEquipDisableBtnClicked() {
    ShowLockedContentToast("EquipmentUpgrade");
}

// Disassembly and the piece guide

void POPUP_CardDetail::OnDisassembleClicked() {
    // The checks run in order and the first that fails shows its message and stops: the card's own
    // lock, the locked content, use as guild support, and membership of a deck.
    Sound(eSoundPreload::UI_Button_B);
    if (!mCurrentCardData) return;
    const int card_idn = mCurrentCardIDN;
    if (mCurrentCardData->HasAttribute(eCARD_ATTRIBUTE_FLAG::Locked)) {
        AlarmManager::Instance().Show("POPUP_CardDetail_CardLockWarning");
        return;
    }
    int unlock_level = 0;
    if (PlayerData::Instance().IsLockedContent("GachaShop", unlock_level)) {
        AlarmManager::Instance().Show("COMMON_LevelLockedButton", unlock_level);
        return;
    }
    if (PlayerGuildData::Instance().IsUsingGuildSupport(card_idn)) {
        AlarmManager::Instance().Show("POPUP_CardDetail_IsGuildSuppotCard");
        return;
    }
    // The game server disassembles no card of the player's decks, whichever mode's deck the popup shows: asked for
    // one, it refuses and drops the connection.
    if (IsInModeDeck(card_idn) || PlayerCardData::Instance().IsExistInDeck(card_idn)) {
        AlarmManager::Instance().Show("POPUP_CardDetail_ErrCardExtraction");
        return;
    }
    // The server must know of an unlock before the card goes to disassembly.
    SendAttributeChanged();
    const auto request = MakeShared<PopupCardDisassembleProperty>();
    // The disassembly popup takes a list; here it holds just the current card.
    request->m_CardDatas = {mCurrentCardData};
    request->m_Callback = Bind(this, &POPUP_CardDetail::OnCardDisassembleClosed);
    PopupManager::Instance().OpenPopup(request);
}

void POPUP_CardDetail::OnCardDisassembleClosed(int button) {
    // On a confirmed disassembly the card no longer exists, so this popup closes as well and tells
    // its opener why. Any other answer leaves it open.
    if (button == kYes) CloseWithResult(eCLOSE_TYPE::CardExtraction, {});
}

void POPUP_CardDetail::OpenPopupCardPieceDropGuide() {
    CPopupCardDetailMemory& memory = PopupCardDetailMemory();
    // Records that the guide is open, and for which card, until the callback below takes both
    // back.
    memory.CurrentCardIDN = mCurrentCardIDN;
    memory.IsOpenPopupCardPiece = true;
    POPUP_DropGuide::OpenPopup_CardPiece(mCurrentCardIDN, GameMain::Instance().CurrentPageName(),
                                         Bind(this, [this](int, const ValueList&) {
                                             CPopupCardDetailMemory& closed = PopupCardDetailMemory();
                                             closed.CurrentCardIDN = 0;
                                             closed.IsOpenPopupCardPiece = false;
                                             // Pieces may have been gained through the guide, so
                                             // the opener and the equipment pairs are brought up
                                             // to date.
                                             Refresh(true, true);
                                         }));
}

void POPUP_CardDetail::OnEquipmentList(int order) {
    // A chain card in the arena lab is not the offered one, so its equipment is open only when the
    // deck is being set and the card may be put into it.
    if (DetailBattleMode() == eBattleMode::ArenaLab && mChain.IsActive()) {
        const bool allowed = static_cast<eFORCE_DECK_STATE>(mProp->m_ForceDeckState) == eFORCE_DECK_STATE::SetDeck &&
                             PlayerArenaData::Instance().IsEnablePutOnDeck(mCurrentCardIDN);
        if (!allowed) {
            AlarmManager::Instance().Show("PAGE_ArenaLab_CannotUseThieContents");
            return;
        }
    }
    using eEquipmentOrderBy = UIPopupCardDetailEquipmentList::eEquipmentOrderBy;
    const auto kind = static_cast<eEquipmentOrderBy>(order);
    if (mLeftShowType == eLEFT_SHOW_TYPE::Equipment) {
        // Asking again for the kind on display closes the list, as does asking for all kinds. A
        // different kind re-sorts the open list directly, because `UpdateLeftShowType` would
        // ignore a request for the view that is already there.
        if (kind == eEquipmentOrderBy::All || kind == m_EquipmentList->CurrentSortType()) {
            UpdateLeftShowType(eLEFT_SHOW_TYPE::Card);
        } else {
            m_EquipmentList->OnForceSort(kind, true);
        }
        return;
    }
    UpdateLeftShowType(eLEFT_SHOW_TYPE::Equipment, kind);
}

// Equipping

void POPUP_CardDetail::OnEquipmentEquipClicked(int equipment_idn, int expand_idn) {
    // The memory names the item whose popup is open; both ids go back to 0 when that popup closes.
    PopupCardDetailMemory().OpenPopupEquipmentIDN = equipment_idn;
    PopupCardDetailMemory().OpenPopupEquipmentExpandIDN = expand_idn;
    // The equipment popup reports the choice, which `POPUP_ItemManagementClosed` equips.
    const auto request = MakeShared<PopupEquipmentProperty>();
    request->m_ManageMode = PopupEquipmentProperty::eMANAGE_MODE::Equip;
    request->m_EquipmentIDN = equipment_idn;
    request->m_ExpandIDN = expand_idn;
    request->m_CardIDN = mCurrentCardIDN;
    // In the arena lab the popup works on the card record that this popup holds.
    if (DetailBattleMode() == eBattleMode::ArenaLab) request->m_CardData = mCurrentCardData;
    request->m_BattleMode = DetailBattleMode();
    request->m_Callback = Bind(this, &POPUP_CardDetail::POPUP_ItemManagementClosed);
    PopupManager::Instance().OpenPopup(request);
}

// Handles each way the equipment popup can close. Taking an item off or promoting it needs only a
// redraw, and just the equip result with two integer parameters yields an item to put on. In all
// other cases both ids stay 0.
void POPUP_CardDetail::POPUP_ItemManagementClosed(int button, const ValueList& params) {
    using eCLOSE = PopupEquipmentProperty::eCLOSE_TYPE;
    const auto result = static_cast<eCLOSE>(button);
    int equipment_idn = 0;
    int expand_idn = 0;
    if (result == eCLOSE::UnEquiped || result == eCLOSE::EquipmentPromotion) {
        Refresh(true, true);
    } else if (result == eCLOSE::EquipEquipment && params.Count() >= 2 && params[0].Is<int>() && params[1].Is<int>()) {
        equipment_idn = params[0].Get<int>();
        expand_idn = params[1].Get<int>();
    }
    PopupCardDetailMemory().OpenPopupEquipmentIDN = 0;
    PopupCardDetailMemory().OpenPopupEquipmentExpandIDN = 0;

    if (DetailBattleMode() == eBattleMode::ArenaLab) {
        // The offered card changes in its own record only; nothing is sent.
        const Shared<EquipmentPairDataInfo> offer =
            equipment_idn > 0 ? PlayerArenaData::Instance().GetArenaLabOfferEquipPairData(equipment_idn) : nullptr;
        if (offer && mCurrentCardData) {
            const auto item = MakeShared<CS_EquipmentExpandData>();
            item->equipment_idn = equipment_idn;
            item->socket_type = offer->m_Info ? offer->m_Info->SocketType : eEQUIP_SOCKET_TYPE::None;
            // An offer without enchant gets no upgrade data at all, rather than data with a value
            // of 0.
            if (offer->m_OfferEnchant > 0) {
                item->upgrade_data = MakeShared<CS_EquipmentUpgradeData>();
                item->upgrade_data->upgrade_value = offer->m_OfferEnchant;
            }
            SharedList<Shared<CS_EquipmentExpandData>>& worn = mCurrentCardData->equipment_list;
            if (!worn) worn = ShareList<Shared<CS_EquipmentExpandData>>();
            // A socket holds one item, so whatever was worn in the same one goes first. Putting on
            // a second weapon, for example, replaces the first and leaves the other sockets alone.
            worn->RemoveAll([&](const Shared<CS_EquipmentExpandData>& old) {
                return old && old->socket_type == item->socket_type;
            });
            worn->Add(item);
            EquipmentEquipPlay(equipment_idn);
        }
        // Done even if nothing was chosen, as the equipment popup worked on this very record and
        // may have changed it.
        UpdateFightingPower();
        return;
    }
    // Both ids at 0 mean that there is nothing to put on. An expand id is enough to go on, even
    // when the equipment id is 0.
    if (expand_idn == 0 && equipment_idn <= 0) return;
    // A piece put on while the connection comes back is still listed until the reply: chosen again, it would be put on
    // a second time, which the server refuses once it holds none of it.
    if (NetworkHandler::Instance().IsAwaited_G2C<G2C_EquipmentEquipAck>()) return;
    C2G_EquipmentEquip request;
    request.card_idn = mCurrentCardIDN;
    request.equipment_idn = equipment_idn;
    request.expand_idn = expand_idn;
    Network::Instance().Ask(request, Bind(this, &POPUP_CardDetail::G2C_EquipmentEquipAckHandler));
}

void POPUP_CardDetail::G2C_EquipmentEquipAckHandler(const G2C_EquipmentEquipAck& reply) {
    // The animation follows the server's reply, not the tap. Without a new item in the reply it
    // runs with id 0.
    EquipmentEquipPlay(reply.new_expand_equipment ? reply.new_expand_equipment->equipment_idn : 0);
}

void POPUP_CardDetail::EquipmentEquipPlay(int equipment_idn) {
    // The animation belongs to the information tab, so it plays only while that tab is the open
    // one.
    const Ref<UIPopupCardDetailInformation> information = As<UIPopupCardDetailInformation>(CurrentBody());
    if (!information) return;
    // The redraw waits for the end of the animation, which keeps the old state on screen until
    // then.
    StartRoutine(information->PlayEquipmentEquipAni(equipment_idn, Bind(this, [this] {
                                                        Refresh(true, true);
                                                        const bool lab = DetailBattleMode() == eBattleMode::ArenaLab;
                                                        if (!lab)
                                                            Tutorial::Current().CustomEvent("POPUP_CardDetail_EquipAck",
                                                                                            this);
                                                        // The player goes back to the card in the arena lab,
                                                        // or when no equipment is left to list; otherwise
                                                        // the list stays open for the next choice.
                                                        if (lab || m_EquipmentList->EquipmentCount() <= 0)
                                                            UpdateLeftShowType(eLEFT_SHOW_TYPE::Card);
                                                    })));
}

}  // namespace zqd
