#include <dlfcn.h>
#include <link.h>

#include <cstddef>
#include <string_view>

#include "platform/backends/sdl/HostLibraries.h"

namespace Engine::Sdl {

// Loading a software GL driver is slow, and the sanitizer build can name what the driver keeps to
// the end only while the driver is still there.
void KeepGlDriverLoaded() {
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void*) {
            const std::string_view name = info->dlpi_name != nullptr ? info->dlpi_name : "";
            const bool driver = name.find("/dri/") != std::string_view::npos ||
                                name.find("libEGL") != std::string_view::npos ||
                                name.find("libGLES") != std::string_view::npos ||
                                name.find("libglapi") != std::string_view::npos ||
                                name.find("libLLVM") != std::string_view::npos ||
                                name.find("libgallium") != std::string_view::npos;
            if (driver) {
                // A second reference that is never dropped.
                dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            }
            return 0;
        },
        nullptr);
}

}  // namespace Engine::Sdl
