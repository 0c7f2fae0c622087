#pragma once

#include <string>

#include "base/enum.h"
#include "base/ref.h"

namespace zqd {

class ClickArea;
class LocalizeText;
class UISprite;

// The looks that the rows of the quick selection popup share, with a card or with equipment: a check mark, a
// selection frame, a coloured tag and the looks of a row that is disabled, blocked or banned. The row's template binds
// the widgets.
class QuickSelectionLooks {
public:
    ZQD_NESTED_ENUM(eTagColor, int32_t, blue, gold, red);

    // The outline of the tag's caption on each plate, as six hexadecimal digits.
    static const char* TagOutlineCode(eTagColor color);

    void SetChecked(bool on);
    void SetSelected(bool selected);
    // Hidden, the text is emptied too.
    void SetTag(bool show, eTagColor color, const std::string& text_key);
    // A disabled row takes no touches.
    void SetEnable(bool enable);
    void SetRedBlock(bool show);
    void SetBanMark(bool show);

    Ref<UISprite> m_CheckIcon;
    Ref<UISprite> m_SelectedFrame;
    Ref<UISprite> m_Tag;
    Ref<LocalizeText> m_TagText;
    Ref<UISprite> m_DisableImg;
    Ref<ClickArea> m_collider;
    Ref<UISprite> m_RedBlockImg;
    Ref<UISprite> m_BanMark;

protected:
    ~QuickSelectionLooks() = default;
    // The plain look: unchecked, not selected, untagged and enabled.
    void ResetLooks();
};

}  // namespace zqd
