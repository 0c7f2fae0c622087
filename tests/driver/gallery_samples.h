#pragma once

#include <functional>
#include <string>
#include <vector>

namespace zqd::driver {

class Journey;

// How the gallery shows a screen as a player sees it, with the sample account signed in: a popup opened through its
// request with the account's records, a part of a screen in its host, or a scene that the game builds itself.
struct GallerySample {
    // Opens what is shown. The gallery then waits for a popup or a page of the template's name.
    std::function<void(Journey&)> open;
    // Undoes what `open` did beyond a popup, which the gallery closes itself, after the picture.
    std::function<void(Journey&)> close;
    // It starts the client again for another account and then for the sample account, which then signs in anew: the
    // gallery shows it after the pages, so that they show the sample account as it first signed in.
    bool starts_again = false;
};

// A sample for every template name that has one. Each file of samples adds its own.
const GallerySample* FindGallerySample(const std::string& name);

struct AddGallerySample {
    AddGallerySample(const char* name, GallerySample sample);
};

// A sample that only calls the game, as the screen that opens it would.
GallerySample Opens(std::function<void()> open);

// A sample that plays these steps of a journey.
GallerySample Steps(std::vector<const char*> lines);

// Leaves the raid room that a sample has entered and forgets it, else the lobby offers to go back to it; every room
// that is still open closes, so that the lobby lists none of them.
void ForgetRaid(Journey& journey);

}  // namespace zqd::driver
