#pragma once

#include <string>

#include "base/delegate.h"
#include "base/list.h"
#include "base/shared.h"
#include "engine/scene/component.h"
#include "player/player_hall_of_fame_data.h"

namespace zqd {

class LocalizeText;
class UIButton;
class UISprite;

// One content of the hall of fame's menu and the ranking kinds that it offers.
struct HallOfFameMenuContentsProperty {
    eHallOfFameContents m_ContentsType = eHallOfFameContents::None;
    List<std::string> m_SubCategoryKeyList;
};

// A ranking kind under a content of the menu.
class UIHallOfFameMenuContentsSub : public Component {
    ZQD_COMPONENT(UIHallOfFameMenuContentsSub, Component);

public:
    using SelectDelegate = Delegate<void(const std::string&)>;

    void Init(eHallOfFameContents contents, const std::string& key, SelectDelegate on_select);
    void UnInit();
    const std::string& Key() const { return mKey; }
    bool IsSelected() const { return mIsSelected; }
    void SetSelect(bool selected, bool force);
    void OnSelectSubContent();

    Ref<LocalizeText> m_SubName;
    Ref<UIButton> m_Frame;

private:
    eHallOfFameContents mContentsType = eHallOfFameContents::None;
    std::string mKey;
    SelectDelegate mOnSelect;
    bool mIsSelected = false;
};

// One content of the menu: its icon and name, and below it, while it is selected, its ranking kinds.
class UIHallOfFameMenuContents : public Component {
    ZQD_COMPONENT(UIHallOfFameMenuContents, Component);

public:
    using ContentDelegate = Delegate<void(const Ref<UIHallOfFameMenuContents>&)>;
    using SubContentDelegate = Delegate<void(eHallOfFameContents, const std::string&)>;

    void Init(const Shared<HallOfFameMenuContentsProperty>& property, ContentDelegate on_select_content,
              SubContentDelegate on_select_sub_content);
    void UnInit();
    eHallOfFameContents ContentType() const;
    bool IsSelected() const { return mIsSelected; }
    void SetSelect(bool selected, bool force);
    void ShowSubCategory(bool show);
    void SetSelectSubContents(const std::string& key);
    void OnSelectContents();
    const List<Ref<UIHallOfFameMenuContentsSub>>& SubContents() const { return mSubContentsList; }

    Ref<UISprite> m_Icon;
    Ref<LocalizeText> m_ContentsName;
    Ref<UIButton> m_Frame;
    Ref<SceneObject> m_Table;
    Ref<UIHallOfFameMenuContentsSub> m_SubTemplate;

private:
    ContentDelegate mOnSelectContent;
    SubContentDelegate mOnSelectSubContent;
    Shared<HallOfFameMenuContentsProperty> mProperty;
    List<Ref<UIHallOfFameMenuContentsSub>> mSubContentsList;
    bool mIsSelected = false;
};

// The hall of fame's menu: an entry for each content that the login offers, in a fixed order.
class UIHallOfFameMenu : public Component {
    ZQD_COMPONENT(UIHallOfFameMenu, Component);

public:
    using SubContentDelegate = UIHallOfFameMenuContents::SubContentDelegate;

    void Init(SubContentDelegate on_select_sub_content);
    // Keeps the selected content for the next visit.
    void UnInit();
    void SetSelectContent(eHallOfFameContents contents);
    void OnSelectContent(const Ref<UIHallOfFameMenuContents>& entry);
    void OnSelectSubContent(eHallOfFameContents contents, const std::string& key);

    eHallOfFameContents CurrentSelectedContent() const { return mCurrentSelectedContent; }
    const List<Ref<UIHallOfFameMenuContents>>& Contents() const { return mListContents; }

    // The ranking kinds of a content, and the one for which it has a request and a row.
    static List<std::string> SubCategoryKeys(eHallOfFameContents contents);
    static std::string OwnKey(eHallOfFameContents contents);

    Ref<SceneObject> m_Table;
    Ref<UIHallOfFameMenuContents> m_TemplateContent;

private:
    List<Ref<UIHallOfFameMenuContents>> mListContents;
    List<Shared<HallOfFameMenuContentsProperty>> mListProp;
    SubContentDelegate mOnSelectSubContent;
    eHallOfFameContents mCurrentSelectedContent = eHallOfFameContents::None;
};

}  // namespace zqd
