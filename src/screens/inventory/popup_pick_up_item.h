#pragma once

#include "ui/framework/popup_base.h"
#include "ui/requests/equipment.h"

namespace zqd {

class LocalizeText;
class UIHaveItemInfo;
class UILabel;
class UIRadioButton;
class UIRadioButtonManager;

// Asks how many of one owned item the opener is to take, by steps, the highest or lowest toggle or the number pad,
// and reports the count; it sends nothing itself.
class POPUP_PickUpItem : public PopupOf<PopupPickUpItemProperty> {
    ZQD_COMPONENT(POPUP_PickUpItem, PopupBase);

public:
    ZQD_NESTED_ENUM(eButtonType, int32_t, Max, Min);

    // The step that a pick-up popup last closed on, for the run; apart from the sell popup's.
    struct CPopupPickUpItemMemory {
        int LastPickCountKey = 0;
    };
    static CPopupPickUpItemMemory& PopupPickUpItemMemory();

    static void OpenPopup(eSELLABLE_ITEM_TYPE kind, int item_idn, int expand_idn, bool start_at_max,
                          delegatePopupCallback closed_callback);

    void Init(int addedPanelDepth, const Shared<PopupProperty>& property) override;
    void UnInit() override;
    void Close() override;
    void Begin() override;

    void ValueUpdate(int count);
    void OnClickedIncrease();
    void OnClickedDecrease();
    void OnClickedMax();
    void OnNumberClicked();
    void OnClickedOK();

    int PickCount() const { return mPickCount; }
    eButtonType CurrentButtonType() const { return mCurrentButtonType; }

    Ref<UIHaveItemInfo> m_UseItemInfo;
    Ref<UILabel> m_PickCount;
    Ref<LocalizeText> m_MaxMinButton;
    Ref<UIRadioButtonManager> m_RadioButtonManager;
    Ref<SceneObject> m_Guide_MaxBtn;
    Ref<SceneObject> m_Guide_OkBtn;

private:
    void UpdateButtonType(eButtonType type);
    int CurrentPickCount() const;
    int HaveCount() const;
    void OnSetupRadioButtonSetupCallback(const List<Ref<UIRadioButton>>& buttons);

    static constexpr int mItemPickCounts[3] = {1, 10, 100};
    int mPickCount = 1;
    eButtonType mCurrentButtonType = eButtonType::Max;
};

}  // namespace zqd
