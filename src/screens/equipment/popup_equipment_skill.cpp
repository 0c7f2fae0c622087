/*
 * Gives an equipment slot its skill in two steps, one popup for each. The first settles in Init
 * whether the slot is empty or already has a skill, and that choice drives its texts, costs, list
 * and request. Apply then runs from the chosen cost box through a confirmation and a routine that
 * checks the costs one by one, and only then asks the server. The second popup sets the current
 * skill beside a candidate and sends which one is kept. In both, the server's reply closes the
 * popup and hands its result to the opener's callback.
 */
#include "screens/equipment/popup_equipment_skill.h"

#include "client/network.h"
#include "client/network_handler.h"
#include "engine/scene/describe.h"
#include "engine/toolkit/ui_widget.h"
#include "net/packets/card_data.h"
#include "net/packets/equipment.h"
#include "net/packets/reward.h"
#include "player/player_data.h"
#include "player/player_equip_data.h"
#include "screens/equipment/ui_equipment_skill_parts.h"
#include "shell/game_main.h"
#include "system/global_data.h"
#include "system/halv_time.h"
#include "system/localize_text.h"
#include "tables/equipment_info.h"
#include "tables/skill_info.h"
#include "ui/anim/sound_manager.h"
#include "ui/framework/popup_manager.h"
#include "ui/framework/popup_message.h"
#include "ui/framework/prefab_manager.h"
#include "ui/tooltips/tooltip_dynamic_text_property.h"
#include "ui/tooltips/tooltip_manager.h"
#include "ui/widgets/list_rows.h"
#include "ui/widgets/ui_draggable_panel2.h"
#include "ui/widgets/ui_skill.h"

