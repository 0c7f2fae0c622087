#pragma once

#include "base/enum.h"
#include "base/format.h"
#include "core/singleton.h"

namespace zqd {

// The sounds of the interface, which are always loaded.
ZQD_ENUM(eSoundPreload, int32_t, UI_Button_A, UI_Button_B, UI_Button_C, UI_Button_D, UI_Button_E, UI_ToolTip,
         UI_GoldGet, UI_GaugeUp, UI_SetCard, UI_StartGame);

// Plays the sounds and the music.
class SoundManager : public VRL::Singleton<SoundManager> {
public:
    void Init() {}
    void PlayOneShot(const FormatArg& sound);
    void PlayMainMusic();
};

}  // namespace zqd
