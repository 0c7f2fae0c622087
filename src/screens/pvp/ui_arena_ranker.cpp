/*
 * Draws one row of the arena ranking from a user record and passes touches on its card face to a
 * callback. Init finds the face and binds the touch, Setup fills the row and keeps the user, and
 * OnFaceClicked hands that user on together with the row's widget. The same row can be set up
 * again for another user, so Setup writes each part anew.
 */
#include "screens/pvp/ui_arena_ranker.h"

#include "base/format.h"
#include "base/guards.h"
#include "engine/scene/describe.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_sprite.h"
#include "engine/toolkit/ui_widget.h"
#include "net/packets/arena.h"
#include "net/packets/battle_card.h"
#include "system/localize_text.h"
#include "ui/anim/sound_manager.h"
#include "ui/ui_color.h"
#include "ui/widgets/ui_card_small.h"
#include "ui/widgets/ui_sprite_multi.h"

namespace zqd {

ZQD_DESCRIBE(UIArena_Ranker) {
    ZQD_FIELDS(m_Widget, m_Frames, m_Flags, m_Ranking, m_FaceParent, m_UserName, m_Score, m_HighLight);
    ZQD_HANDLERS(OnVisitClicked);
}

// The arena page puts one face into the row's template, so that every copy has its own.
void UIArena_Ranker::Init(TooltipDraw callback) {
    // The face is looked up and initialised once, until UnInit drops it. A repeated Init only
    // replaces the click handler and the callback.
    if (!mFace) {
        mFace = m_FaceParent->GetComponentInChildren<UI_CardSmall>();
        if (mFace) mFace->Init();
    }
    if (mFace) mFace->ClickEnable(true, Bind(this, [this](Ref<UIBase>) { OnFaceClicked(); }));
    mTooltipCallBack = std::move(callback);
}

void UIArena_Ranker::UnInit() {
    mTooltipCallBack = {};
    mFace = nullptr;
}

void UIArena_Ranker::Setup(const Shared<CS_ArenaUser>& user) {
    // Kept even when null, so a touch reports the user last given to the row.
    mUserData = user;
    if (!user) return;
    // Index 0 is the look of first place, index 1 that of all others.
    const int state = user->ranking == 1 ? 0 : 1;
    m_Frames->SetActiveIndex(state);
    m_Flags->SetActiveIndex(state);
    m_Ranking->SetText(ToText(user->ranking));
    m_Score->SetText(
        "PAGE_Arena_UserRatingPoint",
        {UIColor::GetColorizePreSetString(ToText(user->rating_point, "N0"), UIColor::eCOLOR_PRE_SET::YellowGra)});
    m_HighLight->SetAlpha(user->is_player ? 1.0f : 0.0f);
    const auto preset = user->is_player ? UIColor::eCOLOR_PRE_SET::GreenGra : UIColor::eCOLOR_PRE_SET::WhiteGra;
    m_UserName->SetText(
        Format("[{0}]{1}[-,-]", UIColor::GetPresetColorString(preset), PlayerText(user->user_nickname)));
    // A player without cards shows an empty face, not the picture of the row that this one was before.
    if (!mFace) return;
    // Only the first entry counts: a list whose first card has id 0 hides the face even if the
    // second card is valid.
    if (user->card_list.IsEmpty() || !user->card_list[0] || user->card_list[0]->card_idn < 1) {
        mFace->UnSet();
        mFace->SetAlpha(0);
        return;
    }
    mFace->Setup(user->card_list[0], false);
    mFace->SetAlpha(1);
}

void UIArena_Ranker::OnFaceClicked() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_ToolTip);
    if (mTooltipCallBack) mTooltipCallBack(mUserData, m_Widget, true);
}

void UIArena_Ranker::OnVisitClicked() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
}

}  // namespace zqd