namespace zqd {

ZQD_DESCRIBE(POPUP_EquipmentSkill) {
    ZQD_FIELDS(m_Title, m_Description, m_ChangeCountText, m_ActivedSkillParent, m_ActiveSkillWidget,
               m_ChangeSkillWidget, m_ActiveSkillScroll, m_ChangeSkillScroll, m_CostGrid, m_Costs);
    // Touches on the cost boxes are not listed here: each box has its own handler and calls
    // OnChangeCostClicked with its index.
    ZQD_HANDLERS(OnApplyClicked);
}

ZQD_DESCRIBE(POPUP_EquipmentSkillChangeSelect) {
    ZQD_FIELDS(m_SkilAssets);
    ZQD_HANDLERS(OnOKClicked);
}

// Opening or changing a slot

void POPUP_EquipmentSkill::OpenPopup(int card_idn, int equipment_idn, uint8_t slot_idx,
                                     Shared<CS_EquipmentExpandData> equip_expand_data, delegatePopupCallback callback) {
    const auto request = MakeShared<PopupEquipmentSkillProperty>();
    request->m_CardIDN = card_idn;
    request->m_EquipmentIDN = equipment_idn;
    request->m_SlotIdx = slot_idx;
    request->m_EquipExpandData = std::move(equip_expand_data);
    request->m_Callback = std::move(callback);
    PopupManager::Instance().OpenPopup(request);
}

// Settles everything the popup shows except the rows, which Begin draws. A piece or slot missing
// from the tables is tolerated: the skill list and the first box's costs stay empty, and
// OnApplyClicked then finds no box to pay with. Both entries of m_Costs are used by index, so the
// scene must bind at least two.
void POPUP_EquipmentSkill::Init(int addedPanelDepth, const Shared<PopupProperty>& property) {
    // The base takes the property first; the lines below read it through mProp.
    PopupBase::Init(addedPanelDepth, property);
    const Shared<EquipmentInfo> info = EquipmentInfoManager::Instance().GetInfoByIntKey(mProp->m_EquipmentIDN);
    const Shared<EquipmentSkillInfo> slot = info ? info->GetEquipSkillInfo(mProp->m_SlotIdx) : nullptr;
    const Shared<CS_EquipmentSkillData> current =
        mProp->m_EquipExpandData ? mProp->m_EquipExpandData->GetSkill(mProp->m_SlotIdx) : nullptr;
    // A slot that already has a skill is changed, while one without a skill, or a piece without
    // expand data, is opened. The flag is fixed here and sent later as is_change.
    mIsChange = current != nullptr;
    if (slot) {
        // A group that is not found gives no rows, and a skill id without a table entry is
        // skipped, so mSkillList holds no nulls.
        for (const int skill_idn : OrEmpty(PlayerData::Instance().FindSkillGroup(slot->SkillGroupIDN))) {
            if (const Shared<SkillInfo> skill = SkillInfoManager::Instance().GetInfoByIntKey(skill_idn))
                mSkillList.Add(skill);
        }
    }
    if (mIsChange) {
        m_Title->SetText("POPUP_EquipmentSkill_ChangeSkillTitle");
        m_Description->SetText("POPUP_EquipmentSkill_SkillChangeDesc");
        // Both layouts stay in the scene and are switched by alpha; mCurrentScroll below has to
        // point at the list inside the visible one.
        m_ActiveSkillWidget->SetAlpha(0);
        m_ChangeSkillWidget->SetAlpha(1);
        const Shared<CS_EquipmentConfig>& config = PlayerEquipData::Instance().EquipmentConfig();
        const bool daily_reset = config && config->HasFlag(eEquipmentConfigHasFlag::EquipSkillChangeDailyReset);
        // The count is taken against the current time and the daily reset flag; without a config
        // the flag counts as off.
        const int changes = current->GetChangedCount(HalvTime::REAL_TIME(), daily_reset);
        m_ChangeCountText->SetText("POPUP_EquipmentSkill_SkillChangeCountText", {changes});
        // Costs are looked up for the change about to be made, not the last one made: with 2
        // changes counted, both lookups ask for change 3, as alternatives 0 and 1.
        const SharedList<Shared<CS_RewardData>> cost_a = slot ? slot->FindChangeCost(changes + 1, 0) : nullptr;
        const SharedList<Shared<CS_RewardData>> cost_b = slot ? slot->FindChangeCost(changes + 1, 1) : nullptr;
        m_Costs[0]->Init(this, 0, OrEmpty(cost_a));
        // The second way to pay is optional. Its box is hidden without Init, so it gets no cost
        // list here.
        if (cost_b) {
            m_Costs[1]->Init(this, 1, *cost_b);
        } else {
            m_Costs[1]->SetHide();
        }
        // Selected after Init, because a box's Init clears its selection.
        m_Costs[0]->SetSelect(true);
        m_Costs[1]->SetSelect(false);
        mActivedSkill = PrefabManager::Instance().TakeUI<UI_Skill>(m_ActivedSkillParent);
        if (mActivedSkill) {
            mActivedSkill->AddWidgetsDepth(20, -1);
            mActivedSkill->ClickEnable(true, Bind(this, &POPUP_EquipmentSkill::ActivedSkillCallback));
            const Shared<SkillInfo> skill = SkillInfoManager::Instance().GetInfoByIntKey(current->skill_idn);
            // A skill id without a table entry still reaches Setup, as a null skill with the
            // Passive type.
            mActivedSkill->Setup(skill, 1, skill ? skill->SkillType : eSKILL_TYPE::Passive,
                                 current->GetSkillAdditionLink());
        }
        mCurrentScroll = m_ChangeSkillScroll;
    } else {
        m_Title->SetText("POPUP_EquipmentSkill_SkillActiveTitle");
        m_Description->SetText("POPUP_EquipmentSkill_SkillActiveDesc");
        m_ChangeCountText->SetText("POPUP_EquipmentSkill_SkillActiveCostText");
        m_ActiveSkillWidget->SetAlpha(1);
        m_ChangeSkillWidget->SetAlpha(0);
        m_Costs[0]->Init(this, 0, slot ? slot->OpenCostList : List<Shared<CS_RewardData>>());
        m_Costs[0]->SetSelect(true);
        m_Costs[1]->SetHide();
        mCurrentScroll = m_ActiveSkillScroll;
    }
    // Only the list in use is initialised, and Begin and UnInit go through the same
    // mCurrentScroll, so the other list is never touched.
    mCurrentScroll->Init(0, Bind(this, &POPUP_EquipmentSkill::SkillInitCallback),
                         Bind(this, &POPUP_EquipmentSkill::SkillRemoveCallback),
                         Bind(this, &POPUP_EquipmentSkill::SkillChangeCallback));
}

// The list learns its room once the popup is laid out, so it is drawn from here.
void POPUP_EquipmentSkill::Begin() {
    PopupBase::Begin();
    if (mCurrentScroll) mCurrentScroll->Refresh(mSkillList.Count());
}

// Lets go of the pooled icon and the list items before clearing the skills those rows are filled
// from, and runs the base UnInit last, while the boxes are still released by this class.
void POPUP_EquipmentSkill::UnInit() {
    mActivedSkill.Reset();
    if (mCurrentScroll) mCurrentScroll->ItemDestroy();
    mSkillList.Clear();
    for (const Ref<UIEquipSkillCostItem>& box : m_Costs) box->UnInit();
    PopupBase::UnInit();
}

// Prepares the icon in each new row; the skill itself is set later by SkillChangeCallback. Items
// without the row component are passed over.
void POPUP_EquipmentSkill::SkillInitCallback(const UIDraggablePanel2::Items& items) {
    for (const Shared<DP2ListItemBase>& item : items) {
        if (const auto row = item->ItemComponent<UIEquipSkillItem>()) row->Init();
    }
}

void POPUP_EquipmentSkill::SkillRemoveCallback(const UIDraggablePanel2::Items& items) {
    EachRow<UIEquipSkillItem>(items, [](UIEquipSkillItem& row) { row.UnInit(); });
}

// Fills rows from mSkillList, the list whose count Begin gives to the scroll, so the two must stay
// in step.
void POPUP_EquipmentSkill::SkillChangeCallback(const UIDraggablePanel2::Items& items) {
    FillFoundRows<UIEquipSkillItem>(items, mSkillList,
                                    [](UIEquipSkillItem& row, const Shared<SkillInfo>& skill) { row.Setup(skill); });
}

// Called by a cost box with its own index. An index out of range or a box without costs is
// ignored, so the previous choice stands.
void POPUP_EquipmentSkill::OnChangeCostClicked(int idx) {
    if (idx < 0 || idx >= m_Costs.Count() || m_Costs[idx]->CostDataList().IsEmpty()) return;
    // Setting every box keeps the choice exclusive: for idx 1, box 0 goes off and box 1 on.
    // Touching the selected box again leaves it selected.
    for (const Ref<UIEquipSkillCostItem>& box : m_Costs) box->SetSelect(box->Index() == idx);
}

void POPUP_EquipmentSkill::ActivedSkillCallback(Ref<UIBase> /*icon*/) {
    if (!mActivedSkill) return;
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_ToolTip);
    TooltipManager::Instance().Open(mActivedSkill->GetSkillTooltipProperty());
}

