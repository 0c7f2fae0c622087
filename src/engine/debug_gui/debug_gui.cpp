/*
 * Turns a sequence of calls into toolkit widgets that outlive the pass. BeginPass opens a group
 * for the whole screen and rewinds the layers; after that a control typically asks Place for a
 * rectangle at the pen of the innermost group, Take for the next kept widget of that group's
 * layer, and Arrange to move the widget there. Labels and text areas take their widget first, as
 * their height is known only once the text is set. Begin and end calls must pair up within a pass,
 * because they push and pop the shared group stack. EndPass switches off the widgets that were not
 * taken.
 */
#include "engine/debug_gui/debug_gui.h"

#include <algorithm>
#include <map>
#include <memory>

#include "base/error.h"
#include "engine/templates/template.h"
#include "engine/toolkit/controls/ui_button.h"
#include "engine/toolkit/controls/ui_input.h"
#include "engine/toolkit/controls/ui_progress_bar.h"
#include "engine/toolkit/controls/ui_scroll_view.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_panel.h"
#include "engine/toolkit/ui_root.h"
#include "engine/toolkit/ui_sprite.h"

namespace zqd {

namespace {

constexpr int kPanelDepth = 5000;
constexpr float kTextMargin = 6;

// The widgets behind each kind of control. Labels inside are found by their names.
const char* XmlOf(int kind) {
    // The numbers are the values of DebugGui::Kind in order, cast to int by Take, so the two must
    // change together; the scroll view, 7, is the default case. Each root has its pivot at the top
    // left because Arrange positions that corner.
    switch (kind) {
        case 0: return R"(<Sprite sprite="panel" pivot="TopLeft" size="100 100"/>)";
        case 1: return R"(<Label pivot="TopLeft" font_size="20" overflow="ResizeFreely" literal=" "/>)";
        case 2:
            return R"(<Sprite class="UIButton" sprite="round" color="#33406E" pivot="TopLeft" size="100 30" pressed_scale="1">
                        <Label name="Text" font_size="20" overflow="ShrinkContent" anchor="Fill" margin="6 2" literal=" "/>
                      </Sprite>)";
        case 3:
            return R"(<Widget class="UIButton" pivot="TopLeft" size="100 30" pressed_scale="1">
                        <Sprite name="Box" sprite="check_box" size="24" anchor="Left"/>
                        <Sprite name="Mark" sprite="check" color="#E2B960" size="18" anchor="Left" margin="3 0 0 0"/>
                        <Label name="Text" font_size="20" overflow="ShrinkContent" anchor="Fill" margin="30 2 0 2"
                               text_align="Left" literal=" "/>
                      </Widget>)";
        case 4:
            return R"(<Widget class="UISlider" foreground="Fill" thumb="Knob" pivot="TopLeft" size="300 30">
                        <Sprite name="Track" sprite="bar_track" height="12" anchor="FillWidth" margin="12 0"/>
                        <Sprite name="Fill" sprite="bar_fill" color="#E2B960" height="12" anchor="FillWidth" margin="12 0">
                          <Sprite name="Knob" sprite="knob" size="28"/>
                        </Sprite>
                      </Widget>)";
        case 5:
            return R"(<Sprite class="UIInput" sprite="field" label="Text" pivot="TopLeft" size="100 30">
                        <Label name="Text" font_size="20" overflow="ClampContent" ellipsis="false" anchor="Fill"
                               margin="6 2" text_align="Left"/>
                      </Sprite>)";
        case 6:
            return R"(<Sprite sprite="field" pivot="TopLeft" size="100 30">
                        <Label name="Text" pivot="TopLeft" font_size="20" overflow="ResizeHeight" width="88"
                               text_align="Left" literal=" "/>
                      </Sprite>)";
        default:
            return R"(<Widget pivot="TopLeft" size="400 300">
                        <Sprite name="Back" sprite="inset" anchor="Fill"/>
                        <Panel name="View" class="UIScrollView" movement="Vertical" clipping="SoftClip" softness="0 4"
                               anchor="Fill" margin="2"/>
                      </Widget>)";
    }
}

