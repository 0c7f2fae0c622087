#pragma once

#include <string>

#include "base/delegate.h"
#include "ui/services/card_picker_roles.h"
#include "ui/widgets/ui_card_small_list_item.h"
#include "ui/widgets/ui_equip_quick_selection_item.h"

namespace zqd {

class ClickArea;
class LocalizeText;
class UISprite;

// A row of the quick selection popup with a small card: touchable, with a check mark, a selection frame, a coloured
// tag and the looks of a disabled, blocked or banned row.
class UICardSmallQuickSelectionItem : public UICardSmallListItem, public SmallCardPickerRowRole {
    ZQD_COMPONENT(UICardSmallQuickSelectionItem, UICardSmallListItem);

public:
    // The tag plates are those of the equipment rows.
    using eTagColor = UIEquipQuickSelectionItem::eTagColor;
    using delegateSelected = Delegate<void(Ref<UICardSmallQuickSelectionItem>)>;

    using UICardSmallListItem::Init;
    // Also sets the plain look.
    void Init(delegateSelected callback);
    void UnInit() override;

    int CardIDN() const override;
    void SetChecked(bool on);
    void SetSelected(bool selected) override;
    // Hidden, the text is emptied too.
    void SetTag(bool show, eTagColor color, const std::string& text_key);
    // A disabled row takes no touches.
    void SetEnable(bool enable);
    void SetRedBlock(bool show);
    void SetBanMark(bool show);
    void OnClicked();

    Ref<UISprite> m_CheckIcon;
    Ref<UISprite> m_SelectedFrame;
    Ref<UISprite> m_Tag;
    Ref<LocalizeText> m_TagText;
    Ref<UISprite> m_DisableImg;
    Ref<ClickArea> m_collider;
    Ref<UISprite> m_RedBlockImg;
    Ref<UISprite> m_BanMark;

private:
    delegateSelected mCallback;
};

}  // namespace zqd
