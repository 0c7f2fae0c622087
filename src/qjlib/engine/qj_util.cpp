#include "qjlib/engine/qj_util.h"

#include "base/log.h"
#include "engine/scene/describe.h"

namespace zqd {

ZQD_DESCRIBE(QJ_Util) {
    ZQD_FIELDS(m_Persistent);
    ZQD_HANDLERS(_WaitEndFrame, _WaitSeconds);
}

void QJ_Util::OnCreated() {
    _Self = this;
}

void QJ_Util::OnStart() {
    mIsStart = true;
    if (m_Persistent && !Object().Parent()) Object().KeepAcrossScenes();
}

Routine QJ_Util::SelfCoroutine(Routine routine) {
    return _Self->StartRoutine(std::move(routine));
}

void QJ_Util::SelfCoroutine(std::string_view name, MessageArgument argument) {
    const HandlerInfo* routine = _Self->GetClass().FindHandler(name);
    if (!routine) return LogError("QJ_Util has no routine named " + std::string(name));
    routine->Call(*_Self, argument);
}

void QJ_Util::SelfStopCoroutine(std::string_view name) {
    _Self->StopRoutines(name);
}

void QJ_Util::WaitEndFrame(int id, deleagteWaitForEndOfFrame handler, ValueList param) {
    SelfCoroutine("_WaitEndFrame", QJX_WaitEndFrameClass{id, std::move(handler), std::move(param)});
}

void QJ_Util::WaitSeconds(int id, float seconds, deleagteWaitForSeconds handler, ValueList param) {
    SelfCoroutine("_WaitSeconds", QJX_WaitForSecondsClass{id, seconds, std::move(handler), std::move(param)});
}

Routine QJ_Util::_WaitEndFrame(QJX_WaitEndFrameClass wait) {
    co_await EndOfFrame();
    wait.mHandler(wait.mID, wait.mParam);
}

Routine QJ_Util::_WaitSeconds(QJX_WaitForSecondsClass wait) {
    co_await zqd::WaitSeconds(wait.mSeconds);
    wait.mHandler(wait.mID, wait.mParam);
}

}  // namespace zqd
