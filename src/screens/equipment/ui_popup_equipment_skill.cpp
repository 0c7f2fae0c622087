/*
 * Draws the two skill slots of the equipment popup and drives the exchange that gives a slot its
 * skill or swaps it. Refresh reads the item and its expand record from the popup body and hands
 * them to the slots, but skips the work while both ids are unchanged. A click runs DoSkillActive,
 * which requests the skill group if the player data lacks it; SkillAction then opens the skill
 * popup. That popup's reply is either reported at once or leads to a second popup for the choice,
 * and a completed activation or choice reaches OnEquipmentSkillActivated, which gives the body its
 * new record.
 */
#include "screens/equipment/ui_popup_equipment_skill.h"

#include "base/format.h"
#include "client/network.h"
#include "engine/scene/describe.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_widget.h"
#include "net/packets/card_data.h"
#include "net/packets/equipment.h"
#include "player/player_card_data.h"
#include "player/player_data.h"
#include "player/player_equip_data.h"
#include "screens/equipment/ui_popup_equipment.h"
#include "system/global_data.h"
#include "system/localize_text.h"
#include "tables/equipment_info.h"
#include "tables/skill_enums.h"
#include "tables/skill_info.h"
#include "ui/alarm_manager.h"
#include "ui/anim/sound_manager.h"
#include "ui/framework/popup_content.h"
#include "ui/framework/popup_manager.h"
#include "ui/framework/prefab_manager.h"
#include "ui/ui_color.h"
#include "ui/widgets/ui_disable.h"
#include "ui/widgets/ui_skill.h"
#include "ui/widgets/ui_sprite_multi.h"

