// The steps that wait and look.
#include <iostream>

#include "base/checked.h"
#include "engine/window/screen.h"
#include "tests/driver/journey.h"
#include "tests/driver/screen_probe.h"

namespace zqd::driver {
namespace {

// Being template arguments, the test and the wanted outcome leave a plain function with the
// signature that the step table takes. The look is repeated until it fits, so "expect no text" is
// met by the first moment without the text and says nothing about later ones.
template <bool (*kTest)(const std::string&), bool kWanted>
void Expect(Journey& journey, const Arguments& words) {
    const std::string what = words.Rest();
    journey.WaitUntilClear(
        [&] { return kTest(what) == kWanted ? "" : "\"" + what + (kWanted ? "\" does not show" : "\" still shows"); });
}

const Step kSteps[] = {
    {"wait", [](Journey& journey, const Arguments& words) { journey.Wait(words.Number(0)); }},
    {"shot", [](Journey& journey, const Arguments& words) { journey.Shot(words.Word(0)); }},
    {"size",
     [](Journey& journey, const Arguments& words) {
         // A frame runs after the change, before the next step looks at the screen.
         Screen::SetSize(ToInt(words.Number(0)), ToInt(words.Number(1)));
         journey.Frame();
     }},
    {"tree", [](Journey&, const Arguments&) { std::cout << DescribeScreen() << std::flush; }},
    {"expect text", Expect<IsTextShown, true>},
    {"expect no text", Expect<IsTextShown, false>},
    {"expect shown", Expect<IsShown, true>},
    {"expect hidden", Expect<IsShown, false>},
    {"expect untouchable",
     [](Journey& journey, const Arguments& words) {
         // The aim is taken just once, so the wait comes first: before the lock is in force, a
         // touch could still get through.
         journey.WaitUntilClear(InputLockInForce);
         if (AimAt(words.Rest()).obstacle.empty()) throw Error("a touch reaches it");
     }},
    {"expect error", [](Journey& journey, const Arguments& words) { journey.ExpectError(words.Rest()); }},
};

}  // namespace
}  // namespace zqd::driver
