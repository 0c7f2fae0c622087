/*
 * Lists the button's single field in the component's scene description.
 */
#include "screens/settings/ui_popup_setting_button.h"

#include "engine/scene/describe.h"

namespace zqd {

ZQD_DESCRIBE(UIPopupSettingButton) {
    ZQD_FIELDS(m_PolicyButtonType);
}

}  // namespace zqd
