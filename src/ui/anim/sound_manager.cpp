#include "ui/anim/sound_manager.h"

#include "base/log.h"

namespace zqd {

void SoundManager::PlayOneShot(const FormatArg&) {
    NotBuilt("sounds");
}

void SoundManager::PlayMainMusic() {
    NotBuilt("sounds");
}

}  // namespace zqd
