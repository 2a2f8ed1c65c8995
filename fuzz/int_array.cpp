// The preference strings of integer arrays: whatever decodes encodes back to text that decodes
// to the same numbers.
#include <cstdlib>

#include "FuzzInput.h"
#include "base/tools/IntArrayText.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto values = BaseModule::Tools::DecodeIntArray(Fuzz::Text(data, size));
    if (values) {
        const auto again =
            BaseModule::Tools::DecodeIntArray(BaseModule::Tools::EncodeIntArray(*values));
        if (!again || *again != *values) {
            std::abort();
        }
    }
    return 0;
}
