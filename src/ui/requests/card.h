/*
 * Plain records with which a caller asks for a card, deck or collection popup. Each one passes its
 * popup's name to PopupProperty in the constructor and otherwise holds only input: ids or card
 * records to show, starting choices, and handlers through which the popup reports back. Nothing is
 * checked here, so an id left at 0 or a handler left empty reaches the popup as it is.
 */
#pragma once

#include "net/packets/battle_enums.h"
#include "net/packets/fwd.h"
#include "ui/requests/popup_property.h"

// The popup requests of cards, decks and collections.

namespace zqd {

// Named only through references and the Ref, Shared and Delegate templates, so declarations are
// enough and this header does not pull in the popups and rows themselves.
class AchievementInfo;
class CardPickerRowRole;
class POPUP_CardDiscussion;
class POPUP_QuickSelection;
class SmallCardPickerRowRole;
class UIEquipQuickSelectionItem;
struct CardPairDataInfo;
struct EquipmentPairDataInfo;

struct PopupCardDisassembleProperty : PopupProperty {
    PopupCardDisassembleProperty() : PopupProperty("POPUP_CardDisassemble") {}

    List<Shared<CS_CardData>> m_CardDatas;
};

struct PopupCardBookDetailProperty : PopupProperty {
    using delPrevCardHandler = Delegate<int(int)>;
    using delNextCardHandler = Delegate<int(int)>;

    PopupCardBookDetailProperty() : PopupProperty("POPUP_CardBookDetail") {}

    int m_CardIDN = 0;
    // Whether the drop-guide button may open the drop guide.
    bool m_EnableRootButton = false;
    Action m_RefreshHandler;
    // The request carries a single card id and no list, so finding a neighbour is left to the
    // caller through this handler and the next, each of which takes an int and returns one.
    delPrevCardHandler m_PrevCardHandler;
    delNextCardHandler m_NextCardHandler;
};

struct PopupCardDetailProperty : PopupProperty {
    using delPrevCardHandler = Delegate<int(int)>;
    using delNextCardHandler = Delegate<int(int)>;
    using delChangedCardHandler = Delegate<void(int)>;

    PopupCardDetailProperty() : PopupProperty("POPUP_CardDetail") {}

    int m_CardIDN = 0;
    // A record shown as it is, in place of the player's own card of that id.
    Shared<CS_CardData> m_CardData;
    // Goes with m_DeckIdx to tell which deck is meant; left alone, the two stand for deck index 0
    // of the world dungeon.
    eBattleMode m_BattleMode = eBattleMode::WorldDungeon;
    uint8_t m_DeckIdx = 0;
    Action m_RefreshHandler;
    delPrevCardHandler m_PrevCardHandler;
    delNextCardHandler m_NextCardHandler;
    // Returns nothing, unlike the two before it, so it can only tell the caller of a change and
    // not steer the popup.
    delChangedCardHandler m_ChangedCardHandler;
    // The view left of the card at the start, and what the deck button means in the arena lab and the second duel.
    int32_t m_FirstShowType = 0;
    int32_t m_ForceDeckState = 0;
};

struct PopupCardDiscussionProperty : PopupProperty {
    PopupCardDiscussionProperty() : PopupProperty("POPUP_CardDiscussion") {}

    int m_CardIDN = 0;
};

struct PopupCardDiscussionRegistProperty : PopupProperty {
    PopupCardDiscussionRegistProperty() : PopupProperty("POPUP_CardDiscussionRegist") {}

    Ref<POPUP_CardDiscussion> m_ParentPopup;
    int m_CardIDN = 0;
    // Null unless the caller sets it.
    Shared<CardDiscussion::CD_CardDiscussion> m_Discussion;
};

struct PopupCardFilterProperty : PopupProperty {
    PopupCardFilterProperty() : PopupProperty("POPUP_CardFilter") {}

    int m_FilterGrade = 0;
    int m_FilterRace = 0;
    int m_FilterType = 0;
};

struct PopupCardLevelUpProperty : PopupProperty {
    PopupCardLevelUpProperty() : PopupProperty("POPUP_CardLevelUp") {}

    // Spelled without the m_ prefix and in lower case, unlike the same id in the neighbouring
    // requests.
    int card_idn = 0;
};

struct PopupCardMakeProperty : PopupProperty {
    ZQD_NESTED_ENUM(eMakeType, int32_t, NewCard, CardToPiece, Enchant, PieceToCard);

    PopupCardMakeProperty() : PopupProperty("POPUP_CardMake") {}

