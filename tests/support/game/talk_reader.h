#pragma once

#include "engine/scene/component.h"
#include "ui/services/tutorial.h"

namespace zqd {

// Taps through every talk that the current page's tutorial shows, one touch a frame, as a player who reads none of
// them would, by the back key, which goes on in a talk as a touch on it does; so a battle that waits for its talks
// goes on. Add it to an object that outlives the pages.
class TalkReader : public Component {
public:
    void OnUpdate() override {
        Tutorial& tutorial = Tutorial::Current();
        if (tutorial.IsShow()) tutorial.OnBackKey();
    }
};

}  // namespace zqd
