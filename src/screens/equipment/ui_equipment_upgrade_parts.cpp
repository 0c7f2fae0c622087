/*
 * Draws the movable parts of the equipment upgrade page and reports touches on them. The
 * candidates, slots and pick buttons take the page in `Init` and hand themselves to it on a click;
 * they change no selection themselves. Later `Setup` and `UpdateCount` calls draw the ids and
 * counts they are given. `Init` has to come before `Setup`, since it finds or takes the icon that
 * `Setup` fills. Icon calls are guarded, so a part without an icon still updates its labels,
 * covers and ids.
 */
#include "screens/equipment/ui_equipment_upgrade_parts.h"

#include "base/format.h"
#include "engine/scene/describe.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_sprite.h"
#include "engine/toolkit/ui_widget.h"
#include "net/packets/card_data.h"
#include "net/packets/equipment.h"
#include "player/player_equip_data.h"
#include "screens/equipment/page_equipment_upgrade.h"
#include "system/global_data.h"
#include "system/localize_text.h"
#include "tables/equipment_info.h"
#include "ui/anim/fx_particle_camera.h"
#include "ui/anim/sound_manager.h"
#include "ui/framework/prefab_manager.h"
#include "ui/tooltips/tooltip_manager.h"
#include "ui/ui_color.h"
#include "ui/widgets/ui_equip.h"
#include "ui/widgets/ui_sprite_multi.h"
#include "ui/widgets/ui_url_click.h"

namespace zqd {

ZQD_DESCRIBE(UIEquipmentUpgradeIconContent) {
    ZQD_FIELDS(m_EquipParent, m_Block, m_EmptyBlock);
    ZQD_HANDLERS(OnClick);
}

ZQD_DESCRIBE(UIEquipmentUpgradeMaterial) {
    ZQD_FIELDS(m_EquipmentParent);
    ZQD_HANDLERS(OnClick);
}

ZQD_DESCRIBE(UIEquipmentUpgradeEquipment) {
    ZQD_FIELDS(m_EquipmentRoot, m_EquipmentParent, m_UpgradeIconPosY, m_EquipmentName, m_firstAbilityName,
               m_firstAbilityValue, m_SecondAbilityName, m_SecondAbilityValue, m_ExpBar, m_Exp, m_Frame);
}

ZQD_DESCRIBE(UIEquipmentUpgradeCardPiecePickRadioButton) {
    ZQD_FIELDS(m_On, m_RadioName);
    ZQD_HANDLERS(OnClick);
}

// A candidate

void UIEquipmentUpgradeIconContent::Init(Ref<PAGE_EquipmentUpgrade> page) {
    mPage = std::move(page);
    // The icon is looked up once and kept, so a repeated `Init` only renews the page and hides
    // both covers again.
    if (!mEquip) {
        // The page put an icon into the template, so every clone carries its own as the holder's first child.
        const Ref<SceneObject> icon = m_EquipParent->Children().AtOr(0);
        mEquip = icon ? icon->GetComponent<UI_Equip>() : nullptr;
    }
    m_Block->SetAlpha(0);
    m_EmptyBlock->SetAlpha(0);
}

void UIEquipmentUpgradeIconContent::Setup(int item_idn, int expand_idn, const std::string& icon_id, int grade,
                                          int jewel_slot, int count, bool is_filter_on) {
    EquipmentIDN = item_idn;
    ExpandIDN = expand_idn;
    if (mEquip) {
        mEquip->Setup(item_idn, icon_id, grade, jewel_slot, count);
        // Only a negative expand id is passed on to the icon. With zero or above, the icon stays
        // as the `Setup` call before drew it.
        if (expand_idn < 0) mEquip->SetupExpand(expand_idn);
    }
    // The filter cover has to be set before the count, because `UpdateCount` removes it again when
    // nothing is left. With the filter on, a count of 3 shows `m_Block` alone, while a count of 0
    // shows `m_EmptyBlock` alone.
    m_Block->SetAlpha(is_filter_on ? 1 : 0);
    UpdateCount(count);
}

// At most one cover remains after a count of zero or less: the empty one wins over the filter one.
// A count above zero lifts only the empty cover, and the filter cover is turned on nowhere but in
// `Setup`.
void UIEquipmentUpgradeIconContent::UpdateCount(int count) {
    if (mEquip) mEquip->UpdateCount(count);
    if (count > 0) {
        m_EmptyBlock->SetAlpha(0);
        return;
    }
    m_Block->SetAlpha(0);
    m_EmptyBlock->SetAlpha(1);
}

// Only the ids are cleared. The icon belongs to this clone and stays, so a later `Init` needs no
// new lookup.
void UIEquipmentUpgradeIconContent::UnInit() {
    EquipmentIDN = 0;
    ExpandIDN = 0;
}

void UIEquipmentUpgradeIconContent::OnClick() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
    if (mPage) mPage->OnClickedEquipment(this);
}

