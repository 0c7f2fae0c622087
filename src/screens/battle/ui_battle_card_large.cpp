/*
 * Runs the large view of a battle card: its bars and their text, its buff row, its moves and its
 * picture. Init puts all of this into an empty, unseen state, and callers then push in hit points,
 * shield and buffs. The picture is taken from the prefab manager only when something shows or
 * reads it, and FillPicture is the one place that does so. Moves go to a stored target, so
 * SetFrontPosition or SetDeckPosition has to come before the matching move. UnInit hands the buff
 * icons back while the page is still known.
 */
#include "screens/battle/ui_battle_card_large.h"

#include "base/format.h"
#include "battle/card.h"
#include "engine/scene/describe.h"
#include "engine/toolkit/controls/ui_grid.h"
#include "engine/toolkit/controls/ui_progress_bar.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_sprite.h"
#include "engine/toolkit/ui_widget.h"
#include "net/packets/card_data.h"
#include "screens/battle/page_battle.h"
#include "screens/battle/ui_battle_buff.h"
#include "screens/battle/ui_battle_card.h"
#include "ui/anim/game_tween.h"
#include "ui/anim/game_tween_anim.h"
#include "ui/anim/game_tween_container.h"
#include "ui/anim/motion_tweens.h"
#include "ui/anim/wait_event_delegate.h"
#include "ui/framework/prefab_manager.h"
#include "ui/widgets/ui_card_large.h"
#include "ui/widgets/ui_sprite_multi.h"

