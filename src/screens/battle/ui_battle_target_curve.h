#pragma once

#include <string>

#include "base/list.h"
#include "base/shared.h"
#include "base/vector.h"
#include "engine/scene/component.h"
#include "engine/tween/key_curve.h"

namespace zqd {

class Camera;
class Material;
class SplineLine;
class Texture;

// An arrow that arcs from the acting card to one of its targets while the player aims, and grows from its start to
// its head.
class UIBattle_TargetCurve : public Component {
    ZQD_COMPONENT(UIBattle_TargetCurve, Component);

public:
    // Builds the line under this object, drawn in the layer that `camera` sees.
    void Init(const std::string& line_name, const std::string& end_cap_name, int render_queue,
              const Ref<Camera>& camera, int layer);
    void Uninit();
    // Called each frame while the arrow is to be seen. Moving either end starts the arc and its growth again.
    void Draw(Vector3 active_position, Vector3 target_position);
    // Hiding also forgets the arc, so that the next `Draw` grows it anew.
    void Activate(bool active);
    bool IsActive() const;

    // The points that the line is laid through; the last fifth is left out so that the head stops short of the card.
    List<Vector3> GetControlPoints(Vector3 active_position, Vector3 target_position);
    Ref<SplineLine> Line() const { return mLine; }
    // How far along the line, in segments, the arrow is drawn.
    float EndIndex() const { return endIndex; }
    float LineWidth() const { return mLineWidth; }
    float ConfigArrowSpeed() const { return mConfigArrowSpeed; }

protected:
    float m_LOB = 0.6f;
    Vector3 mStartVelocity;
    Vector3 mGravity{0, 0, 9.8f};
    Ref<SplineLine> mLine;
    int mSegments = 80;
    int m_LineWidthRatio = 20;
    float mLineWidth = 50;
    Shared<Texture> m_LineTexture;
    Shared<Material> m_LineMaterial;
    Shared<Texture> m_HeadTexture;
    float m_UVTileX = 8;
    KeyCurve m_VelocityCurve;
    std::string mLineName = "TargetLine";
    std::string mEndCapName = "ArrowHeader";
    float m_Speed = 600;
    bool gather = false;
    Vector3 previousActivePos;
    Vector3 previousTargetPos;
    float endIndex = 0;
    float curveValue = 0;
    float mConfigArrowSpeed = 1;
};

}  // namespace zqd
