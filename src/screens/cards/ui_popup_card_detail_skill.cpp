/*
 * Shows a card's skills as a row of icon slots and the text of the one chosen. Refresh builds the
 * skill list from the popup's current card, hands the entries to the slots by index and picks the
 * skill to show; SetShowSkill then moves the arrow and fills the text. A click on a slot goes
 * through the body back to SetShowSkill. The chain button opens a popup whose result turns to
 * another card and leaves a skill id that the next Refresh focuses.
 */
#include "screens/cards/ui_popup_card_detail_skill.h"

#include "engine/scene/describe.h"
#include "engine/toolkit/controls/ui_grid.h"
#include "engine/toolkit/controls/ui_scroll_view.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_sprite.h"
#include "engine/toolkit/ui_widget.h"
#include "system/localize_text.h"
#include "tables/card_info.h"
#include "tables/skill_info.h"
#include "ui/anim/sound_manager.h"
#include "ui/framework/popup_manager.h"
#include "ui/framework/prefab_manager.h"
#include "ui/requests/card.h"
#include "ui/tooltips/tooltip_manager.h"
#include "ui/tooltips/tooltip_skill.h"
#include "ui/widgets/ui_skill.h"
#include "ui/widgets/ui_url_click.h"

namespace zqd {

ZQD_DESCRIBE(UIPopupCardDetailSkillContent) {
    ZQD_FIELDS(m_Widget, m_SkillParent, m_Arrow);
    ZQD_HANDLERS(OnClick);
}

ZQD_DESCRIBE(UIPopupCardDetailSkill) {
    ZQD_FIELDS(m_SkillIconGrid, m_DescriptionScollview, m_SkillDescriptionTable, m_SkilName, m_SkillDescription,
               m_SkillCoolTime, m_ChainButton);
    ZQD_HANDLERS(OnSkillChainClicked);
}

// A slot

void UIPopupCardDetailSkillContent::Init(Ref<UIPopupCardDetailSkill> body) {
    mUIPopupCardDetailSkill = std::move(body);
    // Init can run again on the same slot: the icon is taken from the prefab manager only when the
    // slot holds none, while the body reference and the arrow are set each time.
    if (!mSkill) {
        mSkill = PrefabManager::Instance().TakeUI<UI_Skill>(m_SkillParent);
        mSkill->AddWidgetsDepth(20, 50);
        // The icon's own click is switched off, as the slot reports clicks itself through OnClick.
        mSkill->ClickEnable(false, {});
    }
    SetArrow(false);
}

void UIPopupCardDetailSkillContent::UnInit() {
    // Gives up the icon, so that a later Init takes a new one. Until then Setup still records the
    // skill but draws nothing.
    mSkill.Reset();
}

void UIPopupCardDetailSkillContent::Setup(const Shared<SkillInfo>& skill, int skill_level) {
    // Stored even without an icon, because SetShowSkill finds the slot to mark by comparing this
    // pointer.
    mSkillInfo = skill;
    if (mSkill) mSkill->Setup(skill, skill_level, eSKILL_TYPE::Passive);
}

void UIPopupCardDetailSkillContent::SetShow(bool show) {
    m_Widget->SetAlpha(show ? 1.0f : 0.0f);
}

void UIPopupCardDetailSkillContent::SetArrow(bool show) {
    m_Arrow->SetAlpha(show ? 1.0f : 0.0f);
}

void UIPopupCardDetailSkillContent::OnClick() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
    if (mUIPopupCardDetailSkill) mUIPopupCardDetailSkill->OnSkillClicked(this);
}

// The body

// The slots of a body that waits for its first show are made ready when it has its content.
void UIPopupCardDetailSkill::Init(Ref<CardDetailPopupLink> popup) {
    UIPopupCardDetailBodyBase::Init(std::move(popup));
    // OnContentBuilt appends to this list, so it has to be empty first or a second Init would list
    // every slot twice.
    mSkillContent.Clear();
    if (Object().IsBuilt()) OnContentBuilt();
}

void UIPopupCardDetailSkill::OnContentBuilt() {
    for (const Ref<SceneObject>& child : m_SkillIconGrid->Object().Children()) {
        const Ref<UIPopupCardDetailSkillContent> slot = child->GetComponent<UIPopupCardDetailSkillContent>();
        // Children of the grid without the slot component are passed over, so the indices in
        // mSkillContent count slots and not children.
        if (!slot) continue;
        slot->Init(this);
        mSkillContent.Add(slot);
    }
}

void UIPopupCardDetailSkill::UnInit() {
    if (m_SkillDescription) UIUrlClick::CHECK_URL_CLICK(m_SkillDescription, true);
    for (const Ref<UIPopupCardDetailSkillContent>& slot : mSkillContent) {
        if (slot) slot->UnInit();
    }
    mSkillContent.Clear();
}

