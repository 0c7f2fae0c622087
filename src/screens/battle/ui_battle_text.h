#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "base/delegate.h"
#include "base/enum.h"
#include "base/vector.h"
#include "engine/math/color.h"
#include "engine/scene/component.h"

namespace zqd {

class ClipPlayer;
class TweenFill;
class UIBattle_TextContainer;
class UIIcon;
class UILabel;
class UISprite;
class UISpriteMulti;
class UIWidget;

ZQD_ENUM(eBattleTextType, uint8_t, None, Damage, Resurrection, Heal, Miss, Critical, Block, Counter, Gold, Exp, Immune,
         State, SkillFuncInc, SkillFuncDec, ActiveTimeInc, ActiveTimeDec, StatusInc, StatusDec, MarkerDamage,
         MarkerState, MarkerDeBuff, Shield);

// How a word text is set.
ZQD_ENUM(FontStyle, uint8_t, Normal, Bold);

// A number or a few words that rise over a card in battle and fade: numbers in the coloured symbol font, words in a
// label with a two-colour gradient. It follows its card, and goes back to its container's pool when its animation
// ends.
class UIBattle_Text : public Component {
    ZQD_COMPONENT(UIBattle_Text, Component);

public:
    using callbackOnFinished = Delegate<void(Ref<UIBattle_Text>)>;

    struct TextColors {
        Color top;
        Color bottom;
        // The outline of the words; the template's unless the gradient is too dark to stand out against it.
        std::optional<Color> outline;
    };

    void Init(Ref<UIBattle_TextContainer> container);
    void SetDepth(int depth);
    // While a transform is set, the text's scale runs from `begin` to `end` as that transform's x scale falls from 1 to
    // 0.
    void SetDynamicScaleObject(Ref<SceneObject> transform, float begin, float end);
    static const char* GetAnimName(eBattleTextType type);
    // The gradient of word texts of a type; white for a type without colours of its own. The purple ones, which
    // the dark outline lets sink into a violet card, are outlined in the light text colour.
    static TextColors ColorsOf(eBattleTextType type);
    // The symbol font's text of a number: its colour letter and sign, then each digit after the colour letter.
    static std::string SymbolTextOf(eBattleTextType type, int number, bool hide_number);

    void ShowNumericText(const Ref<SceneObject>& target, float scale, eBattleTextType type, int number,
                         bool hide_number, float delay, callbackOnFinished on_finished);
    // `icon` is `Critical` or `Block` for an icon above the words, anything else for none.
    void ShowText(const Ref<SceneObject>& target, float scale, FontStyle style, eBattleTextType type,
                  const std::string& text, float delay, callbackOnFinished on_finished,
                  eBattleTextType icon = eBattleTextType::None);
    void PlayAnim();

    bool IsRunning() const { return mIsRunning; }
    float Delay() const { return mDelay; }
    eBattleTextType TextType() const { return mTextType; }
    float AnimSpeed() const { return mAnimSpeed; }
    const Ref<SceneObject>& TargetTransform() const { return mTargetTransform; }
    Ref<UILabel> Text() const { return m_Text; }
    Ref<UILabel> SymbolText() const { return m_SymbolText; }
    Ref<UISpriteMulti> Icon() const { return m_Icon; }

protected:
    void OnUpdate() override;

private:
    // What both kinds of text do first: everything hidden but the part that is shown.
    void Prepare(const Ref<SceneObject>& target, float scale, eBattleTextType type, float delay,
                 callbackOnFinished on_finished);
    void ShowIcon(int state, float height);
    void Follow();
    void ApplyDynamicScale();
    void Finish();

    Ref<UIWidget> m_TextParent;
    Ref<UILabel> m_Text;
    Ref<UILabel> m_SymbolText;
    Ref<ClipPlayer> m_Anim;
    Ref<UISpriteMulti> m_Icon;
    Ref<UISprite> m_SkillIconFrame;
    Ref<UIIcon> m_SkillIcon;
    Ref<UISprite> m_SkillIconFill;
    Ref<TweenFill> m_SkillIconFillTween;
    bool mIsRunning = false;
    float mDelay = 0;
    Ref<SceneObject> mTargetTransform;
    callbackOnFinished mOnFinished;
    eBattleTextType mTextType = eBattleTextType::None;
    Ref<UIBattle_TextContainer> mContainer;
    float mAnimSpeed = 1;
    Color mTemplateOutline;
    Ref<SceneObject> mDynamicScaleTrans;
    Vector2 mDynamicScalBeginEnd;
    std::string mStringBuilder;
};

}  // namespace zqd