// A slot

void UIEquipmentUpgradeMaterial::Init(Ref<PAGE_EquipmentUpgrade> page) {
    mPage = std::move(page);
    // A slot that already holds an icon takes no second one from the prefab manager; `UnInit`
    // empties the handle and so allows a new one.
    if (mEquip) return;
    mEquip = PrefabManager::Instance().TakeUI<UI_Equip>(m_EquipmentParent);
    if (!mEquip) return;
    // The icon's own click is switched off, which leaves the touch to the slot's `OnClick`.
    mEquip->ClickEnable(false, {});
    mEquip->AddWidgetsDepth(20, 50);
    mEquip->SetupEmpty();
}

// Draws the icon first, then compares the new id with the stored one to decide about the glow, and
// stores the ids last. Storing them earlier would hide the change from empty to filled. From 0 to
// 1200 the glow starts, from 1200 to 1300 it runs on untouched, and from 1300 to 0 it stops.
void UIEquipmentUpgradeMaterial::Setup(int equipment_idn, int expand_idn, int count) {
    if (mEquip) {
        // Either value below one is enough to draw the empty icon, so a slot whose count has run
        // out shows no piece.
        if (equipment_idn < 1 || count < 1) {
            mEquip->SetupEmpty();
        } else {
            mEquip->Setup(equipment_idn, count);
            if (expand_idn < 0) mEquip->SetupExpand(expand_idn);
        }
    }
    if (equipment_idn > 0 && EquipmentIDN == 0) {
        StartRoutine(SlotOn(), "slot_on");
    } else if (equipment_idn == 0) {
        StopEquipEffect();
    }
    EquipmentIDN = equipment_idn;
    ExpandIDN = expand_idn;
}

// Plays the glow in two halves: "Act", a wait for the duration that call returned, then "Finish".
// The first clone's name is stored before the wait, so that a stop during the wait can already
// find it. The second name is still empty then, and the stop skips it.
Routine UIEquipmentUpgradeMaterial::SlotOn() {
    FxParticleCamera& fx = FxParticleCamera::Instance();
    Ref<ParticleEmitter> act;
    const float duration = fx.PlayEffectEmitterClone(PAGE_EquipmentUpgrade::MATERIAL_EQUIP_EFFECT_ID, "Act", 1, false,
                                                     &Object(), false, 0, &act);
    // An emitter that was not handed back leaves an empty name, which `StopEquipEffect` takes as
    // nothing to stop.
    mEffectActName = act ? act->Name() : std::string();
    co_await WaitSeconds(duration);
    Ref<ParticleEmitter> idle;
    fx.PlayEffectEmitterClone(PAGE_EquipmentUpgrade::MATERIAL_EQUIP_EFFECT_ID, "Finish", 1, false, &Object(), false, 0,
                              &idle);
    mEffectIdleName = idle ? idle->Name() : std::string();
}

// Stopping the glow also ends the routine that would start its second half.
void UIEquipmentUpgradeMaterial::StopEquipEffect() {
    StopRoutines("slot_on");
    FxParticleCamera& fx = FxParticleCamera::Instance();
    // Slots share one effect id, so the clone's name is what singles out this slot's glow.
    if (!mEffectActName.empty()) fx.StopEffect(PAGE_EquipmentUpgrade::MATERIAL_EQUIP_EFFECT_ID, mEffectActName);
    if (!mEffectIdleName.empty()) fx.StopEffect(PAGE_EquipmentUpgrade::MATERIAL_EQUIP_EFFECT_ID, mEffectIdleName);
    // With the names emptied, a second stop in a row asks for nothing, and the next glow starts
    // from a clean state.
    mEffectActName.clear();
    mEffectIdleName.clear();
}

