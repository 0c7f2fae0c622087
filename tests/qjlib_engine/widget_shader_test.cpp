/*
 * Checks that shaders set on widgets as a group take effect and can be undone, and that bitmap
 * number text matches its font. Setting a shader returns a group id, which the matching unset call
 * needs in order to find what to restore. Materials made for groups sit in a shared cache, and the
 * tests expect it to be empty once the groups are gone.
 */
#include "qjlib/engine/widget_shader.h"

#include "engine/render/material.h"
#include "engine/toolkit/ui_atlas.h"
#include "engine/toolkit/ui_font.h"
#include "engine/toolkit/ui_texture.h"
#include "qjlib/engine/bitmap_text.h"
#include "tests/support/engine/ui_test.h"

namespace zqd {
namespace {

using WidgetShaderTest = UITest;

std::string ShaderOf(const Ref<UIWidget>& widget) {
    // A widget's own material takes precedence over its bare shader; an empty name means it has
    // neither.
    const Shared<Shader> shader = widget->GetMaterial() ? widget->GetMaterial()->GetShader() : widget->GetShader();
    return shader ? shader->Name() : "";
}

TEST_F(WidgetShaderTest, AGroupChangesSpritesTexturesAndBitmapLabelsAndGivesEverythingBack) {
    const auto first = AddBox(Color::Red(), {-400, 0});
    const auto second = AddBox(Color::Red(), {-200, 0});
    const auto picture = Add<UITexture>({200, 0});
    picture->SetMainTexture(MakeShared<Texture>(64, 64, TextureFormat::RGB24));
    const auto digits = AddLabel("disc");
    digits->SetFont(UIFont::Find("Common"));
    digits->SetColor(Color::Red());
    const auto words = AddLabel("Words", {0, 200});

    const auto whiten = Bind(this, [](Shared<Material> material) { material->SetFloat("_Amount", 1); });
    const int32_t group = WidgetShader::SetShaderChild(root_, shaders::kWhiteOut, whiten, false);
    Shoot();
    for (const float x : {-400, -200, 0, 200}) EXPECT_EQ(ColorAt(x, 0), "FFFFFF") << x;
    // Sprites of the same atlas must share one material, or they could no longer be drawn
    // together.
    EXPECT_EQ(first->GetMaterial(), second->GetMaterial());
    EXPECT_EQ(ShaderOf(digits), std::string(shaders::kWhiteOut) + " Text");
    // The label that keeps its ordinary font is left alone.
    EXPECT_EQ(ShaderOf(words), "");
    EXPECT_EQ(WidgetShader::CachedMaterials().Count(), 2);
    // A copy made while the group is set must not inherit its shader.
    EXPECT_EQ(ShaderOf(CloneObjectOf(first)), "");

    // The group has to let go of its materials even though one widget has changed its atlas and is
    // inactive and another is destroyed.
    second->SetAtlas(MakeShared<UIAtlas>());
    second->Object().SetActive(false);
    digits->Object().Destroy();
    WidgetShader::UnsetShaderChild(group, root_);
    Shoot();
    EXPECT_EQ(ColorAt(-400, 0), "FF0000");
    EXPECT_EQ(ColorAt(200, 0), "000000");
    EXPECT_TRUE(WidgetShader::CachedMaterials().IsEmpty());
}

TEST_F(WidgetShaderTest, KeptGroupsComeBackEarliestFirst) {
    const auto box = AddBox(Color::Red());
    const RenderCallback callback = Bind(this, [](Shared<Material>) {});
    const int32_t a = WidgetShader::SetShader(box, shaders::kGrayscale, callback, true);
    const int32_t b = WidgetShader::SetShader(box, shaders::kWhiteOut, nullptr, true);
    const int32_t c = WidgetShader::SetShader(box, shaders::kBurn, nullptr, true);
    // The same group cannot be set twice on a widget. The next call uses a fresh id, so only the
    // unknown name can refuse it.
    EXPECT_FALSE(WidgetShader::SetCustomShader(*box, c, shaders::kBurn, nullptr, true));
    EXPECT_FALSE(WidgetShader::SetCustomShader(*box, c + 1, "No such shader", nullptr, true));

    EXPECT_TRUE(WidgetShader::UnsetCustomShader(*box, c));
    // Removing c returns to a, the earliest kept group, with its callback. The later group b is
    // dropped on the way, so unsetting it below finds nothing.
    EXPECT_EQ(ShaderOf(box), shaders::kGrayscale);
    EXPECT_EQ(box->GetRenderCallback(), callback);
    EXPECT_FALSE(WidgetShader::UnsetCustomShader(*box, b));

    // A group set without keeping discards the ones before it, so a does not come back either.
    WidgetShader::UnsetShader(WidgetShader::SetShader(box, shaders::kBurn, nullptr, false), box);
    EXPECT_EQ(ShaderOf(box), "");
    EXPECT_FALSE(WidgetShader::UnsetCustomShader(*box, a));
    EXPECT_TRUE(WidgetShader::CachedMaterials().IsEmpty());
}

TEST_F(WidgetShaderTest, ATexturesOwnMaterialGetsItsShaderBackOnlyWhenKept) {
    const auto picture = Add<UITexture>();
    picture->SetMaterial(MakeShared<Material>(Shader::Find(shaders::kMask)));
    // The first round must leave the mask shader in place, because the second starts from it.
    // Without keeping, the material stays with the shader it was given.
    for (const auto& [keep, left] : {std::pair{true, shaders::kMask + 0}, {false, shaders::kBurn}}) {
        WidgetShader::UnsetShader(WidgetShader::SetShader(picture, shaders::kBurn, nullptr, keep), picture);
        EXPECT_EQ(ShaderOf(picture), left);
    }
}

TEST_F(WidgetShaderTest, AnObjectNamesItsWidgetsAndIdsWrap) {
    struct Card : Component, IWidgetShaderObject {
        // The empty entry checks that missing widgets are skipped.
        List<Ref<UIWidget>> CollectShaderWidgets() override { return {nullptr, face}; }
        Ref<UIWidget> face;
    };
    const auto card = Add<Card>();
    card->face = AddBox(Color::Red());
    // The root names no widgets itself, so no group is made.
    EXPECT_EQ(WidgetShader::SetShaderObject(root_, shaders::kBurn, nullptr, false), WidgetShader::kNoGroup);

    // One below the largest 32-bit value: the next id wraps to 0, which is a valid group and can
    // be unset like others.
    WidgetShader::mUniqueGroupID = 2147483646;
    EXPECT_EQ(WidgetShader::SetShaderObject(&card->Object(), shaders::kBurn, nullptr, false), 0);
    EXPECT_EQ(ShaderOf(card->face), shaders::kBurn);
    WidgetShader::UnsetShaderObject(0, &card->Object());
    EXPECT_EQ(ShaderOf(card->face), "");
}

TEST(BitmapTextTest, SpellsPrefixSignAndDigits) {
    EXPECT_EQ(Num2BitmapText("num_", "p", 15), "num_pnum_1num_5");
    // The prefix is repeated before the sign and each digit. A negative number takes a minus even
    // when the plus sign is empty.
    EXPECT_EQ(Num2BitmapText("k", "", -70), "k-k7k0");
}

using DigitsFontTest = UITest;

TEST_F(DigitsFontTest, HasASymbolForEveryDigitAndThePlus) {
    const auto width_of = [this](const std::string& text) {
        const auto label = AddLabel(text);
        label->SetFont(UIFont::Find("Digits"));
        // The label's size is read only after a step has laid out the new font.
        Step();
        return label->Size().x;
    };
    const float one = width_of(Num2BitmapText("num_", "", 0));
    ASSERT_GT(one, 0);
    // Ten digits and the plus make 11 symbols. The tolerance stays under half a symbol, so a
    // missing one fails the test.
    EXPECT_NEAR(width_of(Num2BitmapText("num_", "p", 1234567890)) / one, 11, 0.49);
    EXPECT_NEAR(width_of(Num2BitmapText("font_lv_", "", 1234567890)) / one, 10, 0.49);
}

}  // namespace
}  // namespace zqd
