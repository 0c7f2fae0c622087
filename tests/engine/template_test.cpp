/*
 * Builds scene objects from XML templates and checks what their components, names and texts come
 * out as, and which errors faulty templates give. Sheet is the component whose fields the
 * templates fill, and Knob supplies events for its handlers. Tests with inline XML pass it to
 * Build and look at the result through the returned object or `built`. Others write files to a
 * temporary folder and add it as a resource root. Roots, the text hook and loaded templates are
 * shared state, so those tests must undo them before they end, or later tests would meet them.
 */
#include "tests/support/engine/template_test.h"

#include <gmock/gmock.h>

#include "base/guards.h"
#include "base/resources.h"
#include "base/text.h"
#include "engine/scene/describe.h"
#include "engine/templates/expander.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_sprite.h"
#include "engine/toolkit/ui_texture.h"
#include "tests/support/temp_folder.h"

namespace zqd {
namespace {

using testing::HasSubstr;

// Read in two ways below: from an attribute, where `angry` in lower case gives Angry, and from a
// handler's argument, as in `OnMood(Angry)`.
ZQD_ENUM(Mood, uint8_t, Calm, Angry);

// Has one event without arguments and one that carries a float, so the tests can connect handlers
// that fit and handlers that don't. Its own OnClick raises press, and the fault cases expect a
// template that connects press to it to be refused, since raising the event would then call
// itself.
class Knob : public Component {
    ZQD_COMPONENT(Knob, Component);

public:
    // As a button's click does.
    void OnClick() { press(); }

    Event<> press;
    Event<float> turn;
};

ZQD_DESCRIBE(Knob) {
    ZQD_FIELDS(press, turn);
    ZQD_HANDLERS(OnClick);
}

// The handlers append to `heard` with a space after each entry, so one string shows which ran, in
// what order and with which values. OnPick stores the knob instead, which tells whether a copy was
// handed its own knob or that of the original.
class Sheet : public Component {
    ZQD_COMPONENT(Sheet, Component);

public:
    // One entry of m_Pages. A `<Leaf>` element adds an entry, and so does an object bound to
    // `m_Pages.caption`. The caption is required, so an empty `<Leaf/>` fails the build with
    // `m_Pages[0].caption`, while body may stay null.
    struct Leaf {
        ZQD_SCENE_RECORD(Leaf);
        Ref<UILabel> caption;
        Ref<SceneObject> body;
        List<Vector2> points;
    };

    void OnPress() { heard += "press "; }
    void OnMood(Mood value) { heard += EnumName(value) + " "; }
    void OnTurn(float value) { heard += std::to_string(ToInt(value)) + " "; }
    void OnPick(Ref<Knob> knob) { picked = knob; }