// A template is made on the first use of its kind and then kept, shared by every DebugGui.
Template& TemplateOf(int kind) {
    static std::map<int, Shared<Template>> made;
    Shared<Template>& one = made[kind];
    if (!one) one = MakeShared<Template>("DebugGui" + std::to_string(kind), XmlOf(kind), "debug interface");
    return *one;
}

}  // namespace

// One begin call that is still open. x and y are the pen in the units of the layer: a row moves x,
// a column moves y. The extent is a coordinate like them and not a size, so PopGroup subtracts the
// corner of the area from it.
struct DebugGui::Group {
    Rect area;
    bool horizontal = false;
    int layer = 0;
    float x = 0;
    float y = 0;
    // The far edge reached across the line: the height of a row, the width of a column.
    float extent = 0;
    float indent = 0;
};

// One kept widget, known by nothing but its position in the layer and its kind. Besides the
// components it remembers what was last shown, so that an unchanged control costs few calls into
// the toolkit.
struct DebugGui::Control {
    Kind kind;
    Ref<SceneObject> object;
    Ref<UIWidget> widget;
    Ref<UILabel> label;
    Ref<UIButton> button;
    Ref<UIInput> input;
    Ref<UISlider> slider;
    Ref<UIScrollView> scroll;
    // Shared with the click handler, which holds its own pointer: the Control itself moves in
    // memory when the vector of its layer grows.
    std::shared_ptr<bool> clicked = std::make_shared<bool>(false);
    // Differs from a real rectangle, so the first Arrange sets the position.
    Rect area{-1, -1, -1, -1};
    std::string text;
    // What a slider answered last, as `text` is what a field answered last.
    float value = -1;
    // A scroll view's content.
    int layer = -1;
};

// A surface that controls are placed on: the screen, or the content of a scroll view.
struct DebugGui::Layer {
    Ref<SceneObject> holder;
    std::vector<Control> controls;
    int next = 0;
    // The screen counts from its top left corner; the content of a scroll view from its own.
    bool screen = false;
};

DebugGui::DebugGui(Ref<SceneObject> parent) {
    root_ = SceneObject::Create("DebugGui", parent);
    root_->SetLayer(parent ? parent->Layer() : 0);
    root_->AddComponent<UIPanel>()->SetDepth(kPanelDepth);
    // The screen is layer 0, which PushGroup relies on for the first group of a pass. Layers are
    // held by pointer so that references to one, and to its controls, survive the adding of
    // another.
    layers_.push_back(std::make_unique<Layer>(Layer{root_, {}, 0, true}));
}

DebugGui::~DebugGui() {
    if (root_) root_->Destroy();
}

void DebugGui::BeginPass() {
    groups_.clear();
    for (const std::unique_ptr<Layer>& layer : layers_) layer->next = 0;
    root_->SetActive(true);
    const Vector2 screen = UIRoot::ViewSize();
    PushGroup({0, 0, screen.x, screen.y}, false);
}

void DebugGui::EndPass() {
    for (const std::unique_ptr<Layer>& each : layers_) {
        Layer& layer = *each;
        for (int index = layer.next; index < static_cast<int>(layer.controls.size()); ++index) {
            Control& control = layer.controls[index];
            // Switched off rather than destroyed, so that Take can bring the widget back in a
            // later pass. Its click flag is cleared below, or a tap from before would be answered
            // when the control returns.
            if (control.object) control.object->SetActive(false);
            *control.clicked = false;
        }
    }
    groups_.clear();
}

void DebugGui::Hide() {
    if (root_) root_->SetActive(false);
}

void DebugGui::PushGroup(Rect area, bool horizontal) {
    Group group;
    group.area = area;
    group.horizontal = horizontal;
    // A group draws on the surface of the one around it; BeginScrollView then points its group at
    // the content instead.
    group.layer = groups_.empty() ? 0 : groups_.back().layer;
    group.x = area.x;
    group.y = area.y;
    groups_.push_back(group);
}