// Picks the cost box and asks for confirmation; nothing is sent from here. The request goes out
// from ApplyRoutine after a yes and the cost checks.
void POPUP_EquipmentSkill::OnApplyClicked() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_B);
    // The popup closes at the reply: until then it shows the slot as it was, and another activation or change from
    // it would assume a state the slot has left, which the server refuses.
    if (NetworkHandler::Instance().IsAwaited_G2C<G2C_EquipmentSkillActiveAck>()) return;
    // An empty cost list never counts as a choice, even on a selected box, so without a priced
    // selection the button only makes its sound.
    const int chosen = m_Costs.FindIndex(
        [](const Ref<UIEquipSkillCostItem>& box) { return box->IsSelected() && !box->CostDataList().IsEmpty(); });
    if (chosen < 0) return;
    // The costs and their position are kept together, so what the message lists is also what gets
    // checked and sent once the player answers.
    mChosenCosts = m_Costs[chosen]->CostDataList();
    mChosenPosition = chosen;
    const auto request = POPUP_Message::CreatePropertyCancelOk();
    request->m_RewardList = mChosenCosts;
    if (mIsChange) {
        request->m_Message = GlobalData::GetLocalizeText("POPUP_EquipmentSkill_SkillChangeConfirm");
        request->m_SubBoxText = GlobalData::GetLocalizeText("POPUP_EquipmentSkill_SkillChangeCaution");
    } else {
        request->m_Message = GlobalData::GetLocalizeText("POPUP_EquipmentSkill_SkillActiveConfirm");
    }
    POPUP_Message::OpenPopupProperty(request, Bind(this, &POPUP_EquipmentSkill::OnConfirmed));
}

