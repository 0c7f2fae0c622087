// The lines that join a made item to up to three materials, as the forge and the equipment promotion draw them.
#pragma once

#include <array>

#include "base/list.h"
#include "base/ref.h"

namespace zqd {

class TweenAlpha;
class UIRect;

// Groups of lines for materials 1, 2, 3, 1+2, 1+3, 2+3 and 1+2+3. All go dark, then the group of the materials
// present lights.
template <class Widget>
void LightMaterialLinks(const std::array<const List<Ref<Widget>>*, 7>& groups, bool first, bool second, bool third) {
    constexpr std::array<int, 8> kGroupOfSet = {-1, 0, 1, 3, 2, 4, 5, 6};
    for (const List<Ref<Widget>>* group : groups) {
        for (const Ref<Widget>& line : *group) {
            if (line) line->SetAlpha(0);
        }
    }
    const int group = kGroupOfSet[(first ? 1 : 0) | (second ? 2 : 0) | (third ? 4 : 0)];
    if (group < 0) return;
    for (const Ref<Widget>& line : *groups[group]) {
        if (line) line->SetAlpha(1);
    }
}

// The pulse of the layout whose item can be made now, and its end.
Ref<TweenAlpha> PulseMaterialLinks(UIRect& effect);
void StopMaterialLinkPulse(Ref<TweenAlpha>& pulse);

// A layout of lines for each number of materials: its background, its `Link` (shown by `SetShow`, lit by `Setup`)
// and its pulse. All go dark and the pulse stops.
template <class Widget, class Link>
void HideMaterialLinkLayouts(Ref<TweenAlpha>& pulse, const List<Ref<Widget>>& backgrounds, const List<Ref<Link>>& links,
                             const List<Ref<Widget>>& effects) {
    StopMaterialLinkPulse(pulse);
    for (const Ref<Widget>& line : backgrounds) line->SetAlpha(0);
    for (const Ref<Link>& link : links) link->SetShow(false);
    for (const Ref<Widget>& effect : effects) effect->SetAlpha(0);
}

// Shows the layout `index` with the materials `present` lit, pulsing when the item can be made; the parts of a
// layout that the lists lack are passed over.
template <class Widget, class Link>
void ShowMaterialLinkLayout(int index, bool can_make, const std::array<bool, 3>& present, Ref<TweenAlpha>& pulse,
                            const List<Ref<Widget>>& backgrounds, const List<Ref<Link>>& links,
                            const List<Ref<Widget>>& effects) {
    if (can_make && effects.HasIndex(index)) pulse = PulseMaterialLinks(*effects[index]);
    if (backgrounds.HasIndex(index)) backgrounds[index]->SetAlpha(1);
    if (!links.HasIndex(index)) return;
    links[index]->SetShow(true);
    links[index]->Setup(present[0], present[1], present[2]);
}

}  // namespace zqd