    int m_CardIDN = 0;
    int m_CardPiece = 0;
    // Has no named default, only the enum's zero value, so the caller should set it along with the
    // fields that go with it.
    eMakeType m_MakeType{};
    int m_PrevEnchant = 0;
    Shared<AchievementInfo> m_AchievementInfo;
};

struct PopupCollectionCompleteProperty : PopupProperty {
    PopupCollectionCompleteProperty() : PopupProperty("POPUP_CollectionComplete") {}

    List<int> m_CollectionCompleteList;
    Shared<CS_RewardApplyData> m_RewardApplyAata;
};

// One deck offered by the deck select popup: its card ids in slot order.
struct DeckSelectCardData {
    List<int> card_idns;
};

struct PopupDeckSelectProperty : PopupProperty {
    PopupDeckSelectProperty() : PopupProperty("POPUP_DeckSelect") {}

    std::string m_Title;
    // Each entry is one deck to choose from, given as card ids and not as card records.
    List<Shared<DeckSelectCardData>> m_DeckList;
    std::string m_Information;
    // 0 or less for no countdown.
    float m_TimeOutSeconds = 0;
};

struct PopupKeyCardSetProperty : PopupProperty {
    PopupKeyCardSetProperty() : PopupProperty("POPUP_KeyCardSet") {}

    Shared<CS_CardData> m_CurrKeyCard;
    Shared<CS_CardData> m_SelectedKeyCard;
};

struct PopupQuickApplyProperty : PopupProperty {
    // The popup's name has Card in it and the struct's does not, so a search for one misses the
    // other.
    PopupQuickApplyProperty() : PopupProperty("POPUP_CardQuickApply") {}

    int m_CardIDN = 0;
};

// One popup serves three kinds of row, and m_SelectionType tells which. Each kind has its own pair
// of callbacks, while the lists are two: both card kinds share m_CardPairList and equipment has
// m_EquipPairList. The type, the list and the callbacks must therefore be chosen together.
struct PopupQuickSelectionProperty : PopupProperty {
    ZQD_NESTED_ENUM(eSelectionType, int32_t, CardMiddle, CardSmall, Equipment);
    ZQD_NESTED_ENUM(eShowTabButtonType, int32_t, OnlyALL, ALLGrade, ExistsGrade);
    // A row was touched; a row was filled.
    using delSelectedMiddleCallback = Delegate<void(Ref<PopupBase>, CardPickerRowRole&)>;
    using delCheckedMiddleCallback = Delegate<void(CardPickerRowRole&)>;
    using delSelectedSmallCallback = Delegate<void(Ref<PopupBase>, SmallCardPickerRowRole&)>;
    using delCheckedSmallCallback = Delegate<void(SmallCardPickerRowRole&)>;
    using delSelectedEquipCallback = Delegate<void(Ref<POPUP_QuickSelection>, Ref<UIEquipQuickSelectionItem>)>;
    using delCheckedEquipCallback = Delegate<void(Ref<UIEquipQuickSelectionItem>)>;

    PopupQuickSelectionProperty() : PopupProperty("POPUP_QuickSelection") {}

    bool m_MultiSelect = false;
    std::string m_Title;
    std::string m_BottomMessage;
    eSelectionType m_SelectionType{};
    List<Shared<CardPairDataInfo>> m_CardPairList;
    List<Shared<EquipmentPairDataInfo>> m_EquipPairList;
    std::string m_HelpTooltip;
    // The selected callbacks are handed the popup as well as the row, so a handler can act on
    // both; the checked ones get just the row.
    delSelectedMiddleCallback m_SelectedMiddleCallback;
    delCheckedMiddleCallback m_CheckedMiddleCallback;
    delSelectedSmallCallback m_SelectedSmallCallback;
    delCheckedSmallCallback m_CheckedSmallCallback;
    delSelectedEquipCallback m_SelectedEquipCallback;
    delCheckedEquipCallback m_CheckedEquipCallback;
    eShowTabButtonType m_ShowTabButtonType{};
};

struct PopupSkillProperty : PopupProperty {
    PopupSkillProperty() : PopupProperty("POPUP_Skill") {}

    int m_Skill_IDN = 0;
    // This flag and the two below start off, so a caller that gives only the skill id turns none
    // of them on.
    bool m_OpenDropGuide = false;
    bool m_EnableClickHavingCard = false;
    bool m_BlockNoHavingCard = false;
};

}  // namespace zqd
