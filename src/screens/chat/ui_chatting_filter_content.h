/*
 * Declares a row that serves either as a filter or as an option, depending on which Init method
 * was called; it keeps no on or off state itself, but passes clicks to the panel and is told what
 * to draw.
 */
#pragma once

#include <optional>

#include "engine/scene/component.h"
#include "net/packets/social_enums.h"

namespace zqd {

class LocalizeText;
class UILabel;
class UISpriteMulti;
class UIWidget;
class UI_ChattingFilter;

// One row of the chat filter panel: a message type that the tab shows, or a chat option, with a check and for some
// an extra button.
class UI_ChattingFilterContent : public Component {
    ZQD_COMPONENT(UI_ChattingFilterContent, Component);

public:
    void InitFilter(eCHATTING_MESSAGE_TYPE type, const Ref<UI_ChattingFilter>& panel,
                    const std::optional<std::string>& button_key);
    void InitOption(eCHATTING_OPTION_TYPE option, const Ref<UI_ChattingFilter>& panel,
                    const std::optional<std::string>& button_key);
    void OnLocalizeUpdate();
    // The second mask matters only when on is false.
    void SetupFilter(bool on, eCHATTING_MESSAGE_TYPE shown_elsewhere);
    void SetupOption(bool on);

    // Meaningful only while IsOptionContents is false; OptionType is its counterpart for the other
    // kind.
    eCHATTING_MESSAGE_TYPE FilterType() const { return mFilterType; }
    eCHATTING_OPTION_TYPE OptionType() const { return mOptionType; }
    bool IsOptionContents() const { return mIsOptionContents; }

    Ref<UISpriteMulti> m_Check;
    Ref<UILabel> m_FilterName;
    // Two widths rather than a point: x with the extra button, y without it.
    Vector2 m_FilterNameWidthByButton;
    Ref<UIWidget> m_OptionButton;
    Ref<LocalizeText> m_OptionText;

private:
    void SetButton(const Ref<UI_ChattingFilter>& panel, const std::optional<std::string>& button_key);
    void OnCheckBoxClicked();
    void OnOptionButtonClicked();

    eCHATTING_MESSAGE_TYPE mFilterType = eCHATTING_MESSAGE_TYPE::None;
    eCHATTING_OPTION_TYPE mOptionType = eCHATTING_OPTION_TYPE::None;
    bool mIsOptionContents = false;
    // Receives the row's clicks, so SetButton must have set it before the first one.
    Ref<UI_ChattingFilter> mUIChattingFilter;
};

}  // namespace zqd
