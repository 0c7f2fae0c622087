#include "tests/driver/guide_cover.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

#include "base/list.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/toolkit/controls/click_area.h"
#include "engine/toolkit/controls/ui_scroll_view.h"
#include "engine/toolkit/text/markup.h"
#include "engine/toolkit/ui_atlas.h"
#include "engine/toolkit/ui_basic_sprite.h"
#include "engine/toolkit/ui_geometry.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_panel.h"
#include "engine/toolkit/ui_root.h"
#include "engine/toolkit/ui_sprite.h"
#include "engine/tween/clip_player.h"
#include "system/shell.h"
#include "tests/support/engine/turned_rect.h"
#include "tutorial/ui_dialogue.h"
#include "ui/framework/popup_base.h"
#include "ui/framework/popup_manager.h"
#include "ui/widgets/ui_guide.h"
#include "ui/widgets/ui_guide_measures.h"

namespace zqd::driver {

List<ShownText> TextsShown(const SceneObject& root, const SceneObject& overlay, const SceneObject* target) {
    const Ref<PopupBase> popup = PopupManager::Instance().CurrentPopup();
    const SceneObject& screen = popup && popup->Object().ActiveInHierarchy() ? popup->Object() : root;
    const guide_measures::Grounds grounds(root, screen);
    List<ShownText> texts;
    for (const Ref<UILabel>& label : screen.GetComponentsInChildren<UILabel>()) {
        const SceneObject& object = label->Object();
        if (!object.ActiveInHierarchy() || !label->IsVisible() || object.IsChildOf(overlay)) continue;
        if (label->FinalAlpha() < UIRect::kHiddenAlpha) continue;
        const std::string words = label->SupportsMarkup() ? StripMarkup(label->Text()) : label->Text();
        if (words.find_first_not_of(" \n") == std::string::npos) continue;
        const UIPanel* panel = UIPanel::Find(&object);
        ShownText text{words, {}, target && object.IsChildOf(*target)};
        for (const Rect& line : label->SelectionRects(0, static_cast<int>(label->Text().size()))) {
            if (line.width <= 0 || line.height <= 0) continue;
            if (panel && !panel->IsVisible(object.TransformPoint(Vector3(line.Center())))) continue;
            const Rect placed = TransformRect(RelativeMatrix(object, &root), line);
            const Bounds printed = Bounds::FromCorners({placed.x, placed.y, 0}, {placed.XMax(), placed.YMax(), 0});
            // Beneath the ground of a list drawn over it, it is not seen.
            if (!grounds.Hide(*label, printed)) text.lines.Add(printed);
        }
        if (!text.lines.IsEmpty()) texts.Add(std::move(text));
    }
    return texts;
}

namespace {

// How near to a letter of the object's own label a ring's line crosses it to the eye, as the tag that it is drawn on.
constexpr float kNearLetters = 2;
// The share of the object pointed at that the hand may cover, at its edge where the finger's tip rests.
constexpr float kMostOfTargetCovered = 0.25f;

// A frame's line lies in a band along its edge, and turns round its corners: 5 units of its picture, and the soft inner
// edge that its texels give it as it is drawn.
constexpr std::string_view kFrameSprite = "guide_frame";
constexpr float kFrameBand = 6.5f;
constexpr float kFrameCorner = 16;

// A ring drawn as the oval that fills `oval` at its own size, and how far it ripples: from `first` of that size to
// `last`. A frame fills it as a box of rounded corners.
struct Ripple {
    Bounds oval;
    float first = 1;
    float last = 1;
    bool frame = false;
    // The texels across its picture.
    float texels = 0;

    // Where its line is drawn at a share of its own size.
    guide_measures::RingLine LineAt(float share) const {
        const float shorter = std::min(oval.size.x, oval.size.y) * share * UIRoot::PixelsPerUnit();
        return guide_measures::RingLineOf(texels, shorter);
    }