namespace zqd {

ZQD_DESCRIBE(UIPopupEquipmentSkillSkill) {
    ZQD_FIELDS(m_Root, m_SkillParent, m_SkillDisable, m_SkillTextGrid, m_SkillText_1, m_skillText_2, m_ChangeBtnSprite,
               m_ChangeBtnDisable, m_ChangeBtnTable, m_ChagenIcon, m_ChangeText, m_UnabailableFrame, m_UnabailableText);
}

ZQD_DESCRIBE(UIPopupEquipmentSkill) {
    ZQD_FIELDS(m_Root, m_Skill_1, m_Skill_2);
    ZQD_HANDLERS(OnSkill_1_Clicked, OnSkill_2_Clicked);
}

namespace {

// A missing record and a record without upgrade data both count as upgrade 0, so callers can
// compare the result with NeedEnchant without a null check of their own.
int UpgradeValue(const Shared<CS_EquipmentExpandData>& data) {
    return data && data->upgrade_data ? data->upgrade_data->upgrade_value : 0;
}

// Takes the name of a UIColor entry, not a colour code, and returns the text with colour markup;
// the callers here pass it to SetTextWeb.
std::string Colored(const std::string& text, std::string_view color_name) {
    return UIColor::GetColorizeString(text, UIColor::GetColorCode(color_name));
}

void Align(const Ref<LocalizeText>& text, UILabel::Alignment alignment) {
    if (const Ref<UILabel> label = text->Label()) label->SetAlignment(alignment);
}

}  // namespace

// A slot

void UIPopupEquipmentSkillSkill::Init(Ref<UIPopupEquipmentSkill> tab) {
    // The tab reference is renewed on each call, but the skill widget is taken from the prefab
    // manager just once. A repeated Init therefore keeps the widget it has until UnInit gives it
    // up.
    mUIPopupEquipmentSkill = std::move(tab);
    if (mSkill) return;
    mSkill = PrefabManager::Instance().TakeUI<UI_Skill>(m_SkillParent);
    if (!mSkill) return;
    mSkill->ClickEnable(true, {});
    mSkill->TooltipEnable = true;
    mSkill->AddWidgetsDepth(20, -1);
}

void UIPopupEquipmentSkillSkill::UnInit() {
    mSkill.Reset();
}

// Hides through alpha and leaves the object active, so Setup can fill a hidden slot and make it
// visible again.
void UIPopupEquipmentSkillSkill::SetShow(bool show) {
    m_Root->SetAlpha(show ? 1 : 0);
}

// Slot numbers start at 1 here. The slot counts as filled when the record has a skill for it and
// the skill table knows that skill; a missing record, an empty slot or an unknown skill id all
// take the path for an unopened slot. Since the same widgets serve one item after another, both
// paths set the alignment, icon, button and frame anew instead of relying on what was there.
void UIPopupEquipmentSkillSkill::Setup(uint8_t slot_idx, const Shared<CS_EquipmentExpandData>& expand_data,
                                       const Shared<EquipmentSkillInfo>& skill_info) {
    SetShow(true);
    const Shared<CS_EquipmentSkillData> skill = expand_data ? expand_data->GetSkill(slot_idx) : nullptr;
    const Shared<SkillInfo> skill_row =
        skill ? SkillInfoManager::Instance().GetInfoByIntKey(skill->skill_idn) : nullptr;
    const SkillInfo::Link link = skill ? skill->GetSkillAdditionLink() : nullptr;
    // The widget is set up for an empty slot too, with a null row and a null link. It can be
    // absent if none was taken, and the rest of the slot is still drawn then.
    if (mSkill) {
        mSkill->Setup(skill_row, 1, eSKILL_TYPE::Passive, link);
        mSkill->ClickEnable(true, {});
    }
    // The second line starts hidden and comes back only for slot 2 when the previous slot is a
    // condition as well.
    m_skillText_2->SetAlpha(0);
    const int upgrade = UpgradeValue(expand_data);
    // Without skill info the requirement is 0, which an upgrade value of 0 already meets.
    const int need = skill_info ? skill_info->NeedEnchant : 0;
    if (skill_row) {
        m_SkillDisable->SetDisable(false);
        m_SkillText_1->SetText("POPUP_Equipment_SkillActiveName", {GlobalData::GetLocalizeText(skill_row->NameKey)});
        Align(m_SkillText_1, UILabel::Alignment::Left);
        m_ChangeBtnDisable->SetDisable(false);
        m_ChangeBtnSprite->SetActiveIndex(1);
        m_ChagenIcon->SetAlpha(1);
        m_ChangeText->SetText("POPUP_Equipment_ChangeSkill");
        // A skill can sit in the slot while the item's upgrade is below the requirement. With need
        // 5 and upgrade 3 the frame appears with the number 5 and the skill is greyed out; at
        // upgrade 5 the frame is hidden and the skill stays enabled.
        if (upgrade < need) {
            m_UnabailableFrame->SetAlpha(1);
            m_UnabailableText->SetText("POPUP_Equipment_SkillCannotActive", {need});
            m_SkillDisable->SetDisable(true);
        } else {
            m_UnabailableFrame->SetAlpha(0);
        }
        return;
    }
    m_UnabailableFrame->SetAlpha(0);
    Align(m_SkillText_1, UILabel::Alignment::Right);
    Align(m_skillText_2, UILabel::Alignment::Right);
    m_SkillDisable->SetDisable(true);
    m_ChangeBtnSprite->SetActiveIndex(0);
    m_ChagenIcon->SetAlpha(0);
    m_ChangeText->SetText("POPUP_Equipment_ReleaseSkill");
    bool blocked = false;
    // The enchant condition normally takes the first line. It moves to the second when the slot
    // condition below needs the first.
    Ref<LocalizeText> enchant_line = m_SkillText_1;
    const Shared<CS_EquipmentConfig>& config = PlayerEquipData::Instance().EquipmentConfig();
    // The config flag makes slot 2 depend on slot 1 holding a skill. With no config, or without
    // the flag, the upgrade value alone decides.
    if (slot_idx == 2 && config && config->HasFlag(eEquipmentConfigHasFlag::EquipSkillPrevSlotCheck)) {
        const bool first_open = expand_data && expand_data->GetSkill(1);
        blocked = !first_open;
        const std::string text = GlobalData::GetLocalizeText("POPUP_Equipment_SkillConditionSlot");
        m_SkillText_1->SetTextWeb(Colored(text, first_open ? "EquipSkillSlotActiveEnable" : "EquipSkillSlotUnActive"));
        enchant_line = m_skillText_2;
        m_skillText_2->SetAlpha(1);
    }
    const bool low = upgrade < need;
    // Either unmet condition blocks the button. For slot 2 with the flag set, need 5 and upgrade 6
    // but slot 1 empty, the slot line gets the inactive colour, the enchant line the active one,
    // and the button stays disabled.
    blocked = blocked || low;
    const std::string condition = GlobalData::GetLocalizeText("POPUP_Equipment_SkillConditionEnchant", need);
    enchant_line->SetTextWeb(Colored(condition, low ? "EquipSkillSlotUnActive" : "EquipSkillSlotActiveEnable"));
    m_ChangeBtnDisable->SetDisable(blocked);
}

// The tab

// A tab that its button does not offer keeps its content in its template, hidden, until it is first shown.
void UIPopupEquipmentSkill::Init(Ref<UIPopupEquipment> body, bool enabled) {
    mUIPopupEquipment = std::move(body);
    mEnabled = enabled;
    // Stops before BuildPopupContent, because building here would defeat the delay; Show builds
    // the content when it is needed.
    if (!enabled && !Object().IsBuilt()) return;
    BuildPopupContent(Object());
    if (enabled) {
        m_Skill_1->Init(this);
        m_Skill_2->Init(this);
    }
    m_Root->SetAlpha(0);
}

void UIPopupEquipmentSkill::UnInit() {
    // Content that was not built has no slots to release.
    if (!Object().IsBuilt()) return;
    m_Skill_1->UnInit();
    m_Skill_2->UnInit();
}

void UIPopupEquipmentSkill::Show() {
    // Has to come first: m_Root and the slots used below belong to the content that this call
    // builds.
    BuildPopupContent(Object());
    UITabButtonBodyBase::Show();
    m_Root->SetAlpha(1);
    Refresh();
}

void UIPopupEquipmentSkill::Hide() {
    m_Root->SetAlpha(0);
    UITabButtonBodyBase::Hide();
}

// Forgets the ids of the last drawing so that the next Refresh does not stop at its comparison. It
// draws nothing itself, and it is needed when a skill changes while the item and its record keep
// their ids.
void UIPopupEquipmentSkill::NeedForcedRefresh() {
    mCurrentEquipmentIDN = 0;
    mCurrentExpandIDN = 0;
}

void UIPopupEquipmentSkill::Refresh() {
    const int equipment_idn = mUIPopupEquipment->GetEquipmentIDN();
    const int expand_idn = mUIPopupEquipment->GetExpandIDN();
    // Equal ids mean the slots already show this item. Changes inside the same record go unnoticed
    // here, so such callers must use NeedForcedRefresh first.
    if (equipment_idn == mCurrentEquipmentIDN && expand_idn == mCurrentExpandIDN) return;
    mCurrentEquipmentIDN = equipment_idn;
    mCurrentExpandIDN = expand_idn;
    const Shared<EquipmentInfo>& info = mUIPopupEquipment->GetEquipmentInfo();
    if (!info) {
        m_Skill_1->SetShow(false);
        m_Skill_2->SetShow(false);
        return;
    }
    const Shared<CS_EquipmentExpandData>& record = mUIPopupEquipment->GetEquipExpandData();
    const List<Shared<EquipmentSkillInfo>>& slots = info->EquipSkillList;
    // The list counts from 0 and the slots from 1, so slots[0] belongs to slot 1 and slots[1] to
    // slot 2. An item with a single entry hides the second slot.
    if (slots.Count() >= 1) m_Skill_1->Setup(1, record, slots[0]);
    if (slots.Count() >= 2) {
        m_Skill_2->Setup(2, record, slots[1]);
    } else {
        m_Skill_2->SetShow(false);
    }
}

void UIPopupEquipmentSkill::OnSkill_1_Clicked() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_B);
    DoSkillActive(1);
}

