#pragma once
// The components of one type that are enabled on active objects, in the order they were
// enabled, so that backends walk a short list instead of searching the scene. A component holds
// one as a member, joins it in OnEnable and leaves it in OnDisable; it leaves on destruction too.

#include <algorithm>
#include <vector>

namespace engine {

template <class T>
class EnabledList {
public:
    explicit EnabledList(T* owner) : owner_(owner) {}
    EnabledList(const EnabledList&) = delete;
    EnabledList& operator=(const EnabledList&) = delete;
    ~EnabledList() { Leave(); }

    void Join() {
        if (!listed_) Items().push_back(owner_);
        listed_ = true;
    }
    void Leave() {
        if (listed_) std::erase(Items(), owner_);
        listed_ = false;
    }

    static const std::vector<T*>& All() { return Items(); }

private:
    static std::vector<T*>& Items() {
        static std::vector<T*> items;
        return items;
    }
    T* owner_;
    bool listed_ = false;
};

}  // namespace engine
