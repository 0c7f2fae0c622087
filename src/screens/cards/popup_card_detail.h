/*
 * Declares the popup that shows one card large and lets the player put it in or out of a deck,
 * lock it, equip it or take it apart. The opener fills a property with the battle mode, deck
 * index, forced deck state and handlers, and the deck button takes both its label and its action
 * from these. The tab bodies call back through the CardDetailPopupActions overrides, which give
 * them the current card, body and left-hand view. A deck result travels the other way, as a
 * callback button and parameters stored in the property before the popup closes.
 */
#pragma once

#include "base/list.h"
#include "net/packets/battle_enums.h"
#include "net/packets/card_data_enums.h"
#include "net/packets/fwd.h"
#include "screens/cards/card_detail_chain.h"
#include "screens/cards/card_detail_popup_link.h"
#include "ui/framework/pooled_ui.h"
#include "ui/framework/popup_base.h"
#include "ui/requests/card.h"

namespace zqd {

// Types held through Ref, Shared or the pool wrapper need only a declaration here; a source that
// calls into one includes its full header, as the deck source does for LocalizeText and UIDisable.
class CardInfo;
class ClipPlayer;
class LocalizeText;
class UIDisable;
class UILabel;
class UIPopupCardDetailAutoSkill;
class UIPopupCardDetailDetail;
class UIPopupCardDetailEquipmentList;
class UIPopupCardDetailGameItemList;
class UIPopupCardDetailTab;
class UISprite;
class UISpriteMulti;
class UIWidget;
class UI_CardLarge;
class UI_CardSmall;
class UIButton;

// One card shown large: its lock and favourite marks, the automatic first skill, the card's place in the deck the
// opener edits, its status detail, disassembly and where its pieces drop. The arrows turn to the previous or next card
// of the opener's list.
class POPUP_CardDetail : public PopupOf<PopupCardDetailProperty>, public CardDetailPopupActions {
    ZQD_COMPONENT(POPUP_CardDetail, PopupBase);

public:
    using eLEFT_SHOW_TYPE = CardDetailPopupLink::eLEFT_SHOW_TYPE;
    ZQD_NESTED_ENUM(eLEFT_SHOW_ANIM_NAME, int32_t, Show, Hide, Disappear);
    // Chosen by the opener and kept in the property. The deck button reads it in the ArenaLab and
    // Duel2 modes; in Duel2 no deck is looked up at all, and the state goes back to the opener as
    // the first callback parameter.
    ZQD_NESTED_ENUM(eFORCE_DECK_STATE, int32_t, None, SetDeck, UnSetDeck, Close);
    // Given to the opener as the callback button id, so these numbers must agree with what the
    // callbacks test. EquipChange means the deck was full and was left unchanged. Equip covers
    // both putting in and taking out, and its parameters differ by mode: a duel deck of version 2
    // sends the card id alone, while the player's own decks send deck index, position, card id and
    // whether the card was put in.
    ZQD_NESTED_ENUM(eCLOSE_TYPE, int32_t, None = -1, Equip = 0, EquipChange = 1, Selected = 2, CardExtraction = 3);

    static constexpr const char* CARD_LEVEUP_EFFECT_ID = "UI_CardLevelUp";
    static constexpr const char* CARD_SWITCH_EFFECT_ID = "UI_CardSwitch";

    // Lives as long as the application.
    struct CPopupCardDetailMemory {
        eLEFT_SHOW_TYPE LeftShowType = eLEFT_SHOW_TYPE::Card;
        int CurrentCardIDN = 0;
        int OpenPopupEquipmentIDN = 0;
        int OpenPopupEquipmentExpandIDN = 0;
        eEQUIP_SOCKET_TYPE OpenPopupEquipmentEquipedSocketType{};
        bool IsOpenPopupCardPiece = false;
        // Every default but the piece guide's flag.
        void Clear();
    };
    // Handed out by reference, so a write here is what the next reader finds, even in a popup
    // opened later.
    static CPopupCardDetailMemory& PopupCardDetailMemory();
    // Sets the card's turning transforms before it turns to one side; the card book detail turns the same way.
    static void ApplyTurnRotations(const List<Ref<SceneObject>>& transforms, bool to_right);
    // Turns the card away to one side and back with input locked: `turned` runs while it faces away, `ended` once it
    // faces the player again.
    static void PlayCardTurn(const Ref<ClipPlayer>& clips, const List<Ref<SceneObject>>& rotations, bool to_right,
                             Action turned, Action ended);

