#include <gtest/gtest.h>

#include <utility>

#include "base/resources.h"
#include "debug/effect_test.h"
#include "debug/widget_test_base.h"
#include "debug/widget_test_font.h"
#include "debug/widget_test_shader.h"
#include "engine/assets/asset_bundle.h"
#include "engine/render/material.h"
#include "engine/render/shader.h"
#include "engine/scene/scene_object.h"
#include "engine/templates/template.h"
#include "engine/toolkit/ui_label.h"
#include "system/app_settings.h"
#include "tests/support/game/shell_test.h"
#include "ui/widgets/ui_card_large.h"
#include "ui/widgets/ui_card_middle.h"

namespace zqd {
namespace {

// The build's bundles are the ones that the scene expects: the deeper copy matches its CRC and the other does not.
TEST(TestSceneFilesTest, OnlyTheDeeperCardBundleHasTheExpectedCrc) {
    const std::optional<Bytes> good = Resources::Load("TestSceneFiles/TestBundles/a/card_bundle.vexpak");
    const std::optional<Bytes> other = Resources::Load("TestSceneFiles/TestBundles/card_bundle.vexpak");
    ASSERT_TRUE(good && other);
    EXPECT_EQ(AssetBundle::FromBytes(*good, WidgetTestBase::kBundleCRC)->AssetNames().Count(), 1);
    EXPECT_THROW(AssetBundle::FromBytes(*other, WidgetTestBase::kBundleCRC), std::exception);
}

class TestScenesTest : public ShellTest {};

TEST_F(TestScenesTest, MadeObjectsAreNamedByTheirCountAndDestroyedLastFirst) {
    const Ref<SceneObject> holder = SceneObject::Create("Scene");
    const Ref<WidgetTestBase> scene = holder->AddComponent<WidgetTestBase>();
    scene->Destroy();
    EXPECT_TRUE(scene->GameObjects().IsEmpty()) << "nothing to destroy does nothing";
    for (int made = 0; made < 3; ++made) scene->Create();
    ASSERT_EQ(scene->GameObjects().Count(), 3);
    for (int index = 0; index < 3; ++index) {
        EXPECT_EQ(scene->GameObjects()[index]->Name(), "NewGO(" + std::to_string(index) + ")");
        EXPECT_TRUE(scene->GameObjects()[index]->GetComponent<WidgetTestBase>()) << "each can make more";
    }
    const Ref<SceneObject> last = scene->GameObjects().Last();
    scene->Destroy();
    EXPECT_EQ(scene->GameObjects().Count(), 2);
    EXPECT_TRUE(last->IsDestroying());
    scene->LoadBundle("TestBundles/none_here.vexpak");
    EXPECT_NE(scene->BundleResult().find("none_here"), std::string::npos) << "a missing bundle only says so";
}

TEST_F(TestScenesTest, TheBoardHasFourCardsASideAndThreeHiddenLargeOnes) {
    AddTemplate("EffectBoard", R"(<Widget class="EffectTest" bind="m_Root" anchor="Fill">
        <Panel bind="m_Panel_Board" anchor="Fill">
          <Texture class="QJUI_ImageLoader" bind="m_Background"/><Texture class="QJUI_ImageLoader" bind="m_Board"/>
          <Panel bind="m_Panel_EnemyDeck"><Node class="UIGrid" bind="m_EnemyGrid"/></Panel>
          <Panel bind="m_Panel_SelfDeck"><Node class="UIGrid" bind="m_SelfGrid"/></Panel>
          <Panel bind="m_Panel_BoardTop">
            <Node bind="m_SingleCard"/><Node bind="m_DualLeft"/><Node bind="m_DualRight"/>
          </Panel>
          <Panel bind="m_Panel_Top"/>
        </Panel>
      </Widget>)");
    const Ref<EffectTest> board = Template::Get("EffectBoard")->Instantiate<EffectTest>();
    board->Init();
    EXPECT_TRUE(board->IsGUIEnabled);
    EXPECT_EQ(board->EnemyMiddles().Count(), 4);
    EXPECT_EQ(board->SelfMiddles().Count(), 4);
    ASSERT_EQ(board->CardLargeList().Count(), 3);
    for (const Ref<SceneObject>& holder : {board->m_DualLeft, board->m_DualRight, board->m_SingleCard})
        EXPECT_FALSE(holder->ActiveSelf());
    EXPECT_EQ(board->CardLargeList()[0]->Object().RawParent(), board->m_DualLeft.Get()) << "in the order of the Part";

    board->SetCards();
    EXPECT_EQ(board->SelfMiddles()[0]->CardIDN(), 1);
    board->UnSetCards();
    EXPECT_EQ(board->SelfMiddles()[0]->CardIDN(), 0) << "the cards are gone and the widgets stay";
    board->Uninit();
    EXPECT_TRUE(board->EnemyMiddles().IsEmpty());
    EXPECT_TRUE(board->CardLargeList().IsEmpty());
}

// A font folder that is not there offers no bundles, and a bundle that is not there leaves the label as it was.
TEST_F(TestScenesTest, AMissingFontFolderOrBundleDoesNoHarm) {
    AppSettings& settings = AppSettings::Current();
    const std::string folder = std::exchange(settings.debug_font_folder, "NoFontsHere");
    const Ref<SceneObject> holder = SceneObject::Create("Scene");
    const Ref<WidgetTest_Font> scene = holder->AddComponent<WidgetTest_Font>();
    scene->m_Label1 = SceneObject::Create("Label", holder)->AddComponent<UILabel>();
    scene->m_Label1->SetText("As it was");
    Step();
    settings.debug_font_folder = folder;
    EXPECT_TRUE(scene->FontAssets().IsEmpty());
    scene->LoadFont("NoFontsHere/missing.vexpak");
    EXPECT_EQ(scene->m_Label1->Text(), "As it was");
}

// A Time parameter runs at its speed on the frames' time and starts again at 0 once it passes its reset.
TEST_F(TestScenesTest, AShaderClockRunsUpToItsResetAndStartsAgain) {
    const Ref<SceneObject> holder = SceneObject::Create("Scene");
    const Ref<WidgetTest_Shader> scene = holder->AddComponent<WidgetTest_Shader>();
    holder->SetActive(false);
    WidgetTest_Shader::ShaderEntry& grey = scene->Shaders(2)[0];
    ASSERT_EQ(grey.m_Properties[0].m_Type, WidgetTest_Shader::ShaderParamType::Time);
    grey.m_Properties[0].m_Value = 1.0f;
    grey.m_Properties[0].m_TimeReset = 2.0f;
    scene->SelectShader(&grey);
    const auto material = MakeShared<Material>(Shader::Plain());
    float highest = 0;
    int restarts = 0;
    for (int frame = 0; frame < 150; ++frame) {
        Step();
        const float before = grey.m_Properties[0].m_TimeValue;
        scene->OnRenderForShader(material);
        const float after = grey.m_Properties[0].m_TimeValue;
        highest = std::max(highest, after);
        if (after < before) ++restarts;
    }
    EXPECT_LE(highest, 2.0f);
    EXPECT_GT(highest, 1.9f);
    EXPECT_EQ(restarts, 1) << "two and a half seconds";
}

}  // namespace
}  // namespace zqd