void POPUP_EquipmentSkill::OnConfirmed(int button) {
    // The answer arrives later through the callback, hence the members. The routine takes its own
    // copy of the costs, which lives as long as it does.
    if (button == kYes) StartRoutine(ApplyRoutine(mChosenCosts, mChosenPosition), "apply");
}

// Each cost is checked in turn; a declined or failed check sends nothing. A check may answer at once.
Routine POPUP_EquipmentSkill::ApplyRoutine(List<Shared<CS_RewardData>> costs, int position) {
    for (const Shared<CS_RewardData>& cost : costs) {
        // Cleared before the call and for each cost: the answer may come inside the call, and
        // clearing afterwards would lose it and leave the loop waiting. An answer left from the
        // previous cost would let this one through.
        mCheckAnswered = false;
        mCheckButton = kNoChoice;
        const bool checking = PlayerData::Instance().CheckEnoughReward(cost,
                                                                       Bind(this,
                                                                            [this](int button) {
                                                                                mCheckButton = button;
                                                                                mCheckAnswered = true;
                                                                            }),
                                                                       ePointMixDisableContents::EquipSkill, false);
        // No check was started, so no answer is to be expected and waiting for one would not end.
        if (!checking) co_return;
        while (!mCheckAnswered) co_await NextFrame();
        // One refusal ends the whole routine: with costs A and B, a no at B sends nothing even
        // though A passed.
        if (mCheckButton != kYes) co_return;
    }
    // The request names the slot and the way of paying but no skill; which skill came out is known
    // from the reply.
    C2G_EquipmentSkillActive request;
    request.card_idn = mProp->m_CardIDN;
    request.equipment_idn = mProp->m_EquipmentIDN;
    // A piece without expand data is sent with expand id 0.
    request.expand_idn = mProp->m_EquipExpandData ? mProp->m_EquipExpandData->expand_idn : 0;
    request.skill_slot_idx = mProp->m_SlotIdx;
    request.is_change = mIsChange;
    // The position in m_Costs, which for a change is also the alternative its cost was looked up
    // with: box 1 sends 1.
    request.selected_cost_idx = static_cast<uint8_t>(position);
    Network::Instance().Ask(request, Bind(this, &POPUP_EquipmentSkill::G2C_EquipmentSkillActiveAckHandler));
}

void POPUP_EquipmentSkill::G2C_EquipmentSkillActiveAckHandler(const G2C_EquipmentSkillActiveAck& reply) {
    SetDefaultPlaySoundWhenClosed(false);
    // The reply is copied into a shared object because the callback parameter needs one that it
    // can hold beyond this handler's reference.
    CloseWith(kYes, {MakeShared<G2C_EquipmentSkillActiveAck>(reply)});
}

// Keeping or taking the candidate

void POPUP_EquipmentSkillChangeSelect::OpenPopup(int card_idn, Shared<CS_EquipmentExpandData> expand_data,
                                                 Shared<CS_EquipmentSkillData> new_skill,
                                                 delegatePopupCallback callback) {
    const auto request = MakeShared<PopupEquipmentSkillChangeSelectProperty>();
    request->m_CardIDN = card_idn;
    request->m_ExpandData = std::move(expand_data);
    request->m_NewSkill = std::move(new_skill);
    request->m_Callback = std::move(callback);
    PopupManager::Instance().OpenPopup(request);
}

void POPUP_EquipmentSkillChangeSelect::Init(int addedPanelDepth, const Shared<PopupProperty>& property) {
    // The animation is set on the property before the base Init receives it. A property of another
    // type is left as it is.
    if (const auto request = As<PopupEquipmentSkillChangeSelectProperty>(property))
        request->m_AnimationType = ePOPUP_ANIMATION_TYPE::Default;
    PopupBase::Init(addedPanelDepth, property);
    // The position in m_SkilAssets gives each side its meaning: 0 is the current skill and 1 the
    // candidate.
    for (int i = 0; i < m_SkilAssets.Count(); ++i) m_SkilAssets[i]->Init(this, i);
}

