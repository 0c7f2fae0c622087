#pragma once

#include "base/shared.h"
#include "engine/scene/component.h"
#include "net/packets/fwd.h"

namespace zqd {

class POPUP_WorldSelect;
class UILabel;
class UIWidget;

// One world of the world list: its name and state with the recommended, new and has-character marks, the stripe of
// every other row and the selection mark. A click selects the world in its popup.
class UIWorldSelectContents : public Component {
    ZQD_COMPONENT(UIWorldSelectContents, Component);

public:
    void Init(const Ref<POPUP_WorldSelect>& owner);
    void Setup(const Shared<P_LoginV2Data>& world, bool selected, bool background);
    const Shared<P_LoginV2Data>& GetLoginData() const { return mWorldData; }

    void OnWorldClick();

    Ref<UIWidget> m_Background;
    Ref<UIWidget> m_RecommendMark;
    Ref<UIWidget> m_NewMark;
    Ref<UILabel> m_WorldName;
    Ref<UILabel> m_WorldState;
    Ref<UIWidget> m_HasCharacterMark;
    Ref<UIWidget> m_SelectMark;

private:
    Ref<POPUP_WorldSelect> mPopupWorldSelect;
    Shared<P_LoginV2Data> mWorldData;
};

}  // namespace zqd
