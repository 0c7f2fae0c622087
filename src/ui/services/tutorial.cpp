/*
 * Keeps the installed tutorial controller, or offers one that does nothing, while the base Talk
 * and GuideWithoutButton report their end at once so that callers waiting on them go on.
 */
#include "ui/services/tutorial.h"
#include "engine/scene/describe.h"
#include "engine/scene/scene_object.h"

namespace zqd {

namespace {

Ref<Tutorial> installed;

}  // namespace

ZQD_DESCRIBE(Tutorial) {}

Tutorial& Tutorial::Current() {
    static Tutorial none;
    return installed ? *installed : none;
}

bool Tutorial::Exists() {
    return static_cast<bool>(installed);
}

void Tutorial::Install(Ref<Tutorial> controller) {
    installed = std::move(controller);
}

void Tutorial::Talk(int scene, const TalkOptions& options) {
    if (options.callback) return options.callback(scene);
    // With neither a callback nor a target, the talk ends unannounced.
    if (options.target) options.target->SendMessage("OnDialogueTalkFinished", scene);
}

void Tutorial::GuideWithoutButton(int scene, int step, Vector3, delegateGuideFinished callback,
                                  const Ref<SceneObject>& /*pointed*/) {
    callback(scene, step);
}

}  // namespace zqd
