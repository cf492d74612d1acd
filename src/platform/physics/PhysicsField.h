#pragma once
// A collider's or body's field that game code may set at any time. Every setting moves one
// count on, so that the world knows in a step whether any field may have changed since the
// last one: mostly none has, and it need not compare the fields of every collider it holds.

#include <cstdint>

namespace engine {

// Settings of any PhysicsField so far.
inline std::uint64_t& PhysicsFieldWrites() {
    static std::uint64_t writes = 0;
    return writes;
}

template <class T>
class PhysicsField {
public:
    PhysicsField(const T& value) : value_(value) {}
    PhysicsField& operator=(const T& value) {
        value_ = value;
        ++PhysicsFieldWrites();
        return *this;
    }
    operator const T&() const { return value_; }
    const T& Get() const { return value_; }
    // For a field visitor, which may write through it.
    T& Edit() {
        ++PhysicsFieldWrites();
        return value_;
    }
    friend bool operator==(const PhysicsField& a, const T& b) { return a.value_ == b; }

private:
    T value_;
};

}  // namespace engine
