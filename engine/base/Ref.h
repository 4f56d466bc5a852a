#pragma once

#include <cstddef>

namespace engine {

// Intrusive reference count shared by every engine object.
// A new object starts with one reference owned by its creator; autorelease()
// hands that reference to the current AutoreleasePool, which drops it after
// the frame.
class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    void retain();
    void release();
    Ref* autorelease();
    unsigned int getReferenceCount() const { return mReferenceCount; }

    // Number of Ref objects alive in the process; tests use it to find leaks.
    static std::size_t liveObjectCount();

    // Engine objects are made in recycled storage: objects that come and go every frame reuse
    // the blocks of the ones gone before (plain heap blocks under the address sanitizer, so
    // that it still sees every use of a freed object).
    static void* operator new(std::size_t size);
    static void operator delete(void* block, std::size_t size) noexcept;

protected:
    Ref();

private:
    unsigned int mReferenceCount = 1;
};

// Releases a held reference and clears the pointer.
template <class T>
inline void safeRelease(T*& object)
{
    if (object) {
        object->release();
        object = nullptr;
    }
}

// Replaces a retained member pointer: retains the new value, releases the old one.
template <class T>
inline void assignRetained(T*& member, T* value)
{
    if (member == value) return;
    if (value) value->retain();
    if (member) member->release();
    member = value;
}

// Two-phase creation: construct, init(args...), autorelease; null when init fails.
template <class T, class... Args>
T* createAutoreleased(Args&&... args)
{
    T* object = new T();
    if (object->init(static_cast<Args&&>(args)...)) {
        object->autorelease();
        return object;
    }
    delete object;
    return nullptr;
}

// The same with a named initialiser: createAutoreleasedWith<Sprite>(&Sprite::initWithFile, name).
template <class T, class Init, class... Args>
T* createAutoreleasedWith(Init init, Args&&... args)
{
    T* object = new T();
    if ((object->*init)(static_cast<Args&&>(args)...)) {
        object->autorelease();
        return object;
    }
    delete object;
    return nullptr;
}

} // namespace engine