void DebugGui::PopGroup() {
    // The first group belongs to the pass itself and is never popped by an end call.
    if (groups_.size() <= 1) throw Error("an end without its begin in the debug interface");
    const Group done = groups_.back();
    groups_.pop_back();
    Group& outer = groups_.back();
    // The pen stands one spacing beyond the last control, so that spacing is taken off along the
    // line. Two buttons of 160 in a row from x = 0 leave the pen at 328 and give a width of 324.
    // An empty group comes out negative here, hence the max with 0 below.
    const float width = done.horizontal ? done.x - done.area.x - kSpacing : done.extent - done.area.x;
    const float height = done.horizontal ? done.extent - done.area.y : done.y - done.area.y - kSpacing;
    if (outer.horizontal) {
        outer.x += std::max(width, 0.0f) + kSpacing;
        outer.extent = std::max(outer.extent, outer.y + height);
    } else {
        outer.y += std::max(height, 0.0f) + kSpacing;
        outer.extent = std::max(outer.extent, outer.x + width);
    }
}

// Reserves a rectangle at the pen and moves the pen past it. A width below 0 becomes what is left
// up to the right edge, and 0 when the pen is already beyond it. The height must be given. The
// indent counts only in a column.
Rect DebugGui::Place(float width, float height) {
    Group& group = groups_.back();
    if (group.horizontal) {
        if (width < 0) width = std::max(group.area.XMax() - group.x, 0.0f);
        const Rect area{group.x, group.y, width, height};
        group.x += width + kSpacing;
        group.extent = std::max(group.extent, group.y + height);
        return area;
    }
    const float x = group.x + group.indent;
    if (width < 0) width = std::max(group.area.XMax() - x, 0.0f);
    const Rect area{x, group.y, width, height};
    group.y += height + kSpacing;
    group.extent = std::max(group.extent, x + width);
    return area;
}

// The area is given in the coordinates of the layer, not relative to the pen, and EndArea pops it
// without PopGroup, so the group around goes on as if nothing had been drawn.
void DebugGui::BeginArea(Rect area) {
    const int layer = groups_.back().layer;
    PushGroup(area, false);
    groups_.back().layer = layer;
}

void DebugGui::EndArea() {
    if (groups_.size() <= 1) throw Error("an end without its begin in the debug interface");
    groups_.pop_back();
}

void DebugGui::BeginHorizontal() {
    const Group& outer = groups_.back();
    // The row starts where the next control would. The pen of the outer group stays put until
    // PopGroup moves it by the size that was really used.
    const float x = outer.horizontal ? outer.x : outer.x + outer.indent;
    PushGroup({x, outer.y, outer.area.XMax() - x, outer.area.YMax() - outer.y}, true);
}

void DebugGui::EndHorizontal() {
    PopGroup();
}

void DebugGui::BeginVertical(float width) {
    const Group& outer = groups_.back();
    const float x = outer.horizontal ? outer.x : outer.x + outer.indent;
    if (width < 0) width = outer.area.XMax() - x;
    PushGroup({x, outer.y, width, outer.area.YMax() - outer.y}, false);
}

void DebugGui::EndVertical() {
    Group& done = groups_.back();
    // A column is as wide as it was asked to be.
    done.extent = std::max(done.extent, done.area.XMax());
    PopGroup();
}

void DebugGui::Indent(float units) {
    // Adds up, so a negative amount takes an indent back. It ends with its group; a group opened
    // inside starts at the indented place with an indent of 0.
    groups_.back().indent += units;
}

void DebugGui::Space(float units) {
    Group& group = groups_.back();
    (group.horizontal ? group.x : group.y) += units;
}

DebugGui::Control& DebugGui::Take(Kind kind, Rect area) {
    return Arrange(Take(kind), area);
}

