#pragma once

#include <optional>
#include <string>

#include "base/delegate.h"
#include "base/vector.h"
#include "ui/services/card_picker_roles.h"
#include "ui/widgets/ui_card_middle_list_item.h"

namespace zqd {

class ClickArea;
class LocalizeText;
class UISprite;
class UIWidget;

// A row of the quick selection popup with a middle-sized card: touchable, with a check mark, a tag, the looks of a
// disabled, blocked or banned row. The opener's check callback sets them; they stay as set when the row is reused.
// The marks are made with the first one shown, as most rows show none.
class UICardQuickSelectionItem : public UICardMiddleListItem, public CardPickerRowRole {
    ZQD_COMPONENT(UICardQuickSelectionItem, UICardMiddleListItem);

public:
    using delegateSelected = Delegate<void(Ref<UICardQuickSelectionItem>)>;

    using UICardMiddleListItem::Init;
    // Also sets the plain look.
    void Init(delegateSelected callback);
    void UnInit() override;

    int CardIDN() const override { return UICardMiddleListItem::CardIDN(); }
    void SetSelected(bool selected);
    // Hidden, the label keeps its text.
    void SetTag(bool show, const std::string& text_key);
    // An empty colour keeps the outline.
    void SetTag(bool show, const std::string& text_key, const std::string& outline_color) override;
    void SetTagkImg(const std::string& sprite) override;
    // A disabled row takes no touches.
    void SetEnable(bool enable);
    void SetRedBlock(bool show) override;
    // Shows or hides the red block with it.
    void SetBanMark(bool show, const std::string& sprite, const std::string& text_key) override;
    void OnClicked();

    Vector3 m_CardMiddleScale{0.7f, 0.7f, 1};
    // Holds the marks below, found in it when it takes its content.
    Ref<UIWidget> m_Marks;
    Ref<UISprite> m_CheckIcon;
    Ref<UISprite> m_TagIcon;
    Ref<LocalizeText> m_TagText;
    Ref<UISprite> m_DisableImg;
    Ref<ClickArea> m_Collider;
    Ref<UISprite> m_RedBlockImg;
    Ref<UISprite> m_BanMark;

private:
    // Whether the marks are there, made now when `make` asks for them.
    bool TakeMarks(bool make);

    delegateSelected mCallback;
    // The tag's sprite set while the marks were not yet made.
    std::optional<std::string> mTagSprite;
};

}  // namespace zqd
