// Precompiled for the tests, after std_headers.h.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
