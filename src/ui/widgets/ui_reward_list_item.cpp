/*
 * Shows one reward in a slot, either through an icon widget held by UIRewardContents or as a plain
 * icon with a label, and opens its tooltip. Init builds the widget holder and leaves the slot
 * invisible; a later Setup stores the reward, clears what the slot showed before and picks the
 * form to draw. Tooltips work from the reward and the widget that the last Setup left behind, so
 * UnInit, which drops the reward, also silences them. The random-count and icon-only flags are
 * held both here and in the holder and are set together.
 */
#include "ui/widgets/ui_reward_list_item.h"

#include "base/format.h"
#include "engine/scene/describe.h"
#include "engine/toolkit/controls/ui_camera.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_sprite.h"
#include "engine/toolkit/ui_widget.h"
#include "net/packets/reward.h"
#include "system/global_data.h"
#include "tables/info_static.h"
#include "ui/anim/sound_manager.h"
#include "ui/tooltips/tooltip_dynamic_text_property.h"
#include "ui/tooltips/tooltip_manager.h"
#include "ui/widgets/ui_base.h"
#include "ui/widgets/ui_equip.h"
#include "ui/widgets/ui_icon.h"
#include "ui/widgets/ui_reward_contents.h"

namespace zqd {

ZQD_DESCRIBE(UIRewardListItem) {
    ZQD_FIELDS(m_RewardRoot, m_RewardParent);
    // These references may be unset, so the methods test each one before using it; m_RewardRoot is
    // used untested by Init and Setup.
    ZQD_OPTIONAL_FIELDS(m_CardMiddleParent, m_RewardFrame, m_RewardIcon, m_RewardValue, m_TooltipPosition);
    ZQD_FIELDS(m_IgnoreRewardValueAlign, m_ValueWithName, m_AddWidgetDepth, m_ForcedLabelDepth, m_TooltipEnabled,
               m_TooltipForward, m_TooltipPressingTime, m_TooltipTitle, m_TooltipDescriptionKey, m_TooltipPivot);
    ZQD_HANDLERS(Tooltip_PreDraw, Tooltip_Draw);
}

void UIRewardListItem::Init(const Shared<CS_RewardData>& reward) {
    Init(reward, {}, true);
}

void UIRewardListItem::Init(const Shared<CS_RewardData>& reward, const List<eREWARD_TYPE>& ignore_rewards,
                            bool click_disable) {
    mRewardData = reward;
    mRewardContents = MakeShared<UIRewardContents>(ignore_rewards);
    mRewardContents->InitWithReward(m_RewardParent, m_CardMiddleParent, reward, m_AddWidgetDepth, m_ForcedLabelDepth,
                                    click_disable);
    // The slot stays invisible until Setup raises the alpha again, so Init alone shows nothing.
    m_RewardRoot->SetAlpha(0);
    if (m_RewardValue) m_RewardValue->SetText("");
    // The holder made above starts with both flags false, and the slot's own copies must agree
    // with it.
    mIsRandomCount = false;
    mIsIconOnly = false;
}

void UIRewardListItem::UnInit() {
    mRewardData = nullptr;
    if (mRewardContents) mRewardContents->UnInit();
}

// The slot uses its copy for its own label and the holder keeps one for the widgets, so both are
// written. Nothing is redrawn here.
void UIRewardListItem::SetIsRandomCount(bool random) {
    mIsRandomCount = random;
    if (mRewardContents) mRewardContents->SetIsRandomCount(random);
}

void UIRewardListItem::SetIsIconOnly(bool icon_only) {
    mIsIconOnly = icon_only;
    if (mRewardContents) mRewardContents->SetIsIconOnly(icon_only);
}

void UIRewardListItem::Setup() {
    Setup(mRewardData);
}

// The reward made here is a plain CS_RewardData, so ShowOwnedEquipment finds no equipment data in
// it and does nothing.
void UIRewardListItem::Setup(eREWARD_TYPE type, int value, int count) {
    Setup(MakeShared<CS_RewardData>(type, value, count));
}

void UIRewardListItem::SetupEmpty() {
    if (mRewardContents) mRewardContents->AllUIHide();
    m_RewardRoot->SetAlpha(0);
}

// Only the alpha changes. Setup rewrites the text but not the alpha, so a hidden label stays
// hidden through later Setups until this is called with false or SetRewardCountOnly shows it.
void UIRewardListItem::HideRewardValue(bool hide) {
    if (m_RewardValue) m_RewardValue->SetAlpha(hide ? 0.0f : 1.0f);
}

// Meant to follow Setup, whose label it replaces. It aligns right even when
// m_IgnoreRewardValueAlign is set.
void UIRewardListItem::SetRewardCountOnly() {
    if (!m_RewardValue || !mRewardData) return;
    m_RewardValue->SetAlpha(1);
    m_RewardValue->SetAlignment(UILabel::Alignment::Right);
    m_RewardValue->SetText(CountOnlyText());
}

// The caller must have checked that m_RewardValue exists; Setup does so through `labelled`.
void UIRewardListItem::SetLabel(const std::string& text, ValueAlign align) {
    if (!m_IgnoreRewardValueAlign) {
        m_RewardValue->SetAlignment(align == ValueAlign::Right ? UILabel::Alignment::Right
                                                               : UILabel::Alignment::Center);
    }
    m_RewardValue->SetText(text);
}

// A known count of 2 or more wins over the random mark: "Key" with 3 gives "Keyx3", with 1 gives
// "Key", and with 1 and a random count "Keyx?".
std::string UIRewardListItem::NamedCountText(const std::string& name) const {
    if (mRewardData->reward_count >= 2) return Format("{0}x{1:N0}", name, mRewardData->reward_count);
    return mIsRandomCount ? Format("{0}x?", name) : name;
}

std::string UIRewardListItem::CountOnlyText() const {
    if (mRewardData->reward_count < 2) return "";
    return Format("x{0:N0}", mRewardData->reward_count);
}

void UIRewardListItem::Setup(const Shared<CS_RewardData>& reward) {
    mTooltipCallback = {};
    mRewardData = reward;
    // A slot is reused for rewards of different kinds, so every form is cleared before one is
    // shown; otherwise a former card could remain beside a new box icon.
    const auto hide_all = [this] {
        if (m_RewardFrame) m_RewardFrame->SetAlpha(0);
        if (mRewardContents) mRewardContents->AllUIHide();
        if (m_RewardIcon) m_RewardIcon->SetAlpha(0);
        if (m_RewardValue) m_RewardValue->SetText("");
    };
    if (!reward) {
        m_RewardRoot->SetAlpha(0);
        hide_all();
        return;
    }
    m_RewardRoot->SetAlpha(1);
    hide_all();
    if (m_RewardFrame) m_RewardFrame->SetAlpha(1);
    // An icon-only slot keeps the empty text that hide_all has just set.
    const bool labelled = m_RewardValue && !mIsIconOnly;
    const auto plain_icon = [this] {
        if (m_RewardIcon) m_RewardIcon->SetAlpha(1);
        return static_cast<bool>(m_RewardIcon);
    };

    switch (reward->reward_type) {
        case eREWARD_TYPE::None: m_RewardRoot->SetAlpha(0); return;
        // The cases that return from this switch never reach the holder's Setup, so they are drawn
        // with the plain icon alone.
        case eREWARD_TYPE::GiftBox:
        case eREWARD_TYPE::GachaIDN: {
            const bool box = reward->reward_type == eREWARD_TYPE::GiftBox;
            if (plain_icon()) {
                box ? m_RewardIcon->SetupGiftBoxIcon(reward->reward_value)
                    : m_RewardIcon->SetupGachaIcon(reward->reward_value);
            }
            if (!labelled) return;
            if (m_ValueWithName) return SetLabel(GlobalData::GetRewardText(reward, false), ValueAlign::Center);
            const std::string name =
                box ? InfoStatic::GetGiftBoxInfo(reward->reward_value, InfoStatic::eGiftBoxCategory::Name)
                    : InfoStatic::GetGachaInfo(reward->reward_value, InfoStatic::eGachaInfoCategory::Name);
            return SetLabel(NamedCountText(name), ValueAlign::Center);
        }
        case eREWARD_TYPE::MileagePoint:
        case eREWARD_TYPE::C_DungeonRune:
            if (plain_icon()) {
                if (reward->reward_type == eREWARD_TYPE::MileagePoint) {
                    m_RewardIcon->SetupMileagePoint(reward->reward_value);
                } else {
                    // The cast keeps only the low eight bits, so the value has to lie within 0 to
                    // 255; 300 would become 44.
                    m_RewardIcon->SetupDungeonRuneIcon(0, static_cast<uint8_t>(reward->reward_value), true);
                }
            }
            // Here a random count hides even a known number: a count of 5 shows "x?", where
            // NamedCountText would still show the 5.
            if (labelled) SetLabel(mIsRandomCount ? "x?" : CountOnlyText(), ValueAlign::Right);
            return;
        default: break;
    }

    // No widget comes back for an ignored kind or one without a widget, and the plain icon below
    // takes over.
    if (const Ref<UIBase> widget = mRewardContents ? mRewardContents->Setup(reward) : nullptr) {
        if (m_RewardFrame) m_RewardFrame->SetAlpha(0);
        widget->SetShow(true);
        FitToSlot(*widget);
        // The text is set directly, not through SetLabel, so the label keeps whatever alignment it
        // had.
        if (labelled && m_ValueWithName) m_RewardValue->SetText(GlobalData::GetRewardText(reward, false));
    } else {
        if (plain_icon()) m_RewardIcon->SetupRewardIcon(reward->reward_type, reward->reward_value);
        if (labelled) {
            if (mIsRandomCount) {
                // The call passes -1 in place of the stored count, so the real number does not
                // reach the label.
                SetLabel(m_ValueWithName
                             ? GlobalData::GetRewardText(reward->reward_type, reward->reward_value, -1, false)
                             : "?",
                         ValueAlign::Right);
            } else if (m_ValueWithName) {
                SetLabel(GlobalData::GetRewardText(reward, false), ValueAlign::Right);
            } else {
                SetLabel(reward->reward_count >= 2 ? ToText(reward->reward_count, "N0") : "", ValueAlign::Right);
            }
        }
    }
    // Has to come after the holder's Setup, since it compares against the widget that is now
    // current.
    ShowOwnedEquipment();
}

// Cards, pieces and items come in sizes of their own. Where the slot leaves them at their own scale, the one shown
// takes the slot's size, so that it lines up with the plain icons beside it: the size of the reward's root where it
// has one, as a day of the attendance whose number stands above its reward, or else the whole slot's.
void UIRewardListItem::FitToSlot(UIBase& icon) const {
    // A middle card placed under m_CardMiddleParent is not a child of m_RewardParent and so keeps
    // its own size.
    if (!m_RewardParent || icon.Object().Parent() != m_RewardParent) return;
    if (m_RewardParent->LocalScale() != Vector3{1, 1, 1}) return;
    const Ref<UIWidget> slot = m_RewardRoot && m_RewardRoot->Width() > 0 ? m_RewardRoot : GetComponent<UIWidget>();
    const Ref<UIWidget> own = icon.GetComponent<UIWidget>();
    // A width of zero would break the division below, so the widget is then left as it is.
    if (!slot || !own || slot->Width() <= 0 || own->Width() <= 0) return;
    // Only the widths decide, and the height follows in proportion: a slot 90 wide and a widget
    // 120 wide give 0.75.
    const float scale = static_cast<float>(slot->Width()) / static_cast<float>(own->Width());
    icon.Object().SetLocalScale({scale, scale, 1});
}

void UIRewardListItem::ShowOwnedEquipment() {
    const Shared<C_RewardDataEquipmentExpand> expand = As<C_RewardDataEquipmentExpand>(mRewardData);
    if (!expand || !expand->equipment_expand_data || !mRewardContents) return;
    const Ref<UI_Equip> equip = mRewardContents->Equip();
    // Equip may hand out a widget that is not the one on show; filling it would change nothing
    // visible, so only the current one is set.
    if (!equip || mRewardContents->CurrentUI() != Ref<UIBase>(equip)) return;
    equip->Setup(expand->equipment_expand_data);
}

void UIRewardListItem::Tooltip_PreDraw() {
    // The delay is one static value shared through UICamera, so the slot writes its own before its
    // tooltip is drawn.
    UICamera::g_PressingTooltipDelayTime = m_TooltipPressingTime;
}

void UIRewardListItem::Tooltip_Draw(bool show) {
    if (!mRewardData || !m_TooltipEnabled) return;
    if (!show) {
        // With no pressing time the release leaves the tooltip open.
        if (m_TooltipPressingTime > 0) TooltipManager::Instance().Close();
        return;
    }
    if (mTooltipCallback) return mTooltipCallback(m_RewardRoot, mRewardData);
    DrawTooltip(true);
}

// The widget gets the request only if no description key is set, a widget is current and
// forwarding is on. A description key therefore always leads to the text tooltip.
void UIRewardListItem::DrawTooltip(bool show) {
    const Ref<UIBase> icon = mRewardContents ? mRewardContents->CurrentUI() : nullptr;
    if (m_TooltipDescriptionKey.empty() && icon && m_TooltipForward) {
        icon->Object().SendMessage("Tooltip_Draw", show);
        return;
    }
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_ToolTip);
    OpenTextTooltip(
        m_TooltipDescriptionKey.empty()
            ? GlobalData::GetRewardText(mRewardData, true)
            : GlobalData::GetLocalizeText(m_TooltipDescriptionKey, GlobalData::GetRewardText(mRewardData, false)));
}

void UIRewardListItem::OpenTextTooltip(const std::string& body) {
    const Shared<TooltipDynamicTextProperty> tooltip = TooltipProperty::POP<TooltipDynamicTextProperty>();
    if (m_TooltipTitle.empty()) {
        tooltip->Setup(m_RewardRoot, {body});
    } else {
        tooltip->Setup(m_RewardRoot, {m_TooltipTitle, body});
        tooltip->SetSpacePerText({10});
    }
    // The pivot matters only together with a position; without one neither is passed on.
    if (m_TooltipPosition) tooltip->SetCustomPosition(m_TooltipPosition->Position(), m_TooltipPivot);
    TooltipManager::Instance().Open(tooltip);
}

}  // namespace zqd
