#pragma once
// Arithmetic that behaves like range- and overflow-checked Pascal code: a result that does not fit
// its type raises ERangeError instead of wrapping. Round is half-to-even, Trunc cuts toward zero.
#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <utility>

class ERangeError : public std::range_error
{
public:
    using std::range_error::range_error;
};

class EDivByZero : public std::domain_error
{
public:
    using std::domain_error::domain_error;
};

// Value converted to T, or ERangeError when it does not fit.
template <std::integral T, typename V>
T CheckedCast(V Value)
{
    if constexpr (std::is_floating_point_v<V>) {
        if (!(Value >= static_cast<V>(std::numeric_limits<T>::min())
              && Value <= static_cast<V>(std::numeric_limits<T>::max())))
            throw ERangeError("Range check error");
        return static_cast<T>(Value);
    } else {
        if (!std::in_range<T>(Value))
            throw ERangeError("Range check error");
        return static_cast<T>(Value);
    }
}

template <std::integral T>
T CheckedAdd(T A, T B)
{
    T R;
    if (__builtin_add_overflow(A, B, &R))
        throw ERangeError("Integer overflow");
    return R;
}

template <std::integral T>
T CheckedSub(T A, T B)
{
    T R;
    if (__builtin_sub_overflow(A, B, &R))
        throw ERangeError("Integer overflow");
    return R;
}

template <std::integral T>
T CheckedMul(T A, T B)
{
    T R;
    if (__builtin_mul_overflow(A, B, &R))
        throw ERangeError("Integer overflow");
    return R;
}

// Integer division as "div": truncates toward zero; a zero divisor raises EDivByZero.
template <std::integral T>
T CheckedDiv(T A, T B)
{
    if (B == 0)
        throw EDivByZero("Division by zero");
    if constexpr (std::is_signed_v<T>) {
        if (A == std::numeric_limits<T>::min() && B == -1)
            throw ERangeError("Integer overflow");
    }
    return A / B;
}

template <std::integral T>
T CheckedMod(T A, T B)
{
    if (B == 0)
        throw EDivByZero("Division by zero");
    if constexpr (std::is_signed_v<T>) {
        if (B == -1)
            return 0;
    }
    return A % B;
}

namespace CheckedDetail {
// 2^63 as a double: the first value that no longer fits into int64.
constexpr double Int64Limit = 9223372036854775808.0;
[[noreturn]] void ThrowInvalidFloat();
inline std::int64_t Fitted(double Value)
{
    if (std::isnan(Value) || Value >= Int64Limit || Value < -Int64Limit)
        ThrowInvalidFloat();
    return static_cast<std::int64_t>(Value);
}
}

// Nearest integer, exact halves to the even one (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
// A value outside the 64-bit range or not a number raises ERangeError. Inline: every event time
// of a load is rounded.
inline std::int64_t Round(double Value)
{
    // Below 2^52 in size, adding and taking away 2^52 leaves no fraction: the addition rounds in
    // the current mode (by default to nearest, ties to even) as nearbyint would, without its call
    // into the maths library, which saves and restores the whole floating-point state each time.
    constexpr double Shift = 4503599627370496.0;   // 2^52
    if (Value >= 0 && Value < Shift)
        return static_cast<std::int64_t>((Value + Shift) - Shift);
    if (Value < 0 && Value > -Shift)
        return static_cast<std::int64_t>((Value - Shift) + Shift);
    return CheckedDetail::Fitted(std::nearbyint(Value));
}

// Toward zero (2.9 -> 2, -2.9 -> -2); out of range or not a number raises ERangeError.
inline std::int64_t Trunc(double Value)
{
    return CheckedDetail::Fitted(std::trunc(Value));
}

// Round or Trunc straight into a narrower type, checked.
template <std::integral T>
T RoundTo(double Value) { return CheckedCast<T>(Round(Value)); }
template <std::integral T>
T TruncTo(double Value) { return CheckedCast<T>(Trunc(Value)); }
