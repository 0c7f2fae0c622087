#pragma once

#include "ui/card_filter.h"
#include "ui/framework/popup_base.h"
#include "ui/requests/card.h"

namespace zqd {

class LocalizeText;
class POPUP_CardFilter;
class UIGrid;
class UIIcon;

// One check button of the filter popup: a flag of one kind, with its icon and name.
class UIPopupCardFilterCheck : public Component {
    ZQD_COMPONENT(UIPopupCardFilterCheck, Component);

public:
    void Init(const Ref<POPUP_CardFilter>& popup) { mPopupFilter = popup; }
    virtual void OnClick() {}
    // On when its bit is in the set.
    virtual void SetupOn(int /*filter*/) {}
    virtual void SetupOn(bool on);
    // A drag that passes over the button toggles it too.
    void OnDragOver() { OnClick(); }

    Ref<UIIcon> m_ButtonIcon;
    Ref<LocalizeText> m_FilterName;

protected:
    Ref<POPUP_CardFilter> mPopupFilter;
};

class UIPopupCardFilterCheckGrade : public UIPopupCardFilterCheck {
    ZQD_COMPONENT(UIPopupCardFilterCheckGrade, UIPopupCardFilterCheck);

public:
    void Setup(CardFilter::eFilter_Grade flag);
    void OnClick() override;
    void SetupOn(int filter) override;
    void SetupOn(bool on) override;
    CardFilter::eFilter_Grade mFilterGrade{};
    int mGrade = 0;
};

class UIPopupCardFilterCheckRace : public UIPopupCardFilterCheck {
    ZQD_COMPONENT(UIPopupCardFilterCheckRace, UIPopupCardFilterCheck);

public:
    void Setup(CardFilter::eFilter_Race flag);
    void OnClick() override;
    void SetupOn(int filter) override;
    void SetupOn(bool on) override;
    CardFilter::eFilter_Race mFilterRace{};
    eCARD_RACE_TYPE mRaceType{};
};

class UIPopupCardFilterCheckType : public UIPopupCardFilterCheck {
    ZQD_COMPONENT(UIPopupCardFilterCheckType, UIPopupCardFilterCheck);

public:
    void Setup(CardFilter::eFilter_Type flag);
    void OnClick() override;
    void SetupOn(int filter) override;
    void SetupOn(bool on) override;
    CardFilter::eFilter_Type mFilterType{};
    eCARD_TYPE mCardType{};
};

// Edits the grade, race and type sets of a card list, one check button a flag, and hands them back on OK. The last
// bit of a set cannot be cleared; bits without a button keep their value.
class POPUP_CardFilter : public PopupOf<PopupCardFilterProperty> {
    ZQD_COMPONENT(POPUP_CardFilter, PopupBase);

public:
    // Takes a child and a value; whether the child was used for it.
    using SetUpGridDelegate = std::function<bool(const Ref<SceneObject>&, int)>;

    static void OpenPopup(int filter_grade, int filter_race, int filter_type,
                          delegatePopupCallback popup_close_callback);

    void Init(int addedPanelDepth, const Shared<PopupProperty>& property) override;

    void OnClickedInit();
    void OnClickedOk();
    void OnClickedGradeAll();
    void OnClickedRaceAll();
    void OnClickedTypeAll();
    void OnClickedGrade(CardFilter::eFilter_Grade flag);
    void OnClickedRace(CardFilter::eFilter_Race flag);
    void OnClickedType(CardFilter::eFilter_Type flag);

    int CurrentFilterGrade() const { return mCurrentFilterGrade; }
    int CurrentFilterRace() const { return mCurrentFilterRace; }
    int CurrentFilterType() const { return mCurrentFilterType; }
    const List<Ref<UIPopupCardFilterCheckGrade>>& GradeChecks() const { return mCheckGradeList; }
    const List<Ref<UIPopupCardFilterCheckRace>>& RaceChecks() const { return mCheckRaceList; }
    const List<Ref<UIPopupCardFilterCheckType>>& TypeChecks() const { return mCheckTypeList; }

    Ref<UIGrid> m_GradeGrid;
    Ref<UIGrid> m_RaceGrid;
    Ref<UIGrid> m_TypeGrid;

private:
    // `values` in ascending order, `None` first; a limit of 1 or more stops at that position.
    static void InitGrid(const Ref<UIGrid>& grid, const List<int>& values, const SetUpGridDelegate& setup, int limit);
    bool SetupGridGrade(const Ref<SceneObject>& child, int value);
    bool SetupGridRace(const Ref<SceneObject>& child, int value);
    bool SetupGridType(const Ref<SceneObject>& child, int value);
    // Flips a bit unless that would leave the set empty.
    bool Toggle(int& set, int bit);
    void RefreshGrades();
    void RefreshRaces();
    void RefreshTypes();

    int mCurrentFilterGrade = 0;
    int mCurrentFilterRace = 0;
    int mCurrentFilterType = 0;
    List<Ref<UIPopupCardFilterCheckGrade>> mCheckGradeList;
    List<Ref<UIPopupCardFilterCheckRace>> mCheckRaceList;
    List<Ref<UIPopupCardFilterCheckType>> mCheckTypeList;
};

}  // namespace zqd
