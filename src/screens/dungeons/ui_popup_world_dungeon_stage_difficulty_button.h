#pragma once

#include "engine/scene/component.h"
#include "net/packets/dungeon_enums.h"

namespace zqd {

class LocalizeText;
class POPUP_WorldDungeonStage;
class UISpriteMulti;
class UIWidget;

// A difficulty of the stage popup: chosen or not, and locked until the stars of the one below are complete.
class UIPopupWorldDungeonStageDifficultyButton : public Component {
    ZQD_COMPONENT(UIPopupWorldDungeonStageDifficultyButton, Component);

public:
    void Init(const Ref<POPUP_WorldDungeonStage>& popup, eDUNGEON_DIFFICULTY difficulty);
    void SetShow(bool show);
    void Setup(bool on, bool open, bool first, bool last);
    void OnClick();

    eDUNGEON_DIFFICULTY Difficulty() const { return mDifficulty; }

    Ref<UIWidget> m_Root;
    Ref<UISpriteMulti> m_Background;
    Ref<LocalizeText> m_Label;
    Ref<UIWidget> m_Lock;
    Ref<UIWidget> m_LeftDeco;
    Ref<UIWidget> m_RightDeco;

private:
    Ref<POPUP_WorldDungeonStage> mPopupStage;
    eDUNGEON_DIFFICULTY mDifficulty = eDUNGEON_DIFFICULTY::Normal;
};

}  // namespace zqd
