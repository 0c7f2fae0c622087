/*
 * Keeps the settings of one account on one world in memory and mirrors them in an XML file.
 * `LoadData` fills the fields from the file, binds the path and writes the file straight back.
 * From then on the inline setters of stored values go through `Change`, which compares, stores and
 * calls `DoSave`. `DoSave` builds its document from the fields and not from the old file, so
 * whatever `Read` did not take up is gone. `DoSaveEnable` and `mFilePath` together decide whether
 * a call reaches the disk. Seen dialogues and introductions live in the same object but are not
 * written.
 */
#pragma once

#include <string>
#include <string_view>

#include "base/date_time.h"
#include "base/list.h"
#include "base/ordered_map.h"
#include "base/shared.h"
#include "net/packets/account_login_enums.h"
#include "net/packets/battle_enums.h"
#include "net/packets/config_enums.h"
#include "net/packets/raid_enums.h"
#include "net/packets/reward_enums.h"
#include "net/packets/social_enums.h"

namespace zqd {

class XmlNode;

// Stored files fix these bits, which differ between the two sets for the arena and the second duel.
ZQD_FLAGS(eAutoBattleSaveFlag, int32_t, None = 0, WorldDungeon = 1, EventDungeon = 2, Duel = 4, SoulTower = 8,
          SoulTower2 = 16, GuildCrackBoss = 32, Duel2 = 64, Raid = 128, Arena = 256);
// A mode can have another bit here than above: 64 is `Arena` here but `Duel2` there, and 256 the
// other way round. A bit must therefore come from the mapping function of its own set and must not
// be cast from one set to the other. The named modes add up to 511 while `_ALL_` is 65535, so it
// also holds bits that have no mode yet.
ZQD_FLAGS(eAutoFirstSkillBattleSaveFlag, int32_t, None = 0, WorldDungeon = 1, EventDungeon = 2, Duel = 4, SoulTower = 8,
          SoulTower2 = 16, GuildCrackBoss = 32, Arena = 64, Raid = 128, Duel2 = 256, _ALL_ = 65535);

// The local settings of one account on one world; see `SaveData`. Each change writes the whole file. For many changes,
// switch `DoSaveEnable` off, make them, switch it on and call `DoSave`, as also after changing a record directly.
class SaveUserData {
public:
    // One chat tab. It has no number of its own: the index in the functions below is its place in
    // the list, and the file keeps that order.
    struct ChattingFilter {
        // The name of a default tab is a text key.
        bool m_IsDefault = false;
        std::string m_FilterName;
        eCHATTING_MESSAGE_TYPE m_FilterData{};
        eCHATTING_MESSAGE_TYPE m_InputMoode{};
    };
    // The index belongs to the record and is not its place in the list, so a list without macro 2
    // can still hold 1 and 3.
    struct ChattingMacro {
        int macro_index = 0;
        std::string macro_message;
    };
    // Holds the time of the check and not its end: how long a check counts is given by each call
    // of `IsShowPointMixPopup`.
    struct PointMixSaveData {
        ePOINT_TYPE point_type{};
        DateTime last_checked_time;
    };
    struct UnlockedPopupSavedData {
        std::string content;
        bool show_unlock_popup = true;
    };
    // `deck_idx` identifies a deck, not its place in the list; the lists are put in the order of
    // that index after reading and before writing. Slots are told apart by their place in
    // `card_idns`, so an empty slot between two cards must stay there as 0.
    struct DeckData {
        bool IsEmpty() const;

        // From 1.
        uint8_t deck_idx = 0;
        std::string deckname;
        // 0 is an empty slot.
        List<int> card_idns;
    };
    using EventDungeonDeckData = DeckData;
    using ArenaDeckData = DeckData;
    using DeckList = List<Shared<DeckData>>;

