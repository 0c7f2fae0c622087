/*
 * Fills the skill chain popup's view of one state as lists inside a list: the body gathers, for
 * each chained skill, the cards that carry it, and each such row scrolls its own cards. Setup
 * builds and sorts the containers and then refreshes the outer view, whose change callback sets up
 * rows; a row sorts its cards and refreshes its inner view in the same way. One chain type is
 * handed down and picks positions, line sprites and sort direction. A tap on a card travels from
 * the cell to its row, which holds the skill and reaches the popup's settings. Init has to run
 * before Setup, because it takes the pooled widgets and the card list.
 */
#include "screens/cards/ui_popup_skill_body.h"

#include <algorithm>

#include "engine/scene/describe.h"
#include "engine/toolkit/ui_sprite.h"
#include "net/packets/common_enums.h"
#include "player/player_card_data.h"
#include "screens/dungeons/popup_drop_guide.h"
#include "tables/card_info.h"
#include "tables/skill_info.h"
#include "ui/anim/sound_manager.h"
#include "ui/framework/prefab_manager.h"
#include "ui/tooltips/tooltip_dynamic_text_property.h"
#include "ui/tooltips/tooltip_manager.h"
#include "ui/widgets/list_rows.h"
#include "ui/widgets/ui_card_small.h"
#include "ui/widgets/ui_skill.h"

