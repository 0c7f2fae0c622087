/*
 * Shows the equipment sets of the opened piece and its jewels, and how far the wearer fulfils
 * them. Refresh gathers the sets, UpdateSetInfo draws one and counts its fulfilled pieces, and
 * UpdateSetApplyInfo judges one bonus tier by that count, so the count has to be ready before a
 * tier is drawn. The arrows step through sets or tiers in a circle and redraw only from their own
 * level down. Pooled widgets are taken in Init and given up in UnInit.
 */
#include "screens/equipment/ui_popup_equipment_set_effect.h"

#include <cmath>

#include "base/format.h"
#include "engine/scene/describe.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_widget.h"
#include "net/packets/card_data.h"
#include "player/player_card_data.h"
#include "screens/equipment/ui_popup_equipment.h"
#include "system/global_data.h"
#include "system/localize_text.h"
#include "tables/equipment_info.h"
#include "tables/equipment_set_info.h"
#include "tables/skill_info.h"
#include "ui/anim/sound_manager.h"
#include "ui/framework/popup_content.h"
#include "ui/framework/prefab_manager.h"
#include "ui/tooltips/tooltip_manager.h"
#include "ui/ui_color.h"
#include "ui/widgets/ui_disable.h"
#include "ui/widgets/ui_equip.h"
#include "ui/widgets/ui_equip_set.h"
#include "ui/widgets/ui_icon.h"
#include "ui/widgets/ui_skill.h"
#include "ui/widgets/ui_url_click.h"