// The glow ends before the upgrade effect begins, so the two do not overlap. The name of the new
// clone is not kept, so a later `StopEquipEffect` does not reach it.
void UIEquipmentUpgradeMaterial::PlayUpgradeEffect() {
    StopEquipEffect();
    FxParticleCamera::Instance().PlayEffectEmitterClone(PAGE_EquipmentUpgrade::MATERIAL_UPGRADE_EFFECT_ID, "Act", 1,
                                                        false, &Object());
}

void UIEquipmentUpgradeMaterial::UpdateCount(int count) {
    if (mEquip) mEquip->UpdateCount(count);
}

// The routine is ended before the icon is let go; otherwise it could wake after its wait and start
// the second half on a slot already given up.
void UIEquipmentUpgradeMaterial::UnInit() {
    StopRoutines("slot_on");
    mEquip.Reset();
}

void UIEquipmentUpgradeMaterial::OnClick() {
    // An empty slot ignores the touch altogether, without even the click sound.
    if (EquipmentIDN < 1) return;
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
    if (mPage) mPage->OnClickedMaterial(this);
}

// A panel

void UIEquipmentUpgradeEquipment::Init() {
    // The panel keeps one icon until `UnInit`; repeated calls leave it in place.
    if (mEquipment) return;
    mEquipment = PrefabManager::Instance().TakeUI<UI_Equip>(m_EquipmentParent);
    if (!mEquipment) return;
    mEquipment->AddWidgetsDepth(20, 50);
    mEquipment->ClickEnable(false, {});
}

void UIEquipmentUpgradeEquipment::Setup(const Shared<EquipmentInfo>& info,
                                        const Shared<CS_EquipmentUpgradeData>& upgrade,
                                        const SharedList<Shared<CS_EquipmentResourceData>>& resources,
                                        eFrame_Index frame) {
    // A piece without an upgrade record is drawn at level 0 with no experience.
    Setup(info, upgrade ? upgrade->upgrade_value : 0, upgrade ? upgrade->upgrade_exp : 0.0f, resources, frame);
}

void UIEquipmentUpgradeEquipment::Setup(const Shared<EquipmentInfo>& info, int level, float exp,
                                        const SharedList<Shared<CS_EquipmentResourceData>>& resources,
                                        eFrame_Index frame) {
    // The root is shown even when the info is null, and the earlier texts then stay. `SetEmpty` is
    // the call that hides the panel.
    m_EquipmentRoot->SetAlpha(1);
    if (!info) return;
    if (mEquipment) {
        mEquipment->Setup(info);
        mEquipment->UpdateUpgrade(level, exp);
        // Zero keeps the icon where its prefab put it. Any other value replaces only the height; x
        // and z are read back and kept.
        if (m_UpgradeIconPosY != 0 && mEquipment->m_UpgradeIcon) {
            Vector3 position = mEquipment->m_UpgradeIcon->Object().LocalPosition();
            position.y = m_UpgradeIconPosY;
            mEquipment->SetUpgradeIconPosition(position);
        }
        mEquipment->UpdateResource(resources);
    }
    m_EquipmentName->SetText(UIColor::GetColorizeEquipString(info->NameKey, info->Grade, level, true));
    // The first ability's text format follows the frame, so the `Change` panel can set its value
    // apart from the `Default` one. The second ability has one format for both frames.
    SetAbility(0, *info, level,
               frame == eFrame_Index::Default ? "PAGE_EquipmentUpgrade_AbilityValueDefaltColor"
                                              : "PAGE_EquipmentUpgrade_AbilityValueUpgradeColor",
               m_firstAbilityName, m_firstAbilityValue);
    // Two abilities at most are drawn. With fewer than two, the second pair of labels is emptied,
    // or a panel used again would still show the previous piece's ability.
    if (info->AbilityList.Count() > 1) {
        SetAbility(1, *info, level, "PAGE_EquipmentUpgrade_AbilityValueSupportColor", m_SecondAbilityName,
                   m_SecondAbilityValue);
    } else {
        m_SecondAbilityName->SetText("");
        m_SecondAbilityValue->SetText("");
    }
    const Shared<CS_EquipmentConfig>& config = PlayerEquipData::Instance().EquipmentConfig();
    // At the highest level the bar is full and the text says so, whatever experience was passed
    // in. Otherwise `exp` is a fraction: 0.35 fills 35 percent of the bar and is written as that
    // percentage. Without a config the piece counts as below the maximum.
    if (config && config->IsMaxUpgrade(info->Grade, level)) {
        m_ExpBar->SetFillAmount(1.0f);
        m_Exp->SetText(GlobalData::GetLocalizeText("PAGE_EquipmentUpgrade_MAX"));
    } else {
        m_ExpBar->SetFillAmount(exp);
        m_Exp->SetText(ToText(exp, "P0"));
    }
    // The enum value is used directly as a sprite index, so the order of `eFrame_Index` has to
    // match the order of the frame's sprites.
    m_Frame->SetActiveIndex(static_cast<int>(frame));
}

