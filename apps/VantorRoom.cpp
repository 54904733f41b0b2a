#include <cstdio>

int main()
{
    std::fprintf(stderr, "VantorRoom: not built yet\n");
    return 1;
}
