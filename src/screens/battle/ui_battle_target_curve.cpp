/*
 * Draws a growing arrow along a ballistic arc. Init builds the line object and its material and
 * leaves it hidden. Draw computes the arc only when an end has moved or the arc was forgotten, and
 * otherwise just lengthens the drawn part by the frame time. The gather flag ties this together:
 * Activate(false) and Uninit clear it, so the next Draw on a built line starts over from zero
 * length.
 */
#include "screens/battle/ui_battle_target_curve.h"

#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/spline_line.h"
#include "engine/scene/describe.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"
#include "net/packets/config.h"
#include "player/battle_data.h"
#include "screens/battle/trajectory.h"
#include "ui/set_resolution.h"

namespace zqd {
namespace {

// Returns 0 when there is no configuration, which Init reads as a factor of 1.
float ConfiguredArrowSpeed() {
    const Shared<CS_BattleConfig>& config = BattleData::Instance().BattleConfig();
    if (!config || !config->client_config) return 0;
    return config->client_config->target_arrow_speed;
}

int MainPixelWidth(const Ref<Camera>& camera) {
    const Ref<SetResolution> resolution = SetResolution::Find();
    if (resolution && resolution->m_MainCamera) return resolution->m_MainCamera->PixelWidth();
    return camera ? camera->PixelWidth() : 0;
}

}  // namespace

ZQD_DESCRIBE(UIBattle_TargetCurve) {
    ZQD_FIELDS(m_LOB, m_LineWidthRatio, m_LineTexture, m_HeadTexture, m_UVTileX, m_VelocityCurve, m_Speed);
}

void UIBattle_TargetCurve::Init(const std::string& line_name, const std::string& end_cap_name, int render_queue,
                                const Ref<Camera>& camera, int layer) {
    // Init may be called again: the earlier line object is destroyed before a new one is made.
    Uninit();
    mLineName = line_name;
    mEndCapName = end_cap_name;
    const float configured = ConfiguredArrowSpeed();
    mConfigArrowSpeed = m_Speed * (configured > 0 ? configured : 1);

    m_LineMaterial = MakeShared<Material>();
    m_LineMaterial->SetName(mLineName);
    m_LineMaterial->SetMainTexture(m_LineTexture);
    m_LineMaterial->SetRenderQueue(render_queue);
    m_LineMaterial->SetTextureScale({1, 1});
    // A camera 1920 pixels wide with the default ratio of 20 gives a width of 96; the lower bound
    // of 1 keeps the divisor from being zero.
    mLineWidth = static_cast<float>(MainPixelWidth(camera)) / static_cast<float>(std::max(m_LineWidthRatio, 1));

    const Ref<SceneObject> object = SceneObject::Create(mLineName, &Object());
    object->SetLayer(layer);
    mLine = object->AddComponent<SplineLine>();
    mLine->SetSharedMaterial(m_LineMaterial);
    mLine->SetWidth(mLineWidth);
    // The body repeats along the line; the head shows its picture once.
    mLine->SetTextureRepeat(m_UVTileX);
    mLine->SetHead(m_HeadTexture);
    Activate(false);
}

void UIBattle_TargetCurve::Uninit() {
    if (mLine) {
        mLine->SetHead(nullptr);
        mLine->Object().Destroy();
    }
    mLine = nullptr;
    gather = false;
}

List<Vector3> UIBattle_TargetCurve::GetControlPoints(Vector3 active_position, Vector3 target_position) {
    mStartVelocity = Trajectory::GetTrajectoryVelocity(active_position, target_position, m_LOB, mGravity);
    List<Vector3> points = Trajectory::PointsOf(active_position, mStartVelocity, mGravity);
    // Of 50 points the last 10 go, while an arc of only two points keeps both.
    const int cut = ToInt(static_cast<float>(points.Count()) * 0.2f);
    points.RemoveRange(points.Count() - cut, cut);
    return points;
}

void UIBattle_TargetCurve::Draw(Vector3 active_position, Vector3 target_position) {
    if (!mLine) return;
    if (!gather || active_position != previousActivePos || target_position != previousTargetPos) {
        previousActivePos = active_position;
        previousTargetPos = target_position;
        gather = true;
        // The arc is worked out in the world, where the cards stand, and laid into the line in its own space.
        List<Vector3> points = GetControlPoints(active_position, target_position);
        const Matrix4 to_line = mLine->Object().WorldToLocal();
        for (Vector3& point : points) point = to_line.TransformPoint(point);
        mLine->SetSpline(points, mSegments);
        endIndex = 0;
        curveValue = 0;
        mLine->SetDrawRange(0, endIndex);
        mLine->SetWidth(mLineWidth);
    }
    if (!IsActive()) mLine->Object().SetActive(true);

    // Growth ends once the drawn end has passed the last segment, so the final step may go beyond
    // the count by part of a frame's growth.
    if (endIndex <= static_cast<float>(mLine->SegmentCount())) {
        // Runs from 0 to 1 over the first second and then stays there, so a longer growth keeps
        // the curve's final value.
        curveValue = Clamp01(curveValue + Time::Delta());
        // Without a curve of its own the arrow grows at an even speed.
        const float factor = m_VelocityCurve.IsEmpty() ? 1 : m_VelocityCurve.At(curveValue).x;
        // With an arrow speed of 600, a factor of 1 and a frame of 1/60 s, the arrow gains 10
        // segments per frame.
        endIndex += factor * Time::Delta() * mConfigArrowSpeed;
        mLine->SetDrawRange(0, endIndex);
    }
}

void UIBattle_TargetCurve::Activate(bool active) {
    if (!active) gather = false;
    if (mLine) mLine->Object().SetActive(active);
}

bool UIBattle_TargetCurve::IsActive() const {
    return mLine && mLine->Object().ActiveSelf();
}

}  // namespace zqd
