#include "platform/core/Content.h"

#include <cstdio>
#include <nlohmann/json.hpp>
#include <set>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Resources.h"
#include "platform/core/Scene.h"

namespace engine::content {

using nlohmann::json;

namespace {

Vector3 ReadVector(const json& v, const std::string& where) {
    // The size is tested before the elements, because indexing a const JSON array past its end is
    // undefined.
    if (!v.is_array() || v.size() != 3 || !v[0].is_number() || !v[1].is_number() || !v[2].is_number())
        throw ContentError(where + ": expected [x, y, z]");
    return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
}

// The objects and components made so far by the outermost load under way (a scene, or a
// template read on its own) and by every template it reads: nesting multiplies, so that five
// levels of ten templates of ten make a hundred thousand objects from a few small files.
struct LoadBudget {
    int readers = 0;  // loads under way, the outermost first
    std::size_t objects = 0;
};
LoadBudget& Budget() {
    static LoadBudget budget;
    return budget;
}

std::size_t TreeSize(const Transform& t) {
    std::size_t size = 1 + t.GetGameObject().Components().size();
    for (const Transform* child : t.Children()) size += TreeSize(*child);
    return size;
}

// Reads one file: objects first, then every field, so that references may point forward.
class Reader final : public FieldReadContext {
public:
    Reader(Scene& scene, std::string file) : scene_(scene), file_(std::move(file)) {
        if (Budget().readers++ == 0) Budget().objects = 0;
    }
    ~Reader() { --Budget().readers; }
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;

    // Stops the load before memory grows when it would make more than the budget allows.
    void Spend(std::size_t objects) {
        Budget().objects += objects;
        if (Budget().objects > kMaxObjectsPerLoad)
            throw ContentError(file_ + ": one load makes more than " + std::to_string(kMaxObjectsPerLoad) +
                               " objects and components (templates and children included)");
    }

    GameObject& ReadObject(const json& j, Transform* parent) {
        if (!j.is_object()) throw ContentError(file_ + ": an object must be a JSON object");
        GameObject* object;
        if (j.contains("template")) {
            if (!j["template"].is_string()) throw ContentError(file_ + ": \"template\" takes a resource path");
            const std::string path = j["template"].get<std::string>();
            GameObject* original = Resources::LoadTemplate(path);
            if (!original) throw ContentError(file_ + ": template '" + path + "' is missing or damaged");
            Spend(TreeSize(original->GetTransform()));
            object = &scene_.Instantiate(*original, parent);
        } else {
            Spend(1);
            object = &scene_.CreateObject(j.value("name", std::string("GameObject")), parent);
        }
        if (!parent) roots_.push_back(object);
        const std::string where = file_ + ": object '" + j.value("name", object->Name()) + "'";
        for (const auto& [key, value] : j.items()) {
            if (key == "name") {
                object->SetName(value.get<std::string>());
            } else if (key == "tag") {
                object->SetTag(value.get<std::string>());
            } else if (key == "active") {
                object->SetActive(value.get<bool>());
            } else if (key == "position") {
                object->GetTransform().SetLocalPosition(ReadVector(value, where));
            } else if (key == "rotation") {
                object->GetTransform().SetLocalRotation(math::Euler(ReadVector(value, where)));
            } else if (key == "scale") {
                object->GetTransform().SetLocalScale(ReadVector(value, where));
            } else if (key == "components") {
                for (const json& c : value) ReadComponent(*object, c, where);
            } else if (key == "children") {
                for (const json& child : value) ReadObject(child, &object->GetTransform());
            } else if (key != "template") {
                throw ContentError(where + ": unknown key '" + key + "'");  // NOLINT(performance-inefficient-string-concatenation): once, on the way out
            }
        }
        return *object;
    }

    void ReadAllFields() {
        for (auto& [component, j, where] : pending_) {
            where_ = where;
            FieldReader reader(*this, *j);
            component->VisitFields(reader);
            for (const auto& [key, value] : j->items()) {
                if (key != "type" && key != "enabled" && !reader.seen.contains(key))
                    throw ContentError(where + ": unknown field '" + key + "'");  // NOLINT(performance-inefficient-string-concatenation): once, on the way out
            }
        }
        // Last, when every field and every scale (a template's object may be scaled where it
        // is used) is what the file makes it.
        for (const GameObject* root : roots_) CheckFields(root->GetTransform());
    }

    // A {"template": path} value gives the template's own object, not an instance of it; a string
    // is looked up among this file's objects. pick then turns the object found into what the field
    // refers to.
    Object* ResolveObject(const json& value, Object* (*pick)(GameObject&)) override {
        GameObject* found = nullptr;
        if (value.is_object() && value.contains("template") && value["template"].is_string()) {
            found = Resources::LoadTemplate(value["template"].get<std::string>());
        } else if (value.is_string()) {
            found = FindPath(value.get<std::string>());
        } else {
            fields::Fail(*this, "a reference is a path or {\"template\": path}");
        }
        if (!found) fields::Fail(*this, "the reference names nothing");
        return pick(*found);
    }

