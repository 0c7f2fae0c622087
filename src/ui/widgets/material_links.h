// The lines that join a made item to up to three materials, as the forge and the equipment promotion draw them.
#pragma once

#include <array>

#include "base/list.h"
#include "base/ref.h"

namespace zqd {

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

}  // namespace zqd
