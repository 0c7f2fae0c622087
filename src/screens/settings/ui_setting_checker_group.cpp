/*
 * Hands a list of entries to the check rows in m_UICheckList and passes their clicks on. Each
 * filled row reports to OnClickedCallback, which forwards the row itself to the callback given to
 * Setup.
 */
#include "screens/settings/ui_setting_checker_group.h"

#include "engine/scene/describe.h"
#include "engine/toolkit/ui_sprite.h"
#include "screens/settings/ui_setting_added_checker.h"

namespace zqd {

ZQD_DESCRIBE(UISettingCheckerGroup) {
    ZQD_FIELDS(m_BG, m_UICheckList);
}

void UISettingCheckerGroup::Setup(bool highlight, List<CheckData> data, delCallback callback) {
    Object().SetActive(true);
    mCallback = std::move(callback);
    mCheckDataList = std::move(data);
    m_BG->SetAlpha(highlight ? 1.f : 0.f);
    const int rows = m_UICheckList.Count();
    for (int i = 0; i < mCheckDataList.Count() && i < rows; ++i) {
        const CheckData& entry = mCheckDataList[i];
        m_UICheckList[i]->SetupNormal(false, entry.text, entry.is_checked, entry.param,
                                      Bind(this, &UISettingCheckerGroup::OnClickedCallback));
    }
    // With 3 entries and 5 rows, rows 3 and 4 are hidden; with 7 entries the loop does not run.
    for (int i = mCheckDataList.Count(); i < rows; ++i) m_UICheckList[i]->SetupNormalEmpty();
}

void UISettingCheckerGroup::OnClickedCallback(const Ref<UISettingAddedChecker>& checker) {
    if (mCallback) mCallback(checker);
}

}  // namespace zqd
