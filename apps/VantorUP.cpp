#include <cstdio>

int main()
{
    std::fprintf(stderr, "VantorUP: not built yet\n");
    return 1;
}
