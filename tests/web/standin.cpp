// A stand-in for the game in the browser, small enough to build in a second: it draws through a
// WebGL 2 context, prints a console line for each touch with the finger's id and its place on the
// canvas, follows the canvas's size, and ends on Escape as the game ends on its last back key.
#include <GLES3/gl3.h>
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <cstdio>
#include <string_view>

namespace {

constexpr const char* Canvas = "#canvas";

struct State {
    int width = 0;
    int height = 0;
    bool firstFrameDrawn = false;
    bool quitAsked = false;
};

State state;

const char* TouchPhase(int eventType) {
    switch (eventType) {
        case EMSCRIPTEN_EVENT_TOUCHSTART:
            return "start";
        case EMSCRIPTEN_EVENT_TOUCHMOVE:
            return "move";
        case EMSCRIPTEN_EVENT_TOUCHEND:
            return "end";
        default:
            return "cancel";
    }
}

EM_BOOL OnTouch(int eventType, const EmscriptenTouchEvent* event, void*) {
    for (int i = 0; i < event->numTouches; ++i) {
        const EmscriptenTouchPoint& touch = event->touches[i];
        if (touch.isChanged) {
            std::printf("standin: touch %s id=%ld x=%ld y=%ld\n", TouchPhase(eventType),
                        touch.identifier, touch.targetX, touch.targetY);
        }
    }
    return EM_TRUE;
}

EM_BOOL OnKey(int, const EmscriptenKeyboardEvent* event, void*) {
    if (std::string_view(event->key) == "Escape") {
        state.quitAsked = true;
    }
    return EM_TRUE;
}

void Frame() {
    if (state.quitAsked) {
        std::printf("standin: quit\n");
        emscripten_cancel_main_loop();
        emscripten_force_exit(0);
        return;
    }
    int width = 0;
    int height = 0;
    emscripten_get_canvas_element_size(Canvas, &width, &height);
    if (width != state.width || height != state.height) {
        state.width = width;
        state.height = height;
        std::printf("standin: canvas %dx%d\n", width, height);
    }
    glViewport(0, 0, width, height);
    glClearColor(0.2F, 0.4F, 0.8F, 1.0F);
    glClear(GL_COLOR_BUFFER_BIT);
    if (!state.firstFrameDrawn) {
        state.firstFrameDrawn = true;
        // Milliseconds since the navigation started: the page's time to its first frame.
        std::printf("standin: first frame at %.0f ms\n", emscripten_get_now());
    }
}

}  // namespace

int main(int argc, char** argv) {
    std::printf("standin: build %s\n", BOXING_STANDIN_BUILD);
    for (int i = 1; i < argc; ++i) {
        std::printf("standin: argument %s\n", argv[i]);
    }
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context =
        emscripten_webgl_create_context(Canvas, &attributes);
    if (context <= 0) {
        std::printf("standin: no WebGL 2 context (%d)\n", static_cast<int>(context));
        return 1;
    }
    emscripten_webgl_make_context_current(context);
    std::printf("standin: %s\n", reinterpret_cast<const char*>(glGetString(GL_VERSION)));
    emscripten_set_touchstart_callback(Canvas, nullptr, EM_TRUE, OnTouch);
    emscripten_set_touchmove_callback(Canvas, nullptr, EM_TRUE, OnTouch);
    emscripten_set_touchend_callback(Canvas, nullptr, EM_TRUE, OnTouch);
    emscripten_set_touchcancel_callback(Canvas, nullptr, EM_TRUE, OnTouch);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, OnKey);
    emscripten_set_main_loop(Frame, 0, EM_FALSE);
    return 0;
}
