// The frame animations that do one thing after their delay.
#pragma once

#include <string>

#include "ui/anim/frame_animation.h"

namespace zqd {

class AudioClip;

// Acts as it ends, after its transition was told.
class ActionAnimation : public FrameAnimation {
protected:
    // The element's target, or else the subject.
    Ref<SceneObject> targetSubject;
    std::string text;
    Shared<AudioClip> audio;

private:
    // Only called while the target lives.
    virtual void Act() = 0;
    void StartFrom(const AnimParams& params) override;
    void _end() override;
};

class ObjectActivate : public ActionAnimation {
public:
    static constexpr ANIM_TYPE kType = ANIM_TYPE::Activate;

private:
    void Act() override;
};

class ObjectDeactivate : public ActionAnimation {
public:
    static constexpr ANIM_TYPE kType = ANIM_TYPE::Deactivate;

private:
    void Act() override;
};

class ObjectDestroy : public ActionAnimation {
public:
    static constexpr ANIM_TYPE kType = ANIM_TYPE::Destroy;

private:
    void Act() override;
};

class ObjectSendMessage : public ActionAnimation {
public:
    static constexpr ANIM_TYPE kType = ANIM_TYPE::SendMessage;

private:
    void Act() override;
};

class ObjectFrameAnimateClip : public ActionAnimation {
public:
    static constexpr ANIM_TYPE kType = ANIM_TYPE::FrameAnimateClip;

private:
    void Act() override;
};

class ObjectQJAudioClip : public ActionAnimation {
public:
    static constexpr ANIM_TYPE kType = ANIM_TYPE::QJAudioClip;

private:
    void Act() override;
};

// Reports success and never starts.
class ObjectSpriteClip : public FrameAnimation {
public:
    static constexpr ANIM_TYPE kType = ANIM_TYPE::SpriteClip;

private:
    void StartFrom(const AnimParams&) override {}
};

// Plays or blends in a clip of the subject's player, and lasts as long as that. It knows no pause, turn or repeat.
class RunAnimClip : public FrameAnimation {
public:
    static constexpr ANIM_TYPE kType = ANIM_TYPE::AnimClip;

    bool Step(float delta) override;

private:
    void StartFrom(const AnimParams& params) override;

    std::string clipName;
    float blendWeight = 0;
    bool hasPlayed = false;
};

}  // namespace zqd
