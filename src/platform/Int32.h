// 32-bit counter arithmetic for saved values. Counters in the store are 32-bit signed integers
// that wrap around like a two's-complement machine word instead of overflowing into undefined
// behaviour; every addition or multiplication of stored values goes through these helpers.
#pragma once
#include <cstdint>

namespace pd {

inline int32_t WrapAdd(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

inline int32_t WrapSub(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}

inline int32_t WrapMul(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
}

}  // namespace pd
