#pragma once

#include <string>

#include "base/date_time.h"
#include "client/player_data_base.h"
#include "net/packets/fwd.h"
#include "net/packets/purchase_enums.h"
#include "player/record_lists.h"

namespace zqd {

// The server's notices and web pages, and the marks that only this device keeps: notices read, pages
// not to show again today, and daily reminders. The marks have a file for each account and world.
class PlayerNoticeData : public PlayerDataSingleton<PlayerNoticeData> {
public:
    void Init() override {}
    void SetupFromLogin(const G2C_AccountLoginAck& login_packet) override;
    void SetupFromLoginPost(const G2C_AccountLoginPostNotify&) override {}

    // --- Alerts and event notices ---
    const Records<CS_NoticeAlertData>& NoticeAlertList() const { return mNoticeAlertList; }
    void AddNoneReadOnceAlert(const Shared<CS_NoticeAlertData>& alert);
    int64_t NoticeAlertLastIdx() const { return mNoticeAlertLastIdx; }
    void SetNoticeAlertLastIdx(int64_t notice_idx) { mNoticeAlertLastIdx = notice_idx; }
    const SharedRecords<CS_NoticeEventListData>& NoticeEventList() const { return mNoticeEventList; }
    void UpdateNoticeEventList(const SharedRecords<CS_NoticeEventListData>& notices, bool is_reset);
    void UpdateNoticeEventData(const Shared<CS_NoticeEventData>& detail);
    Shared<CS_NoticeEventData> GetNoticeEventData(int64_t notice_idx) const;
    void SetNoticeReadOrTake(int64_t notice_idx, bool is_read_only);
    bool HasNoticeEvent() const;
    int64_t GetNoticeEventLastIdx() const;
    bool IsNoticeAlreadyRead(int64_t notice_idx) const;
    void NoticeRead(int64_t notice_idx);

    // --- Web pages ---
    const SharedRecords<CS_WebViewData>& WebViewDataList() const { return mWebViewDataList; }
    void UpdateWebViewConfig(const SharedRecords<CS_WebViewData>& pages) { mWebViewDataList = pages; }
    void UpdateWebViewConfig(uint8_t max_show_on_login, const SharedRecords<CS_WebViewData>& pages);
    void AddWebViewTodayNotShow(const std::string& url);
    void ClearWebViewTodayNotShow();
    bool EnableWebViewToday(const std::string& url);
    SharedList<std::string> GetPackageWebViewUrls() const;
    // The pages to open at login; the condition selects nothing. Community pages go to `ncafe_urls`.
    SharedList<std::string> GetEnableWebViewUrls(eWebViewCondition condition, std::string_view condition_value,
                                                 bool is_login, SharedList<std::string>& ncafe_urls);

    // --- Reminders that show once a day ---
    void AddDailyAlarmData(const std::string& type);
    void ClearDailyAlarmData();
    void ClearDailyAlarmData(const std::string& type);
    bool IsEnableDailyAlarmData(const std::string& type);

private:
    // A page's address or a reminder's name, which holds for the day of `time`.
    struct DayMark {
        std::string key;
        DateTime time;
    };

    struct NoticeReadSaveData {
        int64_t notice_idx;
        DateTime read_time;
    };

    bool IsUnmarkedToday(List<DayMark>& marks, const std::string& key);
    void ClearMarks(List<DayMark>& marks);
    Records<CS_WebViewData> OrderedWebViews() const;
    void LoadSavedNoticeData();
    void SaveNoticeData() const;

    Records<CS_NoticeAlertData> mNoticeAlertList;
    int64_t mNoticeAlertLastIdx = 0;
    bool mHasNoticeEvent = false;
    SharedRecords<CS_NoticeEventListData> mNoticeEventList;
    Records<CS_NoticeEventData> mNoticeEventDataList;
    int mWebViewMaxShowOnLogin = 3;
    SharedRecords<CS_WebViewData> mWebViewDataList;
    List<DayMark> mPopupWebViewTodayNotShowList;
    List<DayMark> mDailyAlarmList;
    List<NoticeReadSaveData> mNoticeReadSaveList;
};

}  // namespace zqd
