#pragma once

#include "base/list.h"
#include "base/log.h"
#include "core/singleton.h"
#include "net/packets/fwd.h"

namespace zqd {

// One area of the account's state. A logout erases nothing by default: the next login replaces it.
class PlayerDataBase {
public:
    // Once, at the start of the game.
    virtual void Init() = 0;
    virtual void SetupFromLogin(const G2C_AccountLoginAck& login_packet) = 0;
    virtual void SetupFromLoginPost(const G2C_AccountLoginPostNotify& login_post_packet) = 0;
    virtual void SetupFromFastLogin() {}
    virtual void ClearFromLogout() {}

protected:
    ~PlayerDataBase() = default;
};

// Tells every area of a login or a logout, in the order of their first use, and knows whether the player is logged in.
class PlayerDataBaseManager : public VRL::Singleton<PlayerDataBaseManager> {
public:
    void AddData(PlayerDataBase& data);

    void SetupFromLogin(const G2C_AccountLoginAck& login_packet);
    void SetupFromLoginPost(const G2C_AccountLoginPostNotify& login_post_packet);
    void SetupFromFastLogin();
    void ClearFromLogout();

    bool IsLogin() const { return mIsLogin; }
    void SetLogin(bool is_login) { mIsLogin = is_login; }

private:
    template <class Visit>
    void VisitAll(Visit visit);

    // Singletons, which end together with this one.
    List<PlayerDataBase*> mDataList;
    bool mIsLogin = false;
};

// The base of an area, which registers itself on first use.
template <class T>
class PlayerDataSingleton : public VRL::Singleton<T>, public PlayerDataBase {
public:
    static T& Instance() {
        const bool is_new = !VRL::Singleton<T>::HasInstance();
        T& instance = VRL::Singleton<T>::Instance();
        if (is_new) PlayerDataBaseManager::Instance().AddData(instance);
        return instance;
    }
};

}  // namespace zqd
