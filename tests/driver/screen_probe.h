// What a player could see and touch at this moment.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/scene/scene_object.h"

namespace zqd::driver {

// Where a touch reaches a target, in pixels, or why none does.
struct Aim {
    Vector2 point;
    std::string obstacle;
};

// A target is the name of an object or the text of a label. "A/B" is a B somewhere below an A, "A/.." what holds an
// A, and "B@2" the second that matches. A touch must land on the target, on what it is a part of, or below it.
Aim AimAt(const std::string& target);
// Where a touch reaches this object, or why none does.
Aim AimAtObject(const SceneObject& object);
// Where a touch reaches the link of a label whose words, markup aside, are the text.
Aim AimAtLink(const std::string& text);
// Whether some part of the target is drawn on the screen; it may be covered.
bool IsShown(const std::string& target);
// The objects of the target of which some part is drawn on the screen.
List<Ref<SceneObject>> ShownObjects(const std::string& target);
// Whether a label on the screen holds the text, markup aside.
bool IsTextShown(const std::string& text);
// The same on the game's own screens, leaving out the developer's console, whose log quotes what the game logs.
bool IsTextShownInGame(const std::string& text);

// A point that a touch would reach on one of the objects that take touches, or none where no such object can be
// reached. `pick` chooses which object is tried next: it is given how many are left and returns an index below that.
std::optional<Vector2> TouchablePoint(const std::function<int(int)>& pick);
// Empty when input is free.
std::string InputLockInForce();
// A player's next deliberate touch waits for the pause that ends a gesture which closed something.
std::string GestureHeldBack();
// The texts and the touchable objects, one to a line.
std::string DescribeScreen();

// A tap at a point in pixels, with a frame after the touch and after its end.
class Journey;
void TapAt(Journey& journey, Vector2 point);

}  // namespace zqd::driver
