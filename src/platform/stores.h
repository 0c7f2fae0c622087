/*
 * Describes both stores as abstract interfaces, with the records that they pass to their callers.
 * Connecting, loading, buying and restoring report through Delegates, while price and state
 * queries return directly. BillingClient reports a failure as a StoreFailure; AppStore puts it in
 * the transaction or beside a success flag.
 */
#pragma once

#include <optional>
#include <string>

#include "base/delegate.h"
#include "base/list.h"

// The two stores that take payments themselves.
namespace zqd {

struct StoreError {
    std::string message;
    int code = 0;
};
// None is success.
using StoreFailure = std::optional<StoreError>;

// An error code has meaning only within its own store: 2 is kServiceUnavailable here but
// kPaymentCancelled in AppStore.
class BillingClient {
public:
    static constexpr int kPluginCancelled = -1005;
    static constexpr int kUserCancelled = 1;
    static constexpr int kAlreadyOwned = 7;
    static constexpr int kServiceUnavailable = 2;
    static constexpr int kStatePurchased = 0;

    struct Purchase {
        std::string sku, order_id, developer_payload, json, token, signature;
        int state = kStatePurchased;
    };

    virtual ~BillingClient() = default;
    virtual void Connect(const List<std::string>& products, const std::string& public_key,
                         Delegate<void(StoreFailure)> done) = 0;
    // The list comes by reference, so a receiver that needs the purchases after its callback
    // returns should copy them.
    virtual void RetrieveInventory(Delegate<void(StoreFailure, const List<Purchase>&)> done) = 0;
    // Test the failure first: an empty one means success, and the purchase is optional in its own
    // right.
    virtual void Buy(const std::string& product, const std::string& payload,
                     Delegate<void(StoreFailure, std::optional<Purchase>)> done) = 0;
    virtual void Consume(const std::string& product, Delegate<void(StoreFailure)> done) = 0;
    virtual std::string LocalizedPrice(const std::string& product) const = 0;
};

class AppStore {
public:
    static constexpr int kPaymentCancelled = 2;
    // The error of a replay that found nothing to restore.
    static constexpr int kNothingToRestore = 6;

    enum class State { Purchasing, Purchased, Restored, Failed, Deferred };
    struct Transaction {
        // Starts as Purchased, so an implementation has to set the state for every other outcome.
        State state = State::Purchased;
        std::string product_id, transaction_id, receipt, user_name;
        std::optional<StoreError> error;
    };

    virtual ~AppStore() = default;
    virtual bool CanMakePayments() const = 0;
    virtual bool IsLoaded() const = 0;
    virtual void Load(const List<std::string>& products, Delegate<void(bool, std::optional<StoreError>)> done) = 0;
    virtual void Buy(const std::string& product, Delegate<void(const Transaction&)> done) = 0;
    // Replays the account's transactions one by one, then tells whether the replay succeeded.
    virtual void RestorePurchases(Delegate<void(const Transaction&)> each,
                                  Delegate<void(bool success, std::optional<StoreError>)> finished) = 0;
    virtual std::string LocalizedPrice(const std::string& product) const = 0;

    // The transactions that the store reported as unfinished.
    List<Transaction> restore_receipts;
};

}  // namespace zqd
