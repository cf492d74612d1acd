#pragma once
// The field visitor: a component lists its public fields once, and the same list reads them
// from content, copies them into a clone and remaps references that point inside the clone.
//
//     void VisitFields(FieldVisitor& v) override {
//         v.Field("MoveSpeed", MoveSpeed);
//         v.Field("Basket", Basket);   // Ref<GameObject>: remapped on Instantiate
//     }
//
// Supported: bool, int, float, std::string, vectors and quaternions, colours, gradients, enums,
// Ref<T> to a scene object or component, std::shared_ptr<T> to a loaded resource (a path in
// content), and std::vector of any of these. A new value type opts in with a FieldTraits
// specialisation.

#include <nlohmann/json_fwd.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/MathUtil.h"
#include "platform/core/Object.h"

namespace engine {

class GameObject;
class Component;

// Resolves what content refers to while a tree is being read.
class FieldReadContext {
public:
    virtual ~FieldReadContext() = default;
    // A scene object or component named by a path in the content being read (or a template
    // named by {"template": path}); nullptr if nothing matches.
    // pick maps the object found to what the field holds (the object, its transform or one of
    // its components).
    virtual Object* ResolveObject(const nlohmann::json& value, Object* (*pick)(GameObject&)) = 0;
    // Where the value came from, for error messages.
    virtual std::string Where() const = 0;
};

// Maps originals to their clones while a tree is copied.
using CloneMap = std::unordered_map<const Object*, Object*>;

struct FieldOps {
    void (*read)(const nlohmann::json& value, void* field, FieldReadContext& context);
    void (*copy)(void* destination, const void* source, const CloneMap& clones);
};

template <class T, class Enable = void>
struct FieldTraits;  // specialised per supported type; Ops() returns the operations

class FieldVisitor {
public:
    virtual ~FieldVisitor() = default;

    template <class T>
    void Field(std::string_view name, T& value) {
        Visit(name, &value, FieldTraits<T>::Ops());
    }

protected:
    virtual void Visit(std::string_view name, void* field, const FieldOps& ops) = 0;
};

// --- building blocks for FieldTraits, defined in Fields.cpp
namespace fields {
[[noreturn]] void Fail(FieldReadContext& context, std::string_view what);
std::size_t ArraySize(const nlohmann::json& value, FieldReadContext& context);
const nlohmann::json& ArrayAt(const nlohmann::json& value, std::size_t index);
std::string ReadString(const nlohmann::json& value, FieldReadContext& context);
int ReadInt(const nlohmann::json& value, FieldReadContext& context);
bool IsNull(const nlohmann::json& value);
}  // namespace fields

#define ENGINE_DECLARE_FIELD(Type)                 \
    template <>                                    \
    struct FieldTraits<Type> {                     \
        static const FieldOps& Ops();              \
    }

ENGINE_DECLARE_FIELD(bool);
ENGINE_DECLARE_FIELD(int);
ENGINE_DECLARE_FIELD(float);
ENGINE_DECLARE_FIELD(std::string);
ENGINE_DECLARE_FIELD(Vector2);
ENGINE_DECLARE_FIELD(Vector3);
ENGINE_DECLARE_FIELD(Vector4);
ENGINE_DECLARE_FIELD(Quaternion);  // content: Euler degrees [x, y, z]
ENGINE_DECLARE_FIELD(Color);       // content: [r, g, b] or [r, g, b, a], reals
ENGINE_DECLARE_FIELD(Color32);     // content: [r, g, b] or [r, g, b, a], bytes
ENGINE_DECLARE_FIELD(Gradient);    // content: {"colors": [[time, r, g, b]], "alphas": [[time, a]]}

// Enumerations are stored in content as their number.
template <class E>
struct FieldTraits<E, std::enable_if_t<std::is_enum_v<E>>> {
    static const FieldOps& Ops() {
        static const FieldOps ops{
            [](const nlohmann::json& v, void* f, FieldReadContext& c) {
                *static_cast<E*>(f) = static_cast<E>(fields::ReadInt(v, c));
            },
            [](void* d, const void* s, const CloneMap&) { *static_cast<E*>(d) = *static_cast<const E*>(s); }};
        return ops;
    }
};

// A reference to a scene object or component: a path in content; remapped into a clone.
template <class T>
struct FieldTraits<Ref<T>> {
    static const FieldOps& Ops() {
        static const FieldOps ops{
            [](const nlohmann::json& v, void* f, FieldReadContext& c) {
                auto& ref = *static_cast<Ref<T>*>(f);
                if (fields::IsNull(v)) {
                    ref = nullptr;
                    return;
                }
                Object* target = c.ResolveObject(v, &Pick);
                T* typed = dynamic_cast<T*>(target);
                if (!typed) fields::Fail(c, "names no object of the field's type");
                ref = typed;
            },
            [](void* d, const void* s, const CloneMap& clones) {
                const auto& source = *static_cast<const Ref<T>*>(s);
                auto& destination = *static_cast<Ref<T>*>(d);
                T* target = source.Get();
                const auto it = clones.find(target);
                destination = it == clones.end() ? target : dynamic_cast<T*>(it->second);
            }};
        return ops;
    }
    static Object* Pick(GameObject& object);  // defined in GameObject.h
};

// A loaded resource: its path in content; clones share it.
template <class T>
struct FieldTraits<std::shared_ptr<T>> {
    static const FieldOps& Ops() {
        static const FieldOps ops{
            [](const nlohmann::json& v, void* f, FieldReadContext& c) {
                auto& p = *static_cast<std::shared_ptr<T>*>(f);
                p = fields::IsNull(v) ? nullptr : T::LoadResource(fields::ReadString(v, c));
            },
            [](void* d, const void* s, const CloneMap&) {
                *static_cast<std::shared_ptr<T>*>(d) = *static_cast<const std::shared_ptr<T>*>(s);
            }};
        return ops;
    }
};

template <class T>
struct FieldTraits<std::vector<T>> {
    static const FieldOps& Ops() {
        static const FieldOps ops{
            [](const nlohmann::json& v, void* f, FieldReadContext& c) {
                auto& list = *static_cast<std::vector<T>*>(f);
                const std::size_t n = fields::ArraySize(v, c);
                list.assign(n, T{});
                for (std::size_t i = 0; i < n; ++i) FieldTraits<T>::Ops().read(fields::ArrayAt(v, i), &list[i], c);
            },
            [](void* d, const void* s, const CloneMap& clones) {
                const auto& source = *static_cast<const std::vector<T>*>(s);
                auto& destination = *static_cast<std::vector<T>*>(d);
                destination.assign(source.size(), T{});
                for (std::size_t i = 0; i < source.size(); ++i)
                    FieldTraits<T>::Ops().copy(&destination[i], &source[i], clones);
            }};
        return ops;
    }
};

}  // namespace engine
