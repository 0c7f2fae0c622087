/*
 * Keeps the one map from template names to gallery samples, which AddGallerySample fills and
 * FindGallerySample reads, and makes the plain samples that call a function or play journey lines.
 */
#include "tests/driver/gallery_samples.h"

#include <map>

#include "base/error.h"
#include "player/player_raid_data.h"
#include "system/save/save_data.h"
#include "tests/driver/journey.h"

namespace zqd::driver {
namespace {

std::map<std::string, GallerySample>& Samples() {
    // Made on first use, so the sample tables of other files can add to it during static
    // initialisation, in whatever order the files are initialised.
    static std::map<std::string, GallerySample> samples;
    return samples;
}

}  // namespace

const GallerySample* FindGallerySample(const std::string& name) {
    const auto found = Samples().find(name);
    return found == Samples().end() ? nullptr : &found->second;
}

AddGallerySample::AddGallerySample(const char* name, GallerySample sample) {
    // emplace leaves the first sample in place and reports false for a second of the same name.
    if (!Samples().emplace(name, std::move(sample)).second) throw Error(std::string("two gallery samples for ") + name);
}

GallerySample Opens(std::function<void()> open) {
    return {.open = [open = std::move(open)](Journey&) { open(); }};
}

void ForgetRaid(Journey& journey) {
    PlayerRaidData::Instance().ExitRaidRoom(true);
    journey.Run("server room-close");
    SaveData::Instance().SetLastRaidIdn(0);
    SaveData::Instance().SetLastRaidKey(0);
}

GallerySample Steps(std::vector<const char*> lines) {
    return {.open = [lines = std::move(lines)](Journey& journey) {
        for (const char* line : lines) journey.Run(line);
    }};
}

}  // namespace zqd::driver
