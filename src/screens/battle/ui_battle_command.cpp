/*
 * Drives one command button through its life: Init ties it to its container, Setup fills it for a
 * command, and Deactive empties it for the next use. Setup resets the state, lets a branch for the
 * command type set gauge, texts and mCannotFire, then lays out the tooltip and decides on the
 * condition marker. Touches arrive in OnClick, which either explains the refusal or passes the
 * button to the handler given to Setup. The tooltip has its own path: it is shown and hidden by
 * selection or by pressing, and each late update moves it clear of a tutorial's talk and of the
 * cards.
 */
#include "screens/battle/ui_battle_command.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "base/format.h"
#include "base/log.h"
#include "battle/active_skill_base.h"
#include "battle/card.h"
#include "battle/card_deck.h"
#include "battle/use_item_skill.h"
#include "engine/scene/describe.h"
#include "engine/scene/scene_object.h"
#include "engine/toolkit/controls/click_area.h"
#include "engine/toolkit/controls/ui_camera.h"
#include "engine/toolkit/ui_geometry.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_root.h"
#include "engine/toolkit/ui_sprite.h"
#include "engine/tween/ui_tweens.h"
#include "screens/battle/page_battle.h"
#include "screens/battle/ui_battle_card.h"
#include "screens/battle/ui_battle_command_alarm.h"
#include "screens/battle/ui_battle_command_container.h"
#include "screens/battle/ui_battle_deck.h"
#include "screens/battle/ui_battle_ui.h"
#include "shell/game_main.h"
#include "system/global_data.h"
#include "system/halv_time.h"
#include "tables/skill_info.h"
#include "tables/use_item_info.h"
#include "ui/alarm_manager.h"
#include "ui/anim/fx_particle_camera.h"
#include "ui/anim/sound_manager.h"
#include "ui/services/tutorial.h"
#include "ui/tooltips/tooltip_manager.h"
#include "ui/ui_color.h"
#include "ui/widgets/ui_icon.h"
#include "ui/widgets/ui_url_click.h"

