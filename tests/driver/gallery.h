#pragma once

#include <array>
#include <functional>
#include <string>
#include <utility>

#include "base/list.h"
#include "tests/driver/journey.h"

namespace zqd::driver {

// What the gallery tells of a template that it shows.
struct Shown {
    // Just before it is opened, where the gallery opens it itself rather than through a sample's steps.
    std::function<void()> opening = [] {};
    // Once it has opened: a page has loaded, a popup stands, a template or an effect has been made.
    std::function<void()> opened = [] {};
    // Once its opening has ended and it has come to rest, before it is closed.
    std::function<void()> at_rest = [] {};
};

// The templates that the gallery shows, those whose names hold `only`, in its order: pages last, then the samples that
// start the client again, and the title, which signs out, at the very end.
List<std::string> GalleryNames(const std::string& only = "");

// Signs the veteran sample account in, on a day of the sample seasons, so that every screen shows its records.
void SignInForGallery(Journey& journey);

// Opens one template as the gallery shows it, with its sample data, and closes it again.
void ShowInGallery(Journey& journey, const std::string& name, const Shown& shown);

// The sizes of the screen at which the gallery draws every template, each in a run of its own.
const std::array<std::pair<int, int>, 3>& GallerySizes();

// Which of the gallery's templates a run shows: the `part`-th of `parts` runs, counted from 1, takes every
// `parts`-th template of the gallery's order from its own on, so that each run has its share of pages and popups.
struct GalleryPart {
    int part = 1;
    int parts = 1;
};

// Opens every template of the part, or those whose names hold `only`, at the screen's size and saves a picture of it.
// Returns whether none had a fault.
bool ShowGallery(Journey& journey, const std::string& only = "", GalleryPart part = {});

}  // namespace zqd::driver
