#pragma once

#include "base/routine.h"
#include "ui/framework/pooled_ui.h"
#include "ui/framework/popup_base.h"
#include "ui/requests/equipment.h"

namespace zqd {

class ClipPlayer;
class LocalizeText;
class UIPanel;
class UIRect;
class UI_Equip;

// One equipment shown as the result of a rune mix: the effect gathers, then bursts as the frame and the name appear.
class POPUP_RuneMix : public PopupOf<PopupRuneMixProperty> {
    ZQD_COMPONENT(POPUP_RuneMix, PopupBase);

public:
    static constexpr const char* EFFEC_ID = "UI_RuneMix";

    static void OpenPopup(int equip_idn, delegatePopupCallback callback, ValueList params);

    void Init(int addedPanelDepth, const Shared<PopupProperty>& property) override;
    void PostInit() override;
    void UnInit() override;
    void Close() override;
    void Begin() override;

    Ref<UIRect> m_Frame;
    Ref<SceneObject> m_EquipParent;
    Ref<ClipPlayer> m_EquipTextAnim;
    Ref<LocalizeText> m_EquipText;
    Ref<UIPanel> m_EffectPanel;

private:
    Routine PlayEffect();

    PooledUI<UI_Equip> mEquip;
};

}  // namespace zqd