// Hands out the next slot of the current layer. The reference holds only until the next Take on
// that layer, which may grow the vector. If a pass leaves out a label before two buttons, the
// first button finds a label in its slot and is built anew, while a button meeting a button keeps
// the widget and changes its text.
DebugGui::Control& DebugGui::Take(Kind kind) {
    Layer& layer = (*layers_[groups_.back().layer]);
    // A new slot has no object yet, so the branch below fills it in the same way as one whose kind
    // has changed.
    if (layer.next == static_cast<int>(layer.controls.size())) layer.controls.push_back({kind});
    Control& control = layer.controls[layer.next++];
    if (control.kind != kind || !control.object) {
        if (control.object) control.object->Destroy();
        // A scroll view's content went with it: one made here later needs a surface of its own again.
        const int content = control.layer;
        // The layer is emptied but keeps its index, which the new control inherits.
        // BeginScrollView sees the missing holder and makes new content there, so other indices
        // into layers_ stay valid.
        if (content >= 0) *layers_[content] = Layer{};
        control = Control{kind};
        control.layer = content;
        control.object = TemplateOf(static_cast<int>(kind)).Instantiate(layer.holder);
        control.widget = control.object->GetComponent<UIWidget>();
        // A label is the root widget itself; the other kinds with a text carry it in a child.
        control.label = kind == Kind::Label ? control.object->GetComponent<UILabel>()
                                            : control.object->GetComponentInChildren<UILabel>();
        control.button = control.object->GetComponent<UIButton>();
        control.input = control.object->GetComponent<UIInput>();
        control.slider = control.object->GetComponent<UISlider>();
        control.scroll = control.object->GetComponentInChildren<UIScrollView>();
        if (control.button) {
            // The click comes between passes, so it is only noted here, and the control answers it
            // when it is next drawn.
            control.button->click += Bind(control.button.Get(), [flag = control.clicked] { *flag = true; });
        }
    }
    control.object->SetActive(true);
    return control;
}

DebugGui::Control& DebugGui::Arrange(Control& control, Rect area) {
    const Layer& layer = (*layers_[groups_.back().layer]);
    const Kind kind = control.kind;
    if (control.area != area) {
        control.area = area;
        const Vector2 screen = UIRoot::ViewSize();
        // The interface counts from the centre of the screen with y up. On a view of 1280 by 720,
        // the place (24, 24) becomes (-616, 336). Scroll content has its origin at its own top
        // left corner, so there only y changes sign.
        const Vector2 place =
            layer.screen ? Vector2{area.x - screen.x / 2, screen.y / 2 - area.y} : Vector2{area.x, -area.y};
        control.object->SetLocalPosition({place.x, place.y, 0});
        // A label gets its size from its text and overflow mode in ShowLabel, so it is not resized
        // here.
        if (control.widget && kind != Kind::Label) {
            control.widget->SetDimensions(std::max(1, static_cast<int>(area.width)),
                                          std::max(1, static_cast<int>(area.height)));
        }
    }
    return control;
}

// Takes its rectangle as given and does not call Place, so what follows is laid out as if the box
// were not there. Draw it before the controls that stand on it.
void DebugGui::Box(Rect area) {
    const int layer = groups_.back().layer;
    PushGroup(area, false);
    groups_.back().layer = layer;
    Take(Kind::Box, area);
    groups_.pop_back();
}

void DebugGui::Label(std::string_view text, float width, Color color) {
    ShowLabel(text, width, color, false);
}

void DebugGui::FittedLabel(std::string_view text, float width, Color color) {
    const Group& group = groups_.back();
    if (width < 0) width = std::max(group.area.XMax() - group.x - group.indent, 1.0f);
    ShowLabel(text, width, color, true);
}

