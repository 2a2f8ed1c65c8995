/*
 * Builds the error line for a failed routine from two parts: who owned it, looked up by id, and
 * what was thrown, recovered by rethrowing the exception being handled.
 */
#include "platform/core/RoutineFailure.h"

#if BOXING_HAS_CURRENT_EXCEPTION_TYPE
#include <cxxabi.h>
#endif

#include <exception>
#include <string>
#include <typeinfo>

#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/core/QuotedText.h"
#include "platform/core/SceneObject.h"
#include "platform/core/SlotTable.h"
#include "platform/core/TypeName.h"

namespace Engine {
namespace {

// A routine may destroy its own component and fail after that.
std::string DescribeOwner(ObjectId owner) {
    const Component* component = SlotTable<Component>::Instance().Resolve(owner);
    if (component == nullptr) {
        return "A destroyed component";
    }
    // The path joins the names of all parents, so it may run to 160 bytes before it is cut, not
    // the default 80.
    return ReadableTypeName(typeid(*component)) + " on " +
           Quoted(component->Owner().PathOfNames(), 160);
}

std::string DescribeCurrentException() {
    try {
        // A bare throw needs an exception that is being handled; without one it calls
        // std::terminate.
        throw;
    } catch (const std::exception& error) {
        return ReadableTypeName(typeid(error)) + ": " + error.what();
    } catch (...) {
#if BOXING_HAS_CURRENT_EXCEPTION_TYPE
        const std::type_info* type = abi::__cxa_current_exception_type();
        return "an exception of type " + (type != nullptr ? ReadableTypeName(*type) : "unknown");
#else
        return "an exception of type unknown";
#endif
    }
}

}  // namespace

void LogRoutineFailure(ObjectId owner) {
    Log::Error(DescribeOwner(owner) +
               ": a routine failed and was stopped: " + DescribeCurrentException());
}

}  // namespace Engine
