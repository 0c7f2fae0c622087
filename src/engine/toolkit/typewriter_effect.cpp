/*
 * Turns frame time into a growing count of visible characters for the UILabel on the same object:
 * Play or ResetToBeginning starts the count, OnUpdate raises it, and Finish or Clear ends it.
 */
#include "engine/toolkit/typewriter_effect.h"

#include "base/checked.h"
#include "engine/scene/describe.h"
#include "engine/scene/time.h"
#include "engine/toolkit/ui_label.h"

namespace zqd {

ZQD_DESCRIBE(TypewriterEffect) {
    ZQD_FIELDS(chars_per_second_, finished_);
    ZQD_COPIED_FIELDS(typed_, typing_);
    ZQD_HANDLERS(Finish);
}

void TypewriterEffect::Play(std::string_view text) {
    GetComponent<UILabel>()->SetText(text);
    ResetToBeginning();
}

void TypewriterEffect::ResetToBeginning() {
    GetComponent<UILabel>()->SetVisibleCharacters(0);
    typed_ = 0;
    typing_ = true;
}

void TypewriterEffect::Finish() {
    if (!std::exchange(typing_, false)) return;
    GetComponent<UILabel>()->SetVisibleCharacters(UILabel::kAllCharacters);
    // Taken before finished_ runs, so a one-time callback that one of its handlers adds waits for
    // the next end.
    const Event<> once = finished_once_.Take();
    finished_();
    once();
}

void TypewriterEffect::Clear() {
    typing_ = false;
    finished_once_.Clear();
    const Ref<UILabel> label = GetComponent<UILabel>();
    label->SetText("");
    label->SetVisibleCharacters(UILabel::kAllCharacters);
}

void TypewriterEffect::OnUpdate() {
    if (!typing_) return;
    const Ref<UILabel> label = GetComponent<UILabel>();
    // A float keeps the fractions between frames: at 20 a second, 0.125 s adds 2.5.
    typed_ += Time::InterfaceDelta() * static_cast<float>(chars_per_second_);
    if (chars_per_second_ <= 0 || ToInt(typed_) >= label->CharacterCount()) return Finish();
    label->SetVisibleCharacters(ToInt(typed_));
}

}  // namespace zqd
