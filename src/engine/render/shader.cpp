/*
 * Pairs shader names with fragment sources and serves the resulting objects from one table. The
 * table is built on the first call of Find or Plain and does not change afterwards, so every
 * lookup of a name gives the same object. Each source defines `Shade`, whose result is
 * premultiplied, and several of the sums below depend on that. Global values do not touch the
 * table; they go to the material that `Material::Globals` returns.
 */
#include "engine/render/shader.h"

#include <vector>

#include "engine/render/material.h"

namespace zqd {
namespace {

// The sources build on the functions and inputs that `Program` puts before them. A uniform whose name does not begin
// with "u_" is a material parameter.
constexpr std::string_view kPlainSource = "vec4 Shade() { return Base(); }";

// The colour is premultiplied, so under premultiplied blending an alpha of zero takes nothing from
// what lies behind, and the colour is added to it.
constexpr std::string_view kAdditiveSource = "vec4 Shade() { return vec4(Base().rgb, 0.0); }";

// The three weights add up to 1, so white stays white and the grey does not exceed the alpha.
constexpr std::string_view kGrayscaleSource = R"(
uniform float _Amount;
vec4 Shade() {
    vec4 color = Base();
    return vec4(mix(color.rgb, vec3(dot(color.rgb, vec3(0.299, 0.587, 0.114))), clamp(_Amount, 0.0, 1.0)), color.a);
})";

// `_Color` is scaled by the pixel's alpha to be premultiplied like the picture; otherwise
// see-through pixels would gain colour. Its own alpha weakens the blend: `_Amount` 0.5 with alpha
// 0.5 mixes in a quarter.
constexpr std::string_view kColorBlendSource = R"(
uniform vec4 _Color;
uniform float _Amount;
vec4 Shade() {
    vec4 color = Base();
    return vec4(mix(color.rgb, _Color.rgb * color.a, clamp(_Amount * _Color.a, 0.0, 1.0)), color.a);
})";

// `color.aaaa` is white premultiplied by the pixel's alpha, so the outline stays as it was.
constexpr std::string_view kWhiteOutSource = R"(
uniform float _Amount;
vec4 Shade() {
    vec4 color = Base();
    return mix(color, color.aaaa, clamp(_Amount, 0.0, 1.0));
})";

// A glowing rim eats its way through the picture.
constexpr std::string_view kDissolveSource = R"(
uniform float _Distortion;
uniform float _Size;
uniform float _Alpha;
vec4 Shade() {
    vec4 color = Base();
    float left = Clouds(v_uv * vec2(5.0, 7.0) + _Size * 40.0) + 0.2 - _Distortion * 1.25;
    vec3 ember = mix(vec3(1.0, 0.9, 0.5), vec3(0.9, 0.25, 0.05), smoothstep(0.01, 0.07, left));
    color.rgb = mix(ember * color.a, color.rgb * smoothstep(0.04, 0.2, left), smoothstep(0.06, 0.1, left));
    return color * smoothstep(0.0, 0.02, left) * (1.0 - _Alpha);
})";

// Flames rise over the picture, which shimmers in their heat.
constexpr std::string_view kBurnSource = R"(
uniform float _Distortion;
uniform float _Alpha;
vec4 Shade() {
    float heat = clamp(_Distortion / 10.0, 0.0, 1.0);
    float flame = Clouds(v_uv * vec2(6.0, 4.0) - vec2(0.0, u_time * 2.5));
    vec4 color = Texel(v_uv + (flame - 0.5) * 0.05 * heat) * v_color;
    float fire = smoothstep(0.0, 0.8, flame + heat * 1.3 - v_uv.y * 0.6 - 0.7) * min(heat * 4.0, 1.0);
    color.rgb = min(color.rgb + vec3(1.2, fire * 0.8, fire * fire * 0.35) * fire * color.a, color.aaa);
    return color * (1.0 - _Alpha);
})";

// The texture is looked up by the pixel's place on the target, not by `v_uv`, so it stays still
// when the quad moves.
constexpr std::string_view kGlassSource = R"(
uniform sampler2D _GrabBlurTexture;
vec4 Shade() { return vec4(texture(_GrabBlurTexture, gl_FragCoord.xy / u_target_size).rgb, 1.0) * Base(); })";

constexpr std::string_view kMaskSource = R"(
uniform sampler2D _Mask;
vec4 Shade() { return Base() * texture(_Mask, v_uv).a; })";

// Seven samples whose weights add up to 1: 0.28 + 2 * (0.22 + 0.105 + 0.035). Brightness is kept.
constexpr std::string_view kBlurSource = R"(
uniform vec4 offsets;
vec4 Pair(float steps) { return Texel(v_uv + offsets.xy * steps) + Texel(v_uv - offsets.xy * steps); }
vec4 Shade() { return (Texel(v_uv) * 0.28 + Pair(1.0) * 0.22 + Pair(2.0) * 0.105 + Pair(3.0) * 0.035) * v_color; })";

// The plain shader has to stay first, because `Plain` returns the front of the table. Ids follow
// this order too.
constexpr std::pair<const char*, std::string_view> kSources[] = {
    {shaders::kPlain, kPlainSource},         {shaders::kAdditive, kAdditiveSource},
    {shaders::kGrayscale, kGrayscaleSource}, {shaders::kColorBlend, kColorBlendSource},
    {shaders::kWhiteOut, kWhiteOutSource},   {shaders::kDissolve, kDissolveSource},
    {shaders::kBurn, kBurnSource},           {shaders::kGlass, kGlassSource},
    {shaders::kMask, kMaskSource},           {shaders::kSkeleton, kPlainSource},
    {shaders::kFastBlur, kBlurSource},       {shaders::kSeparableBlur, kBlurSource},
};

const std::vector<Shared<Shader>>& AllShaders() {
    static const std::vector<Shared<Shader>> all = [] {
        std::vector<Shared<Shader>> made;
        for (const auto& [name, source] : kSources) {
            // Glyphs are sampled as white with an alpha, so a label needs no other source.
            for (const char* suffix : {"", " Text"}) {
                // Ids start at 1: plain gets 1, its text twin 2, additive 3. The source is kept as
                // a view, which is sound because the sources are constants.
                made.push_back(
                    MakeShared<Shader>(static_cast<int>(made.size()) + 1, std::string(name) + suffix, source));
            }
        }
        return made;
    }();
    return all;
}

}  // namespace

Shared<Shader> Shader::Find(std::string_view name) {
    for (const Shared<Shader>& shader : AllShaders()) {
        if (shader->Name() == name) return shader;
    }
    return {};
}

const Shared<Shader>& Shader::Plain() {
    return AllShaders().front();
}

void Shader::SetGlobalVector(std::string_view name, Vector4 value) {
    Material::Globals().SetVector(name, value);
}

void Shader::SetGlobalTexture(std::string_view name, Shared<Texture> texture) {
    Material::Globals().SetTexture(name, std::move(texture));
}

}  // namespace zqd
