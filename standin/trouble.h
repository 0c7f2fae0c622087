#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <random>
#include <string>

#include "base/time_span.h"
#include "standin/faults.h"

namespace zqd::standin {

// Random faults for testing how the client copes: once started with a seed, some requests lose their
// connection, some are answered late and some are refused. A seed and the same requests give the same
// faults, so a run that found a fault repeats.
class Trouble {
public:
    // Shares of the requests, in percent.
    struct Odds {
        int drop = 1;
        int cut = 1;
        int delay = 6;
        int refuse = 4;
    };

    void Start(uint32_t seed, Odds odds);
    void Stop() { is_on_ = false; }
    // Goes on with the seed's faults where they stopped. Throws when none were started.
    void Resume();
    bool IsOn() const { return is_on_; }
    const Odds& GetOdds() const { return odds_; }

    // The fault that befalls this request, if any.
    std::optional<RequestFault> Pick(const VRL::RecordType& request);
    // How many of each kind it has made, as "drop 3 cut 1 delay 20 refuse 9".
    std::string Counts() const;

    // What a trouble delay adds at most.
    static constexpr double kLongestDelaySeconds = 4;

private:
    // A refusal in the reply's own terms; none when the reply has no way to say no.
    std::optional<RequestFault> Refusal(const VRL::RecordType& request);

    std::mt19937 chance_;
    Odds odds_;
    std::array<int, 4> counts_{};
    bool is_on_ = false;
    bool was_started_ = false;
};

}  // namespace zqd::standin
