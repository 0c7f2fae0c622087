/*
 * Keeps handlers by packet id and runs them when a packet arrives: the one-shot handler first,
 * then the lasting ones. One-shot handlers carry a start time and a connection number, by which
 * overdue and orphaned waits are dropped without being run. Login packets have no one-shot
 * handlers, but each of them is counted as an answer in `Network`.
 */
#include "client/network_handler.h"

#include <algorithm>

#include "base/log.h"
#include "client/input_lock.h"
#include "client/network.h"
#include "system/shell.h"

namespace zqd {

void NetworkHandler::OnceHandlerClear() {
    mG2C_OnceHandlers.clear();
    mCS2C_OnceHandlers.clear();
}

double NetworkHandler::LongestOnceWait() const {
    double longest = 0;
    for (const auto& [id, handler] : mG2C_OnceHandlers) {
        longest = std::max(longest, VRL::NetClock::SecondsSince(handler->since));
    }
    return longest;
}

void NetworkHandler::RestartOnceWaits() {
    for (const auto& [id, handler] : mG2C_OnceHandlers) handler->since = VRL::NetClock::Now();
}

void NetworkHandler::ForgetOnceWaitsOver(double seconds) {
    std::erase_if(mG2C_OnceHandlers,
                  [&](const auto& entry) { return VRL::NetClock::SecondsSince(entry.second->since) > seconds; });
}

void NetworkHandler::ForgetOnceWaitsOfLostConnections() {
    // A request sent on connection 0 is dropped once a loss has raised the count to 1; one asked
    // after the loss is stamped 1 and stays for the login.
    std::erase_if(mG2C_OnceHandlers, [&](const auto& entry) { return entry.second->connection < mGameConnection; });
}

void NetworkHandler::Received_L2C_Packet(const VRL::Packet& packet) {
    // Counted before the handlers run, so that a request sent by a handler is not taken for the
    // one just answered.
    Network::Instance().LoginServerAnswered();
    Dispatch(packet, nullptr, mL2C_Handlers);
}

void NetworkHandler::Received_G2C_Packet(const VRL::Packet& packet) {
    // Turned off before the dispatch: a handler that asks again turns it back on, and that must
    // last.
    ShowIndicator(false);
    Dispatch(packet, &mG2C_OnceHandlers, mG2C_Handlers);
}

void NetworkHandler::Received_CS2C_Packet(const VRL::Packet& packet) {
    ShowIndicator(false);
    Dispatch(packet, &mCS2C_OnceHandlers, mCS2C_Handlers);
}

void NetworkHandler::ShowIndicator(bool show) {
    if (Shell::Current().Exists()) Shell::Current().ShowIndicator(show);
}

void NetworkHandler::LockForAsk(eAskLock lock) {
    if (lock != eAskLock::None) InputLock::Lock(false, true);
}

void NetworkHandler::UnlockAfterAsk() {
    InputLock::Unlock();
}

void NetworkHandler::Dispatch(const VRL::Packet& packet, Handlers* once, const Handlers& lasting) {
    const int16_t id = packet.GetPacketId();
    try {
        // Taken out first, so that the handler can send the same request again. One that throws stays, and runs
        // again at the next reply, unless it had already asked anew.
        if (once) {
            if (auto taken = once->extract(id)) {
                const Shared<IReceivedPacketHander> handler = taken.mapped();
                try {
                    handler->handle_packet(packet);
                } catch (...) {
                    // It waits for the next reply from now on.
                    if (once->try_emplace(id, handler).second) handler->since = VRL::NetClock::Now();
                    throw;
                }
            }
        }
        // Not reached when the one-shot handler throws, as the exception goes straight to the
        // outer catch.
        if (const auto entry = lasting.find(id); entry != lasting.end()) {
            // The copy keeps the handler alive if it removes itself from the map while it runs.
            const Shared<IReceivedPacketHander> held = entry->second;
            held->handle_packet(packet);
        }
    } catch (const std::exception& failure) {
        if (Shell::Current().Exists()) {
            Shell::Current().UnHandledException(failure.what());
        } else {
            LogException(failure);
        }
    }
}

}  // namespace zqd
