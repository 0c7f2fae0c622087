/*
 * Answers, from the live scene, what is drawn and which pixel a touch would have to hit. A target
 * text is first resolved to objects, an object is then sampled at a few points, and a ray through
 * a point tells whether the touch would land. The aiming functions run all three stages and return
 * a point or the reason against it. The functions that ask only what is shown stop before the ray,
 * so a covered object still counts. No result is kept between calls, so an answer holds only until
 * the scene changes.
 */
#include "tests/driver/screen_probe.h"

#include "base/format.h"
#include "base/parse.h"
#include "base/text.h"
#include "engine/debug_gui/debug_console.h"
#include "engine/render/camera.h"
#include "engine/toolkit/controls/click_area.h"
#include "engine/toolkit/controls/ui_camera.h"
#include "engine/toolkit/text/markup.h"
#include "engine/toolkit/ui_geometry.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_panel.h"
#include "engine/toolkit/ui_root.h"
#include "engine/window/screen.h"

namespace zqd::driver {
namespace {

// Above the alpha that is touchable but unseen.
constexpr float kSeenAlpha = 0.02f;

// A label without markup support draws its brackets as they are, so they stay part of the text
// that is compared.
std::string PlainText(const UILabel& label) {
    return label.SupportsMarkup() ? StripMarkup(label.Text()) : label.Text();
}

// Points of the object that are on the screen and not clipped, the middle first.
List<Vector2> PointsOn(const SceneObject& object) {
    const Ref<Camera> camera = Camera::ForLayer(object.Layer());
    const Ref<UIRect> fader = object.GetComponentInParent<UIRect>();
    // An empty list is how the callers learn that an object offers nothing to touch. An object
    // with no UIRect to fade it passes the alpha test.
    if (!camera || !object.ActiveInHierarchy() || (fader && fader->FinalAlpha() < UIRect::kHiddenAlpha)) return {};

    const Ref<ClickArea> area = object.GetComponent<ClickArea>();
    const Ref<UIWidget> widget = object.GetComponent<UIWidget>();
    const auto around_content = [&] {
        const Bounds bounds = RelativeWidgetBounds(object);
        return Rect::FromCenter(bounds.center.XY(), bounds.size.XY());
    };
    // The click area comes first because it is what takes the touch and may differ in size from
    // the picture. A bare group has neither area nor widget and is measured by its content.
    const Rect rect = area ? area->LocalRect() : widget ? widget->LocalRect() : around_content();
    const Rect screen{0, 0, static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
    const UIPanel* panel = UIPanel::Find(&object);

    List<Vector2> points;
    // The offsets are shares of the size, counted from the centre: in a rectangle of 200 by 100
    // they reach 80 to the sides and 40 up and down. That makes nine points at most, each at least
    // a tenth of the size away from the edge.
    for (float y : {0.f, 0.4f, -0.4f}) {
        for (float x : {0.f, -0.4f, 0.4f}) {
            const Vector3 world = object.TransformPoint(Vector3(rect.Center() + Scale(rect.Size(), {x, y})));
            const Vector2 point = camera->WorldToScreenPoint(world).XY();
            if (screen.Contains(point) && (!panel || panel->IsVisible(world))) points.Add(point);
        }
    }
    return points;
}

bool IsSeen(const SceneObject& object) {
    const Ref<UIRect> fader = object.GetComponentInParent<UIRect>();
    // PointsOn tests against another alpha, so an object between UIRect::kHiddenAlpha and
    // kSeenAlpha can have points and still not be seen.
    return (!fader || fader->FinalAlpha() >= kSeenAlpha) && !PointsOn(object).IsEmpty();
}

// Visits a parent before its children, and an inactive object cuts off its whole branch. This
// order decides which match "@1" or "@2" means.
void ForEachActive(SceneObject& object, const std::function<void(SceneObject&)>& visit) {
    if (!object.ActiveInHierarchy()) return;
    visit(object);
    for (SceneObject* child : object.RawChildren()) ForEachActive(*child, visit);
}

List<Ref<SceneObject>> Roots() {
    List<Ref<SceneObject>> roots;
    for (const Ref<UIRoot>& root : UIRoot::All()) roots.Add(&root->Object());
    return roots;
}

// The scope itself is tested too, not only what lies below it. Scopes may lie inside one another
// and reach the same object twice; it is kept once, so that an index counts different objects.
List<Ref<SceneObject>> Below(const List<Ref<SceneObject>>& scopes, const std::function<bool(SceneObject&)>& test) {
    List<Ref<SceneObject>> found;
    for (const Ref<SceneObject>& scope : scopes) {
        ForEachActive(*scope, [&](SceneObject& object) {
            if (test(object) && !found.Contains(&object)) found.Add(&object);
        });
    }
    return found;
}

List<Ref<SceneObject>> Called(const List<Ref<SceneObject>>& scopes, const std::string& name) {
    return Below(scopes, [&](SceneObject& object) {
        const UILabel* label = object.RawComponent<UILabel>();
        // Matches without a point to touch are dropped before any index is applied: with one
        // hidden "Close" ahead of two visible ones, "Close@2" is the second visible one.
        return (object.Name() == name || (label && PlainText(*label) == name)) && !PointsOn(object).IsEmpty();
    });
}

// Each object's parent once, so that a path can name the row or box that holds a label.
List<Ref<SceneObject>> Parents(const List<Ref<SceneObject>>& objects) {
    List<Ref<SceneObject>> parents;
    for (const Ref<SceneObject>& object : objects) {
        if (SceneObject* parent = object->RawParent(); parent && !parents.Contains(parent)) parents.Add(parent);
    }
    return parents;
}

List<Ref<SceneObject>> Find(const std::string& target) {
    // A text may hold the signs of a path itself.
    if (List<Ref<SceneObject>> whole = Called(Roots(), target); !whole.IsEmpty()) return whole;
    // Each step searches within the results of the step before. "List/Buy@2/.." takes the visible
    // Lists, then every Buy in them, keeps the second Buy and ends at its parent.
    List<Ref<SceneObject>> found = Roots();
    for (const std::string& step : Split(target, '/')) {
        if (step == "..") {
            found = Parents(found);
            continue;
        }
        const List<std::string> pieces = Split(step, '@');
        found = Called(found, pieces[0]);
        if (pieces.Count() == 1) continue;
        // "@2" becomes index 1. A piece that is no number becomes -1, and an index that the list
        // lacks leaves nothing for the later steps to search.
        const int index = TryParse<int>(pieces[1]).value_or(0) - 1;
        found = found.HasIndex(index) ? found.Range(index, 1) : List<Ref<SceneObject>>();
    }
    return found;
}

// Empty when a touch at the point reaches the object.
std::string ObstacleAt(const SceneObject& object, Vector2 point) {
    const Ref<SceneObject> hit = UICamera::Raycast(point).object;
    // A control that is switched off lets the touch through to the frame around it, which is no hit.
    const Ref<ClickArea> own = object.GetComponentInParent<ClickArea>();
    // For a label inside a button the ray hits the button, which is no child of the label; the
    // second test accepts it as the label's own click area.
    const bool reached = hit && (hit->IsChildOf(object) || (own && hit == &own->Object()));
    if (reached && UICamera::Accepts(hit)) return "";
    return reached ? "is locked" : hit ? "is switched off or covered by " + hit->Path() : "takes no touch";
}

// The addresses of the label's links whose words, markup aside, are the text.
List<std::string> LinkAddresses(const UILabel& label, const std::string& text) {
    constexpr std::string_view kOpen = "[url=", kClose = "[/url]";
    List<std::string> addresses;
    const std::string& whole = label.Text();
    for (size_t open = whole.find(kOpen); open != std::string::npos; open = whole.find(kOpen, open + 1)) {
        const size_t address_end = whole.find(']', open);
        const size_t close = whole.find(kClose, address_end);
        // Without a closing bracket or end tag after this one, no later link can be complete
        // either, so the search ends.
        if (address_end == std::string::npos || close == std::string::npos) break;
        const size_t begin = open + kOpen.size();
        // In "[url=a]Buy[/url]" the bracket is at 6 and the end tag at 10, so the words are the 3
        // characters from 7, and the address is the one character at 5.
        if (StripMarkup(std::string_view(whole).substr(address_end + 1, close - address_end - 1)) == text)
            addresses.Add(whole.substr(begin, address_end - begin));
    }
    return addresses;
}

// The points of the label, on a fine grid, that lie on a link to the address; the middle of the link first.
List<Vector2> PointsOnLink(const UILabel& label, const std::string& address) {
    const SceneObject& object = label.Object();
    const Ref<Camera> camera = Camera::ForLayer(object.Layer());
    if (!camera || PointsOn(object).IsEmpty()) return {};
    constexpr int kColumns = 96, kRows = 32;
    const Rect rect = label.LocalRect();
    List<Vector2> points;
    Vector2 sum;
    // Both ends are included, which gives 97 by 33 points. On a label 960 wide they lie 10 apart.
    for (int row = 0; row <= kRows; ++row) {
        for (int column = 0; column <= kColumns; ++column) {
            const Vector2 local = rect.Min() + Scale(rect.Size(), {Ratio(column, kColumns), Ratio(row, kRows)});
            const Vector3 world = object.TransformPoint(Vector3(local));
            if (label.GetUrlAtPosition(world) != address) continue;
            points.Add(camera->WorldToScreenPoint(world).XY());
            sum += points.Last();
        }
    }
    // Returning here also keeps the mean below from dividing by zero.
    if (points.IsEmpty()) return points;
    const Vector2 middle = sum / static_cast<float>(points.Count());
    // A link broken over two lines can have its mean outside its own words. Sorting the points
    // that were hit, rather than using the mean itself, keeps the first choice on the link.
    points.Sort([&](Vector2 a, Vector2 b) { return Distance(a, middle) < Distance(b, middle); });
    return points;
}

void Describe(const SceneObject& object, int depth, std::string& text) {
    if (!object.ActiveInHierarchy()) return;
    const Ref<UILabel> label = object.GetComponent<UILabel>();
    const bool speaks = label && !label->Text().empty() && IsSeen(object);
    const bool touchable = object.GetComponent<ClickArea>() && !PointsOn(object).IsEmpty();
    const bool groups = object.GetComponent<UIPanel>() && IsSeen(object);
    if (speaks || touchable || groups) {
        // The depth grows only for objects that get a line, so the indent counts listed ancestors
        // and not levels of the scene. It is passed by value, so siblings start alike.
        text += Repeat("  ", depth++) + object.Name();
        if (speaks) text += " \"" + Replace(PlainText(*label), "\n", "\\n") + "\"";
        if (touchable) text += AimAtObject(object).obstacle.empty() ? " [touch]" : " [out of reach]";
        text += "\n";
    }
    for (const SceneObject* child : object.RawChildren()) Describe(*child, depth, text);
}

}  // namespace

// "is hidden" survives only when there is no point to try. Otherwise the reason is that of the
// last point, since the first free one returns at once.
Aim AimAtObject(const SceneObject& object) {
    std::string obstacle = "is hidden";
    for (const Vector2& point : PointsOn(object)) {
        obstacle = ObstacleAt(object, point);
        if (obstacle.empty()) return {point};
    }
    return {{}, obstacle};
}

// Among several matches the first that can be reached wins; if none can, the last one's reason is
// reported. The point means nothing while the obstacle is not empty, so look at the obstacle
// first.
Aim AimAt(const std::string& target) {
    Aim aim{{}, "is not on the screen"};
    for (const Ref<SceneObject>& object : Find(target)) {
        aim = AimAtObject(*object);
        if (aim.obstacle.empty()) return aim;
    }
    return {{}, target + " " + aim.obstacle};
}

Aim AimAtLink(const std::string& text) {
    // Kept when no visible label has a link with these words, or when no point of such a link is
    // found.
    std::string obstacle = "is not on the screen";
    const List<Ref<SceneObject>> labels = Below(Roots(), [](SceneObject& object) {
        const UILabel* label = object.RawComponent<UILabel>();
        return label && label->Enabled() && label->HasURLSymbol() && IsSeen(object);
    });
    for (const Ref<SceneObject>& object : labels) {
        const UILabel& label = *object->GetComponent<UILabel>();
        for (const std::string& address : LinkAddresses(label, text)) {
            for (const Vector2& point : PointsOnLink(label, address)) {
                obstacle = ObstacleAt(*object, point);
                if (obstacle.empty()) return {point};
            }
        }
    }
    return {{}, "the link \"" + text + "\" " + obstacle};
}

bool IsShown(const std::string& target) {
    // Find has already asked for points, except after a final "..", where the parents come
    // unchecked. IsSeen covers those and adds the stricter alpha test.
    return Find(target).Exists([](const Ref<SceneObject>& object) { return IsSeen(*object); });
}

List<Ref<SceneObject>> ShownObjects(const std::string& target) {
    List<Ref<SceneObject>> shown;
    for (const Ref<SceneObject>& object : Find(target)) {
        if (IsSeen(*object)) shown.Add(object);
    }
    return shown;
}

bool IsTextShown(const std::string& text) {
    const auto holds_text = [&](SceneObject& object) {
        const UILabel* label = object.RawComponent<UILabel>();
        // Part of a label is enough here, so "Gold" is found in "Gold: 40", whereas a target must
        // equal the whole text.
        return label && label->Enabled() && Contains(PlainText(*label), text) && IsSeen(object);
    };
    return !Below(Roots(), holds_text).IsEmpty();
}

bool IsTextShownInGame(const std::string& text) {
    // There may be no console, and then no label is left out.
    const Ref<DebugConsole> console = DebugConsole::Instance();
    const auto holds_text = [&](SceneObject& object) {
        const UILabel* label = object.RawComponent<UILabel>();
        return label && label->Enabled() && Contains(PlainText(*label), text) && IsSeen(object) &&
               !(console && object.IsChildOf(console->Object()));
    };
    return !Below(Roots(), holds_text).IsEmpty();
}

std::optional<Vector2> TouchablePoint(const std::function<int(int)>& pick) {
    List<const SceneObject*> left;
    for (const ClickArea* area : ClickArea::All()) {
        if (area->Object().ActiveInHierarchy()) left.Add(&area->Object());
    }
    while (!left.IsEmpty()) {
        const int index = pick(left.Count());
        if (const Aim aim = AimAtObject(*left[index]); aim.obstacle.empty()) return aim.point;
        // Each failed object leaves the list, so the loop ends after at most one try for each, and
        // the next pick gets a smaller count.
        left.RemoveAt(index);
    }
    return std::nullopt;
}

std::string InputLockInForce() {
    // The general lock is named first and hides a back key lock that holds at the same time.
    return UICamera::LockInputNotify ? "input stays locked" : UICamera::LockOnKey ? "the back key stays locked" : "";
}

std::string GestureHeldBack() {
    return UICamera::HoldsBackGesture() ? "the last gesture is still held back" : "";
}

std::string DescribeScreen() {
    std::string text;
    for (const Ref<SceneObject>& root : Roots()) Describe(*root, 0, text);
    return text;
}

}  // namespace zqd::driver
