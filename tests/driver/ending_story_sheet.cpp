#include "engine/scene/describe.h"
#include "net/packets/config_enums.h"
#include "player/player_data.h"
#include "shell/game_main.h"

namespace zqd::driver {

// Stands in for the lobby's way to the first world's ending: a button makes the ending due again on this client, as
// if the first world's last dungeon had just been cleared, and loads the ending page, whose own tutorial plays it.
class EndingStorySheet : public Component {
    ZQD_COMPONENT(EndingStorySheet, Component);

public:
    Ref<SceneObject> m_Sheet;

private:
    void OnClickEnding() {
        m_Sheet->SetActive(false);
        PlayerData::Instance().UpdateForcedDialogueStep(eFORCED_DIALOGUE_TYPE::World1_Ending, 0);
        GameMain::Instance().LoadPage("PAGE_WorldEnding");
    }
};

ZQD_DESCRIBE(EndingStorySheet) {
    ZQD_FIELDS(m_Sheet);
    ZQD_HANDLERS(OnClickEnding);
}

}  // namespace zqd::driver
