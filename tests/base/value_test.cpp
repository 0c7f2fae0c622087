/*
 * Covers a value that can hold many types and gives its content back only as the type it was made
 * with, apart from the looser ToInteger and GetOr. Shared objects can also be asked for by their
 * base classes, and a pointer to a tracked object turns null when that object dies.
 */
#include "base/value.h"

#include <gmock/gmock.h>

namespace zqd {
namespace {

ZQD_ENUM(eTab, int32_t, Cards, Items);

struct Named {
    virtual ~Named() = default;
};
struct Priced {
    virtual ~Priced() = default;
    int price = 7;
};
// Two polymorphic bases lie at different addresses within an Item, so going from one to the other
// needs a real cast.
struct Item : Named, Priced {};
struct Sword : Item {};
struct Widget : Trackable {};

TEST(Value, KeepsItsExactType) {
    const ValueList values = {int16_t{3}, eTab::Items, "text", 1.5f, true, DateTime(2020, 1, 2), nullptr};
    EXPECT_EQ(values[0].Get<int16_t>(), 3);
    EXPECT_THROW(values[0].Get<int>(), Error);
    EXPECT_FALSE(values[1].Is<int>());
    EXPECT_EQ(values[1].ToInteger(), 1);
    EXPECT_EQ(values[3].GetOr(2.0), 2.0);
    // Null reads as an empty string, but not as a number.
    EXPECT_EQ(values[6].Get<std::string>(), "");
    EXPECT_THROW(values[6].Get<int>(), Error);
    EXPECT_EQ(FormatValues("{0:00} {1} {2} {3:F2} {4} {5:yy}{6}", values), "03 Items text 1.50 True 20");

    EXPECT_TRUE(values[2] == std::string("text"));
    // The int16_t 3 differs from the int 3, as equality compares types too.
    EXPECT_FALSE(values[0] == 3);
    EXPECT_EQ(Value::Of(List<int>{1, 2}).Get<List<int>>()[1], 2);
}

TEST(Value, GivesASharedObjectAsAnyOfItsClasses) {
    const Shared<Priced> sword = MakeShared<Sword>();
    const Value value = sword;
    EXPECT_EQ(value.Get<Shared<Item>>(), As<Item>(sword));
    EXPECT_EQ(value.Get<Shared<const Priced>>()->price, 7);
    EXPECT_TRUE(value.Is<Shared<Named>>());
    EXPECT_TRUE(value == As<Named>(sword));
    EXPECT_EQ(value.ToString(), "Sword");
    // The object's real class decides, and an Item is no Sword.
    EXPECT_THROW(Value(MakeShared<Item>()).Get<Shared<Sword>>(), Error);
    EXPECT_EQ(Value(ShareList<int>({4})).Get<SharedList<int>>()->First(), 4);
    EXPECT_FALSE(Value(Shared<Item>()).Get<Shared<Item>>());
}

TEST(Value, BecomesNullWithItsSceneObject) {
    auto widget = std::make_unique<Widget>();
    const Value value = widget.get();
    EXPECT_EQ(value.Get<Ref<Widget>>().Get(), widget.get());
    widget.reset();
    EXPECT_TRUE(value.IsNull());
    EXPECT_FALSE(value.Get<Ref<Widget>>());
}

}  // namespace
}  // namespace zqd
