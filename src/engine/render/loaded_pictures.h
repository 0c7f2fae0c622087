#pragma once

#include "base/shared.h"

namespace zqd {

class Texture;

// Of the pictures loaded from the resources that somebody still holds, such as the backdrops that the templates of
// pages left keep, those that nothing drew since the last call leave the graphics device, as
// `Texture::ReleaseDeviceCopy` has them: drawn again, they are decoded from their files again.
void ReleaseLoadedPicturesNotDrawn();
// A picture decoded from bytes that its holder keeps across page changes, as the image loader's cache keeps those it
// has shown, joins them. Once is enough; a picture that was not read from bytes keeps its copy.
void ReleaseWhenNotDrawn(const Shared<Texture>& picture);

}  // namespace zqd
