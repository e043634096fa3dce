/*
 * Converts between integers and big-endian bytes; storing drops the high bytes that do not fit, so
 * 0x1234 stored in one byte becomes 0x34.
 */
#pragma once

#include <stddef.h>
#include <stdint.h>

static inline uint64_t load_big_endian(const uint8_t *bytes, size_t size)
{
    uint64_t value = 0;
    for (size_t i = 0; i < size; ++i)
        value = value << 8 | bytes[i];
    return value;
}

static inline void store_big_endian(uint8_t *bytes, size_t size, uint64_t value)
{
    for (size_t i = size; i > 0; --i, value >>= 8)
        bytes[i - 1] = (uint8_t)value;
}
