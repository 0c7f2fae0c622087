#pragma once

#include <cstdint>

#include "base/enum.h"

// What tells the editions of the game apart.
namespace zqd {

// The region. It selects the table files and variants of the battle rules.
ZQD_ENUM(eGlobalType, int32_t, KR, CN, JP, NE);

// Each name is an edition's bundle identifier, with "_" for ".".
ZQD_ENUM(ApplicationIdentifier, int16_t, editor = 0, zqd_dev_android = 1, zqd_dev_inhouse = 3, zqd_dev_windows = 5,
         zqd_local_android = 7, zqd_devjp_android = 8, zqd_devjp_inhouse = 9, zqd_devne_android = 10,
         zqd_devne_inhouse = 11, zqd_publisher_dev_windows = 12, zqd_publisher_dev_android = 13,
         zqd_publisher_dev_ios = 14, zqd_publisher_devcn_windows = 15, zqd_battletest = 99, zqd_test_android = 101,
         zqd_test_inhouse = 102, zqd_test_windows = 103, zqd_testcn_android = 104, zqd_testjp_android = 105,
         zqd_test_google = 106, zqd_test_onestore = 107, zqd_test_cultureland = 108, zqd_testjp_inhouse = 109,
         zqd_testne_android = 110, zqd_testne_inhouse = 111, zqd_publisher_qa_android = 112, zqd_publisher_qa_ios = 113,
         zqd_qacn_channel = 121, zqd_qacn_hms = 122, zqd_partner_qa_channel = 123, zqd_qacn_ysdk = 124,
         zqd_qacn_ios = 131, zqd_kr_beta = 201, zqd_kr_naver = 202, zqd_kr_google = 203, zqd_kr_onestore = 204,
         zqd_kr_cultureland = 205, zqd_jp_google = 206, zqd_ne_google = 210, zqd_publisher_google = 211,
         zqd_kr_ios = 301, zqd_jp_ios = 302, zqd_ne_ios = 310, zqd_publisher_ios = 311, zqd_partner_channel = 401);

// The kinds of login that an edition offers.
ZQD_FLAGS(eLoginAllowFlag, int32_t, None = 0, Guest = 1, IDPW = 2, Naver = 16, Facebook = 32, Google = 64,
          AppleGameCenter = 128, Line = 256, QuickSDK = 512, HMS = 1024, YSDK = 2048, PlatformAll = 4080,
          MobileAll = 4081, ALL = 65535);

}  // namespace zqd
