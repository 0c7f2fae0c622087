/*
 * Checks placing objects along lines and waves, reparenting, switching renderers, and the colour
 * and angle helpers. The fixture gives each placing test a fresh object, which its steps then move
 * in turn, so later expectations build on earlier calls.
 */
#include "qjlib/engine/qjx_transform.h"

#include "engine/math/color.h"
#include "engine/render/mesh_renderer.h"
#include "qjlib/qjx_util.h"
#include "tests/support/engine/near.h"
#include "tests/support/engine/scene_test.h"

namespace zqd {
namespace {

class Placing : public SceneTest {
protected:
    const Ref<SceneObject> object = SceneObject::Create();
};

TEST_F(Placing, FollowsLinesAndWaves) {
    const Vector3 begin(1, 2, 3), end(9, 10, 11);
    QJX_Transform::Linear(begin, end, 1.5f, object);
    EXPECT_EQ(object->LocalPosition(), end);
    // At a quarter of the way, two half waves stand at sin(pi / 2) = 1, so x is 1 + 5 = 6 while y
    // runs evenly to 2 + 8 / 4 = 4.
    QJX_Transform::SinWaveX(begin, end, 0.25f, object, 2, 5);
    EXPECT_TRUE(IsNear(object->LocalPosition(), {6, 4, 3}));
    QJX_Transform::SinWaveY(begin, end, 0.25f, object, 2, 5);
    EXPECT_TRUE(IsNear(object->LocalPosition(), {3, 7, 3}));
    // The ease gives 1 - 2^(-10 * 0.1) = 0.5, half the way in x and y; z stays at 3.
    QJX_Transform::Move2D(begin, end, 0.1f, object, QJX_Transform::EASING_TYPE::ExponentialOut);
    EXPECT_TRUE(IsNear(object->LocalPosition(), {5, 6, 3}));
}

TEST_F(Placing, ReparentsUniformlyAndMovesInEitherSpace) {
    const Ref<SceneObject> parent = SceneObject::Create();
    const Ref<SceneObject> leaf = SceneObject::Create("leaf", object);
    parent->SetLayer(5);
    parent->SetLocalPosition({10, 0, 7});
    parent->SetLocalScale({2, 2, 2});
    object->SetLocalEulerAngles({0, 0, 45});
    QJX_Transform::SetUniformParent(object, parent);
    EXPECT_EQ(object->LocalMatrix(), Matrix4());
    // Only the object takes the parent's layer; its own child keeps 0.
    EXPECT_EQ((List<int>{object->Layer(), leaf->Layer()}), (List<int>{5, 0}));
    EXPECT_EQ(QJX_Transform::GetRootTransform(leaf), parent);

    QJX_Transform::SetPosition(object, Vector2(14, 2), false, true);
    // World (14, 2) under a parent at (10, 0) with scale 2 is local (4 / 2, 2 / 2).
    EXPECT_TRUE(IsNear(object->LocalPosition(), {2, 1, 0}));
    QJX_Transform::AddPosition(object, {1, 1, 1}, true);
    // The step is local: (3, 2, 1) doubled and moved by (10, 0, 7).
    EXPECT_TRUE(IsNear(object->Position(), {16, 4, 9}));
}

TEST_F(Placing, SwitchesTheRenderersOfATree) {
    const Ref<MeshRenderer> renderer = Make<MeshRenderer>("child", object);
    // An inactive child must be reached too.
    renderer->Object().SetActive(false);
    QJX_Util::RenderEnable(object, false);
    EXPECT_FALSE(renderer->Enabled());
}

TEST(QJX_Util, PacksColoursAndMeasuresFullCircleAngles) {
    EXPECT_EQ(QJX_Util::Color2Int(Color::White()), -1);
    // Channels are not clamped: 2 * 255 = 510 spills out of blue's byte.
    EXPECT_EQ(QJX_Util::Color2Int(0, 0, 2, 0), 0x1FE);
    EXPECT_EQ(QJX_Util::Int2Color(QJX_Util::Color2Int(Color::Red())), Color::Red());
    EXPECT_TRUE(QJX_Util::IsColorEqual(Color::Black(), Color::Clear(), false));
    EXPECT_FALSE(QJX_Util::IsColorEqual(Color::Black(), Color::Clear(), true));

    EXPECT_FLOAT_EQ(QJX_Util::ContAngle({0, 0, 1}, {1, 0, 0}), 90);
    // Angles run from 0 to 360 in one direction, so left is 270 and not 90.
    EXPECT_FLOAT_EQ(QJX_Util::ContAngle({0, 0, 1}, {-1, 0, 0}), 270);
    EXPECT_EQ(QJX_Util::ContAngle({1, 2, 3}, {1, 2, 3}), 0);
}

}  // namespace
}  // namespace zqd
