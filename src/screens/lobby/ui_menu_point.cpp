/*
 * Runs one currency slot, from the account's change event to the label, the shine and the line
 * below. SetShow gives the slot its currency and sets up what depends on it; from then on
 * OnUpdatePoint stores each new amount, and OnUpdate drives the monitor that reads it and writes
 * the label. CheckSubFrame decides whether the lower line shows a recharge countdown, a gem-store
 * event or nothing, and is run again after updates and from a timer. Slots share the ShineOwners
 * map, which settles who may halt a shine that exists once. Init has to run before SetShow, and
 * UnInit at the end removes the subscription.
 */
#include "screens/lobby/ui_menu_point.h"

#include <map>

#include "base/format.h"
#include "engine/scene/describe.h"
#include "engine/scene/time.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_sprite.h"
#include "engine/tween/ui_tweens.h"
#include "net/packets/account_enums.h"
#include "net/packets/account_login_enums.h"
#include "net/packets/currency.h"
#include "platform/zqd_iap.h"
#include "player/player_data.h"
#include "player/player_package_data.h"
#include "system/global_data.h"
#include "system/halv_time.h"
#include "ui/anim/fx_particle_camera.h"
#include "ui/anim/sound_manager.h"
#include "ui/tooltips/tooltip_dynamic_text_property.h"
#include "ui/tooltips/tooltip_manager.h"
#include "ui/widgets/ui_icon.h"
#include "ui/widgets/ui_sprite_multi.h"

