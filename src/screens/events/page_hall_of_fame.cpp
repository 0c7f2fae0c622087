/*
 * Runs the rankings as a loop between menu, list and server. A menu choice requests the first
 * page, the reply redraws the list from PlayerHallOfFameData, and reaching the end of the list
 * requests the next page from the last row held. The contents share this path and differ in
 * request type, stored data and reply handler, which the switches below and in SendContentsPacket
 * select. mFirstSend holds from a choice until its ranking is drawn, mPagePending from a request
 * until its reply, and mScrollFinish once paging has ended.
 */
#include "screens/events/page_hall_of_fame.h"

#include "base/shared_list.h"
#include "client/network.h"
#include "engine/scene/describe.h"
#include "engine/toolkit/controls/ui_camera.h"
#include "net/packets/mission.h"
#include "screens/events/ui_hall_of_fame_guild_info.h"
#include "screens/events/ui_hall_of_fame_menu.h"
#include "system/localize_text.h"

namespace zqd {

ZQD_DESCRIBE(PAGE_HallOfFame) {
    ZQD_FIELDS(m_Menu, m_Detail, m_GuildInfoPopup, m_LastUpdateText);
}

namespace {

PlayerHallOfFameData& Fame() {
    return PlayerHallOfFameData::Instance();
}

// The stored entries as the list holds them.
template <class Info>
HallOfFameEntries AsEntries(const SharedRecords<Info>& list) {
    // A missing list stays null instead of becoming an empty one; StoredCount reads it as 0.
    if (!list) return nullptr;
    // A list of pointers to a derived type does not convert to a list of base pointers, so a new
    // list is built. The entries themselves are shared, not copied.
    const auto entries = ShareList<Shared<CS_HallOfFame_BaseUserInfo>>();
    entries->Reserve(list->Count());
    for (const Shared<Info>& entry : *list) entries->Add(entry);
    return entries;
}

HallOfFameEntries StoredEntries(eHallOfFameContents contents) {
    switch (contents) {
        case eHallOfFameContents::Arena: return AsEntries(Fame().ArenaList());
        case eHallOfFameContents::Duel: return AsEntries(Fame().DuelList());
        case eHallOfFameContents::SoulTower: return AsEntries(Fame().Soultower());
        case eHallOfFameContents::Guild: return AsEntries(Fame().GuildList());
        case eHallOfFameContents::ArenaLab: return AsEntries(Fame().ArenaLabList());
        default: return nullptr;
    }
}

int StoredCount(eHallOfFameContents contents) {
    const HallOfFameEntries entries = StoredEntries(contents);
    return entries ? entries->Count() : 0;
}

// The arena lab has no own entry here and gets null; ShowReply draws it through the overload that
// does without one.
Shared<CS_HallOfFame_BaseUserInfo> StoredOwnEntry(eHallOfFameContents contents) {
    switch (contents) {
        case eHallOfFameContents::Arena: return Fame().MyArena();
        case eHallOfFameContents::Duel: return Fame().MyDuel();
        case eHallOfFameContents::SoulTower: return Fame().MySoultower();
        case eHallOfFameContents::Guild: return Fame().MyGuild();
        default: return nullptr;
    }
}

// The row from which the next page is asked for. It has to belong to the same content as the
// request, or paging would go on from another ranking's position.
int StoredLastRow(eHallOfFameContents contents) {
    switch (contents) {
        case eHallOfFameContents::Arena: return Fame().LastArenaRow();
        case eHallOfFameContents::Duel: return Fame().LastDuelRow();
        case eHallOfFameContents::SoulTower: return Fame().LastLastSoulTowerRow();
        case eHallOfFameContents::Guild: return Fame().LastGuildRow();
        case eHallOfFameContents::ArenaLab: return Fame().LastArenaLabRow();
        default: return 0;
    }
}

DateTime StoredUpdateTime(eHallOfFameContents contents) {
    switch (contents) {
        case eHallOfFameContents::Arena: return Fame().m_LastArenaUpdate;
        case eHallOfFameContents::Duel: return Fame().m_LastDuelUpdate;
        case eHallOfFameContents::SoulTower: return Fame().m_LastSoulTowerUpdate;
        case eHallOfFameContents::Guild: return Fame().m_LastGuildUpdate;
        case eHallOfFameContents::ArenaLab: return Fame().m_LastArenaLabUpdate;
        default: return {};
    }
}

template <class List>
bool IsEmpty(const List& list) {
    // A reply may carry no list at all, which counts the same as a list without entries.
    return !list || list->IsEmpty();
}

// Works for a request type that has a last_row field; the handler's parameter has to be the reply
// that belongs to that request.
template <class Request, class Handler>
void Send(int last_row, const Ref<PAGE_HallOfFame>& page, Handler handler) {
    Request request;
    request.last_row = last_row;
    Network::Instance().Ask(request, Bind(page.Get(), handler));
}

}  // namespace

Routine PAGE_HallOfFame::PostInit() {
    // Both callbacks are in place before the remembered content is selected, so a selection that
    // reports back at once finds the page ready.
    m_Menu->Init(Bind(this, &PAGE_HallOfFame::OnSelectSubContent));
    m_Detail->Init(Bind(this, &PAGE_HallOfFame::OnDetailInfoScrollEnd));
    m_Menu->SetSelectContent(Fame().LastContents());
    m_GuildInfoPopup->Hide();
    co_await PageBase::PostInit();
}

// An open guild box is the top thing on the rankings: the back key closes it alone, rather than leaving the page.
bool PAGE_HallOfFame::HandleBackKeyClicked() {
    // False hands the back key on to the caller, as no box is open to close.
    if (!m_GuildInfoPopup->IsShown()) return false;
    m_GuildInfoPopup->OnCloseClicked();
    return true;
}

void PAGE_HallOfFame::OnScreenResized() {
    m_Detail->OnScreenResized();
}

void PAGE_HallOfFame::UnInit() {
    PageBase::UnInit();
    m_Menu->UnInit();
    m_Detail->UnInit();
}

void PAGE_HallOfFame::OnSelectSubContent(eContents contents, const std::string& key) {
    // Set before the request goes out. Until the new ranking is drawn, it keeps the end of the old
    // list from asking for another page.
    mFirstSend = true;
    mLastContents = contents;
    // Kept because later pages have to be requested with the same content and key.
    mLastSubKey = key;
    SendContentsPacket(contents, key, true);
}

void PAGE_HallOfFame::OnDetailInfoScrollEnd() {
    // The end of the list may be reported repeatedly. It counts only when the chosen ranking is
    // drawn, paging has not ended and no request is out.
    if (mFirstSend || mScrollFinish || mPagePending) return;
    // Rows count from 0: a ranking whose last row held is row 0 has that row alone, and asking on from it would ask for
    // the first page again, over and over.
    if (StoredLastRow(mLastContents) <= 0 && StoredCount(mLastContents) > 0) {
        mScrollFinish = true;
        return;
    }
    // Goes on from what is held: with a last row of 49 the request carries 49, while a first page
    // carries 0.
    SendContentsPacket(mLastContents, mLastSubKey, false);
}

void PAGE_HallOfFame::SendContentsPacket(eContents contents, const std::string& key, bool first_page) {
    // Checked before the flags change. A refused key sends nothing, so no reply would come to
    // clear mPagePending, and paging would stay blocked.
    if (key.empty() || key != UIHallOfFameMenu::OwnKey(contents)) return;
    mScrollFinish = false;
    mPagePending = true;
    // ShowReply compares the stored count with this one to see whether the page added anything. A
    // first page starts from 0.
    mCountBeforePage = first_page ? 0 : StoredCount(contents);
    const int last_row = first_page ? 0 : StoredLastRow(contents);
    const Ref<PAGE_HallOfFame> self(this);
    switch (contents) {
        case eContents::Arena:
            return Send<C2G_HallOfFameArena>(last_row, self, &PAGE_HallOfFame::G2C_HallOfFameArenaAckHandler);
        case eContents::Duel:
            return Send<C2G_HallOfFameDuel>(last_row, self, &PAGE_HallOfFame::G2C_HallOfFameDuelAckHandler);
        case eContents::SoulTower:
            return Send<C2G_HallOfFameSoulTower>(last_row, self, &PAGE_HallOfFame::C2G_HallOfFameSoulTowerHandler);
        case eContents::Guild:
            return Send<C2G_HallOfFameGuild>(last_row, self, &PAGE_HallOfFame::C2G_HallOfFameGuildHandler);
        case eContents::ArenaLab:
            return Send<C2G_HallOfFameArenaLab>(last_row, self, &PAGE_HallOfFame::G2C_HallOfFameArenaLabAckHandler);
        // Nothing was sent for this content, so the flag is taken back here instead of by a reply.
        default: mPagePending = false;
    }
}

// The common end of the five reply handlers. mFirstSend still tells a first page from a later one
// here, and it is cleared by the drawing below, so it has to be tested first. For a later page, 50
// entries before and 50 after end the paging, while 50 and then 80 let it go on.
void PAGE_HallOfFame::ShowReply(eContents contents, bool page_empty, bool reset) {
    mPagePending = false;
    // A next page that brings nothing new ends the paging of this choice, or its end would ask again and again.
    if (!mFirstSend && (page_empty || StoredCount(contents) <= mCountBeforePage)) mScrollFinish = true;
    const HallOfFameEntries entries = StoredEntries(contents);
    // A later page keeps the scroll position, unless the server marks the reply as a reset.
    const bool reset_scroll = reset || mFirstSend;
    if (contents == eContents::ArenaLab) {
        SetupDetailInfoExeptMyInfo(contents, mLastSubKey, entries, mFirstSend);
    } else {
        SetupDetailInfoExeptMyInfo(contents, mLastSubKey, entries, StoredOwnEntry(contents), reset_scroll);
    }
    m_LastUpdateText->SetText("PAGE_HallOfFame_LastUpdate_Time", {StoredUpdateTime(contents)});
}

// The packet is used for its empty list and its reset mark; the rows drawn come from
// PlayerHallOfFameData, which has to hold the new page by now. The other four handlers rely on the
// same.
void PAGE_HallOfFame::G2C_HallOfFameArenaAckHandler(const G2C_HallOfFameArenaAck& packet) {
    ShowReply(eContents::Arena, IsEmpty(packet.info_list), packet.reset);
}

void PAGE_HallOfFame::G2C_HallOfFameDuelAckHandler(const G2C_HallOfFameDuelAck& packet) {
    ShowReply(eContents::Duel, IsEmpty(packet.info_list), packet.reset);
}

void PAGE_HallOfFame::C2G_HallOfFameSoulTowerHandler(const G2C_HallOfFameSoulTowerAck& packet) {
    ShowReply(eContents::SoulTower, IsEmpty(packet.info_list), packet.reset);
}

void PAGE_HallOfFame::C2G_HallOfFameGuildHandler(const G2C_HallOfFameGuildAck& packet) {
    ShowReply(eContents::Guild, IsEmpty(packet.info_list), packet.reset);
}

void PAGE_HallOfFame::G2C_HallOfFameArenaLabAckHandler(const G2C_HallOfFameArenaLabAck& packet) {
    // No reset mark is passed on for this content, so its list returns to the top on a first page
    // alone.
    ShowReply(eContents::ArenaLab, IsEmpty(packet.info_list), false);
}

void PAGE_HallOfFame::SetupDetailInfoExeptMyInfo(eContents contents, const std::string& key,
                                                 const HallOfFameEntries& entries,
                                                 const Shared<CS_HallOfFame_BaseUserInfo>& own_entry,
                                                 bool reset_scroll) {
    // The old content is cleared before the switches and the new entries are set, so nothing of
    // the previous ranking mixes with this one.
    m_Detail->ClearData();
    m_Detail->SetShowMyInfo(true);
    m_Detail->SetShowFaceOnContents(true);
    m_Detail->SetupMyInfo(contents, key, own_entry);
    m_Detail->SetupUserList(contents, key, entries, reset_scroll);
    // Cleared once the list is set up; from here on the end of the list may ask for the next page.
    mFirstSend = false;
}

void PAGE_HallOfFame::SetupDetailInfoExeptMyInfo(eContents contents, const std::string& key,
                                                 const HallOfFameEntries& entries, bool reset_scroll) {
    m_Detail->ClearData();
    m_Detail->SetShowFaceOnContents(false);
    // The own entry is hidden explicitly, as the ranking drawn before may have shown it.
    m_Detail->SetShowMyInfo(false);
    m_Detail->SetupUserList(contents, key, entries, reset_scroll);
    mFirstSend = false;
}

void PAGE_HallOfFame::ShowGuildInfoPopup(const std::string& name, int64_t guild_idx) {
    // The box's pivot is worked out from the last touch, so this has to run in response to the tap
    // that opens it.
    const Vector3 touch = UICamera::LastWorldPosition();
    m_GuildInfoPopup->Setup(name, guild_idx, UIHallOfFameGuildInfo::PivotForTouch(touch.x, touch.y));
}

}  // namespace zqd
