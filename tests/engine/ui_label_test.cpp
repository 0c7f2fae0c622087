/*
 * Lays out, measures and draws labels, from stripping markup to wrapping, shrinking, copying, hit
 * tests and typing. Most checks read a label's size, scale or lines straight after a setter, with
 * no frame in between, so layout has to be current whenever it is asked for. Tests about colours
 * call Shoot first and then count or read pixels of the picture it took. The expected numbers rest
 * on the font sizes and box widths that each test sets.
 */
#include "base/text.h"
#include "engine/toolkit/typewriter_effect.h"
#include "engine/toolkit/ui_atlas.h"
#include "engine/toolkit/ui_font.h"
#include "tests/support/engine/ui_test.h"

namespace zqd {
namespace {

class UILabelTest : public UITest {
protected:
    // The text of each line of a label that is aligned to the left.
    static List<std::string> LinesOf(const UILabel& label) {
        List<std::string> lines;
        // Selecting the whole text yields a rectangle for each printed line. The points just
        // outside its left and right edges give the byte offsets where the line begins and ends.
        for (const Rect& line : label.SelectionRects(0, static_cast<int>(label.Text().size()))) {
            const int begin = label.OffsetAt({line.x - 1, line.Center().y});
            lines.Add(label.Text().substr(begin, label.OffsetAt({line.XMax() + 1, line.Center().y}) - begin));
        }
        return lines;
    }