namespace zqd {
namespace {

std::string Text(const std::string& key) {
    return GlobalData::GetLocalizeText(key);
}

}  // namespace

ZQD_DESCRIBE(UIBattle_Command) {
    ZQD_FIELDS(m_Group, m_NormalFrame, m_SelectedFrame, m_CommandIcon, m_Gauge, m_TimeText, m_Collider, m_AlarmPosition,
               m_TooltipFrame, m_TooltipTitle, m_TooltipSubTitle, m_TooltipText, m_TooltipSubText);
    // This label may be missing from a button, so its uses here test it first.
    ZQD_OPTIONAL_FIELDS(m_CountText);
    ZQD_HANDLERS(OnClick, Tooltip_PreDraw, Tooltip_Draw);
}

void UIBattle_Command::Init(Ref<UIBattle_CommandContainer> container) {
    mContainer = std::move(container);
    mWidget = GetComponent<UIWidget>();
    mGaugeColorForCasting = UIColor::GetColorCode("BattleGaugeSkillCasting");
    mGaugeColorForCooltime = UIColor::GetColorCode("BattleGaugeSkillCooltime");
    mGaugeColorForCannnotFire = UIColor::GetColorCode("BattleGaugeSkillCannotFire");
    mTooltipFrameTweenAlpha = m_TooltipFrame->GetComponent<TweenAlpha>();
    // The item column stands at the screen's left edge, so its tooltips open to the right of their buttons.
    if (mContainer && mContainer->ForUseItemCommand()) {
        SceneObject& frame = m_TooltipFrame->Object();
        // Read before the pivot changes, so that the offset mirrored below is the template's own.
        // An x of -90 becomes 90, which puts the frame on the other side of the button.
        const Vector3 at = frame.LocalPosition();
        m_TooltipFrame->SetPivot(UIWidget::Pivot::BottomLeft);
        frame.SetLocalPosition({std::abs(at.x), at.y, at.z});
    }
    // Taken after the move above, so the item column's tips return to their mirrored place.
    mTooltipRest = m_TooltipFrame->Object().LocalPosition();
    mTooltipHome = mTooltipRest;
}

void UIBattle_Command::HangTooltip(float above_lowest) {
    const float scale = Object().LocalScale().y;
    // Starts again from the template place, so repeated calls do not add up.
    mTooltipRest = mTooltipHome;
    // The height is divided by the button's scale to turn it into the frame's local units: 120 at
    // a scale of 1.2 lowers the tip by 100. A scale of zero leaves the tip at its template place.
    if (scale > 0) mTooltipRest.y -= above_lowest / scale;
    m_TooltipFrame->Object().SetLocalPosition(mTooltipRest);
}

namespace {

// Also the step by which ClearOfCards tries higher places.
constexpr float kTipGap = 8;
constexpr float kTipFromEdge = 16;

}  // namespace

// A tutorial's talk that runs while the player chooses, and speaks of the tip, leaves the tip whole: the tip rises
// until it stands above the talk's frame, and aside of the cards where it would cover them there, and comes back to
// its place after the talk. During automatic play no talk
// speaks of it, and it stays in its place rather than rise over the own cards.
void UIBattle_Command::OnLateUpdate() {
    // A hidden tip is not moved; one that was raised goes back or finds its new place in the first
    // late update after it shows again.
    if (!Tutorial::Exists() || m_TooltipFrame->Alpha() <= 0 || !GameMain::Exists()) return;
    SceneObject& frame = m_TooltipFrame->Object();
    const Vector3 at = frame.LocalPosition();
    // Without a talk this stays the goal, which is what brings a raised tip back.
    Vector3 wanted = mTooltipRest;
    const SceneObject& root = GameMain::Instance().GetRoot()->Object();
    const Ref<PAGE_Battle> page = mContainer ? mContainer->PageBattle() : nullptr;
    const bool choosing = !page || !page->IsCurrentAutoBattle();
    if (const std::optional<Bounds> talk = choosing ? Tutorial::Current().TalkFramePlace(root) : std::nullopt) {
        const Rect own = m_TooltipFrame->LocalRect();
        const Rect tip = TransformRect(RelativeMatrix(frame, &root), own);
        // Root units per local unit of the frame. It is 0 for a frame without height, and the
        // steps that divide by it are then skipped.
        const float scale = own.height > 0 ? tip.height / own.height : 0;
        // The tip is measured where it stands now, so the rise it already has is taken off.
        // Otherwise a raised tip would look clear of the talk, drop back, and rise again in the
        // next update. With tip.y at 160, a rise of 30 and a scale of 2, the bottom at rest is
        // 100.
        const float bottom_at_rest = tip.y - (at.y - mTooltipRest.y) * scale;
        // A tip wholly to the left or right of the talk needs no rise, whatever its height.
        const bool beside = tip.XMax() <= talk->Min().x || tip.x >= talk->Max().x;
        if (!beside && scale > 0 && bottom_at_rest < talk->Max().y + kTipGap) {
            // The missing height is in root units and goes back to local ones: a talk top of 150
            // and a bottom at rest of 100 lack 58, which is 29 at a scale of 2.
            wanted.y += (talk->Max().y + kTipGap - bottom_at_rest) / scale;
        }
        if (scale > 0) {
            const float bottom = bottom_at_rest + (wanted.y - mTooltipRest.y) * scale;
            // The rectangle the tip would have after the rise, with any sideways move of an
            // earlier update taken off, so the search starts from the same place each time and
            // gives a steady answer.
            const Rect placed{tip.x - (at.x - mTooltipRest.x) * scale, bottom, tip.width, tip.height};
            const Vector2 moved = page ? ClearOfCards(*page, root, placed, *talk) : Vector2{};
            wanted.x += moved.x / scale;
            wanted.y += moved.y / scale;
        }
    }
    // Moves of half a unit or less are ignored, so rounding in the measured rectangles does not
    // shift the tip at every update.
    if (std::abs(wanted.x - at.x) > 0.5f || std::abs(wanted.y - at.y) > 0.5f)
        frame.SetLocalPosition({wanted.x, wanted.y, at.z});
}

// A tip beside or above the talk that would cover the cards, their pictures, names and bars, rises further and moves
// aside of them, the least it can, where the screen has such a place clear of the cards, the talk and the column's
// buttons; else it stays where it is. The move is in the units of `root`.
Vector2 UIBattle_Command::ClearOfCards(PAGE_Battle& page, const SceneObject& root, const Rect& tip,
                                       const Bounds& talk) const {
    List<Bounds> cards;
    for (const Ref<UIBattle_Deck>& deck : {page.GetSelfDeck(), page.GetEnemyDeck()}) {
        if (!deck) continue;
        for (const Ref<UIBattle_Card>& card : deck->GetBattleCards()) {
            if (!card) continue;
            for (const Ref<UIWidget>& part : {card->MiddleRoot(), card->GaugesRoot()}) {
                // Hidden parts are left out, so a tip may stand where a card has nothing to show.
                if (part && part->Object().ActiveInHierarchy()) cards.Add(RelativeWidgetBounds(root, part->Object()));
            }
        }
    }
    const auto covers = [](const Rect& r, const Bounds& b) {
        // The comparisons are strict: rectangles that merely share an edge do not cover each
        // other.
        return b.Min().x < r.XMax() && b.Max().x > r.x && b.Min().y < r.YMax() && b.Max().y > r.y;
    };
    const auto covers_card = [&](const Rect& r) {
        return std::any_of(cards.begin(), cards.end(), [&](const Bounds& b) { return covers(r, b); });
    };
    // Covering a card is what sets off the search. The talk and the buttons added below do not
    // cause a move by themselves; they only rule out places.
    if (!covers_card(tip)) return {};
    List<Bounds> taken = cards;
    taken.Add(talk);
    if (m_Group) taken.Add(RelativeWidgetBounds(root, *m_Group));
    if (mContainer) {
        for (const Ref<UIBattle_Command>& command : mContainer->Commands()) {
            if (command && command->Group() && command->Group()->ActiveInHierarchy())
                taken.Add(RelativeWidgetBounds(root, *command->Group()));
        }
    }
    const Vector2 view = UIRoot::ViewSize();
    // The origin is the middle of the view: a width of 1280 gives limits of -624 and 624.
    const float left = -view.x / 2 + kTipFromEdge;
    const float right = view.x / 2 - kTipFromEdge;
    const float top = view.y / 2 - kTipFromEdge;
    // The moves across that set the tip just beside a card; of the places clear of all, the nearest.
    List<float> across{0};
    for (const Bounds& card : cards) {
        // For a card whose right edge is at 200 and a tip that starts at 150, the move is 58, so
        // the tip then starts at 208, a gap away from the card.
        across.Add(card.Max().x + kTipGap - tip.x);
        across.Add(card.Min().x - kTipGap - tip.XMax());
    }
    std::optional<Vector2> nearest;
    // The search goes up and never down, so the top edge is the one vertical limit to test. A tip
    // already above that limit gets no tries and stays put.
    for (float up = 0; tip.YMax() + up <= top; up += kTipGap) {
        // A move is at least as long as its rise, so no later row can beat the best one found.
        // With a best move of (30, 40), of length 50, the rows up to 48 are tried and the one at
        // 56 ends the search.
        if (nearest && up >= nearest->Magnitude()) break;
        for (const float dx : across) {
            const Rect moved{tip.x + dx, tip.y + up, tip.width, tip.height};
            if (moved.x < left || moved.XMax() > right) continue;
            if (std::any_of(taken.begin(), taken.end(), [&](const Bounds& b) { return covers(moved, b); })) continue;
            // The strict comparison keeps the first of equally long moves, so the choice does not
            // flip between updates.
            if (!nearest || Vector2{dx, up}.Magnitude() < nearest->Magnitude()) nearest = Vector2{dx, up};
        }
    }
    // A zero move stands for both "already clear" and "no clear place"; the caller leaves the tip
    // where it was in either case.
    return nearest.value_or(Vector2{});
}

float UIBattle_Command::GaugeFill() const {
    return m_Gauge->FillAmount();
}

std::string UIBattle_Command::TimeText() const {
    return m_TimeText->Text();
}

void UIBattle_Command::SetGauge(Color color, float fill, const std::string& time) {
    m_Gauge->SetColor(color);
    m_Gauge->SetFillAmount(fill);
    m_TimeText->SetText(time);
}

// Skill needs a non-null skill and UseItem needs one that is a UseItemSkill, as their branches
// read it without a test. The card may be null: the texts then lack its numbers and its silence or
// cool-downs are not counted.
void UIBattle_Command::Setup(eCOMMAND_TYPE type, delegateCommandClicked handler, const Ref<UIBattle_Card>& card,
                             Shared<ActiveSkillBase> skill, bool cooltime_on_activation) {
    Object().SetActive(true);
    if (mWidget) mWidget->SetAlpha(1);
    // A fade begun by PlayFireEffect may still be running on this button and would pull the alpha
    // just restored back to 0.
    if (mAlphaTween) mAlphaTween->SetEnabled(false);
    // The Skill and UseItem branches set it again; for attack and defence it stays null, which
    // also keeps the condition marker away.
    mSkill = nullptr;
    m_Collider->SetEnabled(true);
    mCommandType = type;
    mOnClickedHandler = std::move(handler);
    m_NormalFrame->SetAlpha(1);
    m_SelectedFrame->SetAlpha(0);
    mIsFired = false;
    mIsActived = true;
    // The branches below set this flag and its reason when they block the button, so both must be
    // cleared before the switch.
    mCannotFire = false;
    mCannotFireReasonTextKey.clear();
    mIsSelected = false;
    mIsSelectedTooltipShow = true;
    if (m_CountText) m_CountText->SetText("");

    Texts texts;
    const Shared<Card> model = card ? card->GetCard() : nullptr;
    switch (type) {
        case eCOMMAND_TYPE::Attack:
            texts.title = Text("TOOLTIP_BattleCommandName_Attack");
            texts.text = GlobalData::GetLocalizeText("TOOLTIP_BattleCommandDescription_Attack",
                                                     model ? model->AttackPower() : 0);
            m_CommandIcon->SetupCommandIcon(eCOMMAND_TYPE::Attack);
            SetGauge(m_Gauge->GetColor(), 0, "");
            break;
        case eCOMMAND_TYPE::Skill:
            mSkill = std::move(skill);
            SetupSkill(card, cooltime_on_activation, texts);
            break;
        case eCOMMAND_TYPE::Defense: SetupDefense(card, texts); break;
        case eCOMMAND_TYPE::UseItem:
            mSkill = std::move(skill);
            SetupUseItem(card, texts);
            break;
        default: break;
    }
    LayoutTooltip(texts);
    // Comes last because it reads mCannotFire and mSkill, which the branches have just settled.
    CheckSkillConditionStateAlarm(card);
}

void UIBattle_Command::SetupSkill(const Ref<UIBattle_Card>& card, bool cooltime_on_activation, Texts& texts) {
    const SkillInfo& info = *mSkill->m_SkillInfo;
    const Shared<Card> model = card ? card->GetCard() : nullptr;
    texts.title = Text(info.NameKey);
    const std::string casting = info.CastingTime != 0
                                    ? GlobalData::GetLocalizeText("TOOLTIP_SkillIcon_CastingTime", info.CastingTime)
                                    : Text("TOOLTIP_SkillIcon_ImmediatelyCasting");
    const std::string cooling = GlobalData::GetLocalizeText("TOOLTIP_SkillIcon_Cooltime", info.CoolTime);
    texts.sub_title = info.CoolTime > 0 ? Format("({0}/{1})", casting, cooling) : Format("({0})", casting);
    texts.text = model ? info.GetDescription(true, SkillCardStats::Of(*model)) : info.GetDescription(true);
    m_CommandIcon->SetupSkillIcon(info.SkillType, info.IconID);

    const bool silenced = model && model->GetFunctionValue(eFUNCTION_TYPE::Silence) > 0;
    // Silence blocks the skill whatever its timers say; the branches below then choose what the
    // gauge shows. Casting comes before cool-down, cool-down before a negative remaining time, and
    // plain silence after all of them.
    mCannotFire = silenced;
    const Color cannot = mGaugeColorForCannnotFire;
    if (mSkill->RemainCastingTime() > 0) {
        const Color color = silenced ? cannot : mGaugeColorForCasting;
        SetGauge(color, mSkill->RemainCastingTimePercent(), HalvTime::TimeSubscriptText(mSkill->RemainCastingTime()));
        mCannotFire = true;
        m_TimeText->SetColor(color);
    } else if (mSkill->RemainCoolTime() > 0 || mSkill->HasCooltimeWithServer() || cooltime_on_activation) {
        // A skill speed below -0.5 still leaves the cool-down at twice its length at most.
        const float speed = std::max((model ? model->GetFunctionValue(eFUNCTION_TYPE::RatioSkillTime) : 0) + 1, 0.5f);
        const float fraction = mSkill->RemainCoolTimePercent();
        const Color color = silenced ? cannot : mGaugeColorForCooltime;
        // The time shown is worked out from the full length, not read from the skill: a cool-down
        // of 10 at a ratio of 0.25 has a speed of 1.25, and with half of it left shows 4.
        SetGauge(color, fraction, HalvTime::TimeSubscriptText(info.CoolTime / speed * fraction));
        mCannotFire = true;
        m_TimeText->SetColor(silenced ? color : Color::White());
    } else if (mSkill->RemainCoolTime() < 0) {
        // A negative remaining time has no countdown to show, so the gauge is full and marked with
        // an X.
        SetGauge(cannot, 1, "X");
        mCannotFire = true;
        m_TimeText->SetColor(cannot);
    } else if (silenced) {
        SetGauge(cannot, 1, "");
        m_TimeText->SetColor(cannot);
    } else {
        // The colour is kept as it is, since a gauge filled to 0 shows none of it.
        SetGauge(m_Gauge->GetColor(), 0, "");
        m_TimeText->SetColor(Color::White());
    }
    if (mCannotFire) mCannotFireReasonTextKey = "Battle_CannotSkillFireAlarm";
}

void UIBattle_Command::SetupDefense(const Ref<UIBattle_Card>& card, Texts& texts) {
    const Shared<Card> model = card ? card->GetCard() : nullptr;
    texts.title = Text("TOOLTIP_BattleCommandName_Defense");
    texts.sub_title = GlobalData::GetLocalizeText("TOOLTIP_BattleCommandName_DefenseCooltime",
                                                  Format("{0:F2}", model ? model->FireDefenseCooltime() : 0.f));
    texts.text = Text("TOOLTIP_BattleCommandDescription_Defense");
    m_CommandIcon->SetupCommandIcon(eCOMMAND_TYPE::Defense);
    // The card holds this cool-down, not a skill, so without a card the button is ready.
    if (model && model->FireDefenseRemainCooltime() > 0) {
        mCannotFire = true;
        mCannotFireReasonTextKey = "Battle_CannotDefenseFireAlarm";
        m_Gauge->SetColor(mGaugeColorForCooltime);
        m_Gauge->SetFillAmount(model->FireDefenseRemainCooltimePercent());
        m_TimeText->SetText(HalvTime::TimeSubscriptText(model->FireDefenseRemainCooltime()));
    } else {
        m_Gauge->SetFillAmount(0);
        m_TimeText->SetText("");
    }
}

void UIBattle_Command::SetupUseItem(const Ref<UIBattle_Card>& card, Texts& texts) {
    const Shared<UseItemSkill> item = Cast<UseItemSkill>(mSkill);
    const SkillInfo& info = *item->m_SkillInfo;
    const Shared<Card> model = card ? card->GetCard() : nullptr;
    const CardDeck* deck = model && model->m_CardDeck ? model->m_CardDeck.Get() : nullptr;
    texts.title = Text(item->GetInfo()->NameKey);
    texts.sub_title = GlobalData::GetLocalizeText("TOOLTIP_BattleCommandUseItemCooltime", info.CoolTime,
                                                  deck ? deck->UseItemGlobalCooltime() : 0.f);
    texts.text = model ? info.GetDescription(true, SkillCardStats::Of(*model)) : info.GetDescription(true);
    texts.sub_text = GlobalData::GetLocalizeText("TOOLTIP_BattleCommandUseItemCount", item->UseItemCount());
    m_CommandIcon->SetupUseItemIcon(item->GetInfo()->IconID);

    const float global = deck ? deck->UseItemGlobalRemainCooltime() : 0;
    const Color cannot = mGaugeColorForCannnotFire;
    // An empty stock is tested first and so wins over casting and cool-downs: the gauge is full,
    // and the item is blocked even when its timers have run out.
    if (item->UseItemCount() < 1) {
        mCannotFire = true;
        m_Gauge->SetColor(cannot);
        m_Gauge->SetFillAmount(1);
        m_TimeText->SetColor(cannot);
    } else if (item->RemainCastingTime() > 0) {
        SetGauge(mGaugeColorForCasting, item->RemainCastingTimePercent(),
                 HalvTime::TimeSubscriptText(item->RemainCastingTime()));
        mCannotFire = true;
        m_TimeText->SetColor(mGaugeColorForCasting);
    } else if (global > 0 || item->RemainCoolTime() > 0) {
        mCannotFire = true;
        // Two cool-downs can run at once, the item's own and the one its deck shares among items;
        // the longer is shown, as the button stays blocked until both are over. With 3 shared and
        // 5 own it shows 5, and equal times show the own one. An own time below 0 gives way to a
        // running shared one and turns into the X afterwards.
        const bool global_longer = global > item->RemainCoolTime();
        SetGauge(mGaugeColorForCooltime,
                 global_longer ? (deck ? deck->UseItemGlobalCooltimePercent() : 0) : item->RemainCoolTimePercent(),
                 HalvTime::TimeSubscriptText(global_longer ? global : item->RemainCoolTime()));
        m_TimeText->SetColor(Color::White());
    } else if (item->RemainCoolTime() < 0) {
        mCannotFire = true;
        SetGauge(cannot, 1, "X");
        m_TimeText->SetColor(cannot);
    } else {
        SetGauge(m_Gauge->GetColor(), 0, "");
        m_TimeText->SetColor(Color::White());
    }
    if (mCannotFire) mCannotFireReasonTextKey = "Battle_CannotUseItemSkillFireAlarm";
    if (m_CountText) {
        // The count is held at 0 or more for display, and is grey whenever the item is blocked for
        // whatever reason, not just when none are left.
        m_CountText->SetText(UIColor::GetColorizePreSetString(std::to_string(std::max(0, item->UseItemCount())),
                                                              mCannotFire ? "Gray" : "White"));
    }
}

void UIBattle_Command::LayoutTooltip(const Texts& texts) {
    m_TooltipTitle->SetText(texts.title);
    m_TooltipSubTitle->SetText(texts.sub_title);
    m_TooltipText->SetText(texts.text);
    m_TooltipSubText->SetText(texts.sub_text);

    // The heights are read after the texts are set, because they depend on them.
    const float title = static_cast<float>(m_TooltipTitle->Height());
    // An empty text counts as 0 whatever height its label reports, so the lines below close up.
    const float sub_title = texts.sub_title.empty() ? 0 : static_cast<float>(m_TooltipSubTitle->Height());
    const float text = static_cast<float>(m_TooltipText->Height());
    const float sub_text = texts.sub_text.empty() ? 0 : static_cast<float>(m_TooltipSubText->Height()) + 4;
    // Heights of 24, 18 and 60 with no closing line make a frame of 146. The title then lies 20
    // below the top, the subtitle 48 and the text 70. The height must be set before LocalRect is
    // read, or the texts would be placed from the old frame.
    m_TooltipFrame->SetHeight(static_cast<int>(text + title + sub_title + sub_text + 44));

    // The texts lie on the frame, placed from its top left corner; each keeps its own depth along z.
    const Rect rect = m_TooltipFrame->LocalRect();
    const Vector2 top_left{rect.x, rect.YMax()};
    const auto place = [](const Ref<UILabel>& label, float x, float y) {
        label->Object().SetLocalPosition({x, y, label->Object().LocalPosition().z});
    };
    const float x = top_left.x + 20;
    place(m_TooltipTitle, x, top_left.y - 20);
    place(m_TooltipSubTitle, x, top_left.y - 20 - (title + 4));
    const float text_y = top_left.y - 20 - (title + 4 + (texts.sub_title.empty() ? 0 : sub_title + 4));
    place(m_TooltipText, x, text_y);
    if (!texts.sub_text.empty()) place(m_TooltipSubText, x, text_y - (text + 2));
    // A freshly filled tooltip starts hidden; TooltipShow brings it up.
    m_TooltipFrame->SetAlpha(0);
}

void UIBattle_Command::CheckSkillConditionStateAlarm(const Ref<UIBattle_Card>& owner) {
    // The tests run from left to right, and the later ones rely on the earlier: the skill, the
    // deck, the page and its UI are known to exist before they are used.
    const bool holds = !mCannotFire && mSkill && owner && owner->GetDeck() && owner->Page() &&
                       owner->Page()->BattleUI() && mSkill->m_SkillInfo->HasConditionState() &&
                       owner->GetDeck()->HasSkillConditionState(mSkill.Get(), owner);
    if (!holds) {
        ReleaseCommandAlarm();
        return;
    }
    // A marker already held is kept and shown again, so repeated setups do not take a second one
    // from the UI.
    if (!mCommandAlarm) {
        // The lender is remembered so that the marker goes back to the same UI, even if the button
        // later serves another card or none.
        mAlarmOwner = owner->Page()->BattleUI();
        mCommandAlarm = mAlarmOwner->POPCommandAlarm();
    }
    if (mCommandAlarm) mCommandAlarm->Show(this);
}

void UIBattle_Command::ReleaseCommandAlarm() {
    // Makes the call harmless when no marker is held, so both Setup and Deactive can make it at
    // any time.
    if (!mCommandAlarm) return;
    mCommandAlarm->Hide();
    if (mAlarmOwner) mAlarmOwner->ReleaseCommandAlarm(mCommandAlarm);
    mCommandAlarm = nullptr;
}

void UIBattle_Command::Deactive() {
    mIsFired = false;
    mIsActived = false;
    mCannotFire = true;
    mIsSelected = false;
    mIsSelectedTooltipShow = true;
    mCommandType = eCOMMAND_TYPE::None;
    mSkill = nullptr;
    ReleaseCommandAlarm();
    m_Collider->SetEnabled(false);
    // The tween is stopped before the alpha is set, or it would go on writing its own value.
    if (mTooltipFrameTweenAlpha) mTooltipFrameTweenAlpha->SetEnabled(false);
    m_TooltipFrame->SetAlpha(0);
    UIUrlClick::CHECK_URL_CLICK(m_TooltipText, true);
    Object().SetActive(false);
}

void UIBattle_Command::OnClick() {
    const Ref<PAGE_Battle> page = mContainer ? mContainer->PageBattle() : nullptr;
    // Comes before the refusal below, so during automatic play a blocked button gives neither
    // sound nor message.
    if (page && page->IsCurrentAutoBattle()) return;
    if (mCannotFire) {
        SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_E);
        if (!mCannotFireReasonTextKey.empty()) {
            AlarmManager::Instance().ShowWithTime(0.2f, 0.2f, 0.2f, mCannotFireReasonTextKey);
        }
        return;
    }
    // The button does not select or fire itself here; whoever gave the handler to Setup decides
    // and calls back.
    mOnClickedHandler(this);
}

