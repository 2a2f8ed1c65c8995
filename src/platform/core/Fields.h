#pragma once

#include <concepts>
#include <type_traits>
#include <vector>

#include "platform/core/Handle.h"

namespace Engine {

// Field lists: every component says once which of its members make up its state, and the engine
// walks that one list to copy a template (Instantiate), to point the copy's handles at the copy, to
// read and write scene files and to print a scene. Nobody writes a copy constructor or a remap.
//
// A component declares its fields in a public member template named Fields, one call per field,
// always the same calls in the same order (no condition, no loop over run-time data):
//
//     class Pager : public Engine::ComponentOf<Pager> {
//     public:
//         Engine::Handle<Engine::UI::ScrollRect> scroll;           // a handle
//         std::vector<Engine::Handle<Engine::SceneObject>> pages;  // a list of handles
//         float snapSpeed = 8.0f;                                  // a value
//         Engine::Event<Pager, int> onPageChanged;                 // an event
//
//         template <class V>
//         void Fields(V& v) {
//             v.Field("scroll", scroll);
//             v.Field("pages", pages);
//             v.Field("snapSpeed", snapSpeed);
//             v.Field("onPageChanged", onPageChanged);
//             v.Field("startPage", _startPage);  // private members are declared the same way
//         }
//
//     private:
//         int _startPage = 0;
//         int _currentPage = 0;  // run-time state: not a field, a copy starts with the default
//     };
//
// What a field is follows from its type:
// - a Handle<T>: a reference; a copy's handle into the template is re-pointed at the copy;
// - a std::vector<Handle<T>>: a list of references, each re-pointed the same way;
// - an Event: the listeners bound to it in data or with Bind() are kept by a copy and re-pointed
//   at the copy's components; listeners subscribed at run time are not (they belong to whoever
//   subscribed);
// - a record (a struct with a Fields template of its own) or a std::vector of records: its fields,
//   visited in turn, so handles inside a record are re-pointed too;
// - anything else: a value, copied as it is.
//
// Fields of a base class are visited first, by the engine: a Fields never calls its base's, and a
// class that adds no field declares no Fields. What is not declared is run-time state; a copy or a
// component read from a file starts it at its default, so a component must be default
// constructible. After its fields are set, a copy or a loaded component gets OnFieldsLoaded(),
// before any of its lifecycle steps: the place for work that follows from the values (an animator
// sets up its controller there).

template <class T>
struct IsHandleType : std::false_type {};
template <class T>
struct IsHandleType<Handle<T>> : std::true_type {};

template <class T>
struct IsHandleListType : std::false_type {};
template <class T>
struct IsHandleListType<std::vector<Handle<T>>> : std::true_type {};

// Events say so with a member tag, so that this header need not know the event template.
template <class T>
concept EventField = requires {
    typename T::EventFieldTag;
};

// A visitor that accepts any field, for testing whether a type declares a field list.
struct AnyFieldVisitor {
    template <class T>
    void Field(const char* /*name*/, T& /*member*/) {}
};

template <class T>
concept FieldRecord = requires(T& record, AnyFieldVisitor& visitor) {
    record.Fields(visitor);
};

template <class T>
struct IsRecordListType : std::false_type {};
template <FieldRecord T>
struct IsRecordListType<std::vector<T>> : std::true_type {};

// Whether T declares its own Fields rather than inheriting its base's: the member's address then
// has T's own type.
template <class T, class V>
concept DeclaresOwnFields = requires {
    &T::template Fields<V>;
}
&&std::is_same_v<decltype(&T::template Fields<V>), void (T::*)(V&)>;

}  // namespace Engine