    std::string Where() const override { return where_; }

private:
    class FieldReader final : public FieldVisitor {
    public:
        FieldReader(Reader& reader, const json& j) : reader_(reader), json_(j) {}
        std::set<std::string, std::less<>> seen;

    protected:
        void Visit(std::string_view name, void* field, const FieldOps& ops) override {
            seen.emplace(name);
            const auto it = json_.find(std::string(name));
            // A field the JSON leaves out keeps the value the component was created with.
            if (it == json_.end()) return;
            const std::string outer = reader_.where_;
            // Errors then read like "Scenes/Farm: object 'Barn' component AudioSource field
            // 'Volume'". The outer text is put back after the read, so the next field does not add
            // to this one's name.
            reader_.where_ = outer + " field '" + std::string(name) + "'";
            ops.read(*it, field, reader_);
            reader_.where_ = outer;
        }

    private:
        Reader& reader_;
        const json& json_;
    };

    void ReadComponent(GameObject& object, const json& c, const std::string& where) {
        const std::string type = c.value("type", std::string());
        std::unique_ptr<Component> component = ComponentRegistry::Create(type);
        if (!component) throw ContentError(where + ": unknown component type '" + type + "'");
        Spend(1);
        Component& added = object.AddComponent(std::move(component));
        added.SetEnabled(c.value("enabled", true));
        pending_.push_back({&added, &c, where + " component " + type});
    }

    void CheckFields(const Transform& t) const {
        const GameObject& object = t.GetGameObject();
        for (const auto& component : object.Components()) {
            if (const std::string problem = component->FieldProblem(); !problem.empty())
                throw ContentError(file_ + ": object '" + object.Name() + "' component " +
                                   std::string(component->TypeName()) + ": " + problem);
        }
        for (const Transform* child : t.Children()) CheckFields(*child);
    }

    // "Root/child/grandchild": the first name is a top-level object of this file.
    GameObject* FindPath(const std::string& path) const {
        // "Farm/Barn/Door" splits into the root name Farm and the rest, Barn/Door. Without a
        // slash, npos makes substr take the whole path.
        const auto slash = path.find('/');
        const std::string first = path.substr(0, slash);
        for (GameObject* root : roots_) {
            if (root->Name() != first) continue;
            if (slash == std::string::npos) return root;
            Transform* t = root->GetTransform().Find(path.substr(slash + 1));
            // If the rest is not under this root, the search goes on, since several roots may
            // share a name.
            if (t) return &t->GetGameObject();
        }
        return nullptr;
    }

    struct Pending {
        Component* component;
        // Points into the caller's JSON, which must stay alive and unchanged until ReadAllFields
        // is done.
        const json* j;
        std::string where;
    };
    Scene& scene_;
    std::string file_;
    // The place that error messages name, set for each component and extended for each field while
    // it is read.
    std::string where_;
    std::vector<GameObject*> roots_;
    std::vector<Pending> pending_;
};

}  // namespace

GameObject& ReadTree(Scene& scene, const json& tree, std::string_view where) {
    Reader reader(scene, std::string(where));
    scene.BeginBuild();
    try {
        GameObject& root = reader.ReadObject(tree, nullptr);
        reader.ReadAllFields();
        scene.EndBuild();
        return root;
    } catch (...) {
        // The build is closed before the error goes on, so the scene is not left in building mode.
        scene.EndBuild();
        throw;
    }
}

bool BuildScene(Scene& scene, const std::string& name) {
    const auto file = Resources::Find("Scenes/" + name, ".json");
    if (!file) {
        std::fprintf(stderr, "farmrace: scene '%s' not found under %s\n", name.c_str(), Resources::Root().c_str());
        return false;
    }
    try {
        const json j = ReadJsonFile(*file);
        Reader reader(scene, "Scenes/" + name);
        scene.BeginBuild();
        // This inner try closes a build that was begun. The outer one also takes errors from
        // ReadJsonFile, which come before BeginBuild and need no EndBuild.
        try {
            // at() throws when "objects" is absent, so such a file is reported as a failed load
            // and not taken as an empty scene.
            for (const json& object : j.at("objects")) reader.ReadObject(object, nullptr);
            reader.ReadAllFields();
        } catch (...) {
            scene.EndBuild();
            throw;
        }
        scene.EndBuild();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "farmrace: cannot load scene '%s': %s\n", name.c_str(), e.what());
        // Objects created before the error are already in the scene and must go too.
        scene.Clear();
        return false;
    }
    // Waking starts only when every field is set. The loop goes over a copy of the root list, so a
    // root added meanwhile does not disturb it and is not visited by it.
    for (GameObject* root : std::vector<GameObject*>(scene.Roots())) scene.WakeTree(*root);
    return true;
}

}  // namespace engine::content
