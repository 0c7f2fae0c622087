#include "engine/scene/describe.h"
#include "ui/framework/popup_manager.h"
#include "ui/requests/card.h"

namespace zqd::driver {

// Buttons that open the card growth popups whose openers lie in other screens, over the signed-in account.
class CardGrowthSheet : public Component {
    ZQD_COMPONENT(CardGrowthSheet, Component);

private:
    // As the inventory does for an EXP item: with no card chosen.
    void OnClickQuickApply() { PopupManager::Instance().OpenPopup(MakeShared<PopupQuickApplyProperty>()); }
};

ZQD_DESCRIBE(CardGrowthSheet) {
    ZQD_HANDLERS(OnClickQuickApply);
}

}  // namespace zqd::driver
