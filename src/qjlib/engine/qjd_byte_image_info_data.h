#pragma once

#include <string>

#include "base/list.h"
#include "engine/assets/asset.h"

namespace zqd {

class Material;

// Which materials get their picture from an encoded image, and from which resource folder. From a ".byteimages" file:
//
//     <ByteImages half="true"><Material name="Face" folder="Models/Hero"/></ByteImages>
class QJD_ByteImageInfoData : public Asset {
public:
    bool Contains(const Material& mat) const;
    // Empty for a material that is not named.
    std::string GetResourcePath(const Material& mat) const;

    List<std::string> m_MaterialNames;
    List<std::string> m_ByteImageResourcePath;
    bool m_UseHalfTextureNeeded = false;
    // A file that names no material is not set.
    bool m_IsSet = false;
};

}  // namespace zqd
