#pragma once
// Base of everything a handle can point at, and the handle itself.
//
// Objects die at the end of the frame in which they were destroyed. A Ref keeps a share of
// the object's life token, so a Ref to a dead object reads as null instead of dangling.

#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace engine {

// Thrown when code goes through a null or dead Ref; the engine reports it and moves on to the
// next callback, as it does for any failure inside a callback.
class NullReferenceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Object {
public:
    Object() : life_(std::make_shared<bool>(true)) {}
    virtual ~Object() { *life_ = false; }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // False once the object has been torn down at the end of a frame.
    bool IsAlive() const { return *life_; }
    const std::shared_ptr<bool>& LifeToken() const { return life_; }

private:
    std::shared_ptr<bool> life_;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : object_(object), life_(object ? object->LifeToken() : nullptr) {}
    Ref(T& object) : Ref(&object) {}
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) : Ref(other.Get()) {}

    // The object, or nullptr when none was set or it has been destroyed.
    T* Get() const { return life_ && *life_ ? object_ : nullptr; }
    T* operator->() const { return &Checked(); }
    T& operator*() const { return Checked(); }
    explicit operator bool() const { return Get() != nullptr; }
    operator T*() const { return Get(); }

    friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }
    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, T* b) { return a.Get() == b; }

private:
    T& Checked() const {
        T* p = Get();
        if (!p) throw NullReferenceError("access through a null or destroyed reference");
        return *p;
    }

    T* object_ = nullptr;
    std::shared_ptr<bool> life_;
};

}  // namespace engine
