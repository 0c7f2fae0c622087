#pragma once

#include "base/delegate.h"
#include "base/shared.h"
#include "engine/scene/component.h"
#include "net/packets/fwd.h"

namespace zqd {

class LocalizeText;
class PAGE_Battle;
class UIProgressBar;
class UITweener;
class UIWidget;

// The HUD's offer of a battle event: its message, a countdown and the OK button. The player accepts it, or it lapses
// when the countdown runs out; the callback hears which, once.
class UIBattle_BattleEventAlarm : public Component {
    ZQD_COMPONENT(UIBattle_BattleEventAlarm, Component);

public:
    void Init(Ref<PAGE_Battle> page);
    void Open(const CS_BattleEventData& battle_event, Delegate<void(int)> callback);
    void Close(bool is_accept);
    void OnClickedOk();
    void OnCloseFinished();

    bool IsCounting() const { return mRunTimeCheck; }
    const Ref<UIProgressBar>& ProgressBar() const { return m_ProgressBar; }
    const Ref<LocalizeText>& Description() const { return m_Description; }
    bool IsShown() const;

    Ref<UIWidget> m_Root;
    Ref<SceneObject> m_IconParent;
    Ref<UITweener> m_OpenAnim;
    Ref<LocalizeText> m_Description;
    Ref<UIProgressBar> m_ProgressBar;

protected:
    void OnLateUpdate() override;

private:
    Ref<PAGE_Battle> mPageBattle;
    bool mRunTimeCheck = false;
    float mCurrentTime = 0;
    float mTimeOver = 0;
    Delegate<void(int)> mCallback;
};

}  // namespace zqd