    // Binds the object to its file, reads it and writes it back. Only `SaveData` calls it.
    void LoadData(const std::string& login_id, LoginPlatform platform, int world_idn);
    // True after `LoadData` or after a `DoSave` to another login. Before that the setters still
    // change the fields, but nothing reaches a file.
    bool IsBound() const { return !mFilePath.empty(); }
    // Writes at once if `DoSaveEnable` is on and a path is bound. With the switch off it only sets
    // `IsDirty`; with the switch on it clears that mark, even when there is no path to write to.
    void DoSave();
    // After the account has moved to another login: goes on in that login's file.
    void DoSave(const std::string& new_login_id, LoginPlatform new_platform);

    // Application

    // The chosen language. When there is none, it gives the default and forgets the font name.
    std::string Localize();
    void SetLocalize(const std::string& language);
    const std::string& FontName() const { return mFontName; }
    void SetFontName(const std::string& name);
    const std::string& PushToken() const { return mPushToken; }
    void SetPushToken(const std::string& value) { Change(mPushToken, value); }
    bool QuestionnaireClicked() const { return mQuestionnaireClicked; }
    void SetQuestionnaireClicked(bool value) { Change(mQuestionnaireClicked, value); }
    bool RecoveryResourceDirect() const { return mRecoveryResourceDirect; }
    void SetRecoveryResourceDirect(bool value) { Change(mRecoveryResourceDirect, value); }
    int AutoSelectedWorldIDN() const { return mAutoSelectedWorldIDN; }
    void SetAutoSelectedWorldIDN(int value) { Change(mAutoSelectedWorldIDN, value); }

    // Battle

    static eAutoBattleSaveFlag BattleMode2AutoBattleSaveFlag(eBattleMode mode);
    bool IsAutoBattle(eBattleMode mode) const;
    void SetAutoBattle(eBattleMode mode, bool on);
    static eAutoFirstSkillBattleSaveFlag BattleMode2AutoFirstSkillBattleSaveFlag(eBattleMode mode);
    bool IsAutoFirstSkillBattle(eBattleMode mode) const;
    void SetAutoFirstSkillBattle(eBattleMode mode, bool on);
    int GetBattleSpeed(eBattleMode mode) const { return mBattleSpeedIdxData.GetOr(mode); }
    void SetBattleSpeed(eBattleMode mode, int index);

    // Last choices. A deck index of 0 is ignored.

