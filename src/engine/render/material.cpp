/*
 * Keeps a material's named parameters in two lists, one of vectors and one of textures, searched
 * by name from the front. The setters go through SetValue, which overwrites or appends, so a name
 * is held at most once in each list.
 */
#include "engine/render/material.h"

#include <algorithm>

namespace zqd {
namespace {

// `Pairs` may be const, which gives the const getters a pointer to const. The pointer holds only
// until the list grows.
template <class Pairs>
auto* FindValue(Pairs& pairs, std::string_view name) {
    const auto found = std::ranges::find_if(pairs, [&](const auto& pair) { return pair.first == name; });
    return found == pairs.end() ? nullptr : &found->second;
}

template <class T>
void SetValue(std::vector<std::pair<std::string, T>>& pairs, std::string_view name, T value) {
    if (T* known = FindValue(pairs, name)) {
        *known = std::move(value);
    } else {
        pairs.emplace_back(name, std::move(value));
    }
}

}  // namespace

Material& Material::Globals() {
    static Material globals = [] {
        Material defaults;
        defaults.SetFloat("_Amount", 1);
        defaults.SetColor("_Color", Color::White());
        return defaults;
    }();
    return globals;
}

void Material::SetVector(std::string_view name, Vector4 value) {
    SetValue(vectors_, name, value);
}

void Material::SetTexture(std::string_view name, Shared<Texture> texture) {
    SetValue(textures_, name, std::move(texture));
}

Color Material::GetColor(std::string_view name) const {
    const Vector4 value = FindVector(name).value_or(Vector4{});
    return {value.x, value.y, value.z, value.w};
}

// Tells a parameter that was never set from one set to zero, which GetColor cannot.
std::optional<Vector4> Material::FindVector(std::string_view name) const {
    if (const Vector4* value = FindValue(vectors_, name)) return *value;
    return std::nullopt;
}

Shared<Texture> Material::GetTexture(std::string_view name) const {
    if (const Shared<Texture>* texture = FindValue(textures_, name)) return *texture;
    return {};
}

}  // namespace zqd
