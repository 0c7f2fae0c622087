/*
 * Looks through the template's atlases one by one for an equal name.
 */
#include "ui/widgets/atlas_ref_container.h"

#include "engine/scene/describe.h"
#include "engine/toolkit/ui_atlas.h"

namespace zqd {

ZQD_DESCRIBE(AtlasRefContainer) {
    ZQD_OPTIONAL_FIELDS(m_AtlasReferenceArray);
}

Shared<UIAtlas> AtlasRefContainer::GetAtlas(std::string_view name) const {
    // Empty entries are skipped before their name is read.
    return m_AtlasReferenceArray.Find([&](const Shared<UIAtlas>& atlas) { return atlas && atlas->Name() == name; });
}

}  // namespace zqd
