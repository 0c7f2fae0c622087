#pragma once

#include "net/packets/fwd.h"
#include "ui/framework/pooled_ui.h"
#include "ui/framework/popup_base.h"
#include "ui/widgets/ui_draggable_panel2.h"

namespace zqd {

class LocalizeText;
class UISprite;
class UISpriteMulti;
class UIWidget;
class UI_CardMiddle;

// A card of a guarantee list: the card, dimmed while the player has never had it, a highlight of its grade's
// colour, and a mark while a collection still needs it.
class UIPopupCardPieceExtractionListCardContent : public Component {
    ZQD_COMPONENT(UIPopupCardPieceExtractionListCardContent, Component);

public:
    void Init();
    void UnInit() {}
    void Setup(int card_idn, bool highlight);
    void SetShow(bool on);
    void SetShowCollectionIcon(bool show, int card_idn);
    void OnClick();
    void OnClickedCollectionIcon();

    int CardIDN() const { return mCardIDN; }

    Ref<SceneObject> m_CardParent;
    Ref<UISprite> m_CardHighLight;
    Ref<UIWidget> m_Collider;
    Ref<UIWidget> m_CollectionIcon;

private:
    // The copy of the list's card that this row brought along.
    Ref<UI_CardMiddle> mCardMiddle;
    int mCardIDN = 0;
};

// One grade's button, lit while its grade is shown.
class UIPopupCardPieceExtractionListGradeButton : public Component {
    ZQD_COMPONENT(UIPopupCardPieceExtractionListGradeButton, Component);

public:
    using DelButtonClickedCallback = Delegate<void(int)>;

    void Init(DelButtonClickedCallback callback);
    void Setup(int grade, bool on);
    void OnClick();
    // "icon_class_{grade}_{on|off}", with "_JP" in that edition.
    static std::string GradeSpriteName(int grade, bool on);

    int Grade() const { return mGrade; }

    Ref<UISpriteMulti> m_ButtonFrame;
    Ref<UISprite> m_Grade;

private:
    int mGrade = 0;
    DelButtonClickedCallback mButtonClickedCallback;
};

// What the two guarantee popups share: the server's list regrouped by each card's own grade, a button for every grade
// from the highest down, arrows that step through the grades, and the cards of the grade shown.
class UICardPieceExtractionGuaranteePopup : public PopupBase {
    ZQD_COMPONENT(UICardPieceExtractionGuaranteePopup, PopupBase);

public:
    void Init(int addedPanelDepth, const Shared<PopupProperty>& property) override;
    void UnInit() override;

    Shared<CS_CardPieceExtractionGuaranteeInfo> CurrentGradeGuarantee() const;
    virtual void Refresh() {}
    void OnGradeButtonClicked(int grade);
    void OnLeftClicked();
    void OnRightClicked();

    int CurrentGrade() const { return mCurrentGrade; }
    int ConstMaxGrade() const { return mConstMaxGrade; }
    const List<Shared<CS_CardPieceExtractionGuaranteeInfo>>& GuaranteeList() const {
        return mCardPieceExtractionGuaranteeList;
    }

    Ref<UIDraggablePanel2> m_CardListScrollview;
    Ref<SceneObject> m_CardTemplate;
    Ref<LocalizeText> m_Description;
    Ref<UIDraggablePanel2> m_GradeButtonScrollView;

protected:
    using Items = UIDraggablePanel2::Items;

    // Regroups the server's list; the auto popup keeps each grade's highlight.
    void Regroup(bool keep_highlight);
    // The card list and the grade buttons for the grade shown; the description is the caller's.
    void RefreshLists();

    List<Shared<CS_CardPieceExtractionGuaranteeInfo>> mCardPieceExtractionGuaranteeList;
    int mCurrentGrade = 0;
    int mConstMaxGrade = 0;

private:
    void InitCardCallback(const Items& items);
    void UnInitCardCallback(const Items& items);
    void ChangeCardCallback(const Items& items);
    void InitButtonCallback(const Items& items);
    void ChangeButtonCallback(const Items& items);

    PooledUI<UI_CardMiddle> mCardMiddle;
};

// The guarantee list by grade, as it stands; it opens at the highest grade.
class POPUP_CardPieceExtractionList : public UICardPieceExtractionGuaranteePopup {
    ZQD_COMPONENT(POPUP_CardPieceExtractionList, UICardPieceExtractionGuaranteePopup);

public:
    static void OpenPopup(delegatePopupCallback callback);

    void Init(int addedPanelDepth, const Shared<PopupProperty>& property) override;
    void Refresh() override;
};

// The guarantee list with the countdown to its next change, an early change for a price, the odds of the grade shown
// and a help text. It asks for the new list itself when the time is up.
class POPUP_CardPieceExtractionAuto : public UICardPieceExtractionGuaranteePopup {
    ZQD_COMPONENT(POPUP_CardPieceExtractionAuto, UICardPieceExtractionGuaranteePopup);

public:
    static void OpenPopup(delegatePopupCallback callback);

    void Begin() override;
    void Refresh() override;
    void RearrangeCardList();
    void OnCardGuaranteeChangeClicked();
    void OnShowListClicked();
    void OnHelpTooltipClicked();

    bool IsCountingDown() const { return mCheckRefresh_time; }

    Ref<LocalizeText> m_RefreshTime;

private:
    void OnLateUpdate() override;
    void OnChangeConfirmed(int button);
    void OnEnoughCheckCallback(int button);
    void G2C_CardPieceExtractionGuaranteeAckHandler(const G2C_CardPieceExtractionGuaranteeAck& packet);
    void G2C_CardPieceExtractionRefreshAckHandler(const G2C_CardPieceExtractionRefreshAck& packet);
    void G2C_GachaProductDetailGetAckHandler(const G2C_GachaProductDetailGetAck& packet);
    void OnListArrived();

    bool mCheckRefresh_time = false;
    bool mTimeForceRefresh = false;
    float tmpCheckSeconds = 0;
};

}  // namespace zqd
