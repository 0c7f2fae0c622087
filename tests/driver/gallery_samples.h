#pragma once

#include <functional>
#include <string>

namespace zqd {
class SceneObject;
}

namespace zqd::driver {

class Journey;

// How the gallery shows a screen as a player sees it, with the sample account signed in: a popup opened through its
// request, a widget or a part of a page filled with the account's records, or a scene that the game builds itself.
struct GallerySample {
    // Opens what is shown, which the gallery then waits for: a popup of the template's name, or nothing.
    std::function<void(Journey&)> open;
    // Fills a copy of the template that the gallery has made; without it the gallery makes none.
    std::function<void(SceneObject&)> fill;
    // Undoes what `open` did beyond a popup, which the gallery closes itself, after the picture.
    std::function<void(Journey&)> close;
};

// A sample for every template name that has one. Each file of samples adds its own.
const GallerySample* FindGallerySample(const std::string& name);

struct AddGallerySample {
    AddGallerySample(const char* name, GallerySample sample);
};

}  // namespace zqd::driver
