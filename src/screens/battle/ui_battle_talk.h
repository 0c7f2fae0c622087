#pragma once

#include <string>

#include "base/delegate.h"
#include "base/enum.h"
#include "base/list.h"
#include "engine/scene/component.h"

namespace zqd {

class LocalizeText;
class UIBattle_Card;
class UIWidget;

// A speech bubble over a battle card: it shows its queued texts one after another, each fading in, staying and fading
// out, and then tells whoever waits on it.
class UIBattle_Talk : public Component {
    ZQD_COMPONENT(UIBattle_Talk, Component);

public:
    ZQD_NESTED_ENUM(eTalkStep, uint8_t, None, Show, Hide);

    // The card may be none, as for a boss that is not there yet.
    void Init(Ref<UIBattle_Card> card);
    void UnInit();
    void SetBattleCard(Ref<UIBattle_Card> card) { mBattleCard = std::move(card); }
    const Ref<UIBattle_Card>& BattleCard() const { return mBattleCard; }

    // A text key, or a text as it stands. `callback` runs once, when the bubble has shown all it holds; each callback
    // given runs, also one given before the last.
    void AddTalk(const std::string& text_or_key, Action callback = {});
    // A player's message, which is shown as written: never looked up, and its markup not read.
    void AddChat(const std::string& message, Action callback = {});
    void CheckTalk();
    void HideTalk(bool forced);

    eTalkStep CurrStep() const { return mCurrStep; }
    int QueuedCount() const { return mTalkTextQueue.Count(); }
    float Alpha() const;

protected:
    void OnLateUpdate() override;

private:
    // Whether the text was shown; without a card it is dropped.
    bool _Show(const std::string& text_or_key);
    void RunCallbacks();

    Ref<UIWidget> m_Root;
    Ref<UIWidget> m_DynamicFrame;
    Ref<LocalizeText> m_TalkText;
    float m_ShowFadeTime = 0.2f;
    float m_IdleTime = 1;
    float m_HideFadeTime = 0.2f;
    float mBalloonProgress = 0;
    List<std::string> mTalkTextQueue;
    bool mShowEnable = false;
    // Those who wait for the bubble to run empty, in the order in which they came.
    List<Action> mOnAllTalkFinishedCallback;
    eTalkStep mCurrStep = eTalkStep::None;
    Ref<UIBattle_Card> mBattleCard;
    Ref<SceneObject> mTrans;
};

}  // namespace zqd
