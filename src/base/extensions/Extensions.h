#pragma once

#include <memory>
#include <ranges>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/extensions/ShuffleSequence.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/SceneObject.h"
#include "platform/math/Bounds.h"
#include "platform/math/Color.h"
#include "platform/math/Random.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector3.h"
#include "platform/physics2d/Rigidbody2D.h"
#include "platform/render/Mesh.h"
#include "platform/ui/Button.h"

namespace BaseModule::Extensions {

// Small operations the base library adds to platform types; each takes the value it works on as
// its first argument. Stateless: a static class only.
//
// The scene tree lives on scene objects here, so the operations on a transform's children take
// the scene object, or any component on it (a RectTransform, say) for the same tree.
class Extensions {
public:
    Extensions() = delete;

    // The box seen along the z axis: its x and y extent.
    static Engine::Rect ToRect(const Engine::Bounds& bounds);
    // The smallest box holding every box, grown in order from the first. An empty span is an
    // error (std::invalid_argument).
    static Engine::Bounds Encapsulation(std::span<const Engine::Bounds> bounds);

    // Writes the first text label on the button's object or, depth first, among its active
    // descendants; a button without one is left alone.
    static void SetText(const Engine::UI::Button& button, std::string textValue);
    static void SetTextColor(const Engine::UI::Button& button, Engine::Color color);

    // An element drawn uniformly, from the shared generator or from `rnd`. An empty source is an
    // error (std::out_of_range).
    template <std::ranges::input_range Source>
    static std::ranges::range_value_t<Source> Random(const Source& source) {
        return Random(source, Engine::Random::Shared());
    }
    template <std::ranges::input_range Source>
    static std::ranges::range_value_t<Source> Random(const Source& source, Engine::Random& rnd) {
        std::vector<std::ranges::range_value_t<Source>> items;
        for (const auto& item : source) {
            items.push_back(item);
        }
        if (items.empty()) {
            throw std::out_of_range("Random: source has no elements");
        }
        return items[static_cast<std::size_t>(rnd.Range(0, static_cast<int>(items.size())))];
    }

    // A lazy shuffled view of `source`: nothing is read or drawn until it is enumerated, and each
    // enumeration reads the source as it is then. A missing source or generator is an error at
    // the call (std::invalid_argument naming it). Without a generator, one of its own is made,
    // seeded from the system's entropy source like any default-made generator.
    template <std::ranges::input_range Source>
    static ShuffleSequence<std::ranges::range_value_t<Source>> Shuffle(
        std::shared_ptr<Source> source) {
        return Shuffle(std::move(source), std::make_shared<Engine::Random>());
    }
    template <std::ranges::input_range Source>
    static ShuffleSequence<std::ranges::range_value_t<Source>> Shuffle(
        std::shared_ptr<Source> source, std::shared_ptr<Engine::Random> rng) {
        if (!source) {
            throw std::invalid_argument("Shuffle: argument 'source' is missing");
        }
        if (!rng) {
            throw std::invalid_argument("Shuffle: argument 'rng' is missing");
        }
        return ShuffleIterator(std::move(source), std::move(rng));
    }

    // The size of the box around every renderer on the object and its active descendants. An
    // object without any is an error (std::invalid_argument naming it).
    static Engine::Vector3 GetSize(const Engine::SceneObject& object);

    // The volume a closed mesh encloses, whichever way its triangles wind.
    static float GetVolumeOfMesh(const Engine::Mesh& mesh);

    // Pushes the body away from the explosion with a continuous force that falls off linearly
    // with the 3D distance, to zero at the radius. Beyond the radius the fall-off goes negative
    // and pulls the body in; the force's z is dropped. A radius of 0 or less is an error
    // (std::invalid_argument), as it would fill the body's motion with infinities.
    static void AddExplosionForce(Engine::Rigidbody2D& body, float explosionForce,
                                  Engine::Vector3 explosionPosition, float explosionRadius);
    // The same, and then a lift of explosionForce * (1 - upliftModifier / explosionRadius)
    // straight up, whatever the distance.
    static void AddExplosionForce(Engine::Rigidbody2D& body, float explosionForce,
                                  Engine::Vector3 explosionPosition, float explosionRadius,
                                  float upliftModifier);

    // Destroys every direct child's object at the end of the frame; until then they are present.
    static void Clear(Engine::SceneObject& transform);
    static void Clear(const Engine::Component& transform) { Clear(transform.Owner()); }
    // Destroys every direct child's object at once.
    static void ClearImmediate(Engine::SceneObject& transform);
    static void ClearImmediate(const Engine::Component& transform) {
        ClearImmediate(transform.Owner());
    }

    // One entry per direct child, in child order: its component T, or an empty handle.
    template <class T>
    static std::vector<Engine::Handle<T>> GetAllChildren(const Engine::SceneObject& transform) {
        std::vector<Engine::Handle<T>> children;
        children.reserve(transform.ChildCount());
        for (std::size_t i = 0; i < transform.ChildCount(); ++i) {
            children.push_back(transform.ChildAt(i).GetComponent<T>());
        }
        return children;
    }
    template <class T>
    static std::vector<Engine::Handle<T>> GetAllChildren(const Engine::Component& transform) {
        return GetAllChildren<T>(transform.Owner());
    }

private:
    template <class Source>
    static ShuffleSequence<std::ranges::range_value_t<Source>> ShuffleIterator(
        std::shared_ptr<Source> source, std::shared_ptr<Engine::Random> rng) {
        using Item = std::ranges::range_value_t<Source>;
        auto readSource = [source = std::move(source)] {
            std::vector<Item> buffer;
            for (auto&& item : *source) {
                buffer.push_back(item);
            }
            return buffer;
        };
        return ShuffleSequence<Item>(std::move(readSource), std::move(rng));
    }

    // The signed volume of the tetrahedron between the origin and the triangle.
    static float SignedVolumeOfTriangle(Engine::Vector3 p1, Engine::Vector3 p2, Engine::Vector3 p3);
};

}  // namespace BaseModule::Extensions
