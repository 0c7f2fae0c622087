#pragma once

#include <cstdint>

#include "base/enum.h"

// The kinds that a patch list names. Their values are stored and shared with the server.
namespace zqd {

// How a file is fetched.
ZQD_ENUM(eZQDPatchType, int32_t, None, Config, Asset, Download);
// What a file is.
ZQD_ENUM(eZQDPatch_ApplyType, int32_t, None, Network, DataList, Localize, Font, Skin, Sound, Prefab, Archive,
         FullPatch);
// The stage of a progress report.
ZQD_ENUM(eZQDPatch_ApplyState, int32_t, Download, Apply, ApplyFinished, RecoveryCheck);
// What a waiting entry shows.
ZQD_ENUM(eZQDPatch_WaitingType, int32_t, None, WebURL, ImageURL);

}  // namespace zqd
