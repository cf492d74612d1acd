/*
 * Supplies the read and copy operations for fields that hold plain values, from bool to Gradient.
 * Each Ops() hands out one static FieldOps, which PlainOps builds from a small reader type; the
 * readers lean on the checks in the fields namespace. A value of the wrong shape ends in Fail,
 * which throws with the context's location, and since the field is assigned only after its reader
 * returns, a failed read leaves the old value in place.
 */
#include "platform/core/Fields.h"

#include <nlohmann/json.hpp>

namespace engine {

using nlohmann::json;

namespace fields {

void Fail(FieldReadContext& context, std::string_view what) {
    throw std::runtime_error(context.Where() + ": " + std::string(what));
}

std::size_t ArraySize(const json& value, FieldReadContext& context) {
    if (!value.is_array()) Fail(context, "expected a list");
    return value.size();
}

// An index past the end throws the JSON library's own exception, without the context's location;
// the vector reader stays in range by taking its count from ArraySize.
const json& ArrayAt(const json& value, std::size_t index) { return value.at(index); }

std::string ReadString(const json& value, FieldReadContext& context) {
    if (!value.is_string()) Fail(context, "expected text");
    return value.get<std::string>();
}

// Goes by how the number is written: 3 is accepted, 3.0 is a real and is refused. Enum fields are
// read through here as well.
int ReadInt(const json& value, FieldReadContext& context) {
    if (!value.is_number_integer()) Fail(context, "expected a whole number");
    return value.get<int>();
}

bool IsNull(const json& value) { return value.is_null(); }

namespace {
// Whole numbers are accepted too, so content may write 1 for 1.0.
float ReadFloat(const json& value, FieldReadContext& context) {
    if (!value.is_number()) Fail(context, "expected a number");
    return value.get<float>();
}

// Accepts from minimum to N numbers. Entries the list leaves out stay 0, so a caller that passes a
// smaller minimum must check the list's size to give them another default.
template <int N>
std::array<float, N> ReadNumbers(const json& value, FieldReadContext& context, int minimum = N) {
    if (!value.is_array() || static_cast<int>(value.size()) < minimum || static_cast<int>(value.size()) > N)
        Fail(context, "expected a list of " + std::to_string(N) + " numbers");
    std::array<float, N> out{};
    for (std::size_t i = 0; i < value.size(); ++i) out[i] = ReadFloat(value[i], context);
    return out;
}
}  // namespace

}  // namespace fields

namespace {

// The clone map is ignored because these types hold no references to scene objects.
template <class T>
void CopyPlain(void* d, const void* s, const CloneMap&) {
    *static_cast<T*>(d) = *static_cast<const T*>(s);
}

// The argument only names the reader's type. The lambda makes a fresh Read on each call and
// captures nothing, which lets it convert to the plain function pointer in FieldOps; a reader
// therefore cannot carry state.
template <class T, class Read>
const FieldOps& PlainOps(Read) {
    static const FieldOps ops{[](const json& v, void* f, FieldReadContext& c) { *static_cast<T*>(f) = Read{}(v, c); },
                              &CopyPlain<T>};
    return ops;
}

struct ReadBool {
    bool operator()(const json& v, FieldReadContext& c) const {
        if (!v.is_boolean()) fields::Fail(c, "expected true or false");
        return v.get<bool>();
    }
};
struct ReadInt {
    int operator()(const json& v, FieldReadContext& c) const { return fields::ReadInt(v, c); }
};
struct ReadFloat {
    float operator()(const json& v, FieldReadContext& c) const { return fields::ReadFloat(v, c); }
};
struct ReadString {
    std::string operator()(const json& v, FieldReadContext& c) const { return fields::ReadString(v, c); }
};
struct ReadVec2 {
    Vector2 operator()(const json& v, FieldReadContext& c) const {
        auto a = fields::ReadNumbers<2>(v, c);
        return {a[0], a[1]};
    }
};
struct ReadVec3 {
    Vector3 operator()(const json& v, FieldReadContext& c) const {
        auto a = fields::ReadNumbers<3>(v, c);
        return {a[0], a[1], a[2]};
    }
};
struct ReadVec4 {
    Vector4 operator()(const json& v, FieldReadContext& c) const {
        auto a = fields::ReadNumbers<4>(v, c);
        return {a[0], a[1], a[2], a[3]};
    }
};
// The three numbers are Euler degrees, turned into a rotation on reading.
struct ReadQuat {
    Quaternion operator()(const json& v, FieldReadContext& c) const { return math::Euler(ReadVec3{}(v, c)); }
};
struct ReadColor {
    Color operator()(const json& v, FieldReadContext& c) const {
        auto a = fields::ReadNumbers<4>(v, c, 3);
        // With three numbers a[3] is 0, which would make the colour fully transparent, so alpha
        // becomes 1 instead.
        return {a[0], a[1], a[2], v.size() == 4 ? a[3] : 1.0f};
    }
};
struct ReadColor32 {
    Color32 operator()(const json& v, FieldReadContext& c) const {
        auto a = fields::ReadNumbers<4>(v, c, 3);
        const auto byte = [&](float x) {
            // The range is checked before the cast, since converting a float that does not fit the
            // byte is undefined. Fractions are cut off: 127.9 gives 127.
            if (x < 0.0f || x > 255.0f) fields::Fail(c, "colour bytes run from 0 to 255");
            return static_cast<std::uint8_t>(x);
        };
        return {byte(a[0]), byte(a[1]), byte(a[2]), v.size() == 4 ? byte(a[3]) : std::uint8_t{255}};
    }
};
struct ReadGradient {
    Gradient operator()(const json& v, FieldReadContext& c) const {
        if (!v.is_object()) fields::Fail(c, "expected a gradient {\"colors\": [...], \"alphas\": [...]}");
        std::vector<GradientColorKey> colors;
        std::vector<GradientAlphaKey> alphas;
        // A missing list counts as empty, so either key may be left out.
        for (const json& k : v.value("colors", json::array())) {
            auto a = fields::ReadNumbers<4>(k, c);
            // Content puts the time first and the key structure puts it last: [0.5, 1, 0, 0]
            // becomes red with alpha 1 at time 0.5. Transparency comes only from the separate
            // alpha keys.
            colors.push_back({{a[1], a[2], a[3], 1.0f}, a[0]});
        }
        for (const json& k : v.value("alphas", json::array())) {
            auto a = fields::ReadNumbers<2>(k, c);
            alphas.push_back({a[1], a[0]});
        }
        return Gradient(std::move(colors), std::move(alphas));
    }
};

}  // namespace

// The operations are built on first use inside PlainOps, so they do not depend on the order in
// which static objects are initialised.
const FieldOps& FieldTraits<bool>::Ops() { return PlainOps<bool>(ReadBool{}); }
const FieldOps& FieldTraits<int>::Ops() { return PlainOps<int>(ReadInt{}); }
const FieldOps& FieldTraits<float>::Ops() { return PlainOps<float>(ReadFloat{}); }
const FieldOps& FieldTraits<std::string>::Ops() { return PlainOps<std::string>(ReadString{}); }
const FieldOps& FieldTraits<Vector2>::Ops() { return PlainOps<Vector2>(ReadVec2{}); }
const FieldOps& FieldTraits<Vector3>::Ops() { return PlainOps<Vector3>(ReadVec3{}); }
const FieldOps& FieldTraits<Vector4>::Ops() { return PlainOps<Vector4>(ReadVec4{}); }
const FieldOps& FieldTraits<Quaternion>::Ops() { return PlainOps<Quaternion>(ReadQuat{}); }
const FieldOps& FieldTraits<Color>::Ops() { return PlainOps<Color>(ReadColor{}); }
const FieldOps& FieldTraits<Color32>::Ops() { return PlainOps<Color32>(ReadColor32{}); }
const FieldOps& FieldTraits<Gradient>::Ops() { return PlainOps<Gradient>(ReadGradient{}); }

}  // namespace engine
