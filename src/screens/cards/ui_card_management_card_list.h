#pragma once

#include <map>
#include <string>

#include "base/list.h"
#include "base/shared.h"
#include "base/value.h"
#include "engine/scene/component.h"
#include "screens/cards/card_management_page_link.h"
#include "ui/framework/pooled_ui.h"
#include "ui/widgets/ui_draggable_panel2.h"

namespace zqd {

class LocalizeText;
class UI_CardMiddle;
class UICardManagementCardContent;
class UICardManagementCardPackageDisassemble;
class UIComboBox;
class UIInput;
class UILabel;
class UISpriteMulti;
class UIWidget;
struct CardPairDataInfo;
struct CS_CardData;
struct CS_CardDeckData;

// The player's own cards on the card management page: new cards first, filtered by grade, race and type, searched by
// name and sorted by one of ten orders; cards that miss the filter follow, greyed, and cards that the page's event
// dungeon or second tower refuses come after the others of their part. Only the visible entries exist. In package
// disassembly mode a click ticks a card instead of opening its detail.
class UICardManagementCardList : public Component {
    ZQD_COMPONENT(UICardManagementCardList, Component);

public:
    ZQD_NESTED_ENUM(eListOrderBy, int32_t, Attack, Defense, HP, Power, Grade, Level, RaceType, CardType, Favorite,
                    CreatedTime);

    UICardManagementCardList();

    void Init(Ref<CardManagementPageLink> page);
    void UnInit();
    void Begin(uint8_t deck_idx);
    void Refresh(uint8_t deck_idx, bool re_create);
    void Refresh(bool re_create);
    void ReCreatePairCardDataByCardCount();

    int GetPrevCardIDN(int card_idn) const;
    int GetNextCardIDN(int card_idn) const;
    Ref<SceneObject> FindCard(int card_idn) const;
    Ref<SceneObject> GetCard(int index) const;
    Ref<SceneObject> GetCardForGuide(const CS_CardDeckData& deck) const;
    // Reading copies the entries that hold a card; writing replaces what the next refresh of the scroll list shows.
    List<Shared<CardPairDataInfo>> SharedCardList() const;
    void SetSharedCardList(List<Shared<CardPairDataInfo>> list) { mCardPairInfoList = std::move(list); }
    const List<Shared<CardPairDataInfo>>& DisplayList() const { return mCardPairInfoList; }

    void OnCardClicked(const Shared<CardPairDataInfo>& entry);
    bool IsEnableDisassemble(const CS_CardData& card, bool show_toast) const;
    Ref<CardManagementPageLink> Page() const { return mCardManager; }
    Ref<UICardManagementCardPackageDisassemble> PackageDisassemble() const { return m_CardPackageDisassemble; }
    eListOrderBy OrderBy() const { return mCardListOrderBy; }
    bool IsDescending() const { return mIsDescending; }

    // Orders the entries by the chain of keys of the order; a stable sort.
    static List<Shared<CardPairDataInfo>> GetSortData(eListOrderBy order, const List<Shared<CardPairDataInfo>>& entries,
                                                      bool descending);

    void OnChangeOrderByCombo(int order, bool forced);
    void OnClickedCardListOrder();
    void OnCardSearchSelect();
    void OnCardSearchDeselect();
    void OnCardSearchSubmit();
    void OnClickedFilterOnOff();
    void OnPackageSellClicked();

    Ref<LocalizeText> m_CardHaveCount;
    Ref<UIDraggablePanel2> m_DragPanel;
    Ref<UIComboBox> m_ComboBox;
    Ref<UICardManagementCardContent> m_ItemTemplate;
    Ref<UISpriteMulti> m_CardListOrderByIcon;
    Ref<UISpriteMulti> m_FilterOnOff;
    Ref<UILabel> m_FilterOnOffText;
    Ref<UIInput> m_CardSearch;
    Ref<UIWidget> m_CardSerchDeslectedShow;
    Ref<UICardManagementCardPackageDisassemble> m_CardPackageDisassemble;
    Ref<UISpriteMulti> m_DissassembleButton;
    Ref<LocalizeText> m_DissassembleButtonName;

private:
    using Entries = List<Shared<CardPairDataInfo>>;

    bool IsFiltered() const;
    bool Matches(const CardPairDataInfo& entry) const;
    Entries CardSort(const Entries& new_entries, const Entries& others, bool block, bool check) const;
    bool IsRestrained(const CardPairDataInfo& entry) const;
    int FindIndex(int card_idn) const;
    void ShowResult();
    void UpdateFilterButton();
    void UpdateOrderIcon();
    void UpdateDisassembleButton();
    void ResetScroll();
    void OnItemInit(const UIDraggablePanel2::Items& items);
    void OnItemRemove(const UIDraggablePanel2::Items&) {}
    void OnScrollChangeCallback(const UIDraggablePanel2::Items& items);
    void OnFilterClosed(int button, const ValueList& params);

    std::map<int, std::string> mOrderByList;
    bool mIsDescending = true;
    PooledUI<UI_CardMiddle> mTemplateCardMiddle;
    Ref<CardManagementPageLink> mCardManager;
    uint8_t mCurrentSelectDeck = 1;
    Entries mCardPairInfoList;
    Entries mCardPairOriginalList;
    Entries mNewCardPairList;
    int mFilterGrade = 255;
    int mFilterRace = 127;
    int mFilterType = 31;
    bool mCheckRestraint = false;
    eListOrderBy mCardListOrderBy = eListOrderBy::Grade;
};

}  // namespace zqd