    // Whether its line lies over a part of the box at some moment: somewhere between the inside of the line at its
    // smallest and the outside of it at its largest.
    bool Crosses(const Bounds& box) const {
        const Vector3 half = oval.size / 2;
        if (half.x <= 0 || half.y <= 0) return false;
        if (frame) return FrameCrosses(box);
        const auto along = [&](float x, float y) {
            return std::hypot((x - oval.center.x) / half.x, (y - oval.center.y) / half.y);
        };
        const float nearest = along(std::clamp(oval.center.x, box.Min().x, box.Max().x),
                                    std::clamp(oval.center.y, box.Min().y, box.Max().y));
        const float farthest = std::max({along(box.Min().x, box.Min().y), along(box.Min().x, box.Max().y),
                                         along(box.Max().x, box.Min().y), along(box.Max().x, box.Max().y)});
        return nearest <= std::max(LineAt(last).outer, 1.0f) * last && farthest >= LineAt(first).inner * first;
    }

    // The box reaches into the frame, and a corner of it lies past the inside of its line.
    bool FrameCrosses(const Bounds& box) const {
        const Bounds& outer = oval;
        if (box.Max().x <= outer.Min().x || box.Min().x >= outer.Max().x || box.Max().y <= outer.Min().y ||
            box.Min().y >= outer.Max().y) {
            return false;
        }
        const float inner_x = outer.size.x / 2 - kFrameBand;
        const float inner_y = outer.size.y / 2 - kFrameBand;
        const float corner = kFrameCorner - kFrameBand;
        if (inner_x <= 0 || inner_y <= 0) return true;
        for (const float x : {box.Min().x, box.Max().x}) {
            for (const float y : {box.Min().y, box.Max().y}) {
                const float qx = std::abs(x - outer.center.x) - inner_x + corner;
                const float qy = std::abs(y - outer.center.y) - inner_y + corner;
                if (std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) > corner)
                    return true;
            }
        }
        return false;
    }
};

// The rings that show or will show: a steady ring around words by itself, else every ring that ripples, at the sizes
// that its clip takes it through.
List<Ripple> Ripples(const SceneObject& root, const UIGuide& guide) {
    List<Ref<UISprite>> rings;
    for (const Ref<UISprite>& sprite : guide.Object().GetComponentsInChildren<UISprite>()) {
        if (sprite->Object().Name() == "m_Point" && sprite->Object().ActiveInHierarchy()) rings.Add(sprite);
    }
    const auto steady = [](const UISprite& ring) {
        const Ref<ClipPlayer> player = ring.GetComponent<ClipPlayer>();
        return ring.Alpha() >= UIRect::kHiddenAlpha && (!player || !player->IsPlaying());
    };
    const bool any_steady = rings.Exists([&](const Ref<UISprite>& ring) { return steady(*ring); });
    List<Ripple> ripples;
    for (const Ref<UISprite>& ring : rings) {
        SceneObject& object = ring->Object();
        const Vector3 scale = object.LocalScale();
        const float alpha = ring->Alpha();
        const Ref<ClipPlayer> player = ring->GetComponent<ClipPlayer>();
        // A ring that neither stands nor ripples is not shown.
        if (!steady(*ring) && !(player && player->IsPlaying())) continue;
        Ripple ripple;
        if (any_steady) {
            if (!steady(*ring)) continue;
        } else if (player) {
            player->Sample({}, player->Length());
            ripple.last = object.LocalScale().x;
            player->Sample({}, 0);
            ripple.first = object.LocalScale().x;
        }
        object.SetLocalScale({1, 1, 1});
        ripple.oval = RelativeWidgetBounds(root, object, Inactive::Include);
        object.SetLocalScale(scale);
        ring->SetAlpha(alpha);
        if (any_steady) ripple.first = ripple.last = scale.x;
        ripple.frame = ring->SpriteName() == kFrameSprite;
        if (const Shared<UISpriteData> picture = ring->GetAtlasSprite()) ripple.texels = picture->area.width;
        ripples.Add(ripple);
    }
    return ripples;
}

// What the player touches of the object pointed at, in the units of `root`: the region that takes its touches, else
// its own rectangle, else what it holds.
Bounds TouchedOf(const SceneObject& root, const SceneObject& target) {
    Rect region;
    if (const ClickArea* area = target.RawComponent<ClickArea>()) region = area->LocalRect();
    if (region.width <= 0 || region.height <= 0) {
        if (const UIWidget* widget = target.RawComponent<UIWidget>()) region = widget->LocalRect();
    }
    if (region.width <= 0 || region.height <= 0) return RelativeWidgetBounds(root, target);
    const Rect placed = TransformRect(RelativeMatrix(target, &root), region);
    return Bounds::FromCorners({placed.x, placed.y, 0}, {placed.XMax(), placed.YMax(), 0});
}

// Where the finger is drawn through its tap: where it rests and where it taps.
List<TurnedRect> HandReach(const SceneObject& root, const UIGuide& guide) {
    const Ref<SceneObject> found = guide.Object().FindDescendant("m_Finger");
    const UISprite* finger = found ? found->RawComponent<UISprite>() : nullptr;
    if (!finger || finger->FinalAlpha() < UIRect::kHiddenAlpha) return {};
    SceneObject& object = finger->Object();
    const Rect rect = finger->LocalRect();
    List<TurnedRect> reach;
    const Ref<ClipPlayer> tap = object.GetComponent<ClipPlayer>();
    // Sampled to its farthest and then back to its start, where the finger rests: the clip keeps the place that it
    // shifts the finger from, which a finger put back by hand elsewhere would move, so that the hand drifted from one
    // guide to the next.
    for (const float share : {0.5f, 0.0f}) {
        if (tap) tap->Sample({}, share * tap->Length());
        reach.Add(Turned(rect, RelativeMatrix(object, &root)));
        if (!tap) break;
    }
    return reach;
}

// The share of another object that takes a touch that the hand may cover.
constexpr float kMostOfAnotherHidden = 0.1f;

// Another object that the player may touch, as the screen shows it: what takes its touches, in the units of `root`,
// and what it is called, by its words where it shows any.
struct OtherTarget {
    std::string name;
    Bounds touched;
};

// The name of an object as the player reads it: the longest words that it shows, such as a card's name beside its
// level, else its own name.
std::string NameOf(const SceneObject& object) {
    std::string name;
    for (const Ref<UILabel>& label : object.GetComponentsInChildren<UILabel>()) {
        if (!label->Object().ActiveInHierarchy() || !label->IsVisible()) continue;
        const std::string words = label->SupportsMarkup() ? StripMarkup(label->Text()) : label->Text();
        if (words.find_first_not_of(" \n") != std::string::npos && words.size() > name.size()) name = words;
    }
    return name.empty() ? object.Name() : name;
}

// Whether the object or what it holds draws something.
bool Draws(const SceneObject& object) {
    for (const Ref<UIWidget>& widget : object.GetComponentsInChildren<UIWidget>()) {
        const bool drawn = dynamic_cast<const UIBasicSprite*>(&*widget) || dynamic_cast<const UILabel*>(&*widget);
        if (drawn && widget->Object().ActiveInHierarchy() && widget->IsVisible()) return true;
    }
    return false;
}

// Every object beside the one pointed at that takes a touch and shows, on the page or a popup: a button, a card, a
// reward, a tab, but neither a list's room nor what fills much of the screen, nor what the popup on top hides beneath
// its frame, nor the overlay's own.
List<OtherTarget> OtherTargets(const SceneObject& root, const SceneObject& overlay, const SceneObject* target) {
    constexpr float kLargest = 1.0f / 6;
    const Vector2 view = UIRoot::ViewSize();
    const Ref<PopupBase> popup = PopupManager::Instance().CurrentPopup();
    const bool over_page = popup && popup->Object().ActiveInHierarchy() && popup->FrameRoot();
    const Bounds frame = over_page ? guide_measures::OwnBounds(root, popup->FrameRoot()->Object()) : Bounds{};
    List<OtherTarget> others;
    for (const ClickArea* area : ClickArea::All()) {
        const SceneObject& object = area->Object();
        if (!object.ActiveInHierarchy() || !object.IsChildOf(root) || object.IsChildOf(overlay)) continue;
        if (target && (object.IsChildOf(*target) || target->IsChildOf(object))) continue;
        if (object.RawComponent<UIScrollView>() || !Draws(object)) continue;
        const UIWidget* widget = object.RawComponent<UIWidget>();
        if (!widget || !widget->IsVisible() || widget->FinalAlpha() < UIRect::kHiddenAlpha) continue;
        const Bounds touched = TouchedOf(root, object);
        if (touched.size.x * touched.size.y <= 0 || touched.size.x * touched.size.y > kLargest * view.x * view.y) {
            continue;
        }
        if (over_page && !object.IsChildOf(popup->Object()) && guide_measures::Inside(touched, frame)) continue;
        others.Add({NameOf(object), touched});
    }
    return others;
}

}  // namespace

