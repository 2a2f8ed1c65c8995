#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0) {
            std::puts("usage: boxing [--help]");
            return 0;
        }
    }
    std::fputs("usage: boxing [--help]\n", stderr);
    return 2;
}
