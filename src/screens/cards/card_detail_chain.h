#pragma once

#include "base/ref.h"
#include "ui/framework/pooled_ui.h"

namespace zqd {

class UI_CardSmall;
class UIWidget;

// The skill chain of a card's detail, in the card detail and in the card book. A chained skill turns the popup to its
// card and keeps the card that it left, shown small beside the large card, until the player turns back to it.
class CardDetailChain {
public:
    // Takes a turn from the card on show to `card_idn`, before the popup shows it: a turn back to the card kept gives
    // the skill to focus and lets it go; a turn away from the card on show keeps that card, with `skill_idn` to go back
    // to. True when the chain began or ended, which shows or hides the arrows to the neighbouring cards.
    bool Turn(int card_idn, int skill_idn, int shown_card_idn, const Ref<UIWidget>& parent);
    // Lets the chain go as the popup opens: the small card hides and no skill waits for focus.
    void Reset(const Ref<UIWidget>& parent) { End(parent, 0); }
    // Gives the small card back; the chain itself stays as it is.
    void Release();
    // The skill to show when the skill tab refreshes; reading clears it. 0 for none.
    int TakeFocusSkillIDN();

    bool IsActive() const { return mCardIDN != 0; }
    // The card kept, or 0.
    int CardIDN() const { return mCardIDN; }
    int SkillIDN() const { return mSkillIDN; }

private:
    void End(const Ref<UIWidget>& parent, int focus_skill_idn);

    PooledUI<UI_CardSmall> mCard;
    int mCardIDN = 0;
    int mSkillIDN = 0;
    int mFocusSkillIDN = 0;
};

}  // namespace zqd
