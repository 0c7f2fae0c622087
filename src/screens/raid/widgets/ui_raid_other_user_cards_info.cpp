/*
 * Fills and shows the panel that lists the members of one raid room. Init takes one pooled card
 * for each parent slot and keeps them in mUICards, and each Setup call refills those same cards
 * and labels for the room it is given. UnInit gives the cards up again, so Setup has cards to fill
 * only between the two.
 */
#include "screens/raid/widgets/ui_raid_other_user_cards_info.h"

#include "base/guards.h"
#include "engine/scene/describe.h"
#include "engine/toolkit/controls/ui_camera.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_panel.h"
#include "engine/toolkit/ui_widget.h"
#include "net/packets/raid.h"
#include "ui/framework/prefab_manager.h"
#include "ui/ui_color.h"
#include "ui/widgets/ui_card_small.h"
#include "ui/widgets/ui_disable.h"

namespace zqd {

ZQD_DESCRIBE(UIRaid_OtherUserCardsInfo) {
    ZQD_FIELDS(m_Panel, m_Frame, m_CardParents, m_PlayerNickname, m_UserName, m_CardLimitDisable);
    ZQD_HANDLERS(OnCloseClicked);
}

void UIRaid_OtherUserCardsInfo::Init(int depth_step, int label_depth) {
    for (const Ref<SceneObject>& parent : m_CardParents) {
        PooledUI<UI_CardSmall> card = PrefabManager::Instance().TakeUI<UI_CardSmall>(parent);
        // A slot that yields no card is skipped, so mUICards may be shorter than m_CardParents;
        // Setup counts by mUICards.
        if (!card) continue;
        card->AddWidgetsDepth(depth_step, label_depth);
        mUICards.Add(std::move(card));
    }
}

void UIRaid_OtherUserCardsInfo::UnInit() {
    ResetAll(mUICards);
}

void UIRaid_OtherUserCardsInfo::SetShow(bool on) {
    // Hiding only drops the alpha to 0. The object stays active once shown, with its cards still
    // in place.
    if (!Object().ActiveSelf()) Object().SetActive(true);
    m_Panel->SetAlpha(on ? 1.0f : 0.0f);
}

void UIRaid_OtherUserCardsInfo::Setup(const std::string& title, const List<Shared<CS_RaidPlayerListShort>>* members,
                                      float x, float y, float z, eRAID_ROOM_OPTION_FLAG room_options) {
    // A null list leaves the panel as it was, shown or hidden.
    if (!members) return;
    SetShow(true);
    m_UserName->SetText(title);
    // All names are blanked first, because the loop below skips the places past the last member
    // and would leave the former room's names there.
    for (const Ref<UILabel>& label : m_PlayerNickname) label->SetText("");
    for (int i = 0; i < mUICards.Count(); ++i) {
        const Ref<UI_CardSmall>& card = mUICards[i];
        if (i >= members->Count()) {
            card->SetAlpha(0);
            continue;
        }
        const Shared<CS_RaidPlayerListShort>& member = (*members)[i];
        // A member without a valid card id, meaning below 1, still takes a place, with the card
        // face shown as unknown.
        if (member->card_idn < 1) {
            card->SetUnknown();
        } else {
            card->Setup(member, false);
        }
        card->SetAlpha(1);
        if (i >= m_PlayerNickname.Count()) continue;
        const bool ai =
            member->user_state == eRAID_USER_STATE::AIJoin || member->user_state == eRAID_USER_STATE::GuideAIJoin;
        m_PlayerNickname[i]->SetText(
            UIColor::GetColorizePreSetString(PlayerText(member->nickname).ToString(), ai ? "Gray" : "GreenGra"));
    }
    m_CardLimitDisable->SetDisable(!HasAnyFlag(room_options, eRAID_ROOM_OPTION_FLAG::ReqCardLevel));
    // It opens below a row in the upper half of the screen and above one in the lower half.
    const float shift = UICamera::LastWorldPosition().y > 0 ? -FRAME_OFFSET : FRAME_OFFSET;
    // With FRAME_OFFSET at 0.4, a row at y 1.0 puts the frame at 0.6 or at 1.4.
    m_Frame->Object().SetPosition({x, y + shift, z});
}

}  // namespace zqd