void DebugGui::ShowLabel(std::string_view text, float width, Color color, bool fitted) {
    const bool screen_layer = (*layers_[groups_.back().layer]).screen;
    // Measured before it is placed: a label is as wide and as high as its text, or a fitted one its line.
    Control& control = Take(Kind::Label);
    const std::string shown(text.empty() ? " " : text);
    if (control.text != shown) {
        control.label->SetText(shown);
        control.text = shown;
        // Forgetting the area makes Arrange set the position again for the new text.
        control.area = {-1, -1, -1, -1};
    }
    control.label->SetMaxLineCount(fitted ? 1 : 0);
    if (fitted) {
        control.label->SetOverflow(UILabel::Overflow::ShrinkContent);
        control.label->SetDimensions(static_cast<int>(width), static_cast<int>(kLineHeight));
    } else {
        control.label->SetOverflow(width < 0 ? UILabel::Overflow::ResizeFreely : UILabel::Overflow::ResizeHeight);
        if (width >= 0) control.label->SetWidth(static_cast<int>(width));
    }
    control.label->SetColor(color);
    const float own_width = width < 0 ? static_cast<float>(control.label->Width()) : width;
    const float height = std::max(kLineHeight, static_cast<float>(control.label->Height()));
    Arrange(control, Place(own_width, height));
    // Centred on its line.
    const float offset = std::max(0.0f, (kLineHeight - static_cast<float>(control.label->Height())) / 2);
    const Vector3 place = control.object->LocalPosition();
    const float top = screen_layer ? UIRoot::ViewSize().y / 2 - control.area.y : -control.area.y;
    // Arrange puts the label at the top of its line, and this lowers it to the middle: a text 22
    // high moves down by 4. When the area has not changed, Arrange leaves the centred position
    // alone and nothing is set. Texts higher than a line have an offset of 0.
    if (place.y != top - offset) control.object->SetLocalPosition({place.x, top - offset, 0});
}

bool DebugGui::Button(std::string_view text, float width, float height, Color tint) {
    const std::string shown(text.empty() ? " " : text);
    if (width < 0 && !groups_.back().horizontal) width = -1;
    // An estimate of 12 units for each byte plus 16, at least 64: "Log" would give 52 and gets 64,
    // "Options" gets 100. In a column the width stays below 0 and Place fills the line.
    if (width < 0 && groups_.back().horizontal) width = std::max(64.0f, 12.0f * static_cast<float>(shown.size()) + 16);
    Control& control = Take(Kind::Button, Place(width, height));
    if (control.text != shown) {
        control.label->SetText(shown);
        control.text = shown;
    }
    // kPlain is a marker and not a tint: white selects the button's own colour, and other tints
    // are darkened to 0.8.
    control.widget->SetColor(tint == kPlain ? kButton : (tint * 0.8f).WithAlpha(1));
    // Reading the flag also clears it, so one tap is answered in one pass.
    return std::exchange(*control.clicked, false);
}

bool DebugGui::Toggle(bool on, std::string_view text, float width) {
    const std::string shown(text.empty() ? " " : text);
    if (width < 0 && groups_.back().horizontal) width = 40 + 12.0f * static_cast<float>(shown.size());
    Control& control = Take(Kind::Toggle, Place(width, kLineHeight));
    if (control.text != shown) {
        control.label->SetText(shown);
        control.text = shown;
    }
    // The state belongs to the caller, who has to pass the answer back in the next pass; the
    // control keeps just the tap.
    if (std::exchange(*control.clicked, false)) on = !on;
    for (const Ref<UISprite>& sprite : control.object->GetComponentsInChildren<UISprite>(Inactive::Include)) {
        if (sprite->Object().Name() == "Mark") sprite->SetAlpha(on ? 1 : 0);
    }
    return on;
}

float DebugGui::Slider(float value, float from, float to, float width) {
    Control& control = Take(Kind::Slider, Place(width, kLineHeight));
    const float span = to - from;
    // A value outside the range sits at the nearer end, and an empty range gives 0 instead of a
    // division by zero.
    const float share = span == 0 ? 0 : std::clamp((value - from) / span, 0.0f, 1.0f);
    // The widget is set only when the caller passes something other than the last answer;
    // otherwise a drag would be overwritten. With a range of 0 to 10 and 4 answered last, a drag
    // to 0.6 is read as 6 when the caller passes 4 again, whereas passing 8 moves the knob to 0.8.
    if (value != control.value) control.slider->SetValue(share, false);
    control.value = from + control.slider->GetValue() * span;
    return control.value;
}

