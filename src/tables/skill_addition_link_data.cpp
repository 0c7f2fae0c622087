/*
 * Arranges the server's flat records into a tree, starting at one top record and following
 * parent_unique_idn downwards. FindChild then steps down one level, by the fired skill and the
 * number of the action that fires it.
 */
#include "tables/skill_addition_link_data.h"

#include "base/shared_list.h"
#include "net/packets/card_data.h"

namespace zqd {

SkillAdditionLinkData::SkillAdditionLinkData(Shared<CS_SkillAdditionContainer> top, const Containers& all)
    : top_data(std::move(top)) {
    LinkChildren(all, {});
}

// The records come from the server and may name themselves or each other as parent.
void SkillAdditionLinkData::LinkChildren(const Containers& all, List<int> ancestor_idns) {
    ancestor_idns.Add(top_data->unique_idn);
    for (const auto& container : all) {
        if (!container || container->parent_unique_idn != top_data->unique_idn) continue;
        // Each branch has its own copy of the list, so a record is kept out only below itself and
        // may still appear in other branches.
        if (ancestor_idns.Contains(container->unique_idn)) continue;

        // Built without records so that its constructor links nothing; the call below links it
        // with its ancestors known.
        const auto child = MakeShared<SkillAdditionLinkData>(container, Containers());
        child->LinkChildren(all, ancestor_idns);
        AddToList(sub_link_list, child);
    }
}

Shared<SkillAdditionLinkData> SkillAdditionLinkData::FindChild(int skill_idn, int action_index) const {
    return OrEmpty(sub_link_list).Find([&](const auto& child) {
        return child->top_data->skill_idn == skill_idn && child->top_data->parent_action_idx == action_index;
    });
}

}  // namespace zqd
