// A second process for the engine's multi-process tests. Commands arrive as arguments;
// each sub-command prints a line the test reads back.
#include <cstdio>
#include <cstring>

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: db_test_peer <command> ...\n");
        return 2;
    }
    std::fprintf(stderr, "unknown command %s\n", argv[1]);
    return 2;
}