// Fills one name and value pair; an index without an ability empties both labels.
void UIEquipmentUpgradeEquipment::SetAbility(int index, const EquipmentInfo& info, int level,
                                             const std::string& format_key, const Ref<UILabel>& name,
                                             const Ref<UILabel>& value) {
    const Shared<EquipmentAbilityInfo> ability = info.AbilityList.AtOr(index);
    if (!ability) {
        name->SetText("");
        value->SetText("");
        return;
    }
    // The text key is made from the enumerator's name, so renaming an ability function also
    // changes the key that the language tables must hold.
    name->SetText(TooltipManager::MakeSkillTagTooltip(
        GlobalData::GetLocalizeText(Format("Battle_Text_Func_{0}", EnumName(ability->Function))), ability->Function));
    // The ability name carries a tooltip link, and this binds the label's link touches to
    // `OnLinkClicked`. `UnInit` makes the matching call with true.
    UIUrlClick::CHECK_URL_CLICK(name, false, Bind(this, &UIEquipmentUpgradeEquipment::OnLinkClicked));
    const float amount = ability->GetValue(level);
    // Plain values are written as whole numbers and other kinds as a signed percentage: 1500
    // becomes "1,500", and 12.5 becomes "+12.5%". The result is then put into the text that
    // `format_key` names.
    const std::string written =
        ability->ValueType == eFUNCTION_VALUE_TYPE::Value ? ToText(amount, "N0") : Format("+{0}%", ToText(amount));
    value->SetText(GlobalData::GetLocalizeText(format_key, written));
}

void UIEquipmentUpgradeEquipment::OnLinkClicked(Ref<UILabel> label, const std::string& link, Vector3 world) {
    TooltipManager::Instance().OpenFromText(link, label, world, true, false);
}

void UIEquipmentUpgradeEquipment::SetEmpty() {
    m_EquipmentRoot->SetAlpha(0);
}

void UIEquipmentUpgradeEquipment::UnInit() {
    mEquipment.Reset();
    UIUrlClick::CHECK_URL_CLICK(m_firstAbilityName, true);
    UIUrlClick::CHECK_URL_CLICK(m_SecondAbilityName, true);
}

// A pick-count button

void UIEquipmentUpgradeCardPiecePickRadioButton::Init(Ref<PAGE_EquipmentUpgrade> page, int count) {
    mPage = std::move(page);
    // The number in the caption is also the one kept here for the page to read after a click.
    EquipmentCount = count;
    m_RadioName->SetText("PAGE_EquipmentUpgrade_CardPiecePick", {count});
    SetupOn(false);
}

// Only draws the state. A touch does not switch the button by itself, so the page has to call this
// on the buttons that change.
void UIEquipmentUpgradeCardPiecePickRadioButton::SetupOn(bool on) {
    m_On->SetAlpha(on ? 1 : 0);
}

void UIEquipmentUpgradeCardPiecePickRadioButton::OnClick() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
    if (mPage) mPage->OnRadioButtonClicked(this);
}

}  // namespace zqd
