#include "ui/anim/tween_shader.h"

#include <gtest/gtest.h>

#include "engine/render/material.h"
#include "engine/render/shader.h"
#include "engine/toolkit/ui_texture.h"
#include "qjlib/engine/widget_shader.h"
#include "tests/support/engine/template_test.h"

namespace zqd {
namespace {

// Two cards side by side, each a red ground, a green picture over it and a blue frame over the middle of both: like
// the cards of a deck, which draw in one call until one is greyed on its own.
class TweenShaderTest : public TemplateTest {
protected:
    TweenShaderTest() { BuildCards(); }

    void BuildCards() {
        cards_.Clear();
        Build(R"(
            <Widget>
              <Widget name="Left" position="-150 0">
                <Sprite sprite="white" size="200" color="#FF0000"/>
                <Texture name="Picture" size="160" depth="1"/>
                <Sprite sprite="white" size="40" color="#0000FF" depth="2"/>
              </Widget>
              <Widget name="Right" position="150 0">
                <Sprite sprite="white" size="200" color="#FF0000"/>
                <Texture name="Picture" size="160" depth="1"/>
                <Sprite sprite="white" size="40" color="#0000FF" depth="2"/>
              </Widget>
            </Widget>)");
        for (const char* name : {"Left", "Right"}) {
            const Ref<SceneObject> card = built->FindDescendant(name);
            const auto green = MakeShared<Texture>(4, 4);
            for (int i = 0; i < 16; ++i) green->SetPixel(i % 4, i / 4, Color::Green());
            card->FindDescendant("Picture")->GetComponent<UITexture>()->SetMainTexture(green);
            cards_.Add(card);
        }
    }

    // As the battle card greys: all its widgets, kept grey when the fade is over; or back to colour, and then gone.
    Ref<TweenShader> Grey(int card, bool grey, float duration, bool listed) {
        TweenShader::Widgets widgets;
        if (listed) widgets = cards_[card]->GetComponentsInChildren<UIWidget>();
        const Ref<TweenShader> tween =
            TweenShader::Begin(1, cards_[card], widgets, duration, Shader::Find(shaders::kGrayscale), !grey, true);
        tween->AddProperty("_Amount", TweenShader::ePropertyType::Float, grey ? 0.f : 1.f, grey ? 1.f : 0.f);
        return tween;
    }

    // The ground, the picture and the frame of a card, as "RRGGBB".
    List<std::string> ColorsOf(int card) const {
        const float x = card == 0 ? -150 : 150;
        return {ColorAt(x - 90, 0), ColorAt(x - 40, 0), ColorAt(x, 0)};
    }
    static bool IsGrey(const std::string& hex) {
        return hex.substr(0, 2) == hex.substr(2, 2) && hex.substr(2, 2) == hex.substr(4, 2);
    }
    bool AllGrey(int card) const {
        const List<std::string> colours = ColorsOf(card);
        return !colours.Exists([](const std::string& hex) { return !IsGrey(hex); });
    }

