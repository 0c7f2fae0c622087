/*
 * Edits a text held as one code point per place while the object is selected. OnUpdate hands each
 * event to HandleKey, HandleShortcut or Type; every edit ends in ReplaceSelection, and every caret
 * move in MoveCaret, whose Show picks the part of the text that the label has room for and has
 * ShowCaret draw the marks on it. Three units meet here: places count code points, the label's
 * offsets count UTF-8 bytes of the shown part, and the limit counts UTF-16 units.
 */
#include "engine/toolkit/controls/ui_input.h"

#include <algorithm>

#include "base/checked.h"
#include "base/control_characters.h"
#include "base/text.h"
#include "engine/scene/describe.h"
#include "engine/scene/time.h"
#include "engine/toolkit/controls/click_area.h"
#include "engine/toolkit/controls/ui_camera.h"
#include "engine/toolkit/text/font_face.h"
#include "engine/toolkit/ui_font.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_sprite.h"
#include "engine/window/window.h"

namespace zqd {
namespace {

// What a field without a limit holds, so that a pasted book does not stall the frame.
constexpr int kLongestText = 10000;

}  // namespace

ZQD_DESCRIBE(UIInput) {
    ZQD_FIELDS(label, limit, password, multiline, change, submit, select, deselect);
    ZQD_OPTIONAL_FIELDS(placeholder);
    ZQD_COPIED_FIELDS(text_, marks_);
    ZQD_HANDLERS(OnSelect, OnPress, OnDrag);
}

void UIInput::OnCreated() {
    Object().GetOrAddComponent<ClickArea>()->keeps_drags = true;
    if (label) label->SizeChanged() += Bind(this, &UIInput::Show);
    Show();
}

// The second line covers the case that SetSelected did not reach OnSelect: text input then ends
// here, without `deselect`. If OnSelect did run, selected_ is already false and the input is not
// stopped twice.
void UIInput::OnDisabled() {
    SetSelected(false);
    if (std::exchange(selected_, false)) Input::StopTextInput();
}

std::string UIInput::Text() const {
    return ToUtf8(text_);
}

// Selects the old text and replaces it, so control characters and the limit are treated as in
// typing, and the caret ends behind the new text. An equal text returns early and leaves caret and
// selection alone.
void UIInput::SetText(std::string_view text) {
    if (text == Text()) return;
    anchor_ = 0;
    caret_ = static_cast<int>(text_.size());
    ReplaceSelection(text);
}

void UIInput::SelectAll() {
    anchor_ = 0;
    MoveCaret(static_cast<int>(text_.size()), true);
}

void UIInput::SetPlaceholder(std::string_view text) {
    if (placeholder) placeholder->SetText(text);
}

// Asks the camera and leaves selected_ to OnSelect. The comparison keeps a field that is not
// selected from clearing the selection of another object.
void UIInput::SetSelected(bool selected) {
    if (selected == (UICamera::SelectedObject() == &Object())) return;
    UICamera::SetSelectedObject(selected ? &Object() : nullptr);
}

// selected_ must change before MoveCaret, because Show and ShowCaret read it. Leaving the field
// puts the caret at 0, which also drops the selection. The events come last, when the field is
// already in its new state.
void UIInput::OnSelect(bool selected) {
    if (selected == selected_) return;
    selected_ = selected;
    selected ? Input::StartTextInput(Input::PointerPosition()) : Input::StopTextInput();
    MoveCaret(selected ? static_cast<int>(text_.size()) : 0, false);
    selected ? select() : deselect();
}

void UIInput::OnPress(bool pressed) {
    // A press sets both ends of the selection; OnDrag then moves only the caret, so the anchor
    // stays where the press began.
    if (const auto point = UICamera::PointerIn(label->Object()); pressed && point) MoveCaret(PlaceAt(*point), false);
}

void UIInput::OnDrag() {
    if (const auto point = UICamera::PointerIn(label->Object())) MoveCaret(PlaceAt(*point), true);
}

void UIInput::OnUpdate() {
    if (!selected_) return;
    for (const InputEvent& event : Input::Events()) {
        // Asked again for each event, since a handler of `submit` or `change` may deselect the
        // field halfway through the frame's events.
        if (!selected_ || !UICamera::Accepts(&Object())) break;
        if (event.type == InputEvent::Type::Text) Type(event.text);
        if (event.type == InputEvent::Type::KeyDown) event.control ? HandleShortcut(event) : HandleKey(event);
    }
    // The caret shows for the first 0.6 of each second since its last move: after 2.7 seconds the
    // remainder is 0.7 and it is hidden. Every move restarts the count, so a moving caret stays
    // visible.
    if (selected_ && !marks_.IsEmpty())
        marks_.Last()->SetAlpha(std::fmod(Time::UnscaledNow() - caret_moved_at_, 1) < 0.6);
}

void UIInput::HandleKey(const InputEvent& event) {
    // Without shift, Left and Right take a selection to its edge instead of stepping: with anchor
    // 2 and caret 5, Left goes to 2 and Right to 5.
    const bool collapses = caret_ != anchor_ && !event.shift;
    switch (event.key) {
        case KeyCode::Left: return MoveCaret(collapses ? std::min(caret_, anchor_) : caret_ - 1, event.shift);
        case KeyCode::Right: return MoveCaret(collapses ? std::max(caret_, anchor_) : caret_ + 1, event.shift);
        case KeyCode::Home: return MoveCaret(0, event.shift);
        case KeyCode::End: return MoveCaret(static_cast<int>(text_.size()), event.shift);
        case KeyCode::Up:
        case KeyCode::Down: {
            // Aims at the point one caret height above or below the middle of the caret and takes
            // the place found there.
            const Rect caret = label->CaretRect(OffsetOf(caret_));
            const float step = event.key == KeyCode::Up ? caret.height : -caret.height;
            return MoveCaret(PlaceAt(caret.Center() + Vector2(0, step)), event.shift);
        }
        case KeyCode::Backspace:
        case KeyCode::Delete:
            // With nothing selected, first selects the neighbour to be erased. At an end of the
            // text MoveCaret clamps, the selection stays empty and `change` is not called.
            if (caret_ == anchor_) MoveCaret(caret_ + (event.key == KeyCode::Delete ? 1 : -1), true);
            return ReplaceSelection({});
        case KeyCode::Return: return multiline ? ReplaceSelection("\n") : submit();
        default: return;
    }
}

void UIInput::HandleShortcut(const InputEvent& event) {
    if (event.key == KeyCode::V) Type(Window::ClipboardText());
    if (event.key == KeyCode::A) SelectAll();
    // A password never reaches the clipboard, so Shown returns the real characters below.
    if ((event.key != KeyCode::C && event.key != KeyCode::X) || password || caret_ == anchor_) return;
    Window::SetClipboardText(Shown(std::min(caret_, anchor_), std::max(caret_, anchor_)));
    if (event.key == KeyCode::X) ReplaceSelection({});
}

// What no font of the label can draw, such as an emoji, would show as a box: it is refused as it is typed.
void UIInput::Type(std::string_view text) {
    if (!label) return ReplaceSelection(text);
    const Typeface face = label->Font()->GetTypeface();
    const auto drawn = [&](char32_t code) {
        // ASCII passes unasked, so a line break gets through to ReplaceSelection, which decides on
        // control characters.
        if (code < 0x80 || !face.regular) return true;
        return face.regular->Metrics(code).index != 0 || (face.fallback && face.fallback(code));
    };
    std::u32string typed = ToUtf32(text);
    std::erase_if(typed, [&](char32_t code) { return !drawn(code); });
    ReplaceSelection(ToUtf8(typed));
}

// The one place that edits text_. After the erasure caret_ may lie beyond the end until MoveCaret
// sets it, so nothing before that call may use it as a place.
void UIInput::ReplaceSelection(std::string_view text) {
    const std::u32string before = text_;
    const int start = std::min(caret_, anchor_);
    text_.erase(start, std::abs(caret_ - anchor_));

    std::u32string typed = ToUtf32(text);
    // A pasted "a\nb" becomes "ab" in a field of one line.
    std::erase_if(typed, [&](char32_t c) { return IsControlCharacter(c) && !(multiline && c == U'\n'); });
    // Measured after the erasure, so the replaced text frees its room: with a limit of 10, a full
    // field and 3 units selected, 3 may come in. The room is negative if the limit was lowered
    // below the present length; nothing is added then.
    const int room = (limit > 0 ? limit : kLongestText) - Utf16Length(Text());
    typed = ToUtf32(Utf16Cut(ToUtf8(typed), std::max(room, 0)));
    text_.insert(start, typed);

    MoveCaret(start + static_cast<int>(typed.size()), false);
    if (text_ != before) change();
}

// Callers may pass places out of range, such as caret_ - 1 at the start. Show runs even if the
// caret stays put, as ReplaceSelection relies on it to bring the new text into the label.
void UIInput::MoveCaret(int place, bool extend) {
    caret_ = Clamp(place, 0, static_cast<int>(text_.size()));
    if (!extend) anchor_ = caret_;
    caret_moved_at_ = Time::UnscaledNow();
    Show();
}

std::string UIInput::Shown(int from, int to) const {
    // A range that ends before it begins is empty, so OffsetOf gives 0 for places scrolled out
    // before first_shown_.
    const int count = std::max(to - from, 0);
    return password ? ToUtf8(std::u32string(count, U'•')) : ToUtf8(std::u32string_view(text_).substr(from, count));
}

// A password's offsets count the bullets that stand in for it, at three bytes each: with
// first_shown_ at 0, place 2 is offset 6.
int UIInput::OffsetOf(int place) const {
    return static_cast<int>(Shown(first_shown_, place).size());
}

// The way back from OffsetOf: counts the code points before the label's byte offset, then adds
// those scrolled out.
int UIInput::PlaceAt(Vector2 local) const {
    return first_shown_ + static_cast<int>(ToUtf32(label->Text().substr(0, label->OffsetAt(local))).size());
}

void UIInput::Show() {
    if (placeholder) placeholder->SetAlpha(text_.empty() ? 1 : 0);
    if (!label) return;
    label->SetSupportsMarkup(false);
    const auto fits = [&](int from, int to) {
        // Trying a range overwrites the label's text, so Show must set the final text after its
        // last search.
        label->SetText(Shown(from, to));
        const Vector2 size = label->MeasureText(multiline ? label->Width() : 0);
        return multiline ? size.y <= label->Size().y : size.x <= label->Size().x;
    };
    // The first place from `low` on for which `test` holds, or `high`.
    const auto search = [](int low, int high, auto test) {
        // Halving needs a test that stays true once it is true. This holds since shortening the
        // text lets it fit, and 10000 places take at most 14 measurements.
        while (low < high) {
            const int middle = (low + high) / 2;
            test(middle) ? high = middle : low = middle + 1;
        }
        return low;
    };

    // Scrolls just far enough to show the caret, and back as far as the text's end allows.
    const int length = static_cast<int>(text_.size());
    const int caret = selected_ ? caret_ : 0;
    // Say 8 of 20 equal characters fit. With the caret at 20 and first_shown_ at 0, the tail fits
    // from 12 on, furthest is 0 and the search moves the start to 12. With the caret then at 5,
    // the start falls back to 5 and the shown part ends at 13. If instead the text shrinks to 15,
    // the start returns to 7, so no room is left empty at the end.
    const int furthest =
        std::min({first_shown_, caret, search(0, length, [&](int from) { return fits(from, length); })});
    first_shown_ = search(furthest, caret, [&](int from) { return fits(from, caret); });
    label->SetText(Shown(first_shown_, search(caret, length, [&](int to) { return !fits(first_shown_, to + 1); })));
    ShowCaret();
}

void UIInput::ShowCaret() {
    for (const Ref<UISprite>& mark : std::exchange(marks_, {})) {
        if (mark) mark->Object().Destroy();
    }
    if (!selected_) return;
    const auto [from, to] = std::minmax(caret_, anchor_);
    for (const Rect& rect : label->SelectionRects(OffsetOf(from), OffsetOf(to))) AddMark(rect, 0.3f);
    // Added last because OnUpdate blinks the last mark.
    const Rect caret = label->CaretRect(OffsetOf(caret_));
    AddMark(Rect::FromCenter(caret.Center(), {2, caret.height}), 1);
}

void UIInput::AddMark(Rect rect, float alpha) {
    const Ref<UISprite> mark = marks_.Add(SceneObject::Create("Mark", &label->Object())->AddComponent<UISprite>());
    mark->SetSprite("white");
    mark->SetDepth(label->Depth());
    mark->SetColor(label->GetColor().WithAlpha(alpha));
    mark->SetRect(rect);
}

}  // namespace zqd
