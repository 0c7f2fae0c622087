#pragma once

namespace zqd {

// Of the pictures loaded from the resources that somebody still holds, such as the backdrops that the templates of
// pages left keep, those that nothing drew since the last call leave the graphics device, as
// `Texture::ReleaseDeviceCopy` has them: drawn again, they are decoded from their files again.
void ReleaseLoadedPicturesNotDrawn();

}  // namespace zqd
