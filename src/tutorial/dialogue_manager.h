#pragma once

#include <string>

#include "net/packets/fwd.h"
#include "system/save/save_user_data.h"
#include "ui/framework/pooled_ui.h"
#include "ui/services/tutorial.h"

namespace zqd {

class UI_Dialogue;

// The base of every page's tutorial controller. It decides which tutorial is due, from the steps that the game server
// keeps, the client tutorials in the save file and the contents that have just opened; reports finished steps; and
// shows talks and guides through the dialogue overlay.
class DialogueManager : public Tutorial {
    ZQD_COMPONENT(DialogueManager, Tutorial);

public:
    // The controller of the current page, or none.
    static Ref<DialogueManager> Instance();

    void Init() override;
    void UnInit() override;
    bool CheckAllDialogue() override;
    void CustomEvent(const std::string& callScriptName, const Value& script) override;
    virtual void G2C_ForcedDialogueCompleteStepAckHandler(const G2C_ForcedDialogueCompleteStepAck& packet);
    bool CheckClientDialogue(eClientDialogueType client_dialogue) override;
    virtual bool IsCompleteClientDialogueV2(eClientDialogueFlagV2 flag);
    bool CheckForcedDialogue(eFORCED_DIALOGUE_TYPE forced_dialogue) override;
    virtual void OnGuideFinished(int scene, int step);

    bool IsRunGuide() const override { return !mRunGuide.empty(); }
    int TalkTypingSpeed() const { return mTalkTypingSpeed; }
    void SetTalkTypingSpeed(int speed) override { mTalkTypingSpeed = speed; }
    Ref<UI_Dialogue> GetDialog();

    void SetForcedDialogueStep(eFORCED_DIALOGUE_TYPE type, int step, bool receive_packet) override;
    void ForceCompleteForcedDialogue(eFORCED_DIALOGUE_TYPE type) override;
    void SetForceGotoMainPage();
    bool CheckGoToMain();

    bool CheckUnLockContent(const std::string& content_name) override;
    bool CheckUnLockContent(const Shared<CS_ClientUnlockContent>& lock_content);
    bool CheckAllUnlockedPopup(delegatePopupCallback closed_callback) override;
    bool CheckUnlockedPopup(const SaveUserData::UnlockedPopupSavedData& unlock_data,
                            delegatePopupCallback closed_callback);

    // Talks
    void Talk(int scene, const TalkOptions& options) override;
    void Talk(int talk_scene_number, const Ref<SceneObject>& target, bool useBlackBG, bool useName, bool is_battle_talk,
              delegateCheckTalkCallback check_talk_callback = {});
    void Talk(const Shared<TalkInfo>& custom_talk_info, const Ref<SceneObject>& target, delegateTalkFinished callback,
              bool useBlackBG, bool useName, bool is_battle_talk, delegateCheckTalkCallback check_talk_callback = {});
    void TalkWait(int talk_scene_number, const Shared<WaitEventDelegate>& wait, bool useBlackBG, bool useName,
                  bool is_battle_talk) override;
    void OnTalkFinished(int finished_talk_scene);
    void OnBackKey() override;

    // Guides
    void Guide(int scene, int step, const Ref<SceneObject>& guide_object, bool auto_close,
               Vector3 added_position = {}) override;
    void Guide(int scene, int step, const Ref<SceneObject>& guide_object, const Ref<SceneObject>& lock_except,
               Vector3 added_position, bool auto_close) override;
    void GuideWithoutButton(int scene, int step, Vector3 world_position, delegateGuideFinished callback,
                            const Ref<SceneObject>& pointed = nullptr) override;
    void CloseGuide(bool ignore_callback = false) override;
    void OnGuidePointerFinished(int scene, int step) override;

    bool IsShow() const override;
    void ShowAccountMigration(bool show) override;
    std::optional<Bounds> AccountMigrationPlace(const SceneObject& root) override;
    std::optional<Bounds> TalkFramePlace(const SceneObject& root) override;
    List<Bounds> GuideParts() const override;
    void HideCurrentDialogue() override;
    void ReShowCurrentDialogue(bool close) override;

protected:
    // What an event was raised with, when it is one of those; events come with pages, popups, lists and values.
    template <class T>
    static Ref<T> ScriptAs(const Value& script) {
        return script.TryGet<Ref<T>>().value_or(nullptr);
    }
    static bool OnPage(std::string_view page_name);
    static int LastStep(eFORCED_DIALOGUE_TYPE type);
    // Talks and guides of a page's own tutorials: on the dark, addressed to the controller; closing on their click.
    void TalkHere(int scene);
    void GuideAt(int scene, int step, const Ref<SceneObject>& target);
    // With waiting for the acknowledgement.
    void Report(eFORCED_DIALOGUE_TYPE type, int step) { SetForcedDialogueStep(type, step, true); }
    void ReportComplete(eFORCED_DIALOGUE_TYPE type);

    // A name of the tutorial that the controller runs, or empty.
    std::string mRunGuide;

private:
    static void CloseChatWindow();
    // The lobby's own controller is on the lobby, also while the lobby is still arriving.
    bool OnOwnMainPage() const;

    static inline bool mRunForceGoToMain = false;
    PooledUI<UI_Dialogue> mDialogue;
    Ref<SceneObject> mTalkFinishedTarget;
    Shared<WaitEventDelegate> mTalkWait;
    int mTalkTypingSpeed = 15;
};

}  // namespace zqd