    int PixelsOf(Color color) const {
        // Counts exact matches in the picture last taken, so blended pixels at the edges of glyphs
        // are left out.
        return static_cast<int>(std::ranges::count(picture_->GetPixels32(), color.ToBytes()));
    }
};

TEST(MarkupTest, StripsWhatItKnowsAndKeepsTheRest) {
    // Colours nest and [-] takes off the last one. Brackets that form no known tag stay as text,
    // [pre] shows tags literally up to [/pre], or to the end if it is not closed, and a malformed
    // colour is kept whole.
    for (const auto& [text, shown] : {
             std::pair{"[FF0000]a[-][ff000080]b[-][-]", "ab"},
             {"[EFC32A,D89242]a[-,-]", "a"},
             {"[b][u][s][sub]a[/sub][/s][/u][/b]", "a"},
             {"[url=card@1][Guild][/url]", "[Guild]"},
             {"[[00FF00]Aldric[-]]", "[Aldric]"},
             {"[pre][b]a[FF0000][/pre][b]b", "[b]a[FF0000]b"},
             {"[pre][/pre][pre]open [u]", "open [u]"},
             {"[] [12] [FF00GG] [FF0000,] [-FF000] [", "[] [12] [FF00GG] [FF0000,] [-FF000] ["},
         }) {
        EXPECT_EQ(StripMarkup(text), shown);
    }
}

TEST_F(UILabelTest, SizeIsRightAtOnceAndFollowsWhatWasGiven) {
    const auto label = AddLabel("one");
    const Vector2 word = label->Size();
    int changes = 0;
    label->SizeChanged() += Bind(this, [&changes] { ++changes; });
    label->SetText("one one one one");
    // One change of text reports one change of size, already made by the time SetText returns.
    EXPECT_EQ(changes, 1);
    EXPECT_GT(label->Width(), 4 * word.x);

    // Two and a half words of room hold two words and the space between them, so four words make
    // two lines. With only the width given, the height follows the lines.
    label->SetWidth(static_cast<int>(word.x * 2.5f));
    EXPECT_EQ(label->LineCount(), 2);
    EXPECT_NEAR(label->Height(), 2 * word.y, 1);

    // Two lines in the room of one and a half: they shrink, but no further than 20 units.
    label->SetHeight(static_cast<int>(word.y * 1.6f));
    EXPECT_LT(label->Scale(), 1);
    EXPECT_FALSE(label->IsTextCut());
    EXPECT_LE(label->PrintedSize().x, label->Width());

    // Clamping keeps the full size and cuts what does not fit, where the mode before it made the
    // text smaller.
    label->SetOverflow(UILabel::Overflow::ClampContent);
    EXPECT_EQ(label->Scale(), 1);
    EXPECT_TRUE(label->IsTextCut());
    EXPECT_LE(label->PrintedSize().x, label->Width());

    // Switched off, the label gets no frames, yet its size must still follow the new text, and a
    // copy made now must have it too.
    label->Object().SetActive(false);
    label->SetOverflow(UILabel::Overflow::ResizeFreely);
    label->SetText("one");
    EXPECT_EQ(label->Size(), word);
    EXPECT_EQ(CloneObjectOf(label)->Size(), word);
}

TEST_F(UILabelTest, WrapsEachScriptInItsOwnWay) {
    const auto label = AddLabel("");
    label->SetFontSize(20);
    // Four full-width characters of 20 units take 80 of the 84.
    label->SetWidth(84);
    // The space at a break is dropped, while a double space inside a line stays. A word too long
    // for a line is split. Japanese may break between characters, but a full stop does not begin a
    // line and an opening bracket does not end one: both would be fourth or fifth here and move
    // the break forward. Korean breaks at its space.
    for (const auto& [text, lines] : {
             std::pair{"gold  and gems\nx", "gold  and|gems|x"},
             {"mmmmmmm", "mmmmm|mm"},
             {"勇者は旅に出た", "勇者は旅|に出た"},
             {"勇者の旅。続く", "勇者の|旅。続く"},
             {"勇者の「旅」", "勇者の|「旅」"},
             {"용사가 여행을", "용사가|여행을"},
         }) {
        label->SetText(text);
        EXPECT_EQ(Join("|", LinesOf(*label)), lines);
    }
}

TEST_F(UILabelTest, ShrinksRatherThanCutAWordAndObeysItsGroup) {
    // Asks for a quarter of the size and records the scale that the label had when it was checked.
    struct Group : Component, LabelScaleAdjuster {
        float FixedScale() const override { return 0.25f; }
        void CheckLabel(UILabel& label) override { seen = label.Scale(); }
        float seen = 0;
    };
    const auto label = AddLabel("Frostmaw");
    label->SetDimensions(label->Width() * 3 / 4, 200);
    // Three quarters of the width cannot hold the single word at full size. It shrinks onto one
    // line, although the height has room for more.
    EXPECT_EQ(label->LineCount(), 1);

    // However small the group asks, no text goes under the smallest size on screen.
    const auto group = Add<Group>();
    label->SetScaleAdjuster(group);
    // At font size 28 a quarter would be 7 units; the floor makes it 20 / 28 instead.
    EXPECT_FLOAT_EQ(group->seen * 28, 20);
    label->SetFontSize(18);
    // Size 18 is under the floor already, so the group's wish changes nothing and the scale stays
    // 1.
    EXPECT_EQ(group->seen, 1);
}

// A copy shows its original's lines as they are laid out now, lays out anew what the original's group shrank or a
// font changed since, and its own changes stay its own.
TEST_F(UILabelTest, CopiesShowTheirOriginalsLinesAndLayOutAnewWhatDiffers) {
    struct Group : Component, LabelScaleAdjuster {
        float FixedScale() const override { return 0.25f; }
        void CheckLabel(UILabel& /*label*/) override {}
    };
    const auto wrapped = AddLabel("gold and gems and more gold");
    wrapped->SetWidth(150);
    const auto clamped = AddLabel("gold and gems and more gold");
    clamped->SetOverflow(UILabel::Overflow::ClampContent);
    clamped->SetDimensions(150, 40);
    ASSERT_GT(wrapped->LineCount(), 1);
    ASSERT_TRUE(clamped->IsTextCut());
    // One original wraps and the other is cut, so copies of both kinds of layout are compared.
    // Changing the copy's text must then leave the original's lines as they were.
    for (const Ref<UILabel>& original : {wrapped, clamped}) {
        const List<std::string> lines = LinesOf(*original);
        const auto copy = CloneObjectOf(original);
        EXPECT_EQ(LinesOf(*copy), lines);
        EXPECT_EQ(copy->IsTextCut(), original->IsTextCut());
        EXPECT_EQ(copy->PrintedSize(), original->PrintedSize());
        copy->SetText("gold");
        EXPECT_EQ(LinesOf(*copy), List<std::string>{"gold"});
        EXPECT_FALSE(copy->IsTextCut());
        EXPECT_EQ(LinesOf(*original), lines);
    }

    const auto shrunk = AddLabel("Frostmaw");
    shrunk->SetDimensions(shrunk->Width() * 3 / 4, 200);
    const float alone = shrunk->Scale();
    shrunk->SetScaleAdjuster(Add<Group>());
    ASSERT_LT(shrunk->Scale(), alone);
    // The group's scale is not copied: the copy belongs to no group's layout and shrinks just as
    // far as its own box demands.
    EXPECT_EQ(CloneObjectOf(shrunk)->Scale(), alone);

    const auto reference = MakeShared<UIFont>();
    reference->SetReplacement(UIFont::Find("Body"));
    const auto named = AddLabel("Vanguard");
    named->SetFont(reference);
    const int body_width = named->Width();
    named->Object().SetActive(false);
    // The font changes while the label is switched off, so the width measured with the old font
    // must not pass to the copy. The new font sets the word wider.
    reference->SetReplacement(UIFont::Find("Title"));
    const auto copy = CloneObjectOf(named, root_);
    copy->Object().SetActive(true);
    EXPECT_GT(copy->Width(), body_width);
}

// A shrinking label goes down to half its size, but never under 20 units, and one set under 20 does not shrink: what
// does not fit then is cut with an ellipsis, its start shown, its width kept.
TEST_F(UILabelTest, ShrinksNoTextUnderTwentyUnits) {
    // 8 + 492 = 500 characters without a space, so no line break can help.
    const std::string long_name = "Ashenvow" + std::string(492, 'W');
    const std::string long_words = Repeat("Ashenvow holds the gate ", 21);
    struct Case {
        const char* what;
        int font_size;
        std::string text;
        int width;          // in units, or else
        float of_text = 0;  // a share of the text's width at its own size
        int height = 40;
        int max_lines = 1;
        int least = 20;  // the size that the text takes, within these two
        int most = 20;
        bool cut = true;
    };
    // A width of 0 means that the share applies. At 0.8 of its width a 28-unit text needs about 22
    // units, above the floor, so it shrinks uncut; at 0.9 an 18-unit text may not shrink and is
    // cut.
    for (const Case& each : {
             Case{"a 500-character name in a row", 28, long_name, 300},
             Case{"a name that shrinks a little", 28, "Ashenvow the Bold", 0, 0.8f, 40, 1, 21, 27, false},
             Case{"a 22-unit label", 22, long_name, 300, 0, 40, 1, 20, 20},
             Case{"a 40-unit label", 40, long_name, 300, 0, 60, 1, 20, 20},
             Case{"a label under 20", 18, long_name, 300, 0, 40, 1, 18, 18},
             Case{"a label under 20, a little too narrow", 18, "Ashenvow the Bold", 0, 0.9f, 40, 1, 18, 18},
             Case{"a tooltip of many words", 28, long_words, 300, 0, 80, 0},
             Case{"a box lower than the text", 28, "Ashenvow", 300, 0, 12, 1, 20, 20, false},
         }) {
        SCOPED_TRACE(each.what);
        const auto label = AddLabel(each.text);
        label->SetFontSize(each.font_size);
        const int width = each.width > 0 ? each.width : FloorToInt(label->MeasureText().x * each.of_text);
        label->SetDimensions(width, each.height);
        // Set after the dimensions, so that the mode under test holds whatever giving a size may
        // have chosen.
        label->SetOverflow(UILabel::Overflow::ShrinkContent);
        label->SetMaxLineCount(each.max_lines);

        const int size = RoundToInt(label->Scale() * static_cast<float>(each.font_size));
        EXPECT_GE(size, each.least);
        EXPECT_LE(size, each.most);
        EXPECT_EQ(label->IsTextCut(), each.cut);
        EXPECT_LE(label->PrintedSize().x, static_cast<float>(width) + 0.5f);
        // Whatever is cut has to come off the end: the first line still begins with the first
        // word.
        EXPECT_TRUE(LinesOf(*label).First().starts_with("Ashenvow")) << Join("|", LinesOf(*label));
        label->Object().Destroy();
    }
}

TEST_F(UILabelTest, FindsTheLinkUnderAPoint) {
    const auto label = AddLabel("see [url=card@7]this\ncard[/url] [pre][url=x]no[/url][/pre]", {100, 50});
    const auto link_before = [&](std::string_view piece, float below = 0) {
        // The caret stands before the piece, so two units to its right is inside the first glyph.
        // The search runs over the raw text, which is why "card[" is used: plain "card" would find
        // the tag's own "card@7".
        const Vector2 caret = label->CaretRect(static_cast<int>(label->Text().find(piece))).Center();
        return label->GetUrlAtPosition(label->Object().TransformPoint({caret.x + 2, caret.y - below, 0}));
    };
    EXPECT_TRUE(label->HasURLSymbol());
    EXPECT_EQ(link_before("this"), "card@7");
    // The link goes on past the line break, while the tags inside [pre] are mere text and make no
    // link.
    EXPECT_EQ(link_before("card["), "card@7");
    EXPECT_EQ(link_before("card[", 40), "");
    EXPECT_EQ(link_before("see"), "");
    EXPECT_EQ(link_before("no["), "");
}

TEST_F(UILabelTest, CaretAndPointAgreeAtEveryPlace) {
    const auto label = AddLabel("é[b] 漢\n\nend\n");
    // With markup off, "[b]" is three characters, each with a caret place of its own.
    label->SetSupportsMarkup(false);
    const std::string text = label->Text();
    for (size_t at = 0;; NextCharacter(text, at)) {
        // Tested before the loop ends, so that the place behind the final line break counts too.
        // Stepping by characters skips offsets inside the two bytes of é and the three of 漢.
        EXPECT_EQ(label->OffsetAt(label->CaretRect(static_cast<int>(at)).Center()), static_cast<int>(at));
        if (at == text.size()) break;
    }
}

TEST_F(UILabelTest, DrawsColoursOutlineAndFallbackGlyphs) {
    const auto label = AddLabel("[FF0000]H[00FF00]H[-]H[-]한");
    label->SetFontSize(100);
    label->SetEffectStyle(UILabel::Effect::Outline);
    label->SetEffectDistance({4, 4});
    label->SetEffectColor(Color::Blue());
    Shoot();
    // The inner [-] returns to red and the outer one to white, which makes red, green, red and
    // then a white Korean glyph. Two red letters should cover about twice the pixels of the green
    // one.
    EXPECT_NEAR(PixelsOf(Color::Red()), 2 * PixelsOf(Color::Green()), 400);
    for (const Color color : {Color::Green(), Color::Blue(), Color::White()}) EXPECT_GT(PixelsOf(color), 800);
}

TEST_F(UILabelTest, SurvivesAnyTextInAnyRoom) {
    const auto label = AddLabel("");
    // Broken UTF-8 with an unfinished tag, blank text with a zero byte (kept by the explicit
    // length), thousands of opening brackets, and hundreds of colours that are never closed.
    for (const std::string& text : {std::string("\xFF\xE0\x80[url=\xC3"), std::string("\n\n \t\0", 5),
                                    Repeat("[", 3000), Repeat("[u][FF0000]w ", 300)}) {
        for (const UILabel::Overflow overflow : EnumValues<UILabel::Overflow>()) {
            label->SetOverflow(overflow);
            label->SetText(text);
            // No width and a negative height, then a caret far beyond the end of the text.
            label->SetDimensions(0, -5);
            label->GetUrlAtPosition({});
            label->CaretRect(1 << 30);
            Step();
            EXPECT_GE(label->LineCount(), 1);
        }
    }
}

TEST_F(UILabelTest, TextSurvivesAFullGlyphCache) {
    const auto kept = AddLabel("Kept", {0, 300});
    kept->SetFontSize(60);
    kept->SetColor(Color::Red());
    Shoot();
    const int before = PixelsOf(Color::Red());

    std::string many;
    // 400 different characters at a large size crowd the glyph cache, while the first label, drawn
    // earlier, is not touched again.
    for (char32_t code = 0x4E00; code < 0x4E00 + 400; ++code) AppendUtf8(many, code);
    AddLabel(many)->SetFontSize(60);
    AddLabel("Last", {0, -300})->SetFontSize(60);
    // The label just added is the root's last child.
    root_->Child(root_->ChildCount() - 1).GetComponent<UILabel>()->SetColor(Color::Green());
    Shoot();
    // The old label must keep its picture, and the one added last must find room for its glyphs as
    // well.
    EXPECT_NEAR(PixelsOf(Color::Red()), before, 10);
    EXPECT_GT(PixelsOf(Color::Green()), 300);
}

TEST_F(UILabelTest, FollowsASwappedFontAndShowsSymbols) {
    const auto reference = MakeShared<UIFont>();
    reference->SetReplacement(UIFont::Find("Body"));
    const auto label = AddLabel("Vanguard");
    label->SetFont(reference);
    const int body_width = label->Width();
    reference->SetReplacement(UIFont::Find("Title"));
    // The label was not told of the change; it has to notice that the font behind its reference is
    // another one.
    EXPECT_GT(label->Width(), body_width);

    const auto digits = MakeShared<UIFont>();
    digits->AddSymbol("r1", UIAtlas::Common(), "white");
    digits->AddSymbol("r12", UIAtlas::Common(), "disc");
    reference->SetReplacement(digits);
    label->SetFontSize(128);
    label->SetText("r12r1");
    EXPECT_TRUE(label->BitmapFont());
    // The longer symbol wins: "r12r1" reads as r12 and r1. Taking r1 first would leave a stray 2.
    EXPECT_EQ(label->CharacterCount(), 2);
    EXPECT_EQ(label->Width(), 128 + 8);
    Shoot();
    EXPECT_EQ(ColorAt(0, 0), "FFFFFF");
}

TEST_F(UILabelTest, TypewriterTypesFinishesAndReportsOnce) {
    const auto label = AddLabel("");
    const auto typewriter = label->Object().AddComponent<TypewriterEffect>();
    int ends = 0;
    typewriter->SetCharsPerSecond(10);
    typewriter->FinishedOnce() += Bind(this, [&ends] { ++ends; });
    typewriter->Play("[FF0000]Hello[-] world");
    StepFor(0.55f);
    // At 10 characters a second, 0.55 seconds types 5. The colour tags do not count.
    EXPECT_EQ(label->VisibleCharacters(), 5);
    StepFor(0.6f);
    // The 11 characters need 1.1 seconds and 1.15 have passed.
    EXPECT_FALSE(typewriter->IsActive());

    typewriter->Play("Again");
    typewriter->Finish();
    EXPECT_EQ(label->VisibleCharacters(), UILabel::kAllCharacters);
    // The handler ran when the first text ended and is gone by the second, which Finish ends
    // early.
    EXPECT_EQ(ends, 1);
}

}  // namespace
}  // namespace zqd
