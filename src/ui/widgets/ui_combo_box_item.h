#pragma once

#include "base/value.h"
#include "base/vector.h"
#include "engine/scene/component.h"

namespace zqd {

class ClickArea;
class LocalizeText;
class UIComboBox;
class UILabel;

// One entry of a combo box, or its top item, which shows the choice.
class UIComboBoxItem : public Component {
    ZQD_COMPONENT(UIComboBoxItem, Component);

public:
    virtual void Init(Ref<UIComboBox> box, int key, const std::string& title, Value object);
    virtual void UnInit() {}
    virtual float GetHeight() const;
    virtual float GetWidth() const;
    virtual void SetActive(bool active);
    // Only the top item heeds it.
    virtual void TopRefresh(const std::string& title, int key, Value object);

    // Moves to its place in the open list, or back and out of sight.
    void Open(bool open, bool smooth, float delay, float strength, Vector3 target, Action finished);
    void SetClickEnable(bool enable);

    bool m_IsTopItem = false;
    // Both are looked for on the object when they are not set.
    Ref<ClickArea> m_Collider;
    Ref<LocalizeText> m_Text;
    // Shows the title as it stands, where there is no `m_Text`.
    Ref<UILabel> m_Label;

    int Key = 0;
    std::string Title;
    Value ItemObject;

private:
    void OnClick();
    void OnClickDelete();
    void OnOpenFinished() { mOnOpenFinished.Take()(); }
    void OnCloseFinished();
    void ShowTitle(const std::string& title);
    void StopSpring();

    Ref<UIComboBox> mComboBox;
    Action mOnOpenFinished;
};

// Supplies the entries among its children, and copies the first where there are too few.
class UIComboBoxItemContainer : public Component {
    ZQD_COMPONENT(UIComboBoxItemContainer, Component);

public:
    void Init(int count = 0);
    // Destroys the copies.
    void UnInit();
    const List<Ref<UIComboBoxItem>>& ItemList() const { return mItemList; }
    int GetItemCount() const { return Collect().Count(); }

private:
    List<Ref<UIComboBoxItem>> Collect() const;

    List<Ref<UIComboBoxItem>> mItemList;
    List<Ref<SceneObject>> mDynamicItems;
};

}  // namespace zqd
