#pragma once

#include "ui/framework/pooled_ui.h"
#include "ui/framework/popup_base.h"
#include "ui/requests/card.h"
#include "ui/services/card_picker_roles.h"
#include "ui/widgets/ui_tabs.h"

namespace zqd {

class DP2ListItemBase;
class LocalizeText;
class UICardQuickSelectionItem;
class UICardSmallQuickSelectionItem;
class UI_CardMiddle;
class UIDraggablePanel2;
class UIEquipQuickSelectionItem;
class UIGrid;
class UIIcon;
class UIScrollBar;
class UISprite;
class UIWidget;

// A tab of the quick selection popup that lists one card grade, or all of them for grade 0.
class UICardQuickTabButton : public UITabButton {
    ZQD_COMPONENT(UICardQuickTabButton, UITabButton);

public:
    void Setup(int grade);
    // The grade icon is grey while the tab is not selected.
    void Selected(bool select, bool force) override;
    int CardGrade() const { return mCardGrade; }

    Ref<UIIcon> m_GradeIcon;

private:
    int mCardGrade = 0;
};

// Lets another screen pick a card or an equipment item from a list that it prepares itself, with grade tabs. The
// opener marks each row as it is filled and decides what a touch means; the popup keeps no choice of its own.
class POPUP_QuickSelection : public PopupOf<PopupQuickSelectionProperty>, public CardPickerRole {
    ZQD_COMPONENT(POPUP_QuickSelection, PopupBase);

public:
    using eSelectionType = PopupQuickSelectionProperty::eSelectionType;
    using eShowTabButtonType = PopupQuickSelectionProperty::eShowTabButtonType;
    using delSelectedMiddleCallback = PopupQuickSelectionProperty::delSelectedMiddleCallback;
    using delCheckedMiddleCallback = PopupQuickSelectionProperty::delCheckedMiddleCallback;
    using delSelectedSmallCallback = PopupQuickSelectionProperty::delSelectedSmallCallback;
    using delCheckedSmallCallback = PopupQuickSelectionProperty::delCheckedSmallCallback;
    using delSelectedEquipCallback = PopupQuickSelectionProperty::delSelectedEquipCallback;
    using delCheckedEquipCallback = PopupQuickSelectionProperty::delCheckedEquipCallback;

    POPUP_QuickSelection();

    static void OpenPopupMiddle(bool multi_select, std::string title, std::string bottom_message,
                                std::string help_tooltip, List<Shared<CardPairDataInfo>> card_pairs,
                                eShowTabButtonType tab_type, delSelectedMiddleCallback selected,
                                delCheckedMiddleCallback checked, delegatePopupCallback closed);
    static void OpenPopupSmall(bool multi_select, std::string title, std::string bottom_message,
                               std::string help_tooltip, List<Shared<CardPairDataInfo>> card_pairs,
                               eShowTabButtonType tab_type, delSelectedSmallCallback selected,
                               delCheckedSmallCallback checked, delegatePopupCallback closed);
    static void OpenPopupEquip(bool multi_select, std::string title, std::string bottom_message,
                               std::string help_tooltip, List<Shared<EquipmentPairDataInfo>> equip_pairs,
                               eShowTabButtonType tab_type, delSelectedEquipCallback selected,
                               delCheckedEquipCallback checked, delegatePopupCallback closed);

    bool AutoEnableCollectionNotificaiton() override { return false; }
    void Init(int addedPanelDepth, const Shared<PopupProperty>& property) override;
    void UnInit() override;
    void Begin() override;

    void Refresh(bool reset_position) override;
    // The card before or after it in the list shown, wrapping at the ends; 0 when it is not listed.
    int GetPrevCardIDN(int card_idn) const;
    int GetNextCardIDN(int card_idn) const;

    void ChangedTabButtonCallback(Ref<UITabButton> tab, bool begin);
    void OnClickedHelpBtn();

    int CurrentGrade() const { return mCurrentGrade; }
    int ShownCount() const;
    const Ref<UIDraggablePanel2>& CurrentScroll() const { return mCurrentScroll; }

    Ref<LocalizeText> m_TitleText;
    // The help button holds its icon and the message strip its label once an opener has first passed a help text or
    // a message; until then neither is made.
    Ref<UIWidget> m_HelpButton;
    Ref<LocalizeText> m_BottomMessageText;
    Ref<UISprite> m_HelpBtn;
    Ref<UITabManager> m_TabManager;
    Ref<UIGrid> m_TabGrid;
    Ref<UICardQuickTabButton> m_TemplateTabButton;
    // The holders of the three forms' lists, each made when its form is first shown.
    Ref<UIWidget> m_MiddleList;
    Ref<UIWidget> m_SmallList;
    Ref<UIWidget> m_EquipList;
    // The lists of the form shown and their bars; none for the other forms.
    Ref<UIDraggablePanel2> m_CardMiddleScroll;
    Ref<UIDraggablePanel2> m_CardSmallScroll;
    Ref<UIDraggablePanel2> m_EquipScroll;
    Ref<UIScrollBar> m_MiddleScrollBar;
    Ref<UIScrollBar> m_SmallScrollBar;
    Ref<UISprite> m_BottomMessage;

private:
    using Items = List<Shared<DP2ListItemBase>>;
    void TakeListsOfForm();
    void ShowListOfForm();
    void MakeRoomForMessage(const Ref<UIDraggablePanel2>& list, const Ref<UIScrollBar>& bar, int height);
    void BuildTabs();
    Ref<UICardQuickTabButton> AddTab(int index, const std::string& name, int grade);
    void OnItemInit(const Items& items);
    void OnItemRemove(const Items& items);
    void OnScrollChangeCallback(const Items& items);
    void OnCardMiddleSelected(Ref<UICardQuickSelectionItem> row);
    void OnCardSmallSelected(Ref<UICardSmallQuickSelectionItem> row);
    void OnEquipSelected(Ref<UIEquipQuickSelectionItem> row);
    int NeighbourCardIDN(int card_idn, int step) const;

    Ref<UIDraggablePanel2> mCurrentScroll;
    int mCurrentGrade = 0;
    List<Shared<CardPairDataInfo>> mCurrentShowCardList;
    List<Shared<EquipmentPairDataInfo>> mCurrentShowEquipList;
    List<Ref<UICardQuickTabButton>> mCreatedButtonList;
    PooledUI<UI_CardMiddle> mTemplateCard;
};

}  // namespace zqd