    using Handler = PopupCardDetailProperty::delPrevCardHandler;
    // The previous and next handlers share one type. With force_deck_state left at None, a Duel2
    // popup sets no text on its deck button, so an opener in that mode passes a state.
    static void OpenPopup(eLEFT_SHOW_TYPE first_show_type, int card_idn, Shared<CS_CardData> card_data,
                          eBattleMode battle_mode, uint8_t deck_idx, Action refresh_handler, Handler prev_handler,
                          Handler next_handler, PopupCardDetailProperty::delChangedCardHandler changed_handler,
                          delegatePopupCallback callback, eFORCE_DECK_STATE force_deck_state = eFORCE_DECK_STATE::None);
    static void OpenPopup(eLEFT_SHOW_TYPE first_show_type, const Shared<CS_CardData>& card_data,
                          eBattleMode battle_mode, uint8_t deck_idx, Action refresh_handler, Handler prev_handler,
                          Handler next_handler, PopupCardDetailProperty::delChangedCardHandler changed_handler,
                          delegatePopupCallback callback, eFORCE_DECK_STATE force_deck_state = eFORCE_DECK_STATE::None);
    static void OpenPopup(int card_idn, eBattleMode battle_mode, uint8_t deck_idx, Action refresh_handler,
                          Handler prev_handler, Handler next_handler,
                          PopupCardDetailProperty::delChangedCardHandler changed_handler,
                          delegatePopupCallback callback, eFORCE_DECK_STATE force_deck_state = eFORCE_DECK_STATE::None);

    bool AutoEnableCollectionNotificaiton() override { return false; }
    void Init(int addedPanelDepth, const Shared<PopupProperty>& property) override;
    void PostInit() override;
    void UnInit() override;
    void Close() override;
    void Begin() override;
    void OnPaused(bool paused) override;

    // What the bodies read and call.
    Shared<CS_CardData> CurrentCardData() const override { return mCurrentCardData; }
    eBattleMode DetailBattleMode() const override;
    // The bodies' form of the call, forwarding an empty parameter to the overload below.
    void UpdateLeftShowType(eLEFT_SHOW_TYPE type) override { UpdateLeftShowType(type, {}); }
    void UpdateLeftShowType(eLEFT_SHOW_TYPE type, const Value& parameter);
    void UpdateAutoSkillButton() override;
    eLEFT_SHOW_TYPE LeftShowType() const override { return mLeftShowType; }
    Shared<CardInfo> CurrentCardInfo() const override { return mCurrentCardInfo; }
    const Shared<PopupCardDetailProperty>& Prop() const { return mProp; }
    Ref<UI_CardLarge> Card() const override { return mCard; }
    Ref<UIPopupCardDetailBodyBase> CurrentBody() const override;
    void StartCardLevelUpEffect() override;
    void SendTutorialEvent(const std::string& name) override;
    int GetFocusSkillIDN() override;
    void OnClickedTab(Ref<UIPopupCardDetailTab> tab, bool at_start) override;
    Ref<UIPopupCardDetailTab> CurrentTab() const { return mCurrentTab; }
    // Returns a plain scene object rather than a UIButton, and does not check whether it is
    // enabled.
    Ref<SceneObject> GetEnableEnchantButton() const { return m_Guide_Enchant_Small; }
    void Refresh(bool run_refresh_handler, bool rebuild_equipment_pairs) override;
    void SendAttributeChanged() override;
    void UpdateFightingPower() override;
    void ChainCardTurn(int card_idn, int skill_idn) override;
    void OnCardDetail() override;
    Routine PlayCardLeveUpEffect();
    int ChainCardIDN() const { return mChain.CardIDN(); }

    // Tutorial switches.
    void SetEquipBtnEnable(bool enable);
    void SetDisassembleBtnEnable(bool enable);
    void SetItemEquipBtnEnable(bool enable);

    // Buttons.
    void OnPrevCardClicked();
    void OnNextCardClicked();
    void OnBackToChainCard();
    void OnLockClicked();
    void OnFavoriteClicked();
    void OnClickedAutoSkill();
    void OnEquipDisableBtnClicked();
    void OnItemEquipDisableBtnClicked();

    // The deck, equipment and disassembly actions.
    void OnClickedEquipDeck();
    // Toggles the card in one of the player's own decks through the server; the popup closes with
    // Equip when the answer comes.
    void RunCardChange();
    // Puts the card into the list or takes it out, in place. True means the list changed and the
    // result is stored, with saving and closing left to the caller; false means the list was full
    // and the popup has already been closed.
    bool DeckCardListUpdate(List<int>& list, int max);
    // Returns a localization key, not finished text. It needs no popup, as the list, card and
    // maximum are passed in.
    static std::string DeckEquipTextbyList(const List<int>* list, int card_idn, int max);
    // Follows the same split by battle mode as the deck button, so a new mode has to be considered
    // in both.
    bool IsInModeDeck(int card_idn) const;
    void OnDisassembleClicked();
    // The disassembly popup closed; 1 is a card disassembled.
    void OnCardDisassembleClosed(int button);
    void OpenPopupCardPieceDropGuide();
    void OnEquipmentList(int order) override;
    void OnEquipmentEquipClicked(int equipment_idn, int expand_idn) override;
    void POPUP_ItemManagementClosed(int button, const ValueList& params);
    void G2C_EquipmentEquipAckHandler(const G2C_EquipmentEquipAck& reply);
    void EquipmentEquipPlay(int equipment_idn);
    void TakeTabSets();

