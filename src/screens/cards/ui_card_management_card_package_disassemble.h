#pragma once

#include "base/list.h"
#include "base/shared.h"
#include "engine/scene/component.h"

namespace zqd {

class UICardManagementCardList;
class UIGrid;
class UILabel;
class UIWidget;
class UISprite;
struct CardPairDataInfo;
struct CS_CardData;

// The counter of ticked cards of one grade.
class UICardManagementCardPackageDisassembleSelected : public Component {
    ZQD_COMPONENT(UICardManagementCardPackageDisassembleSelected, Component);

public:
    void Init(int grade);
    void Setup(int count);
    int Grade() const { return mGrade; }

    Ref<UISprite> m_BG;
    Ref<UILabel> m_SelectedCount;

private:
    int mGrade = 0;
};

// The panel of package disassembly: while it is shown, a click on the list ticks a card, and the panel counts the
// ticked cards by grade and hands them to the disassembly popup. Ticks are kept by card id, so that a rebuilt list
// neither hides nor doubles them.
class UICardManagementCardPackageDisassemble : public Component {
    ZQD_COMPONENT(UICardManagementCardPackageDisassemble, Component);

public:
    void Init(Ref<UICardManagementCardList> list);
    void UnInit() {}
    void SetShow(bool show);
    bool IsShow() const { return mIsShow; }
    void OnCardSelected(const Shared<CardPairDataInfo>& entry);
    bool IsContainSelectedCard(const CardPairDataInfo& entry) const;
    void Refresh();
    void OnPackageSellClicked();
    // The ticked card ids, in the order they were ticked.
    const List<int>& SelectedCardIDNs() const { return mSelectedCardList; }
    const List<Ref<UICardManagementCardPackageDisassembleSelected>>& SelectedGradeList() const {
        return mSelectedGradeList;
    }

    Ref<UIWidget> m_Panel;
    Ref<UIGrid> m_SelectGrid;

private:
    // One counter for each grade shown, in grade order; the others switched off.
    void SetUpCounters();
    // The ticked cards that are still owned and may still be disassembled.
    List<Shared<CS_CardData>> EligibleSelection() const;
    void OnDisassembleClosed(int button);

    bool mIsShow = false;
    Ref<UICardManagementCardList> mCardManagementCardList;
    List<int> mSelectedCardList;
    List<Ref<UICardManagementCardPackageDisassembleSelected>> mSelectedGradeList;
};

}  // namespace zqd
