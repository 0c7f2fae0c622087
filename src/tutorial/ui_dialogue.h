#pragma once

#include "base/vector.h"
#include "ui/services/tutorial.h"
#include "ui/widgets/ui_base.h"

namespace zqd {

class TalkInfo;
class UIGuide;
class UISprite;
class UITalk;

// The overlay through which every tutorial speaks: the talk box, the guide pointer, and the button with which a guest
// leaves the first tutorial to sign in to an account of old.
class UI_Dialogue : public UIBase {
    ZQD_COMPONENT(UI_Dialogue, UIBase);

public:
    using delegateTalkFinished = Tutorial::delegateTalkFinished;
    using delegateGuideFinished = Tutorial::delegateGuideFinished;
    using delegateCheckTalkCallback = Tutorial::delegateCheckTalkCallback;

    void Init() override;
    void Uninit() override;
    bool DestroyWhenRelease() const override { return false; }
    void SetShow(bool bShow) override;
    // The controller that hears of the guide's end.
    void SetController(const Ref<Tutorial>& controller);

    // The talk stands clear of what the guide of its scene has just pointed at, and of what it `tells_of`; of what the
    // page keeps in sight, `kept_in_sight`, too where a place allows.
    void ShowTalk(int scene_number, delegateTalkFinished callback, bool useBlackBG, bool useName, bool is_battle_talk,
                  const Shared<TalkInfo>& custom_talk_info, delegateCheckTalkCallback check_talk_callback,
                  const List<Ref<SceneObject>>& tells_of = {}, const List<Ref<SceneObject>>& kept_in_sight = {},
                  const Ref<SceneObject>& stands_within = nullptr);
    void OnTalkFinished(int finished_scene);
    void ShowGuide(int scene, int step, const Ref<SceneObject>& guide_object, const Ref<SceneObject>& lock_except,
                   bool auto_close, Vector3 added_position, delegateGuideFinished callback);
    // `pointed`, when given, is the object at `base_position`, which the guide's rings ring.
    void ShowGuideWithoutButton(int scene, int step, Vector3 base_position, delegateGuideFinished callback,
                                const Ref<SceneObject>& pointed = nullptr);
    void OnGuideFinished(int scene, int step);
    void CloseGuide(bool ignore_callback);
    void HideCurrentDialogue();
    void ReShowCurrentDialogue(bool is_close);
    void ShowAccountMigration(bool bShow);
    std::optional<Bounds> AccountMigrationPlace(const SceneObject& root);
    void OnAccountMigrationClicked();
    void OptionButtonTableRePosition();
    bool IsShow() const;

    // A row of the buttons: on the talk's frame, beside the guide's text, or aside while neither shows.
    Ref<SceneObject> m_OptionButtonTable;
    Ref<SceneObject> m_OptionPlaceAside;
    Ref<SceneObject> m_OptionPlaceOnTalk;
    Ref<UITalk> m_Talk;
    Ref<UIGuide> m_Guide;
    Ref<UISprite> m_AccountMigrationBtn;

private:
    void OnAccountMigrationAnswered(int button);

    delegateTalkFinished mOnTalkFinishedCallback;
    delegateGuideFinished mOnGuideFinished;
    bool tmp_guideShow = false;
    bool tmp_talkShow = false;
    Ref<SceneObject> tmp_except_object;
    Ref<SceneObject> tmp_callback_object;
};

}  // namespace zqd
