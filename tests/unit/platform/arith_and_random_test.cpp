/*
 * Checks 16-bit integer arithmetic, from rounding through overflow errors to division, and then
 * the random generator's first value, repeatability and range.
 */
#include <gtest/gtest.h>

#include "platform/runtime/Arith.h"
#include "platform/runtime/Rnd.h"

namespace fjv::platform {
namespace {

TEST(Arith, CIntRoundsHalvesToEven) {
  const struct {
    double in;
    int out;
  } cases[] = {
      {0.5, 0},       {1.5, 2},    {2.5, 2},         {-0.5, 0},        {-1.5, -2},       {16.025, 16},
      {-16.025, -16}, {12.82, 13}, {641.0 / 40, 16}, {481.0 / 40, 12}, {32767.4, 32767}, {-32768.4, -32768},
  };
  for (const auto& c : cases) EXPECT_EQ(CInt(c.in), c.out) << c.in;
}

TEST(Arith, OverflowRaisesTheRuntimeError) {
  // A tie between 32767 and 32768 goes to the even 32768, one past the 16-bit top, while 32767.4
  // above still fits.
  EXPECT_THROW(CInt(32767.5), RuntimeError);
  EXPECT_THROW(CInt(-32769), RuntimeError);
  EXPECT_EQ(Mul16(32, 1000), 32000);
  try {
    Mul16(33, 1000);
    FAIL() << "no overflow";
  } catch (const RuntimeError& e) {
    EXPECT_EQ(e.number(), err::kOverflow);
  }
}

TEST(Arith, IntegerDivisionRoundsOperandsThenTruncates) {
  // -7.5 is cut towards zero; rounding down would give -8.
  EXPECT_EQ(IntDiv(-15, 2), -7);
  EXPECT_EQ(IntDiv(15, 2), 7);
  EXPECT_EQ(IntDiv(2.5, 1), 2);                // 2.5 rounds to 2 first
  EXPECT_EQ(IntDiv(3.5, 2), 2);                // 3.5 rounds to 4
  EXPECT_THROW(IntDiv(1, 0.4), RuntimeError);  // 0.4 rounds to 0
}

TEST(Rnd, SameSequenceEveryRunAndUniformInUnitInterval) {
  Rnd a, b;
  // First value of the generator from its fixed start: (327680 * 1140671485 + 12820163) mod 2^24.
  const unsigned long long first = (327680ULL * 1140671485ULL + 12820163ULL) % (1ULL << 24);
  EXPECT_FLOAT_EQ(a.Next(), static_cast<float>(first) / 16777216.0f);
  // Brings b level with a, which has already given one value, so the loop compares the same
  // positions of both sequences.
  b.Next();
  double sum = 0;
  for (int i = 0; i < 100000; ++i) {
    const float u = a.Next();
    ASSERT_EQ(u, b.Next());
    ASSERT_GE(u, 0.0f);
    ASSERT_LT(u, 1.0f);
    sum += u;
  }
  // The sequence is fixed, so this mean is the same on every run and the tolerance cannot fail by
  // chance.
  EXPECT_NEAR(sum / 100000, 0.5, 0.01);
}

}  // namespace
}  // namespace fjv::platform
