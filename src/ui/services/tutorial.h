#pragma once

#include <optional>
#include <string>
#include "base/list.h"
#include "base/value.h"
#include "base/vector.h"
#include "engine/math/bounds.h"
#include "engine/scene/component.h"
#include "net/packets/config_enums.h"
#include "ui/requests/popup_property.h"

namespace zqd {

class TalkInfo;
class WaitEventDelegate;

// What the services and screens ask of the tutorial. A page's controller derives from this class and lies in the page's
// template. On a page without one nothing is due, and every talk and guide ends at once.
//
//     Tutorial::Current().CustomEvent("GachaAck", this);
class Tutorial : public Component {
    ZQD_COMPONENT(Tutorial, Component);

public:
    using delegateTalkFinished = Delegate<void(int scene)>;
    using delegateGuideFinished = Delegate<void(int scene, int step)>;
    // May rewrite a line before it is typed.
    using delegateCheckTalkCallback = Delegate<void(int scene, int sequence, std::string& text)>;

    struct TalkOptions {
        // Gets the message "OnDialogueTalkFinished" with the scene, unless there is a callback.
        Ref<SceneObject> target;
        bool useBlackBG = false;
        bool useName = true;
        bool is_battle_talk = false;
        // Shown in place of the table's scene.
        Shared<TalkInfo> custom_talk_info;
        delegateTalkFinished callback;
        delegateCheckTalkCallback check_talk_callback;
        // What the talk tells of besides what the guide has just pointed at, such as what the guide points at next:
        // the talk leaves it in sight.
        List<Ref<SceneObject>> tells_of;
        // A popup's frame that the talk stands over: the talk keeps within its width, rather than hang over what the
        // popup's shade dims beside it.
        Ref<SceneObject> stands_within;
    };

    // The current page's controller, or one that does nothing.
    static Tutorial& Current();
    static bool Exists();
    static void Install(Ref<Tutorial> controller);

    // With its page.
    virtual void Init() {}
    virtual void UnInit() {}

    // Starts what is due. True when the page has to hold back what it shows on arrival.
    virtual bool CheckAllDialogue() { return false; }
    // A screen has reached a named point.
    virtual void CustomEvent(const std::string& /*name*/, const Value& /*sender*/ = {}) {}
    virtual bool CheckForcedDialogue(eFORCED_DIALOGUE_TYPE /*type*/) { return false; }
    virtual bool CheckClientDialogue(eClientDialogueType /*type*/) { return false; }
    virtual bool CheckUnLockContent(const std::string& /*content_name*/) { return false; }
    // True when a popup was opened; only then the callback runs.
    virtual bool CheckAllUnlockedPopup(delegatePopupCallback /*closed*/) { return false; }
    virtual void SetForcedDialogueStep(eFORCED_DIALOGUE_TYPE /*type*/, int /*step*/, bool /*receive_packet*/) {}
    virtual void ForceCompleteForcedDialogue(eFORCED_DIALOGUE_TYPE /*type*/) {}

    // Whether a talk or a guide is on the screen.
    virtual bool IsShow() const { return false; }
    virtual bool IsRunGuide() const { return false; }

    virtual void Talk(int scene, const TalkOptions& options);
    virtual void TalkWait(int /*scene*/, const Shared<WaitEventDelegate>& /*wait*/, bool /*useBlackBG*/,
                          bool /*useName*/, bool /*is_battle_talk*/) {}
    virtual void SetTalkTypingSpeed(int /*speed*/) {}
    // The back key: a touch on the talk box while a talk shows. A guide does not answer it, but shows the player what
    // goes on.
    virtual void OnBackKey() {}

    virtual void Guide(int /*scene*/, int /*step*/, const Ref<SceneObject>& /*guide_object*/, bool /*auto_close*/,
                       Vector3 /*added_position*/ = {}) {}
    // Points at one object and lets the touch reach another, the one that takes it.
    virtual void Guide(int /*scene*/, int /*step*/, const Ref<SceneObject>& /*guide_object*/,
                       const Ref<SceneObject>& /*lock_except*/, Vector3 /*added_position*/, bool /*auto_close*/) {}
    // `pointed`, when given, is the object at that place: the rings ring it, keep off its words and go with it.
    virtual void GuideWithoutButton(int scene, int step, Vector3 world_position, delegateGuideFinished callback,
                                    const Ref<SceneObject>& pointed = nullptr);
    virtual void CloseGuide(bool /*ignore_callback*/ = false) {}
    // From the guide pointer.
    virtual void OnGuidePointerFinished(int /*scene*/, int /*step*/) {}
    virtual void ShowAccountMigration(bool /*show*/) {}
    // Where the account-migration button stands, in the units of `root`, when a guide that shows shows it beside its
    // text: its size counts, which the guide keeps room for.
    virtual std::optional<Bounds> AccountMigrationPlace(const SceneObject& /*root*/) { return std::nullopt; }
    // Where the frame of the talk that shows stands, in the units of `root`; none while no talk shows.
    virtual std::optional<Bounds> TalkFramePlace(const SceneObject& /*root*/) { return std::nullopt; }
    // What the guide that shows covers, its words, its picture and its hand, in the world's units; nothing while no
    // guide shows.
    virtual List<Bounds> GuideParts() const { return {}; }

    // Puts the talk and the guide aside; then shows them again, or closes them for good.
    virtual void HideCurrentDialogue() {}
    virtual void ReShowCurrentDialogue(bool /*close*/) {}
};

}  // namespace zqd
