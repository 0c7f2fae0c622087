/*
 * Fills one row of the world popup from a world's login data and hands a click on it back to that
 * popup by world_idn.
 */
#include "title/login/ui_world_select_contents.h"

#include "engine/scene/describe.h"
#include "engine/toolkit/ui_label.h"
#include "net/packets/login_server.h"
#include "title/login/popup_world_select.h"
#include "ui/anim/sound_manager.h"

namespace zqd {

ZQD_DESCRIBE(UIWorldSelectContents) {
    ZQD_FIELDS(m_Background, m_RecommendMark, m_NewMark, m_WorldName, m_WorldState, m_HasCharacterMark, m_SelectMark);
    ZQD_HANDLERS(OnWorldClick);
}

// Dropping the data leaves a click without effect until Setup has given the row a world.
void UIWorldSelectContents::Init(const Ref<POPUP_WorldSelect>& owner) {
    mPopupWorldSelect = owner;
    mWorldData = nullptr;
}

void UIWorldSelectContents::Setup(const Shared<P_LoginV2Data>& world, bool selected, bool background) {
    mWorldData = world;
    m_RecommendMark->SetAlpha(world->is_recommend ? 1 : 0);
    // At most one of the two marks shows: a world that is both recommended and new carries only
    // the recommended one.
    m_NewMark->SetAlpha(!world->is_recommend && world->is_new ? 1 : 0);
    m_WorldName->SetText(world->name);
    m_WorldState->SetText(world->state_text);
    m_HasCharacterMark->SetAlpha(world->user_level >= 1 ? 1 : 0);
    m_Background->SetAlpha(background ? 1 : 0);
    m_SelectMark->SetAlpha(selected ? 1 : 0);
}

void UIWorldSelectContents::OnWorldClick() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
    if (mWorldData && mPopupWorldSelect) mPopupWorldSelect->SelectWorld(mWorldData->world_idn);
}

}  // namespace zqd
