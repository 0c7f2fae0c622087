/*
 * Lets the player choose which active skill a card uses first, stored as a flag in the card's
 * attributes. Setup takes the card and Refresh gathers its skills, after which the scroll list
 * fills its rows through the callbacks given in InitContent. A tapped row calls back into
 * SetAutoFirstSkill, which changes the flags, saves them and redraws the list. A skill's place in
 * the list decides which flag stands for it, so the order in which Refresh adds skills matters.
 */
#include "screens/cards/ui_popup_card_detail_auto_skill.h"

#include "battle/game_calculator.h"
#include "engine/scene/describe.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_sprite.h"
#include "engine/toolkit/ui_widget.h"
#include "net/packets/card_data.h"
#include "player/player_card_data.h"
#include "system/global_data.h"
#include "tables/card_info.h"
#include "tables/equipment_set_info.h"
#include "tables/skill_info.h"
#include "ui/anim/sound_manager.h"
#include "ui/framework/popup_content.h"
#include "ui/framework/prefab_manager.h"
#include "ui/ui_color.h"
#include "ui/widgets/list_rows.h"
#include "ui/widgets/ui_skill.h"
#include "ui/widgets/ui_sprite_multi.h"

namespace zqd {

ZQD_DESCRIBE(UIPopupCardDetailAutoSkillContent) {
    ZQD_FIELDS(m_SkillParent, m_SkillName, m_ActiveButton, m_ActivebuttonLabel, m_SelectedFrame);
    ZQD_HANDLERS(OnClickedFirstSkill);
}

ZQD_DESCRIBE(UIPopupCardDetailAutoSkill) {
    ZQD_FIELDS(m_Panel, m_SkillScroll);
    ZQD_HANDLERS(OnClickedOk);
}

// An entry

void UIPopupCardDetailAutoSkillContent::Init(Ref<UIPopupCardDetailAutoSkill> body) {
    mUIPopupCardDetailAutoSkill = std::move(body);
    // A repeated Init updates the body but keeps the skill widget already taken. After UnInit has
    // reset it, the next Init takes a new one.
    if (mUISkill) return;
    mUISkill = PrefabManager::Instance().TakeUI<UI_Skill>(m_SkillParent);
    mUISkill->AddWidgetsDepth(20, -1);
    mUISkill->TooltipEnable = true;
}

void UIPopupCardDetailAutoSkillContent::UnInit() {
    mUISkill.Reset();
}

// The skill must not be null, as it is read without a check; Refresh lets only skills it has found
// into the list.
void UIPopupCardDetailAutoSkillContent::Setup(const Shared<SkillInfo>& skill, bool is_actived) {
    mSkillInfo = skill;
    if (mUISkill) mUISkill->Setup(skill, 1, skill->SkillType);
    m_SkillName->SetText(GlobalData::GetLocalizeText(skill->NameKey));
    m_SelectedFrame->SetAlpha(is_actived ? 1.0f : 0.0f);
    m_ActiveButton->SetActiveIndex(is_actived ? 1 : 0);
    UIColor::SetLabelTextColorCode(m_ActivebuttonLabel, is_actived ? "PreSet_White" : "PreSet_BeigeStrong");
}

void UIPopupCardDetailAutoSkillContent::OnClickedFirstSkill() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
    if (mUIPopupCardDetailAutoSkill && mSkillInfo) mUIPopupCardDetailAutoSkill->SetAutoFirstSkill(mSkillInfo->IDN);
}

// The view

// A view that waits for its first show to take its content hides it and starts its list then.
void UIPopupCardDetailAutoSkill::Init(Ref<CardDetailPopupLink> popup) {
    mPOPUPCardDetail = std::move(popup);
    mActiveSkillList.Clear();
    // The auto skill flags lie in this list from the begin index up to, but not including, the end
    // index. The flag for a place is found at the begin index plus that place.
    mCardAttributeList = GameCalculator::GetCardAttributeList();
    mAutoAttributeBeginIndex = GameCalculator::GetAutoSkillBeginIndex();
    mAutoAttributeEndIndex = GameCalculator::GetAutoSkillEndIndex();
    if (Object().IsBuilt()) InitContent();
}

// Needs the content to be built, as it uses the panel and the list. The panel stays invisible
// until Setup shows it, and the list starts with no entries.
void UIPopupCardDetailAutoSkill::InitContent() {
    m_Panel->SetAlpha(0);
    m_SkillScroll->Init(0, Bind(this, &UIPopupCardDetailAutoSkill::OnEntriesMade),
                        Bind(this, &UIPopupCardDetailAutoSkill::OnEntriesRemoved),
                        Bind(this, &UIPopupCardDetailAutoSkill::OnEntriesChanged));
}

void UIPopupCardDetailAutoSkill::UnInit() {
    mActiveSkillList.Clear();
    mCardAttributeList.Clear();
    if (m_SkillScroll) m_SkillScroll->ItemDestroy();
}

void UIPopupCardDetailAutoSkill::Setup(const Shared<CS_CardData>& card, const Shared<CardInfo>& info) {
    // The content has to be built before InitContent, which reaches into it.
    if (!Object().IsBuilt()) {
        BuildPopupContent(Object());
        InitContent();
    }
    m_Panel->SetAlpha(1);
    mActiveSkillList.Clear();
    if (!card || !info) return;
    mCardData = card;
    mCardInfo = info;
    Refresh();
}

