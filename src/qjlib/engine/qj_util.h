#pragma once

#include <string_view>

#include "base/delegate.h"
#include "base/list.h"
#include "base/routine.h"
#include "base/value.h"
#include "engine/scene/scene_object.h"
#include "qjlib/engine/qjx_asset_bundle.h"
#include "qjlib/engine/qjx_www.h"
#include "qjlib/qjx_zip.h"

namespace zqd {

// The library's host in the scene: it runs routines for code that is no component. The operations that start one throw
// while there is no host.
class QJ_Util : public Component {
    ZQD_COMPONENT(QJ_Util, Component);

public:
    using deleagteWaitForEndOfFrame = Delegate<void(int id, ValueList param)>;
    using deleagteWaitForSeconds = Delegate<void(int id, ValueList param)>;

    // Whether a host has had its first frame.
    static bool IsStart() { return mIsStart; }

    static Routine SelfCoroutine(Routine routine);
    // The host's own routines are its handlers "_WaitEndFrame" and "_WaitSeconds".
    static void SelfCoroutine(std::string_view name, MessageArgument argument = {});
    static void SelfStopCoroutine(std::string_view name);

    static Shared<QJX_WWW> LoadFromWWW(int id, std::string url, QJX_WWW::delegateCallback callback,
                                       AddressOrigin origin = AddressOrigin::Outside);
    static void LoadAssetBundle(std::string id, std::string url, QJX_AssetBundle::delegateInProgress progress,
                                QJX_AssetBundle::delegateLoadComplete complete, QJX_AssetBundle::delegateOnError error,
                                AddressOrigin origin = AddressOrigin::Outside);
    static void LoadFromZIP(int id, std::string archive_path, std::string output_path, std::string password,
                            QJX_ZIP::delegateGetEntryCount entry_count, QJX_ZIP::delegateEntryProgress entry_progress,
                            QJX_ZIP::delegateEntryComplete entry_complete, QJX_ZIP::delegateZIPComplete complete,
                            QJX_ZIP::delegateError error);
    static void LoadFromZIP(int id, Bytes archive, std::string output_path, std::string password,
                            QJX_ZIP::delegateGetEntryCount entry_count, QJX_ZIP::delegateEntryProgress entry_progress,
                            QJX_ZIP::delegateEntryComplete entry_complete, QJX_ZIP::delegateZIPComplete complete,
                            QJX_ZIP::delegateError error);
    static void LoadFromZIP(int id, Bytes archive, std::string output_path, std::string password,
                            List<std::string> ignore_filters, QJX_ZIP::delegateGetEntryCount entry_count,
                            QJX_ZIP::delegateEntryProgress entry_progress,
                            QJX_ZIP::delegateEntryComplete entry_complete, QJX_ZIP::delegateZIPComplete complete,
                            QJX_ZIP::delegateError error);

    static void WaitEndFrame(int id, deleagteWaitForEndOfFrame handler, ValueList param = {});
    // In seconds of game time.
    static void WaitSeconds(int id, float seconds, deleagteWaitForSeconds handler, ValueList param = {});

    // The component itself and `count - 1` copies beside it.
    template <typename T>
    static List<Ref<T>> CloneComponentArray(const Ref<T>& component, int count) {
        List<Ref<T>> components = List<Ref<T>>::Filled(count);
        const Ref<SceneObject> parent = component->Object().Parent();
        components[0] = component;
        for (int i = 1; i < count; ++i) components[i] = CloneObjectOf(component, parent);
        return components;
    }

    bool m_Persistent = true;

private:
    struct QJX_WaitEndFrameClass {
        int mID = 0;
        deleagteWaitForEndOfFrame mHandler;
        ValueList mParam;
    };
    struct QJX_WaitForSecondsClass {
        int mID = 0;
        float mSeconds = 0;
        deleagteWaitForSeconds mHandler;
        ValueList mParam;
    };

    void OnCreated() override;
    void OnStart() override;

    Routine _WaitEndFrame(QJX_WaitEndFrameClass wait);
    Routine _WaitSeconds(QJX_WaitForSecondsClass wait);

    static inline Ref<QJ_Util> _Self;
    static inline bool mIsStart = false;
};

}  // namespace zqd
