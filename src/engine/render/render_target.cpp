/*
 * Lends render targets by exact size and keeps up to eight that were given back, oldest first,
 * making a new one when none fits.
 */
#include "engine/render/render_target.h"

#include <algorithm>

namespace zqd {
namespace {

// Resizing the window asks for ever new sizes, so the oldest idle targets go.
constexpr size_t kMaxIdleTargets = 8;

std::vector<Shared<RenderTarget>> idle_targets;

}  // namespace

Shared<RenderTarget> RenderTarget::GetTemporary(int width, int height) {
    const auto found = std::ranges::find_if(idle_targets, [&](const Shared<RenderTarget>& target) {
        return target->Width() == width && target->Height() == height;
    });
    if (found == idle_targets.end()) return MakeShared<RenderTarget>(width, height);
    // Copied before the erase, which destroys the list's own reference.
    Shared<RenderTarget> target = *found;
    idle_targets.erase(found);
    return target;
}

void RenderTarget::ReleaseTemporary(const Shared<RenderTarget>& target) {
    // A target listed twice could be lent to two users at once.
    if (!target || std::ranges::find(idle_targets, target) != idle_targets.end()) return;
    if (idle_targets.size() == kMaxIdleTargets) idle_targets.erase(idle_targets.begin());
    idle_targets.push_back(target);
}

}  // namespace zqd