// Skills missing from the table keep their place.
void UIPopupCardDetailSkill::Refresh() {
    mSkillList.Clear();
    const Shared<CardInfo> info = mPopupDetail ? mPopupDetail->CurrentCardInfo() : nullptr;
    if (info) {
        const SkillInfoManager& skills = SkillInfoManager::Instance();
        // Active skills come before passive ones, and this order decides which slot each skill
        // gets. With two active and three passive skills, slots 0 and 1 hold the active ones and
        // slots 2 to 4 the passive ones.
        for (const std::string& id : info->ActiveSkillIDList) mSkillList.Add(skills.GetInfoByStrKey(id));
        for (const std::string& id : info->PassiveSkillIDList) mSkillList.Add(skills.GetInfoByStrKey(id));
    }
    for (int i = 0; i < mSkillContent.Count(); ++i) {
        // Slots beyond the end of the list are made transparent, and skills beyond the last slot
        // get no icon.
        const bool shown = i < mSkillList.Count();
        mSkillContent[i]->SetShow(shown);
        if (shown) mSkillContent[i]->Setup(mSkillList[i], 1);
    }
    int focus = mPopupDetail ? mPopupDetail->GetFocusSkillIDN() : 0;
    // The popup's focus wins, and the skill id left by the chain popup is used only when the popup
    // has none. The stored id is cleared in either case, so it serves a single Refresh. For
    // example, with 0 from the popup and 205 stored, skill 205 is focused now, and the next
    // Refresh falls back to the first skill.
    if (focus == 0) focus = mFocusSkillIDN;
    mFocusSkillIDN = 0;
    const Shared<SkillInfo> focused =
        focus > 0 ? mSkillList.Find([&](const Shared<SkillInfo>& skill) { return skill && skill->IDN == focus; })
                  : nullptr;
    // A focus id that this card's skills lack falls back to the first entry. Forcing is needed
    // because the same skill may still be current while its slot and texts have to be drawn anew.
    SetShowSkill(focused ? focused : mSkillList.AtOr(0), true);
}

void UIPopupCardDetailSkill::SetShowSkill(const Shared<SkillInfo>& skill, bool is_force) {
    // A click on the skill already shown ends here, which also keeps the reader's scroll position.
    if (!is_force && mCurrentSkill && mCurrentSkill->Skill_Info() == skill) return;
    // The old arrow goes out before mCurrentSkill is replaced, since the former slot is not
    // remembered after that.
    if (mCurrentSkill) mCurrentSkill->SetArrow(false);
    mCurrentSkill =
        mSkillContent.Find([&](const Ref<UIPopupCardDetailSkillContent>& slot) { return slot->Skill_Info() == skill; });
    // A null skill can still match a slot that holds none, so both are checked. Otherwise the
    // texts and the chain button are hidden.
    const bool shown = mCurrentSkill && skill;
    for (const Ref<UIWidget>& text :
         {Ref<UIWidget>(m_SkilName->Label()), Ref<UIWidget>(m_SkillDescription), Ref<UIWidget>(m_SkillCoolTime)})
        text->SetAlpha(shown ? 1.0f : 0.0f);
    if (shown) {
        m_SkilName->SetText(skill->NameKey);
        m_SkillDescription->SetText(skill->GetDescription(true));
        UIUrlClick::CHECK_URL_CLICK(m_SkillDescription, false,
                                    Bind(this, &UIPopupCardDetailSkill::OnSkillTextURLClicked));
        m_SkillCoolTime->SetText(Tooltip_Skill::GetCoolTimeDescription(skill));
        mCurrentSkill->SetArrow(true);
        m_ChainButton->SetAlpha(SkillInfoManager::Instance().ExistChain(*skill) ? 1.0f : 0.0f);
    } else {
        m_ChainButton->SetAlpha(0);
    }
    // The new text can be of another length, so the view returns to its start and the table places
    // its rows again.
    m_DescriptionScollview->ResetPosition();
    m_SkillDescriptionTable->Reposition();
}

void UIPopupCardDetailSkill::OnSkillClicked(Ref<UIPopupCardDetailSkillContent> slot) {
    SetShowSkill(slot->Skill_Info(), false);
}

// The arena lab lends its cards, so the chain there neither lists owned cards nor guides to drops; the card book
// holds cards that need not be owned, so its chain does neither and marks the cards that are not owned.
void UIPopupCardDetailSkill::OnSkillChainClicked() {
    if (!mCurrentSkill || !mCurrentSkill->Skill_Info()) return;
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_B);
    const bool options = !mPopupDetail || mPopupDetail->DetailBattleMode() != eBattleMode::ArenaLab;
    const bool book = mPopupDetail && mPopupDetail->IsCardBook();
    const auto request = MakeShared<PopupSkillProperty>();
    request->m_Skill_IDN = mCurrentSkill->Skill_Info()->IDN;
    // An ordinary popup, or no popup at all, gives true for all three flags; the card book gives
    // false, false, true; the arena lab outside the card book gives false for all three.
    request->m_EnableClickHavingCard = options && !book;
    request->m_OpenDropGuide = options && !book;
    request->m_BlockNoHavingCard = options || book;
    request->m_Callback = Bind(this, &UIPopupCardDetailSkill::OnSkillPopupClosed);
    PopupManager::Instance().OpenPopup(request);
}

void UIPopupCardDetailSkill::OnSkillPopupClosed(int button, const ValueList& params) {
    // Only a close with button 0 and at least two values counts: the first value is passed to
    // ChainCardTurn, the second is the skill to focus.
    if (button != 0 || params.Count() < 2 || !mPopupDetail || !mCurrentSkill || !mCurrentSkill->Skill_Info()) return;
    mPopupDetail->ChainCardTurn(params[0].GetOr<int>(0), mCurrentSkill->Skill_Info()->IDN);
    // Set after ChainCardTurn has returned, for the next Refresh to consume.
    mFocusSkillIDN = params[1].GetOr<int>(0);
}

void UIPopupCardDetailSkill::OnSkillTextURLClicked(Ref<UILabel> label, const std::string& link, Vector3 world) {
    TooltipManager::Instance().OpenFromText(link, label, world, true, false);
}

}  // namespace zqd
