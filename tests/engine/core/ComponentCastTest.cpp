// ComponentCast<T> remembers its answer for each class: its answers must stay dynamic_cast's for every class,
// seen once or many times, in any order, and past the number of classes it keeps.

#include "engine/core/ComponentCast.h"

#include "engine/core/Component.h"

#include <gtest/gtest.h>
#include <memory>
#include <utility>
#include <vector>

namespace {

using Engine::Component;
using Engine::ComponentCast;

struct Wanted {
    virtual ~Wanted() = default;
};
struct Base : Component {
    ENGINE_COMPONENT(Base)
};
struct WantedBase : Component, Wanted { // an interface beside Component: a cross-cast
    ENGINE_COMPONENT(WantedBase)
};
struct DerivedFromWanted : WantedBase {
    ENGINE_COMPONENT(DerivedFromWanted)
};
template <int N> struct Other : Base { // many classes that are no Wanted, more than the list keeps
    ENGINE_COMPONENT(Other)
};

template <int... N>
void AddOthers(std::vector<std::unique_ptr<Component>>& out, std::integer_sequence<int, N...>) {
    (out.push_back(std::make_unique<Other<N>>()), ...);
}

TEST(ComponentCastTest, GivesWhatDynamicCastGivesForEveryClassSeenAgain) {
    std::vector<std::unique_ptr<Component>> components;
    components.push_back(std::make_unique<Base>());
    components.push_back(std::make_unique<WantedBase>());
    AddOthers(components, std::make_integer_sequence<int, Engine::Detail::ClassesKept + 4>());
    components.push_back(std::make_unique<DerivedFromWanted>());
    components.push_back(std::make_unique<Base>());

    EXPECT_EQ(ComponentCast<Wanted>(static_cast<Component*>(nullptr)), nullptr);
    for (int pass = 0; pass < 3; ++pass) // the first pass fills the lists, the others read them
        for (const auto& component : components) {
            SCOPED_TRACE(component->TypeName());
            EXPECT_EQ(ComponentCast<Wanted>(component.get()), dynamic_cast<Wanted*>(component.get()));
            EXPECT_EQ(ComponentCast<WantedBase>(component.get()), dynamic_cast<WantedBase*>(component.get()));
            EXPECT_EQ(ComponentCast<Base>(component.get()), dynamic_cast<Base*>(component.get()));
            const Component& constant = *component;
            EXPECT_EQ(ComponentCast<const Wanted>(&constant), dynamic_cast<const Wanted*>(&constant));
        }
    // The interface found is the object's own, not the start of the component.
    Wanted* wanted = ComponentCast<Wanted>(components[1].get());
    ASSERT_NE(wanted, nullptr);
    EXPECT_EQ(dynamic_cast<Component*>(wanted), components[1].get());
}

} // namespace