    uint8_t LastSelectedCardDeckIdx() const { return static_cast<uint8_t>(mLastSelectedCardDeckIdx); }
    void SetLastSelectedCardDeckIdx(uint8_t index) { ChangeDeckIndex(mLastSelectedCardDeckIdx, index); }
    // Gives 0 for a new account until a choice has been made, so callers must be ready for an
    // index that is no deck. A stored card element without the attribute gives 1. The same holds
    // for the soul tower below.
    uint8_t LastSelectedCardDeckIdx_OnDuel() const { return static_cast<uint8_t>(mLastSelectedCardDeckIdx_OnDuel); }
    void SetLastSelectedCardDeckIdx_OnDuel(uint8_t index) { ChangeDeckIndex(mLastSelectedCardDeckIdx_OnDuel, index); }
    uint8_t LastSelectedCardDeckIdx_OnSoulTower() const {
        return static_cast<uint8_t>(mLastSelectedCardDeckIdx_OnSoulTower);
    }
    void SetLastSelectedCardDeckIdx_OnSoulTower(uint8_t index) {
        ChangeDeckIndex(mLastSelectedCardDeckIdx_OnSoulTower, index);
    }
    uint8_t EventDungeonLastSelectedDeckIdx() const { return static_cast<uint8_t>(mEventDungeonLastSelectedDeckIdx); }
    void SetEventDungeonLastSelectedDeckIdx(uint8_t index) { ChangeDeckIndex(mEventDungeonLastSelectedDeckIdx, index); }
    uint8_t ArenaLastSelectedDeckIdx() const { return static_cast<uint8_t>(mArenaLastSelectedDeckIdx); }
    void SetArenaLastSelectedDeckIdx(uint8_t index) { ChangeDeckIndex(mArenaLastSelectedDeckIdx, index); }
    int LastSelectedSoulTower2FLoor() const { return mLastSelectedSoulTower2Floor; }
    void SetLastSelectedSoulTower2FLoor(int value) { Change(mLastSelectedSoulTower2Floor, value); }
    int LastPlayedZuriredirIDN() const { return mLastPlayedZuriredirIDN; }
    void SetLastPlayedZuriredirIDN(int value) { Change(mLastPlayedZuriredirIDN, value); }
    int LastPlayedDungeonIDN() const { return mLastPlayedDungeonIDN; }
    void SetLastPlayedDungeonIDN(int value) { Change(mLastPlayedDungeonIDN, value); }
    int LastDungeonOpenEffect() const { return mLastDungeonOpenEffect; }
    void SetLastDungeonOpenEffect(int value) { Change(mLastDungeonOpenEffect, value); }
    eRAID_CONTENT_TYPE LastPlayedRaidContent() const { return mLastPlayedRaidContent; }
    void SetLastPlayedRaidContent(eRAID_CONTENT_TYPE value) { Change(mLastPlayedRaidContent, value); }
    int LastRaidIdn() const { return mLastRaidIdn; }
    void SetLastRaidIdn(int value) { Change(mLastRaidIdn, value); }
    int64_t LastRaidKey() const { return mLastRaidKey; }
    void SetLastRaidKey(int64_t value) { Change(mLastRaidKey, value); }
    int LastRaidContentServerID() const { return mLastRaidContentServerID; }
    void SetLastRaidContentServerID(int value) { Change(mLastRaidContentServerID, value); }
    int LastRaidCardIdn() const { return mLastRaidCardIdn; }
    void SetLastRaidCardIdn(int value) { Change(mLastRaidCardIdn, value); }
    bool OpenPopupBeforeItemMix() const { return mOpenPopupBeforeItemMix; }
    void SetOpenPopupBeforeItemMix(bool value) { Change(mOpenPopupBeforeItemMix, value); }

    // Chat

    int LastConnectedChannel() const { return mLastChatChannel; }
    void SetLastConnectedChannel(int value) { Change(mLastChatChannel, value); }
    int LastChatFilterSelectIndex() const { return mLastChatFilterSelectIndex; }
    void SetLastChatFilterSelectIndex(int value) { Change(mLastChatFilterSelectIndex, value); }
    int LastChatFontPercentSizeValue() const { return mLastChatFontPercentSizeValue; }
    void SetLastChatFontPercentSizeValue(int value) { Change(mLastChatFontPercentSizeValue, value); }
    int LastChatFilter() const { return mLastChatFilter; }
    void SetLastChatFilter(int value) { Change(mLastChatFilter, value); }
    int LastChatOption() const { return mLastChatOption; }
    void SetLastChatOption(int value) { Change(mLastChatOption, value); }
    // Never below the least that the chat's configuration allows.
    float LastChatTransparencyValue() const;
    void SetLastChatTransparencyValue(float value) { Change(mLastChatTransparencyValue, value); }

    // The tabs. An index that is no tab gives an empty value and changes nothing.
    const List<ChattingFilter>& ChattingFilterList() const { return mChatFilterList; }
    int ChattingFilterListCount() const { return mChatFilterList.Count(); }
    int GetChattingAllFilters(int except_index) const;
    int GetChattingFilterData(int index) const { return ToNumber(mChatFilterList.AtOr(index).m_FilterData); }
    eCHATTING_MESSAGE_TYPE GetChattingInputType(int index) const { return mChatFilterList.AtOr(index).m_InputMoode; }
    std::string GetChattingFilterName(int index) const;
    void AddChattingFilter(bool is_default, std::string name, eCHATTING_MESSAGE_TYPE types,
                           eCHATTING_MESSAGE_TYPE input);
    void ChangeChattingFilterData(int index, eCHATTING_MESSAGE_TYPE types);
    void ChangeChattingInputMode(int index, eCHATTING_MESSAGE_TYPE input);
    void ChangeChattingFilterName(int index, const std::string& name);
    void DeleteChattingFilter(int index);

