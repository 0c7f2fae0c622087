/*
 * Records drawing steps as closures and replays them in order at each Execute. Names of targets
 * are looked up only when a step runs, in a map that the steps themselves fill and empty. The
 * recorded steps stay after Finish, which gives back just the targets still in that map.
 */
#include "engine/render/command_buffer.h"

#include <algorithm>

#include "base/error.h"
#include "engine/render/graphics_device.h"

namespace zqd {

void CommandBuffer::GetTemporary(std::string target, int divisor) {
    divisor = std::max(divisor, 1);
    commands_.push_back([=](CommandBuffer& self, GraphicsDevice& device) {
        // The size is read when the step runs, so it follows the target that is set then.
        self.temporaries_[target] = RenderTarget::GetTemporary(std::max(device.TargetWidth() / divisor, 1),
                                                               std::max(device.TargetHeight() / divisor, 1));
    });
}

void CommandBuffer::ReleaseTemporary(std::string target) {
    commands_.push_back([=](CommandBuffer& self, GraphicsDevice&) {
        // Released before the erase, because Temporary returns a reference into the map.
        RenderTarget::ReleaseTemporary(self.Temporary(target));
        self.temporaries_.erase(target);
    });
}

void CommandBuffer::CopyCurrentTarget(std::string target) {
    commands_.push_back(
        [=](CommandBuffer& self, GraphicsDevice& device) { device.CopyTarget(*self.Temporary(target)); });
}

void CommandBuffer::Blit(std::string source, std::string target, Shared<Material> material) {
    commands_.push_back([=](CommandBuffer& self, GraphicsDevice& device) {
        const Shared<RenderTarget> previous = device.Target();
        const Shared<RenderTarget>& picture = self.Temporary(source);
        device.SetTarget(self.Temporary(target));
        device.Blit(picture, material);
        // Later steps copy and measure the device's target, so it must be the camera's again.
        device.SetTarget(previous);
    });
}

void CommandBuffer::SetGlobalVector(std::string name, Vector4 value) {
    commands_.push_back([=](CommandBuffer&, GraphicsDevice&) { Shader::SetGlobalVector(name, value); });
}

void CommandBuffer::SetGlobalTexture(std::string name, std::string target) {
    // The target must have been taken by an earlier step and still be held when this one runs.
    commands_.push_back(
        [=](CommandBuffer& self, GraphicsDevice&) { Shader::SetGlobalTexture(name, self.Temporary(target)); });
}

void CommandBuffer::Execute(GraphicsDevice& device) {
    for (const auto& command : commands_) command(*this, device);
}

void CommandBuffer::Finish() {
    for (const auto& [name, target] : temporaries_) RenderTarget::ReleaseTemporary(target);
    // Cleared so that a second Finish releases nothing twice.
    temporaries_.clear();
}

const Shared<RenderTarget>& CommandBuffer::Temporary(const std::string& name) const {
    // Looked up with find, since indexing would add an empty target under an unknown name instead
    // of reporting it.
    const auto found = temporaries_.find(name);
    if (found == temporaries_.end()) throw Error("The command buffer " + name_ + " holds no target " + name);
    return found->second;
}

}  // namespace zqd