void UIBattle_Command::SetSelected(bool selected, bool show_tooltip) {
    mIsSelected = selected;
    mIsSelectedTooltipShow = show_tooltip;
    m_NormalFrame->SetAlpha(selected ? 0 : 1);
    m_SelectedFrame->SetAlpha(selected ? 1 : 0);

    // The type picks the effect's name, both to start and to stop it. Deactive resets the type to
    // None, so an item button has to be deselected before that for the right effect to stop.
    const bool item = mCommandType == eCOMMAND_TYPE::UseItem;
    const char* effect = item ? "UI_ItemSelect" : "UI_OrderSelect";
    float target = 1;
    if (selected) {
        FxParticleCamera::Instance().PlayEffectEmitterAll(effect, "Act", false, m_Group);
        target = item ? 1.1f : 1.15f;
    } else {
        FxParticleCamera::Instance().StopEffect(effect);
    }
    TweenScale::Begin(m_Group, 0.1f, {target, target, m_Group->LocalScale().z});
    // Deselecting hides the tooltip at once. Selecting without show_tooltip leaves the tooltip as
    // it is.
    if (!selected) {
        TooltipHide(false);
    } else if (show_tooltip) {
        TooltipShow(false);
    }
}

float UIBattle_Command::PlayFireEffect() {
    // Needs a Fire() since the last Setup, and clears the flag below, so a second call plays
    // nothing and returns 0.
    if (!mIsFired) return 0;
    const char* effect = mCommandType == eCOMMAND_TYPE::UseItem ? "UI_ItemAct" : "UI_OrderAct";
    const float duration = FxParticleCamera::Instance().PlayEffectEmitterClone(effect, "Act", 1, false, m_Group);
    // The button stays whole for the first half of the effect and fades in the second: an effect
    // of 1.2 waits 0.6 and fades for 0.6. The tween is kept so that the next Setup can stop it.
    mAlphaTween = TweenAlpha::Begin(&Object(), duration * 0.5f, 0.f);
    mAlphaTween->delay = duration * 0.5f;
    mIsFired = false;
    return duration;
}

