#pragma once

#include <string>

#include "base/shared.h"
#include "engine/scene/component.h"
#include "ui/framework/pooled_ui.h"

namespace zqd {

class POPUP_WorldDungeonStage;
class UI_CardSmall;
class UI_Equip;
class UIWidget;
namespace VRL {
class InfoBase;
}

// An entry of the stage popup's information list: an equipment item that the stage drops, or a monster of it, with
// the boss's mark. A touch shows the tooltip of what it shows.
class UIPopupWorldDungeonStageAppearContent : public Component {
    ZQD_COMPONENT(UIPopupWorldDungeonStageAppearContent, Component);

public:
    void Init(const Ref<POPUP_WorldDungeonStage>& popup);
    void UnInit();
    void SetupEquipment(const std::string& equipment_id);
    void SetupMonster(const std::string& monster_id, bool boss);
    void OnClick();

    const Ref<UI_CardSmall>& MonsterFace() const { return mMonsterFace.Get(); }
    const Ref<UI_Equip>& Equipment() const { return mEquipment.Get(); }

    Ref<SceneObject> m_IconParent;
    Ref<UIWidget> m_BossIcon;

private:
    Ref<POPUP_WorldDungeonStage> mPOPUP_WorldDungeonStage;
    PooledUI<UI_Equip> mEquipment;
    PooledUI<UI_CardSmall> mMonsterFace;
    bool mShowMonster = false;
    Shared<VRL::InfoBase> mBaseInfo;
};

}  // namespace zqd
