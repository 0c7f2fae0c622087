/*
 * Draws a guild emblem by turning five numbers into sprite names and palette colours for three
 * layers. The text form of Setup parses into those numbers and hands them to the numeric form,
 * which runs the single-layer setters. Index setters look up a sprite name and pass it to the name
 * setters, where a missing picture is dealt with. The setters dereference the layer references
 * directly, so these must be bound before any call.
 */
#include "ui/widgets/ui_guild_emblem.h"

#include "engine/scene/describe.h"
#include "engine/toolkit/ui_sprite.h"
#include "player/player_guild_data.h"
#include "ui/framework/prefab_manager.h"
#include "ui/ui_color.h"
#include "ui/widgets/ui_icon.h"

namespace zqd {

namespace {

Color PaletteColor(int color_idx) {
    // The flag goes no further than this function, so callers cannot tell whether the index was
    // found.
    bool exists = false;
    return UIColor::GetGuildColor(color_idx, exists);
}

// Index 0 is "no choice", and other players' clients may write any index, so a missing picture is no error here.
void ShowIfPresent(UIIcon& layer, std::string_view sprite_name) {
    // Setup runs even when the picture is missing; skipping it would leave the previous guild's
    // picture on a reused widget.
    layer.Setup(layer.ContainIcon(sprite_name) ? sprite_name : "");
}

}  // namespace

ZQD_UI_TEMPLATE(UI_GuildEmblem, "UI_GuildEmblem");
ZQD_DESCRIBE(UI_GuildEmblem) {
    ZQD_FIELDS(m_EmblemIMG, m_PatternIMG, m_BackGround);
}

void UI_GuildEmblem::Setup(std::string_view emblem_text) {
    // A value that parsing leaves untouched stays 0, which for a picture means no choice.
    int emblem = 0, emblem_color = 0, pattern = 0, pattern_color = 0, background_color = 0;
    PlayerGuildData::ParseGuildEmblem(emblem_text, emblem, emblem_color, pattern, pattern_color, background_color);
    Setup(emblem, emblem_color, pattern, pattern_color, background_color);
}

void UI_GuildEmblem::Setup(int emblem_idx, int emblem_color_idx, int pattern_idx, int pattern_color_idx,
                           int background_color_idx) {
    // With (3, 5, 0, 2, 1), symbol 3 gets colour 5, pattern 0 is no choice though colour 2 is
    // still applied, and the ground gets colour 1.
    SetEmblemIndex(emblem_idx);
    SetEmblemColor(emblem_color_idx);
    SetPatternIndex(pattern_idx);
    SetPatternColor(pattern_color_idx);
    SetBackGroundColor(background_color_idx);
}

void UI_GuildEmblem::SetEmblemIndex(int index) {
    SetEmblemName(UIIcon::GetGuildEmblemSpirteName(index));
}

void UI_GuildEmblem::SetPatternIndex(int index) {
    SetPatternName(UIIcon::GetGuildEmblemPatternSpirteName(index));
}

void UI_GuildEmblem::SetEmblemName(std::string_view sprite_name) {
    ShowIfPresent(*m_EmblemIMG, sprite_name);
}

void UI_GuildEmblem::SetPatternName(std::string_view sprite_name) {
    ShowIfPresent(*m_PatternIMG, sprite_name);
}

void UI_GuildEmblem::SetEmblemColor(int color_idx) {
    m_EmblemIMG->IconSprite()->SetColor(PaletteColor(color_idx));
}

void UI_GuildEmblem::SetPatternColor(int color_idx) {
    m_PatternIMG->IconSprite()->SetColor(PaletteColor(color_idx));
}

void UI_GuildEmblem::SetBackGroundColor(int color_idx) {
    m_BackGround->SetColor(PaletteColor(color_idx));
}

void UI_GuildEmblem::SetEmbelmAlpha(float alpha) {
    m_EmblemIMG->SetAlpha(alpha);
}

void UI_GuildEmblem::SetBackPattern_Alpha(float alpha) {
    m_PatternIMG->SetAlpha(alpha);
}

void UI_GuildEmblem::SetBackGroundColorAlpha(float alpha) {
    m_BackGround->SetAlpha(alpha);
}

// Hides through alpha alone, so pictures stay assigned. Showing sets each layer to 1, replacing a
// partial alpha such as 0.5. Call it after the colour setters or Setup, as those overwrite alpha.
void UI_GuildEmblem::SetShow(bool show) {
    const float alpha = show ? 1 : 0;
    SetEmbelmAlpha(alpha);
    SetBackPattern_Alpha(alpha);
    SetBackGroundColorAlpha(alpha);
}

}  // namespace zqd
