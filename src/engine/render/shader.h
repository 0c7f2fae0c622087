#pragma once

#include <string>
#include <string_view>

#include "base/shared.h"
#include "base/vector.h"

namespace zqd {

class Texture;

// The built-in shaders. Each also exists under its name followed by " Text", for labels.
namespace shaders {
inline constexpr char kPlain[] = "Unlit/Transparent Colored";
inline constexpr char kAdditive[] = "Unlit/Additive";
inline constexpr char kGrayscale[] = "UIAddon/Grayscale";    // "_Amount"
inline constexpr char kColorBlend[] = "UIAddon/ColorBlend";  // "_Color", "_Amount"
inline constexpr char kWhiteOut[] = "UIAddon/WhiteOut";      // "_Amount"
inline constexpr char kDissolve[] = "UIAddon/Dissolve";      // "_Distortion" 0..1, "_Size" (a seed), "_Alpha"
inline constexpr char kBurn[] = "UIAddon/Burn";              // "_Distortion" 0..10, "_Alpha"
inline constexpr char kGlass[] = "UIAddon/Glass";            // Shows the global texture "_GrabBlurTexture".
inline constexpr char kMask[] = "Custom/SpriteWithMask";     // Multiplies by the alpha of the texture "_Mask".
inline constexpr char kSkeleton[] = "Skeleton/Standard";
inline constexpr char kFastBlur[] = "Hidden/FastBlur";                 // One pass along the vector "offsets".
inline constexpr char kSeparableBlur[] = "Hidden/SeparableGlassBlur";  // Likewise.
}  // namespace shaders

// A named way to colour a pixel. There is one object for each name, so handles can be compared.
class Shader {
public:
    Shader(int id, std::string name, std::string_view source) : id_(id), name_(std::move(name)), source_(source) {}

    // Empty for an unknown name.
    static Shared<Shader> Find(std::string_view name);
    static const Shared<Shader>& Plain();

    // Values for every material that has none of its own under that name.
    static void SetGlobalVector(std::string_view name, Vector4 value);
    static void SetGlobalTexture(std::string_view name, Shared<Texture> texture);

    int Id() const { return id_; }
    const std::string& Name() const { return name_; }
    // Defines `vec4 Shade()`, the premultiplied colour of a pixel.
    std::string_view Source() const { return source_; }

private:
    int id_;
    std::string name_;
    std::string_view source_;
};

}  // namespace zqd
