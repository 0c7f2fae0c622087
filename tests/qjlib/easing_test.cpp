/*
 * Pins the easing curves to known numbers, first through the lookup by type and then by direct
 * calls at the ends of the time range and beyond. Each curve takes a start value, an end value and
 * a time, and the tests judge how far along the span the result lies.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "qjlib/qjx_easing.h"

namespace zqd {
namespace {

using Type = QJX_Easing::EasingType;

TEST(Easing, EveryCurveHasItsShape) {
    // The share of the way at the times 0.3 and 0.8.
    const struct {
        Type type;
        float early, late;
    } curves[] = {
        {Type::Linear, 0.30000f, 0.80000f},         {Type::Bounce, 0.68062f, 0.94000f},
        {Type::BackEaseIn, -0.08020f, 0.29420f},    {Type::BackEaseOut, 0.90713f, 1.04645f},
        {Type::BackEaseInOut, -0.07883f, 1.09256f}, {Type::CircEaseIn, 0.04606f, 0.40000f},
        {Type::CircEaseOut, 0.71414f, 0.97980f},    {Type::CircEaseInOut, 0.10000f, 0.95826f},
        {Type::CubicEaseIn, 0.02700f, 0.51200f},    {Type::CubicEaseOut, 0.65700f, 0.99200f},
        {Type::CubicEaseInOut, 0.10800f, 0.96800f}, {Type::ExpoEaseIn, 0.00781f, 0.25000f},
        {Type::ExpoEaseOut, 0.87500f, 0.99609f},    {Type::ExpoEaseInOut, 0.03125f, 0.99219f},
        {Type::QuadEaseIn, 0.09000f, 0.64000f},     {Type::QuadEaseOut, 0.51000f, 0.96000f},
        {Type::QuadEaseInOut, 0.18000f, 0.92000f},  {Type::QuartEaseIn, 0.00810f, 0.40960f},
        {Type::QuartEaseOut, 0.75990f, 0.99840f},   {Type::QuartEaseInOut, 0.06480f, 0.98720f},
        {Type::QuintEaseIn, 0.00243f, 0.32768f},    {Type::QuintEaseOut, 0.83193f, 0.99968f},
        {Type::QuintEaseInOut, 0.03888f, 0.99488f}, {Type::SineEaseIn, 0.10899f, 0.69098f},
        {Type::SineEaseOut, 0.45399f, 0.95106f},    {Type::SineEaseInOut, 0.20611f, 0.90451f},
        {Type::Spring, 0.76142f, 0.97236f},         {Type::ElasticEaseIn, -0.00391f, -0.12500f},
        {Type::ElasticEaseOut, 0.87500f, 1.00195f}, {Type::ElasticEaseInOut, -0.01563f, 0.99219f},
    };
    for (const auto& [type, early, late] : curves) {
        SCOPED_TRACE(EnumName(type));
        const QJX_Easing::EasingFunction ease = QJX_Easing::GetFunction(type);
        // The ends get a wider tolerance than the middle because an exponential curve does not
        // quite reach them: its share at time 0 is 1/1024, which over a span of 2 leaves about
        // 0.00195.
        EXPECT_NEAR(ease(5, 7, 0), 5, 0.002f);
        // A share is scaled by the span of 2 and added to the start. QuadEaseIn at 0.3 has the
        // share 0.09, so 5.18 is expected; a negative share, as in BackEaseIn, lands below 5.
        EXPECT_NEAR(ease(5, 7, 0.3f), 5 + 2 * early, 0.0001f);
        EXPECT_NEAR(ease(5, 7, 0.8f), 5 + 2 * late, 0.0001f);
        EXPECT_NEAR(ease(5, 7, 1), 7, 0.002f);
    }
    EXPECT_THROW(QJX_Easing::GetFunction(Type{30}), Error);
    EXPECT_THROW(QJX_Easing::GetFunction(Type{-1}), Error);
}

TEST(Easing, EndsAndBeyond) {
    // Linear and spring hold the time at 1, while easeInQuad does not and gives 2 squared, which
    // is 4.
    EXPECT_EQ(QJX_Easing::linear(0, 10, 1.5f), 10);
    EXPECT_EQ(QJX_Easing::spring(0, 1, 2), 1);
    EXPECT_EQ(QJX_Easing::easeInQuad(0, 1, 2), 4);
    EXPECT_EQ(QJX_Easing::easeInExpo(0, 1, 0), 1.f / 1024);
    EXPECT_EQ(QJX_Easing::bounce(0, 1, 1), 1);
    EXPECT_EQ(QJX_Easing::easeInBack(0, 1, 1), 1);
    EXPECT_EQ(QJX_Easing::easeOutBack(0, 1, 0), 0);
    EXPECT_EQ(QJX_Easing::easeOutElastic(0, 1, 1), 1);
    // Past time 1 the circle's square root gets a negative argument, 1 - 4, so the result is NaN.
    EXPECT_TRUE(std::isnan(QJX_Easing::easeInCirc(0, 1, 2)));
    // Angles take the shorter way round and are not wrapped afterwards: 350 to 10 is 20 forward,
    // giving 370, and half way from 10 to 350 is 10 back, giving 0.
    EXPECT_EQ(QJX_Easing::clerp(350, 10, 1), 370);
    EXPECT_EQ(QJX_Easing::clerp(10, 350, 0.5f), 0);
    EXPECT_EQ(QJX_Easing::clerp(0, 180, 0.5f), 90);
    EXPECT_EQ(QJX_Easing::punch(1, 1), 0);
    EXPECT_NEAR(QJX_Easing::punch(1, 0.075f), 0.5946f, 0.0001f);
}

}  // namespace
}  // namespace zqd