namespace zqd {

namespace {

// Applied to x and y in SetFrontPosition: an enemy's large view stands at 0.7, one's own at 0.95.
constexpr float kEnemyScale = 0.7f;
constexpr float kOwnScale = 0.95f;

// Takes a null sprite quietly, because the gauge sprites it is used for are optional in the
// template.
void SetState(const Ref<UISpriteMulti>& sprite, int state) {
    if (sprite) sprite->SetActiveIndex(state);
}

}  // namespace

ZQD_DESCRIBE(UIBattle_CardLarge) {
    // The fields of this first list are used below without a null test, so a template must supply
    // them. The optional ones are tested wherever they are touched.
    ZQD_FIELDS(m_CardLargeRoot, m_CardLargeParent, m_HPGauge, m_HPText, m_ShieldGauge, m_BuffGrid, m_LeftBuffPosition,
               m_RightBuffPosition, m_Tween);
    ZQD_OPTIONAL_FIELDS(m_HPGaugeSprite, m_HPGaugeThumb, m_HPFrame, m_ShieldGaugeSprite, m_ShieldGaugeThumb,
                        m_HPGaugeLight);
}

void UIBattle_CardLarge::Init(Ref<PAGE_Battle> page, Ref<UIBattle_Card> owner, bool is_enemy) {
    Object().SetActive(true);
    mPageBattle = std::move(page);
    mBattleCard = std::move(owner);
    mIsEnemy = is_enemy;
    // The picture is made when the view is first shown or asked for it.
    mCardLarge.Reset();
    // Has to be cleared along with the picture: left true, it would stop FillPicture from making
    // one for the new card.
    mPictureFilled = false;
    // Hidden by alpha while the object itself stays active; SetHidden turns the same alpha back to
    // 1.
    m_CardLargeRoot->SetAlpha(0);
    mTilt = GetComponent<TweenTilt>();
    // The tilt may be missing. When present it rests until PlayMove turns it on.
    if (mTilt) mTilt->SetEnabled(false);
    m_HPGauge->SetValue(0);
    m_ShieldGauge->SetValue(0);
    SetState(m_HPGaugeSprite, 0);
    SetState(m_HPGaugeThumb, 0);
    SetState(m_ShieldGaugeSprite, 1);
    SetState(m_ShieldGaugeThumb, 1);
    if (m_HPGaugeLight) m_HPGaugeLight->SetAlpha(0);
    mHP = mHPMax = mShield = 0;
    m_BuffGrid->sorting = UIChildArranger::Sorting::Custom;
    m_BuffGrid->compare = Bind(this, &UIBattle_CardLarge::SortBuff);
    // Comes after the bars and numbers are zeroed, because the text is built from them.
    UpdateHPText();
}

// The indices are 64 bits wide and the result is an int, so they are compared and not subtracted,
// which could overflow. An object without a buff counts as index 0. For 7 and 3 the result is -1,
// which puts the first object in front.
int UIBattle_CardLarge::SortBuff(Ref<SceneObject> a, Ref<SceneObject> b) {
    const Ref<UIBattle_Buff> left = a->GetComponent<UIBattle_Buff>();
    const Ref<UIBattle_Buff> right = b->GetComponent<UIBattle_Buff>();
    const int64_t x = left ? left->SortIdx() : 0;
    const int64_t y = right ? right->SortIdx() : 0;
    // The larger index comes first.
    return x == y ? 0 : x > y ? -1 : 1;
}

void UIBattle_CardLarge::UnInit() {
    // The list is emptied before the loop, so the handler never sees it half cleared. This must
    // come before mPageBattle is dropped, since the handler returns an icon only while there is a
    // page.
    for (const Ref<UIBattle_Buff>& buff : std::exchange(mBuffList, {})) OnRemoveBuffFinished(buff);
    mCardLarge.Reset();
    mBattleCard = nullptr;
    mPageBattle = nullptr;
}

void UIBattle_CardLarge::Tick(float deltaTime, bool has_freeze) {
    for (const Ref<UIBattle_Buff>& buff : mBuffList) buff->Tick(deltaTime, has_freeze);
}

void UIBattle_CardLarge::FillPicture() {
    // Without an owner the flag stays false, so a later call can still make the picture.
    if (mPictureFilled || !mBattleCard) return;
    // Set before the attempt, so there is one try for each Init. If no picture comes, or the owner
    // has no card, later calls do not try again.
    mPictureFilled = true;
    const Shared<Card>& card = mBattleCard->GetCard();
    mCardLarge = PrefabManager::Instance().TakeUI<UI_CardLarge>(m_CardLargeParent);
    if (!mCardLarge || !card) return;
    mCardLarge->Object().SetLocalPosition({});
    mCardLarge->AddWidgetsDepth(5, -1);
    mCardLarge->Setup(card->m_CardData, false);
    mCardLarge->UpdateFromSecretFlags(card->m_SecretValue);
}

// Asking for the picture makes it, and the answer may still be null, so callers test it.
const Ref<UI_CardLarge>& UIBattle_CardLarge::CardLarge() {
    FillPicture();
    return mCardLarge;
}

List<Ref<UIWidget>> UIBattle_CardLarge::CollectShaderWidgets() {
    if (!CardLarge()) return {};
    return mCardLarge->GetFXWidgets(false);
}

// --- Bars ---

void UIBattle_CardLarge::UpdateHP(int hp, float fraction) {
    // The bar goes first, because UpdateHPText reads the fraction back from it in percent mode.
    m_HPGauge->SetValue(fraction);
    if (m_HPGaugeLight) m_HPGaugeLight->SetFillAmount(fraction);
    mHP = hp;
    UpdateHPText();
}

void UIBattle_CardLarge::UpdateHPMax(int hp_max) {
    // Only the text follows the maximum here; the bar keeps its length until UpdateHP brings a new
    // fraction.
    mHPMax = hp_max;
    UpdateHPText();
}

void UIBattle_CardLarge::UpdateShield(int shield, float fraction) {
    mShield = shield;
    m_ShieldGauge->SetValue(fraction);
    if (m_HPGaugeLight) m_HPGaugeLight->SetFillAmount(fraction);
    UpdateHPText();
}

// The shield comes first while there is one, then the hit points.
void UIBattle_CardLarge::UpdateHPText() {
    const bool percent = mBattleCard && mBattleCard->MarkHPPercent();
    const float fraction = m_HPGauge->GetValue();
    // Zero or less counts as no shield. With 300 of 500 hit points the text is 300/500; a shield
    // of 40 makes it 40/300, and the maximum drops out.
    if (mShield < 1) {
        m_HPText->SetColor(Color::Rgb(0xFFFFFF));
        m_HPText->SetText(percent ? Format("{0:P2}", fraction) : Format("{0}/{1}", mHP, mHPMax));
        return;
    }
    m_HPText->SetColor(mBattleCard ? mBattleCard->m_ShieldTextColor : Color::Rgb(0x9FD2FF));
    m_HPText->SetText(percent ? Format("{0}/{1:P2}", mShield, fraction) : Format("{0}/{1}", mShield, mHP));
}

const std::string& UIBattle_CardLarge::HPText() const {
    return m_HPText->Text();
}

// --- Buffs ---

void UIBattle_CardLarge::AddBuff(Ref<UIBattle_Buff> buff) {
    if (!buff) return;
    mBuffList.Add(buff);
    SceneObject& object = buff->Object();
    // The parent is set before the local place is reset, since that place is relative to the
    // parent.
    object.SetParent(&m_BuffGrid->Object());
    object.ResetLocalPlace();
    object.SetLayerRecursively(Object().Layer());
    m_BuffGrid->RepositionLater();
}

void UIBattle_CardLarge::RemoveBuff(int buff_id, eBuffRemoveType type, const Shared<WaitEventDelegate>& wait,
                                    bool card_is_large) {
    // Matches are gathered first, because taking them out of mBuffList while looping over it would
    // upset the loop. Every icon with this id goes, not just the first.
    List<Ref<UIBattle_Buff>> removed;
    for (const Ref<UIBattle_Buff>& buff : mBuffList) {
        if (buff->BuffID() == buff_id) removed.Add(buff);
    }
    for (const Ref<UIBattle_Buff>& buff : removed) {
        // The icon leaves mBuffList at once, so Tick no longer reaches it, but it goes back to the
        // page only when the callback runs.
        buff->Remove(type, wait, Bind(this, &UIBattle_CardLarge::OnRemoveBuffFinished), card_is_large);
        mBuffList.Remove(buff);
    }
}

void UIBattle_CardLarge::OnRemoveBuffFinished(Ref<UIBattle_Buff> buff) {
    // An icon that finishes after UnInit finds no page and is not pushed; the row is still laid
    // out again.
    if (mPageBattle && buff) mPageBattle->PushBuff(buff);
    m_BuffGrid->RepositionLater();
}

void UIBattle_CardLarge::ClearBuff() {
    // Gives the icons straight back, without the icons' own removal step that RemoveBuff and
    // SetDead go through.
    for (const Ref<UIBattle_Buff>& buff : std::exchange(mBuffList, {})) OnRemoveBuffFinished(buff);
}

void UIBattle_CardLarge::SetDead(const Shared<WaitEventDelegate>& /*wait*/, bool /*card_is_large*/) {
    for (const Ref<UIBattle_Buff>& buff : std::exchange(mBuffList, {})) {
        buff->RemoveImmediate(Bind(this, &UIBattle_CardLarge::OnRemoveBuffFinished));
    }
}

// --- Moves ---

void UIBattle_CardLarge::SetFrontPosition(const Ref<SceneObject>& front_position, bool pos_right, bool is_single) {
    // A card on the right is always mirrored; on the left only an enemy standing alone is.
    const bool mirrored = pos_right || (mIsEnemy && is_single);
    if (CardLarge()) mCardLarge->SetImageReverse(mirrored);
    SceneObject& grid = m_BuffGrid->Object();
    // The buff row takes the side opposite the card and is laid out from the matching pivot.
    grid.SetLocalPosition((pos_right ? m_LeftBuffPosition : m_RightBuffPosition)->LocalPosition());
    m_BuffGrid->origin = pos_right ? UIWidget::Pivot::Right : UIWidget::Pivot::Left;
    m_BuffGrid->RepositionLater();
    const float scale = mIsEnemy ? kEnemyScale : kOwnScale;
    const Vector3 at = Object().LocalScale();
    Object().SetLocalScale({scale, scale, at.z});
    // Puts the large view where the small card stands, so that the move sets off from there.
    if (mBattleCard) Object().SetPosition(mBattleCard->WorldPosition());
    // A null front position leaves the earlier target in force.
    if (front_position) mMoveTweenPosition = front_position->Position();
}

void UIBattle_CardLarge::SetDeckPosition(Vector3 deck_position) {
    mMoveTweenPosition = deck_position;
}

void UIBattle_CardLarge::PlayMove(const std::string& name, const Shared<WaitEventDelegate>& wait, Action finished) {
    FillPicture();
    if (mTilt) mTilt->SetEnabled(true);
    m_Tween->PlayMoveTo(name, mMoveTweenPosition, std::move(finished), wait ? wait->GetCallback() : Action());
}

// The card tilts only while it moves.
void UIBattle_CardLarge::OnMoveToBattleAnimFinished() {
    if (mTilt) mTilt->SetEnabled(false);
}

void UIBattle_CardLarge::OnMoveToDeckAnimFinished() {
    if (mTilt) mTilt->SetEnabled(false);
}

void UIBattle_CardLarge::MoveToBattle(const Shared<WaitEventDelegate>& wait) {
    PlayMove("move_battle", wait, Bind(this, &UIBattle_CardLarge::OnMoveToBattleAnimFinished));
}

void UIBattle_CardLarge::MoveToDeck(const Shared<WaitEventDelegate>& wait) {
    PlayMove("move_deck", wait, Bind(this, &UIBattle_CardLarge::OnMoveToDeckAnimFinished));
}

void UIBattle_CardLarge::PlayTween(const std::string& name, const Shared<WaitEventDelegate>& wait) {
    FillPicture();
    // Looked up before the waiter is touched, so an unknown name changes nothing for the waiter.
    const Shared<GameTweenAnim> anim = m_Tween->GetAnim(name);
    if (!anim) return;
    if (wait) anim->AddCallback(wait->GetCallback());
    m_Tween->PlayAnim(anim);
}

void UIBattle_CardLarge::SetHidden(bool hidden) {
    // Hiding does not need a picture, so only showing makes one.
    if (!hidden) FillPicture();
    m_CardLargeRoot->SetAlpha(hidden ? 0.f : 1.f);
}

}  // namespace zqd
