#pragma once

#include <string>

#include "base/delegate.h"
#include "base/enum.h"
#include "ui/widgets/ui_equip_list_item.h"

namespace zqd {

class ClickArea;
class LocalizeText;
class UISprite;

// A row of equipment to choose from, with a check mark, a selection frame, a coloured tag and the looks of a row
// that is disabled, blocked or banned.
class UIEquipQuickSelectionItem : public UIEquipListItem {
    ZQD_COMPONENT(UIEquipQuickSelectionItem, UIEquipListItem);

public:
    ZQD_NESTED_ENUM(eTagColor, int32_t, blue, gold, red);
    using delegateSelected = Delegate<void(Ref<UIEquipQuickSelectionItem>)>;

    // The outline of the tag's caption on each plate, as six hexadecimal digits.
    static const char* TagOutlineCode(eTagColor color);

    using UIEquipListItem::Init;
    // Also sets the plain look.
    void Init(delegateSelected callback);
    void UnInit() override;

    void SetChecked(bool checked);
    void SetSelected(bool selected);
    void SetTag(bool enable, eTagColor color, const std::string& text_key);
    // A disabled row takes no clicks.
    void SetEnable(bool enable);
    void SetRedBlock(bool enable);
    void SetBanMark(bool enable);

    Ref<UISprite> m_CheckIcon;
    Ref<UISprite> m_SelectedFrame;
    Ref<UISprite> m_Tag;
    Ref<LocalizeText> m_TagText;
    Ref<UISprite> m_DisableImg;
    Ref<ClickArea> m_collider;
    Ref<UISprite> m_RedBlockImg;
    Ref<UISprite> m_BanMark;

private:
    void OnClick();

    delegateSelected mCallback;
};

}  // namespace zqd