void UIBattle_Command::TooltipShow(bool /*smooth*/) {
    if (mTooltipFrameTweenAlpha) {
        mTooltipFrameTweenAlpha->SetEnabled(true);
        mTooltipFrameTweenAlpha->PlayForward();
    } else {
        m_TooltipFrame->SetAlpha(1);
    }
    // The handlers for touches on the text are set with every showing; TooltipHide and Deactive
    // make the matching call with true and without handlers.
    UIUrlClick::CHECK_URL_CLICK(m_TooltipText, false, Bind(this, &UIBattle_Command::OnSkillTextURLClicked),
                                Bind(this, &UIBattle_Command::OnSkillTextNoneURLClicked));
}

void UIBattle_Command::TooltipHide(bool smooth) {
    if (smooth && mTooltipFrameTweenAlpha) {
        // An immediate hide leaves the tween disabled, so it is enabled again before it plays
        // back.
        mTooltipFrameTweenAlpha->SetEnabled(true);
        mTooltipFrameTweenAlpha->PlayReverse();
    } else {
        m_TooltipFrame->SetAlpha(0);
        // Stops a showing that is still under way, which would otherwise raise the alpha again.
        if (mTooltipFrameTweenAlpha) mTooltipFrameTweenAlpha->SetEnabled(false);
    }
    UIUrlClick::CHECK_URL_CLICK(m_TooltipText, true);
}