List<HiddenText> WordsUnderTheGuide(const UI_Dialogue& dialogue) {
    const Ref<UIGuide> guide = dialogue.m_Guide;
    List<HiddenText> hidden;
    if (!guide || !guide->IsShow()) return hidden;
    const SceneObject& root = Shell::Current().Root()->Object();
    const List<Ripple> ripples = Ripples(root, *guide);
    const List<TurnedRect> hand = HandReach(root, *guide);
    const Ref<SceneObject> target = guide->Target();
    for (const ShownText& text : TextsShown(root, dialogue.Object(), target ? &*target : nullptr)) {
        const bool ringed = text.lines.Exists([&](const Bounds& line) {
            const float margin = text.own ? kNearLetters : 0;
            const Bounds near{line.center, line.size + Vector3(2 * margin, 2 * margin, 0)};
            return ripples.Exists([&](const Ripple& ripple) { return ripple.Crosses(near); });
        });
        const bool handed = text.lines.Exists([&](const Bounds& line) {
            return hand.Exists([&](const TurnedRect& finger) { return Overlaps(finger, line); });
        });
        const std::string whose = text.own ? " its own label" : "";
        if (ringed) hidden.Add({"the ring crosses" + whose, text.words, text.own});
        if (handed) hidden.Add({"the hand covers" + whose, text.words, text.own});
    }
    // A ring runs off the screen where its oval at its largest reaches past the shade that fills the screen.
    if (const Ref<SceneObject> shade = guide->Object().FindDescendant("m_GuideBG")) {
        const Bounds screen = RelativeWidgetBounds(root, *shade);
        const bool off = ripples.Exists([&](const Ripple& ripple) {
            const Vector3 half = ripple.oval.size * (ripple.last / 2);
            return ripple.oval.center.x - half.x < screen.Min().x - kNearLetters ||
                   ripple.oval.center.x + half.x > screen.Max().x + kNearLetters ||
                   ripple.oval.center.y - half.y < screen.Min().y - kNearLetters ||
                   ripple.oval.center.y + half.y > screen.Max().y + kNearLetters;
        });
        if (off) hidden.Add({"the ring runs off", "the screen", true});
    }
    // Nor does the hand lie over another object that the player could take for the one to touch, on any screen.
    for (const OtherTarget& other : OtherTargets(root, dialogue.Object(), target ? &*target : nullptr)) {
        const bool handed =
            hand.Exists([&](const TurnedRect& finger) { return Share(finger, other.touched) > kMostOfAnotherHidden; });
        if (handed) hidden.Add({"the hand covers another target", other.name, false});
    }
    if (!target || !target->ActiveInHierarchy()) return hidden;
    const Bounds touched = TouchedOf(root, *target);
    const std::string name = "the object pointed at, " + target->Path();
    for (const TurnedRect& finger : hand) {
        if (Share(finger, touched) < kMostOfTargetCovered) continue;
        hidden.Add({"the hand hides", name, true});
        break;
    }
    // A place without a size of its own, such as where an effect plays, is not told apart from what lies beside it.
    const Bounds reach = RelativeWidgetBounds(root, *target);
    const Bounds& shown = reach.size.x * reach.size.y > 0 ? reach : touched;
    if (shown.size.x * shown.size.y <= 0) return hidden;
    const Bounds held{shown.center, shown.size + Vector3(2 * kNearLetters, 2 * kNearLetters, 0)};
    for (const Ripple& ripple : ripples) {
        if (held.Contains({ripple.oval.center.x, ripple.oval.center.y, held.center.z})) continue;
        hidden.Add({"the ring stands off", name, true});
        break;
    }
    return hidden;
}

