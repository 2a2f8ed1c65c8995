#pragma once

#include <stdexcept>

namespace BaseModule::Tools::Collections {

// A call that the container's current state does not allow, such as taking an item out of an empty
// queue. A logic error: the caller could have known better, so it is a fault to fix, not to retry.
class InvalidOperation : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

}  // namespace BaseModule::Tools::Collections