namespace zqd {

ZQD_DESCRIBE(UIPopupEquipmentSetEffectEquipment) {
    ZQD_FIELDS(m_Frame, m_EquipmentParent, m_SetOn, m_Disable);
}

ZQD_DESCRIBE(UIPopupEquipmentSetEffectGroup) {
    ZQD_FIELDS(m_BaseEquip, m_BaseEquipPosX, m_Sub_1, m_Sub_2);
}

ZQD_DESCRIBE(UIPopupEquipmentSetEffectSkill) {
    ZQD_FIELDS(m_UIParent, m_FuncFrame, m_FuncIcon, m_DescText, m_Disabler);
}

ZQD_DESCRIBE(UIPopupEquipmentSetEffect) {
    ZQD_FIELDS(m_Root, m_EquipSetParent, m_SetName, m_SetGroups, m_LeftArrowBtn, m_RightArrowBtn, m_SetText,
               m_SetArrowLeft, m_SetArrowRight, m_SetApply);
    ZQD_HANDLERS(OnLeftClicked, OnRightClicked, OnSetLeftClicked, OnSetRightClicked);
}

// A piece

void UIPopupEquipmentSetEffectEquipment::Init(Ref<UIPopupEquipment> body) {
    mPopupEquipment = std::move(body);
    // A repeated Init keeps the widget already held. Taking one can fail, which is why later uses
    // check mEquipment first.
    if (!mEquipment) {
        mEquipment = PrefabManager::Instance().TakeUI<UI_Equip>(m_EquipmentParent);
        if (mEquipment) {
            mEquipment->ClickEnable(true, {});
            mEquipment->TooltipEnable = true;
            mEquipment->AddWidgetsDepth(20, -1);
        }
    }
    m_SetOn->SetAlpha(0);
    m_Disable->CacheChild();
}

void UIPopupEquipmentSetEffectEquipment::UnInit() {
    mEquipment.Reset();
}

// Brings back a frame that SetupEmpty may have hidden. The mark for a worn piece is not touched
// here; the group sets it afterwards through SetDisable.
void UIPopupEquipmentSetEffectEquipment::Setup(int equipment_idn) {
    m_Frame->SetAlpha(1);
    mEquipmentIDN = equipment_idn;
    if (mEquipment) mEquipment->Setup(equipment_idn);
}

// The old number stays in mEquipmentIDN. The group is not misled by it, because it searches only
// the slots it has just filled and put in mSubList.
void UIPopupEquipmentSetEffectEquipment::SetupEmpty(bool hide_frame) {
    if (mEquipment) mEquipment->SetupEmpty();
    m_SetOn->SetAlpha(0);
    if (hide_frame) m_Frame->SetAlpha(0);
}

void UIPopupEquipmentSetEffectEquipment::SetDisable(bool disable) {
    m_SetOn->SetAlpha(disable ? 0 : 1);
    m_Disable->SetDisable(disable);
}

// A requirement

void UIPopupEquipmentSetEffectGroup::Init(Ref<UIPopupEquipment> body) {
    mPopupEquipment = body;
    m_BaseEquip->Init(body);
    m_Sub_1->Init(body);
    m_Sub_2->Init(body);
}

void UIPopupEquipmentSetEffectGroup::UnInit() {
    m_BaseEquip->UnInit();
    m_Sub_1->UnInit();
    m_Sub_2->UnInit();
}

void UIPopupEquipmentSetEffectGroup::SetupEmpty() {
    m_BaseEquip->SetupEmpty(false);
    m_Sub_1->SetupEmpty(true);
    m_Sub_2->SetupEmpty(true);
}

void UIPopupEquipmentSetEffectGroup::SetDisable(bool disable) {
    m_BaseEquip->SetDisable(disable);
    m_Sub_1->SetDisable(disable);
    m_Sub_2->SetDisable(disable);
}

// Draws the requirement with everything disabled, then enables and counts what the card wears in
// that socket. If piece 100 with jewels 7 and 8 is required and the card wears 100 with jewel 8
// only, the base and the second jewel light up and the result is 2.
int UIPopupEquipmentSetEffectGroup::Setup(const EquipmentSetRequireInfo& require, const Shared<CS_CardData>& card) {
    m_BaseEquip->Setup(require.EquipmentIDN);
    m_Sub_1->SetupEmpty(true);
    m_Sub_2->SetupEmpty(true);
    mSubList.Clear();
    const List<Ref<UIPopupEquipmentSetEffectEquipment>> subs = {m_Sub_1, m_Sub_2};
    for (int i = 0; i < require.JewelIDNList.Count() && i < subs.Count(); ++i) {
        subs[i]->Setup(require.JewelIDNList[i]);
        mSubList.Add(subs[i]);
    }
    // Starting from disabled also clears marks left by the previous set, so the early returns
    // below leave a correct picture for a missing card or an empty socket.
    SetDisable(true);
    SceneObject& base = m_BaseEquip->Object();
    Vector3 position = base.LocalPosition();
    // The vector holds two alternative x positions for the base piece, not a point: y is used when
    // it stands alone, x when at least one jewel is shown beside it.
    position.x = mSubList.IsEmpty() ? m_BaseEquipPosX.y : m_BaseEquipPosX.x;
    base.SetLocalPosition(position);
    if (!card) return 0;
    const Shared<CS_EquipmentExpandData> worn = card->GetEquipmentExpandData(require.SocketType);
    if (!worn) return 0;
    int count = 0;
    if (worn->equipment_idn == require.EquipmentIDN) {
        m_BaseEquip->SetDisable(false);
        ++count;
    }
    // Jewels count on their own, even if the worn piece is not the required one.
    for (const Shared<CS_EquipmentResourceData>& resource : OrEmpty(worn->equipment_resource_list)) {
        if (!resource || resource->resource_idn < 1 || !require.JewelIDNList.Contains(resource->resource_idn)) continue;
        const int at = mSubList.FindIndex([&](const Ref<UIPopupEquipmentSetEffectEquipment>& piece) {
            return piece->EquipmentIDN() == resource->resource_idn;
        });
        if (at < 0) continue;
        mSubList[at]->SetDisable(false);
        // A matched slot leaves the list so that it can't count twice. With jewels 7 and 7
        // required, two worn 7s fill both slots; with a single 7 required, the second worn 7 finds
        // no slot and adds nothing.
        mSubList.RemoveAt(at);
        ++count;
    }
    return count;
}

// A bonus

void UIPopupEquipmentSetEffectSkill::Init() {
    if (mSetSkill) return;
    mSetSkill = PrefabManager::Instance().TakeUI<UI_Skill>(m_UIParent);
    if (!mSetSkill) return;
    mSetSkill->ClickEnable(true, {});
    mSetSkill->TooltipEnable = true;
    mSetSkill->AddWidgetsDepth(30, -1);
}

void UIPopupEquipmentSetEffectSkill::UnInit() {
    mSetSkill.Reset();
    UIUrlClick::CHECK_URL_CLICK(m_DescText, true);
}

void UIPopupEquipmentSetEffectSkill::Setup(const EquipmentSetApplyInfo& tier, bool reached) {
    std::string text;
    if (tier.ApplyType == eEQUIP_SET_APPLY_TYPE::Function) {
        if (mSetSkill) mSetSkill->SetShow(false);
        m_FuncFrame->SetAlpha(1);
        const std::string icon = m_FuncIcon->SetupFunctionType(tier.ApplyFunctionType);
        // The icon is hidden when its atlas has no picture of the name that the function type
        // gave.
        m_FuncIcon->SetAlpha(m_FuncIcon->ContainIcon(icon) ? 1 : 0);
        // A tier not yet reached passes the muted colour into the description too, because colours
        // set inside the text would otherwise stand out from the tint wrapped around it below.
        const std::string desc =
            reached ? GlobalData::GetFunctionDesc(tier.ApplyFunctionType, tier.ApplyValue)
                    : GlobalData::GetFunctionDesc(tier.ApplyFunctionType, tier.ApplyValue,
                                                  UIColor::GetPresetColorString(UIColor::eCOLOR_PRE_SET::BeigeStrong));
        text = TooltipManager::MakeSkillTagTooltip(desc, tier.ApplyFunctionType);
    } else if (tier.ApplyType == eEQUIP_SET_APPLY_TYPE::Skill) {
        m_FuncFrame->SetAlpha(0);
        if (mSetSkill) mSetSkill->SetShow(true);
        // For a skill tier ApplyValue is the key of the skill, so any fraction is cut off before
        // the lookup: 1203.7 would look up 1203. An unknown key leaves the text empty.
        const Shared<SkillInfo> skill =
            SkillInfoManager::Instance().GetInfoByIntKey(static_cast<int>(std::trunc(tier.ApplyValue)));
        if (skill) {
            if (mSetSkill) mSetSkill->Setup(skill, 1, skill->SkillType);
            text = GlobalData::GetLocalizeText(skill->NameKey);
        }
    }
    // Empty text stays unwrapped, so the label gets an empty string and not a bare pair of colour
    // tags.
    if (!text.empty()) {
        text = Format("[{0}]{1}[-]",
                      UIColor::GetPresetColorString(reached ? UIColor::eCOLOR_PRE_SET::White
                                                            : UIColor::eCOLOR_PRE_SET::BeigeStrong),
                      text);
    }
    m_Disabler->SetDisable(!reached);
    m_DescText->SetText(text);
    UIUrlClick::CHECK_URL_CLICK(m_DescText, false,
                                Bind(this, &UIPopupEquipmentSetEffectSkill::OnFunctionTextURLClicked));
}

void UIPopupEquipmentSetEffectSkill::OnFunctionTextURLClicked(Ref<UILabel> label, const std::string& link,
                                                              Vector3 world) {
    TooltipManager::Instance().OpenFromText(link, label, world, true, false);
}

// The tab

// A tab that its button does not offer keeps its content in its template, hidden, until it is first shown.
void UIPopupEquipmentSetEffect::Init(Ref<UIPopupEquipment> body, bool enabled) {
    mUIPopupEquipment = body;
    mEnabled = enabled;
    if (!enabled && !Object().IsBuilt()) return;
    // The m_ fields are used only after this call, since they belong to the content it builds.
    BuildPopupContent(Object());
    if (enabled) {
        for (const Ref<UIPopupEquipmentSetEffectGroup>& group : m_SetGroups) group->Init(body);
        m_SetApply->Init();
        if (!mEquipSet) {
            mEquipSet = PrefabManager::Instance().TakeUI<UI_EquipSet>(m_EquipSetParent);
            if (mEquipSet) {
                mEquipSet->ClickEnable(true, {});
                mEquipSet->TooltipEnable = true;
                mEquipSet->AddWidgetsDepth(30, -1);
            }
        }
    }
    m_Root->SetAlpha(0);
}

void UIPopupEquipmentSetEffect::UnInit() {
    // Content that was never built has taken no pooled widgets, so there is nothing to give up.
    if (!Object().IsBuilt()) return;
    for (const Ref<UIPopupEquipmentSetEffectGroup>& group : m_SetGroups) group->UnInit();
    m_SetApply->UnInit();
    mEquipSet.Reset();
}

// Builds first, because a tab that was not offered at Init may still lack the root used here.
void UIPopupEquipmentSetEffect::Show() {
    BuildPopupContent(Object());
    UITabButtonBodyBase::Show();
    m_Root->SetAlpha(1);
    Refresh();
}

void UIPopupEquipmentSetEffect::Hide() {
    m_Root->SetAlpha(0);
    UITabButtonBodyBase::Hide();
}

// Draws nothing itself: it clears the two remembered numbers so that the next Refresh no longer
// takes the item for the one already shown.
void UIPopupEquipmentSetEffect::NeedForcedRefresh() {
    mCurrentEquipmentIDN = 0;
    mCurrentExpandIDN = 0;
}

void UIPopupEquipmentSetEffect::Refresh() {
    const int equipment_idn = mUIPopupEquipment->GetEquipmentIDN();
    const int expand_idn = mUIPopupEquipment->GetExpandIDN();
    // The same piece and record keep the set and tier the player has stepped to. A change of
    // jewels inside that record isn't noticed here, so it needs NeedForcedRefresh first.
    if (equipment_idn == mCurrentEquipmentIDN && expand_idn == mCurrentExpandIDN) return;
    const int card_idn = mUIPopupEquipment->CardIDN();
    // Without a wearer the card is null and each group counts 0.
    mCardData = card_idn >= 1 ? PlayerCardData::Instance().GetCard(card_idn) : nullptr;
    mSetInfoList.Clear();
    mSetApplyList.Clear();
    // Skips unknown and invalid sets and lists each set once: a piece of set 5 with jewels of sets
    // 5 and 9 gives 5, 9.
    const auto add = [&](int set_idn) {
        const Shared<EquipmentSetInfo> set = EquipmentSetInfoManager::Instance().GetInfoByIntKey(set_idn);
        if (!set || !set->IsValid()) return;
        if (!mSetInfoList.Find([&](const Shared<EquipmentSetInfo>& listed) { return listed->IDN == set->IDN; }))
            mSetInfoList.Add(set);
    };
    // The piece's own set goes in first, so it's the one shown at the start; if it has none, the
    // first jewel's set is.
    if (const Shared<EquipmentInfo>& info = mUIPopupEquipment->GetEquipmentInfo()) add(info->EquipSetIDN);
    if (const Shared<CS_EquipmentExpandData>& record = mUIPopupEquipment->GetEquipExpandData()) {
        for (const Shared<CS_EquipmentResourceData>& resource : OrEmpty(record->equipment_resource_list)) {
            const Shared<EquipmentInfo> jewel =
                resource ? EquipmentInfoManager::Instance().GetInfoByIntKey(resource->resource_idn) : nullptr;
            if (jewel && jewel->HasEquipmentSet(false)) add(jewel->EquipSetIDN);
        }
    }
    const bool arrows = mSetInfoList.Count() >= 2;
    m_LeftArrowBtn->SetAlpha(arrows ? 1 : 0);
    m_RightArrowBtn->SetAlpha(arrows ? 1 : 0);
    mSetInfoIdx = 0;
    UpdateSetInfo(mSetInfoList.AtOr(0));
    mCurrentEquipmentIDN = equipment_idn;
    mCurrentExpandIDN = expand_idn;
}

// Clears the whole tab before drawing, so groups that the new set doesn't need stay empty and a
// null set needs no clean-up of its own.
void UIPopupEquipmentSetEffect::UpdateSetInfo(const Shared<EquipmentSetInfo>& set) {
    for (const Ref<UIPopupEquipmentSetEffectGroup>& group : m_SetGroups) group->SetupEmpty();
    m_SetName->SetTextWeb("");
    mSetApplyList.Clear();
    m_SetText->SetText("");
    mCurrentSetCount = 0;
    mSetApplyIdx = 0;
    m_SetArrowLeft->SetAlpha(0);
    m_SetArrowRight->SetAlpha(0);
    // An empty list shows an empty tab.
    if (!set) {
        m_SetApply->Object().SetActive(false);
        return;
    }
    if (mEquipSet) mEquipSet->Setup(set);
    for (int i = 0; i < set->RequireList.Count() && i < m_SetGroups.Count(); ++i) {
        mCurrentSetCount += m_SetGroups[i]->Setup(*set->RequireList[i], mCardData);
    }
    // The highest tier is searched for, so the order of the tiers doesn't matter. With tiers at 2,
    // 4 and 6 pieces and 3 fulfilled, the name receives 3 and 6.
    int most = 0;
    for (const Shared<EquipmentSetApplyInfo>& tier : set->ApplyList) {
        most = std::max(most, tier->SetCount);
        mSetApplyList.Add(tier);
    }
    m_SetName->SetText("POPUP_Equipment_EquipSetName",
                       {GlobalData::GetLocalizeText(set->NameKey), mCurrentSetCount, most});
    const bool arrows = mSetApplyList.Count() >= 2;
    m_SetArrowLeft->SetAlpha(arrows ? 1 : 0);
    m_SetArrowRight->SetAlpha(arrows ? 1 : 0);
    UpdateSetApplyInfo(mSetApplyList.AtOr(0));
}

// Compares the tier with the count that UpdateSetInfo left. With 3 pieces fulfilled, a tier of 2
// is reached and drawn in white, while a tier of 4 is muted and its bonus disabled.
void UIPopupEquipmentSetEffect::UpdateSetApplyInfo(const Shared<EquipmentSetApplyInfo>& tier) {
    m_SetApply->Object().SetActive(tier != nullptr);
    if (!tier) {
        m_SetText->SetText("");
        return;
    }
    std::string text = GlobalData::GetLocalizeText("POPUP_Equipment_EquipSetApplyDesc", tier->SetCount);
    // The index starts at 0 but is shown from 1, so the first of three tiers reads (1/3).
    if (mSetApplyList.Count() >= 2) text += Format("({0}/{1})", mSetApplyIdx + 1, mSetApplyList.Count());
    const bool reached = mCurrentSetCount >= tier->SetCount;
    m_SetText->SetText(Format(
        "[{0}]{1}[-]",
        UIColor::GetPresetColorString(reached ? UIColor::eCOLOR_PRE_SET::White : UIColor::eCOLOR_PRE_SET::BeigeStrong),
        text));
    m_SetApply->Setup(*tier, reached);
}

void UIPopupEquipmentSetEffect::StepSet(int step) {
    if (mSetInfoList.Count() < 2) return;
    // The count is added because % keeps the sign of a negative number in C++: from index 0 of 3,
    // a step of -1 gives (0 - 1 + 3) % 3 = 2, the last set. The check above also keeps an empty
    // list from dividing by zero.
    mSetInfoIdx = (mSetInfoIdx + step + mSetInfoList.Count()) % mSetInfoList.Count();
    UpdateSetInfo(mSetInfoList[mSetInfoIdx]);
}

// Wraps like StepSet but redraws only the tier; the set and its fulfilled count stay as they are.
void UIPopupEquipmentSetEffect::StepTier(int step) {
    if (mSetApplyList.Count() < 2) return;
    mSetApplyIdx = (mSetApplyIdx + step + mSetApplyList.Count()) % mSetApplyList.Count();
    UpdateSetApplyInfo(mSetApplyList[mSetApplyIdx]);
}

void UIPopupEquipmentSetEffect::OnLeftClicked() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
    StepSet(-1);
}

void UIPopupEquipmentSetEffect::OnRightClicked() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
    StepSet(1);
}

// Moves between the bonus tiers of the shown set; OnLeftClicked is the one that changes the set.
void UIPopupEquipmentSetEffect::OnSetLeftClicked() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
    StepTier(-1);
}

// The next tier goes silently.
void UIPopupEquipmentSetEffect::OnSetRightClicked() {
    StepTier(1);
}

}  // namespace zqd