void UIBattle_Command::Tooltip_PreDraw() {
    // This delay belongs to UICamera and not to the button, so the value stays in force after this
    // button's tooltip until something writes another.
    UICamera::g_PressingTooltipDelayTime = 0.2f;
}

void UIBattle_Command::Tooltip_Draw(bool show) {
    const Ref<PAGE_Battle> page = mContainer ? mContainer->PageBattle() : nullptr;
    // Pressing neither shows nor hides a tooltip during automatic play.
    if (page && page->IsCurrentAutoBattle()) return;
    if (show) {
        TooltipShow(false);
        // The container is told of both ends of a press, so that it can keep the column's other
        // tooltips in step with this one.
        if (mContainer) mContainer->CommandTooltipHide(this);
    } else {
        TooltipHide(true);
        if (mContainer) mContainer->CommandTooltipShow();
    }
}

void UIBattle_Command::OnSkillTextURLClicked(Ref<UILabel> label, const std::string& url, Vector3 position) {
    TooltipManager::Instance().OpenFromText(url, label, position, true, false);
}

void UIBattle_Command::OnSkillTextNoneURLClicked(Ref<UILabel> /*label*/) {
    // A touch on the text that hits no link counts as a touch on the page's background, so the
    // tooltip does not swallow it.
    if (const Ref<PAGE_Battle> page = mContainer ? mContainer->PageBattle() : nullptr) page->OnBackgroundClicked();
}

}  // namespace zqd