    Ref<SceneObject> m_CardParent;
    // Holds the tab sets' rows, the default set's first.
    Ref<SceneObject> m_TabSets;
    List<Ref<UIPopupCardDetailTab>> m_DefaultTabs;
    Ref<UIWidget> m_DefaultTabsWidget;
    List<Ref<UIPopupCardDetailTab>> m_DissassembleTabs;
    Ref<UIWidget> m_DissasembleTabsWidget;
    Ref<UIWidget> m_ParentChainCard;
    List<Ref<SceneObject>> m_CardRotation;
    Ref<ClipPlayer> m_AniCardMinicontainer;
    Ref<UIPopupCardDetailEquipmentList> m_EquipmentList;
    Ref<ClipPlayer> m_EquipmentAnim;
    Ref<UIPopupCardDetailGameItemList> m_GameItemList;
    Ref<ClipPlayer> m_GameItemAnim;
    Ref<UIPopupCardDetailDetail> m_CardDetail;
    Ref<ClipPlayer> m_CardDetailAnim;
    Ref<UIPopupCardDetailAutoSkill> m_AutoSkill;
    Ref<ClipPlayer> m_AutoSkillAnim;
    Ref<UIWidget> m_PrevCardBtn;
    Ref<UIWidget> m_NextCardBtn;
    // Receives a localization key. It keeps its former text when the mode yields none.
    Ref<LocalizeText> m_DeckEquipTxt;
    // Set again on each update of the deck button: disabled for a card lent as guild support
    // outside ArenaLab, and for some chained cards inside it.
    Ref<UIDisable> m_DeckEquipDisable;
    Ref<UISpriteMulti> m_LockBtn;
    Ref<UISpriteMulti> m_FavoriteBtn;
    Ref<UISpriteMulti> m_AutoSkillButton;
    Ref<SceneObject> m_GearOfAutoSkillButton;
    Ref<UILabel> m_EquipText;
    Ref<UIWidget> m_EquipLockImg;
    Ref<UIButton> m_EquipBtn;
    List<Ref<UISprite>> m_EquipBG;
    Ref<UIButton> m_EquipDisableBtn;
    Ref<UILabel> m_ItemEquipText;
    Ref<UIWidget> m_ItemEquipLockImg;
    Ref<UIButton> m_ItemEquipBtn;
    Ref<UIButton> m_ItemEquipDisableBtn;
    Ref<UIButton> m_WeaponSlot;
    Ref<UIButton> m_ArmorSlot;
    Ref<UIButton> m_AccesorySlot;
    Ref<UIButton> m_DisassembleBtn;
    Ref<UIWidget> m_DisassembleLockImg;
    List<Ref<UIDisable>> m_ArenaLabDisableButtons;
    Ref<SceneObject> m_Guide_DeckEquip;
    Ref<SceneObject> m_Guide_Equipment;
    Ref<SceneObject> m_Guide_LevelUP;
    Ref<SceneObject> m_Guide_Enchant_Small;
    Ref<SceneObject> m_Guide_Disassemble;

private:
    void Setup(const Shared<CS_CardData>& card);
    void Setup(int card_idn);
    void UpdateAttributBtn();
    void SetOnArrowButton(bool on);
    void TurnCard(bool to_right);
    void AniCardTurnEnd();
    void PlayShining();
    void ToggleAttribute(eCARD_ATTRIBUTE_FLAG flag);
    // Works from mCurrentCardIDN, so it has to run after the shown card has changed.
    void UpdateDeckEquipButton();
    void OnEquipListAniFinish();
    // Stores the button and parameters in the property, then closes; calling Close alone would
    // leave whatever result was stored before.
    void CloseWithResult(eCLOSE_TYPE button, ValueList params);
    void ShowLockedContentToast(const std::string& content);

    PooledUI<UI_CardLarge> mCard;
    List<Ref<UIPopupCardDetailTab>> mActivatedTabs;
    Ref<UIPopupCardDetailTab> mCurrentTab;
    // The deck label and deck actions go by this id and not by mCurrentCardData, so both have to
    // be changed together when another card is shown.
    int mCurrentCardIDN = 0;
    // Sent to the opener beside the card id when the popup closes from the deck button in ArenaLab
    // or outside any mode.
    Shared<CS_CardData> mCurrentCardData;
    Shared<CardInfo> mCurrentCardInfo;
    Shared<CS_CardData> mTempSaveCardDataForOffer;
    eCARD_ATTRIBUTE_FLAG mCurrentAttribute{};
    // Starts at None, unlike the remembered type in the popup's memory, which starts at Card.
    eLEFT_SHOW_TYPE mLeftShowType = eLEFT_SHOW_TYPE::None;
    bool mEnableAttributeBtns = true;
    // While the chain is active, ArenaLab disables the deck button unless the state is SetDeck and
    // the card may go on the deck, and Duel2 offers closing instead of taking the card out.
    CardDetailChain mChain;
};

}  // namespace zqd