    const List<ChattingMacro>& ChattingMacroList() const { return mChattingMacroList; }
    std::string GetMacroMessage(int macro_index) const;
    // An empty text removes the macro.
    void SetMacroMessage(int macro_index, std::string text);

    // Sound, device and notifications. Loading applies them; a change only stores them.

    bool BGMOff() const { return mBGMOff; }
    void SetBGMOff(bool value) { Change(mBGMOff, value); }
    bool EffectSoundOff() const { return mEffectSoundOff; }
    void SetEffectSoundOff(bool value) { Change(mEffectSoundOff, value); }
    float MusicVolume() const { return mMusicVolume; }
    void SetMusicVolume(float value) { Change(mMusicVolume, value); }
    float SoundVolume() const { return mSoundVolume; }
    void SetSoundVolume(float value) { Change(mSoundVolume, value); }
    bool Vibration() const { return mVibration; }
    void SetVibration(bool value) { Change(mVibration, value); }
    bool LowQuality() const { return mLowQuality; }
    void SetLowQuality(bool value) { Change(mLowQuality, value); }
    eSettingNotificationFlag NotificationFlag() const { return mNotificationFlags; }
    // Replaces the whole set: a flag that is missing in `value` is switched off.
    void SetNotificationFlag(eSettingNotificationFlag value) { Change(mNotificationFlags, value); }
    bool HasNotificationFlag(eSettingNotificationFlag flag) const { return HasAnyFlag(mNotificationFlags, flag); }
    void SetNotificationFlag(eSettingNotificationFlag flag, bool on);

    // "Do not show again" of the point-mix popup.

    void SetPointMixChecked(ePOINT_TYPE type, bool checked);
    // A check lasts for ever when `expire_minutes` is below 1.
    bool IsShowPointMixPopup(ePOINT_TYPE type, int expire_minutes);
    Shared<PointMixSaveData> GetPointMixData(ePOINT_TYPE type) const;

    // Dialogues and introductions that were seen. The server keeps them, not the file.

    const List<eClientDialogueType>& ClientDialogueList() const { return mClientDialogueList; }
    bool ExistClientDialogue(eClientDialogueType type) const { return mClientDialogueList.Contains(type); }
    void AddClientDialogue(eClientDialogueType type, bool send);
    void RemoveClientDialogue(eClientDialogueType type);
    void ClearAllDialogue(bool client_dialogues_only);
    void SendClientDialogueData() const;
    // An introduction that the server has not enabled counts as seen.
    bool ClientDialogueFlagV2_Has(eClientDialogueFlagV2 flag) const;
    // Takes over the whole set and asks for no save, because these flags have no element in the
    // file. Flags that were set before and are absent from `flags` are dropped.
    void ClientDialogueFlagV2_Update(eClientDialogueFlagV2 flags) { mClientDialogueFlagV2 = flags; }
    void ClientDialogueFlagV2_Complete(eClientDialogueFlagV2 flag);
    void ClientDialogueFlagV2_Remove(eClientDialogueFlagV2 flag);

    const List<UnlockedPopupSavedData>& UnlockedPopupList() const { return mUnlockedPopupList; }
    void AddUnlockedPopup(std::string content, bool show_popup);
    bool IsUnlockedPopup(std::string_view content) const;
    void RemoveUnlockedPopup(std::string content);

    // Decks. Asking for one that does not exist makes it, and `Initial` leaves exactly the decks 1 to `count`.

