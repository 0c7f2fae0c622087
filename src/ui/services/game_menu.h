#pragma once

#include <optional>
#include <string>
#include "base/date_time.h"
#include "base/enum.h"
#include "base/shared.h"
#include "engine/math/bounds.h"
#include "net/packets/fwd.h"
#include "net/packets/reward_enums.h"
#include "ui/widgets/ui_base.h"

namespace zqd {

class PageBase;
class WaitEventDelegate;
struct PageAttribute;

// What the services and screens ask of the menu bar. `GameMain` makes it from the template "UI_Menu", whose class
// derives from this one, on the way to the first main page.
class GameMenu : public UIBase {
    ZQD_COMPONENT(GameMenu, UIBase);

public:
    ZQD_NESTED_ENUM(eGlobalNotifyType, int32_t, None, AddictionProtect);

    // A notice that the bar shows at its time, whatever the page.
    struct GlobalNotifyData {
        int identity = 0;
        eGlobalNotifyType notify_type = eGlobalNotifyType::None;
        DateTime notify_time;
        std::string icon_id;
        std::string message;
        float show_time = 0;
        float repeat_time = 0;
        int repeat_count = 0;
        int idx_value = 0;
    };

    // The main object's bar, or one that does nothing.
    static GameMenu& Current();

    // For the page loader.
    virtual void ProcStack(const Ref<PageBase>& /*current*/, const Ref<PageBase>& /*next*/) {}
    virtual void SetMenuBar(const std::string& /*pageName*/, const Shared<WaitEventDelegate>& /*wait*/,
                            const Shared<CS_PageMainPointMenuData>& /*pointMenu*/) {}
    virtual void ShowBackgroundImage(bool /*show*/) {}
    virtual void RepositionPoints() {}
    virtual void OnClickBackPage() {}
    // For the tutorial's guides.
    virtual Ref<SceneObject> BackButton() const { return {}; }
    virtual Ref<SceneObject> BackButtonGuideAnchor() const { return {}; }

    // The currency slots.
    virtual void ShowPoints(const PageAttribute& /*attribute*/, const List<ePOINT_TYPE>& /*points*/) {}
    virtual void SetPointShow(int /*slot*/, ePOINT_TYPE /*type*/, bool /*reposition*/) {}
    virtual ePOINT_TYPE GetCurrentPointType(int /*slot*/) const { return ePOINT_TYPE::None; }
    virtual bool HasCurrentPointType(ePOINT_TYPE /*type*/) const { return false; }
    virtual void CheckPointAlarm() {}
    // Where the shown slots stand, with what hangs below them, in the units of `root`; none while the bar is hidden.
    virtual std::optional<Bounds> CountersBounds(const SceneObject& /*root*/) const { return std::nullopt; }
    // After the main page's update check.
    virtual void CheckUpdate() {}
    // The main page's background effect, drawn at that render queue.
    virtual void LoadMainEffect(const std::string& /*effectName*/, int /*renderQueue*/) {}

    // Gives the notice's identity, which is a new one unless `id_ignore`.
    virtual int AddGlobalNotify(const Shared<GlobalNotifyData>& /*data*/, bool /*id_ignore*/) { return 0; }
    virtual int AddGlobalNotify(eGlobalNotifyType /*type*/, DateTime /*time*/, const std::string& /*message*/,
                                const std::string& /*icon_id*/, float /*show_time*/, float /*repeat_time*/,
                                int /*repeat_count*/) {
        return 0;
    }
    virtual void RemoveGlobalNotify(int /*identity*/) {}
    virtual void SetGlobalNotifyCheckPaused(bool /*paused*/) {}
    // Drops the notices that wait to be shown.
    virtual void ClearGlobalNotifyAll() {}
};

}  // namespace zqd
