#include <gmock/gmock.h>

#include "core/non_copy_value_attribute.h"
#include "core/two_way_enumerator.h"

namespace zqd {
namespace {

struct OneToThree : IEnumerator<int> {
    bool MoveNext() override { return ++asked <= 3; }
    int Current() const override { return asked; }
    void Reset() override { asked = 0; }
    int asked = 0;
};

TEST(TwoWayEnumerator, StepsBackOverWhatItHasRead) {
    const auto source = MakeShared<OneToThree>();
    TwoWayEnumerator<int> items(source);
    EXPECT_THROW(items.Current(), Error);

    std::string seen;
    for (char step : std::string_view(">>><<<>>>")) {
        seen += (step == '>' ? items.MoveNext() : items.MovePrevious()) ? "" : "!";
        seen += std::to_string(items.Current());
    }
    EXPECT_EQ(seen, "12321!123!3");
    EXPECT_EQ(source->asked, 4);

    items.Reset();
    ASSERT_TRUE(items.MoveNext());
    EXPECT_EQ(items.Current(), 1);
    EXPECT_THROW(TwoWayEnumerator<int>(nullptr), Error);
}

TEST(NonCopyValueAttribute, StopsTheNamedCopierOrAll) {
    using Marker = VRL::NonCopyValueAttribute;
    const Marker markers[] = {Marker(typeid(OneToThree)), Marker()};
    EXPECT_FALSE(Marker::isCopyable<OneToThree>({markers, 1}));
    EXPECT_TRUE(Marker::isCopyable<int>({markers, 1}));
    EXPECT_FALSE(Marker::isCopyable<int>(markers));
}

}  // namespace
}  // namespace zqd
