#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KindTwin.h"
#include "platform/core/ComponentCast.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"

namespace Engine {
namespace {

// Every way a component class can be written: at the top of a chain, below another component,
// below an abstract base that has no kind of its own, below a class without ComponentOf, and
// beside an interface.
class Top : public ComponentOf<Top> {};
class BelowTop : public ComponentOf<BelowTop, Top> {};
class AbstractBase : public Component {};
class BelowAbstract : public ComponentOf<BelowAbstract, AbstractBase> {};
class WithoutOwnKind : public BelowTop {};
class Unrelated : public ComponentOf<Unrelated> {};
class Twin : public ComponentOf<Twin> {};

template <class T>
std::vector<bool> CastsOfEach(const std::vector<Component*>& components) {
    std::vector<bool> same;
    for (Component* component : components) {
        same.push_back(ComponentCast<T>(component) == dynamic_cast<T*>(component));
    }
    return same;
}

TEST(ComponentCastTest, AgreesWithDynamicCastForEveryPairOfClasses) {
    World world;
    SceneObject& object = world.CreateObject("object");
    const std::vector<Component*> components{
        &object.AddComponent<Top>(),           &object.AddComponent<BelowTop>(),
        &object.AddComponent<BelowAbstract>(), &object.AddComponent<WithoutOwnKind>(),
        &object.AddComponent<Unrelated>(),     nullptr};
    const std::vector<bool> all(components.size(), true);
    EXPECT_EQ(CastsOfEach<Component>(components), all);
    EXPECT_EQ(CastsOfEach<Top>(components), all);
    EXPECT_EQ(CastsOfEach<BelowTop>(components), all);
    EXPECT_EQ(CastsOfEach<AbstractBase>(components), all);
    EXPECT_EQ(CastsOfEach<BelowAbstract>(components), all);
    EXPECT_EQ(CastsOfEach<WithoutOwnKind>(components), all);
    EXPECT_EQ(CastsOfEach<Unrelated>(components), all);
    // The lookups built on it find the same.
    EXPECT_EQ(object.GetComponents<Top>().size(), 3u);
    EXPECT_EQ(object.GetComponent<BelowTop>().Get(), components[1]);
    EXPECT_EQ(object.GetComponent<WithoutOwnKind>().Get(), components[3]);
    EXPECT_EQ(object.GetComponent<AbstractBase>().Get(), components[2]);
}

// Two classes of one name in anonymous namespaces of two files share a kind. A cast then says
// what RTTI says: with GCC they are two classes; clang's type names for them carry no mark of
// being file-local, so libstdc++ compares the names and takes them for one, dynamic_cast too.
TEST(ComponentCastTest, ClassesThatShareAKindAreToldApartAsRttiTellsThem) {
    ASSERT_EQ(TwinKindFromAnotherFile(), ComponentKind<Twin>());
    World world;
    SceneObject& object = world.CreateObject("object");
    Component& theirs = AddTwinFromAnotherFile(object);
    Twin& ours = object.AddComponent<Twin>();
    Twin* const asRtti = dynamic_cast<Twin*>(&theirs);
    Twin* const first = asRtti != nullptr ? asRtti : &ours;
    EXPECT_EQ(ComponentCast<Twin>(&theirs), asRtti);
    EXPECT_EQ(object.GetComponent<Twin>().Get(), first);
    EXPECT_EQ(world.FindAnyComponent<Twin>().Get(), first);
}

}  // namespace
}  // namespace Engine
