/*
 * Builds a two-level menu from the login's tab flags and reports which content and ranking kind is
 * chosen. A touch travels upwards through delegates: a content tells the menu, the menu marks it
 * and unmarks the others, and the newly marked content picks its first kind, which is reported
 * through the menu to the owner. Both levels use their template as the first entry and clone it
 * for the rest, so UnInit must run before another Init to drop the clones and the lists.
 */
#include "screens/events/ui_hall_of_fame_menu.h"

#include "base/format.h"
#include "base/text.h"
#include "engine/scene/describe.h"
#include "engine/scene/scene_object.h"
#include "engine/templates/layout_box.h"
#include "engine/toolkit/controls/ui_button.h"
#include "engine/toolkit/ui_sprite.h"
#include "net/packets/account_login_enums.h"
#include "player/player_data.h"
#include "system/localize_text.h"
#include "ui/anim/sound_manager.h"

namespace zqd {

ZQD_DESCRIBE(UIHallOfFameMenuContentsSub) {
    ZQD_FIELDS(m_SubName, m_Frame);
    ZQD_HANDLERS(OnSelectSubContent);
}
ZQD_DESCRIBE(UIHallOfFameMenuContents) {
    ZQD_FIELDS(m_Icon, m_ContentsName, m_Frame, m_Table, m_SubTemplate);
    ZQD_HANDLERS(OnSelectContents);
}
ZQD_DESCRIBE(UIHallOfFameMenu) {
    ZQD_FIELDS(m_Table, m_TemplateContent);
}

namespace {

std::string StateWord(bool selected) {
    return selected ? "on" : "off";
}

// The frame is a button, which goes back to its normal sprite after a touch.
void SetFrameSprite(const Ref<UIButton>& frame, const std::string& name) {
    if (const Ref<UISprite> sprite = frame->Object().GetComponent<UISprite>()) sprite->SetSpriteName(name);
    frame->SetNormalSprite(name);
}

// The contents in the order of the menu, with the tab flag that offers each.
struct ContentFlag {
    eHallOfFameContents contents;
    eHallOfFameUI_TabFlag flag;
};
// The order here is the order on screen, and it also decides the default: SetSelectContent falls
// back to the first entry that the flags let through.
constexpr ContentFlag kMenuOrder[] = {
    {eHallOfFameContents::Arena, eHallOfFameUI_TabFlag::Arena},
    {eHallOfFameContents::Duel, eHallOfFameUI_TabFlag::Duel},
    {eHallOfFameContents::SoulTower, eHallOfFameUI_TabFlag::SoulTower},
    {eHallOfFameContents::Guild, eHallOfFameUI_TabFlag::Guild},
    {eHallOfFameContents::ArenaLab, eHallOfFameUI_TabFlag::ArenaLab},
};

}  // namespace

// A ranking kind

void UIHallOfFameMenuContentsSub::Init(eHallOfFameContents contents, const std::string& key, SelectDelegate on_select) {
    mContentsType = contents;
    mKey = key;
    mOnSelect = on_select;
    m_SubName->SetText(Format("PAGE_HallOfFame_Menu_{0}_{1}", EnumName(contents), key));
    // The flag already starts as false, so without force SetSelect would return early and leave
    // the frame with whatever sprite it had.
    SetSelect(false, true);
}

void UIHallOfFameMenuContentsSub::UnInit() {
    mOnSelect = {};
}

void UIHallOfFameMenuContentsSub::SetSelect(bool selected, bool force) {
    if (mIsSelected == selected && !force) return;
    mIsSelected = selected;
    SetFrameSprite(m_Frame, "frm_list_" + StateWord(selected));
}

void UIHallOfFameMenuContentsSub::OnSelectSubContent() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
    // A touch on the selected kind still clicks, but does not report the same ranking again.
    if (mIsSelected) return;
    if (mOnSelect) mOnSelect(mKey);
}

// A content

