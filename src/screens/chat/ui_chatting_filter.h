/*
 * Declares the panel that holds a working copy of one tab's filter and option masks between
 * SetShow and Close. Init makes the rows and must run before SetShow; the rows call back through
 * the two click methods, and the result leaves through the close callback. The backgrounds' first
 * heights outlive each Init, so that the panel can be built again for other types.
 */
#pragma once

#include "base/delegate.h"
#include "engine/scene/component.h"
#include "net/packets/social_enums.h"

namespace zqd {

class UIGrid;
class UILabel;
class UIPanel;
class UISlider;
class UISprite;
class UIWidget;
class UI_ChattingFilterContent;

// The chat filter panel: the message types of the current tab, the chat options, the font size and the window's
// transparency. Its edits reach the window when it closes; the transparency shows at once.
class UI_ChattingFilter : public Component {
    ZQD_COMPONENT(UI_ChattingFilter, Component);

public:
    using delegateCloseCallback = Delegate<void(eCHATTING_MESSAGE_TYPE, eCHATTING_OPTION_TYPE)>;

    // May be called again; it removes the rows of the call before and leaves the panel hidden.
    void Init(const List<eCHATTING_MESSAGE_TYPE>& types, eCHATTING_OPTION_TYPE option_flags,
              delegateCloseCallback close_callback);
    void SetShow(int tab_index, eCHATTING_MESSAGE_TYPE mask, eCHATTING_OPTION_TYPE options);
    // Does nothing unless the panel is shown.
    void Close();
    void UnInit();
    bool IsShow() const { return mIsShow; }
    // Read straight from the slider, as the close callback does not carry it.
    float TransparencyValue() const;

    void OnClickContent(const Ref<UI_ChattingFilterContent>& row);
    void OnClickContentkOptionBTN(const Ref<UI_ChattingFilterContent>& row);
    bool IsOnFilter(eCHATTING_MESSAGE_TYPE type) const;
    void SetFilter(eCHATTING_MESSAGE_TYPE type, bool on);
    bool IsOnOption(eCHATTING_OPTION_TYPE option) const;
    void SetOption(eCHATTING_OPTION_TYPE option, bool on);
    void UpdateOptionFontSize(int percent);
    const List<Ref<UI_ChattingFilterContent>>& FilterContents() const { return mFilterContents; }

    Ref<UIWidget> m_Root;
    Ref<UIWidget> m_ColliderWidgetOnScreen;
    Ref<UIPanel> m_FilterPanel;
    Ref<UISprite> m_FilterWidget;
    // Doubles as the first filter row, so it must never be destroyed with the clones.
    Ref<UI_ChattingFilterContent> m_FilterTemplateContent;
    Ref<UIGrid> m_GridFilter;
    Ref<UISprite> m_OptionWidget;
    Ref<UI_ChattingFilterContent> m_OptionTemplateContent;
    Ref<UIGrid> m_GridOption;
    Ref<SceneObject> m_OptionFontSize;
    Ref<UILabel> m_OptionFontSizeBtnText;
    Ref<SceneObject> m_OptionTransparency;
    Ref<UISlider> m_OptionTransparencySlider;
    Ref<UILabel> m_OptionTransParencyText;

private:
    void OnTransparencyValueChanged();
    void OnFontSizeClicked();
    void OnBackGroundClicked();
    void DestroyContents();
    Ref<UI_ChattingFilterContent> MakeRow(const Ref<UI_ChattingFilterContent>& template_row, const Ref<UIGrid>& grid,
                                          int index);
    // The backgrounds take their first heights back, or measure them the first time.
    void RestoreBackgrounds();
    void ShowPanel(bool shown);

    bool mIsShow = false;
    // Both heights are -1 until RestoreBackgrounds measures them together.
    int mOriginalFilterHeight = -1;
    int mOriginalOptionHeight = -1;
    List<Ref<UI_ChattingFilterContent>> mFilterContents;
    List<Ref<UI_ChattingFilterContent>> mOptionContents;
    // Whether the touch area has been fitted to the root since the last Init.
    bool mInitCollider = false;
    delegateCloseCallback mCloseCallback;
    eCHATTING_MESSAGE_TYPE mChattingFilter = eCHATTING_MESSAGE_TYPE::None;
    eCHATTING_OPTION_TYPE mOptionFilter = eCHATTING_OPTION_TYPE::None;
    // Decides whether a type switched off by a click still shows a check.
    eCHATTING_MESSAGE_TYPE mChattingFiltersWithOutThis = eCHATTING_MESSAGE_TYPE::None;
    // Lower end of the slider as a share of 1; SetShow replaces it when the config has the
    // transparency option.
    float mOptionTransparencyMin = 0.2f;
};

}  // namespace zqd