List<Bounds> RingsShown(const UI_Dialogue& dialogue) {
    List<Bounds> ovals;
    const Ref<UIGuide> guide = dialogue.m_Guide;
    if (!guide || !guide->IsShow()) return ovals;
    for (const Ripple& ripple : Ripples(Shell::Current().Root()->Object(), *guide)) ovals.Add(ripple.oval);
    return ovals;
}

std::optional<WordsApart> WordsFromTheRing(const UI_Dialogue& dialogue) {
    const Ref<UIGuide> guide = dialogue.m_Guide;
    if (!guide || !guide->IsShow()) return std::nullopt;
    const SceneObject& root = Shell::Current().Root()->Object();
    const Ref<SceneObject> frame = guide->Object().FindDescendant("m_GuideTextFrame");
    if (!frame) return std::nullopt;
    const Bounds words = guide_measures::OwnBounds(root, *frame);
    List<Bounds> shown{words};
    const Ref<SceneObject> picture = guide->Object().FindDescendant("m_GuideImage");
    const UIWidget* image = picture ? picture->RawComponent<UIWidget>() : nullptr;
    if (image && image->IsVisible() && image->FinalAlpha() >= UIRect::kHiddenAlpha) {
        shown.Add(guide_measures::OwnBounds(root, *picture));
    }
    List<Bounds> pointed;
    for (const Ripple& ripple : Ripples(root, *guide)) pointed.Add(ripple.oval);
    const Ref<SceneObject> target = guide->Target();
    if (target && target->ActiveInHierarchy()) pointed.Add(TouchedOf(root, *target));
    if (pointed.IsEmpty()) {
        // A guide whose rings stay hidden and that names no object points at its place alone.
        const Ref<SceneObject> place = guide->Object().FindDescendant("m_PointPosition");
        if (!place) return std::nullopt;
        pointed.Add(Bounds{RelativeMatrix(*place, &root).TransformPoint({}), {}});
    }
    WordsApart apart{std::numeric_limits<float>::infinity(), false};
    for (const Bounds& part : pointed) {
        const float dx = std::max({part.Min().x - words.Max().x, words.Min().x - part.Max().x, 0.0f});
        const float dy = std::max({part.Min().y - words.Max().y, words.Min().y - part.Max().y, 0.0f});
        apart.gap = std::min(apart.gap, std::hypot(dx, dy));
        for (const Bounds& each : shown) apart.over = apart.over || guide_measures::OverlapArea(each, part) > 0;
    }
    return apart;
}

}  // namespace zqd::driver

