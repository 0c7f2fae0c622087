/*
 * Turns names, font files, ".font" descriptions and sprite atlases into fonts that a text can be
 * laid out in. A lookup by name goes to a map of the fonts found so far, and then to the loader.
 * Requests for a typeface and new symbols pass down the chain of replacements to its last font,
 * whose faces and symbols count. Symbols are kept by atlas and sprite name, and measured when a
 * typeface is requested and the asset version differs from that of the last measuring.
 */
#include "engine/toolkit/ui_font.h"

#include <algorithm>
#include <map>

#include "base/parse.h"
#include "base/resources.h"
#include "base/xml.h"
#include "engine/assets/asset_type.h"
#include "engine/render/material.h"
#include "engine/toolkit/text/font_face.h"
#include "engine/toolkit/ui_atlas.h"
#include "engine/toolkit/ui_widget.h"

namespace zqd {
namespace {

constexpr float kInlineSymbolHeight = 1.1f;  // in ems
// Also in ems. It follows a symbol among letters; a bitmap font uses its own spacing instead.
constexpr float kInlineSymbolGap = 0.1f;

FontFace* chosen_fallback = nullptr;

// The faces that ship with the client are read in place, as some are large.
FontFace* OpenResourceFace(const std::string& name) {
    // The first ending that is found decides, so a ".ttf" hides an ".otf" of the same name.
    for (const char* ending : {".ttf", ".otf", ".ttc"}) {
        if (const auto path = Resources::Find("Fonts/" + name, ending)) return FontFace::Open(path.value());
    }
    return nullptr;
}

// For what the languages' own faces lack. It is large, and reading it from disk takes some milliseconds, so it is
// opened with the main font rather than by the first text that needs one of its letters, inside the opening of some
// screen.
FontFace* ShippedFallback() {
    // The result of the first call is kept, even if it is null, so the file is looked for once.
    static FontFace* const shipped = OpenResourceFace("Fallback");
    return shipped;
}

}  // namespace

// Builds fonts that no label knows yet, and so has nobody to tell.
class FontLoader {
public:
    static Shared<UIFont> Load(AssetFile& file) {
        if (!file.path.ends_with(".font")) return MakeShared<UIFont>(&RequireFace(file.content, file.path));

        const XmlNode root = XmlDocument::Parse(TextAsset(std::move(file.content)).Text(), file.path).Root();
        const auto font = MakeShared<UIFont>(NamedFace(root, "face", file.store), NamedFace(root, "bold", file.store));
        font->symbol_spacing_ = Parse<float>(root.Attribute("spacing", "0"));
        for (const XmlNode& node : root.Children()) ReadSymbols(node, file.store, *font);
        return font;
    }

    static Shared<UIFont> FromResources(const std::string& name) {
        if (Resources::Exists("Fonts/" + name, ".font")) return Assets::Load<UIFont>("Fonts/" + name + ".font");
        // "Body", for example, takes its bold form from "BodyBold". A missing bold file leaves
        // that face null and is no error.
        if (FontFace* face = OpenResourceFace(name)) return MakeShared<UIFont>(face, OpenResourceFace(name + "Bold"));

        const Shared<UIAtlas> atlas = UIAtlas::Find(name);
        if (!atlas) return nullptr;
        const auto font = MakeShared<UIFont>();
        AddSprites(atlas, "", *font);
        return font;
    }

private:
    static FontFace& RequireFace(ByteSpan bytes, const std::string& path) {
        FontFace* face = FontFace::Open(bytes);
        if (!face) throw Error(path + " is no font");
        return *face;
    }

    static FontFace* NamedFace(const XmlNode& root, std::string_view attribute, AssetStore& store) {
        const std::string path = root.Attribute(attribute);
        if (path.empty()) return nullptr;
        const auto file = store.Load<TextAsset>(path);
        if (!file) throw Error(root.Location() + ": there is no " + path);
        return &RequireFace(file->Data(), path);
    }

    // Any node not named "Symbol" is read as a set: the part of its path after the atlas is then a
    // prefix of sprite names, and an empty prefix takes the whole atlas.
    static void ReadSymbols(const XmlNode& node, AssetStore& store, UIFont& font) {
        const bool is_single = node.Name() == "Symbol";
        const std::string path = node.Attribute(is_single ? "sprite" : "sprites");
        const auto [atlas_name, sprite] = UIAtlas::SplitPath(path);
        Shared<UIAtlas> atlas = store.Load<UIAtlas>("Atlas/" + std::string(atlas_name));
        if (!atlas) atlas = UIAtlas::Find(atlas_name);
        if (!atlas) throw Error(node.Location() + ": there is no atlas for " + path);

        if (!is_single) return AddSprites(atlas, sprite, font);
        // Checked at loading, so that a wrong name is reported with its place in the file.
        // Measuring would pass over it silently.
        if (!atlas->GetSprite(sprite)) throw Error(node.Location() + ": there is no sprite " + path);
        font.symbols_.push_back({node.Attribute("text"), atlas, std::string(sprite)});
    }