namespace zqd {

ZQD_DESCRIBE(UIPopupSkillBody) {
    ZQD_FIELDS(m_SkillIconPositionX, m_SkillIconGroup, m_SkillIconParent, m_SkillScrollPositionX, m_SkillScrollPos,
               m_SkillScrollView, m_Arrows);
}

ZQD_DESCRIBE(UIPopupSkillSkillContent) {
    ZQD_FIELDS(m_CardsScrollPositionX, m_ContentPositionX, m_SkillIconPositionX, m_SplitPositionX, m_CardScrollPos,
               m_ContentRoot, m_SkillIconParent, m_Split, m_CardsScrollView, m_SkillParent, m_CenterLine, m_UpLine,
               m_DownLine);
}

ZQD_DESCRIBE(UIPopupSkillCardContent) {
    ZQD_FIELDS(m_CardParent, m_Block);
    ZQD_HANDLERS(OnClick);
}

ZQD_DESCRIBE(UIPopupSkillRepresentSkill) {
    ZQD_FIELDS(m_SkillParent);
    ZQD_HANDLERS(OnClick);
}

namespace {

using eChainType = POPUP_Skill::eChainType;

// Moves only across, to the first value for a state the skill causes and to the second for one it reacts to.
void MoveX(const Ref<SceneObject>& object, const List<float>& pair, eChainType type) {
    // Only x is replaced, so the height set in the scene stays. A pair of {-200, 150} gives 150
    // for TriggerState and -200 otherwise; an entry missing from the list counts as 0.
    const float x = pair.AtOr(type == eChainType::TriggerState ? 1 : 0, 0.0f);
    Vector3 at = object->LocalPosition();
    at.x = x;
    object->SetLocalPosition(at);
}

// The first sprite of the pair for a state the skill causes, the second for one it reacts to.
void ShowOfPair(const List<Ref<UISprite>>& pair, eChainType type, bool show) {
    const int used = type == eChainType::TriggerState ? 1 : 0;
    // The sprite not in use is set to 0 as well, since a reused row may have shown it for the
    // other chain type. With show false both disappear.
    for (int i = 0; i < pair.Count(); ++i) pair[i]->SetAlpha(i == used && show ? 1.0f : 0.0f);
}

// A match in either list is enough, and a card with the skill in both still counts once.
bool Carries(const CardInfo& card, const std::string& skill_id) {
    return card.ActiveSkillIDList.Contains(skill_id) || card.PassiveSkillIDList.Contains(skill_id);
}

}  // namespace

// The body

void UIPopupSkillBody::SkillContainer::UpdateMaxGrade() {
    // Starts again from 0, so a repeated call keeps no old maximum and a container without cards
    // has grade 0.
    m_MaxGrade = 0;
    for (const Shared<CardInfo>& card : m_CardInfoList) m_MaxGrade = std::max(m_MaxGrade, card->Grade);
}

void UIPopupSkillBody::Init(Ref<POPUP_Skill> popup) {
    mPopupSkill = std::move(popup);
    // Read once and filtered again by each Setup, for each chained skill.
    mAllCardList = CardInfoManager::Instance().GetInfoByManaged(eMANAGE_FILTER_FLAG::Guidebook);
    mUISkill = PrefabManager::Instance().TakeUI<UI_Skill>(m_SkillIconParent);
    mUISkill->AddWidgetsDepth(10, 50);
    mUISkill->ClickEnable(true, {});
    mUISkill->TooltipEnable = true;
    // The rows are given the popup itself, not this body, because they read its property and send
    // card taps to it directly.
    const Ref<POPUP_Skill> owner = mPopupSkill;
    InitRowListGiving<UIPopupSkillSkillContent>(*m_SkillScrollView, *this, 0,
                                                Bind(this, &UIPopupSkillBody::OnRowsChanged), owner);
}

void UIPopupSkillBody::UnInit() {
    m_SkillScrollView->ItemDestroy();
    mUISkill.Reset();
}

void UIPopupSkillBody::Setup(eChainType chain_type, const Shared<SkillInfo>& skill, int skill_level,
                             const List<Shared<SkillInfo>>& chained, const List<int>& shown_grades) {
    mChainType = chain_type;
    MoveX(m_SkillIconGroup, m_SkillIconPositionX, chain_type);
    MoveX(m_SkillScrollPos, m_SkillScrollPositionX, chain_type);
    ShowOfPair(m_Arrows, chain_type, true);
    mSkillLevel = skill_level;
    if (mUISkill) mUISkill->Setup(skill, skill_level, eSKILL_TYPE::Passive);

    const PlayerCardData& owned = PlayerCardData::Instance();
    // Emptied first, so that a second Setup replaces the rows of the first instead of adding to
    // them.
    mPopupSkillData.Clear();
    for (const Shared<SkillInfo>& other : chained) {
        SkillContainer container;
        container.m_SkillInfo = other;
        for (const Shared<CardInfo>& card : mAllCardList) {
            if (!Carries(*card, other->ID)) continue;
            // An empty grade list means no filter: with {} a card of grade 4 stays, with {5, 6} it
            // is left out.
            if (!shown_grades.IsEmpty() && !shown_grades.Contains(card->Grade)) continue;
            container.m_CardInfoList.Add(card);
            // Counted after the grade filter, so an owned card of a hidden grade does not move its
            // skill up the list.
            if (owned.IsExistCard(card->IDN)) ++container.m_HaveCount;
        }
        // A skill with no card left gets no row at all, so the number of rows can be lower than
        // the number of chained skills.
        if (container.m_CardInfoList.IsEmpty()) continue;
        container.UpdateMaxGrade();
        mPopupSkillData.Add(std::move(container));
    }
    std::stable_sort(mPopupSkillData.begin(), mPopupSkillData.end(),
                     [](const SkillContainer& a, const SkillContainer& b) {
                         // Most owned cards first, then the highest grade, then the higher IDN.
                         // With A (2 owned, grade 4), B (2 owned, grade 6) and C (1 owned, grade
                         // 7) the order is B, A, C: a high grade does not make up for fewer owned
                         // cards.
                         if (a.m_HaveCount != b.m_HaveCount) return a.m_HaveCount > b.m_HaveCount;
                         if (a.m_MaxGrade != b.m_MaxGrade) return a.m_MaxGrade > b.m_MaxGrade;
                         return a.m_SkillInfo->IDN > b.m_SkillInfo->IDN;
                     });
    // The count is handed over only once the list is in its final order, since OnRowsChanged pairs
    // rows with containers by index.
    m_SkillScrollView->Refresh(mPopupSkillData.Count());
    m_SkillScrollView->ForceHeadIndexMove(0);
    // The arrow was shown above before the number of rows was known; with no rows it would point
    // at nothing.
    if (mPopupSkillData.IsEmpty()) ShowOfPair(m_Arrows, chain_type, false);
}

void UIPopupSkillBody::OnRowsChanged(const UIDraggablePanel2::Items& items) {
    const int count = mPopupSkillData.Count();
    FillFoundRows<UIPopupSkillSkillContent>(
        items, mPopupSkillData, [&](UIPopupSkillSkillContent& row, const SkillContainer& container, int k) {
            // The last two arguments ask for the line up and the line down. Of three rows the
            // first gets only the lower line, the middle one both and the last only the upper one;
            // a single row gets neither.
            row.Setup(mChainType, container.m_SkillInfo, mSkillLevel, container.m_CardInfoList, k > 0, k < count - 1);
        });
}

// A row

void UIPopupSkillSkillContent::Init(Ref<POPUP_Skill> popup) {
    mPOPUP_Skill = std::move(popup);
    m_SkillParent->Init();
    InitRowList<UIPopupSkillCardContent>(*m_CardsScrollView, this, 1,
                                         Bind(this, &UIPopupSkillSkillContent::OnCellsChanged));
}

void UIPopupSkillSkillContent::UnInit() {
    m_CardsScrollView->ItemDestroy();
    m_SkillParent->UnInit();
}

// The cards come by value, so the sort below orders the row's own copy and leaves the container's
// list as it was.
void UIPopupSkillSkillContent::Setup(eChainType chain_type, const Shared<SkillInfo>& skill, int skill_level,
                                     List<Shared<CardInfo>> cards, bool up_line, bool down_line) {
    mSkillInfo = skill;
    m_SkillParent->Setup(skill, skill_level);
    const bool trigger = chain_type == eChainType::TriggerState;
    const PlayerCardData& owned = PlayerCardData::Instance();
    // Beside the skill stand the cards that the player owns for a state it causes, and those not owned for one it
    // reacts to.
    std::stable_sort(cards.begin(), cards.end(), [&](const Shared<CardInfo>& a, const Shared<CardInfo>& b) {
        const bool have_a = owned.IsExistCard(a->IDN);
        const bool have_b = owned.IsExistCard(b->IDN);
        // TriggerState turns both ownership and grade around. Given an owned grade 3, an owned
        // grade 5 and an unowned grade 4, it yields unowned 4, owned 3, owned 5; the other type
        // yields owned 5, owned 3, unowned 4. The IDN comparison is not turned: the higher one
        // comes first either way.
        if (have_a != have_b) return trigger ? !have_a : have_a;
        if (a->Grade != b->Grade) return trigger ? a->Grade < b->Grade : a->Grade > b->Grade;
        return a->IDN > b->IDN;
    });
    mCardInfoList = std::move(cards);
    // Chosen by the same flag as the sort, so the side the cards start from and their order change
    // together.
    m_CardsScrollView->content_pivot = trigger ? UIWidget::Pivot::Right : UIWidget::Pivot::Left;
    ShowOfPair(m_CenterLine, chain_type, true);
    ShowOfPair(m_UpLine, chain_type, up_line);
    ShowOfPair(m_DownLine, chain_type, down_line);
    MoveX(m_SkillIconParent, m_SkillIconPositionX, chain_type);
    MoveX(m_CardScrollPos, m_CardsScrollPositionX, chain_type);
    MoveX(m_ContentRoot, m_ContentPositionX, chain_type);
    MoveX(m_Split, m_SplitPositionX, chain_type);
    m_CardsScrollView->Refresh(mCardInfoList.Count());
    m_CardsScrollView->ForceHeadIndexMove(0);
}

void UIPopupSkillSkillContent::OnCellsChanged(const UIDraggablePanel2::Items& items) {
    // Read on each change, so the cells follow the popup's current property; without a popup
    // nothing is covered.
    const bool block = mPOPUP_Skill && mPOPUP_Skill->Property().m_BlockNoHavingCard;
    for (const Shared<DP2ListItemBase>& item : items) {
        if (!item->NeedRefresh) continue;
        const auto cell = item->ItemComponent<UIPopupSkillCardContent>();
        if (!cell) continue;
        // Lowered only after the cell was found, so an item without the component stays marked for
        // a later pass.
        item->NeedRefresh = false;
        // An index past the end of the list gives an empty card, which the cell's Setup turns into
        // a hidden one.
        cell->Setup(mCardInfoList.AtOr(item->Index()), block);
    }
}

// Without the click restriction any card goes back to the opener; with it only an owned one, and one not owned may
// lead to where its pieces drop.
void UIPopupSkillSkillContent::OnCardClicked(int card_idn) {
    if (!mPOPUP_Skill || !mSkillInfo) return;
    const PopupSkillProperty& property = mPOPUP_Skill->Property();
    if (!property.m_EnableClickHavingCard || PlayerCardData::Instance().GetCard(card_idn)) {
        mPOPUP_Skill->CloseAndShowPopupCardDetail(card_idn, mSkillInfo->IDN);
        return;
    }
    // Reached only for a card that is not owned while the restriction is on; without
    // m_OpenDropGuide such a tap has no effect.
    if (property.m_OpenDropGuide) POPUP_DropGuide::OpenPopup_CardPiece(card_idn, "PAGE_CardManagement", {});
}

// A card cell

void UIPopupSkillCardContent::Init(Ref<UIPopupSkillSkillContent> row) {
    mUIPopupSkillSkillContent = std::move(row);
    // A repeated Init renews the row above but keeps the card widget already taken, so no second
    // one is put under the same parent.
    if (mCardSmall) return;
    mCardSmall = PrefabManager::Instance().TakeUI<UI_CardSmall>(m_CardParent);
    mCardSmall->AddWidgetsDepth(30, 50);
    mCardSmall->ClickEnable(false, {});
}

void UIPopupSkillCardContent::Setup(const Shared<CardInfo>& card, bool block_no_having_card) {
    if (!card) {
        // An IDN of 0 marks an empty cell, and OnClick passes on only values from 1 up.
        mCardIDN = 0;
        if (mCardSmall) mCardSmall->SetShow(false);
        m_Block->SetAlpha(0);
        return;
    }
    mCardIDN = card->IDN;
    if (mCardSmall) {
        mCardSmall->SetShow(true);
        mCardSmall->Setup(card);
    }
    // The cover needs both conditions: the opener asked for it and the player lacks the card.
    const bool blocked = block_no_having_card && !PlayerCardData::Instance().IsExistCard(card->IDN);
    m_Block->SetAlpha(blocked ? 1.0f : 0.0f);
}

void UIPopupSkillCardContent::UnInit() {
    mCardIDN = 0;
    mCardSmall.Reset();
}

void UIPopupSkillCardContent::OnClick() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
    if (mCardIDN >= 1 && mUIPopupSkillSkillContent) mUIPopupSkillSkillContent->OnCardClicked(mCardIDN);
}

// A row's skill icon

void UIPopupSkillRepresentSkill::Init() {
    // Keeps the icon it already has, so a second Init does not take another.
    if (mSkill) return;
    mSkill = PrefabManager::Instance().TakeUI<UI_Skill>(m_SkillParent);
    mSkill->AddWidgetsDepth(10, 50);
    // The icon's own click is off because OnClick below opens the tooltip; the body's large icon
    // has its click and tooltip switched on instead.
    mSkill->ClickEnable(false, {});
}

void UIPopupSkillRepresentSkill::Setup(const Shared<SkillInfo>& skill, int level) {
    if (mSkill) mSkill->Setup(skill, level, eSKILL_TYPE::Passive);
}

void UIPopupSkillRepresentSkill::UnInit() {
    mSkill.Reset();
}

void UIPopupSkillRepresentSkill::OnClick() {
    if (!mSkill) return;
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_ToolTip);
    if (const auto tooltip = mSkill->GetSkillTooltipProperty()) TooltipManager::Instance().Open(tooltip);
}

}  // namespace zqd
