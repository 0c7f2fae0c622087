#pragma once

#include <string>

#include "base/vector.h"
#include "tables/info_manager.h"

namespace zqd {

// One step of a guide that points at something on the screen.
class DialogueGuideInfo : public VRL::InfoBase {
public:
    void Load(const VRL::XmlSelector& row) override;

    int Scene = 0;
    int Step = 0;
    // It shows no illustration.
    bool FocusOnly = false;
    std::string GuideImage;
    // Of the text frame and of the pointer, from the guided object.
    Vector3 GuidePosition;
    Vector3 PointPosition;
    // The arguments of the text, and parameters of some tutorials.
    int GuideValue = 0;
    int GuideValue2 = 0;
    std::string TextKey;
};

class DialogueGuideInfoManager : public VRL::InfoManager<DialogueGuideInfo, DialogueGuideInfoManager> {
public:
    std::string DATA_ID() const override { return "TBC_DialogueGuide"; }

    Shared<DialogueGuideInfo> GetDialogueGuide(int scene, int step) const;

private:
    void ParsingRow(const VRL::XmlSelector& row) override;
};

}  // namespace zqd