namespace zqd::driver {

std::map<std::string, float> RoomOfTheDrawnRings(const UI_Dialogue& dialogue, const std::function<void()>& redraw) {
    // A change of a twentieth of full brightness in a channel: the faintest edge that the eye takes for the line.
    constexpr float kDrawn = 0.05f;
    // How far from a text's lines its room is looked for, in pixels.
    constexpr int kReach = 16;
    std::map<std::string, float> rooms;
    const Ref<UIGuide> guide = dialogue.m_Guide;
    if (!guide || !guide->IsShow()) return rooms;
    const SceneObject& root = Shell::Current().Root()->Object();
    List<Ref<UISprite>> rings;
    Ref<UISprite> finger;
    for (const Ref<UISprite>& sprite : guide->Object().GetComponentsInChildren<UISprite>()) {
        if (sprite->Object().Name() == "m_Point" && sprite->Object().ActiveInHierarchy()) rings.Add(sprite);
        if (sprite->Object().Name() == "m_Finger") finger = sprite;
    }
    if (rings.IsEmpty()) return rooms;
    // Each ring as it stands, to be put back; a steady one is drawn as it stands, the others through their ripple.
    struct Kept {
        float alpha;
        Vector3 scale;
        bool playing;
    };
    List<Kept> kept;
    for (const Ref<UISprite>& ring : rings) {
        const Ref<ClipPlayer> player = ring->GetComponent<ClipPlayer>();
        kept.Add({ring->Alpha(), ring->Object().LocalScale(), player && player->IsPlaying()});
    }
    const bool steady =
        kept.Exists([](const Kept& ring) { return !ring.playing && ring.alpha >= UIRect::kHiddenAlpha; });
    const float finger_alpha = finger ? finger->Alpha() : 0;
    if (finger) finger->SetAlpha(0);
    const auto hide_rings = [&] {
        for (const Ref<UISprite>& ring : rings) {
            if (const Ref<ClipPlayer> player = ring->GetComponent<ClipPlayer>()) player->Stop();
            ring->SetAlpha(0);
        }
    };
    hide_rings();
    redraw();
    const Shared<Texture> bare = Renderer::Screenshot();
    const Ref<Camera> camera = Camera::ForLayer(rings[0]->Object().Layer());
    const auto pixel = [&](Vector3 at) { return camera->WorldToScreenPoint(root.TransformPoint(at)); };
    const Ref<SceneObject> target = guide->Target();
    const List<ShownText> texts = TextsShown(root, dialogue.Object(), target ? &*target : nullptr);
    for (int i = 0; i < rings.Count(); ++i) {
        const Ref<ClipPlayer> player = rings[i]->GetComponent<ClipPlayer>();
        if (steady ? kept[i].alpha < UIRect::kHiddenAlpha : !player) continue;
        for (const float share : steady ? List<float>{-1} : List<float>{0, 0.1f, 0.25f, 0.5f, 0.75f}) {
            hide_rings();
            if (share < 0) {
                rings[i]->Object().SetLocalScale(kept[i].scale);
                rings[i]->SetAlpha(kept[i].alpha);
            } else {
                player->Sample({}, share * player->Length());
            }
            redraw();
            const Shared<Texture> shown = Renderer::Screenshot();
            for (const ShownText& text : texts) {
                float& room = rooms
                                  .try_emplace(text.own ? text.words + " (its own)" : text.words,
                                               std::numeric_limits<float>::infinity())
                                  .first->second;
                for (const Bounds& line : text.lines) {
                    const Vector3 a = pixel(line.Min());
                    const Vector3 b = pixel(line.Max());
                    const Rect box =
                        Rect::FromEdges(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
                    const int low_x = std::max(0, FloorToInt(box.x) - kReach);
                    const int high_x = std::min(shown->Width(), CeilToInt(box.XMax()) + kReach);
                    const int low_y = std::max(0, FloorToInt(box.y) - kReach);
                    const int high_y = std::min(shown->Height(), CeilToInt(box.YMax()) + kReach);
                    for (int y = low_y; y < high_y; ++y) {
                        for (int x = low_x; x < high_x; ++x) {
                            const Color p = shown->GetPixel(x, y);
                            const Color q = bare->GetPixel(x, y);
                            if (std::max({std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)}) <= kDrawn)
                                continue;
                            const float dx = std::max({box.x - (x + 0.5f), x + 0.5f - box.XMax(), 0.0f});
                            const float dy = std::max({box.y - (y + 0.5f), y + 0.5f - box.YMax(), 0.0f});
                            room = std::min(room, std::hypot(dx, dy) / UIRoot::PixelsPerUnit());
                        }
                    }
                }
            }
        }
    }
    hide_rings();
    for (int i = 0; i < rings.Count(); ++i) {
        rings[i]->Object().SetLocalScale(kept[i].scale);
        rings[i]->SetAlpha(kept[i].alpha);
        if (kept[i].playing) rings[i]->GetComponent<ClipPlayer>()->Play();
    }
    if (finger) finger->SetAlpha(finger_alpha);
    redraw();
    std::erase_if(rooms, [](const auto& room) { return std::isinf(room.second); });
    return rooms;
}

}  // namespace zqd::driver