namespace zqd {

namespace {

constexpr float kShineScale = 0.766f;
constexpr char kShineEmitter[] = "Idle";
constexpr char kSharedShine[] = "UI_ShineGoldGem";

// The shine of each currency; the gold-and-gem one is shared by up to four slots, so each plays a copy of its own.
std::string ShineOf(ePOINT_TYPE type) {
    using enum ePOINT_TYPE;
    switch (type) {
        case SP: return "UI_ShineStamina";
        // RP and RP2 give the same name, so two slots can want one fixed shine at the same time;
        // ShineOwners settles that case.
        case RP:
        case RP2: return "UI_ShineRP";
        case AP: return "UI_ShineAP";
        case TP: return "UI_ShineTP";
        case BP: return "UI_ShineBP";
        case Ether: return "UI_ShineEther";
        case Honor: return "UI_ShineNP";
        case Gold:
        case Gem:
        case BlueGem:
        case GCP: return kSharedShine;
        // An empty name means no shine: StartShine returns before it plays or records anything.
        default: return {};
    }
}

// Which slot plays each fixed shine now, so that a slot that gives a currency up halts only a shine that is still its
// own and not one that another slot has just taken over.
std::map<std::string, Ref<UIMenuPoint>>& ShineOwners() {
    static std::map<std::string, Ref<UIMenuPoint>> owners;
    return owners;
}

bool HasDropdown() {
    return PlayerData::Instance().HasFlag_LoginPostHasFlag(eLOGINPOST_HAS_FLAG::MenuPointDropdown);
}

}  // namespace

ZQD_DESCRIBE(UIMenuPoint) {
    ZQD_FIELDS(m_Frame, m_Icon, m_PointText, m_PointAddBtn, m_FrameWidths, m_TextWidths, m_SubFrame, m_SubIcon,
               m_SubText, m_IconAlarm, m_DropdownIcon);
    ZQD_HANDLERS(OnClickedAdd, OnIconClicked, Tooltip_Draw);
}

// Decides both the label's form, amount with maximum or amount alone, and which changes
// OnUpdatePoint reacts to. It reads mPointType, so SetShow must store the new type before asking.
bool UIMenuPoint::HasMaximum() const {
    using enum ePOINT_TYPE;
    return mPointType == SP || mPointType == RP || mPointType == RP2 || mPointType == AP || mPointType == TP;
}

void UIMenuPoint::Init(delegateAddButtonClickedCallback callback) {
    mAddButtonClickedCallback = std::move(callback);
    // The event is static and outlives the slot, so this subscription has to be matched by the one
    // removal in UnInit.
    PlayerData::g_OnUpdatePoint += Bind(this, &UIMenuPoint::OnUpdatePoint);
    // None together with an inactive object is the empty state, so a first SetShow(None) finds
    // nothing to do and returns at once.
    mPointType = ePOINT_TYPE::None;
    m_DropdownIcon->SetAlpha(0);
    Object().SetActive(false);
}

void UIMenuPoint::UnInit() {
    PlayerData::g_OnUpdatePoint -= Bind(this, &UIMenuPoint::OnUpdatePoint);
    mPointMonitor = nullptr;
}

void UIMenuPoint::StopShine() {
    if (mEffectName.empty()) return;
    FxParticleCamera& effects = FxParticleCamera::Instance();
    // A copy belongs to this slot alone and is halted by its own name. If no copy came back from
    // StartShine, the clone name is empty and the map has no entry for the shared shine, so
    // nothing is halted.
    if (!mEffectCloneName.empty()) {
        effects.HaltEffect(mEffectName, mEffectCloneName);
    } else if (auto owner = ShineOwners().find(mEffectName);
               owner != ShineOwners().end() && owner->second.Get() == this) {
        effects.HaltEffect(mEffectName);
        ShineOwners().erase(owner);
    }
    // Clearing the names makes a second call return at the top and leaves no old clone name for
    // the next shine.
    mEffectName.clear();
    mEffectCloneName.clear();
}

void UIMenuPoint::StartShine() {
    const std::string shine = ShineOf(mPointType);
    if (shine.empty()) return;
    FxParticleCamera& effects = FxParticleCamera::Instance();
    const Ref<SceneObject> icon = &m_Icon->Object();
    if (shine == kSharedShine) {
        Ref<ParticleEmitter> copy;
        effects.PlayEffectEmitterClone(shine, kShineEmitter, kShineScale, false, icon, true, 0, &copy);
        if (copy) mEffectCloneName = copy->Name();
    } else {
        effects.PlayEffectEmitterStaticName(shine, kShineEmitter, kShineEmitter, kShineScale, false, icon, true);
        // Overwrites an earlier owner on purpose. If slot 0 shows SP and slot 1 then takes SP, the
        // entry names slot 1; when slot 0 later changes to AP, StopShine sees another owner and
        // leaves the shine running.
        ShineOwners()[shine] = this;
    }
    mEffectName = shine;
}

void UIMenuPoint::SetShow(ePOINT_TYPE point_type) {
    // Showing the same currency again changes nothing, so the shine does not restart and the
    // counting label is not reset.
    if (point_type == mPointType) return;
    m_IconAlarm->SetAlpha(0);
    // Has to come before StartShine, which overwrites the recorded names that are needed to halt
    // the old shine.
    StopShine();
    mPointType = point_type;
    Object().SetActive(point_type != ePOINT_TYPE::None);
    if (point_type == ePOINT_TYPE::None) {
        // Without a monitor OnUpdate writes no amount, and the early return skips all set-up that
        // needs a real currency.
        mPointMonitor = nullptr;
        return;
    }
    StartShine();

    PlayerData& account = PlayerData::Instance();
    if (const Shared<PlayerData::PointData> point = account.GetPointData(point_type)) {
        mPoint = point->m_Point;
        mPointMax = point->m_MaxPoint;
        mLastChargeTime = point->m_LastChargeTime;
    }

    // The form of the label is chosen once here, but the maximum is read at each write, so a
    // maximum that changes later shows up without a new monitor.
    const auto write =
        HasMaximum()
            ? Bind(this,
                   [this](int value, FrameNumericMonitoringType) {
                       m_PointText->SetText(Format("{0} / {1}", value, mPointMax));
                   })
            : Bind(this, [this](int value, FrameNumericMonitoringType) { m_PointText->SetText(ToText(value, "N0")); });
    // The monitor reads mPoint through the first delegate, which is why OnUpdatePoint only has to
    // store a new amount for the label to follow.
    mPointMonitor = MakeShared<FrameNumericMonitoringInt>(Bind(this, [this] { return mPoint; }), write, 0.5f);
    m_Icon->SetupPointIcon(point_type);

    const Shared<CS_PointChargeConfig> charge = account.GetPointChargetConfig(point_type);
    // Gem can be bought whatever its charge configuration says; another currency needs a
    // configuration with the MenuChargeEnable flag, and a missing one counts as not purchasable.
    const bool purchasable =
        point_type == ePOINT_TYPE::Gem || (charge && charge->HasFlag(ePointChargeFlag::MenuChargeEnable));
    m_PointAddBtn->SetActive(purchasable);
    // In both width pairs x is for a slot with the purchase button and y for one without. With the
    // default values the frame is 340 or 260 wide and the text 160 or 140.
    m_Frame->SetWidth(RoundToInt(purchasable ? m_FrameWidths.x : m_FrameWidths.y));
    m_PointText->SetWidth(RoundToInt(purchasable ? m_TextWidths.x : m_TextWidths.y));
    m_PointText->SetAlignment(UILabel::Alignment::Right);

    m_SubFrame->UpdateAnchors();
    CheckSubFrame();
    m_DropdownIcon->SetAlpha(HasDropdown() ? 1 : 0);
    CheckIconAlarm();
}

void UIMenuPoint::OnUpdatePoint(ePOINT_TYPE pointType, int value, int max) {
    // The event reaches every subscribed slot, so each one drops the changes of currencies that it
    // does not show.
    if (pointType != mPointType) return;
    using enum ePOINT_TYPE;
    if (HasMaximum()) {
        if (value != mPoint) {
            Bump();
        } else if (max != mPointMax) {
            m_PointText->SetText(Format("{0}/{1}", value, max));
            Bump();
        }
    } else if (pointType == Gold) {
        if (value != mPoint) {
            // Only a gain makes the sound: going from 500 to 700 gold plays it, while going from
            // 700 to 500 just bumps the label.
            if (value > mPoint) SoundManager::Instance().PlayOneShot(eSoundPreload::UI_GoldGet);
            Bump();
        }
    } else if (pointType == Gem || pointType == BP || pointType == Ether || pointType == Honor ||
               pointType == BlueGem || pointType == GCP) {
        if (value != mPoint) Bump();
    }
    // Stored after the comparisons above, which need the old amount, and before CheckSubFrame,
    // which compares the new amount with the new maximum.
    mPoint = value;
    mPointMax = max;
    CheckSubFrame();
}

void UIMenuPoint::Bump() {
    SceneObject& label = m_PointText->Object();
    // The scale is set to a fixed value, not multiplied, so quick changes in a row start again
    // from 1.1 and do not make the label grow further.
    label.SetLocalScale({POINT_ANIM_SCALE, POINT_ANIM_SCALE, label.LocalScale().z});
    TweenScale::Begin(&label, 0.2f, Vector3{1, 1, 1});
}

void UIMenuPoint::CheckIconAlarm() {
    const bool waiting = mPointType == ePOINT_TYPE::Gem && ZQDIAP::Instance().HasRestore();
    m_IconAlarm->SetAlpha(waiting ? 1 : 0);
}

void UIMenuPoint::CheckUpdate() {
    // The gem line depends on event flags that can change while the amount stays the same, so it
    // is looked at again here without a point update.
    if (mPointType == ePOINT_TYPE::Gem) CheckSubFrame();
}

void UIMenuPoint::CheckSubFrame() {
    mChargeTimeEnabled = false;
    // MaxValue stands for no known end, and OnUpdate then leaves the line alone.
    mSubFrameShowEndTime = DateTime::MaxValue();
    PlayerData& account = PlayerData::Instance();
    const Shared<CS_PointChargeConfig> charge = account.GetPointChargetConfig(mPointType);
    // The recharge countdown comes first and returns, so the event mark is considered only when no
    // recharge is due. A full currency, such as 10 of 10, has no countdown.
    if (charge && charge->IsAutoCharge() && mPoint < mPointMax) {
        if (const Shared<PlayerData::PointData> point = account.GetPointData(mPointType))
            mLastChargeTime = point->m_LastChargeTime;
        // The charge counts as due one second after the configured interval: with auto_charge_time
        // 300 the target is 301 seconds after the last charge.
        mNextChargeTime = mLastChargeTime + TimeSpan::FromSeconds(charge->auto_charge_time + 1);
        const DateTime now = HalvTime::REAL_TIME();
        if (mNextChargeTime > now) {
            // Restarting the timer gives the text written below a full second before OnUpdate
            // refreshes it.
            tmpSeconds = 0;
            mChargeTimeEnabled = true;
            m_SubFrame->SetAlpha(1);
            m_SubFrame->UpdateAnchors();
            m_SubIcon->SetActiveIndex(0);
            m_SubText->SetText(HalvTime::ParserTimeFormat(mNextChargeTime - now));
        } else {
            m_SubFrame->SetAlpha(0);
        }
        return;
    }
    if (mPointType != ePOINT_TYPE::Gem) return m_SubFrame->SetAlpha(0);
    // When the account flag is set, the second test does not run and the end time stays at
    // MaxValue, so no timed recheck follows.
    const bool event = account.HasFlag_CheckUpdateData2(eCheckUpdateDataFlag2::HasUEventGemStore) ||
                       PlayerPackageData::Instance().HasGemStoreEventAlarm(mSubFrameShowEndTime);
    m_SubFrame->SetAlpha(event ? 1 : 0);
    if (!event) return;
    m_SubFrame->UpdateAnchors();
    m_SubIcon->SetActiveIndex(1);
    m_SubText->SetText(GlobalData::GetLocalizeText("POPUP_GemConfirm_TitleEvent"));
}

void UIMenuPoint::OnClickedAdd() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
    if (mAddButtonClickedCallback) mAddButtonClickedCallback(mPointType);
}