void UIPopupEquipmentSkill::OnSkill_2_Clicked() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_B);
    DoSkillActive(2);
}

// The number after the invalid text tells which lookup failed: (1) the item's info, (2) the skill
// info of the slot, and (3), shown by SkillAction, the skill group.
void UIPopupEquipmentSkill::DoSkillActive(uint8_t slot) {
    const Shared<EquipmentInfo>& info = mUIPopupEquipment->GetEquipmentInfo();
    const std::string invalid = GlobalData::GetLocalizeText("POPUP_Equipment_SkillInfoInvalid");
    if (!info) {
        AlarmManager::Instance().Show(invalid + "(1)");
        return;
    }
    const Shared<EquipmentSkillInfo> skill_info = info->GetEquipSkillInfo(slot);
    if (!skill_info) {
        AlarmManager::Instance().Show(invalid + "(2)");
        return;
    }
    const Shared<CS_EquipmentExpandData>& record = mUIPopupEquipment->GetEquipExpandData();
    // A record whose upgrade is too low ends the click without a message. An item without a record
    // passes on to SkillAction, which compares upgrade 0 with the requirement and shows the alarm
    // if it is higher.
    if (record && UpgradeValue(record) < skill_info->NeedEnchant) return;
    // Kept in a member because the reply handler takes the slot from here and not from the reply.
    tmpSelectedSlotIdx = slot;
    if (PlayerData::Instance().FindSkillGroup(skill_info->SkillGroupIDN)) {
        SkillAction(slot);
        return;
    }
    C2G_SkillGroupListGet request;
    request.skill_group_idn = skill_info->SkillGroupIDN;
    Network::Instance().Ask(request, Bind(this, &UIPopupEquipmentSkill::G2C_SkillGroupListGetAckHandler));
}

