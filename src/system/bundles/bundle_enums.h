/*
 * Lists the kinds of bundle, effect and image that the bundle code takes as arguments.
 */
#pragma once

#include "base/enum.h"

namespace zqd {

ZQD_ENUM(eBUNDLE_ASSET_TYPE, int32_t, None, Effect, Image, Atlas, Sound, Info, Skeleton, Voice, Text, Font);
ZQD_ENUM(eBUNDLE_EFFECT_KIND, int32_t, ui, sc, skill);
ZQD_ENUM(eBUNDLE_IMAGE_KIND, int32_t, None, actor, bgb, bgi, card, map, raid, ui, loading);

}  // namespace zqd