// Fills both sides and preselects the candidate. Without a record or a candidate the sides stay as
// Init left them.
void POPUP_EquipmentSkillChangeSelect::Begin() {
    PopupBase::Begin();
    const Shared<CS_EquipmentExpandData>& record = mProp->m_ExpandData;
    const Shared<CS_EquipmentSkillData>& candidate = mProp->m_NewSkill;
    if (!record || !candidate) return;
    const Shared<EquipmentInfo> info = EquipmentInfoManager::Instance().GetInfoByIntKey(record->equipment_idn);
    // The current skill is looked up in the candidate's slot, so both sides describe the same
    // slot.
    const Shared<CS_EquipmentSkillData> current = record->GetSkill(candidate->slot_idx);
    if (info && m_SkilAssets.Count() >= 2) {
        const Shared<SkillInfo> current_info =
            current ? SkillInfoManager::Instance().GetInfoByIntKey(current->skill_idn) : nullptr;
        m_SkilAssets[0]->Setup(info, record, current, current_info);
    }
    const Shared<SkillInfo> candidate_info = SkillInfoManager::Instance().GetInfoByIntKey(candidate->skill_idn);
    if (candidate_info && m_SkilAssets.Count() >= 2) {
        // Kept in step with SetSelected below: this index decides what is sent, the highlight only
        // shows it. When the candidate has no table entry, neither is changed here.
        mSelectedIdx = 1;
        m_SkilAssets[1]->Setup(info, record, candidate, candidate_info);
        m_SkilAssets[1]->SetSelected(true);
    }
}

void POPUP_EquipmentSkillChangeSelect::UnInit() {
    for (const Ref<UIEquipSkillChangeItem>& side : m_SkilAssets) side->UnInit();
    PopupBase::UnInit();
}

// Moves the index and the highlight together, and nothing is sent until the choice is confirmed.
void POPUP_EquipmentSkillChangeSelect::OnSkillSelected(int idx) {
    mSelectedIdx = idx;
    for (const Ref<UIEquipSkillChangeItem>& side : m_SkilAssets) side->SetSelected(side->Index() == idx);
}

void POPUP_EquipmentSkillChangeSelect::OnOKClicked() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_B);
    // The same for the choice, which the server no longer waits for once it has one.
    if (NetworkHandler::Instance().IsAwaited_G2C<G2C_EquipmentSkillApplyAck>()) return;
    // The chosen side supplies the skill name for the message; an index without a side gives an
    // empty name.
    const Ref<UIEquipSkillChangeItem> side = m_SkilAssets.AtOr(mSelectedIdx);
    const std::string message = GlobalData::GetLocalizeText("POPUP_EquipmentSkillChangeSelect_ConfirmMessage",
                                                            side ? side->SkillName() : std::string());
    POPUP_Message::OpenCancelOkPopup(POPUP_Message::CloseWhenBack(true), message,
                                     Bind(this, &POPUP_EquipmentSkillChangeSelect::DoConfirmed));
}

// Sends the choice in either case, since keeping the old skill is also an answer the server gets.
// Any button but yes leaves the popup open for another choice.
void POPUP_EquipmentSkillChangeSelect::DoConfirmed(int button) {
    if (button != kYes || !mProp->m_ExpandData || !mProp->m_NewSkill) return;
    C2G_EquipmentSkillApply request;
    request.card_idn = mProp->m_CardIDN;
    request.equipment_idn = mProp->m_ExpandData->equipment_idn;
    request.expand_idn = mProp->m_ExpandData->expand_idn;
    request.skill_slot_idx = mProp->m_NewSkill->slot_idx;
    // Index 1 is the candidate, so selecting it sends true and selecting side 0 sends false.
    request.is_changed = mSelectedIdx == 1;
    // This is the candidate's id even when the current skill is kept; is_changed alone tells the
    // two apart.
    request.new_skill_idn = mProp->m_NewSkill->skill_idn;
    Network::Instance().Ask(request, Bind(this, &POPUP_EquipmentSkillChangeSelect::G2C_EquipmentSkillApplyAckHandler));
}

void POPUP_EquipmentSkillChangeSelect::G2C_EquipmentSkillApplyAckHandler(const G2C_EquipmentSkillApplyAck& reply) {
    // The order is skill id, then expand id, and a reply without a skill gives 0 for the first.
    // They are set before Close so that they are in place when the popup closes.
    mProp->SetCallbackParams({reply.update_skill ? reply.update_skill->skill_idn : 0, reply.expand_idn});
    Close();
}

}  // namespace zqd