// Relies on the group being in the player data by the time the reply is handled. SkillAction looks
// it up again and shows the (3) message if it is still missing.
void UIPopupEquipmentSkill::G2C_SkillGroupListGetAckHandler(const G2C_SkillGroupListGetAck& /*reply*/) {
    SkillAction(tmpSelectedSlotIdx);
}

void UIPopupEquipmentSkill::SkillAction(uint8_t slot) {
    // The item is read from the body again, since this may run after a network reply; what the
    // body shows at that moment is what the popup gets.
    const Shared<EquipmentInfo>& info = mUIPopupEquipment->GetEquipmentInfo();
    const Shared<EquipmentSkillInfo> skill_info = info ? info->GetEquipSkillInfo(slot) : nullptr;
    if (!skill_info) return;
    if (!PlayerData::Instance().FindSkillGroup(skill_info->SkillGroupIDN)) {
        AlarmManager::Instance().Show(GlobalData::GetLocalizeText("POPUP_Equipment_SkillInfoInvalid") + "(3)");
        return;
    }
    const Shared<CS_EquipmentExpandData>& record = mUIPopupEquipment->GetEquipExpandData();
    // A slot that already holds a skill opens the popup whatever the upgrade value; an empty one
    // needs the requirement met. With no record and need 0 the test is 0 >= 0, so the popup opens
    // with a null record.
    if ((record && record->GetSkill(slot)) || UpgradeValue(record) >= skill_info->NeedEnchant) {
        const auto request = MakeShared<PopupEquipmentSkillProperty>();
        request->m_CardIDN = mUIPopupEquipment->CardIDN();
        request->m_EquipmentIDN = info->IDN;
        request->m_SlotIdx = slot;
        request->m_EquipExpandData = record;
        request->m_Callback = Bind(this, &UIPopupEquipmentSkill::OnSkillPopupClosed);
        PopupManager::Instance().OpenPopup(request);
        return;
    }
    AlarmManager::Instance().Show("POPUP_Equipment_SkillActiveNotEnoughUpgrade", skill_info->NeedEnchant);
}

void UIPopupEquipmentSkill::OnSkillPopupClosed(int button, const ValueList& params) {
    // Any other button, or a close without values, means there is no activation to handle.
    if (button != kYes || params.IsEmpty()) return;
    // A first value of another type becomes null, which the handler ignores.
    G2C_EquipmentSkillActiveAckHandler(params[0].Is<Shared<G2C_EquipmentSkillActiveAck>>()
                                           ? params[0].Get<Shared<G2C_EquipmentSkillActiveAck>>()
                                           : nullptr);
}

