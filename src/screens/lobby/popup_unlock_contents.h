#pragma once

#include "base/enum.h"
#include "ui/framework/popup_base.h"
#include "ui/requests/reward.h"

namespace zqd {

class LocalizeText;
class UIIcon;
class UIPanel;

// Celebrates contents that the player has just opened, one after another, or shows a message of its own.
class POPUP_UnlockContents : public PopupOf<POPUPUnlockContentsProperty> {
    ZQD_COMPONENT(POPUP_UnlockContents, PopupBase);

public:
    ZQD_NESTED_ENUM(eSound, int32_t, UI_OpenContents);

    static constexpr char EFFECT_ID[] = "UI_UnlockContent";

    // The list must hold an entry.
    static void OpenPopup(const List<Shared<CS_ClientUnlockContent>>& contents, delegatePopupCallback callback);
    static void OpenPopup(const Shared<CS_ClientUnlockContent>& content, delegatePopupCallback callback);
    static void OpenPopupCustom(const std::string& icon, const std::string& message_key,
                                delegatePopupCallback callback);

    void Init(int addedPanelDepth, const Shared<PopupProperty>& property) override;
    void PostInit() override;
    void UnInit() override;
    void Close() override;
    void Begin() override;

    Ref<UIPanel> m_PanelForEffect;
    Ref<UIIcon> m_Icon;
    Ref<LocalizeText> m_DescText;

private:
    void ShowNext();
    void OnCloseAnimEnd();
    void OnOpenAnimEnd();
    void PlayEffect();
};

}  // namespace zqd
