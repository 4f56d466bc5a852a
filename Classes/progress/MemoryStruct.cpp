/*
 * Grows an owned byte block by allocating a longer one, copying both parts and swapping it in.
 */
#include "Classes/progress/MemoryStruct.h"

#include <cstring>
#include <new>

MemoryStruct::~MemoryStruct()
{
    delete[] mMemory;
}

bool MemoryStruct::append(const void* data, std::size_t size)
{
    if (size == 0) return true;
    // Refuses sizes whose sum would wrap around and allocate too little.
    if (size > static_cast<std::size_t>(-1) - mSize) return false;
    unsigned char* longer = new (std::nothrow) unsigned char[mSize + size];
    if (!longer) return false;
    if (mSize > 0) std::memcpy(longer, mMemory, mSize);
    std::memcpy(longer + mSize, data, size);
    delete[] mMemory;
    mMemory = longer;
    mSize += size;
    return true;
}