    DeckList EventDungeonDeckList() const { return mEventDungeonDeckList; }
    void EventDungeonDeckUpdate(uint8_t index, std::string name, List<int> card_idns = {});
    void EventDungeonDeckInitial(int count);
    Shared<DeckData> GetEventDungoneDeck(uint8_t index);
    // Cannot be const, as the lookup may add a deck: a new account starts with index 1 and an
    // empty list, and asking then makes deck 1.
    Shared<DeckData> GetEventDungeonSelected() { return GetEventDungoneDeck(EventDungeonLastSelectedDeckIdx()); }

    DeckList ArenaDeckList() const { return mArenaDeckList; }
    void ArenaDeckUpdate(uint8_t index, std::string name, List<int> card_idns = {});
    void ArenaDeckInitial(int count);
    Shared<DeckData> GetArenaDeck(uint8_t index);
    Shared<DeckData> GetArenaSelected() { return GetArenaDeck(ArenaLastSelectedDeckIdx()); }

    // Arena lab

    // Also records the round as entered.
    bool IsFirstEnterIntoArenaLabAtNewRound(int season, int round);
    const List<int>& LastShowedBanCardList() const { return mArenaLabLastShowedBanCardList; }
    void AddArenaLabShowedBanCardList(const List<int>& card_idns);

    // Off until `LoadData` switches it on. Switching it on again writes nothing by itself;
    // `IsDirty` then tells whether a `DoSave` is due.
    bool DoSaveEnable = false;
    // A write was asked for while `DoSaveEnable` was off.
    bool IsDirty = false;
    // What the object was loaded for.
    std::string ThisLoginID;
    LoginPlatform ThisLoginPlatform{};
    int ThisWorldIDN = 0;

private:
    using DeckNamer = std::string (*)(uint8_t index);

    static constexpr const char* ROOT_NODE_NAME = "SaveData";

    // The way from the inline setters to the file. An equal value returns early, so setting the
    // same value again costs no write. The comparison is exact for the volumes too: 0.5 after 0.5
    // writes nothing, but the slightest difference writes the file. `T` is deduced from both
    // arguments, so they must have the same type.
    template <class T>
    void Change(T& field, const T& value) {
        if (field == value) return;
        field = value;
        DoSave();
    }
    // An index of 0 must not replace a real choice: with the field at 3, a 0 leaves 3 and writes
    // nothing, while a 2 is stored and saved. The `int` parameter widens the `uint8_t` of the
    // setters, which `Change` could not match with an `int` field.
    void ChangeDeckIndex(int& field, int index) {
        if (index != 0) Change(field, index);
    }
    // Compares first, so a flag that already stands as asked causes no save. With the field at
    // 130, switching 4 on gives 134 and switching it off again gives 130; the other bits stay as
    // they are.
    template <class Flags>
    void ChangeFlag(Flags& field, Flags flag, bool on) {
        if (HasAnyFlag(field, flag) != on) Change(field, on ? field | flag : field & ~flag);
    }

    void UpdateDeck(DeckList& decks, DeckData deck);
    void InitialDecks(DeckList& decks, int count, DeckNamer namer);
    Shared<DeckData> GetDeck(DeckList& decks, uint8_t index, DeckNamer namer);

    // On a first load this runs while the path is still unbound, so a setter used on the way, as
    // in `ReadApp`, writes nothing.
    void Read(const XmlNode& root);
    void ReadApp(const XmlNode& app);
    void ReadBattle(const XmlNode& battle);
    void ReadLastChoices(const XmlNode& root);
    void ReadChat(const XmlNode& chat);
    void ReadSetting(const XmlNode& setting);
    void ReadPopupMarks(const XmlNode& root);
    void ReadArenaLab(const XmlNode& lab);

    // Not const, for two reasons: `Localize` may forget the font name, and the deck lists are
    // sorted in place before they are written.
    void Write(const XmlNode& root);
    void WriteApp(const XmlNode& app);
    void WriteBattle(const XmlNode& battle) const;
    void WriteLastChoices(const XmlNode& root) const;
    void WriteChat(const XmlNode& chat) const;
    void WriteSetting(const XmlNode& setting) const;
    void WritePopupMarks(const XmlNode& root) const;
    void WriteArenaLab(const XmlNode& lab) const;

