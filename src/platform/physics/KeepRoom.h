#pragma once
// Inside the physics backend: room in a kept list, taken ahead of need. The frames that add a
// collider give the step's lists room for what the colliders can make, so that a step in a
// frame that adds nothing never grows one.

#include <algorithm>
#include <cstddef>
#include <vector>

namespace engine::physics {

// Touching pairs, trigger or solid, a collider is given room for: an item in a pile touches the
// ground and a few others, and each pair is shared by two. Whole races reach about 0.7 a
// collider, trigger and solid pairs together.
inline constexpr std::size_t kPairsPerCollider = 2;

// At least doubles when it grows, so that adding colliders one by one copies each list only a
// few times.
template <class T>
void KeepRoom(std::vector<T>& list, std::size_t n) {
    if (list.capacity() < n) list.reserve(std::max(n, 2 * list.capacity()));
}

}  // namespace engine::physics
