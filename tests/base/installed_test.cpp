/*
 * Checks that a default object answers until another is installed, that Install hands back the
 * object it replaces, and that installing null brings the defaults back.
 */
#include "base/installed.h"

#include <gmock/gmock.h>

namespace zqd {
namespace {

class Greeter : public Installed<Greeter> {
public:
    // Replaced objects come back as Greeter pointers, so destroying a Loud through one needs this
    // to be virtual.
    virtual ~Greeter() = default;
    virtual int Answer() const { return 0; }
};

class Loud : public Greeter {
public:
    explicit Loud(int answer) : answer_(answer) {}
    int Answer() const override { return answer_; }

private:
    int answer_;
};

TEST(Installed, TheDefaultsAnswerUntilOneIsInstalledAndAgainAfterAnEmptyOne) {
    EXPECT_EQ(Greeter::Current().Answer(), 0);

    const std::unique_ptr<Greeter> defaults = Greeter::Install(std::make_unique<Loud>(7));
    EXPECT_EQ(defaults->Answer(), 0);
    EXPECT_EQ(Greeter::Current().Answer(), 7);

    const std::unique_ptr<Greeter> first = Greeter::Install(std::make_unique<Loud>(9));
    EXPECT_EQ(first->Answer(), 7);
    EXPECT_EQ(Greeter::Current().Answer(), 9);

    const std::unique_ptr<Greeter> second = Greeter::Install(nullptr);
    EXPECT_EQ(second->Answer(), 9);
    EXPECT_EQ(Greeter::Current().Answer(), 0);
}

}  // namespace
}  // namespace zqd
