#pragma once

// The coroutine library from <coroutine> where the standard library has it, and from the
// Coroutines TS header where an older libc++ has only that; the compiler's co_await works with
// either. Engine code names these types through Engine::Coroutines.
#if __has_include(<coroutine>)
#include <coroutine>
namespace Engine::Coroutines {
using std::coroutine_handle;
using std::noop_coroutine;
using std::suspend_always;
using std::suspend_never;
}  // namespace Engine::Coroutines
#else
#include <experimental/coroutine>
namespace Engine::Coroutines {
using std::experimental::coroutine_handle;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace Engine::Coroutines
#endif