    static void AddSprites(const Shared<UIAtlas>& atlas, std::string_view prefix, UIFont& font) {
        for (const std::string& name : atlas->SpriteNames()) {
            if (name.starts_with(prefix)) font.symbols_.push_back({name, atlas, name});
        }
    }
};

const AssetType kFontType({".font", ".ttf", ".otf", ".ttc"}, &FontLoader::Load);

UIFont::UIFont(FontFace* regular, FontFace* bold) : regular_(regular), bold_(bold), material_(MakeShared<Material>()) {}

Shared<UIFont> UIFont::Find(std::string_view name) {
    // The map is never destroyed and holds a share of each font, so a font found once lives as
    // long as the process. A name that led to nothing is not recorded and is looked up afresh next
    // time.
    static auto* fonts = new std::map<std::string, Shared<UIFont>, std::less<>>;
    if (const auto found = fonts->find(name); found != fonts->end()) return found->second;

    const Shared<UIFont> font = FontLoader::FromResources(std::string(name));
    if (!font) return nullptr;
    font->SetName(std::string(name));
    fonts->emplace(name, font);
    return font;
}

const Shared<UIFont>& UIFont::Main() {
    static const auto* main = [] {
        auto* font = new Shared<UIFont>(MakeShared<UIFont>());
        (*font)->SetName("Main");
        (*font)->replacement_ = Find("Body");
        ShippedFallback();
        return font;
    }();
    return *main;
}

void UIFont::SetFallback(const Shared<UIFont>& font) {
    // The face is taken from the end of the chain as it is now; a later replacement of that font
    // does not change the fallback. A bitmap font has no face and so clears the choice.
    FontFace* face = font ? font->End().regular_ : nullptr;
    if (std::exchange(chosen_fallback, face) != face) UIWidget::NotifyAssetsChanged();
}

FontFace* UIFont::FallbackFor(char32_t code) {
    // Glyph index 0 is the one a font file keeps for characters it lacks.
    if (chosen_fallback && chosen_fallback->Metrics(code).index != 0) return chosen_fallback;
    FontFace* const shipped = ShippedFallback();
    return shipped && shipped->Metrics(code).index != 0 ? shipped : nullptr;
}

void UIFont::SetReplacement(Shared<UIFont> replacement) {
    if (replacement == replacement_) return;
    // Runs before anything is changed, so a refused call leaves the font as it was. If A stands
    // for B, giving B the replacement A walks from A to B, meets this font and throws.
    for (const UIFont* link = replacement.Get(); link; link = link->replacement_.Get()) {
        if (link == this) throw Error("The font " + Name() + " cannot stand for itself");
    }
    replacement_ = std::move(replacement);
    UIWidget::NotifyAssetsChanged();
}

void UIFont::AddSymbol(std::string sequence, Shared<UIAtlas> atlas, std::string sprite) {
    // The symbol goes to the font this one stands for at the moment, and stays there if the
    // replacement changes later.
    End().symbols_.push_back({std::move(sequence), std::move(atlas), std::move(sprite)});
    UIWidget::NotifyAssetsChanged();
}

Typeface UIFont::GetTypeface() {
    if (replacement_) return End().GetTypeface();
    if (std::exchange(measured_version_, UIWidget::AssetsVersion()) != UIWidget::AssetsVersion()) MeasureSymbols();
    return {regular_, bold_, &FallbackFor, measured_};
}

void UIFont::MeasureSymbols() {
    // Longer sequences come first, so that one which begins with another is met before it. Equal
    // lengths keep the order in which they were added.
    std::ranges::stable_sort(symbols_, std::greater(), [](const Symbol& symbol) { return symbol.sequence.size(); });
    measured_.clear();
    symbol_sprites_.clear();
    float tallest = 0;
    for (const Symbol& symbol : symbols_) {
        const Shared<UISpriteData> sprite = symbol.atlas ? symbol.atlas->GetSprite(symbol.sprite) : nullptr;
        // Leaving out sprites without height keeps the divisions below from dividing by zero. Both
        // lists grow together, as an index into one must mean the same symbol in the other.
        if (!sprite || symbol.sequence.empty() || sprite->Size().y <= 0) continue;
        measured_.push_back({symbol.sequence, sprite->Size().x, sprite->Size().y});
        symbol_sprites_.push_back({symbol.atlas, sprite});
        tallest = std::max(tallest, sprite->Size().y);
    }
    // A bitmap font's symbols keep their sizes among each other; among letters each is as tall as a line.
    for (TextSymbol& symbol : measured_) {
        // With a face, a sprite 22 wide and 44 high is scaled by 1.1 / 44 to 0.55 by 1.1 ems and
        // advances by 0.65. In a bitmap font with heights 40 and 20, these become 1 and 0.5.
        const float scale = regular_ ? kInlineSymbolHeight / symbol.height : 1 / tallest;
        symbol.width *= scale;
        symbol.height *= scale;
        symbol.advance = symbol.width + (regular_ ? kInlineSymbolGap : symbol_spacing_);
    }
}

}  // namespace zqd