    // The initial values from here on are those of a new account, for which there is no file yet.
    // The readers have fallbacks of their own and some differ, so changing a value in one place
    // does not change it in the other.
    bool mRecoveryResourceDirect = true;
    bool mQuestionnaireClicked = false;
    std::string mLocalize;
    std::string mFontName;
    std::string mPushToken;
    int mAutoSelectedWorldIDN = 0;

    // 130 for a new account: 2 for the event dungeon and 128 for raids. A stored battle element
    // without the attribute gives 0 instead.
    eAutoBattleSaveFlag mAutoBattleFlag = eAutoBattleSaveFlag::EventDungeon | eAutoBattleSaveFlag::Raid;
    // Bits that have no mode yet are set as well, so a mode that gets one of them later begins
    // switched on.
    eAutoFirstSkillBattleSaveFlag mAutoFirstSkillFlag = eAutoFirstSkillBattleSaveFlag::_ALL_;
    OrderedMap<eBattleMode, int> mBattleSpeedIdxData;

    int mLastSelectedCardDeckIdx = 1;
    int mLastSelectedCardDeckIdx_OnDuel = 0;
    int mLastSelectedCardDeckIdx_OnSoulTower = 0;
    int mLastSelectedSoulTower2Floor = 0;
    int mLastPlayedZuriredirIDN = -1;
    int mLastPlayedDungeonIDN = -1;
    int mLastDungeonOpenEffect = -1;
    eRAID_CONTENT_TYPE mLastPlayedRaidContent = eRAID_CONTENT_TYPE::None;
    int mLastRaidIdn = 0;
    int64_t mLastRaidKey = 0;
    int mLastRaidContentServerID = 0;
    int mLastRaidCardIdn = 0;

    int mLastChatChannel = 0;
    int mLastChatFilterSelectIndex = 0;
    float mLastChatTransparencyValue = 1;
    int mLastChatFontPercentSizeValue = 100;
    List<ChattingFilter> mChatFilterList;
    // All types for a new account, but 0 when a stored chat element lacks the attribute. The
    // option below behaves in the same way.
    int mLastChatFilter = ToNumber(eCHATTING_MESSAGE_TYPE::_ALL_);
    int mLastChatOption = ToNumber(eCHATTING_OPTION_TYPE::_ALL_);
    List<ChattingMacro> mChattingMacroList;

    bool mBGMOff = false;
    bool mEffectSoundOff = false;
    float mMusicVolume = 1;
    float mSoundVolume = 1;
    bool mVibration = true;
    bool mLowQuality = false;
    // All on for a new account, while a stored setting element without any notification attribute
    // gives `None`.
    eSettingNotificationFlag mNotificationFlags = eSettingNotificationFlag::_ALL_;

    List<Shared<PointMixSaveData>> mPointMixSaveData;
    eClientDialogueFlagV2 mClientDialogueFlagV2 = eClientDialogueFlagV2::None;
    // Can be filled from an older file, but `Write` leaves it out.
    List<eClientDialogueType> mClientDialogueList;
    List<UnlockedPopupSavedData> mUnlockedPopupList;

    // Kept apart from the list, so it can name a deck that does not exist yet. It is stored only
    // while the list has a deck.
    int mEventDungeonLastSelectedDeckIdx = 1;
    DeckList mEventDungeonDeckList;
    int mArenaLastSelectedDeckIdx = 1;
    DeckList mArenaDeckList;
    int mArenaLabLastEnterSeason = 0;
    int mArenaLabLastEnterRound = 0;
    List<int> mArenaLabLastShowedBanCardList;
    bool mOpenPopupBeforeItemMix = true;

    // Empty for an object that never writes.
    std::string mFilePath;
};

}  // namespace zqd
