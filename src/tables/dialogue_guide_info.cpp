/*
 * Reads the steps of the on-screen guides and finds them by scene and step. The manager filters
 * the rows before it creates an entry, so the pair is unique among those it holds.
 */
#include "tables/dialogue_guide_info.h"

#include "qjlib/qjx_xml.h"
#include "tables/columns.h"

namespace zqd {
namespace {

// Drops the depth, whatever the table gives, so that both offsets stay in the screen plane.
Vector3 FlatPosition(const VRL::XmlSelector& row, std::string_view name) {
    const Vector3 position = QJX_XML::Vector3Parse(row, name, {});
    return {position.x, position.y, 0};
}

}  // namespace

void DialogueGuideInfo::Load(const VRL::XmlSelector& row) {
    ReadColumn(row, "Scene", Scene);
    ReadColumn(row, "Step", Step);
    ReadColumn(row, "FocusOnly", FocusOnly);
    ReadColumn(row, "GuideImage", GuideImage);
    GuidePosition = FlatPosition(row, "GuidePosition");
    PointPosition = FlatPosition(row, "PointPosition");
    ReadColumn(row, "GuideValue", GuideValue);
    ReadColumn(row, "GuideValue2", GuideValue2);
    // Scene 3 with step 2 looks up `3_2`, so both columns must have been read by now.
    TextKey = DialogueGuideInfoManager::TextKey("Text", Format("{0}_{1}", Scene, Step));
}

void DialogueGuideInfoManager::ParsingRow(const VRL::XmlSelector& row) {
    const int scene = Column<int>(row, "Scene");
    const int step = Column<int>(row, "Step");
    // A zero marks a row without a usable scene or step, and of two rows with the same pair the
    // first wins. The key is the number of entries so far, so skipped rows leave no gaps.
    if (scene != 0 && step != 0 && !GetDialogueGuide(scene, step)) AddRow(row, Count());
}

Shared<DialogueGuideInfo> DialogueGuideInfoManager::GetDialogueGuide(int scene, int step) const {
    return Values().Find([&](const auto& guide) { return guide->Scene == scene && guide->Step == step; });
}

}  // namespace zqd
