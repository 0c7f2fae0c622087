/*
 * Checks widget helpers on live objects: depths and alpha kept by UIBase, colours read from texts,
 * the placing done by UIArrange and the sprite swap by edition. Each test builds its own widgets,
 * changes their fields or the texts and compares what they then show. The sprite swap is read
 * after a Step, while the arranger's cases are read back with no Step between them.
 */
#include "engine/render/texture.h"
#include "engine/toolkit/ui_atlas.h"
#include "engine/toolkit/ui_panel.h"
#include "engine/toolkit/ui_sprite.h"
#include "system/global_data.h"
#include "tests/support/system/game_test.h"
#include "ui/ui_color.h"
#include "ui/ui_label_color_preset_data.h"
#include "ui/widgets/ui_arrange.h"
#include "ui/widgets/ui_base.h"
#include "ui/widgets/ui_sprite_auto_global_type.h"

namespace zqd {
namespace {

using WidgetBasicsTest = GameTest;

TEST_F(WidgetBasicsTest, UninitGivesBackTheTemplatesDepthsAndAlphaAlsoInACopy) {
    const Ref<UISprite> frame = AddBox(Color::White());
    AddLabel("Name", {}, &frame->Object());
    Add<UIPanel>({}, &frame->Object());
    const auto look = [](const Ref<UIBase>& widget) {
        return std::tuple(widget->GetComponent<UISprite>()->Depth(), widget->GetComponentInChildren<UILabel>()->Depth(),
                          widget->GetComponentInChildren<UIPanel>()->Depth(),
                          widget->GetComponent<UISprite>()->Alpha());
    };
    const Ref<UIBase> widget = frame->Object().AddComponent<UIBase>();
    // With -1 the label ends at 20 + 20 = 40 like the frame; with 50 it ends at 50 while the frame
    // stays at 40. The second round also shows that Init works again after Uninit.
    for (const int forced : {-1, 50}) {
        widget->Init();
        widget->AddWidgetsDepth(20, forced);
        widget->AddWidgetsDepth(20, forced);
        widget->AddPanelsDepth(30, false);
        // With true the value replaces the 30 added before, so the panel ends at 100 and not 130.
        widget->AddPanelsDepth(100, true);
        widget->SetAlpha(0.5f);
        EXPECT_EQ(look(widget), std::tuple(40, forced > 0 ? 50 : 40, 100, 0.5f));
        // The list is built before the loop runs, so the copy is made while the widget is still
        // raised and faded, and has to carry the template's values with it.
        for (const Ref<UIBase>& each : {CloneObjectOf(widget, root_), widget}) {
            each->Uninit();
            EXPECT_EQ(look(each), std::tuple(0, 0, 0, 1.f)) << forced;
        }
    }
}

TEST_F(WidgetBasicsTest, ColoursComeFromTheTextsAndFallBackToPlain) {
    SetText("Sword", "Sword");
    SetText("COLORCODE_EquipGrade_2", "00FF00");
    SetText("TEXTCOLORCODE_EquipGrade_2", "FFFFFF,00FF00");
    SetText("COLORCODE_Card_Star_3", "FF000080");
    // A plus value of 0 is left out of the text. With true as the last argument the TEXTCOLORCODE
    // text is used, and its two colours are closed by [-,-].
    EXPECT_EQ(UIColor::GetColorizeEquipString("Sword", 2, 0, false), "[00FF00]Sword[-]");
    EXPECT_EQ(UIColor::GetColorizeEquipString("Sword", 2, 7, true), "[FFFFFF,00FF00]Sword +7[-,-]");
    EXPECT_EQ(UIColor::GetColorizeEquipString("Sword", 99, 7, true), "Sword +7");
    // Stars 5 and 4 have no text here, so the search goes down to star 3. From 0 nothing is found
    // and the colour is white.
    EXPECT_EQ(UIColor::GetCardStarColor(5, false).ToHex(true), "FF000080");
    EXPECT_EQ(UIColor::GetCardStarColor(0, false), Color::White());
    EXPECT_EQ(UIColor::GetCardGradeColor(99), Color::White());

    // The colours of grades and stars, asked for by every card, follow a text that changes after they were shown.
    SetText("COLORCODE_CardFrameGrade_3", "112233");
    EXPECT_EQ(UIColor::GetCardFrameColor(3).ToHex(), "112233");
    EXPECT_EQ(UIColor::GetCardStarColor(5, false).ToHex(true), "FF000080");
    SetText("COLORCODE_CardFrameGrade_3", "445566");
    SetText("COLORCODE_Card_Star_4", "0000FF");
    EXPECT_EQ(UIColor::GetCardFrameColor(3).ToHex(), "445566");
    EXPECT_EQ(UIColor::GetCardStarColor(5, false).ToHex(), "0000FF");
    EXPECT_EQ(UIColor::GetCardStarColor(3, false).ToHex(true), "FF000080");

    const Ref<UILabel> label = AddLabel("Name");
    label->SetColor(Color::Red());
    // The first three fields are empty and leave the label red; the fourth turns the shadow on.
    // The missing code then changes neither.
    SetText("TEXTCOLORCODE_Shaded", ",,,000000");
    UIColor::SetLabelTextColorCode(label, "Shaded");
    UIColor::SetLabelTextColorCode(label, "Missing");
    EXPECT_EQ(label->GetColor(), Color::Red());
    EXPECT_EQ(label->EffectStyle(), UILabel::Effect::Shadow);

    UIRoot::First()->SetLabelColorPresets(UILabelColorPresetData::ForGame());
    label->ApplyColorPreset("RedGra");
    EXPECT_TRUE(label->ApplyGradient());
    EXPECT_EQ(label->GradientTop().ToHex(), "DA6244");
    label->ApplyColorPreset("TabOff");
    EXPECT_FALSE(label->ApplyGradient());
}

TEST_F(WidgetBasicsTest, TheArrangerSpreadsOrPacks) {
    using Type = UIArrange::ArrangeType;
    using enum UIArrange::ArrangeDirection;
    const Ref<UIWidget> area = Add<UIWidget>();
    const Ref<UIArrange> arrange = area->Object().AddComponent<UIArrange>();
    for (int i = 0; i < 4; ++i) arrange->AddChild(&AddBox(Color::White())->Object());
    arrange->m_OrderlySpace = 10;
    Step();
    // Boxes are 100 wide. Spread over 500, their centres run from -200 to 200; with spaces at the
    // ends, 600 is cut into three cells of 200. Packed ones step by 110, and centring counts a
    // space after each box: 3 * 110 = 330, so the first centre is -165 + 50 = -115. In 200 the
    // packed row does not fit, and the step shrinks to (200 - 100) / 2 = 50.
    const struct {
        Type type;
        UIArrange::ArrangeDirection direction;
        bool orderly;
        bool end_spaces;
        int size;
        std::vector<float> places;
    } cases[] = {
        {Type::Horizontal, Left2Right, false, false, 500, {-200, 0, 200}},
        {Type::Horizontal, Right2Left, false, true, 600, {200, 0, -200}},
        {Type::Horizontal, Left2Right, true, false, 500, {-200, -90, 20}},
        {Type::Horizontal, Center, true, false, 500, {-115, -5, 105}},
        {Type::Horizontal, Left2Right, true, false, 200, {-50, 0, 50}},
        {Type::Vertical, Center, true, false, 500, {35, -75, -185}},
        {Type::Vertical, Left2Right, false, false, 400, {0, 0, 0}},
    };
    for (const auto& each : cases) {
        arrange->m_ArrangeType = each.type;
        arrange->m_ArrangeDirection = each.direction;
        arrange->m_Orderly = each.orderly;
        arrange->m_IncludeSpaceBeginEnd = each.end_spaces;
        // The fourth child is switched off and must not take room: counted in, it would cut the
        // step over 500 from 200 to about 133.
        arrange->SetActiveByCount(3, true);
        area->SetDimensions(each.size, each.size);
        std::vector<float> places;
        for (int i = 0; i < 3; ++i) {
            const Vector3 position = arrange->GetChildObject(i)->LocalPosition();
            // The children are placed along one axis and stay at 0 on the other, so the sum serves
            // both types.
            places.push_back(position.x + position.y);
        }
        EXPECT_EQ(places, each.places) << &each - cases;
    }

    // The room within the margins is cut to whole units after the margins are taken off.
    area->SetDimensions(100, 60);
    arrange->m_LeftRightMargin = {0.5f, 0};
    arrange->m_TopBottomMargin = {10.25f, 10.5f};
    // 100 - 0.5 = 99.5 gives 99, and 60 - 20.75 = 39.25 gives 39. Cutting each margin first would
    // give 100 and 40.
    EXPECT_EQ(arrange->Width(), 99);
    EXPECT_EQ(arrange->Height(), 39);
}

TEST_F(WidgetBasicsTest, EachEditionShowsItsOwnVariantOfASprite) {
    const auto atlas = MakeShared<UIAtlas>();
    atlas->SetTexture(MakeShared<Texture>(16, 16));
    for (const char* name : {"seal", "seal-CN", "crest", "banner-CN"}) atlas->AddSprite({name, {0, 0, 16, 16}});
    const Ref<UISprite> sprite = Add<UISprite>();
    sprite->SetAtlas(atlas);
    sprite->SetDimensions(16, 16);
    const Ref<UISpriteAutoGlobalType> swap = sprite->Object().AddComponent<UISpriteAutoGlobalType>();
    // A width of 0 leaves the sprite's own 16, while 80 replaces the height.
    swap->m_GlobalTypeDataList.Add({eGlobalType::CN, 0, 80});
    const auto shown = [&](const std::string& name) {
        sprite->SetSpriteName(name);
        Step();
        return sprite->SpriteName();
    };

    GlobalData::SetGlobalType(eGlobalType::CN);
    EXPECT_EQ(shown("seal"), "seal-CN");
    EXPECT_EQ(sprite->Width(), 16);
    EXPECT_EQ(sprite->Height(), 80);
    EXPECT_EQ(shown("seal"), "seal-CN");
    EXPECT_EQ(shown("crest"), "crest");
    // Only the variant is in the atlas.
    EXPECT_EQ(shown("banner"), "banner-CN");

    GlobalData::SetGlobalType(eGlobalType::NE);
    EXPECT_EQ(shown("seal-CN"), "seal");
    // Without its plain form in the atlas a variant stays.
    EXPECT_EQ(shown("banner-CN"), "banner-CN");
    // Only the plain form is in the atlas.
    EXPECT_EQ(shown("crest-CN"), "crest");
}

}  // namespace
}  // namespace zqd
