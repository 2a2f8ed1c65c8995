#pragma once

#include "platform/core/ObjectId.h"

namespace Engine {

// Writes the exception being handled to the engine log as an error that names the routine's
// owner, by its component's type and its object's path of names, so that a routine that failed
// can be found: "Fighter on 'Ring/Pers1_ragdoll': a routine failed and was stopped:
// std::runtime_error: ...". Call it only from inside a catch block (or unhandled_exception).
void LogRoutineFailure(ObjectId owner);

}  // namespace Engine
