#include "engine/scene/describe.h"
#include "screens/dungeons/popup_drop_guide.h"
#include "screens/dungeons/popup_world_dungeon_stage.h"

namespace zqd::driver {

// Buttons that ask the drop guide where an equipment item and a card's pieces are found, and one that opens the
// stages of the first dungeon; the last takes the sheet away, so that a page that the guide led to can be seen.
class DropGuideSheet : public Component {
    ZQD_COMPONENT(DropGuideSheet, Component);

private:
    void OnClickOakTimber() { POPUP_DropGuide::OpenPopup_Equip(402, 0, "PAGE_Camp", {}); }
    void OnClickSlime() { POPUP_DropGuide::OpenPopup_CardPiece(106, "PAGE_Camp", {}); }
    void OnClickAldric() { POPUP_DropGuide::OpenPopup_CardPiece(1, "PAGE_Camp", {}); }
    void OnClickWoods() { POPUP_WorldDungeonStage::OpenPopup(1, {}, true, eDUNGEON_DIFFICULTY::Normal, {}, 0.6f, {}); }
    void OnClickAway() { Object().Destroy(); }
};

ZQD_DESCRIBE(DropGuideSheet) {
    ZQD_HANDLERS(OnClickOakTimber, OnClickSlime, OnClickAldric, OnClickWoods, OnClickAway);
}

}  // namespace zqd::driver
