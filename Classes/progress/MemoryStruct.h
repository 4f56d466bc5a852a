#pragma once

#include <cstddef>

// Bytes of a downloaded or cached picture, kept in GameApi's picture store under its key. The
// struct owns its bytes; the store owns the struct.
struct MemoryStruct {
    MemoryStruct() = default;
    ~MemoryStruct();
    MemoryStruct(const MemoryStruct&) = delete;
    MemoryStruct& operator=(const MemoryStruct&) = delete;

    // Adds `size` bytes at the end (a download arrives in blocks). False, with the bytes
    // unchanged, when memory for the longer block cannot be had.
    bool append(const void* data, std::size_t size);

    unsigned char* mMemory = nullptr; // mSize bytes, allocated with array new
    std::size_t mSize = 0;
};
