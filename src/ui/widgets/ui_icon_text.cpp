/*
 * Shows an icon with a localized text beside it, on the side that m_TextPosition names. Setup
 * fills both widgets and then calls UpdatePostion, which places them by their measured sizes, so a
 * later change to either needs that call again.
 */
#include "ui/widgets/ui_icon_text.h"

#include "engine/scene/describe.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_sprite.h"
#include "system/localize_text.h"

namespace zqd {

namespace {

// Keeps the object's z, since the layout works in x and y only.
void Place(SceneObject& object, Vector2 position) {
    object.SetLocalPosition({position.x, position.y, object.LocalPosition().z});
}

}  // namespace

ZQD_DESCRIBE(UIIconText) {
    ZQD_FIELDS(m_Icon, m_Text, m_LocalizeText, m_TextPosition, m_Space);
}

void UIIconText::Setup(std::string_view icon_name, const std::string& text_key) {
    m_Icon->SetSpriteName(icon_name);
    m_LocalizeText->SetText(text_key);
    UpdatePostion();
}

// The text's pivot goes to the edge facing the icon, so the gap stays m_Space however long the
// text is. The text is placed relative to the icon, its parent: with Right, an icon 40 wide and a
// space of 2, it starts at x = 22.
void UIIconText::UpdatePostion() {
    const Vector2 icon = m_Icon->Size();
    const Vector2 text = m_Text->Size();
    Vector2 text_position;
    Vector2 icon_position;
    switch (m_TextPosition) {
        case eTextPosition::Top:
            m_Text->SetPivot(UIWidget::Pivot::Bottom);
            text_position.y = icon.y / 2 + m_Space;
            icon_position.y = -(icon.y + text.y + m_Space) / 2;
            break;
        case eTextPosition::Left:
            m_Text->SetPivot(UIWidget::Pivot::Right);
            text_position.x = -(icon.x / 2 + m_Space);
            icon_position.x = (icon.x + text.x + m_Space) / 2;
            break;
        case eTextPosition::Right:
            m_Text->SetPivot(UIWidget::Pivot::Left);
            text_position.x = icon.x / 2 + m_Space;
            icon_position.x = -(text.x + m_Space) / 2;
            break;
        case eTextPosition::Bottom:
            m_Text->SetPivot(UIWidget::Pivot::Top);
            text_position.y = -(icon.y / 2 + m_Space);
            icon_position.y = (icon.y + text.y + m_Space) / 2;
            break;
    }
    Place(m_Text->Object(), text_position);
    Place(m_Icon->Object(), icon_position);
}

}  // namespace zqd
