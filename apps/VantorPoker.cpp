#include <cstdio>

int main()
{
    std::fprintf(stderr, "VantorPoker: not built yet\n");
    return 1;
}