void UIPopupCardDetailAutoSkill::Refresh() {
    mActiveSkillList.Clear();
    if (!mCardData || !mCardInfo) return;
    const SkillInfoManager& skills = SkillInfoManager::Instance();
    // The card's own skills come first and so take the first flags. An unknown id takes no place:
    // if the second of three is unknown, the third moves up to place 1.
    for (const std::string& id : mCardInfo->ActiveSkillIDList) {
        if (const Shared<SkillInfo> skill = skills.GetInfoByStrKey(id)) mActiveSkillList.Add(skill);
    }
    // Skills granted by equipment sets follow, so their places shift with the number of the card's
    // own skills and with the equipment worn.
    if (mCardData->equipment_list) {
        const auto sets = EquipmentSetInfoManager::Instance().FindSetAll(mCardData->equipment_list);
        for (const Shared<EquipmentSetInfo>& set : OrEmpty(sets)) {
            const auto applies = set->GetSetApplyList(mCardData->equipment_list);
            for (const Shared<EquipmentSetApplyInfo>& apply : OrEmpty(applies)) {
                if (apply->ApplyType != eEQUIP_SET_APPLY_TYPE::Skill) continue;
                const Shared<SkillInfo> skill = skills.GetInfoByIntKey(static_cast<int>(apply->ApplyValue));
                // For this type of effect the value is a skill's key; a skill that is not active
                // cannot be chosen and is left out.
                if (skill && skill->SkillType == eSKILL_TYPE::Active) mActiveSkillList.Add(skill);
            }
        }
    }
    // A flag can outlive its skill, for example when a set is taken off: with place 2 flagged and
    // two skills left, 2 >= 2 clears and saves the flags. This comes before the list is redrawn,
    // because the rows read the flags.
    if (GameCalculator::GetAutoSkillActiveIndex(mCardData->attribute) >= mActiveSkillList.Count())
        ClearAutoSkillAttribute(true);
    m_SkillScroll->Refresh(mActiveSkillList.Count());
}

// Only the first three entries have a flag; a later entry or an unknown skill changes nothing.
void UIPopupCardDetailAutoSkill::SetAutoFirstSkill(int skill_idn) {
    if (!mCardData) return;
    // The search goes by id, so a skill listed twice, by the card and by a set, resolves to its
    // first place.
    const int place =
        mActiveSkillList.FindIndex([&](const Shared<SkillInfo>& skill) { return skill->IDN == skill_idn; });
    if (place < 0 || place >= mAutoAttributeEndIndex - mAutoAttributeBeginIndex) return;
    // Read before the flags are cleared, since the comparison below needs the old choice.
    const int chosen = GameCalculator::GetAutoSkillActiveIndex(mCardData->attribute);
    ClearAutoSkillAttribute(false);
    // Tapping the chosen entry turns it off: with place 1 chosen, a tap on 1 leaves no flag set,
    // while a tap on 2 sets only the flag for 2.
    if (place != chosen) mCardData->SetAttribute(mCardAttributeList[mAutoAttributeBeginIndex + place], true);
    SaveAttribute();
    m_SkillScroll->Refresh(mActiveSkillList.Count());
}

void UIPopupCardDetailAutoSkill::ClearAutoSkillAttribute(bool is_save) {
    if (!mCardData) return;
    // The whole range is cleared, so a flag set afterwards is the only one.
    for (int i = mAutoAttributeBeginIndex; i < mAutoAttributeEndIndex; ++i)
        mCardData->SetAttribute(mCardAttributeList[i], false);
    if (is_save) SaveAttribute();
}

// Requires mCardData; the callers check it first.
void UIPopupCardDetailAutoSkill::SaveAttribute() const {
    PlayerCardData::Instance().UpdateCardAttribute(mCardData->card_idn, mCardData->attribute);
}

void UIPopupCardDetailAutoSkill::OnClickedOk() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_D);
    // Without a card there is nothing to save, but the view still hands the left side back to the
    // card.
    if (mCardData) SaveAttribute();
    if (!mPOPUPCardDetail) return;
    mPOPUPCardDetail->UpdateAutoSkillButton();
    mPOPUPCardDetail->UpdateLeftShowType(CardDetailPopupLink::eLEFT_SHOW_TYPE::Card);
}

void UIPopupCardDetailAutoSkill::OnEntriesMade(const UIDraggablePanel2::Items& items) {
    // Each row gets this view as its body, which is how its tap finds the way back.
    EachRow<UIPopupCardDetailAutoSkillContent>(items,
                                               [this](UIPopupCardDetailAutoSkillContent& row) { row.Init(this); });
}

void UIPopupCardDetailAutoSkill::OnEntriesRemoved(const UIDraggablePanel2::Items& items) {
    EachRow<UIPopupCardDetailAutoSkillContent>(items, [](UIPopupCardDetailAutoSkillContent& row) { row.UnInit(); });
}

void UIPopupCardDetailAutoSkill::OnEntriesChanged(const UIDraggablePanel2::Items& items) {
    // Without a card, -1 matches no row, as the indexes start at 0. The flags are read anew on
    // each fill, so the rows follow the latest choice.
    const int chosen = mCardData ? GameCalculator::GetAutoSkillActiveIndex(mCardData->attribute) : -1;
    FillFoundRows<UIPopupCardDetailAutoSkillContent>(
        items, mActiveSkillList,
        [chosen](UIPopupCardDetailAutoSkillContent& entry, const Shared<SkillInfo>& skill, int index) {
            entry.Setup(skill, index == chosen);
        });
}

}  // namespace zqd
