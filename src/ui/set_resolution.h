#pragma once

#include "base/vector.h"
#include "engine/render/camera.h"
#include "engine/scene/component.h"

namespace zqd {

class UICamera;
class UIRoot;

// Fits the main camera and the interface's root to the screen, and makes the cameras of the battle layers.
class SetResolution : public Component {
    ZQD_COMPONENT(SetResolution, Component);

public:
    static constexpr int LAYER_BATTLE_1 = 20;
    static constexpr int LAYER_BATTLE_2 = 21;
    static constexpr int CAMERA_DEPTH_UI = 10;
    static constexpr int CAMERA_DEPTH_BATTLE_1 = 5;
    static constexpr int CAMERA_DEPTH_BATTLE_2 = 6;

    // The vertical field of view, in degrees, that shows the base height.
    static inline float BASE_FOV = 0;
    static inline Vector2 BASE_RESOLUTION;

    // Without one in the scene both warn; the first then gives none and the second throws.
    static Ref<SetResolution> Find();
    static SetResolution& Instance() { return *Find(); }

    void UpdateCamera();
    // Has everything under the root laid out and arranged again, also what is switched off.
    void RefreshComponents();
    // A copy of the main camera that sees, and takes touches for, one layer.
    Ref<Camera> CloneCamera(int layer, int depth);
    static void DestroyCamera(const Ref<Camera>& camera);
    void SetMainCameraClearFlag(ClearFlags flags);

    Vector2 baseResolution{1440, 960};
    Ref<UIRoot> m_UIRoot;
    Ref<Camera> m_MainCamera;
    Ref<UICamera> m_MainUICamera;

protected:
    void OnCreated() override;

private:
    void FitToScreen();

    List<Ref<Camera>> mClones;
};

}  // namespace zqd
