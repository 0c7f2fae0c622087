/*
 * Runs two tooltip hosts and places their frames on the screen. Init makes the hosts; until then
 * Open does nothing. Open closes both hosts and fills the first, while OpenFromTooltip fills the
 * second, for a link inside a tooltip that is already shown. MeasureScreen keeps the screen's
 * bounds and ratios, in units from the middle of the screen, and the Move functions rely on them
 * to keep a frame inside.
 */
#include "ui/tooltips/tooltip_manager.h"

#include "base/format.h"
#include "engine/scene/describe.h"
#include "engine/templates/layout_box.h"
#include "engine/templates/template.h"
#include "engine/toolkit/controls/ui_camera.h"
#include "engine/toolkit/ui_geometry.h"
#include "engine/toolkit/ui_panel.h"
#include "engine/toolkit/ui_root.h"
#include "engine/toolkit/ui_sprite.h"
#include "engine/window/screen.h"
#include "system/global_data.h"
#include "system/scene_instance.h"
#include "system/shell.h"
#include "ui/tooltips/tooltip.h"

namespace zqd {

namespace {

// The host's template.
constexpr const char* kHostTemplate = "Tooltip";

}  // namespace

ZQD_DESCRIBE(TooltipManager) {
    ZQD_OPTIONAL_FIELDS(m_Root);
}

Ref<TooltipManager> TooltipManager::Find() {
    return FindSceneInstance(_instance);
}

TooltipManager& TooltipManager::Instance() {
    if (const Ref<TooltipManager> manager = Find()) return *manager;
    // It has no hosts and makes none.
    static auto* silent = [] {
        auto* manager = new TooltipManager;
        // Marked as done, so that Init returns at once and the silent manager stays without hosts.
        manager->mIsInit = true;
        return manager;
    }();
    return *silent;
}

void TooltipManager::OnStart() {
    if (!Object().Parent()) Object().KeepAcrossScenes();
}

void TooltipManager::Init() {
    if (mIsInit) return;
    // Set before the template is looked up, so a missing template is not searched for again on
    // later calls.
    mIsInit = true;
    if (!m_Root) m_Root = UIRoot::Of(Object());
    const Shared<Template> host = Template::Find(kHostTemplate);
    if (!host || !host->Prototype()->GetComponent<Tooltip>()) return;
    const Ref<SceneObject> parent = Shell::Current().CommonRoot();
    mTooltip = host->Instantiate<Tooltip>(parent);
    mTooltip2 = host->Instantiate<Tooltip>(parent);
    mTooltip2->Object().SetName("Tooltip2");
    mTooltip2->Init(100, 100);
    mTooltip->Init(0, 0);
    // Needs the first host, whose root it measures; later changes of the window's size come
    // through the event.
    MeasureScreen();
    UIRoot::ScreenResized() += Bind(this, &TooltipManager::MeasureScreen);
}

// Measured again whenever the window changes its size.
void TooltipManager::MeasureScreen() {
    if (!mTooltip) return;
    // The screen has its new size, but the host's root follows it only at the next layout.
    LayoutBox::Flush();
    const UIWidget& root = *mTooltip->m_MainRoot;
    mfHalfScreenHeight = static_cast<float>(root.Height() / 2);
    mfHalfScreenWidth = static_cast<float>(root.Width() / 2);
    // Pixels per unit: a screen 1440 wide over a root 720 wide gives 2.
    fScreenRatioWidth = static_cast<float>(Screen::Width()) / static_cast<float>(root.Width());
    fScreenRatioHeight = static_cast<float>(Screen::Height()) / static_cast<float>(root.Height());
    mScreenSize =
        Bounds::FromCorners({-mfHalfScreenWidth, -mfHalfScreenHeight, 0}, {mfHalfScreenWidth, mfHalfScreenHeight, 0});
}

void TooltipManager::Open(const Shared<TooltipProperty>& property) {
    if (!property || !mTooltip) return;
    Close();
    // Create can fail after it has begun to fill the host, so the host is closed again.
    if (!mTooltip->Create(property)) mTooltip->Close();
}

void TooltipManager::OpenFromTooltip(const Shared<TooltipProperty>& property) {
    // There are just two levels: the first host must be open and the second free, so a link inside
    // the second tooltip opens nothing further.
    if (!property || !mTooltip || !mTooltip->IsShown() || !mTooltip2 || mTooltip2->IsShown()) return;
    if (!mTooltip2->Create(property)) mTooltip2->Close();
}

bool TooltipManager::IsShown() const {
    return (mTooltip && mTooltip->IsShown()) || (mTooltip2 && mTooltip2->IsShown());
}

void TooltipManager::Close() {
    if (mTooltip2) mTooltip2->Close();
    if (mTooltip) mTooltip->Close();
}

// The link names its kind before the @ and its target after it. The label hands it back on a
// touch, and OnTextURLClicked passes it on to OpenFromText.
std::string TooltipManager::MakeSkillTagTooltip(const std::string& text, eFUNCTION_TYPE function) {
    return Format("[url={0}@{1}]{2}[/url]", SKILLTAG_TOOLTIP_URL_PREFIX, function, text);
}

std::string TooltipManager::MakeSkillTooltip(const std::string& text, int skill_id) {
    return Format("[url={0}@{1}][u]{2}[/u][/url]", SKILL_TOOLTIP_URL_PREFIX, skill_id, text);
}

std::string TooltipManager::MakeFunctionTooltip(eFUNCTION_TYPE function) {
    const std::string name(EnumName(function));
    return Format("[url=skilltag@{0}]{1}[/url]", name,
                  GlobalData::GetLocalizeText(Format("Battle_Text_Func_{0}", name), name));
}

// Keeps z, so a move leaves the frame's depth as it was.
void TooltipManager::SetFramePosition(TooltipFrameBase& frame, float x, float y) {
    SceneObject& object = frame.m_Frame->Object();
    object.SetLocalPosition({x, y, object.LocalPosition().z});
}

void TooltipManager::MoveOnWidget(TooltipFrameBase& frame, const UIWidget& pressed) const {
    const Bounds widget =
        m_Root ? RelativeWidgetBounds(m_Root->Object(), pressed.Object()) : AbsoluteWidgetBounds(pressed.Object());
    const auto w = static_cast<float>(frame.m_Frame->Width());
    const auto h = static_cast<float>(frame.m_Frame->Height());
    // The position is the frame's top left corner. With the screen's top at 640 and the widget's
    // at 500, a frame 100 high fits above and gets its top at 600; one 200 high would reach 700,
    // so it hangs from the widget's lower edge instead.
    float y = mScreenSize.Max().y > widget.Max().y + h ? widget.Max().y + h : widget.Min().y;
    float x = widget.center.x - w * 0.5f;
    // Centred on the widget, then pushed inside: with a half width of 360, a frame 400 wide around
    // 300 would span 100 to 500, so it moves to -40.
    if (x < mScreenSize.Min().x) x = mScreenSize.Min().x;
    if (x + w > mScreenSize.Max().x) x = mScreenSize.Max().x - w;
    AdjustInnerPositionOnScreen(frame, x, y);
    SetFramePosition(frame, x, y);
}

void TooltipManager::MoveOnTouch(TooltipFrameBase& frame) const {
    const Vector2 touch = UICamera::PressingTooltipTouchPos();
    // From pixels counted from the corner to units from the middle: at a ratio of 2 and a half
    // width of 360, a touch at 1080 becomes 180.
    Vector3 p{touch.x / fScreenRatioWidth - mfHalfScreenWidth, touch.y / fScreenRatioHeight - mfHalfScreenHeight, 0};
    const auto h = static_cast<float>(frame.m_Frame->Height());
    Bounds bounds = mTooltip->GetBoundsByInputPosition(frame, p.x, p.y);
    // If there is room, the frame goes above the finger. The box moves along with the point, as
    // the edge tests below compare the two.
    if (mScreenSize.Max().y > bounds.Max().y + h) {
        bounds.center.y += h;
        p.y += h;
    }
    // Against the left and bottom edges, then the right and top ones, all from the same box.
    const Vector3 min = bounds.Min();
    const Vector3 max = bounds.Max();
    const Vector3 screen_min = mScreenSize.Min();
    const Vector3 screen_max = mScreenSize.Max();
    // The shifts are measured from the point as it was here, so one shift does not change the size
    // of the next.
    const float px = p.x;
    const float py = p.y;
    if (min.x < screen_min.x) p.x += px - min.x;
    if (min.y < screen_min.y) p.y += py - min.y;
    // Flips the frame to the other side of the finger: a touch at 200 with a box from 200 to 500
    // moves by -300 to -100, and the frame then ends at the touch.
    if (max.x > screen_max.x) p.x += px - max.x;
    if (max.y > screen_max.y) p.y += py - max.y;
    // A flip can itself cross the opposite edge, so the result is checked once more.
    AdjustInnerPositionOnScreen(frame, p.x, p.y);
    SetFramePosition(frame, p.x, p.y);
}

// Moves the point by just as much as the box sticks out: a left edge at -400 on a screen that
// starts at -360 adds 40 to x. The four tests use the box as first measured, so one that sticks
// out on both sides gets both shifts.
void TooltipManager::AdjustInnerPositionOnScreen(const TooltipFrameBase& frame, float& x, float& y) const {
    // A manager without hosts of its own measures with the host that the frame lies in.
    const Tooltip& host = mTooltip ? *mTooltip : *frame.Object().GetComponentInParent<Tooltip>();
    const Bounds bounds = host.GetBoundsByInputPosition(frame, x, y);
    const Vector3 min = bounds.Min();
    const Vector3 max = bounds.Max();
    const Vector3 screen_min = mScreenSize.Min();
    const Vector3 screen_max = mScreenSize.Max();
    if (min.x < screen_min.x) x += screen_min.x - min.x;
    if (min.y < screen_min.y) y += screen_min.y - min.y;
    if (max.x > screen_max.x) x -= max.x - screen_max.x;
    if (max.y > screen_max.y) y -= max.y - screen_max.y;
}

}  // namespace zqd
