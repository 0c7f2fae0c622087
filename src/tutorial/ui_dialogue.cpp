/*
 * Stands between the tutorial code and its two views, the talk and the guide. A show call stores
 * the caller's callback and hands the content to the view; OnTalkFinished and OnGuideFinished take
 * that callback out again and call it. A guide that points at an object also locks input to it.
 * The account migration button belongs to both views: a touch on it puts the running dialogue and
 * its input lock aside in the tmp_ fields, and the answer to the popup either restores or closes
 * them.
 */
#include "tutorial/ui_dialogue.h"

#include "engine/scene/describe.h"
#include "engine/templates/layout_box.h"
#include "engine/toolkit/controls/ui_camera.h"
#include "engine/toolkit/ui_geometry.h"
#include "engine/toolkit/ui_root.h"
#include "engine/toolkit/ui_sprite.h"
#include "net/packets/account_login_enums.h"
#include "player/player_data.h"
#include "shell/game_main.h"
#include "system/global_data.h"
#include "system/save/save_main_data.h"
#include "system/shell.h"
#include "tables/dialogue_guide_info.h"
#include "tutorial/ui_talk.h"
#include "ui/anim/sound_manager.h"
#include "ui/framework/popup_message.h"
#include "ui/framework/prefab_manager.h"
#include "ui/widgets/ui_guide.h"

