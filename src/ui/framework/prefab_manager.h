#pragma once

#include <map>
#include <string>
#include "base/date_time.h"
#include "base/enum.h"
#include "engine/scene/scene_object.h"
#include "ui/framework/pooled_ui.h"

// In the .cpp of a widget class, beside its description: the template that `PrefabManager::TakeUI<Class>` copies.
#define ZQD_UI_TEMPLATE(Class, name)                                         \
    [[maybe_unused]] static const bool ZQD_PASTE(kUITemplate, __COUNTER__) = \
        ::zqd::PrefabManager::RegisterUITemplate(#Class, name)

namespace zqd {

class PageBase;
class PopupBase;
class UIBase;

// Marks a copy that `PrefabManager` has made.
class PrefabRoot : public Component {
    ZQD_COMPONENT(PrefabRoot, Component);

public:
    ZQD_NESTED_ENUM(ePREFAB_TYPE, int32_t, PAGE, POPUP, UI);

    void Setup(ePREFAB_TYPE type, std::string name);
    void Use() { mReleased = false; }
    void Release();

    bool Used() const { return !mReleased; }
    ePREFAB_TYPE PrefabType() const { return mType; }
    const std::string& PrefabName() const { return mName; }
    DateTime ReleaseTime() const { return mReleaseTime; }

private:
    ePREFAB_TYPE mType = ePREFAB_TYPE::UI;
    std::string mName;
    bool mReleased = false;
    DateTime mReleaseTime;
};

// Makes a fresh page, popup or widget from the template of a name, and tears it down again. A failure is logged and
// gives none. It also keeps one skeletal model of each name.
class PrefabManager : public Component {
    ZQD_COMPONENT(PrefabManager, Component);

public:
    // In that region the template "<name>-<region>" is used.
    struct GlobalPrefabData {
        ZQD_SCENE_RECORD(GlobalPrefabData);
        std::string m_GlobalType;
        std::string m_PrefabName;
    };

    // Without a manager in the scene both warn; the first then gives none and the second throws.
    static Ref<PrefabManager> Find();
    static PrefabManager& Instance() { return *Find(); }

    Ref<PageBase> GetPage(const std::string& name);
    Ref<PopupBase> GetPopup(const std::string& name);
    // `T` derives from `UIBase`. The widget has had its `Init`.
    template <class T>
    Ref<T> GetUI(const std::string& name, const Ref<SceneObject>& parent, Vector3 localPosition = {}) {
        return static_cast<T*>(MakeUI(name, T::StaticClass(), parent, localPosition));
    }
    // The same, held: the widget goes back when the holder lets go. The first copies the template registered for `T`
    // (`ZQD_UI_TEMPLATE`); the second one of several that a class has.
    template <class T>
    PooledUI<T> TakeUI(const Ref<SceneObject>& parent, Vector3 localPosition = {}) {
        return TakeUI<T>(UITemplateOf(T::StaticClass()), parent, localPosition);
    }
    template <class T>
    PooledUI<T> TakeUI(const std::string& name, const Ref<SceneObject>& parent, Vector3 localPosition = {}) {
        return PooledUI<T>(this, static_cast<T*>(MakeUI(name, T::StaticClass(), parent, localPosition)));
    }
    // Holds a copy of a taken widget that came with a clone of the object it stood in, as if it had been taken.
    template <class T>
    PooledUI<T> AdoptUI(const Ref<T>& copy) {
        return PooledUI<T>(this, copy);
    }
    void PreLoadUIPrefabs(const std::string& name);

    static bool RegisterUITemplate(std::string_view type, std::string_view name);
    // Throws for a class that registered none.
    static const std::string& UITemplateOf(const ClassInfo& type);

    void ReleasePage(const Ref<PageBase>& page);
    void ReleasePopup(const Ref<PopupBase>& popup, bool forcedDestroy = true);
    void ReleaseUI(const Ref<UIBase>& widget);
    // Empties the list.
    template <class T>
    void ReleaseUI(List<Ref<T>>& widgets) {
        for (const Ref<T>& widget : std::exchange(widgets, {})) ReleaseUI(widget);
    }

    // The first gives the model switched on; the second leaves it as it is.
    Ref<SceneObject> GetSkeleton(const std::string& name);
    Ref<SceneObject> LoadSkeleton(const std::string& name);
    void ReleaseSkeleton(const std::string& name);
    void DestroySkeletonAll();

    bool IsGlobalTypeUsedPrefab(std::string_view name) const;

    // Where new copies wait, active but unseen.
    Ref<SceneObject> m_UnusedObjectParent;
    List<GlobalPrefabData> m_GlobalTypeUsedPrefabs;

protected:
    void OnCreated() override;

private:
    std::string VariantOf(const std::string& name) const;
    // The copy is made under `parent`, or among the unused objects without one.
    Ref<PrefabRoot> LoadPrefab(PrefabRoot::ePREFAB_TYPE type, const std::string& name,
                               const Ref<SceneObject>& parent = {});
    UIBase* MakeUI(const std::string& name, const ClassInfo& wanted, const Ref<SceneObject>& parent, Vector3 position);

    std::map<std::string, Ref<SceneObject>> mCachedSkeletonObject;
};

}  // namespace zqd