void UIHallOfFameMenuContents::Init(const Shared<HallOfFameMenuContentsProperty>& property,
                                    ContentDelegate on_select_content, SubContentDelegate on_select_sub_content) {
    mProperty = property;
    mOnSelectContent = on_select_content;
    mOnSelectSubContent = on_select_sub_content;
    // Hidden before the loop, so that the template does not show when the key list is empty.
    m_SubTemplate->Object().SetActive(false);
    const List<std::string>& keys = property->m_SubCategoryKeyList;
    for (int i = 0; i < keys.Count(); ++i) {
        const Ref<UIHallOfFameMenuContentsSub> sub =
            i == 0 ? m_SubTemplate : CloneObjectOf(m_SubTemplate, Ref<SceneObject>(m_Table));
        sub->Init(property->m_ContentsType, keys[i], Bind(this, &UIHallOfFameMenuContents::SetSelectSubContents));
        // Each kind starts hidden; ShowSubCategory reveals them when their content is selected.
        sub->Object().SetActive(false);
        mSubContentsList.Add(sub);
    }
    LayoutBox::LayOutUnder(*m_Table);
    m_ContentsName->SetText("PAGE_HallOfFame_Menu_" + EnumName(property->m_ContentsType));
    // Force draws the unselected state although the flag does not change. It needs mProperty,
    // which ContentType reads for the icon's name.
    SetSelect(false, true);
}

void UIHallOfFameMenuContents::UnInit() {
    for (const Ref<UIHallOfFameMenuContentsSub>& sub : mSubContentsList) {
        if (!sub) continue;
        sub->UnInit();
        // The template belongs to the scene and serves the next Init, so only the clones are
        // destroyed.
        if (sub != m_SubTemplate) sub->Object().Destroy();
    }
    mSubContentsList.Clear();
    mOnSelectContent = {};
    mOnSelectSubContent = {};
}

eHallOfFameContents UIHallOfFameMenuContents::ContentType() const {
    return mProperty ? mProperty->m_ContentsType : eHallOfFameContents::None;
}

// Redraws the entry and opens or closes its kinds. Selecting it without force also chooses the
// first kind, which reaches the owner's callback before this method returns. A repeated call with
// the same state does nothing unless forced.
void UIHallOfFameMenuContents::SetSelect(bool selected, bool force) {
    if (mIsSelected == selected && !force) return;
    mIsSelected = selected;
    SetFrameSprite(m_Frame, "frm_category_" + StateWord(selected));
    // The sprite names are lower case, so a selected Arena gives "icon_category_arena_on".
    m_Icon->SetSpriteName(ToLower(Format("icon_category_{0}_{1}", EnumName(ContentType()), StateWord(selected))));
    ShowSubCategory(selected);
    LayoutBox::LayOutUnder(*m_Table);
    if (selected && !force && !mSubContentsList.IsEmpty()) SetSelectSubContents(mSubContentsList[0]->Key());
}

void UIHallOfFameMenuContents::ShowSubCategory(bool show) {
    for (const Ref<UIHallOfFameMenuContentsSub>& sub : mSubContentsList) sub->Object().SetActive(show);
}

// Marks the matching kind, then reports it. There is no check for a change here: the touch handler
// of the kind filters out repeats, but a direct call always reports.
void UIHallOfFameMenuContents::SetSelectSubContents(const std::string& key) {
    for (const Ref<UIHallOfFameMenuContentsSub>& sub : mSubContentsList) sub->SetSelect(sub->Key() == key, false);
    if (mOnSelectSubContent) mOnSelectSubContent(ContentType(), key);
}

void UIHallOfFameMenuContents::OnSelectContents() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
    if (mIsSelected) return;
    // The entry does not mark itself. The menu does it in OnSelectContent, where the previously
    // selected entry is also cleared.
    if (mOnSelectContent) mOnSelectContent(this);
}

// The menu

List<std::string> UIHallOfFameMenu::SubCategoryKeys(eHallOfFameContents contents) {
    // Each content offers a single kind, its own key, so choosing the first kind in SetSelect
    // always lands on it. None offers nothing.
    if (contents == eHallOfFameContents::None) return {};
    return {OwnKey(contents)};
}

