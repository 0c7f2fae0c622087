#pragma once

namespace zqd {

class Component;

// For a component that has nothing to do in its updates for a while: resting, it keeps its place among the frame's
// updates but is passed by, until this wakes it or it is enabled anew.
void SetUpdatesResting(Component& component, bool resting);
// The same among the frame's late updates.
void SetLateUpdatesResting(Component& component, bool resting);

}  // namespace zqd
