#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/shared.h"
#include "engine/assets/asset.h"
#include "engine/toolkit/text/text_layout.h"

namespace zqd {

class Material;
class UIAtlas;
struct UISpriteData;

// What a label is set in: an outline face with its bold form, and symbols, which are sequences of characters shown as
// sprites. A font without a face is a bitmap font. A font with a replacement stands for that one, and labels follow at
// once. It loads from a font file or from a ".font" description (see docs/toolkit.md).
class UIFont : public Asset {
public:
    struct SymbolSprite {
        Shared<UIAtlas> atlas;
        Shared<UISpriteData> sprite;
    };

    explicit UIFont(FontFace* regular = nullptr, FontFace* bold = nullptr);

    // The font of that name in the resource folder "Fonts", which is then kept. Failing that, the atlas of that name as
    // a bitmap font in which each sprite's name is a symbol. Empty if there is neither.
    static Shared<UIFont> Find(std::string_view name);
    // The font of labels that name none. It stands for "Body" until it is given another replacement.
    static const Shared<UIFont>& Main();
    // Where characters come from that a label's font lacks, ahead of the font "Fallback".
    static void SetFallback(const Shared<UIFont>& font);

    const Shared<UIFont>& Replacement() const { return replacement_; }
    // Throws when the chain would become a circle.
    void SetReplacement(Shared<UIFont> replacement);

    bool IsBitmap() const { return End().regular_ == nullptr; }
    // The plain material, from which others can be copied.
    const Shared<Material>& GetMaterial() const { return End().material_; }

    void AddSymbol(std::string sequence, Shared<UIAtlas> atlas, std::string sprite);

    // Both are valid until an atlas or font changes. `index` counts the typeface's symbols.
    Typeface GetTypeface();
    const SymbolSprite& SpriteOfSymbol(uint32_t index) const { return End().symbol_sprites_.at(index); }

private:
    friend class FontLoader;

    struct Symbol {
        std::string sequence;
        Shared<UIAtlas> atlas;
        std::string sprite;
    };

    const UIFont& End() const { return replacement_ ? std::as_const(*replacement_).End() : *this; }
    UIFont& End() { return replacement_ ? replacement_->End() : *this; }
    static FontFace* FallbackFor(char32_t code);
    void MeasureSymbols();

    Shared<UIFont> replacement_;
    FontFace* regular_;
    FontFace* bold_;
    Shared<Material> material_;
    std::vector<Symbol> symbols_;
    float symbol_spacing_ = 0;

    // The symbols whose sprites exist.
    std::vector<TextSymbol> measured_;
    std::vector<SymbolSprite> symbol_sprites_;
    uint32_t measured_version_ = 0;
};

}  // namespace zqd
