// An owning pointer that copies what it owns: the copy of a ClonedPtr holds
// its own deep copy (made by the Clone function it is declared with), never a
// share of the original. It lets a class that owns one polymorphic or
// non-copyable part keep value semantics, so that its copy constructor and
// assignment can be the compiler's.
//
// Clone is the only copying path: a class whose copies must leave out some of
// the source (the pattern brush takes the tiles and starts with the default
// colours) says so in its Clone function. The pointee may be an incomplete
// type where the holder is declared; it must be complete where the holder is
// copied or destroyed.
#pragma once

#include <cstddef>
#include <memory>
#include <utility>

namespace vkl {

template <class T, std::unique_ptr<T> (*Clone)(const T&)> class ClonedPtr {
public:
    ClonedPtr() = default;
    ClonedPtr(std::nullptr_t) {}
    ClonedPtr(std::unique_ptr<T> owned) : ptr_(std::move(owned)) {}
    ClonedPtr(const ClonedPtr& other) : ptr_(other.ptr_ ? Clone(*other.ptr_) : nullptr) {}
    ClonedPtr(ClonedPtr&&) noexcept = default;
    ClonedPtr& operator=(const ClonedPtr& other)
    {
        if (&other != this)
            ptr_ = other.ptr_ ? Clone(*other.ptr_) : nullptr;
        return *this;
    }
    ClonedPtr& operator=(ClonedPtr&&) noexcept = default;
    ClonedPtr& operator=(std::unique_ptr<T> owned)
    {
        ptr_ = std::move(owned);
        return *this;
    }
    ClonedPtr& operator=(std::nullptr_t)
    {
        ptr_.reset();
        return *this;
    }
    ~ClonedPtr() = default;

    T* get() const { return ptr_.get(); }
    T& operator*() const { return *ptr_; }
    T* operator->() const { return ptr_.get(); }
    explicit operator bool() const { return static_cast<bool>(ptr_); }
    void reset() { ptr_.reset(); }

    friend bool operator==(const ClonedPtr& p, std::nullptr_t) { return !p.ptr_; }

private:
    std::unique_ptr<T> ptr_;
};

} // namespace vkl