namespace zqd {

ZQD_UI_TEMPLATE(UI_Dialogue, "UI_Dialogue");
ZQD_DESCRIBE(UI_Dialogue) {
    ZQD_FIELDS(m_OptionButtonTable, m_OptionPlaceAside, m_OptionPlaceOnTalk, m_Talk, m_Guide, m_AccountMigrationBtn);
    ZQD_HANDLERS(OnAccountMigrationClicked);
}

void UI_Dialogue::Init() {
    UIBase::Init();
    m_Talk->Init(this);
    // The guide starts without a controller; SetController initialises it again once there is one.
    m_Guide->Init(nullptr);
    // This list is shared by the whole UI and outlives the dialogue, so Uninit has to take the
    // button out again.
    UICamera::LockInputIgnoreObjects.Add(&m_AccountMigrationBtn->Object());
    ShowAccountMigration(true);
}

void UI_Dialogue::SetController(const Ref<Tutorial>& controller) {
    m_Guide->Init(controller);
}

void UI_Dialogue::Uninit() {
    UICamera::LockInputIgnoreObjects.Remove(&m_AccountMigrationBtn->Object());
    m_Talk->UnInit();
    m_Guide->UnInit();
    UIBase::Uninit();
}

void UI_Dialogue::SetShow(bool bShow) {
    // Only showing has an effect here; the talk and the guide are hidden by their own calls.
    if (!bShow) return;
    m_AccountMigrationBtn->Object().SetActive(false);
    OptionButtonTableRePosition();
}

bool UI_Dialogue::IsShow() const {
    return m_Guide->IsShow() || m_Talk->IsShow();
}

void UI_Dialogue::ShowTalk(int scene_number, delegateTalkFinished callback, bool useBlackBG, bool useName,
                           bool is_battle_talk, const Shared<TalkInfo>& custom_talk_info,
                           delegateCheckTalkCallback check_talk_callback, const List<Ref<SceneObject>>& tells_of,
                           const List<Ref<SceneObject>>& kept_in_sight, const Ref<SceneObject>& stands_within) {
    // A callback still stored from an earlier talk is dropped without being called.
    mOnTalkFinishedCallback = std::move(callback);
    List<Bounds> spoken_of;
    // What the guide last pointed at for this scene, if anything, counts as spoken of along with
    // the caller's objects.
    if (const std::optional<Bounds> pointed = m_Guide->PointedLast(scene_number)) spoken_of.Add(*pointed);
    const SceneObject& root = Shell::Current().Root()->Object();
    const auto bounds_of = [&](const List<Ref<SceneObject>>& objects, List<Bounds>& into) {
        for (const Ref<SceneObject>& object : objects) {
            // Null and inactive objects take no room. All bounds are relative to the UI root, so
            // they can be compared with each other.
            if (object && object->ActiveInHierarchy()) into.Add(RelativeWidgetBounds(root, *object));
        }
    };
    bounds_of(tells_of, spoken_of);
    List<Bounds> also;
    bounds_of(kept_in_sight, also);
    // The talk is told what to keep clear of before it is shown.
    m_Talk->KeepClearOf(spoken_of, also, stands_within && stands_within->ActiveInHierarchy() ? stands_within : nullptr);
    m_Talk->Show(scene_number, useBlackBG, useName, is_battle_talk, custom_talk_info, std::move(check_talk_callback));
}

void UI_Dialogue::OnTalkFinished(int finished_scene) {
    m_Talk->Close(false);
    // The view is closed and the stored callback emptied before the call, because the callback may
    // start the next talk: closing afterwards would shut that talk, and clearing afterwards would
    // lose its callback.
    if (const delegateTalkFinished callback = std::exchange(mOnTalkFinishedCallback, {})) callback(finished_scene);
}

void UI_Dialogue::ShowGuide(int scene, int step, const Ref<SceneObject>& guide_object,
                            const Ref<SceneObject>& lock_except, bool auto_close, Vector3 added_position,
                            delegateGuideFinished callback) {
    mOnGuideFinished = std::move(callback);
    const Shared<DialogueGuideInfo> row = DialogueGuideInfoManager::Instance().GetDialogueGuide(scene, step);
    // Nothing is pointed at, and nothing locked, without a row or without the object to point at: one that is gone,
    // or that goes at the end of this frame, as the rows of a list that is being rebuilt.
    if (!row || !guide_object || guide_object->IsDestroying()) return;
    m_Talk->HideSkipButton();
    // Input stays open for lock_except when it is given, otherwise for the object pointed at. With
    // auto_close the guide's own object goes along as the lock's callback object.
    GameMain::LockInputExcept(lock_except ? lock_except : guide_object,
                              auto_close ? Ref<SceneObject>(&m_Guide->Object()) : nullptr);
    m_Guide->Show(row, guide_object->Position(), false, added_position, guide_object);
}

void UI_Dialogue::ShowGuideWithoutButton(int scene, int step, Vector3 base_position, delegateGuideFinished callback,
                                         const Ref<SceneObject>& pointed) {
    mOnGuideFinished = std::move(callback);
    const Shared<DialogueGuideInfo> row = DialogueGuideInfoManager::Instance().GetDialogueGuide(scene, step);
    if (!row) return;
    // Unlike ShowGuide this neither locks input nor needs an object: the position comes from the
    // caller, and an object that is being destroyed is passed as null.
    m_Guide->Show(row, base_position, true, {}, pointed && !pointed->IsDestroying() ? pointed : nullptr);
}

void UI_Dialogue::OnGuideFinished(int scene, int step) {
    // Unlocked before the callback, which may show the next guide and lock input for it.
    GameMain::UnLockInputExcept();
    if (const delegateGuideFinished callback = std::exchange(mOnGuideFinished, {})) callback(scene, step);
}

void UI_Dialogue::CloseGuide(bool ignore_callback) {
    // Emptied before the close, so that a close that ends in OnGuideFinished finds nothing to
    // call.
    if (ignore_callback) mOnGuideFinished = {};
    m_Guide->Close(false);
}

void UI_Dialogue::HideCurrentDialogue() {
    // The state has to be read before the unlock and the two hides below, which change what is
    // read here.
    tmp_guideShow = m_Guide->IsShow();
    tmp_talkShow = m_Talk->IsShow();
    tmp_except_object = UICamera::LockInputExceptObject;
    tmp_callback_object = UICamera::LockInputExceptCallback;
    GameMain::UnLockInputExcept();
    m_Guide->Hide();
    m_Talk->Hide();
}

void UI_Dialogue::ReShowCurrentDialogue(bool is_close) {
    if (is_close) {
        // Closing does not bring the input lock back, since nothing remains to point at.
        if (tmp_guideShow) m_Guide->Close(false);
        if (tmp_talkShow) m_Talk->Close(false);
        return;
    }
    // There is an object only if input was locked when the dialogue was hidden; after a talk alone
    // or a guide without a button there may be none.
    if (tmp_except_object) GameMain::LockInputExcept(tmp_except_object, tmp_callback_object);
    if (tmp_guideShow) m_Guide->Show();
    if (tmp_talkShow) m_Talk->Show();
}

namespace {

bool OffersAccountMigration() {
    // Offered only to a guest login that still has the basic guide ahead of it.
    return GlobalData::g_LoginPlatform == LoginPlatform::Guest &&
           PlayerData::Instance().NeedForcedDialogue(eFORCED_DIALOGUE_TYPE::BasicGuide);
}

}  // namespace

// The button stands beside a talk or a guide, and a touch on it does nothing without one: with neither it waits unseen.
void UI_Dialogue::ShowAccountMigration(bool bShow) {
    m_AccountMigrationBtn->Object().SetActive(bShow && OffersAccountMigration() && IsShow());
    OptionButtonTableRePosition();
}

// The button is laid out in its row for a moment, when it is hidden, and hidden again.
std::optional<Bounds> UI_Dialogue::AccountMigrationPlace(const SceneObject& root) {
    if (!OffersAccountMigration()) return std::nullopt;
    SceneObject& button = m_AccountMigrationBtn->Object();
    const bool shown = button.ActiveSelf();
    if (!shown) {
        button.SetActive(true);
        // The bounds are right only after a layout with the button in its row. The second layout,
        // after hiding it, gives the row back its shape without the button.
        LayoutBox::LayOutUnder(*m_OptionButtonTable);
    }
    const Bounds place = RelativeWidgetBounds(root, button);
    if (!shown) {
        button.SetActive(false);
        LayoutBox::LayOutUnder(*m_OptionButtonTable);
    }
    return place;
}

// A talk holds the page still, and its frame carries the buttons. Beside a guide they stand at the right of its text,
// which the guide places where it covers nothing that the page shows, as it places the text.
void UI_Dialogue::OptionButtonTableRePosition() {
    // A talk comes before a guide when both are shown, and with neither the buttons go to their
    // place aside.
    const Ref<SceneObject> place = m_Talk->IsShow()    ? m_OptionPlaceOnTalk
                                   : m_Guide->IsShow() ? m_Guide->ButtonsPlace()
                                                       : m_OptionPlaceAside;
    if (m_OptionButtonTable->Parent() != place) m_OptionButtonTable->SetParent(place);
    LayoutBox::LayOutUnder(*place);
    // Runs after the layout, so that the guide places a row that already has its final size.
    if (place == m_Guide->ButtonsPlace()) m_Guide->PlaceButtons(*m_OptionButtonTable);
}

void UI_Dialogue::OnAccountMigrationClicked() {
    if (!IsShow()) return;
    // Also lifts the input lock, which would otherwise hold while the popup waits for its answer.
    HideCurrentDialogue();
    m_AccountMigrationBtn->Object().SetActive(false);
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
    POPUP_Message::OpenPopup("DialogueGuide_AccountMigrationConfirm",
                             {{kNo, "POPUP_NO", true}, {kYes, "POPUP_YES", true}},
                             Bind(this, &UI_Dialogue::OnAccountMigrationAnswered));
}

void UI_Dialogue::OnAccountMigrationAnswered(int button) {
    // Every answer but yes resumes the dialogue with its lock, as it stood before the touch.
    if (button != kYes) return ReShowCurrentDialogue(false);
    // The remembered login platform is cleared before the title page loads.
    SaveMainData::Instance().SetLastLoginPlatform(LoginPlatform::None);
    ReShowCurrentDialogue(true);
    GameMain::Instance().LoadPage("PAGE_Title", {true});
}

}  // namespace zqd
