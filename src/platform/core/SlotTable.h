#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/ObjectId.h"

namespace Engine {

// Generation-checked slots for one kind of object (scene objects, components). Everything runs on
// the main thread, so the table is not locked.
template <class T>
class SlotTable {
public:
    // Constant-initialised rather than made on first use: every handle that is followed asks for
    // the table, and a function-local static would make each of those calls test a guard first.
    static SlotTable& Instance() { return _instance; }

    ObjectId Add(T* object) {
        if (_slots.empty()) {
            _slots.push_back({});  // slot 0 stands for "no object"
        }
        std::uint32_t index;
        if (!_free.empty()) {
            index = _free.back();
            _free.pop_back();
        } else {
            index = static_cast<std::uint32_t>(_slots.size());
            _slots.push_back({});
        }
        _slots[index].object = object;
        return {index, _slots[index].generation};
    }

    void Remove(ObjectId id) {
        if (Resolve(id) == nullptr) {
            return;
        }
        Slot& slot = _slots[id.index];
        slot.object = nullptr;
        ++slot.generation;
        _free.push_back(id.index);
    }

    T* Resolve(ObjectId id) const {
        if (id.index == 0 || id.index >= _slots.size()) {
            return nullptr;
        }
        const Slot& slot = _slots[id.index];
        return slot.generation == id.generation ? slot.object : nullptr;
    }

private:
    struct Slot {
        T* object = nullptr;
        std::uint32_t generation = 1;
    };

    constexpr SlotTable() = default;

    static SlotTable _instance;

    std::vector<Slot> _slots;
    std::vector<std::uint32_t> _free;
};

// Made at compile time where the library's vector can be, so that no dynamic initializer that
// reaches the table runs before it exists; an older libc++ (the WebAssembly toolchain's) has no
// constexpr vector, and there the empty table is initialized with the other statics.
#if defined(__cpp_lib_constexpr_vector)
#define ENGINE_SLOT_TABLE_CONSTINIT constinit
#else
#define ENGINE_SLOT_TABLE_CONSTINIT
#endif

template <class T>
ENGINE_SLOT_TABLE_CONSTINIT SlotTable<T> SlotTable<T>::_instance{};

#undef ENGINE_SLOT_TABLE_CONSTINIT

}  // namespace Engine