    Ref<UILabel> m_Title;
    Ref<SceneObject> m_Extra;
    List<Ref<UIWidget>> m_Stars;
    List<Leaf> m_Pages;
    Mood m_Mood = Mood::Calm;
    Color m_Tint;
    std::string heard;
    Ref<Knob> picked;
};

ZQD_DESCRIBE(Sheet::Leaf) {
    ZQD_FIELDS(caption, points);
    ZQD_OPTIONAL_FIELDS(body);
}

ZQD_DESCRIBE(Sheet) {
    // A reference listed here must be bound or the build fails, which is why nearly every Sheet
    // below comes with a label bound to m_Title. Lists may stay empty and plain values may keep
    // their defaults, as in the many templates that name neither.
    ZQD_FIELDS(m_Title, m_Stars, m_Pages, m_Mood, m_Tint);
    ZQD_OPTIONAL_FIELDS(m_Extra);
    ZQD_HANDLERS(OnPress, OnMood, OnTurn, OnPick);
}

using Templates = TemplateTest;

// Follows the two pages: the Leaf element makes entry 0, and the label bound to `m_Pages.caption`,
// without an index, adds entry 1, whose body the next node then sets through `m_Pages[1]`. The
// points of the attribute come first and the nested `<points>` element adds to them, giving three.
// `$$` stands for one dollar sign. m_Extra names an object declared further down, so names can't
// be resolved until the whole tree is there.
TEST_F(Templates, SetValuesReferencesListsAndRecords) {
    const Ref<Sheet> sheet = Build(R"(
        <Node class="Sheet" m_Mood="angry" m_Tint="#FF0000 0.5" m_Extra="Frame/Late">
          <Leaf caption="m_Title" points="1 2, 3 4"><points value="5 6"/></Leaf>
          <Label bind="m_Title" literal="$$5"/>
          <Texture texture="Images/Background/dusk"/>
          <Widget bind="m_Stars" name="Star$number" repeat="3"/>
          <Node name="Frame" active="false" position="1 2">
            <Label name="Late" bind="m_Pages.caption"/>
            <Node bind="m_Pages[1].body"/>
          </Node>
        </Node>)")
                                 ->GetComponent<Sheet>();

    EXPECT_EQ(sheet->m_Mood, Mood::Angry);
    EXPECT_EQ(sheet->m_Tint, Color(1, 0, 0, 0.5f));
    EXPECT_EQ(sheet->m_Title->Text(), "$5");
    EXPECT_EQ(sheet->m_Extra, built->Find("Frame/Late"));
    EXPECT_EQ(sheet->m_Extra->Parent()->LocalPosition(), Vector3(1, 2, 0));
    // Late is active itself but its parent Frame is not, and references must still reach objects
    // inside an inactive one.
    EXPECT_FALSE(sheet->m_Extra->ActiveInHierarchy());
    EXPECT_TRUE(Named<UITexture>("Texture")->MainTexture());
    EXPECT_EQ(sheet->m_Stars.Count(), 3);
    EXPECT_EQ(sheet->m_Stars[2], Named<UIWidget>("Star3"));
    ASSERT_EQ(sheet->m_Pages.Count(), 2);
    EXPECT_EQ(sheet->m_Pages[0].caption, sheet->m_Title);
    EXPECT_EQ(sheet->m_Pages[0].points, (List<Vector2>{{1, 2}, {3, 4}, {5, 6}}));
    EXPECT_EQ(sheet->m_Pages[1].caption, Named<UILabel>("Late"));
    EXPECT_TRUE(sheet->m_Pages[1].body->IsChildOf(*built));
}

// The knob looks for its handlers on the Sheet around it. OnPick takes a Knob although press
// carries no argument: it receives the knob that raised the event.
TEST_F(Templates, CallHandlersByNameInEachCopy) {
    const Ref<Sheet> first = Build(R"xml(
        <Label class="Sheet" bind="m_Title">
          <Node name="Knob"><Knob press="OnPress, OnMood(Angry), OnPick" turn="OnTurn"/></Node>
        </Label>)xml")
                                 ->GetComponent<Sheet>();
    // Cloning must move both ends of the connection into the copy. If the copied knob still
    // pointed at the first sheet, `first->heard` would fill up and the second would stay empty.
    const Ref<Sheet> second = CloneObjectOf(first);
    const Ref<Knob> knob = second->GetComponentInChildren<Knob>();
    knob->press();
    knob->turn(7);

    EXPECT_EQ(second->heard, "press Angry 7 ");
    EXPECT_EQ(second->picked, knob);
    EXPECT_EQ(first->heard, "");
    // An equal binding built here from the copy and the method is found in the event, so handlers
    // from a template compare like those added in code.
    EXPECT_TRUE(knob->press.Contains(Bind(second, &Sheet::OnPress)));
}

// Copies that are alike are built once and cloned, unless one binds itself to a class around them; then each is built
// on its own, also with copies of another repeated element inside it.
TEST_F(Templates, RepeatAlikeCopiesEachWithItsOwnObjects) {
    // TestCard carries its own Sheet, and everything it binds stays inside it, so its copies can
    // be clones. The widgets bound to m_Stars directly in Row and Pair belong to the outer Sheet,
    // so those rows and pairs have to be built one at a time, with the cards in them still
    // repeated.
    Build(R"(
        <Template>
          <Part name="TestCard">
            <Node class="Sheet" m_Extra="Inner" m_Stars="Inner/Star">
              <Label bind="m_Title" literal="card"/>
              <Node name="Inner"><Widget name="Star"/></Node>
            </Node>
          </Part>
          <Node class="Sheet">
            <Label bind="m_Title" literal="outer"/>
            <Node name="Cards">
              <Node name="Before"/>
              <TestCard repeat="3"/>
              <Node name="Row" repeat="2"><TestCard repeat="2"/></Node>
              <Node name="After"/>
            </Node>
            <Widget bind="m_Stars" repeat="3"/>
            <Node name="Rows">
              <Node name="Row" repeat="3">
                <Widget bind="m_Stars"/>
                <TestCard repeat="2"/>
                <Node name="Pair" repeat="2"><Widget bind="m_Stars"/><TestCard/></Node>
              </Node>
            </Node>
          </Node>
        </Template>)");

    const Ref<SceneObject> cards = built->FindDescendant("Cards");
    List<std::string> order;
    for (const Ref<SceneObject>& child : cards->Children()) order.Add(child->Name());
    // Copies take the place of the repeated element among its siblings, so nothing may slip behind
    // After, whichever way the copies were made.
    EXPECT_EQ(order, (List<std::string>{"Before", "TestCard", "TestCard", "TestCard", "Row", "Row", "After"}));
    List<Ref<Sheet>> sheets = cards->GetComponentsInChildren<Sheet>();
    ASSERT_EQ(sheets.Count(), 7);
    sheets.AddRange(built->FindDescendant("Rows")->GetComponentsInChildren<Sheet>());
    // Cards holds 3 + 2 * 2 = 7 sheets. In Rows each of the three rows has 2 cards of its own and
    // one in each of its 2 pairs, so 3 * (2 + 2) = 12.
    ASSERT_EQ(sheets.Count(), 7 + 12);
    for (const Ref<Sheet>& sheet : sheets) {
        EXPECT_EQ(sheet->m_Title->Text(), "card");
        // These checks tell a proper copy from one whose references still lead into the card it
        // was cloned from: the title, Inner and the star must all lie under the sheet that refers
        // to them.
        EXPECT_TRUE(sheet->m_Title->Object().IsChildOf(sheet->Object()));
        EXPECT_EQ(sheet->m_Extra->Parent(), &sheet->Object());
        ASSERT_EQ(sheet->m_Stars.Count(), 1);
        EXPECT_EQ(sheet->m_Stars[0]->Object().Parent(), sheet->m_Extra);
    }

    const Ref<Sheet> outer = built->GetComponent<Sheet>();
    EXPECT_EQ(outer->m_Title->Text(), "outer");
    // The repeated widget gives 3 stars, and each of the three rows adds one of its own and one
    // for each of its 2 pairs: 3 * (1 + 2) = 9. The loop below then makes sure that no widget was
    // entered twice, which the count alone would not show.
    ASSERT_EQ(outer->m_Stars.Count(), 3 + 9);
    for (int i = 0; i < outer->m_Stars.Count(); ++i) {
        for (int j = i + 1; j < outer->m_Stars.Count(); ++j) EXPECT_NE(outer->m_Stars[i], outer->m_Stars[j]);
    }
    // The label and Cards are children 0 and 1, so the three widgets are 2, 3 and 4, and the list
    // keeps them in that order.
    EXPECT_EQ(outer->m_Stars[2]->Object().SiblingIndex(), 4);
}

// Copies that only their names tell apart are built once and cloned, each with its own name and its own objects.
TEST_F(Templates, RepeatCopiesNamedApartEachWithItsOwnNameAndObjects) {
    // `$number` counts from 1 and `$index` from 0. The count of an inner repeat starts again in
    // each row, so both rows have a Pair1 and a Pair2, and only the path through the row tells
    // them apart.
    Build(R"(
        <Template>
          <Part name="TestCard">
            <Node class="Sheet" m_Extra="Inner">
              <Label bind="m_Title" literal="card"/>
              <Node name="Inner"><Widget name="Star"/></Node>
            </Node>
          </Part>
          <Node>
            <Node name="Before"/>
            <TestCard name="Card$number" repeat="3"/>
            <Node name="Row_${index}" repeat="2"><TestCard name="Pair$number" repeat="2"/></Node>
            <Node name="After"/>
          </Node>
        </Template>)");

    List<std::string> order;
    for (const Ref<SceneObject>& child : built->Children()) order.Add(child->Name());
    EXPECT_EQ(order, (List<std::string>{"Before", "Card1", "Card2", "Card3", "Row_0", "Row_1", "After"}));
    for (const std::string& path :
         {"Card1", "Card2", "Card3", "Row_0/Pair1", "Row_0/Pair2", "Row_1/Pair1", "Row_1/Pair2"}) {
        const Ref<SceneObject> card = built->Find(path);
        ASSERT_TRUE(card) << path;
        const Ref<Sheet> sheet = card->GetComponent<Sheet>();
        EXPECT_EQ(sheet->m_Title->Text(), "card") << path;
        EXPECT_TRUE(sheet->m_Title->Object().IsChildOf(*card)) << path;
        // Inner has the same name in all the cards, so this fails if a renamed clone kept the
        // reference of the card it was made from.
        EXPECT_EQ(sheet->m_Extra->Parent(), card) << path;
    }
}

// A copy named apart can be named by an attribute elsewhere in the file, as any object can.
TEST_F(Templates, ACopyNamedApartIsFoundByItsName) {
    const Ref<Sheet> sheet = Build(R"(
        <Node class="Sheet" m_Extra="Slot2">
          <Label bind="m_Title" literal="slots"/>
          <Node name="Slot$number" repeat="3"><Widget name="Star"/></Node>
        </Node>)")
                                 ->GetComponent<Sheet>();
    ASSERT_TRUE(sheet->m_Extra);
    EXPECT_EQ(sheet->m_Extra, built->Find("Slot2"));
    // The label is child 0, so Slot1 is child 1 and Slot2 is child 2.
    EXPECT_EQ(sheet->m_Extra->SiblingIndex(), 2);
}

// The scopes of the elements in order, with each copy made from its first one as the builder makes it.
void ListScopes(const Element& element, List<int>& scopes) {
    // Adds the element's own scopes before those of its children, so two trees give equal lists
    // only if their scopes agree in the same order.
    scopes.AddRange(element.root_of);
    for (const Element::Attribute& attribute : element.attributes) scopes.Add(attribute.scope);
    const Element* first = nullptr;
    for (const Element& child : element.children) {
        // A child with `copy` 0 is written out in full, and a later copy is worked out from the
        // last such child before it. A copy must therefore follow its first one in the same list
        // of children, or `first` would be null or the wrong element.
        if (child.copy == 0) first = &child;
        ListScopes(child.copy == 0 ? child : ExpandCopy(*first, child), scopes);
    }
}

TEST_F(Templates, AlikeCopiesAreNumberedAsIfEachWereExpanded) {
    // Reading `$index`, copies are expanded one by one.
    const auto scopes = [](std::string_view each) {
        // EACH marks the places where an attribute is put into the repeated elements. With nothing
        // there the copies are alike and stay short; with an attribute that reads the index they
        // are expanded in full. Parts nested in repeats, and single parts before and after them,
        // show whether the numbering goes on correctly past a group of copies.
        const std::string text = Replace(R"(
            <Template>
              <Part name="TestCard"><Node><Node name="Inner"/></Node></Part>
              <Part name="TestPair"><Node name="Pair"><TestCard name="Card" repeat="2" EACH/></Node></Part>
              <Node>
                <TestCard/>
                <Node name="Row" repeat="3" EACH>
                  <TestCard repeat="2" EACH/>
                  <TestPair/>
                  <Node name="Pair" repeat="2" EACH><TestCard/><TestCard/></Node>
                  <TestCard/>
                </Node>
                <TestCard/>
              </Node>
            </Template>)",
                                         "EACH", each);
        const XmlDocument document = XmlDocument::Parse(text);
        List<int> listed;
        ListScopes(ExpandTemplate(document.Root()), listed);
        return listed;
    };
    // The condition comes out as `0x`, `1x` and so on. It has to hold for each copy, since a
    // dropped one would leave its scopes out of the second list.
    EXPECT_EQ(scopes(""), scopes(R"(if="${index}x")"));
}

TEST_F(Templates, FillInStylesPartsAndSlots) {
    // TestDialog declares no parameters, so what its use gives passes on to TestFrame, and what
    // TestFrame doesn't take goes to its root node. The style sets the frame's title to Loud, and
    // the label gets that through `$title`. `test_loud` may be defined twice here because one of
    // the two is only for TestFrame.
    const Ref<Sheet> sheet = Build(R"(
        <Template>
          <Constants test_size="40" test_large="${test_size}0"/>
          <Style name="test_plain" font_size="20" depth="3"/>
          <Style name="test_loud" base="test_plain" font_size="$test_size"/>
          <Style name="test_loud" for="TestFrame" title="Loud"/>
          <Part name="TestFrame" title="" close="true">
            <Node size="$test_large 10">
              <Label name="Inner" bind="m_Title" style="test_loud" literal="$title" depth="4"/>
              <Node name="Close" if="$close"/>
              <Node name="Body"><Slot/></Node>
              <Node name="Footer" if_slot="footer"><Slot name="footer"/></Node>
              <Node name="Side" if_slot="side"><Slot name="side"/></Node>
            </Node>
          </Part>
          <Part name="TestDialog"><TestFrame close="false"/></Part>

          <TestDialog class="Sheet" style="test_loud" height="50" m_Extra="Inner">
            <Node name="Ok" slot="footer"/>
            <Node name="Inner"/>
          </TestDialog>
        </Template>)")
                                 ->GetComponent<Sheet>();

    EXPECT_EQ(sheet->m_Title->Text(), "Loud");
    // The nearer value wins: test_plain says 20, but test_loud, based on it, says `$test_size`,
    // which is 40. In the same way the label's own depth of 4 beats the 3 it would inherit.
    EXPECT_EQ(sheet->m_Title->FontSize(), 40);
    EXPECT_EQ(sheet->m_Title->Depth(), 4);
    // `${test_size}0` puts a 0 after 40, so the part asks for 400 by 10, and the height of 50
    // given at the use replaces the 10.
    EXPECT_EQ(sheet->GetComponent<UIWidget>()->Size(), Vector2(400, 50));
    EXPECT_TRUE(built->Find("Footer/Ok"));
    // Close goes because the dialog passes `close="false"`, and Side because nothing was put in
    // its slot.
    EXPECT_FALSE(built->Find("Close") || built->Find("Side"));
    // Two objects are called Inner: the part's label and the node the caller puts in the slot. The
    // caller's attribute must find the caller's node, not the one inside the part.
    EXPECT_EQ(sheet->m_Extra->Path(), "UI Root/Test/Body/Inner");
}

// A template is found by its file name alone, whatever folder under `templates` it lies in. Its
// root's attributes are parameters with defaults, so `word` is `outer` for the include and
// otherwise the theme's `inner`.
TEST_F(Templates, AreFoundByNameIncludedAndReferredTo) {
    const TempFolder folder;
    WriteFileAtomically(folder / "theme/test.xml", R"(<Theme><Constants test_word="inner"/></Theme>)");
    WriteFileAtomically(folder / "templates/area/TestSheet.xml",
                        R"(<Template word="$test_word"><Label class="Sheet" bind="m_Title" text="$word"/></Template>)");
    Resources::AddRoot(folder.Path());
    Template::ForgetAll();
    // The brackets show that a `text` value went through the hook.
    Template::SetTextHook([](UILabel& label, const std::string& key) { label.SetText("<" + key + ">"); });

    const Ref<Sheet> outer = Build(R"(
        <Node class="Sheet" m_Extra="@TestSheet">
          <Include template="TestSheet" word="outer" bind="m_Title"/>
        </Node>)")
                                 ->GetComponent<Sheet>();
    EXPECT_EQ(outer->m_Title->Text(), "<outer>");
    // The included label is bound twice, to the Sheet it carries itself and to the page's Sheet
    // around the include.
    EXPECT_EQ(outer->m_Title->GetComponent<Sheet>()->m_Title, outer->m_Title);
    // This has to come before the next check, because asking the template for its prototype builds
    // it.
    EXPECT_FALSE(outer->m_Extra->IsBuilt());
    EXPECT_EQ(outer->m_Extra, Template::Get("TestSheet")->Prototype());
    EXPECT_TRUE(outer->m_Extra->IsBuilt());
    EXPECT_EQ(Template::Get("TestSheet")->Instantiate<Sheet>()->m_Title->Text(), "<inner>");
    EXPECT_THROW(Template::Get("TestSheet")->Instantiate<Knob>(), Error);

    Template::SetTextHook(nullptr);
    Resources::RemoveRoot(folder.Path());
    Template::ForgetAll();
}

// A template that is only referred to is built by whatever first copies it or looks into it, once, and is then what
// building it at once would have given.
TEST_F(Templates, ReferredToAreBuiltWhenFirstUsed) {
    const TempFolder folder;
    WriteFileAtomically(folder / "templates/area/TestCard.xml", R"(
        <Node class="Sheet">
          <Label name="Title" bind="m_Title" literal="card"/>
          <Node name="Face"><Sprite name="Star" bind="m_Stars" size="8"/></Node>
        </Node>)");
    WriteFileAtomically(folder / "templates/area/TestBroken.xml", "<Node>\n<Label colour='#FFFFFF'/>\n</Node>");
    Resources::AddRoot(folder.Path());
    // An ASSERT here leaves only this lambda, so a failed card ends its own check while the test
    // goes on to the next use.
    const auto expect_card = [](const SceneObject& card) {
        const Ref<Sheet> sheet = card.GetComponent<Sheet>();
        ASSERT_TRUE(sheet);
        EXPECT_EQ(sheet->m_Title->Text(), "card");
        ASSERT_EQ(sheet->m_Stars.Count(), 1);
        EXPECT_EQ(card.Find("Face/Star"), &sheet->m_Stars.First()->Object());
    };
    // Each entry does one thing to a prototype that isn't built yet, and doing it must be enough
    // to build it. The text names the use in a failure message.
    const std::pair<const char*, std::function<void(SceneObject&)>> uses[] = {
        {"copied", [&](SceneObject& card) { expect_card(*card.Clone(root_)); }},
        {"searched for a component",
         [](SceneObject& card) { EXPECT_TRUE(card.GetComponentInChildren<UILabel>(Inactive::Include)); }},
        {"searched by name", [](SceneObject& card) { EXPECT_TRUE(card.FindDescendant("Star")); }},
        {"counted", [](SceneObject& card) { EXPECT_EQ(card.ChildCount(), 2); }},
        {"given a child",
         [](SceneObject& card) {
             // The template's two children must be in place before the new one is added. Otherwise
             // Added would be child 0 and not child 2.
             SceneObject::Create("Added", &card);
             EXPECT_EQ(card.Child(0).Name(), "Title");
             EXPECT_EQ(card.Child(2).Name(), "Added");
         }},
        {"given a component",
         [](SceneObject& card) {
             const Ref<Knob> knob = card.AddComponent<Knob>();
             EXPECT_EQ(card.GetComponents<Component>().First(), card.GetComponent<Sheet>());
         }},
        {"asked for", [](SceneObject& card) { EXPECT_EQ(Template::Get("TestCard")->Prototype(), &card); }},
    };
    for (const auto& [use, act] : uses) {
        SCOPED_TRACE(use);
        // Without this the card built for the previous use would be found again, and the check
        // that it is not yet built would fail.
        Template::ForgetAll();
        const Ref<Sheet> page =
            Build(R"(<Node class="Sheet" m_Extra="@TestCard"><Label bind="m_Title"/></Node>)")->GetComponent<Sheet>();
        const Ref<SceneObject> card = page->m_Extra;
        EXPECT_FALSE(card->IsBuilt());
        act(*card);
        EXPECT_TRUE(card->IsBuilt());
        expect_card(*card);
        // A copy of the page refers to the same card, built once.
        EXPECT_EQ(page->Object().Clone(root_)->GetComponent<Sheet>()->m_Extra, card);
        EXPECT_EQ(Template::Get("TestCard")->Prototype(), card);
    }

    // A fault of the template comes with its file and line at its first use, and the next use tries again.
    const Ref<SceneObject> broken = Build(R"(<Node class="Sheet" m_Extra="@TestBroken"><Label bind="m_Title"/></Node>)")
                                        ->GetComponent<Sheet>()
                                        ->m_Extra;
    // Both attempts must give the same message, so a failed build may not leave behind something
    // that the second one takes for a finished prototype.
    for (int attempt = 0; attempt < 2; ++attempt) {
        EXPECT_THAT([&] { Template::Get("TestBroken")->Instantiate(root_); },
                    testing::ThrowsMessage<Error>(testing::AllOf(HasSubstr("TestBroken.xml:2:"), HasSubstr("colour"))));
    }
    EXPECT_TRUE(broken->IsDestroying());
    Resources::RemoveRoot(folder.Path());
    Template::ForgetAll();
}

// An object whose content is a template takes it when asked or when something looks for an object in it by name; until
// then walks pass it by, and every copy of it waits for a build of its own.
TEST_F(Templates, TakeTheirContentWhenAsked) {
    const TempFolder folder;
    WriteFileAtomically(folder / "templates/area/TestCard.xml", R"(
        <Node name="Card" class="Sheet" m_Extra=".">
          <Label name="Title" bind="m_Title" literal="card"/>
          <Node name="Face"><Sprite name="Star" bind="m_Stars" size="8" anchor="Center"/></Node>
        </Node>)");
    Resources::AddRoot(folder.Path());
    Template::ForgetAll();
    Build(R"(
        <Node class="Sheet" m_Extra="Body">
          <Label bind="m_Title"/>
          <Node name="Body" class="Sheet" content="@TestCard"/>
        </Node>)");
    // Goes through the page's own Sheet, so for a clone it gives the body inside that clone and
    // not the one in the original.
    const auto body_of = [](const SceneObject& page) { return page.GetComponent<Sheet>()->m_Extra; };
    const auto expect_card = [](SceneObject& body, const Ref<Sheet>& sheet) {
        EXPECT_TRUE(body.IsBuilt());
        EXPECT_EQ(body.GetComponent<Sheet>(), sheet);
        EXPECT_EQ(sheet->m_Title->Text(), "card");
        EXPECT_EQ(sheet->m_Extra, &body);
        ASSERT_EQ(sheet->m_Stars.Count(), 1);
        EXPECT_EQ(body.Find("Face/Star"), &sheet->m_Stars.First()->Object());
    };

    const Ref<SceneObject> body = body_of(*built);
    const Ref<Sheet> sheet = body->GetComponent<Sheet>();
    // A mark that no template sets. Finding it again after the build shows that the Sheet on the
    // holder was filled in and not replaced by a new one.
    sheet->heard = "kept ";
    EXPECT_FALSE(body->IsBuilt());
    EXPECT_FALSE(built->GetComponentInChildren<UISprite>(Inactive::Include));
    // Counting children doesn't build a holder, unlike a prototype, for which the test before this
    // one expects a count to do so.
    EXPECT_EQ(body->ChildCount(), 0);
    const Ref<SceneObject> copy = built->Clone(root_);
    EXPECT_FALSE(body_of(*copy)->IsBuilt());

    // Looked for by name from the page, it is built where it is; its component stays the same, with what it held.
    EXPECT_EQ(built->FindDescendant("Star")->Name(), "Star");
    expect_card(*body, sheet);
    EXPECT_EQ(sheet->heard, "kept ");
    // The copy waits still, and is built when asked, apart.
    EXPECT_FALSE(body_of(*copy)->IsBuilt());
    body_of(*copy)->EnsureBuilt();
    expect_card(*body_of(*copy), body_of(*copy)->GetComponent<Sheet>());
    EXPECT_NE(body_of(*copy)->Find("Face/Star"), body->Find("Face/Star"));

    // The name needs its `@`, and below, an element with `content` may not have children of its
    // own as well.
    EXPECT_THAT([&] { Build(R"(<Label class="Sheet" bind="m_Title"><Node content="TestCard"/></Label>)"); },
                testing::ThrowsMessage<Error>(HasSubstr("@Name")));
    EXPECT_THAT(
        [&] { Build(R"(<Label class="Sheet" bind="m_Title"><Node content="@TestCard"><Node/></Node></Label>)"); },
        testing::ThrowsMessage<Error>(HasSubstr("content is the template's")));
    Resources::RemoveRoot(folder.Path());
    Template::ForgetAll();
}

// A holder's template is read when the holder is first asked for, not when the page is built, so that one never shown
// costs no reading; a name that no template has still fails the page's build.
TEST_F(Templates, ReadTheirContentsTemplateWhenFirstAsked) {
    const TempFolder folder;
    const std::string card_file = folder / "templates/area/TestCard.xml";
    WriteFileAtomically(card_file, R"(<Node class="Sheet"><Label bind="m_Title" literal="before"/></Node>)");
    Resources::AddRoot(folder.Path());
    Template::ForgetAll();
    Build(R"(<Node class="Sheet" m_Extra="Body">
                 <Label bind="m_Title"/><Node name="Body" class="Sheet" content="@TestCard"/></Node>)");
    // Written between the page's build and the first use of its body, so the title tells when the
    // file was read: `before` would mean that the page had read it already.
    WriteFileAtomically(card_file, R"(<Node class="Sheet"><Label bind="m_Title" literal="after"/></Node>)");
    const Ref<SceneObject> body = built->GetComponent<Sheet>()->m_Extra;
    body->EnsureBuilt();
    EXPECT_EQ(body->GetComponent<Sheet>()->m_Title->Text(), "after");

    EXPECT_THAT([&] { Build(R"(<Label class="Sheet" bind="m_Title"><Node content="@NoSuchCard"/></Label>)"); },
                testing::ThrowsMessage<Error>(HasSubstr("Unknown template \"NoSuchCard\"")));
    Resources::RemoveRoot(folder.Path());
    Template::ForgetAll();
}

TEST_F(Templates, KeepTheirTextOnceBuiltAndReadItAgainWhenAsked) {
    const TempFolder folder;
    const std::string row_file = folder / "templates/area/TestRow.xml";
    // The label stands on the second line of the file, which the message about the bad tint has to
    // name further down.
    WriteFileAtomically(row_file,
                        "<Template word='row' tint='FFFFFF'>\n"
                        "<Label class='Sheet' bind='m_Title' text='$word' color='#${tint}'/></Template>");
    WriteFileAtomically(folder / "templates/area/TestPage.xml", R"(
        <Node class="Sheet" m_Extra="@TestRow"><Include template="TestRow" word="page" bind="m_Title"/></Node>)");
    Resources::AddRoot(folder.Path());
    Template::ForgetAll();
    Template::SetTextHook([](UILabel& label, const std::string& key) { label.SetText("<" + key + ">"); });
    const auto title = [&](Template& made) { return made.Instantiate<Sheet>(root_)->m_Title->Text(); };

    // The page's build reads the row's tree for its include and refers to the row's prototype, which waits for its
    // first use; both trees go when it ends.
    const Shared<Template> page = Template::Get("TestPage");
    const Shared<Template> row = Template::Get("TestRow");
    // Getting a template reads its tree, and building the page lets go of both trees. The second
    // title then comes from the page's prototype, with no tree at hand.
    EXPECT_TRUE(page->HoldsTree() && row->HoldsTree());
    EXPECT_EQ(title(*page), "<page>");
    EXPECT_FALSE(page->HoldsTree() || row->HoldsTree());
    EXPECT_EQ(title(*page), "<page>");
    // The row's own default must show here: the `page` that the include passed as `word` may not
    // stay behind in the template.
    EXPECT_EQ(title(*row), "<row>");
    EXPECT_EQ(page->RootName(), "Node");

    // Included again, and built again once its prototype has gone, a template reads its text again.
    const Ref<Sheet> again =
        Build(R"(<Node class="Sheet"><Include template="TestRow" word="again" bind="m_Title"/></Node>)")
            ->GetComponent<Sheet>();
    EXPECT_EQ(again->m_Title->Text(), "<again>");
    // With the prototype gone there is nothing left to clone, so the next title needs a full build
    // from the text the template kept.
    page->Prototype()->Destroy();
    EXPECT_EQ(title(*page), "<page>");
    EXPECT_FALSE(page->HoldsTree() || row->HoldsTree());
    EXPECT_THAT([&] { Build(R"(<Include template="TestRow" tint="pink"/>)"); },
                testing::ThrowsMessage<Error>(testing::AllOf(HasSubstr("TestRow.xml:2:"), HasSubstr("colour"))));

    // A template that is held builds what it was read from; the file written over is read when the templates are.
    WriteFileAtomically(row_file, "<Template><Label class='Sheet' bind='m_Title' text='fresh'/></Template>");
    row->Prototype()->Destroy();
    // The file already says `fresh`, yet the template held in `row` still builds its old text.
    // After ForgetAll, Get gives a new one that reads the file.
    EXPECT_EQ(title(*row), "<row>");
    Template::ForgetAll();
    EXPECT_EQ(title(*Template::Get("TestRow")), "<fresh>");

    Template::SetTextHook(nullptr);
    Resources::RemoveRoot(folder.Path());
    Template::ForgetAll();
}

TEST_F(Templates, NameTheFileAndLineOfAFault) {
    // Each case pairs one faulty line with a piece of the message it must give.
    const std::pair<const char*, const char*> cases[] = {
        {R"(<Node class="Nothing"/>)", "Unknown class Nothing"},
        {R"(<Nothing/>)", "no part, class or field"},
        {R"(<Label colour="#FFFFFF"/>)", "colour"},
        {R"(<Label color="pink"/>)", "not a colour"},
        {R"(<Label pivot="Middle"/>)", "one of TopLeft"},
        {R"(<Label style="nothing"/>)", "Unknown style"},
        {R"(<Label color="$nothing"/>)", "$nothing"},
        {R"(<Sprite sprite="nothing"/>)", "no sprite"},
        {R"(<Texture texture="nothing"/>)", "no Texture"},
        {R"(<Label bind="m_Nothing"/>)", "m_Nothing"},
        {R"(<Label bind="m_Title"/>)", "bound already"},
        {R"(<Node bind="m_Stars"/>)", "has no UIWidget"},
        {R"(<Node class="Sheet"/>)", "Nothing is bound to Sheet.m_Title"},
        {R"(<Label class="Sheet" m_Title="."><Leaf/></Label>)", "m_Pages[0].caption"},
        {R"(<Leaf caption="Nobody"/>)", "No object is named"},
        {R"(<Knob press="OnNothing"/>)", "OnNothing"},
        {R"(<Knob press="OnTurn"/>)", "needs a float"},
        {R"(<Knob press="OnClick"/>)", "Knob's own handler"},
        {R"(<Knob press="Knob.OnClick"/>)", "Knob's own handler"},
        {R"(<Node slot="nothing"/>)", "Unknown slot"},
        {R"(<Include template="Nothing"/>)", "Unknown template"},
    };
    // Counted before the failing builds and compared after them, since a build that throws halfway
    // must take down the objects it had made.
    const int objects = Scene::ObjectCount();
    for (const auto& [line, fault] : cases) {
        // The faulty line is always the second, inside a label whose Sheet has its title bound.
        // The wrapper is sound by itself, so the error must come from the case, and the Sheet
        // offers fields and handlers to it.
        const std::string xml = std::string("<Label class='Sheet' bind='m_Title'>\n") + line + "\n</Label>";
        EXPECT_THAT([&] { Build(xml); },
                    testing::ThrowsMessage<Error>(testing::AllOf(HasSubstr("test.xml:2:"), HasSubstr(fault))));
    }
    // Expanding this part would never end, so it has to be stopped with an error.
    EXPECT_THAT([&] { Build("<Template><Part name='Loop'><Loop/></Part><Loop/></Template>"); },
                testing::ThrowsMessage<Error>(HasSubstr("contains itself")));
    // A style is known by its `for` and its name together, so the message puts both around a dot,
    // and one without `for` is shown as `.test_s`.
    const std::pair<const char*, const char*> twice[] = {
        {"<Constants test_a='1'/><Constants test_a='2'/>", "$test_a is already defined"},
        {"<Style name='test_s' for='Label'/><Style name='test_s' for='Label'/>", "Label.test_s is already defined"},
        {"<Style name='test_s'/><Style name='test_s'/>", ".test_s is already defined"},
        {"<Part name='test_p'><Node/></Part><Part name='test_p'><Label/></Part>", "<test_p> is already defined"},
    };
    for (const auto& [definitions, fault] : twice) {
        EXPECT_THAT([&] { Build(std::string("<Template>") + definitions + "<Node/></Template>"); },
                    testing::ThrowsMessage<Error>(HasSubstr(fault)));
    }
    // Gives the objects of the failed builds a step to go before they are counted.
    Step();
    EXPECT_EQ(Scene::ObjectCount(), objects);
}

}  // namespace
}  // namespace zqd
