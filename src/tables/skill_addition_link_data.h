#pragma once

#include "base/shared.h"
#include "net/packets/fwd.h"

namespace zqd {

// The server's records that adjust one skill's values, arranged along the skills that it fires.
class SkillAdditionLinkData {
public:
    using Containers = List<Shared<CS_SkillAdditionContainer>>;

    SkillAdditionLinkData(Shared<CS_SkillAdditionContainer> top, const Containers& all);

    Shared<SkillAdditionLinkData> FindChild(int skill_idn, int action_index) const;

    // For the screens that show the link.
    int curr_enchant = -1;
    int need_enchant = -1;
    Shared<CS_SkillAdditionContainer> top_data;
    // Absent without children.
    SharedList<Shared<SkillAdditionLinkData>> sub_link_list;

private:
    void LinkChildren(const Containers& all, List<int> ancestor_idns);
};

}  // namespace zqd