void UIPopupEquipmentSkill::G2C_EquipmentSkillActiveAckHandler(const Shared<G2C_EquipmentSkillActiveAck>& reply) {
    if (!reply || !reply->update_skill) return;
    // Without is_change the new skill is already in effect and is just reported. With it the skill
    // is a candidate, and the player has to choose between it and the current one.
    if (!reply->is_change) {
        OnEquipmentSkillActivated(reply->card_idn, reply->update_skill->skill_idn, reply->expand_idn, true);
        return;
    }
    const Shared<EquipmentInfo> info = EquipmentInfoManager::Instance().GetInfoByIntKey(reply->equipment_idn);
    const Shared<CS_CardData> card =
        reply->card_idn >= 1 ? PlayerCardData::Instance().GetCard(reply->card_idn) : nullptr;
    // The record is looked up on the card if there is one, otherwise among the player's own
    // equipment. The next check also requires a skill in the slot, as there would be nothing to
    // choose against.
    const Shared<CS_EquipmentExpandData> record =
        card ? card->GetEquipmentExpandDataById(reply->expand_idn)
             : PlayerEquipData::Instance().FindExpandEquipData(reply->expand_idn);
    if (!info || !record || !record->GetSkill(reply->update_skill->slot_idx)) return;
    const auto request = MakeShared<PopupEquipmentSkillChangeSelectProperty>();
    request->m_CardIDN = reply->card_idn;
    request->m_ExpandData = record;
    request->m_NewSkill = reply->update_skill;
    // Copied for the callback, which runs after this method has returned.
    const int card_idn = reply->card_idn;
    // Closed without a choice, the candidate stays pending and nothing is reported.
    request->m_Callback = Bind(this, [this, card_idn](int, const ValueList& params) {
        // The popup reports a choice as two ints, the skill id and then the expand id. The button
        // is not looked at; missing or differently typed values count as no choice.
        if (params.Count() < 2 || !params[0].Is<int>() || !params[1].Is<int>()) return;
        OnEquipmentSkillActivated(card_idn, params[0].Get<int>(), params[1].Get<int>(), false);
    });
    PopupManager::Instance().OpenPopup(request);
}

// The last argument selects the alarm text: true for a first activation, false for an applied
// choice. A skill id that the table lacks skips the alarm but not the update of the body.
void UIPopupEquipmentSkill::OnEquipmentSkillActivated(int card_idn, int skill_idn, int expand_idn, bool activated) {
    if (const Shared<SkillInfo> skill = SkillInfoManager::Instance().GetInfoByIntKey(skill_idn)) {
        AlarmManager::Instance().Show(
            activated ? "POPUP_Equipment_SkillActiveAlarm" : "POPUP_Equipment_SkillChangApplyAlarm",
            GlobalData::GetLocalizeText(skill->NameKey));
    }
    if (mUIPopupEquipment->GetEquipExpandData()) {
        // The card's copy of the record is tried first. Card id 0, an unknown card or a card
        // without this record falls through to the player's own equipment.
        const Shared<CS_CardData> card = card_idn >= 1 ? PlayerCardData::Instance().GetCard(card_idn) : nullptr;
        const Shared<CS_EquipmentExpandData> record = card ? card->GetEquipmentExpandDataById(expand_idn) : nullptr;
        if (record) {
            mUIPopupEquipment->UpdateExpandData(record);
        } else if (const auto owned = PlayerEquipData::Instance().FindExpandEquipData(expand_idn)) {
            // The record of a plain piece that first got its skill is new; the body follows it.
            mUIPopupEquipment->UpdateExpandData(owned);
        }
        // The ids may well be the same as before the change, in which case Refresh alone would
        // return early and leave the old skill on screen.
        NeedForcedRefresh();
        Refresh();
        return;
    }
    // The body had no record so far, so only the player's own equipment is searched, and a miss
    // leaves the body as it is.
    if (const auto owned = PlayerEquipData::Instance().FindExpandEquipData(expand_idn)) {
        mUIPopupEquipment->UpdateExpandData(owned);
    }
}

}  // namespace zqd