    const List<std::string> colours_{"FF0000", "00FF00", "0000FF"};
    List<Ref<SceneObject>> cards_;
};

// While each fades on its own clock a grey card takes three calls; once both are still they share theirs, and
// either may come back to colour without taking the other's grey.
TEST_F(TweenShaderTest, StillGreyCardsShareTheirDrawCallsAndLeaveThemOneByOne) {
    Shoot();
    EXPECT_EQ(ColorsOf(0), colours_);
    EXPECT_EQ(Renderer::Stats().draw_calls, 1);

    const Ref<TweenShader> left = Grey(0, true, 0.5f, false);
    const Ref<TweenShader> right = Grey(1, true, 0.5f, true);
    StepFor(0.2f);
    Shoot();
    EXPECT_EQ(Renderer::Stats().draw_calls, 6);
    EXPECT_FALSE(left->IsShared());
    StepFor(0.5f);
    Shoot();
    EXPECT_TRUE(left->IsShared() && right->IsShared());
    EXPECT_EQ(Renderer::Stats().draw_calls, 3);
    EXPECT_TRUE(AllGrey(0) && AllGrey(1)) << ColorsOf(0)[1] << " " << ColorsOf(1)[1];
    const List<std::string> grey = ColorsOf(0);
    EXPECT_EQ(ColorsOf(1), grey);

    // Played again, a tween takes its widgets back and moves them on its own clock.
    right->PlayReverse();
    StepFor(0.2f);
    Shoot();
    EXPECT_FALSE(right->IsShared());
    EXPECT_FALSE(AllGrey(1));
    EXPECT_EQ(ColorsOf(0), grey);
    StepFor(0.5f);
    Shoot();
    EXPECT_EQ(ColorsOf(1), colours_);
    EXPECT_EQ(ColorsOf(0), grey);

    // A card that comes back to life leaves the shared grey to the others.
    right->PlayForward();
    StepFor(1);
    Grey(0, false, 0.3f, false);
    StepFor(0.5f);
    Shoot();
    EXPECT_EQ(ColorsOf(0), colours_);
    EXPECT_EQ(ColorsOf(1), grey);
    right->Clear();
    Shoot();
    EXPECT_EQ(ColorsOf(1), colours_);
    EXPECT_EQ(Renderer::Stats().draw_calls, 1);
    EXPECT_TRUE(WidgetShader::CachedMaterials().IsEmpty()) << "no grey material is left behind";
}

// Greyed at once, as a fallen card is when its large picture plays the fall, two cards share their calls in the same
// frame; back to colour at once, a card leaves the grey altogether.
TEST_F(TweenShaderTest, CardsGreyedAtOnceShareTheirDrawCallsAtOnce) {
    const List<Ref<TweenShader>> tweens = {Grey(0, true, 0, false), Grey(1, true, 0, true)};
    for (const Ref<TweenShader>& tween : tweens) tween->FinishIfInstant();
    EXPECT_TRUE(tweens[0]->IsShared() && tweens[1]->IsShared());
    Shoot();
    EXPECT_EQ(Renderer::Stats().draw_calls, 3);
    EXPECT_TRUE(AllGrey(0) && AllGrey(1));

    Grey(0, false, 0, false)->FinishIfInstant();
    Shoot();
    EXPECT_EQ(ColorsOf(0), colours_);
    EXPECT_TRUE(AllGrey(1));
    Grey(1, false, 0, true)->FinishIfInstant();
    Shoot();
    EXPECT_EQ(ColorsOf(1), colours_);
    EXPECT_EQ(Renderer::Stats().draw_calls, 1);
    EXPECT_TRUE(WidgetShader::CachedMaterials().IsEmpty()) << "no grey material is left behind";
}

// A grey that finishes under another shader on some of its widgets is shared where it lies, and shows again when that
// shader goes.
TEST_F(TweenShaderTest, AGreyThatFinishesUnderAnotherShaderIsSharedBeneathIt) {
    const Ref<TweenShader> left = Grey(0, true, 0.5f, true);
    Grey(1, true, 0, true);
    Step();
    const auto whiten = Bind(this, [](Shared<Material> material) { material->SetFloat("_Amount", 1); });
    List<Ref<UIWidget>> sprites;
    for (const Ref<UISprite>& sprite : cards_[0]->GetComponentsInChildren<UISprite>()) sprites.Add(sprite);
    const int32_t flash = WidgetShader::SetShader(sprites, shaders::kWhiteOut, whiten, true);
    StepFor(0.7f);
    Shoot();
    EXPECT_TRUE(left->IsShared());
    EXPECT_EQ(ColorsOf(0)[0], "FFFFFF") << "the flash stays over the grey";
    WidgetShader::UnsetShader(flash, sprites);
    Shoot();
    EXPECT_EQ(ColorsOf(0), ColorsOf(1));
    EXPECT_TRUE(AllGrey(0));
    EXPECT_EQ(Renderer::Stats().draw_calls, 3);
}

// A grey over both cards and one over the left card alone share one group on the left card's widgets; either may end
// first without taking the other's grey.
TEST_F(TweenShaderTest, NestedGreysThatShareAGroupEndOneByOne) {
    for (const bool outer_first : {true, false}) {
        SCOPED_TRACE(outer_first ? "outer first" : "inner first");
        const Ref<TweenShader> outer =
            TweenShader::Begin(2, built, std::nullopt, 0, Shader::Find(shaders::kGrayscale), false, true);
        outer->AddProperty("_Amount", TweenShader::ePropertyType::Float, 0.f, 1.f);
        const Ref<TweenShader> inner = Grey(0, true, 0, false);
        StepFor(0.1f);
        Shoot();
        EXPECT_TRUE(outer->IsShared() && inner->IsShared());
        EXPECT_TRUE(AllGrey(0) && AllGrey(1));

        (outer_first ? outer : inner)->Clear();
        Shoot();
        EXPECT_TRUE(AllGrey(0));
        EXPECT_EQ(AllGrey(1), !outer_first);
        (outer_first ? inner : outer)->Clear();
        Shoot();
        EXPECT_EQ(ColorsOf(0), colours_);
        EXPECT_EQ(ColorsOf(1), colours_);
        EXPECT_TRUE(WidgetShader::CachedMaterials().IsEmpty());
    }
}

// A share lasts while any of its tweens does: through a card destroyed under it, a tween destroyed on its own card,
// and a restart in the same process.
TEST_F(TweenShaderTest, AShareOutlivesNeitherItsCardsNorARestart) {
    const auto both_grey = [&] {
        const List<Ref<TweenShader>> tweens = {Grey(0, true, 0.2f, false), Grey(1, true, 0.2f, true)};
        StepFor(0.5f);
        Shoot();
        EXPECT_TRUE(tweens[0]->IsShared() && tweens[1]->IsShared());
        EXPECT_TRUE(AllGrey(0) && AllGrey(1));
        return tweens;
    };

    List<Ref<TweenShader>> tweens = both_grey();
    cards_[0]->Destroy();
    Shoot();
    EXPECT_TRUE(AllGrey(1));
    tweens[1]->PlayReverse();
    StepFor(0.5f);
    Shoot();
    EXPECT_EQ(ColorsOf(1), colours_);
    tweens[1]->Clear();
    EXPECT_TRUE(WidgetShader::CachedMaterials().IsEmpty());

    FrameLoop::Reset();
    root_ = &UIRoot::Create()->Object();
    BuildCards();
    tweens = both_grey();
    EXPECT_EQ(Renderer::Stats().draw_calls, 3);

    // Its widgets keep the grey of a tween that goes on its own, and the other card still leaves the share.
    tweens[0]->DestroyComponent();
    Shoot();
    EXPECT_TRUE(AllGrey(0) && AllGrey(1));
    tweens[1]->Clear();
    Shoot();
    EXPECT_TRUE(AllGrey(0));
    EXPECT_EQ(ColorsOf(1), colours_);
    FrameLoop::Reset();
    EXPECT_TRUE(WidgetShader::CachedMaterials().IsEmpty());
}

}  // namespace
}  // namespace zqd
