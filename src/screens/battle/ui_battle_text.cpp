/*
 * Shows one floating battle text or number over a target and reports back when its animation ends.
 * ShowNumericText and ShowText both start with Prepare, which clears what an earlier show left,
 * then fill one of two labels and hide the other; the clip starts at once or, with a delay, from
 * OnUpdate. While it plays, OnUpdate keeps the object on the target and rescales it, and Finish
 * runs the callback once the clip has stopped. Init has to run before the first show, as it reads
 * the template's outline colour and the animation speed.
 */
#include "screens/battle/ui_battle_text.h"

#include <cmath>

#include "engine/scene/describe.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_sprite.h"
#include "engine/tween/clip_player.h"
#include "engine/tween/ui_tweens.h"
#include "net/packets/config.h"
#include "player/battle_data.h"
#include "screens/battle/ui_battle_text_container.h"
#include "ui/widgets/ui_icon.h"
#include "ui/widgets/ui_sprite_multi.h"

namespace zqd {
namespace {

// Indices into the pictures of m_Icon, passed to SetActiveIndex; the show methods use -1 for no
// icon.
constexpr int kCriticalIcon = 0;
constexpr int kBlockIcon = 1;

Color Rgb(uint8_t r, uint8_t g, uint8_t b) {
    return Color(Color32{r, g, b, 255});
}

// The theme's text colour.
const Color kLightOutline = Rgb(243, 231, 204);

float ConfiguredTextSpeed() {
    const Shared<CS_BattleConfig>& config = BattleData::Instance().BattleConfig();
    if (!config || !config->client_config) return 0;
    return config->client_config->text_anim_speed;
}

void SetWidgetAlpha(const Ref<UIWidget>& widget, float alpha) {
    if (widget) widget->SetAlpha(alpha);
}

}  // namespace

ZQD_DESCRIBE(UIBattle_Text) {
    ZQD_FIELDS(m_TextParent, m_Text, m_SymbolText, m_Anim, m_Icon);
    // These may be missing from a prefab, so they are checked for null before use.
    ZQD_OPTIONAL_FIELDS(m_SkillIconFrame, m_SkillIcon, m_SkillIconFill, m_SkillIconFillTween);
}

const char* UIBattle_Text::GetAnimName(eBattleTextType type) {
    switch (type) {
        case eBattleTextType::Damage:
        case eBattleTextType::Critical:
        case eBattleTextType::Block: return "Anim_Text_Damage";
        case eBattleTextType::Resurrection:
        case eBattleTextType::Heal:
        case eBattleTextType::Shield: return "Anim_Text_Heal";
        case eBattleTextType::MarkerDamage:
        case eBattleTextType::MarkerState:
        case eBattleTextType::MarkerDeBuff: return "Anim_Text_Marker";
        default: return "Anim_Text_State";
    }
}

// A type without an outline here takes the template's, and types without a case, Critical among
// them, come out white.
UIBattle_Text::TextColors UIBattle_Text::ColorsOf(eBattleTextType type) {
    switch (type) {
        case eBattleTextType::Damage: return {Rgb(198, 8, 0), Rgb(254, 94, 0)};
        case eBattleTextType::Heal: return {Rgb(32, 194, 0), Rgb(179, 255, 0)};
        case eBattleTextType::Miss:
        case eBattleTextType::Counter:
        case eBattleTextType::Immune: return {Rgb(191, 182, 172), Rgb(255, 249, 229)};
        case eBattleTextType::Gold: return {Rgb(255, 185, 0), Rgb(255, 245, 163)};
        case eBattleTextType::Exp:
        case eBattleTextType::State: return {Rgb(0, 107, 255), Rgb(159, 247, 255)};
        case eBattleTextType::SkillFuncInc: return {Rgb(194, 73, 0), Rgb(255, 180, 0)};
        case eBattleTextType::SkillFuncDec:
        case eBattleTextType::MarkerDamage:
        case eBattleTextType::MarkerState:
        case eBattleTextType::MarkerDeBuff: return {Rgb(119, 0, 194), Rgb(210, 0, 255), kLightOutline};
        case eBattleTextType::ActiveTimeInc: return {Rgb(195, 74, 0), Rgb(255, 179, 0)};
        case eBattleTextType::ActiveTimeDec: return {Rgb(119, 0, 194), Rgb(208, 0, 255), kLightOutline};
        case eBattleTextType::Shield: return {Rgb(5, 152, 172), Rgb(2, 93, 106)};
        default: return {Color::White(), Color::White()};
    }
}

// The sign and each digit carry the type's prefix letter: Damage with 120 gives "rmr1r2r0", and
// ActiveTimeInc with 5 gives "yty5".
std::string UIBattle_Text::SymbolTextOf(eBattleTextType type, int number, bool hide_number) {
    if (hide_number) return {};
    std::string_view prefix = "g";
    std::string_view sign;
    switch (type) {
        case eBattleTextType::Damage:
        case eBattleTextType::Critical:
        case eBattleTextType::Block: prefix = "r", sign = "m"; break;
        case eBattleTextType::Resurrection:
        case eBattleTextType::Heal: prefix = "g", sign = "p"; break;
        case eBattleTextType::ActiveTimeInc: prefix = "y", sign = "t"; break;
        case eBattleTextType::ActiveTimeDec: prefix = "p", sign = "t"; break;
        default: break;
    }
    std::string text;
    text += prefix;
    text += sign;
    for (char digit : std::to_string(number)) {
        text += prefix;
        text += digit;
    }
    return text;
}

void UIBattle_Text::Init(Ref<UIBattle_TextContainer> container) {
    mContainer = std::move(container);
    // Read before any ShowText changes it, so that a text reused after a type with its own outline
    // gets this colour back.
    mTemplateOutline = m_Text->EffectColor();
    const float speed = ConfiguredTextSpeed();
    mAnimSpeed = speed > 0 ? speed : 1;
}

// The skill icon's fill lies one step above the icon and the frame two, so texts need depths at
// least three apart to keep their parts from interleaving.
void UIBattle_Text::SetDepth(int depth) {
    m_Text->SetDepth(depth);
    m_SymbolText->SetDepth(depth);
    if (const Ref<UISprite> icon = m_Icon->Sprite()) icon->SetDepth(depth);
    if (m_SkillIcon) m_SkillIcon->SetDepth(depth);
    if (m_SkillIconFill) m_SkillIconFill->SetDepth(depth + 1);
    if (m_SkillIconFrame) m_SkillIconFrame->SetDepth(depth + 2);
}

void UIBattle_Text::SetDynamicScaleObject(Ref<SceneObject> transform, float begin, float end) {
    mDynamicScaleTrans = std::move(transform);
    mDynamicScalBeginEnd = {begin, end};
}

// Moves the text's scale from begin to end as the given object shrinks: with begin 1 and end 2, an
// object scale of 0.75 gives t = 0.25 and a text scale of 1.25. Object scales of 1 and above give
// begin. While such an object is set, the result replaces the scale passed to the show methods.
void UIBattle_Text::ApplyDynamicScale() {
    if (!mDynamicScaleTrans) return;
    const float t = Clamp01(1 - mDynamicScaleTrans->LocalScale().x);
    const float scale = Lerp(mDynamicScalBeginEnd.x, mDynamicScalBeginEnd.y, t);
    Object().SetLocalScale({scale, scale, Object().LocalScale().z});
}

// Puts a reused text back to a known state: the clip may have moved, scaled or faded the parent,
// and the last show may have left the icon on. A show begun before the last one finished replaces
// its callback, which is then not called.
void UIBattle_Text::Prepare(const Ref<SceneObject>& target, float scale, eBattleTextType type, float delay,
                            callbackOnFinished on_finished) {
    Object().SetActive(true);
    m_TextParent->SetAlpha(0);
    m_TextParent->Object().SetLocalPosition({});
    m_TextParent->Object().SetLocalScale(Vector3::One());
    const Ref<UISprite> icon = m_Icon->Sprite();
    if (icon) {
        icon->SetAlpha(0);
        icon->SetEnabled(false);
        icon->SetPivot(UIWidget::Pivot::Center);
    }
    SetWidgetAlpha(m_SkillIconFrame, 0);
    if (m_SkillIconFillTween) m_SkillIconFillTween->SetEnabled(false);

    Object().SetLocalScale({scale, scale, Object().LocalScale().z});
    mTargetTransform = target;
    mOnFinished = std::move(on_finished);
    mTextType = type;
    if (target) Object().SetPosition(target->Position());
    mDelay = delay;
}

// The height is the distance from the origin to the icon's middle, because Prepare centres its
// pivot; 4 more units leave a gap.
void UIBattle_Text::ShowIcon(int state, float height) {
    m_Icon->SetActiveIndex(state);
    const Ref<UISprite> icon = m_Icon->Sprite();
    if (!icon) return;
    icon->SetAlpha(1);
    icon->SetEnabled(true);
    const Vector3 at = icon->Object().LocalPosition();
    icon->Object().SetLocalPosition({0, height + 4, at.z});
}

void UIBattle_Text::ShowNumericText(const Ref<SceneObject>& target, float scale, eBattleTextType type, int number,
                                    bool hide_number, float delay, callbackOnFinished on_finished) {
    Prepare(target, scale, type, delay, std::move(on_finished));
    m_Text->SetAlpha(0);
    m_SymbolText->SetAlpha(1);

    mStringBuilder = SymbolTextOf(type, number, hide_number);
    m_SymbolText->SetText(mStringBuilder);

    const int state = type == eBattleTextType::Critical ? kCriticalIcon
                      : type == eBattleTextType::Block  ? kBlockIcon
                                                        : -1;
    if (state >= 0) {
        // Switched before measuring, so that the height is that of the picture about to be shown.
        m_Icon->SetActiveIndex(state);
        const float icon_half = m_Icon->Sprite() ? static_cast<float>(m_Icon->Sprite()->Height()) / 2 : 0;
        const float label_half = static_cast<float>(m_SymbolText->Height()) / 2;
        // A label 40 high and an icon 30 high give 20 + 15, so ShowIcon puts the icon's middle at
        // 39. Without a number only the icon's half counts, giving 19.
        ShowIcon(state, hide_number ? icon_half : label_half + icon_half);
    }
    mIsRunning = true;
    if (mDelay <= 0) PlayAnim();
}

void UIBattle_Text::ShowText(const Ref<SceneObject>& target, float scale, FontStyle style, eBattleTextType type,
                             const std::string& text, float delay, callbackOnFinished on_finished,
                             eBattleTextType icon) {
    Prepare(target, scale, type, delay, std::move(on_finished));
    m_Text->SetAlpha(1);
    m_Text->Object().SetLocalPosition({});
    m_SymbolText->SetAlpha(0);

    m_Text->SetText(style == FontStyle::Bold ? "[b]" + text + "[/b]" : text);
    // Lays the text out now, so that the height read below belongs to the new text.
    m_Text->ProcessText();

    const int state = icon == eBattleTextType::Block      ? kBlockIcon
                      : icon == eBattleTextType::Critical ? kCriticalIcon
                                                          : -1;
    if (state >= 0) {
        m_Icon->SetActiveIndex(state);
        const float icon_half = m_Icon->Sprite() ? static_cast<float>(m_Icon->Sprite()->Height()) / 2 : 0;
        // The full label height counts here, not half as for numbers: 40 and an icon of 30 give
        // 55, and the icon's middle lies at 59.
        ShowIcon(state, static_cast<float>(m_Text->Height()) + icon_half);
    }
    const TextColors colors = ColorsOf(type);
    m_Text->SetGradient(colors.top, colors.bottom);
    m_Text->SetEffectColor(colors.outline.value_or(mTemplateOutline));

    mIsRunning = true;
    if (mDelay <= 0) PlayAnim();
}

void UIBattle_Text::PlayAnim() {
    ApplyDynamicScale();
    const char* name = GetAnimName(mTextType);
    // The speed is set only on a clip that exists. If nothing plays, a later OnUpdate finds the
    // player idle and ends the show.
    if (m_Anim->HasClip(name)) m_Anim->SetSpeed(name, mAnimSpeed);
    m_Anim->Play(name);
}

void UIBattle_Text::Follow() {
    if (mTargetTransform) Object().SetPosition(mTargetTransform->Position());
}

void UIBattle_Text::OnUpdate() {
    if (!mIsRunning) return;
    if (mDelay > 0) {
        // A delay of 0.05 s with frames of 0.02 s runs through 0.03, 0.01 and -0.01, so the clip
        // starts in the third frame.
        mDelay -= Time::Delta();
        if (mDelay > 0) return;
        mDelay = 0;
        // The target may have moved during the delay, when the text does not follow it.
        Follow();
        PlayAnim();
        return;
    }
    Follow();
    ApplyDynamicScale();
    if (!m_Anim->IsPlaying()) Finish();
}

void UIBattle_Text::Finish() {
    mIsRunning = false;
    mTargetTransform = nullptr;
    if (m_SkillIconFillTween) m_SkillIconFillTween->SetEnabled(false);
    // Taken first: the callback pools this text, and a new show may set another callback.
    const callbackOnFinished on_finished = std::exchange(mOnFinished, {});
    on_finished(this);
}

}  // namespace zqd
