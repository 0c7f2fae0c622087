#pragma once

#include "screens/battle/ui_battle_ui_mode.h"

namespace zqd {

class UISprite;
class UIBattle_VSUser;

// The HUD's panel of a duel: the versus frame and the two players' plates.
class UIBattle_UIDuelMode : public UIBattle_UIModeBase {
    ZQD_COMPONENT(UIBattle_UIDuelMode, UIBattle_UIModeBase);

public:
    void UIInit(Ref<PAGE_Battle> page, eBattleMode mode, Ref<UIBattle_UI> hud) override;
    void UIUnInit() override;
    void BattleStart(Ref<UIBattle_Deck> deck_bottom, Ref<UIBattle_Deck> deck_top) override;
    void OnBattleChat(const Shared<CS_Chatting>& message) override;
    Ref<UIWidget> AlphaRoot() const override { return m_VSRoot; }

    Ref<SceneObject> m_AnchorTC;
    Ref<UISprite> m_VSFrame;
    Ref<UIWidget> m_VSRoot;
    List<Ref<UIBattle_VSUser>> m_VSUsers;

private:
    void PlaceAnchors() override;
};

}  // namespace zqd
