#include "client/player_data_base.h"

namespace zqd {

// By index, so that an area first used during the walk is visited too.
template <class Visit>
void PlayerDataBaseManager::VisitAll(Visit visit) {
    for (int i = 0; i < mDataList.Count(); ++i) visit(*mDataList[i]);
}

void PlayerDataBaseManager::AddData(PlayerDataBase& data) {
    mDataList.Remove(&data);
    mDataList.Add(&data);
}

void PlayerDataBaseManager::SetupFromLogin(const G2C_AccountLoginAck& login_packet) {
    VisitAll([&](PlayerDataBase& data) { data.SetupFromLogin(login_packet); });
    mIsLogin = true;
}

void PlayerDataBaseManager::SetupFromLoginPost(const G2C_AccountLoginPostNotify& login_post_packet) {
    VisitAll([&](PlayerDataBase& data) { data.SetupFromLoginPost(login_post_packet); });
}

void PlayerDataBaseManager::SetupFromFastLogin() {
    VisitAll([](PlayerDataBase& data) { data.SetupFromFastLogin(); });
    mIsLogin = true;
}

void PlayerDataBaseManager::ClearFromLogout() {
    mIsLogin = false;
    VisitAll([](PlayerDataBase& data) { data.ClearFromLogout(); });
}

}  // namespace zqd