std::string UIHallOfFameMenu::OwnKey(eHallOfFameContents contents) {
    switch (contents) {
        case eHallOfFameContents::None: return {};
        case eHallOfFameContents::Guild: return "Point";
        default: return "Rank";
    }
}

void UIHallOfFameMenu::Init(SubContentDelegate on_select_sub_content) {
    mOnSelectSubContent = on_select_sub_content;
    const eHallOfFameUI_TabFlag flags = PlayerData::Instance().HallOfFameUITabFlags();
    for (const ContentFlag& entry : kMenuOrder) {
        // Contents without their flag get no property and therefore no entry.
        if (!HasAnyFlag(flags, entry.flag)) continue;
        const auto property = MakeShared<HallOfFameMenuContentsProperty>();
        property->m_ContentsType = entry.contents;
        property->m_SubCategoryKeyList = SubCategoryKeys(entry.contents);
        mListProp.Add(property);
    }
    // With no content offered the loop below does not run, and the template stays hidden.
    m_TemplateContent->Object().SetActive(false);
    for (int i = 0; i < mListProp.Count(); ++i) {
        Ref<UIHallOfFameMenuContents> entry = m_TemplateContent;
        if (i == 0) {
            entry->Object().SetActive(true);
        } else {
            entry = CloneObjectOf(m_TemplateContent, m_Table);
            entry->Object().SetActive(true);
            // Names count from one, so the second entry becomes "Content2"; the first keeps the
            // template's own name.
            entry->Object().SetName(Format("Content{0}", i + 1));
        }
        entry->Init(mListProp[i], Bind(this, &UIHallOfFameMenu::OnSelectContent),
                    Bind(this, &UIHallOfFameMenu::OnSelectSubContent));
        // Entries are added in step with mListProp, because SetSelectContent finds a position in
        // one list and uses it in the other.
        mListContents.Add(entry);
    }
    LayoutBox::LayOutUnder(*m_Table);
}

void UIHallOfFameMenu::UnInit() {
    PlayerHallOfFameData::Instance().SetLastContents(mCurrentSelectedContent);
    for (const Ref<UIHallOfFameMenuContents>& entry : mListContents) {
        if (!entry) continue;
        entry->UnInit();
        if (entry != m_TemplateContent) entry->Object().Destroy();
    }
    mListContents.Clear();
    mListProp.Clear();
    mOnSelectSubContent = {};
}

// None, or a content that the login does not offer, selects the first entry. An empty menu selects
// nothing and makes no callback.
void UIHallOfFameMenu::SetSelectContent(eHallOfFameContents contents) {
    Ref<UIHallOfFameMenuContents> entry;
    if (contents != eHallOfFameContents::None) {
        const int position =
            mListProp.FindIndex([&](const auto& property) { return property->m_ContentsType == contents; });
        if (position >= 0 && position < mListContents.Count()) entry = mListContents[position];
    }
    if (!entry && !mListContents.IsEmpty()) entry = mListContents[0];
    if (entry) OnSelectContent(entry);
}

void UIHallOfFameMenu::OnSelectContent(const Ref<UIHallOfFameMenuContents>& entry) {
    // Set before the loop, because SetSelect calls the owner from inside it and
    // CurrentSelectedContent must already give the new content. The loop runs in menu order: going
    // from Guild to Arena, the owner is called while Guild is still marked. Choosing the current
    // entry again changes nothing and makes no callback.
    mCurrentSelectedContent = entry->ContentType();
    for (const Ref<UIHallOfFameMenuContents>& content : mListContents) content->SetSelect(content == entry, false);
    // The entries' heights change as kinds are shown and hidden, so the whole menu is laid out
    // again after the last of them.
    LayoutBox::LayOutUnder(*m_Table);
}

void UIHallOfFameMenu::OnSelectSubContent(eHallOfFameContents contents, const std::string& key) {
    if (mOnSelectSubContent) mOnSelectSubContent(contents, key);
}

}  // namespace zqd
