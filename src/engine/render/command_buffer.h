#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "base/shared.h"
#include "base/vector.h"

namespace zqd {

class GraphicsDevice;
class Material;
class RenderTarget;

// A recorded list of copies between named temporary targets, which a camera runs in the middle of each picture.
class CommandBuffer {
public:
    explicit CommandBuffer(std::string name) : name_(std::move(name)) {}

    const std::string& Name() const { return name_; }

    // The target has the camera's size divided by `divisor`.
    void GetTemporary(std::string target, int divisor = 1);
    void ReleaseTemporary(std::string target);
    // Copies what the camera has drawn so far.
    void CopyCurrentTarget(std::string target);
    void Blit(std::string source, std::string target, Shared<Material> material = {});
    void SetGlobalVector(std::string name, Vector4 value);
    void SetGlobalTexture(std::string name, std::string target);

    // The renderer calls the second when the camera has finished, which frees the targets that are still held.
    void Execute(GraphicsDevice& device);
    void Finish();

private:
    const Shared<RenderTarget>& Temporary(const std::string& name) const;

    std::string name_;
    std::vector<std::function<void(CommandBuffer&, GraphicsDevice&)>> commands_;
    std::map<std::string, Shared<RenderTarget>> temporaries_;
};

}  // namespace zqd
