/*
 * Turns clicks on a label into link callbacks. CHECK_URL_CLICK gives a label that holds links this
 * component and a click area; OnClick then asks the label for the link at the last pointer
 * position and calls one of two callbacks, depending on whether there is one.
 */
#include "ui/widgets/ui_url_click.h"

#include "engine/scene/describe.h"
#include "engine/toolkit/controls/click_area.h"
#include "engine/toolkit/controls/ui_camera.h"

namespace zqd {

ZQD_DESCRIBE(UIUrlClick) {
    ZQD_HANDLERS(OnClick);
}

Ref<UIUrlClick> UIUrlClick::CHECK_URL_CLICK(const Ref<UILabel>& label, bool unset, delUrlClickedCallback on_link,
                                            delNoneUrlClickedCallback beside_link, bool auto_resize) {
    if (!label) return nullptr;
    if (unset) {
        const Ref<UIUrlClick> click = label->GetComponent<UIUrlClick>();
        if (click) click->UnInit();
        return click;
    }
    if (!label->HasURLSymbol()) return nullptr;
    // A label that is set up twice keeps one component, and the newer callbacks replace the older.
    const Ref<UIUrlClick> click = label->Object().GetOrAddComponent<UIUrlClick>();
    click->Init(label, std::move(on_link), std::move(beside_link), auto_resize);
    return click;
}

void UIUrlClick::Init(Ref<UILabel> label, delUrlClickedCallback on_link, delNoneUrlClickedCallback beside_link,
                      bool auto_resize) {
    mUILabel = std::move(label);
    mUrlClickCallback = std::move(on_link);
    mNoneUrlClickCallback = std::move(beside_link);
    // Every Init clears this flag, so a caller who wants the area to outlive UnInit sets it
    // afterwards.
    DontDisableColliderWhenUnInit = false;
    const Ref<ClickArea> area = mUILabel->Object().GetOrAddComponent<ClickArea>();
    area->SetEnabled(true);
    // No size means that the area follows the label. Otherwise a size set earlier is kept, or the
    // label's present size is pinned.
    area->size = auto_resize ? std::nullopt : std::optional(area->size.value_or(mUILabel->Size()));
}

void UIUrlClick::UnInit() {
    mUrlClickCallback = nullptr;
    mNoneUrlClickCallback = nullptr;
    if (mUILabel && !DontDisableColliderWhenUnInit) mUILabel->GetComponent<ClickArea>()->SetEnabled(false);
}

void UIUrlClick::OnClick() {
    if (!mUILabel) return;
    const Vector3 world = UICamera::LastWorldPosition();
    const std::string link = mUILabel->GetUrlAtPosition(world);
    if (link.empty()) return mNoneUrlClickCallback(mUILabel);
    mUrlClickCallback(mUILabel, link, world);
}

}  // namespace zqd
