#pragma once

namespace zqd {

class SceneObject;

// Builds the content that `object`, inside a popup that has been set up, waits with for its first show, and raises the
// panels that come with it by the popup's panel depth, as the popup's `Init` raised those that it had then, so that
// they keep their order among the popup's panels. Nothing for an object that is built already.
void BuildPopupContent(SceneObject& object);

}  // namespace zqd