std::string DebugGui::TextField(const std::string& text, float width, std::string_view name) {
    Control& control = Take(Kind::Field, Place(width, kLineHeight));
    if (!name.empty() && control.object->Name() != name) control.object->SetName(std::string(name));
    // As with the slider, a text equal to the last answer leaves the input alone, so what the user
    // has typed since is read and not replaced.
    if (text != control.text) control.input->SetText(text);
    control.text = control.input->Text();
    return control.text;
}

void DebugGui::TextArea(std::string_view text, float width) {
    const Group& group = groups_.back();
    // At least 13, which leaves the label one unit between its two margins.
    if (width < 0) width = std::max(group.area.XMax() - group.x - group.indent, 2 * kTextMargin + 1);
    const std::string shown(text.empty() ? " " : text);
    // Measured first, as a label is.
    Control& control = Take(Kind::TextArea);
    // The width goes in before the height is read, as the wrapping decides the height. At 400 wide
    // the label wraps at 388, and if it is then 44 high the field becomes 56.
    control.label->SetWidth(static_cast<int>(width - 2 * kTextMargin));
    if (control.text != shown) control.label->SetText(shown);
    control.text = shown;
    const float height = std::max(kLineHeight, static_cast<float>(control.label->Height()) + 2 * kTextMargin);
    Arrange(control, Place(width, height));
    control.label->Object().SetLocalPosition({kTextMargin, -kTextMargin, 0});
}

Vector2 DebugGui::BeginScrollView(Vector2 scrolled, float height) {
    const Group& outer = groups_.back();
    if (height < 0) height = std::max(outer.area.YMax() - outer.y, kLineHeight);
    Control& control = Take(Kind::ScrollView, Place(-1, height));
    const Rect area = control.area;
    const Ref<UIPanel> panel = control.scroll->Panel();
    // Content is made the first time and again after Take has emptied the layer. A new layer goes
    // to the end of layers_; an emptied one is filled in place.
    if (control.layer < 0 || !(*layers_[control.layer]).holder) {
        const Ref<SceneObject> content = SceneObject::Create("Content", &panel->Object());
        content->SetLayer(panel->Object().Layer());
        if (control.layer < 0) {
            control.layer = static_cast<int>(layers_.size());
            layers_.push_back(std::make_unique<Layer>());
        }
        *layers_[control.layer] = Layer{content, {}, 0, false};
    }
    // Each scroll view lies above the surface that holds it.
    const UIPanel* holder = UIPanel::Find((*layers_[outer.layer]).holder.Get());
    // One above the panel that holds it, so nested scroll views stack in order.
    panel->SetDepth((holder ? holder->Depth() : kPanelDepth) + 1);
    // The region is a centre and a size, so this is its top left corner, where the content's (0,
    // 0) must lie.
    const Vector4 region = panel->BaseClipRegion();
    (*layers_[control.layer]).holder->SetLocalPosition({region.x - region.z / 2, region.y + region.w / 2, 0});
    const Vector2 offset = panel->ClipOffset();
    const Vector2 now{offset.x, -offset.y};
    if (control.value >= 0 && (scrolled.x != now.x || scrolled.y != now.y) && scrolled.x == 0 && scrolled.y == 0) {
        control.scroll->ResetPosition();
    }
    control.value = 0;
    // The 4 units are the view's margin of 2 on both sides. The height is practically without end,
    // so a scroll view nested in here needs a height of its own, or it would take all of that.
    PushGroup({0, 0, area.width - 4, 1.0e6f}, false);
    groups_.back().layer = control.layer;
    const Vector2 after = panel->ClipOffset();
    return {after.x, -after.y};
}

void DebugGui::EndScrollView() {
    if (groups_.size() <= 1) throw Error("an end without its begin in the debug interface");
    // Popped without PopGroup: Place has already moved the outer pen by the height of the view,
    // and the length of the content must not move it further.
    groups_.pop_back();
    // The content has changed: the view measures it anew.
    Layer& outer = (*layers_[groups_.back().layer]);
    // The controls of the content went to another layer, so the last one taken on the outer layer
    // is still the view itself.
    Control& view = outer.controls[outer.next - 1];
    if (view.kind == Kind::ScrollView && view.scroll) view.scroll->InvalidateBounds();
}

}  // namespace zqd
