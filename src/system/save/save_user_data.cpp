/*
 * Keeps the settings of one account on one world, among them language, auto battle, chat tabs,
 * macros, popups and decks. Methods that change a setting generally skip values that are already
 * held and save after a real change. Language and font are also passed on to SaveMainData, which
 * does not depend on the account. The two auto battle flag sets share the mapping in BitOf, and
 * the event dungeon and arena decks share the helpers UpdateDeck, InitialDecks and GetDeck, which
 * receive the list to work on and, where they may create a deck, a function that names it.
 */
#include "system/save/save_user_data.h"

#include "net/packets/account.h"
#include "net/packets/config.h"
#include "net/packets/social.h"
#include "system/global_data.h"
#include "system/halv_time.h"
#include "system/save/save_main_data.h"

namespace zqd {
namespace {

using DeckData = SaveUserData::DeckData;

// The two flag sets name their members alike.
template <class Flags>
Flags BitOf(eBattleMode mode) {
    // WorldDungeon and ZuriredirDungeon share one bit, so switching auto battle for one switches
    // it for the other. A mode that is not listed maps to None. A new mode needs a case here and a
    // member of the same name in both flag sets.
    switch (mode) {
        case eBattleMode::WorldDungeon:
        case eBattleMode::ZuriredirDungeon: return Flags::WorldDungeon;
        case eBattleMode::EventDungeon: return Flags::EventDungeon;
        case eBattleMode::Duel: return Flags::Duel;
        case eBattleMode::Duel2: return Flags::Duel2;
        case eBattleMode::Arena: return Flags::Arena;
        case eBattleMode::Raid: return Flags::Raid;
        case eBattleMode::RaidGuildCrackBoss: return Flags::GuildCrackBoss;
        case eBattleMode::SoulTower: return Flags::SoulTower;
        case eBattleMode::SoulTower2: return Flags::SoulTower2;
        default: return Flags::None;
    }
}

// The index is unused but needed to match DeckNamer. All event dungeon decks start with the same
// name, whereas ArenaDeckName passes the index on to its text.
std::string EventDungeonDeckName(uint8_t) {
    return GlobalData::GetLocalizeText("PAGE_Support_EventDungeonDeckNameDefault");
}

std::string ArenaDeckName(uint8_t index) {
    return GlobalData::GetLocalizeText("PAGE_Arena_DefaultDeck", index);
}

Shared<DeckData> FindDeck(const SaveUserData::DeckList& decks, uint8_t index) {
    // Returns the held object and not a copy, so a change through the pointer shows in the list.
    // The result is null when no deck has the index.
    return decks.Find([&](const Shared<DeckData>& deck) { return deck->deck_idx == index; });
}

Shared<DeckData> MakeDeck(uint8_t index, std::string name) {
    return MakeShared<DeckData>(DeckData{index, std::move(name), {}});
}

}  // namespace

std::string SaveUserData::Localize() {
    if (!mLocalize.empty()) return mLocalize;
    // Without a chosen language the default applies, and the remembered font name is dropped with
    // it. This getter therefore changes the object, though it does not save.
    mFontName.clear();
    return GlobalData::g_DefaultLocalize();
}

void SaveUserData::SetLocalize(const std::string& language) {
    if (language == mLocalize) return;
    Change(mLocalize, language);
    SaveMainData::Instance().SetLastLoadedLocalize(language);
}

void SaveUserData::SetFontName(const std::string& name) {
    if (name == mFontName) return;
    Change(mFontName, name);
    SaveMainData::Instance().SetLastLoadedFontName(name);
}

eAutoBattleSaveFlag SaveUserData::BattleMode2AutoBattleSaveFlag(eBattleMode mode) {
    return BitOf<eAutoBattleSaveFlag>(mode);
}

bool SaveUserData::IsAutoBattle(eBattleMode mode) const {
    return HasAnyFlag(mAutoBattleFlag, BattleMode2AutoBattleSaveFlag(mode));
}

void SaveUserData::SetAutoBattle(eBattleMode mode, bool on) {
    ChangeFlag(mAutoBattleFlag, BattleMode2AutoBattleSaveFlag(mode), on);
}

eAutoFirstSkillBattleSaveFlag SaveUserData::BattleMode2AutoFirstSkillBattleSaveFlag(eBattleMode mode) {
    return BitOf<eAutoFirstSkillBattleSaveFlag>(mode);
}

bool SaveUserData::IsAutoFirstSkillBattle(eBattleMode mode) const {
    return HasAnyFlag(mAutoFirstSkillFlag, BattleMode2AutoFirstSkillBattleSaveFlag(mode));
}

void SaveUserData::SetAutoFirstSkillBattle(eBattleMode mode, bool on) {
    ChangeFlag(mAutoFirstSkillFlag, BattleMode2AutoFirstSkillBattleSaveFlag(mode), on);
}

void SaveUserData::SetBattleSpeed(eBattleMode mode, int index) {
    // TryAdd succeeds only for a mode that has no speed yet, and that new entry has to be saved.
    // Otherwise the entry exists, so the lookup below finds it.
    if (mBattleSpeedIdxData.TryAdd(mode, index)) return DoSave();
    Change(mBattleSpeedIdxData.At(mode), index);
}

int SaveUserData::GetChattingAllFilters(int except_index) const {
    int types = 0;
    for (int i = 0; i < mChatFilterList.Count(); ++i) {
        // Tabs with the values 1, 6 and 8 and an except_index of 1 give 1 | 8 = 9. An index
        // outside the list, such as -1, leaves no tab out and gives 15.
        if (i != except_index) types |= GetChattingFilterData(i);
    }
    return types;
}

std::string SaveUserData::GetChattingFilterName(int index) const {
    const ChattingFilter tab = mChatFilterList.AtOr(index);
    // A default tab holds a key in m_FilterName, so its name follows the language. Any other tab
    // holds the name itself.
    return tab.m_IsDefault ? GlobalData::GetLocalizeText(tab.m_FilterName) : tab.m_FilterName;
}

void SaveUserData::AddChattingFilter(bool is_default, std::string name, eCHATTING_MESSAGE_TYPE types,
                                     eCHATTING_MESSAGE_TYPE input) {
    mChatFilterList.Add({is_default, std::move(name), types, input});
    DoSave();
}

void SaveUserData::ChangeChattingFilterData(int index, eCHATTING_MESSAGE_TYPE types) {
    if (!mChatFilterList.HasIndex(index)) return;
    mChatFilterList[index].m_FilterData = types;
    DoSave();
}

void SaveUserData::ChangeChattingInputMode(int index, eCHATTING_MESSAGE_TYPE input) {
    if (mChatFilterList.HasIndex(index)) Change(mChatFilterList[index].m_InputMoode, input);
}

void SaveUserData::ChangeChattingFilterName(int index, const std::string& name) {
    if (!mChatFilterList.HasIndex(index) || mChatFilterList[index].m_FilterName == name) return;
    // The new name is plain text and no longer a key, so the tab must stop being a default one, or
    // GetChattingFilterName would look the name up. Passing the name that is already held returns
    // above and leaves a default tab as it is.
    mChatFilterList[index].m_IsDefault = false;
    Change(mChatFilterList[index].m_FilterName, name);
}

void SaveUserData::DeleteChattingFilter(int index) {
    if (!mChatFilterList.HasIndex(index)) return;
    mChatFilterList.RemoveAt(index);
    DoSave();
}

std::string SaveUserData::GetMacroMessage(int macro_index) const {
    return mChattingMacroList.Find([&](const ChattingMacro& macro) { return macro.macro_index == macro_index; })
        .macro_message;
}

void SaveUserData::SetMacroMessage(int macro_index, std::string text) {
    const auto is_meant = [&](const ChattingMacro& macro) { return macro.macro_index == macro_index; };
    // The text is compared only if the macro exists; saving it unchanged is skipped.
    if (mChattingMacroList.Exists(is_meant) && GetMacroMessage(macro_index) == text) return;
    // Removing before adding keeps at most one macro for each index. An empty text stops after the
    // removal and so deletes the macro.
    mChattingMacroList.RemoveAll(is_meant);
    if (!text.empty()) {
        mChattingMacroList.Add({macro_index, std::move(text)});
        // A replaced macro is appended at the end, so changing number 2 of 1, 2, 3 gives 1, 3, 2
        // until this sort restores the order.
        mChattingMacroList.Sort(
            [](const ChattingMacro& a, const ChattingMacro& b) { return a.macro_index < b.macro_index; });
    }
    DoSave();
}

void SaveUserData::SetNotificationFlag(eSettingNotificationFlag flag, bool on) {
    ChangeFlag(mNotificationFlags, flag, on);
}

Shared<SaveUserData::PointMixSaveData> SaveUserData::GetPointMixData(ePOINT_TYPE type) const {
    return mPointMixSaveData.Find([&](const Shared<PointMixSaveData>& check) { return check->point_type == type; });
}

void SaveUserData::SetPointMixChecked(ePOINT_TYPE type, bool checked) {
    const Shared<PointMixSaveData> check = GetPointMixData(type);
    if (!checked) {
        // Saves only when there was a check to remove.
        if (mPointMixSaveData.Remove(check)) DoSave();
        return;
    }
    // A repeated check renews the time, so the waiting period in IsShowPointMixPopup starts again.
    const PointMixSaveData now{type, HalvTime::REAL_TIME()};
    if (check) {
        *check = now;
    } else {
        mPointMixSaveData.Add(MakeShared<PointMixSaveData>(now));
    }
    DoSave();
}

bool SaveUserData::IsShowPointMixPopup(ePOINT_TYPE type, int expire_minutes) {
    const Shared<PointMixSaveData> check = GetPointMixData(type);
    if (!check) return true;
    // Below 1 minute the check does not expire. With 30 minutes and a check at 12:00 the popup
    // stays hidden at 12:20, since 12:30 is still ahead, and shows again from 12:30 on.
    if (expire_minutes < 1 || check->last_checked_time.AddMinutes(expire_minutes) > HalvTime::REAL_TIME()) return false;
    // Removes the expired check, so the popup keeps showing until the type is checked again.
    SetPointMixChecked(type, false);
    return true;
}

void SaveUserData::ClearAllDialogue(bool client_dialogues_only) {
    mClientDialogueList.Clear();
    if (!client_dialogues_only) mUnlockedPopupList.Clear();
}

bool SaveUserData::IsUnlockedPopup(std::string_view content) const {
    return mUnlockedPopupList.Exists([&](const UnlockedPopupSavedData& popup) { return popup.content == content; });
}

void SaveUserData::AddUnlockedPopup(std::string content, bool show_popup) {
    // A popup that is listed already keeps its first show_popup value.
    if (IsUnlockedPopup(content)) return;
    mUnlockedPopupList.Add({std::move(content), show_popup});
    DoSave();
}

// The text is taken by value, so the comparison still works when the caller passes the content of
// a listed popup while RemoveAll changes the list.
void SaveUserData::RemoveUnlockedPopup(std::string content) {
    if (mUnlockedPopupList.RemoveAll([&](const UnlockedPopupSavedData& popup) { return popup.content == content; }) > 0)
        DoSave();
}

bool DeckData::IsEmpty() const {
    // A card number of 0 marks a free slot. A deck with no slots and one with only zeros are both
    // empty, while 0, 0, 5 is not.
    return !card_idns.Exists([](int idn) { return idn != 0; });
}

void SaveUserData::UpdateDeck(DeckList& decks, DeckData deck) {
    // The values are written into the held object if there is one, so whoever got it from GetDeck
    // sees the update.
    Shared<DeckData> held = FindDeck(decks, deck.deck_idx);
    if (!held) held = decks.Add(MakeShared<DeckData>());
    *held = std::move(deck);
    DoSave();
}

void SaveUserData::InitialDecks(DeckList& decks, int count, DeckNamer namer) {
    DeckList kept;
    bool has_new = false;
    // Rebuilds the list as the decks 1 to count in that order. With the decks 3, 1, 7 and a count
    // of 3 it keeps 1 and 3, creates 2 and drops 7. The counter is an int, because a uint8_t would
    // wrap from 255 to 0 and the loop would not end at a count of 255.
    for (int number = 1; number <= std::min(count, UINT8_MAX); ++number) {
        const auto index = static_cast<uint8_t>(number);
        const Shared<DeckData> deck = FindDeck(decks, index);
        has_new |= !deck;
        kept.Add(deck ? deck : MakeDeck(index, namer(index)));
    }
    decks = std::move(kept);
    // Only a new deck causes a save here; dropping or reordering decks alone does not.
    if (has_new) DoSave();
}

Shared<DeckData> SaveUserData::GetDeck(DeckList& decks, uint8_t index, DeckNamer namer) {
    // A deck that is missing is created, named and saved on the way, so this lookup can write the
    // file and does not return null. The index is not compared with the count given to
    // InitialDecks.
    if (Shared<DeckData> deck = FindDeck(decks, index)) return deck;
    const Shared<DeckData> deck = decks.Add(MakeDeck(index, namer(index)));
    DoSave();
    return deck;
}

void SaveUserData::EventDungeonDeckUpdate(uint8_t index, std::string name, List<int> card_idns) {
    UpdateDeck(mEventDungeonDeckList, {index, std::move(name), std::move(card_idns)});
}

void SaveUserData::EventDungeonDeckInitial(int count) {
    InitialDecks(mEventDungeonDeckList, count, EventDungeonDeckName);
}

Shared<DeckData> SaveUserData::GetEventDungoneDeck(uint8_t index) {
    return GetDeck(mEventDungeonDeckList, index, EventDungeonDeckName);
}

void SaveUserData::ArenaDeckUpdate(uint8_t index, std::string name, List<int> card_idns) {
    UpdateDeck(mArenaDeckList, {index, std::move(name), std::move(card_idns)});
}

void SaveUserData::ArenaDeckInitial(int count) {
    InitialDecks(mArenaDeckList, count, ArenaDeckName);
}

Shared<DeckData> SaveUserData::GetArenaDeck(uint8_t index) {
    return GetDeck(mArenaDeckList, index, ArenaDeckName);
}

bool SaveUserData::IsFirstEnterIntoArenaLabAtNewRound(int season, int round) {
    if (season == mArenaLabLastEnterSeason && round == mArenaLabLastEnterRound) return false;
    // Must run before the season is overwritten below. From season 3, round 2, a move to round 3
    // keeps the shown ban cards, while season 4 clears them. Both moves return true, and a second
    // call with the same numbers returns false.
    if (season != mArenaLabLastEnterSeason) mArenaLabLastShowedBanCardList.Clear();
    mArenaLabLastEnterSeason = season;
    mArenaLabLastEnterRound = round;
    DoSave();
    return true;
}

void SaveUserData::AddArenaLabShowedBanCardList(const List<int>& card_idns) {
    // The cards pile up over the rounds of a season, without a check for repeated ones, until the
    // first entry into another season clears the list.
    mArenaLabLastShowedBanCardList.AddRange(card_idns);
    DoSave();
}

}  // namespace zqd
