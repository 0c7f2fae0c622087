#include "debug/patch_test.h"

#include "engine/scene/describe.h"
#include "engine/toolkit/ui_label.h"
#include "tables/skill_enums.h"
#include "title/popup_download.h"
#include "ui/widgets/ui_icon.h"

namespace zqd {

ZQD_DESCRIBE(PatchTest) {
    ZQD_FIELDS(m_EquipIcon, m_SkillIcon, m_UIIcon, m_EquipIconText, m_SkillIconText, m_UIIconText);
    ZQD_HANDLERS(OnDefaultClicked, OnNewDownloadClicked);
}

void PatchTest::OnStart() {
    m_EquipIcon->SetupEquipmentIcon("ArmorA");
    m_SkillIcon->SetupSkillIcon(eSKILL_TYPE::Active, "AcidPoison");
    m_UIIcon->SetupDungeonRuneIcon(1, 1, true);
    m_EquipIconText->SetText(m_EquipIcon->IconName());
    m_SkillIconText->SetText(m_SkillIcon->IconName());
    m_UIIconText->SetText(m_UIIcon->IconName());
}

void PatchTest::OnNewDownloadClicked() {
    POPUP_Download::OpenPopup(false, 0.5f, {}, {});
}

}  // namespace zqd