// Where the slot shows its dropdown mark, a touch drops down what the currency is and how it returns, as a long press
// does.
void UIMenuPoint::OnIconClicked() {
    if (!HasDropdown()) return;
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
    OpenTooltip();
}

void UIMenuPoint::Tooltip_Draw(bool bShow) {
    if (mPointType == ePOINT_TYPE::None || !bShow) return;
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_ToolTip);
    OpenTooltip();
}

void UIMenuPoint::OpenTooltip() {
    // Repeated here because OnIconClicked, unlike Tooltip_Draw, does not test for an empty slot.
    if (mPointType == ePOINT_TYPE::None) return;
    const auto tooltip = TooltipProperty::POP<TooltipDynamicTextProperty>();
    tooltip->SetCharacterSpacing(0, 4);
    tooltip->Setup(m_Frame, {}, {GlobalData::Tooltip_Point(mPointType)});
    TooltipManager::Instance().Open(tooltip);
}

void UIMenuPoint::OnUpdate() {
    if (mPointMonitor) mPointMonitor->Update();
    // Unscaled time keeps the countdown at real speed when the game's time scale changes.
    tmpSeconds += Time::UnscaledDelta();
    if (tmpSeconds < 1) return;
    // Subtracting one second instead of setting zero keeps the remainder: 1.25 leaves 0.25, so the
    // ticks do not drift.
    tmpSeconds -= 1;
    const DateTime now = HalvTime::REAL_TIME();
    if (mChargeTimeEnabled) {
        m_SubText->SetText(HalvTime::ParserTimeFormat(mNextChargeTime - now));
        if (!(mNextChargeTime < now)) CheckSubFrame();
    } else if (mSubFrameShowEndTime != DateTime::MaxValue() && mSubFrameShowEndTime <= now) {
        // The announced end has passed, so the gem line is decided again and is hidden if no event
        // remains.
        CheckSubFrame();
    }
}

}  // namespace zqd
