#pragma once

#include "screens/pvp/arena_lab/ui_page_arena_lab_element.h"

namespace zqd {

// One grade's cost in points: "grade : points".
class UIPageArenaLabGradePoint : public Component {
    ZQD_COMPONENT(UIPageArenaLabGradePoint, Component);

public:
    void Setup(const Shared<CS_ArenaLabMode_PointCard_Data>& data);

    Ref<UIWidget> m_Table;
    Ref<UILabel> m_Grade;
};

// Duplicate-card mode: the most copies of one card in the deck, and the penalty that they bring.
class UIPageArenaLabElementDupCard : public UIPageArenaLabModeBase {
    ZQD_COMPONENT(UIPageArenaLabElementDupCard, UIPageArenaLabModeBase);

public:
    void Init(const Ref<PAGE_ArenaLab>& page) override;
    void UnInit() override;
    void Refresh() override;
    void UpdateDupCardCount(int count);
    void OnTextURLClicked(Ref<UILabel> label, const std::string& link, Vector3 touch);
    void OnTextNoneURLClicked(Ref<UILabel> label);

    // The size of the largest group of equal cards in the deck.
    static int LargestDuplicate(const SharedList<Shared<CS_ArenaLabPlayCardData>>& cards);

    Ref<LocalizeText> m_DupCardInfo;
    Ref<UILabel> m_DupCardDescription;
};

// Point-card mode: the cost of each grade and the points left.
class UIPageArenaLabElementPointCard : public UIPageArenaLabModeBase {
    ZQD_COMPONENT(UIPageArenaLabElementPointCard, UIPageArenaLabModeBase);

public:
    void Init(const Ref<PAGE_ArenaLab>& page) override;
    void UnInit() override;
    void Refresh() override;
    void UpdateLeftPoint(int spent);

    Ref<UIWidget> m_PointTable;
    Ref<UIPageArenaLabGradePoint> m_TemplateGradePoint;
    Ref<UIWidget> m_LeftPoitTable;
    Ref<LocalizeText> m_LeftPointText;

private:
    List<Ref<UIPageArenaLabGradePoint>> mCopiedGradePointList;
};

// Fills the template row with the first grade row at list position 0 and copies of it with the later ones.
List<Ref<UIPageArenaLabGradePoint>> FillGradePointRows(const Ref<UIPageArenaLabGradePoint>& template_row,
                                                       const Ref<UIWidget>& table,
                                                       const List<Shared<CS_ArenaLabMode_PointCard_Data>>& rows);

}  // namespace zqd
