#pragma once

#include <string_view>

#include "ui/widgets/ui_base.h"

namespace zqd {

class UIIcon;
class UISprite;

// A guild's emblem: a symbol over a pattern over a plain ground, each in a colour of the guilds' palette. Indexes count
// from 1. A symbol or pattern that the atlas lacks draws nothing.
class UI_GuildEmblem : public UIBase {
    ZQD_COMPONENT(UI_GuildEmblem, UIBase);

public:
    // From the text that the server stores.
    void Setup(std::string_view emblem_text);
    void Setup(int emblem_idx, int emblem_color_idx, int pattern_idx, int pattern_color_idx, int background_color_idx);

    void SetEmblemIndex(int index);
    void SetPatternIndex(int index);
    void SetEmblemName(std::string_view sprite_name);
    void SetPatternName(std::string_view sprite_name);

    // These set the layer's alpha too.
    void SetEmblemColor(int color_idx);
    void SetPatternColor(int color_idx);
    void SetBackGroundColor(int color_idx);

    void SetEmbelmAlpha(float alpha);
    void SetBackPattern_Alpha(float alpha);
    void SetBackGroundColorAlpha(float alpha);
    void SetShow(bool show) override;

    Ref<UIIcon> m_EmblemIMG;
    Ref<UIIcon> m_PatternIMG;
    Ref<UISprite> m_BackGround;
};

}  // namespace zqd
